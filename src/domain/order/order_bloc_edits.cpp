// The line edits of the order engine and the changes of the header that do
// not touch its lines: order type, client and note.

#include <algorithm>

#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_bloc_support.h"
#include "domain/order/order_operations.h"
#include "domain/order/tax_exempt_policy.h"
#include "domain/usecases/clients/clients.h"

using order_bloc::kClass;

namespace {

const QString kEditsNow = QStringLiteral("now()");

// Works from unit_quantity and not from the old quantity, so repeated calls do not add up. The
// sign follows the line: with two per unit, a line at 3 gives 6 and a void at -1 gives -2.
void scaleModifiers(TOrder& line) {
  for (TOrder& modifier : line.modifiers) modifier.quantity = modifier.unit_quantity * line.quantity;
}

}  // namespace

// Turns a modifier copied from an existing line into one of the void line, with new ids for itself
// and its taxes.
void OrderBloc::addVoidedModifier(TOrder& modifier, const TOrder& voidLine) {
  modifier.employeeid = dOrder.employeeid;
  // A void modifier cancels the modifier whose id it still carries.
  modifier.refuse_id = modifier.quantity <= 0 ? modifier.id : QStringLiteral("0");
  modifier.id = d_.session->newId();
  modifier.dt = kEditsNow;
  modifier.parentid = voidLine.id;
  for (TOrderTax& tax : modifier.t_order_tax) {
    tax.id = d_.session->newId();
    // Needs the modifier's new id, so the taxes are rewritten last.
    tax.t_order_id = modifier.id;
    tax.d_order_id = dOrder.id;
  }
}

// Takes units off a line in one of two ways. A line that is not disabled is reduced in place. A
// disabled line is left as it is and cancelled by a void line with a negative quantity, which is
// submitted at once with an audit row.
QCoro::Task<> OrderBloc::onTOrderDecremented(const OrderEventTOrderDecremented& event, Emit& out) {
  // C++ does not allow co_await inside a catch block, so the exception is kept here and logged
  // after it.
  std::exception_ptr error;
  try {
    // A fixed amount on the whole order blocks both ways until it is removed. A percent does not.
    if (dOrder.discountamount != 0) {
      if (d_.dialogs) {
        d_.dialogs->showSnackBar(AppLocalizations::instance().text(u"removeOrderDiscountToMakeRemoveItems"), 2500);
      }
      co_return;
    }
    const TOrder& line = event.line;
    if (!line.isDisabled) {
      TOrder* found = getTOrder(line.id);
      if (!found) co_return;
      // Without a count one unit goes here, whereas the void below takes the whole stored
      // quantity.
      const double units = event.count.value_or(1);
      found->quantity -= units;
      scaleModifiers(*found);
      // Every unit taken off goes back to the stock shown beside the line.
      if (line.stockQuantity && found->stockQuantity) *found->stockQuantity += units;
      if (found->quantity <= 0) {
        // Copied because the erase destroys the line that found points to.
        const QString id = found->id;
        for (auto& [index, lines] : tabs.seatOrders) {
          // From tab 0 the line is removed from every tab, from another tab only there.
          if (currentTab != 0 && index != currentTab) continue;
          std::erase_if(lines, [&](const TOrder& l) { return l.id == id; });
        }
      }
      d_.menuItems->reload();
      OrderEventReloaded reload;
      reload.recalculate = true;
      reload.sendMessageToCustomerScreen = true;
      add(std::move(reload));
      co_return;
    }

    if (!co_await accessAllowed(d_.dialogs, &ApplicationRights::posOrderAllowRemoveItems)) {
      co_return;
    }
    // The access question may have taken a while, so the emitter is checked and the line looked up
    // only afterwards.
    if (!out.isActive()) co_return;
    const TOrder* found = getTorderFromSeat(line.id);
    if (!found) co_return;
    // A copy: the tab the void joins may be the tab of the line.
    const TOrder stored = *found;
    TOrder voidLine = stored;
    const double units = event.count.value_or(stored.quantity);
    voidLine.id = d_.session->newId();
    // This link is what voidPartner searches for when a discount is later set on or removed from
    // the line.
    voidLine.refuse_id = stored.id;
    voidLine.quantity = -units;
    voidLine.isDisabled = false;
    // The units that stay keep their share of the line's discount: the void
    // takes back only the share of the units it cancels.
    const double share = stored.quantity != 0 ? units / stored.quantity : 1;
    voidLine.discountamount = -stored.discountamount * share;
    // Must follow the negative quantity, so that the modifiers are cancelled along with the line.
    scaleModifiers(voidLine);
    const auto centre = tabs.seatOrders.find(0);
    if (centre == tabs.seatOrders.end()) co_return;
    centre->second.push_back(voidLine);

    std::optional<RTableDetail> changeRow = order_bloc::autoGratuityChange(rTableDetails);
    co_await recalculate(!TaxExemptPolicy::live(rTableDetails), changeRow);
    if (!out.isActive()) co_return;
    // The tab holds its own copy of the void, and that copy went through the recalculation, so it
    // is read back instead of using voidLine. This relies on the void still being the last line of
    // tab 0.
    TOrder& made = tabs.seatOrders.at(0).back();
    made.note = event.reason;

    OrderEventSubmitted submit;
    submit.tableId = dOrder.objectid;
    submit.orderType = dOrder.order_type;
    submit.rejectedOrders = std::vector<TOrder>{made};
    submit.auditRows.push_back({RTableDetailType::removeItem, stored.id, event.reason, std::nullopt});
    add(std::move(submit));
    co_return;
  } catch (...) {
    error = std::current_exception();
  }
  // Only a caught exception leads here, as each path through the try block ends in co_return.
  co_await ExceptionUtils::logRuntime(error, QString(), kClass, QStringLiteral("_tOrderDecremented"));
}

QCoro::Task<> OrderBloc::onTOrderWeightDeleted(const OrderEventTOrderWeightDeleted& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTOrderWeightDeleted"), out, [&]() -> QCoro::Task<> {
    const auto tab = tabs.seatOrders.find(event.seatIndex);
    if (tab != tabs.seatOrders.end()) {
      std::erase_if(tab->second, [&](const TOrder& line) { return line.id == event.lineId; });
    }
    const bool empty = std::all_of(tabs.seatOrders.begin(), tabs.seatOrders.end(),
                                   [](const auto& entry) { return entry.second.empty(); });
    // With no line left in any tab there is nothing to save, so the order no longer counts as
    // changed.
    if (empty) isChanged = false;
    OrderEventReloaded reload;
    reload.recalculate = true;
    reload.sendMessageToCustomerScreen = true;
    add(std::move(reload));
    co_return;
  });
}

QCoro::Task<> OrderBloc::onTOrderWeightChanged(const OrderEventTOrderWeightChanged& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTOrderWeightChanged"), out, [&]() -> QCoro::Task<> {
    if (TOrder* line = getTOrder(event.lineId)) {
      line->quantity = event.weight;
      // Modifier quantities derive from the line's quantity, so a new weight has to be carried
      // over to them.
      scaleModifiers(*line);
    }
    OrderEventReloaded reload;
    reload.recalculate = true;
    reload.sendMessageToCustomerScreen = true;
    add(std::move(reload));
    co_return;
  });
}

QCoro::Task<> OrderBloc::onTOrderPriceChanged(const OrderEventTOrderPriceChanged& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTOrderPriceChanged"), out, [&]() -> QCoro::Task<> {
    bool ok = false;
    const double price = event.price.trimmed().toDouble(&ok);
    if (!ok) throw RuntimeException(QStringLiteral("Invalid number: ") + event.price, kClass,
                                    QStringLiteral("_onTOrderPriceChanged"));
    if (!co_await accessAllowed(d_.dialogs, &ApplicationRights::posOrderAllowChangePriceItem)) {
      co_return;
    }
    if (!out.isActive()) co_return;
    if (TOrder* line = getTorderFromSeat(event.lineId)) {
      line->price = price;
      line->priceAmount = price * line->quantity;
      // The entered price stands for the line with its modifiers, so theirs drop to zero. A price
      // of 4.5 at quantity 2 gives a priceAmount of 9 with nothing on top.
      for (TOrder& modifier : line->modifiers) {
        modifier.price = 0;
        modifier.priceAmount = 0;
      }
    }
    isChanged = true;
    OrderEventReloaded reload;
    reload.recalculate = true;
    reload.sendMessageToCustomerScreen = true;
    add(std::move(reload));
  });
}

QCoro::Task<> OrderBloc::onTOrderPrioritySet(const OrderEventTOrderPrioritySet& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTOrderPrioritySet"), out, [&]() -> QCoro::Task<> {
    if (!co_await accessAllowed(d_.dialogs, &ApplicationRights::posOrderCookingPriority)) {
      co_return;
    }
    if (!out.isActive()) co_return;
    if (TOrder* line = getTOrder(event.line.id)) {
      line->print_priority = event.priority;
      isChanged = true;
      if (line->printed == 2) line->printed = 3;
    }
    // Priority touches no sums, so the reload leaves recalculation at its default.
    add(OrderEventReloaded{});
  });
}

// Flips the flag of one line and clears it on the other lines of the shown tab, so at most one of
// them has it set.
QCoro::Task<> OrderBloc::onTOrderWrapped(const OrderEventTOrderWrapped& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTOrderWrapped"), out, [&]() -> QCoro::Task<> {
    if (currentTab == 0 && d_.session->edition() == AppInterface::velmarpos) {
      for (TOrder* line : tabs.allOrderRefs()) line->isWrapped = false;
    }
    TOrder* line = getTOrder(event.lineId);
    // Read before the loop below clears the tab, because the last step needs the old value to flip
    // it.
    const bool wasOpen = line && line->isWrapped;
    const auto tab = tabs.seatOrders.find(currentTab);
    if (tab != tabs.seatOrders.end()) {
      for (TOrder& shown : tab->second) shown.isWrapped = false;
    }
    if (line) line->isWrapped = !wasOpen;
    add(OrderEventReloaded{});
    co_return;
  });
}

QCoro::Task<> OrderBloc::onChangeOrderType(const OrderEventChangeOrderType& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderEventChangeOrderType"), out, [&]() -> QCoro::Task<> {
    // Picking the kind the order already has changes nothing: no audit row,
    // and a dine-in order keeps its table.
    if (event.type == dOrder.order_type) co_return;
    if (!co_await accessAllowed(d_.dialogs, &ApplicationRights::posOrderChangeType)) {
      co_return;
    }
    if (!out.isActive()) co_return;
    const DOrderType before = dOrder.order_type;
    // An order not stored yet takes its type with its first save.
    if (operationType == OrderOperationType::update) {
      // The stored order is changed before the one in memory. If that fails, the handler reports
      // it and leaves dOrder with its old type, table and client.
      const std::optional<QString> failure = co_await d_.orderOperations->sendOrderType(dOrder, event.type);
      if (!out.isActive()) co_return;
      if (failure) {
        out(OrderFailure{*failure, CustomStatusType::failure});
        co_return;
      }
    }
    isChanged = true;
    orderTypeChanged = true;
    // A type that keeps no table must not leave the order tied to one.
    if (!OrderOperations::keepsTable(event.type)) dOrder.objectid.clear();
    dOrder.order_type = event.type;
    // The stored order loses the to-go client with the change; so does the working one.
    if (before == DOrderType::togo) dOrder.clientid.clear();
    OrderEventReloaded reload;
    reload.recalculate = true;
    add(std::move(reload));
  });
}

// Takes over the client for any order type, but rewrites the note only for a to-go order, and only
// if the client yields one. An empty result keeps the note already there.
QCoro::Task<> OrderBloc::onClientChange(const OrderEventClientChanged& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderClientChange"), out, [&]() -> QCoro::Task<> {
    dOrder.clientid = event.clientId;
    lastClientId = event.clientId;
    if (dOrder.order_type == DOrderType::togo) {
      const QString note = OrderOperations::clientNote(clients, event.clientId, true);
      if (!note.isEmpty()) dOrder.note = note;
      // Choosing a client for an order without lines does not by itself make it one to save.
      if (!getAllOrders().empty()) isChanged = true;
    }
    add(OrderEventReloaded{});
    co_return;
  });
}

QCoro::Task<> OrderBloc::onLoadOrderClients(const OrderLoadClients&, Emit& out) {
  co_await guarded(QStringLiteral("_onLoadOrderClients"), out, [&]() -> QCoro::Task<> {
    // Read into a local first, so an emitter that closes meanwhile leaves the old list whole.
    // onClientChange draws its notes from this list.
    std::vector<SClient> read = co_await d_.getLocalClients->handle();
    if (!out.isActive()) co_return;
    clients = std::move(read);
  });
}
