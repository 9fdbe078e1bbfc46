/*
 * Divides the order into checks, by seats or a given map of lines to checks, or by a plain count.
 * Both handlers collect amounts and rows through splitInputs, await the calculation, spread the
 * recorded payments over the checks and emit the new state. Only then do they write to the stored
 * order and ask for a load. A requested count of 1 is handled as 0, and the count handler takes 0
 * as the order to undo a split.
 */
#include <algorithm>
#include <stdexcept>

#include "core/errors/logged.h"
#include "core/money/decimal_extension.h"
#include "domain/checkout/checkout_rows.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/usecases/orders/update_remote_order.h"

namespace {

// Both names are looked for inside key_name, so a longer key that contains one of them matches
// too.
const QString kByCount = QStringLiteral("split_order_by_count");
const QString kBySeats = QStringLiteral("split_order_by_seats");

std::optional<QString> firstCountRow(const std::vector<RTableDetail>& details) {
  for (const RTableDetail& detail : details) {
    if (detail.key_name.contains(kByCount)) return detail.id;
  }
  return std::nullopt;
}

}  // namespace

// Collects what both ways of splitting share. The caller still has to set count, header, order
// totals and payment rows. The result holds copies, so it can be moved into a coroutine while the
// state changes.
SplitInputs NewOrderCheckoutBloc::splitInputs(const NewOrderCheckoutState& state) const {
  if (!state.aOrderReference || !state.dOrder) throw std::invalid_argument("There is no order to split");
  const AOrder& order = *state.aOrderReference;
  SplitInputs in;
  // Rows with discount_id "-1" are taken out of the header's discount, corrected after each step:
  // a discountamount of 10 with one such row of 4 leaves 6.
  double discount = state.dOrder->discountamount;
  for (const TOrderDiscounts& row : order.tOrderDiscounts) {
    if (row.discount_id == QStringLiteral("-1"))
      discount = DecimalExtension::correct(discount - row.discount_amount);
  }
  // Left unset when the remainder is 0.
  if (discount != 0) in.orderDiscount = discount;
  in.lines = order.tOrders;
  for (const TOrderPriceType& payment : order.tOrderPriceTypes) {
    // Payments not tied to a check are handed over as one sum; a missing sum counts as 0.
    if (CheckoutRows::unlabelled(payment)) in.unlabelledPayments += payment.sum.value_or(0);
  }
  // Tax is calculated only while no exemption id is held.
  in.calcTax = state.taxExemptId.isEmpty();
  in.autoGratuityDetail = CheckoutRows::live(order.rTableDetails, CheckoutRows::kAutoGratuityChange);
  // True only if the order already has a tax row for the automatic gratuity with a fee above 0; a
  // row with fee 0 does not count.
  in.forceTaxAutoGratuity =
      state.autoGratuity &&
      std::any_of(order.tOrderTaxes.begin(), order.tOrderTaxes.end(), [&](const TOrderTax& tax) {
        return tax.tax_id == state.autoGratuity->id && tax.fee_amount > 0;
      });
  in.discountRows = order.tOrderDiscounts;
  in.taxRows = order.tOrderTaxes;
  in.cashTypeId = state.cashId;
  in.cardTypeId = state.slipId;
  return in;
}

QCoro::Task<> NewOrderCheckoutBloc::onSplitCheckBySeats(const SplitCheckBySeatEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onSplitCheckBySeats"), out, [&]() -> QCoro::Task<> {
    const int count = event.count == 1 ? 0 : event.count;
    SplitInputs in = splitInputs(out.state());
    // The labels have to be on the lines before the inputs are moved into the calculation.
    NewOrderCheckoutBlocInterface::labelByCheckOfLine(in.lines, event.checkOfLine);
    in.count = count;
    in.header = DOrder::fromJson(DOrder(*out.state().dOrder).toJson());
    in.orderCashTotal = out.state().totalCashSum.value_or(0);
    // The card total here includes paidSum, unlike in the split by count: card 20 and paid 5 give
    // 25.
    in.orderCardTotal = out.state().totalCardSum.value_or(0) + out.state().paidSum.value_or(0);
    in.paymentRows = out.state().aOrderReference->tOrderPriceTypes;
    SplitChecks checks = co_await NewOrderCheckoutBlocInterface::splitBySeats(*d_.orderMath, std::move(in));
    if (!out.isActive()) co_return;
    for (auto& [name, check] : checks) check.checkOfLine = event.checkOfLine;
    // Read again after the wait, since the state may have been replaced and the order reference
    // with it.
    const NewOrderCheckoutState& state = out.state();
    if (!state.aOrderReference) throw std::invalid_argument("There is no order to split");
    // Stays empty when there are no checks, and the active check is then left as it was.
    std::optional<int> open;
    if (!checks.empty()) {
      open = NewOrderCheckoutBlocInterface::spreadPayments(checks, state.aOrderReference->tOrderPriceTypes,
                                                           true, state.aOrderReference->dOrder.guestcount);
    }
    NewOrderCheckoutState next = state.next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::none);
    next.splitChecks = std::move(checks);
    if (open) next.activeSplitCheck = *open;
    // The checkout shows a check's lines by their label: checks of lines
    // put each line on its check, whatever its seat.
    NewOrderCheckoutBlocInterface::labelShownByCheckOfLine(next.tOrdersToShow, event.checkOfLine);
    // The map is kept with the id of its order and the count. Without a map all three are reset,
    // so that an earlier split by lines does not live on.
    next.checksOfLinesOrder = event.checkOfLine.empty() ? QString() : next.aOrderReference->dOrder.id;
    next.checksOfLines = event.checkOfLine;
    next.checksOfLinesCount = event.checkOfLine.empty() ? 0 : count;
    // The id and the row to replace are taken now, because next is moved away by the emit below.
    const QString orderId = next.aOrderReference->dOrder.id;
    const std::optional<QString> replaced = firstCountRow(next.aOrderReference->rTableDetails);
    out(std::move(next));
    // Only a split by seats into two or more checks is recorded; a split by a map of lines lives
    // in the state alone.
    if (count > 1 && event.checkOfLine.empty()) {
      co_await logged(QStringLiteral("NewOrderCheckoutBloc"), QStringLiteral("createRTableRecord"),
                      [&]() -> QCoro::Task<> {
                        // Named first: g++ 12 destroys a braced argument of a coroutine twice.
                        OrderReasonCreateRTableDetail row{.type = RTableDetailType::splitOrderBySeats,
                                                          .rowId = orderId,
                                                          .reason = QString::number(count),
                                                          .rTableDetailsId = replaced};
                        co_await d_.auditRows->createRTableRecord(std::move(row));
                      });
      if (!out.isActive()) co_return;
    }
    // Requested after the row is written, so that the load does not run ahead of it.
    add(LoadEvent{orderId, false, false, true});
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onSplitCheck(const SplitCheckEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onSplitCheck"), out, [&]() -> QCoro::Task<> {
    const int count = event.count == 1 ? 0 : event.count;
    SplitChecks checks;
    std::optional<int> open;
    // Below 2 nothing is calculated and checks stays empty, which clears any split in the state
    // further down.
    if (count >= 2) {
      SplitInputs in = splitInputs(out.state());
      in.count = count;
      in.header = DOrder::fromJson(DOrder(*out.state().dOrder).toJson());
      in.orderCardTotal = out.state().totalCardSum.value_or(0);
      in.orderCashTotal = out.state().totalCashSum.value_or(0);
      in.paymentRows = out.state().pricetypes;
      in.checkCardSum = false;
      checks = co_await NewOrderCheckoutBlocInterface::fullSplitChecks(*d_.orderMath, std::move(in));
      if (!out.isActive()) co_return;
      if (!out.state().aOrderReference) throw std::invalid_argument("There is no order to split");
      if (!checks.empty()) {
        open = NewOrderCheckoutBlocInterface::spreadPayments(
            checks, out.state().aOrderReference->tOrderPriceTypes, false,
            out.state().aOrderReference->dOrder.guestcount);
      }
    }
    NewOrderCheckoutState next =
        out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::none);
    // Noted before the move, after which checks can no longer tell.
    const bool split = !checks.empty();
    next.splitChecks = std::move(checks);
    // A split by count, or its removal, replaces any earlier assignment of lines to checks.
    next.checksOfLinesOrder.clear();
    next.checksOfLines.clear();
    next.checksOfLinesCount = 0;
    if (open) next.activeSplitCheck = *open;
    // Header and details are copied out before next is moved; the writes below depend on them.
    const std::optional<DOrder> header = next.dOrder;
    std::vector<RTableDetail> details =
        next.aOrderReference ? next.aOrderReference->rTableDetails : std::vector<RTableDetail>{};
    out(std::move(next));

    if (split) {
      const QString orderId = header ? header->id : QString();
      co_await logged(QStringLiteral("NewOrderCheckoutBloc"), QStringLiteral("createRTableRecord"),
                      [&]() -> QCoro::Task<> {
                        OrderReasonCreateRTableDetail row{.type = RTableDetailType::spltOrderByCount,
                                                          .rowId = orderId,
                                                          .reason = QString::number(count),
                                                          .rTableDetailsId = firstCountRow(details)};
                        co_await d_.auditRows->createRTableRecord(std::move(row));
                      });
      if (!out.isActive()) co_return;
    }
    // Reached for a requested count of 0 or 1. The split rows of both kinds are marked deleted on
    // the local copies and sent as an update; the state learns of it through the load.
    if (count == 0 && header) {
      std::vector<Json> removed;
      for (RTableDetail& detail : details) {
        if (!detail.key_name.contains(kByCount) && !detail.key_name.contains(kBySeats)) continue;
        detail.mark_deleted = QStringLiteral("1");
        removed.push_back(CheckoutRows::detailMap(detail));
      }
      // With no split rows there is nothing to store, and the update is left out.
      if (!removed.empty()) {
        UpdateOrderArgs args;
        args.orderId = header->id;
        args.rTableDetails = std::move(removed);
        co_await d_.updateRemoteOrder->handle(std::move(args));
        if (!out.isActive()) co_return;
      }
    }
    // The load follows whether a split was made, removed or neither, as long as there is an order.
    if (header) add(LoadEvent{header->id, false, false, true});
  });
}
