// The discount and compliment handlers of the order engine. They change the
// order in memory and ask for a reload; the order is stored by its save.

#include <cmath>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "domain/order/compliment_operations.h"
#include "domain/order/discount_operations.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_handler_guard.h"
#include "domain/order/order_rights_gate.h"
#include "domain/order/order_rows.h"
#include "domain/rights/application_rights.h"

namespace {

const QString kOrderBlocDiscountsClass = QStringLiteral("OrderBloc");
// The two removals log under the name they always had.
const QString kRemovalClass = QStringLiteral("OrdersBloc");
// Despite the name, this is compared with t_order_id and not with mark_deleted: a discount row
// whose t_order_id is "0" is handled here as belonging to the whole order, while a line's row
// carries the id of that line.
const QString kOrderBlocDiscountsLive = QStringLiteral("0");
const QString kOrderBlocDiscountsDeleted = QStringLiteral("1");

// Shared by the four discount handlers. The compliment handler builds its own reload because it
// leaves calcTaxes at its default.
OrderEventReloaded recalculatingReload() {
  OrderEventReloaded reload;
  reload.recalculate = true;
  reload.sendMessageToCustomerScreen = true;
  reload.calcTaxes = true;
  return reload;
}

// Only builds the message. The caller has to emit it and leave before it writes the new discount.
OrderFailure overBalance() {
  return {AppLocalizations::instance().text(u"orderOrderScreenActionsDiscountDueLimit"),
          CustomStatusType::warning};
}

// The percent goes to the line and to its modifiers; an amount only to the line.
void setPercent(TOrder& line, double percent) {
  line.discountpercent = percent;
  for (TOrder& modifier : line.modifiers) modifier.discountpercent = percent;
}

// Percent and amount live in separate fields and either may be set, so both are zeroed, on the
// line and on its modifiers.
void clearDiscount(TOrder& line) {
  line.discountpercent = 0;
  line.discountamount = 0;
  for (TOrder& modifier : line.modifiers) {
    modifier.discountpercent = 0;
    modifier.discountamount = 0;
  }
}

// The rows stay in the vector with a flag instead of being erased, because the next save needs
// them to store the deletion.
void markRowsOf(std::vector<TOrderDiscounts>& rows, const QString& lineId) {
  for (TOrderDiscounts& row : rows) {
    if (row.t_order_id == lineId) row.mark_deleted = kOrderBlocDiscountsDeleted;
  }
}

}  // namespace

// Reports a refusal itself, so a caller only has to leave on false. Without a rights gate the
// answer is a refusal too.
QCoro::Task<bool> OrderBloc::mayChange(const ApplicationRightModel& right, Emit& out) {
  const bool allowed = d_.rightsGate && co_await d_.rightsGate->allows(right);
  // The emitter may have closed while the gate was awaited. The result is then false even for a
  // granted right, and no message is sent.
  if (!out.isActive()) co_return false;
  if (!allowed) {
    out(OrderFailure{AppLocalizations::instance().text(u"orderListMessagesAccess"),
                     CustomStatusType::warning});
  }
  co_return allowed;
}

// Returns a pointer into the vector of a tab, or null for an unknown id. It holds only until lines
// are added to or erased from that tab, so the discount handlers look the line up after their
// rights check has been awaited.
TOrder* OrderBloc::lineOfAnyTab(const QString& id) {
  auto find = [&](std::vector<TOrder>& lines) -> TOrder* {
    for (TOrder& line : lines) {
      if (line.id == id) return &line;
    }
    return nullptr;
  };
  // The shown tab goes first, so an id present in several tabs resolves to the line on screen.
  if (const auto current = tabs.seatOrders.find(currentTab); current != tabs.seatOrders.end()) {
    if (TOrder* line = find(current->second)) return line;
  }
  // This pass visits the shown tab again, which merely repeats the miss.
  for (auto& [index, lines] : tabs.seatOrders) {
    if (TOrder* line = find(lines)) return line;
  }
  return nullptr;
}

// A void line names the line it cancels in refuse_id. onTOrderDecremented puts such voids in tab
// 0, whatever tab the line is in, so the search covers all tabs and returns the first match, or
// null if nothing was voided.
TOrder* OrderBloc::voidPartner(const QString& id) {
  for (auto& [index, lines] : tabs.seatOrders) {
    for (TOrder& line : lines) {
      if (line.refuse_id == id) return &line;
    }
  }
  return nullptr;
}

// A payment without a sum counts as zero.
double OrderBloc::paid() const {
  double sum = 0;
  for (const TOrderPriceType& payment : tOrderPriceTypes) sum += payment.sum.value_or(0);
  return sum;
}

void OrderBloc::releaseAuditRowsAfterSave() {
  // Each row is moved out, which leaves an unusable shell behind. The clear below drops the shells
  // and keeps a second call from posting them again.
  for (OrderReasonCreateRTableDetail& row : auditRowsAfterSave) postRTableRecord(d_.reasons, std::move(row));
  auditRowsAfterSave.clear();
}

// Writes the discount to dOrder, recalculates, lets the discount operations rebuild the rows, then
// asks for a reload. A refused value leaves before dOrder is touched.
QCoro::Task<> OrderBloc::onDOrderDiscountAdded(const EventDOrderDiscountAdded& event, Emit& out) {
  co_await guardedHandler(
      kOrderBlocDiscountsClass, QStringLiteral("_onDOrderDiscountAdded"), out, [&]() -> QCoro::Task<> {
        if (!co_await mayChange(ApplicationRights::posOrderAllowChangeDiscount, out)) co_return;
        const double paidSum = paid();
        // A total below the subtotal (an order discount already taken) caps by the total.
        const double available =
            !(dOrder.totalsum < dOrder.subtotal) ? dOrder.totalsum - paidSum : dOrder.subtotal - paidSum;
        if (event.type == DiscountType::percent) {
          // The percent is taken of the subtotal less the discount already counted. With a
          // subtotal of 100, a discountsum of 20 and a value of 10 the discount is 8, and 8 is
          // what is held against the limit. A discount equal to the limit passes.
          if ((dOrder.subtotal - dOrder.discountsum) * event.value / 100 > available) {
            out(overBalance());
            co_return;
          }
          dOrder.discountpercent = event.value;
        } else {
          if (event.value > available) {
            out(overBalance());
            co_return;
          }
          dOrder.discountamount = event.value;
          dOrder.cashDiscountGiven = 0;
        }
        std::optional<RTableDetail> changeRow = OrderRows::autoGratuityChange(rTableDetails);
        // Runs before the rows are rebuilt, so that applyDiscountForDOrder gets the order with its
        // new sums.
        co_await recalculate(true, changeRow);
        if (!out.isActive()) co_return;
        tOrderDiscounts =
            d_.discountOperations->applyDiscountForDOrder(dOrder, tOrderDiscounts, event.reason);
        // Marked before the reload: it may run to its emit inside add().
        isChanged = true;
        add(recalculatingReload());
      });
}

// Works like the order discount, but on one line and its void partner. An id found in no tab
// changes no line, yet the recalculation and the reload still run.
QCoro::Task<> OrderBloc::onTOrderDiscountAdded(const EventTOrderDiscountAdded& event, Emit& out) {
  co_await guardedHandler(
      kOrderBlocDiscountsClass, QStringLiteral("_onTOrderDiscountAdded"), out, [&]() -> QCoro::Task<> {
        if (!co_await mayChange(ApplicationRights::posOrderAllowChangeDiscount, out)) co_return;
        if (TOrder* line = lineOfAnyTab(event.lineId)) {
          // Void lines have a negative quantity, so they are turned away here together with lines
          // reduced to zero.
          if (line->quantity <= 0) {
            out(OrderFailure{
                AppLocalizations::instance().text(u"orderOrderScreenActionsDiscountQuantityZero"),
                CustomStatusType::failure});
            co_return;
          }
          TOrder* partner = voidPartner(line->id);
          const double available = dOrder.totalsum - paid();
          if (event.type == DiscountType::percent) {
            // A partly voided line is discounted on what is left of it.
            const double base = line->salesum + (partner ? partner->salesum : 0);
            if (base * event.value / 100 > available) {
              out(overBalance());
              co_return;
            }
            // The partner takes the same percent, so the voided units are taken back at the rate
            // at which the line is discounted.
            if (partner) setPercent(*partner, event.value);
            setPercent(*line, event.value);
          } else {
            if (event.value > available) {
              out(overBalance());
              add(recalculatingReload());
              co_return;
            }
            // The amount stays on the line alone and the void partner keeps its own.
            line->discountamount = event.value;
          }
          line->isSelected = true;
        }
        std::optional<RTableDetail> changeRow = OrderRows::autoGratuityChange(rTableDetails);
        co_await recalculate(true, changeRow);
        if (!out.isActive()) co_return;
        // The line pointers are collected after the recalculation, so none of them is held across
        // a suspension. The call gets the lines of all tabs and no line id.
        d_.discountOperations->applyDiscountForTOrders(dOrder.id, tabs.allOrderRefs(), event.reason);
        isChanged = true;
        add(recalculatingReload());
      });
}

// A removal changes what the next save stores (the rows go deleted), and its
// audit row says so only once that save went through.
QCoro::Task<> OrderBloc::onDOrderDiscountRemoved(const EventDOrderDiscountRemoved&, Emit& out) {
  co_await guardedHandler(kRemovalClass, QStringLiteral("_onDOrderDiscountRemoved"), out,
                          [&]() -> QCoro::Task<> {
                            if (!co_await mayChange(ApplicationRights::posOrderAllowChangeDiscount, out))
                              co_return;
                            // Nothing is recalculated in the handler itself. The zeroed fields
                            // reach the sums through the reload requested at the end.
                            dOrder.discountpercent = 0;
                            dOrder.discountamount = 0;
                            dOrder.cashDiscountGiven = 0;
                            for (TOrderDiscounts& row : tOrderDiscounts) {
                              // Rows of single lines are passed over, so item discounts survive
                              // the removal of the order discount.
                              if (row.t_order_id != kOrderBlocDiscountsLive) continue;
                              row.mark_deleted = kOrderBlocDiscountsDeleted;
                              row.dtedit = QStringLiteral("now()");
                            }
                            // Waits in the queue until releaseAuditRowsAfterSave posts it.
                            auditRowsAfterSave.push_back({.type = RTableDetailType::removeOrderDiscount,
                                                          .rowId = dOrder.id,
                                                          .reason = QStringLiteral("Remove order discount")});
                            isChanged = true;
                            add(recalculatingReload());
                          });
}

QCoro::Task<> OrderBloc::onTOrderDiscountRemoved(const EventTOrderDiscountRemoved& event, Emit& out) {
  co_await guardedHandler(kRemovalClass, QStringLiteral("_onTOrderDiscountRemoved"), out,
                          [&]() -> QCoro::Task<> {
                            if (!co_await mayChange(ApplicationRights::posOrderAllowChangeDiscount, out))
                              co_return;
                            TOrder* line = lineOfAnyTab(event.lineId);
                            // An unknown id ends the handler quietly, with no audit row and no
                            // reload.
                            if (!line) co_return;
                            clearDiscount(*line);
                            // The void partner must lose its discount as well, or it would go on
                            // taking back a discount that the line no longer gives.
                            if (TOrder* partner = voidPartner(line->id)) clearDiscount(*partner);
                            // Discount rows are held both on the line, where the list is optional,
                            // and in the order-wide list. Both are marked so that they agree.
                            if (line->t_order_discount) markRowsOf(*line->t_order_discount, line->id);
                            markRowsOf(tOrderDiscounts, line->id);
                            // Without a discount the line has no row for a later discount to rewrite.
                            line->isSelected = false;
                            auditRowsAfterSave.push_back({.type = RTableDetailType::removeItemDiscount,
                                                          .rowId = event.lineId,
                                                          .reason = QStringLiteral("Remove item discount")});
                            isChanged = true;
                            add(recalculatingReload());
                          });
}

// Checked against the right to change an item's price, not the discount right used by the other
// handlers. The work is left to the compliment operations, which get two callbacks for reporting a
// discount that stands in the way.
QCoro::Task<> OrderBloc::onTOrderCompliment(const OrderEventTOrderCompliment& event, Emit& out) {
  co_await guardedHandler(
      kOrderBlocDiscountsClass, QStringLiteral("_tOrderComliment"), out, [&]() -> QCoro::Task<> {
        if (!co_await mayChange(ApplicationRights::posOrderAllowChangePriceItem, out)) co_return;
        TOrder* line = lineOfAnyTab(event.lineId);
        if (!line) {
          out(OrderFailure{QStringLiteral("Position is missing"), CustomStatusType::failure});
          co_return;
        }
        // Makes a callback that emits the given text as a failure. It keeps a reference to the
        // emitter and a bare pointer to the text, which is fine for string literals and for calls
        // made while this handler is waiting.
        auto refuse = [&out](const char* text) {
          return [&out, text] { out(OrderFailure{QString::fromLatin1(text), CustomStatusType::failure}); };
        };
        ComplimentOperations::Refusal lineDiscount =
            refuse("Operation is not permitted. Remove discount amount for item to complete.");
        ComplimentOperations::Refusal orderDiscount =
            refuse("Operation is not permitted. Remove discount amount for order to complete.");
        // The line is passed by reference into its tab, so that tab must not gain or lose lines
        // until the operation has finished.
        co_await d_.complimentOperations->complimentTOrder(event.reason, dOrder, std::move(lineDiscount),
                                                           std::move(orderDiscount), *line);
        if (!out.isActive()) co_return;
        isChanged = true;
        OrderEventReloaded reload;
        reload.recalculate = true;
        reload.sendMessageToCustomerScreen = true;
        add(std::move(reload));
      });
}
