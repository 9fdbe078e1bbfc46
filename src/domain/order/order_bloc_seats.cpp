// Seats, courses and kitchen priorities of the working order: moving lines
// between seat tabs, removing a seat, the split screen's seat choice, and
// voiding every line at once.

#include <algorithm>

#include "core/errors/exceptions.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_bloc_support.h"
#include "domain/order/remove_operations.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"

using order_bloc::kClass;

namespace {

// The handlers edit tabs.seatOrders, a map from tab key to lines, and mostly end by queuing a
// reload that refreshes the order. A line's label ties it to its seat, so the label, those of its
// modifiers, tabs.seatLabels and the map keys have to change together. Each handler with work to
// do runs inside guarded(), which receives the exceptions thrown for a bad seat or position.
// Voiding everything goes another way: it hands copies of the lines to the remove operations and
// then loads the order again.
const QString kMain = QStringLiteral("0");
// fire() moves a line from 2 to 3 and touches no other mark. When an order is stored, 3 counts as
// something for the kitchen and 2 does not.
constexpr qint64 kHeld = 2;
constexpr qint64 kToFire = 3;

// For changes that can affect sums or what the customer sees. fire() queues a plain reload
// instead, since it alters only kitchen fields.
OrderEventReloaded recalculating() {
  OrderEventReloaded reload;
  reload.recalculate = true;
  reload.sendMessageToCustomerScreen = true;
  return reload;
}

// Modifiers must follow their line, or a search by label would find them at the old seat.
void labelWithModifiers(TOrder& line, const QString& label) {
  line.label = label;
  for (TOrder& modifier : line.modifiers) modifier.label = label;
}

// Text that is no number counts as course 0: \"3\" gives 3, an empty text gives 0.
int courseOf(const TOrder& line) {
  bool ok = false;
  const int course = line.cooking_priority.toInt(&ok);
  return ok ? course : 0;
}

// The course a line takes where it is dropped.
QString courseAt(const std::vector<TOrder>& target, std::optional<int> position) {
  // Between two lines the dropped line takes the course of the one before it. With courses 1, 2, 3
  // and position 2 that is 2; at position 0, or at 3 and beyond, it is the lowest, 1. An empty tab
  // or no position gives \"0\".
  if (target.empty() || !position) return QStringLiteral("0");
  const int p = *position;
  if (p > 0 && p < static_cast<int>(target.size())) return target[p - 1].cooking_priority;
  const auto lowest = std::min_element(target.begin(), target.end(), [](const TOrder& a, const TOrder& b) {
    return courseOf(a) < courseOf(b);
  });
  return lowest->cooking_priority;
}

// The key of the tab that holds `lines`: as many lines, the first with the
// same label.
std::optional<int> keyHolding(const std::map<int, std::vector<TOrder>>& seatOrders, const std::vector<TOrder>& lines) {
  // Needed because a tab's key need not equal its place in the label list. An empty list matches
  // nothing, so callers bring their own fallback key; when several tabs fit, the lowest key wins.
  if (lines.empty()) return std::nullopt;
  for (const auto& [key, tab] : seatOrders) {
    if (tab.size() == lines.size() && !tab.empty() && tab.front().label == lines.front().label) return key;
  }
  return std::nullopt;
}

// Returns copies in their present order, so the result stays usable after the tab itself is
// erased.
std::vector<TOrder> labelled(const std::vector<TOrder>& lines, const QString& label) {
  std::vector<TOrder> found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [&](const TOrder& line) { return line.label == label; });
  return found;
}

// A missing operation type counts as a sale. Anything else is subtracted by its absolute value,
// whatever its sign: a sale of 20 with a return stored as 20 or as -20 nets 0, so nothing is left
// to give back.
bool hasLivePayments(const std::vector<TOrderPriceType>& payments) {
  double net = 0;
  for (const TOrderPriceType& payment : payments) {
    const double sum = payment.sum.value_or(0);
    const bool sale = !payment.operation_type || *payment.operation_type == PriceTypeOperation::sale;
    net += sale ? sum : -std::abs(sum);
  }
  return net > 0;
}

}  // namespace

// Sets the priority on every matching line in all seats, but only a held line changes its mark;
// one with mark 0 or 1 keeps it. The order counts as changed and reloads even when nothing
// matched.
template <typename Matches>
void OrderBloc::fire(Matches matches, qint64 priority) {
  isChanged = true;
  for (auto& [index, lines] : tabs.seatOrders) {
    for (TOrder& line : lines) {
      if (!matches(line)) continue;
      line.print_priority = priority;
      if (line.printed == kHeld) line.printed = kToFire;
    }
  }
  add(OrderEventReloaded{});
}

QCoro::Task<> OrderBloc::onCourseChanged(const OrderEventCourseChanged&, Emit&) { co_return; }

QCoro::Task<> OrderBloc::onCourseFireTapped(const OrderEventCourseFireTapped& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderEventCourseFireTapped"), out, [&]() -> QCoro::Task<> {
    // Courses are compared as text here, without the number reading of courseOf().
    fire([&](const TOrder& line) { return line.cooking_priority == event.course; }, event.printPriority);
    co_return;
  });
}

QCoro::Task<> OrderBloc::onTapOnFire(const OrderEventTapOnFire& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderEventTapOnFire"), out, [&]() -> QCoro::Task<> {
    fire([&](const TOrder& line) { return line.id == event.lineId; }, event.printPriority);
    co_return;
  });
}

QCoro::Task<> OrderBloc::onTOrderEditSeatChangeQuenda(const OrderEventTOrderEditSeatChangeQuenda& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderEventTOrderEditSeatChangeQuenda"), out, [&]() -> QCoro::Task<> {
    // Checked before the line is touched, so a missing employee leaves priority and note as they
    // were.
    const std::optional<QString> employeeId = d_.session->employeeId();
    if (!employeeId || employeeId->isEmpty()) {
      out(OrderFailure{QStringLiteral("Employee is not loaded properly!"), CustomStatusType::failure});
      co_return;
    }
    isChanged = true;
    // The event carries its own copy of the line; the edit has to reach the one in the tabs.
    TOrder* line = getTOrder(event.line.id);
    if (!line) {
      out(OrderFailure{QStringLiteral("TOrder not found"), CustomStatusType::failure});
      co_return;
    }
    // Without a priority the old one stays, but the note is always replaced, so an empty note
    // clears it.
    if (event.priorityPrint) line->print_priority = *event.priorityPrint;
    line->note = event.note;
    // With nothing to add, the reload is queued here; otherwise addModifiers() is given the
    // recalculate flag.
    if (event.selection.empty()) {
      add(recalculating());
      co_return;
    }
    // A copy of the id, so nothing below depends on a pointer into a list that may be rebuilt.
    const QString lineId = line->id;
    const std::optional<bool> recalculate = true;
    const std::optional<int> seatIndex = currentTab;
    co_await addModifiers(*employeeId, event.selection, lineId, recalculate, event.priorityPrint, seatIndex);
  });
}

QCoro::Task<> OrderBloc::onMovePlatesQuenda(const OrderEventMovePlatesQuenda& event, Emit& out) {
  co_await guarded(QStringLiteral("_onOrderEventMovePlatesQuenda"), out, [&]() -> QCoro::Task<> {
    isChanged = true;
    // Both ends are checked before the line leaves its tab; a throw after the erase would lose it.
    if (event.targetTab < 0 || event.targetTab >= tabs.seatLabels.size()) {
      throw RuntimeException(QStringLiteral("No seat tab %1").arg(event.targetTab), kClass,
                             QStringLiteral("_onOrderEventMovePlatesQuenda"));
    }
    const QString label = tabs.seatLabels.at(event.targetTab);
    const auto source = tabs.seatOrders.find(event.sourceTab);
    if (source == tabs.seatOrders.end() || event.sourcePosition < 0 ||
        event.sourcePosition >= static_cast<int>(source->second.size())) {
      throw RuntimeException(QStringLiteral("No line at %1 of seat tab %2").arg(event.sourcePosition).arg(event.sourceTab),
                             kClass, QStringLiteral("_onOrderEventMovePlatesQuenda"));
    }
    // Copied out first, because erasing shifts the following lines into its place.
    TOrder line = source->second[event.sourcePosition];
    source->second.erase(source->second.begin() + event.sourcePosition);
    labelWithModifiers(line, label);
    // A tab without a list yet gets one: the dropped line must stay in the order.
    std::vector<TOrder>& target = tabs.seatOrders[event.targetTab];
    // Read before the insert, so the line itself has no say in its course.
    line.cooking_priority = courseAt(target, event.targetPosition);
    // The position counts in the list after the erase, which matters within one tab: moving A in
    // A, B, C to position 2 leaves B, C, where 2 is past the end, and gives B, C, A. A missing or
    // negative position also appends.
    if (event.targetPosition && *event.targetPosition >= 0 && *event.targetPosition < static_cast<int>(target.size())) {
      target.insert(target.begin() + *event.targetPosition, std::move(line));
    } else {
      target.push_back(std::move(line));
    }
    add(recalculating());
    co_return;
  });
}

QCoro::Task<> OrderBloc::onTabRemoved(const OrderTabRemove& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTabRemoved"), out, [&]() -> QCoro::Task<> {
    const int seat = event.index;
    isChanged = true;
    // A snapshot from before any tab is erased; the lines of the seat and of the center are picked
    // from it by label.
    const std::vector<TOrder> all = getAllOrders();
    QStringList labels = tabs.seatLabels;
    auto& seatOrders = tabs.seatOrders;

    std::vector<TOrder> centerLines;
    int centerKey = 0;
    // The center is set aside first, since it is no numbered seat. With it out of the labels seat
    // 1 stands at index 0, and with it out of the map only seats remain there. An empty center
    // falls back to key 0.
    if (labels.contains(SeatTabs::kCenter)) {
      labels.removeAll(SeatTabs::kCenter);
      centerLines = labelled(all, SeatTabs::kCenter);
      centerKey = keyHolding(seatOrders, centerLines).value_or(0);
      seatOrders.erase(centerKey);
    }

    if (seat < 1 || seat > labels.size()) {
      throw RuntimeException(QStringLiteral("No seat %1").arg(seat), kClass, QStringLiteral("_onTabRemoved"));
    }
    std::vector<TOrder> seatLines = labelled(all, labels.at(seat - 1));
    // An empty seat has no lines to be recognized by, so its number serves as the key, which fits
    // while the center sits at key 0.
    const int seatKey = keyHolding(seatOrders, seatLines).value_or(seat);
    seatOrders.erase(seatKey);
    labels.removeAll(QString::number(seat));
    --tabs.tabCount;

    // One seat left needs no center. The remaining seat's lines, then the removed seat's, then the
    // center's all go to label \"1\" under key 0, so no line is lost.
    if (labels.size() == 1) {
      std::vector<TOrder> kept;
      if (!seatOrders.empty()) kept = std::move(seatOrders.begin()->second);
      kept.insert(kept.end(), seatLines.begin(), seatLines.end());
      kept.insert(kept.end(), centerLines.begin(), centerLines.end());
      for (TOrder& line : kept) labelWithModifiers(line, QStringLiteral("1"));
      seatOrders.clear();
      seatOrders[0] = std::move(kept);
      labels = QStringList{QStringLiteral("1")};
      tabs.tabCount = 1;
    } else {
      // The lines of the removed seat stay in the order and move to the center.
      for (TOrder& line : seatLines) labelWithModifiers(line, SeatTabs::kCenter);
      const int seats = static_cast<int>(labels.size());
      labels = QStringList{SeatTabs::kCenter};
      // Numbered afresh without gaps: removing seat 2 of four leaves center, 1, 2, 3.
      for (int n = 1; n <= seats; ++n) labels << QString::number(n);
      // The seats after the removed one close the gap, in key order.
      std::vector<std::vector<TOrder>> later;
      // All later seats are taken out before one is put back, so the new, lower keys cannot
      // collide with old ones.
      for (auto it = seatOrders.upper_bound(seatKey); it != seatOrders.end();) {
        later.push_back(std::move(it->second));
        it = seatOrders.erase(it);
      }
      for (std::vector<TOrder>& tab : later) {
        // Works only while the center is out of the map. Removing seat 2 of four leaves just key
        // 1, so old seat 3 gets key 2 and old seat 4 key 3.
        const int key = static_cast<int>(seatOrders.size()) + 1;
        for (TOrder& line : tab) labelWithModifiers(line, QString::number(key));
        seatOrders[key] = std::move(tab);
      }
      std::vector<TOrder> center = std::move(centerLines);
      center.insert(center.end(), seatLines.begin(), seatLines.end());
      // Goes back last, after the seats have taken their keys from the size of the map.
      seatOrders[centerKey] = std::move(center);
    }
    tabs.seatLabels = labels;
    // Selects the last tab: index 3 for center, 1, 2, 3 and index 0 when one seat is left.
    currentTab = static_cast<int>(labels.size()) - 1;
    add(recalculating());
    co_return;
  });
}

QCoro::Task<> OrderBloc::onSplitted(const OrderEventSplitted& event, Emit& out) {
  co_await guarded(QStringLiteral("_onSplitted"), out, [&]() -> QCoro::Task<> {
    // Asked before any label changes, so a refusal leaves the seats alone.
    const bool allowed = co_await mayChange(ApplicationRights::posOrderChangeItemsSeats, out);
    if (!allowed) co_return;
    for (const auto& [key, lines] : event.tabs) {
      for (const TOrder& chosen : lines) {
        TOrder* line = getTOrder(chosen.id);
        // Only the label is taken from the split screen's copy. Lines that are gone or did not
        // change seat are skipped.
        if (!line || line->label == chosen.label) continue;
        labelWithModifiers(*line, chosen.label);
        // A line's void joins the first tab whatever the line's seat, so it
        // is looked for in every tab.
        const QString id = line->id;
        for (TOrder* other : tabs.allOrderRefs()) {
          if (other->refuse_id == id) labelWithModifiers(*other, chosen.label);
        }
      }
    }

    // The tabs are rebuilt from this copy and replaced in one move at the end, so stopping at one
    // of the awaits leaves no half-filled map behind.
    std::vector<TOrder> collected = getAllOrders();
    for (TOrder& line : collected) {
      for (TOrderTax& tax : line.t_order_tax) {
        const std::optional<SNDSType> type = co_await d_.taxesAndFeesOperations->getNDSTypeByTaxID(tax.tax_id);
        if (!out.isActive()) co_return;
        // False as well when no tax type is found for the id.
        tax.isDefault = type && type->isDefault == QStringLiteral("1");
      }
    }
    std::map<int, std::vector<TOrder>> rebuilt;
    for (int i = 0; i < tabs.seatLabels.size(); ++i) {
      // Creates the tab even when no line has its label, so every label keeps a list under its own
      // index.
      std::vector<TOrder>& tab = rebuilt[i];
      const QString label = tabs.seatLabels.at(i);
      for (TOrder& line : collected) {
        // A parentid of \"0\" marks a main line; the others are modifiers and are joined to their
        // line below.
        if (line.parentid != kMain || line.label != label) continue;
        // The stored mark stays what it was: a line that never reached the
        // server must still be sent with the next save.
        std::vector<RTableDetail> details = co_await d_.getLocalRowDetails->handle(line.id);
        if (!out.isActive()) co_return;
        line.rTableDetails = std::move(details);
        const bool discountable = co_await d_.getDiscountEnabledByItemId->handle(line.itemid);
        if (!out.isActive()) co_return;
        line.isDiscountOn = discountable;
        tab.push_back(line);
      }
      // Runs once the tab's main lines are in, as a modifier can be attached only to a line
      // already there. One the line still holds is not added twice.
      for (const TOrder& entry : collected) {
        if (entry.parentid == kMain) continue;
        for (TOrder& line : tab) {
          if (line.id != entry.parentid) continue;
          const bool held = std::any_of(line.modifiers.begin(), line.modifiers.end(),
                                        [&](const TOrder& modifier) { return modifier.id == entry.id; });
          if (!held) line.modifiers.push_back(entry);
        }
      }
    }
    tabs.seatOrders = std::move(rebuilt);
    isChanged = true;
    add(recalculating());
  });
}

QCoro::Task<> OrderBloc::onRemoveAll(const OrderEventRemoveAll& event, Emit& out) {
  co_await guarded(QStringLiteral("_onRemoveAll"), out, [&]() -> QCoro::Task<> {
    out(OrderInProgress{QStringLiteral("Removing all...")});
    // Copies, so marking everything as selected does not show in the working tabs.
    std::vector<TOrder> lines = getAllOrders();
    for (TOrder& line : lines) line.isSelected = true;
    RemoveDOrderOptions options;
    options.dOrderTaxes = tOrderTaxes;
    // Money already taken is given back through the payment terminal flow,
    // which then stores the voided order and leaves for the order list.
    const bool paidFor = hasLivePayments(tOrderPriceTypes);
    // The extra right is needed only when money would be given back; a refusal ends here, before
    // anything is removed.
    if (paidFor) {
      const bool allowed = co_await mayChange(ApplicationRights::posOrderVoidPayment, out);
      if (!allowed) co_return;
      AOrder order = AOrder::empty(dOrder);
      order.tOrders = lines;
      order.tOrderPriceTypes = tOrderPriceTypes;
      order.rTableDetails = rTableDetails;
      order.tOrderTaxes = tOrderTaxes;
      options.aOrder = std::move(order);
      options.transactionVoid = true;
    }
    // A copy is handed over, so the working header is not altered by the removal itself.
    DOrder header = dOrder;
    co_await d_.removeOperations->removeDOrder(header, lines, event.reason, options);
    if (!out.isActive() || paidFor) co_return;
    const QString orderId = dOrder.id;
    // The kitchen is told of the voids and waited for before the load that closes the order is
    // queued.
    if (d_.receiptKitchen) {
      co_await d_.receiptKitchen->handle(orderId);
      if (!out.isActive()) co_return;
    }
    OrderEventLoaded load;
    load.orderId = orderId;
    load.close = true;
    load.navigateTo = NavigateTo::tables;
    add(std::move(load));
  });
}

// Fills a buffer that the caller may use again: groups that already exist keep their storage, so
// copying lines into them need not allocate. Groups follow key order, and a key without a label
// gets an empty one.
void OrderBloc::copySeatGroups(SeatGroups& groups) const {
  groups.resize(tabs.seatOrders.size());
  auto group = groups.begin();
  for (const auto& [index, lines] : tabs.seatOrders) {
    auto& [label, copy] = *group++;
    label = tabs.seatLabels.value(index);
    // These lists become the tabs' own: without room, the next tap's line
    // would move every line of its seat to a larger list.
    if (copy.capacity() <= lines.size()) copy.reserve(lines.size() + lines.size() / 4 + 4);
    copy = lines;
  }
}
