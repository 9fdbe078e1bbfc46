// The adding paths of the order engine: menu taps, Quenda and Yorv adds,
// barcodes and reorders, and the line factory they share.

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "core/errors/exceptions.h"
#include "core/errors/logged.h"
#include "core/json/json.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_bloc_support.h"
#include "domain/order/item_pictures.h"
#include "domain/order/item_sale_price.h"
#include "domain/order/stock_limits.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

// The literal text stands in for a time until the line is stored. It is five characters long, and
// onTOrderAdded relies on that: a dt shorter than six characters marks a line as not stored yet.
const QString kOrderBlocLinesNow = QStringLiteral("now()");

// A stop-list item with no stock left, or less (a stored negative stock
// already reads as 0), is not sold.
bool outOfStock(const SItem& item) { return OrderUtils::isStocked(item) && *item.stock_quantity <= 0; }

// Reads the value through its text form, so a number written as a string counts as well. Text that
// does not parse as a number gives 0, which applies() takes as no minimum.
double numberOf(const Json& value) {
  bool ok = false;
  const double number = json::textForm(value).toDouble(&ok);
  return ok ? number : 0;
}

// Whether a type applies to this order: its extra may limit it to order
// types and to a least party size.
bool applies(const SNDSType& type, int partySize, DOrderType orderType) {
  // A type with no extra is unrestricted and applies to every order.
  if (!type.extra || type.extra->isEmpty()) return true;
  const Json extra = Json::parse(type.extra->toStdString(), nullptr, false);
  // The parse is told not to throw, so broken JSON comes back as a discarded value. That is no
  // object, and the type then applies as if it had no extra.
  if (!extra.is_object()) return true;
  const double minimum = extra.contains("minimum_party_size") ? numberOf(extra["minimum_party_size"]) : 0;
  // The limit counts from a whole 1 upwards: a minimum of 0.5 truncates to 0 and is ignored, while
  // a minimum of 4 turns away a party of 3 and lets a party of 4 through.
  if (std::trunc(minimum) > 0 && partySize < minimum) return false;
  const QString orderTypes = extra.contains("ordertypes") ? json::textForm(extra["ordertypes"]) : QString();
  // Once the extra is an object, its order types have to name this order's code. A missing entry
  // leaves an empty text, which contains no code, so the type does not apply.
  return orderTypes.contains(QString::number(DOrderTypes::code(orderType)));
}

// The (modifier item, count) pairs of a selection and of a line's modifiers.
using Pairs = QSet<QPair<QString, double>>;

// A set makes the comparison independent of the order in which modifiers were picked.
Pairs pairsOf(const ModifierSelection& selection) {
  Pairs pairs;
  for (const auto& entry : selection.entries()) pairs.insert({entry.modifier.modifier_id, entry.count});
  return pairs;
}

// Takes unit_quantity and not quantity, because quantity is already multiplied by the line's own.
// A line of 3 with a modifier counted 2 per unit holds quantity 6, yet must match a selection
// whose count is 2.
Pairs pairsOf(const std::vector<TOrder>& modifiers) {
  Pairs pairs;
  for (const TOrder& modifier : modifiers) pairs.insert({modifier.itemid, modifier.unit_quantity});
  return pairs;
}

}  // namespace

using order_bloc::kClass;

// Looks on the current seat first and then on all of them. The pointer leads into a seat's vector,
// so it holds only until lines are added or removed there; after a co_await the line has to be
// looked up again by its id.
TOrder* OrderBloc::getTOrder(const QString& lineId) {
  const auto current = tabs.seatOrders.find(currentTab);
  if (current != tabs.seatOrders.end()) {
    for (TOrder& line : current->second) {
      if (line.id == lineId) return &line;
    }
  }
  return getTorderFromSeat(lineId);
}

// Goes through the seats in order and returns the first line with the id, or null when no seat has
// it. Modifiers nested in a line are not searched.
TOrder* OrderBloc::getTorderFromSeat(const QString& lineId) {
  for (auto& [index, lines] : tabs.seatOrders) {
    for (TOrder& line : lines) {
      if (line.id == lineId) return &line;
    }
  }
  return nullptr;
}

// Sets the flag on the given line and clears it on every other seat line in the same pass. An id
// that matches nothing leaves no line wrapped.
void OrderBloc::wrapOnly(const QString& lineId) {
  for (TOrder* line : tabs.allOrderRefs()) line->isWrapped = line->id == lineId;
}

// Builds one line from either an item or a modifier; with no item set, the modifier must be. The
// caller supplies the new id and sets addedOrder.dt beforehand. An item line is also put on its
// seat, while a modifier line is just returned for the caller to attach. A failure is logged and
// answered with nullopt, so callers must test the result.
QCoro::Task<std::optional<TOrder>> OrderBloc::addTOrder(QString employeeId, FactoryArgs a) {
  // The error is carried out of the handler because C++ does not allow co_await inside a catch
  // block, and the logging below is awaited.
  std::exception_ptr error;
  try {
    std::vector<SNDSType> types;
    bool hasModifiers = false;
    if (a.item) {
      types = co_await d_.taxesAndFeesOperations->handle(a.item->id);
      const std::vector<SModifier> modifiers =
          co_await d_.getLocalModifiers->getModifiersByItemId(a.item->id, a.item->parentid);
      hasModifiers = !modifiers.empty();
    } else {
      // The taxes are looked up by the modifier's own id, whereas the line built below takes
      // modifier_id as its itemid. The two are not interchangeable.
      types = co_await d_.taxesAndFeesOperations->handle(a.modifier->id);
    }
    // An item or modifier without taxes of its own takes the order's defaults; these still pass
    // through the applies() filter below.
    if (types.empty()) types = addedOrder.defaultTaxes;

    const int labels = static_cast<int>(tabs.seatLabels.size());
    // With more than two labels one is left out of the count: 4 labels make a party of 3, while 1
    // or 2 labels count as they are. The result is what a type's minimum party size is measured
    // against.
    const int partySize = labels > 2 ? labels - 1 : labels;
    std::vector<TOrderTax> taxes;
    for (const SNDSType& type : types) {
      if (!applies(type, partySize, dOrder.order_type)) continue;
      TOrderTax tax;
      tax.id = d_.session->newId();
      tax.idlink = QStringLiteral("0");
      tax.d_order_id = dOrder.id;
      // The line does not exist yet, but its id was made by the caller, so the tax rows can
      // already point to it.
      tax.t_order_id = a.id;
      tax.tax_id = type.id;
      tax.name = type.name;
      // The one value of the type goes into either the tax or the fee percent, and the other stays
      // 0, so that a fee is not counted as a tax as well.
      tax.tax_percent = type.type == NdsType::tax ? type.value : 0;
      tax.fee_percent = type.type == NdsType::fee ? type.value : 0;
      tax.included = type.included;
      tax.dt = addedOrder.dt;
      tax.mark_deleted = type.markDeleted.value_or(QStringLiteral("0"));
      tax.isDefault = type.isDefault == QStringLiteral("1");
      taxes.push_back(std::move(tax));
    }

    // Without an explicit seat the line goes to the tab that is current now, after the awaits
    // above, which may differ from the one current when the add began.
    const int seat = a.seatIndex.value_or(currentTab);
    TOrder line;
    line.id = a.id;
    line.parentid = a.parentId;
    line.orderid = dOrder.id;
    // The range is checked first because at() must not be called with an index outside the list. A
    // seat without a label gives the line an empty one.
    line.label = seat >= 0 && seat < labels ? tabs.seatLabels.at(seat) : QString();
    line.employeeid = employeeId;
    line.dt = addedOrder.dt;
    line.note = a.note.value_or(QString());
    line.print_priority = a.priorityPrint.value_or(0);
    line.servicepercent = orderServicePercent.value_or(0);
    line.printed = 0;
    line.refuse_id = QStringLiteral("0");
    line.mark_deleted = 0;
    line.isgroup = QStringLiteral("0");
    line.unit_quantity = a.unitQuantity.value_or(1);
    line.t_order_tax = std::move(taxes);
    line.isOriginalPrice = true;
    if (a.item) {
      const SItem& item = *a.item;
      line.itemid = item.id;
      line.name = item.name;
      line.idlink = item.idlink;
      line.parentItemId = item.parentid;
      line.price = itemSalePrice(item);
      line.quantity = a.customQuantity.value_or(1);
      line.cooking_priority = a.cookingPriority.value_or(QStringLiteral("0"));
      line.printerid = item.i_printer;
      line.measure_id = item.measurement;
      line.isWeight = item.weight;
      line.isDiscountOn = item.discount == 1;
      line.showModifiers = hasModifiers;
      // The stop-list entry counts just when it has an id and its deletion mark is filled in and
      // neither "null" nor "1". An empty mark therefore counts as no entry, and the line gets no
      // stock number.
      const bool live = item.s_stop_list_id && !item.s_stop_list_mark_deleted.isEmpty() &&
                        item.s_stop_list_mark_deleted != QStringLiteral("null") &&
                        item.s_stop_list_mark_deleted != QStringLiteral("1");
      if (live && item.stock_quantity) line.stockQuantity = *item.stock_quantity;
    } else {
      const SModifier& modifier = *a.modifier;
      line.itemid = modifier.modifier_id;
      line.name = modifier.name;
      line.idlink = modifier.idlink;
      line.parentItemId = modifier.parentid;
      line.price = modifier.price;
      // An explicit quantity wins, then the total worked out by addModifiers, then 1. Two per unit
      // on a line of 3 arrives here as 6, with unit_quantity kept at 2 so that later changes can
      // be scaled.
      line.quantity = a.customQuantity.value_or(a.modifierQuantity.value_or(1));
      line.modifierId = modifier.id;
      line.printerid.clear();
      line.cooking_priority = QStringLiteral("0");
    }
    line.priceAmount = line.price;

    // The seat receives a copy, so changing the returned line does not change the order; callers
    // go back to it by id. If the seat has no entry, the line is returned without being held
    // anywhere, and getTOrder will not find it.
    if (a.item) {
      const auto tab = tabs.seatOrders.find(seat);
      if (tab != tabs.seatOrders.end()) tab->second.push_back(line);
    }
    co_return line;
  } catch (...) {
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("addTOrder"));
  co_return std::nullopt;
}

// Wraps the factory for item lines: it makes the id, passes the options on and leaves the seat to
// addTOrder when none is given. Nullopt means that no line was made and the error has been logged.
QCoro::Task<std::optional<TOrder>> OrderBloc::addingTOrder(SItem item, std::optional<double> quantity,
                                                           QString employeeId, LineOptions options) {
  std::exception_ptr error;
  try {
    // Has to be set before addTOrder runs, which copies it into both the line and its tax rows.
    addedOrder.dt = kOrderBlocLinesNow;
    FactoryArgs args;
    args.item = std::move(item);
    args.priorityPrint = options.priorityPrint;
    args.seatIndex = options.seatIndex;
    args.id = d_.session->newId();
    args.customQuantity = quantity;
    args.cookingPriority = options.cookingPriority;
    args.note = options.note;
    co_return co_await addTOrder(employeeId, std::move(args));
  } catch (...) {
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("addingTOrder"));
  co_return std::nullopt;
}

// Builds a modifier line for each entry and replaces the modifiers of the given line with them.
// What matters in needRecalculate is whether it is set, not its value: set, the queued reload
// recalculates and animates; unset, the customer screen is sent to here and the reload does
// neither. The reload is queued even when the line is not found.
QCoro::Task<> OrderBloc::addModifiers(QString employeeId, ModifierSelection selection, QString lineId,
                                      std::optional<bool> needRecalculate, std::optional<qint64> priorityPrint,
                                      std::optional<int> seatIndex) {
  isChanged = true;
  // The engine can go (a sign-out) while a modifier is read: nothing of it
  // is touched after that.
  const QPointer<OrderBloc> alive(this);
  if (const TOrder* line = getTOrder(lineId)) {
    // Copied before the first await, since the line pointer may no longer be valid once other
    // events have changed the seat.
    const double lineQuantity = line->quantity;
    std::vector<TOrder> made;
    for (const auto& entry : selection.entries()) {
      addedOrder.dt = kOrderBlocLinesNow;
      FactoryArgs args;
      args.modifier = entry.modifier;
      args.priorityPrint = priorityPrint;
      args.seatIndex = seatIndex;
      args.id = d_.session->newId();
      args.parentId = lineId;
      args.modifierQuantity = entry.count * lineQuantity;
      args.unitQuantity = entry.count;
      std::optional<TOrder> modifier = co_await addTOrder(employeeId, std::move(args));
      if (!alive) co_return;
      // A modifier that could not be built is left out, and the rest are still attached.
      if (modifier) made.push_back(std::move(*modifier));
    }
    // The tabs may have moved while the modifiers were read.
    if (TOrder* found = getTOrder(lineId)) {
      // The whole list is swapped in at once after the last read, so the line does not show a
      // half-built set in between.
      found->modifiers = std::move(made);
      if (priorityPrint) found->print_priority = *priorityPrint;
    }
  }
  if (!needRecalculate) {
    co_await logged(kClass, QStringLiteral("sendMessageToCustomerScreen"), [&]() -> QCoro::Task<> {
      co_await sendToCustomerScreen(order_bloc::autoGratuityChange(rTableDetails));
    });
    if (!alive) co_return;
  }
  wrapOnly(lineId);
  OrderEventReloaded reload;
  reload.sendMessageToCustomerScreen = true;
  reload.recalculate = needRecalculate.has_value();
  reload.animateToLast = needRecalculate.has_value();
  add(std::move(reload));
}

// Changes a line's quantity and brings its modifiers along. They are computed afresh from
// unit_quantity, not stepped themselves: a line of 2 with a modifier of 2 per unit goes from 4 to
// 6 when the line becomes 3. An unknown id changes nothing and queues no reload.
void OrderBloc::incrementTOrder(const QString& lineId, double step) {
  TOrder* line = getTOrder(lineId);
  if (!line) return;
  line->quantity += step;
  for (TOrder& modifier : line->modifiers) modifier.quantity = modifier.unit_quantity * line->quantity;
  d_.menuItems->reload();
  OrderEventReloaded reload;
  reload.recalculate = true;
  reload.sendMessageToCustomerScreen = true;
  add(std::move(reload));
}

// Either raises a matching line on the current seat by one or adds a new line. Each way ends with
// exactly one reload: from incrementTOrder, from addModifiers, or queued here when there are no
// modifiers to add.
QCoro::Task<> OrderBloc::onTOrderAdded(const EventTOrderAdded& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTOrderAdded"), out, [&]() -> QCoro::Task<> {
    const std::optional<QString> employeeId = d_.session->employeeId();
    if (!employeeId) {
      out(OrderFailure{QStringLiteral("Employee is not loaded properly!"), CustomStatusType::failure});
      co_return;
    }
    isChanged = true;
    SItem item = event.item;
    if (askQuantity) {
      // Lines are joined just when nothing sets them apart: same item and price, no discount, no
      // note and the same modifiers per unit. A line with a note, for instance, stays separate and
      // the tap makes a new one.
      const Pairs wanted = pairsOf(event.selection);
      const auto tab = tabs.seatOrders.find(currentTab);
      if (tab != tabs.seatOrders.end()) {
        for (const TOrder& line : tab->second) {
          // A line not stored yet still holds "now()" as its time.
          if (line.itemid == item.id && line.dt.size() < 6 && line.price == itemSalePrice(item) &&
              line.discountSumWithModifiers == 0 && line.note.isEmpty() && pairsOf(line.modifiers) == wanted) {
            incrementTOrder(line.id, 1);
            // Leaves at once, so one tap raises one line even if several would match.
            co_return;
          }
        }
      }
    }
    if (outOfStock(item)) co_return;
    if (OrderUtils::isStocked(item) && *item.stock_quantity > 0) {
      // The lowered stock goes to both the local item, from which the new line is built, and the
      // menu entry shown. With 5 left, the menu shows 4 straight away.
      item.stock_quantity = *item.stock_quantity - 1;
      for (SItem& shown : d_.menuItems->items()) {
        if (shown.id == item.id) shown.stock_quantity = item.stock_quantity;
      }
    }
    LineOptions options;
    options.cookingPriority = QStringLiteral("0");
    const std::optional<TOrder> line = co_await addingTOrder(item, event.quantity, *employeeId, options);
    if (!out.isActive()) co_return;
    // A line that could not be made also ends here: the reload still goes out, with an empty
    // addedTOrder.
    if (event.selection.empty() || !line) {
      if (line) wrapOnly(line->id);
      d_.menuItems->reload();
      OrderEventReloaded reload;
      reload.recalculate = true;
      reload.sendMessageToCustomerScreen = true;
      reload.addedTOrder = line;
      reload.animateToLast = true;
      add(std::move(reload));
      co_return;
    }
    // Passing true makes addModifiers queue the recalculating reload, so none is queued here.
    co_await addModifiers(*employeeId, event.selection, line->id, true);
  });
}

QCoro::Task<> OrderBloc::onTOrdersAddedFromQuenda(const OrderEventTOrdersAddedFromQuenda& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderEventTOrderAddedFromQuenda"), out, [&]() -> QCoro::Task<> {
    const std::optional<QString> employeeId = d_.session->employeeId();
    if (!employeeId) {
      out(OrderFailure{QStringLiteral("Employee is not loaded properly!"), CustomStatusType::failure});
      co_return;
    }
    isChanged = true;
    // An absent or unknown seat name leaves this unset, and addTOrder then falls back to the
    // current tab.
    std::optional<int> seatIndex;
    if (event.seatName && tabs.seatLabels.contains(*event.seatName)) {
      seatIndex = static_cast<int>(tabs.seatLabels.indexOf(*event.seatName));
    }
    std::optional<SItem> read = co_await d_.sItemOperations->getItemById(event.itemId);
    if (!out.isActive() || !read) co_return;
    SItem item = std::move(*read);
    ModifierSelection selection = event.selectedItemCountMap;
    // An item price of -1 means an open price and is handled in the other branch. Here an item of
    // 10 typed in at 15 becomes a line of 15, and its modifiers are set to 0 so that they add
    // nothing on top.
    if (event.price && *event.price != item.price && item.price != -1) {
      item.price = *event.price;
      item.temp_price.reset();
      // The typed price is the price of the whole line, modifiers included.
      ModifierSelection free;
      for (const auto& entry : selection.entries()) {
        SModifier modifier = entry.modifier;
        modifier.price = 0;
        free.set(modifier, entry.count);
      }
      selection = std::move(free);
    } else if (item.price == -1) {
      // There is no price to fall back on, so the add stops before any line is made. With a price
      // given, the modifiers of an open-price item keep their own.
      if (!event.price) throw RuntimeException(QStringLiteral("The price of an open-price item is missing"), kClass,
                                               QStringLiteral("_onOrderEventTOrderAddedFromQuenda"));
      item.price = *event.price;
    }
    LineOptions options;
    options.cookingPriority = event.course.value_or(QStringLiteral("0"));
    options.note = event.note;
    options.priorityPrint = event.priorityPrint;
    options.seatIndex = seatIndex;

    OrderEventReloaded reload;
    reload.recalculate = true;
    reload.sendMessageToCustomerScreen = true;
    reload.animateToLast = true;
    // A scanned quantity stays on one line, so a scanned 3 is one line of 3, and a quantity of 0
    // is taken as 1. Any other add makes a separate line for each unit.
    if (event.quantity == 0 || event.fromShtrih) {
      const double quantity = event.quantity == 0 ? 1 : event.quantity;
      const std::optional<TOrder> line = co_await addingTOrder(item, quantity, *employeeId, options);
      if (!out.isActive()) co_return;
      if (selection.empty() || !line) {
        add(std::move(reload));
      } else {
        co_await addModifiers(*employeeId, selection, line->id, std::nullopt, event.priorityPrint, seatIndex);
      }
      co_return;
    }
    if (event.quantity > 1) out(OrderInProgress{QStringLiteral("Adding item...")});
    // A quantity of 3 runs passes 1, 2 and 3, each adding a line that holds the weight, or 1 when
    // there is none.
    for (int pass = 1; pass - 1 < event.quantity; ++pass) {
      // Each line carries the stock left after it: from 5, three passes give 4, 3 and 2. At 0 the
      // count is no longer lowered.
      if (item.s_stop_list_mark_deleted != QStringLiteral("1") && item.stock_quantity && *item.stock_quantity > 0) {
        item.stock_quantity = *item.stock_quantity - 1;
      }
      const std::optional<TOrder> line =
          co_await addingTOrder(item, event.weight.value_or(1), *employeeId, options);
      if (!out.isActive()) co_return;
      if (!selection.empty() && line) {
        // Earlier passes leave this unset, so their reloads do not recalculate while more lines
        // are still to come.
        const std::optional<bool> last = pass == event.quantity ? std::optional<bool>(true) : std::nullopt;
        co_await addModifiers(*employeeId, selection, line->id, last, event.priorityPrint, seatIndex);
        if (!out.isActive()) co_return;
      }
    }
    add(std::move(reload));
  });
}

// Adds the whole quantity as one line, unlike the Quenda add, which may split it by unit.
QCoro::Task<> OrderBloc::onTOrdersAddedFromYorv(const OrderEventTOrdersAddedFromYorv& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderEventTOrderAddedFromYorv"), out, [&]() -> QCoro::Task<> {
    const std::optional<QString> employeeId = d_.session->employeeId();
    if (!employeeId) {
      out(OrderFailure{QStringLiteral("Employee is not loaded properly!"), CustomStatusType::failure});
      co_return;
    }
    isChanged = true;
    std::optional<SItem> read = co_await d_.sItemOperations->getItemById(event.itemId);
    if (!out.isActive() || !read) co_return;
    SItem item = std::move(*read);
    // An open price is taken as 0 here instead of being refused, so the marker -1 does not end up
    // as a price on the line.
    if (item.price == -1) item.price = 0;
    for (TOrder* line : tabs.allOrderRefs()) line->isWrapped = false;
    LineOptions options;
    options.cookingPriority = QStringLiteral("0");
    const std::optional<TOrder> line = co_await addingTOrder(item, event.quantity, *employeeId, options);
    if (!out.isActive()) co_return;
    if (!event.selection.empty() && line) {
      // Called without needRecalculate, so addModifiers asks for a plain reload; the recalculation
      // comes from the one queued below.
      co_await addModifiers(*employeeId, event.selection, line->id);
      if (!out.isActive()) co_return;
    }
    OrderEventReloaded reload;
    reload.recalculate = true;
    reload.sendMessageToCustomerScreen = true;
    reload.animateToLast = true;
    add(std::move(reload));
  });
}

QCoro::Task<> OrderBloc::onShtrikhScanned(const OrderEventShtrikhScanned& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTOrderAddedFromScanner"), out, [&]() -> QCoro::Task<> {
    isChanged = true;
    const std::optional<QString> employeeId = d_.session->employeeId();
    if (!employeeId) {
      out(OrderFailure{QStringLiteral("Employee is not propely loaded!"), CustomStatusType::failure});
      co_return;
    }
    const SItem& item = event.item;
    if (outOfStock(item)) co_return;
    const auto tab = tabs.seatOrders.find(currentTab);
    if (tab != tabs.seatOrders.end()) {
      // The item id alone decides here: a note, price or modifiers do not keep the lines apart as
      // they do for a tapped item. A second scan therefore raises the first line found on the
      // current seat.
      const auto same = std::find_if(tab->second.begin(), tab->second.end(),
                                     [&](const TOrder& line) { return line.itemid == item.id; });
      if (same != tab->second.end()) {
        incrementTOrder(same->id, 1);
        co_return;
      }
    }
    LineOptions options;
    options.cookingPriority = QStringLiteral("0");
    const std::optional<TOrder> line = co_await addingTOrder(item, 1.0, *employeeId, options);
    if (!out.isActive()) co_return;
    d_.menuItems->reload();
    OrderEventReloaded reload;
    reload.recalculate = true;
    reload.sendMessageToCustomerScreen = true;
    reload.addedTOrder = line;
    add(std::move(reload));
  });
}

QCoro::Task<> OrderBloc::onReorderAdded(const OrderEventReorderAdded& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderEventReorderAdded"), out, [&]() -> QCoro::Task<> {
    // Each source line is taken by value, so resetting its priority below does not touch the
    // event.
    for (TOrder source : event.lines) {
      // Made before the modifiers are copied, because each copy needs it as its parentid.
      const QString lineId = d_.session->newId();
      std::vector<TOrder> modifiers;
      for (const TOrder& modifier : source.modifiers) {
        TOrder::CopyArgs args;
        args.newId = d_.session->newId();
        args.parentid = lineId;
        args.dt = QStringLiteral("now()");
        // A copy of one unit has its modifiers count for one unit too.
        args.quantity = event.keepQuantities ? modifier.quantity : modifier.unit_quantity;
        modifiers.push_back(TOrder::copy(modifier, args));
      }
      source.print_priority = 0;

      // Finds the tab by the label: the center, or a lone seat "1", is tab 0, and a numeric label
      // is used as the tab index itself, so "3" goes to tab 3. A label that is no number stays at
      // -1.
      int target = -1;
      if (source.label == SeatTabs::kCenter || (source.label == QStringLiteral("1") && tabs.seatLabels.size() == 1)) {
        target = 0;
      } else {
        bool ok = false;
        const int index = source.label.toInt(&ok);
        if (ok) target = index;
      }
      const auto tab = tabs.seatOrders.find(target);
      // A line whose seat this order does not have is skipped, and the remaining lines are still
      // added.
      if (target < 0 || tab == tabs.seatOrders.end()) continue;

      TOrder::CopyArgs args;
      args.newId = lineId;
      args.modifiers = std::move(modifiers);
      args.disable = false;
      args.printed = 0;
      args.refuseId = QString();
      // A source line of 3 whose modifier counts 2 per unit is copied as 3 with 6 when quantities
      // are kept, and as 1 with 2 otherwise.
      args.quantity = event.keepQuantities ? source.quantity : 1.0;
      args.markDeleted = 0;
      args.cookingTime = std::vector<TOrderCookingTime>{};
      args.dt = QStringLiteral("now()");
      TOrder copy = TOrder::copy(source, args);
      // The copy was given an empty list; this turns it into no value at all, so nothing of the
      // source's cooking times remains.
      copy.t_order_cookingtime.reset();
      tab->second.push_back(std::move(copy));
    }
    isChanged = true;
    OrderEventReloaded reload;
    reload.recalculate = true;
    reload.sendMessageToCustomerScreen = true;
    add(std::move(reload));
    co_return;
  });
}

// Returns the address as one text. An unknown id and a failed read both give an empty string, and
// just the failure is logged, so callers cannot tell the two apart.
QCoro::Task<QString> OrderBloc::getClientAddress(QString addressId) {
  std::exception_ptr error;
  try {
    const std::vector<SAddress> addresses = co_await d_.getLocalAddresses->handle();
    const auto address = std::find_if(addresses.begin(), addresses.end(),
                                      [&](const SAddress& a) { return a.id == addressId; });
    if (address == addresses.end()) co_return QString();
    // A part the address lacks stays empty.
    const QStringList parts{address->fullAddress.value_or(QString()), address->unit.value_or(QString()),
                            address->city.value_or(QString()), address->state.value_or(QString()),
                            address->postalZipCode.value_or(QString())};
    // All five parts are joined even when empty, which keeps each at its place: a missing unit
    // leaves "| | " between the address and the city.
    co_return parts.join(QStringLiteral("| "));
  } catch (...) {
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("getClientAddress"));
  co_return QString();
}

// Applies an item edit step by step: stop list, pictures, item fields, table sync and finally the
// reloads. After each awaited step the handler stops if its emitter is no longer active; steps
// already done are not undone.
QCoro::Task<> OrderBloc::onSItemAndStopListChanged(const OrderSItemAndStopListChanged& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderSItemAndStopListChanged"), out, [&]() -> QCoro::Task<> {
    out(OrderInProgress{QStringLiteral("Executing OrderSItemAndStopListChanged()")});
    const std::optional<QString> employeeId = d_.session->employeeId();
    if (!employeeId) {
      out(OrderFailure{QStringLiteral("Employee is not loaded correctly!"), CustomStatusType::failure});
      co_return;
    }
    const SItem& item = event.item;
    if (d_.stopList) {
      co_await d_.stopList->onSetStopList(event.stopListId, item, event.stockQuantity, *employeeId);
      if (!out.isActive()) co_return;
    }
    // The first picture registered takes the event's status, every further one 0.
    int status = event.pictureStatus;
    for (const QByteArray& picture : event.pictures) {
      out(OrderInProgress{QStringLiteral("Executing addRemoteImage()")});
      const ImageUploadResult uploaded = co_await d_.addRemoteImage->handle(picture);
      if (!out.isActive()) co_return;
      // A picture the back office did not take has no address to register.
      if (!uploaded.ok || uploaded.value.isEmpty()) continue;
      co_await d_.itemPictures->registerPicture(item, uploaded.value, status);
      if (!out.isActive()) co_return;
      status = 0;
    }
    // Continues with the status left by the uploads. With a status of 1 and no picture registered
    // so far, two names get 1 and 0; after one registered upload, both get 0.
    for (const QString& name : event.pictureNames) {
      co_await d_.itemPictures->registerPicture(item, name, status);
      if (!out.isActive()) co_return;
      status = 0;
    }
    out(OrderInProgress{QStringLiteral("Executing updateRemoteItem()")});
    Row values = Json::object();
    values["name"] = json::utf8(item.name);
    values["price"] = item.price;
    values["mainShtrih"] = json::utf8(item.mainShtrih);
    // An item without a color sends an explicit null, so the field is still part of the update.
    values["color_button"] = item.color_button ? Json(json::utf8(*item.color_button)) : Json();
    co_await d_.sItemOperations->updateItem(std::move(values), item.id);
    if (!out.isActive()) co_return;
    // Runs after the item update so that the sync can bring the new values, and before the menu
    // reload that follows it.
    co_await d_.syncTable->handle(QStringLiteral("s_items"));
    if (!out.isActive()) co_return;
    d_.menuItems->reload();
    OrderEventReloaded reload;
    reload.recalculate = true;
    reload.sendMessageToCustomerScreen = true;
    add(std::move(reload));
  });
}
