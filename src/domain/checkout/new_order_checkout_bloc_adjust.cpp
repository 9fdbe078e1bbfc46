/*
 * Carries out the changes to an order's money: service charge, discounts, compliments and the
 * voiding of the whole order. A handler checks the employee's right, takes a copy of the state,
 * prepares the change on further copies and hands the result to the operation that stores it. The
 * state keeps its old figures until the load queued at the end brings in the stored ones. A change
 * that is refused or not stored queues no load; refused discounts and compliments also end the
 * line selection.
 */
#include <QSet>

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/checkout/checkout_rows.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_math.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/orders/update_remote_order.h"

namespace {

const QString kNewOrderCheckoutBlocAdjustClass = QStringLiteral("NewOrderCheckoutBloc");

double rNewOrderCheckoutBlocAdjust(double amount) {
  return DecimalExtension::correct(amount);
}

// The state's flat list holds a line and its modifiers as separate entries, while the line also
// carries its modifiers inside it. Keeping only entries with parent "0" stops the calculation from
// counting modifiers twice: a line with two modifiers is three entries and comes out as one.
std::vector<TOrder> linesOnce(const std::vector<TOrder>& flat) {
  std::vector<TOrder> lines;
  for (const TOrder& entry : flat) {
    if (entry.parentid == QStringLiteral("0")) lines.push_back(entry);
  }
  return lines;
}

// Both parts are needed, because the handlers dereference the header and the aggregate without
// asking again.
bool hasOrder(const NewOrderCheckoutState& state) {
  return state.dOrder && state.aOrderReference;
}

}  // namespace

QCoro::Task<> NewOrderCheckoutBloc::onUpdateService(const UpdateServiceEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onUpdateService"), out, [&]() -> QCoro::Task<> {
    // With no order loaded the event is dropped without a message.
    if (!out.state().dOrder) co_return;
    if (!co_await permitted(ApplicationRights::posOrderChangeGratuity, out)) co_return;
    // Comes after the permission check, so a refusal does not leave the loading notice on.
    out(out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    // A copy, not a reference: other handlers may emit during the waits below, and the whole
    // change must be worked out from one state.
    const NewOrderCheckoutState state = out.state();
    CheckoutSession& session = *d_.session;

    // The change is recorded under the employee who approved it, and under the signed-in one only
    // when there is no approver.
    const QString approver = session.approverId().value_or(QString());
    Json value = Json::object();
    value["reason"] = json::utf8(event.reason);
    value["employee_id"] =
        json::utf8(approver.isEmpty() ? session.employeeId().value_or(QString()) : approver);
    value["isPercent"] = event.percent ? "true" : "false";
    // A percent takes precedence over an amount and is capped at 100, so 120 is stored as 100. An
    // amount has no cap, and an event with neither stores 0.
    value["value"] = json::utf8(
        json::doubleText(event.percent ? std::min(*event.percent, 100.0) : event.value.value_or(0)));
    value["wp_id"] = json::utf8(session.preference(QStringLiteral("wpid")).value_or(QStringLiteral("0")));
    RTableDetail row;
    row.id = session.newId();
    row.table_name = QStringLiteral("d_order");
    row.table_row_id = state.aOrderReference ? state.aOrderReference->dOrder.id : QString();
    row.key_name = CheckoutRows::kAutoGratuityChange;
    row.key_value = json::dump(value);
    row.dtedit = QStringLiteral("now()");
    row.mark_deleted = QStringLiteral("0");

    // A trial run on copies shows what the total would become before anything is changed or
    // stored.
    DOrder trial = DOrder::fromJson(DOrder(*state.dOrder).toJson());
    std::vector<TOrder> trialLines = linesOnce(state.originalTOrders);
    OrderMath::CalcArgs trialArgs;
    trialArgs.tOrders = &trialLines;
    trialArgs.autogratuityDetails = row;
    co_await d_.orderMath->calc(trial, trialArgs);
    if (!out.isActive()) co_return;
    // Once something has been paid, a change that lowers the order's total is refused. With
    // nothing paid, or a total that stays or rises, the change goes on.
    double paid = 0;
    for (const TOrderPriceType& payment : state.pricetypes)
      paid = rNewOrderCheckoutBlocAdjust(paid + payment.sum.value_or(0));
    if (paid > 0 && trial.totalsum < state.dOrder->totalsum) {
      fail(out, AppLocalizations::instance().text(u"checkoutServiceBelowPaid"));
      co_return;
    }

    AOrder aggregate = state.aOrderReference.value_or(AOrder::empty(*state.dOrder));
    bool changed = false;
    // The first live gratuity row only gets the new value and keeps its id, so a repeated change
    // does not pile up live rows. The prepared row is added just when no live one exists.
    for (RTableDetail& detail : aggregate.rTableDetails) {
      if (detail.key_name == CheckoutRows::kAutoGratuityChange &&
          detail.mark_deleted == QStringLiteral("0")) {
        detail.key_value = row.key_value;
        changed = true;
        break;
      }
    }
    if (!changed) aggregate.rTableDetails.push_back(row);

    // Calculated again from the untouched header and lines, this time with the gratuity row as it
    // will be stored, so the saved figures and the saved row agree.
    DOrder header = *state.dOrder;
    std::vector<TOrder> lines = linesOnce(state.originalTOrders);
    OrderMath::CalcArgs args;
    args.tOrders = &lines;
    args.autogratuityDetails = CheckoutRows::live(aggregate.rTableDetails, CheckoutRows::kAutoGratuityChange);
    const CalculateOrderModel model = co_await d_.orderMath->calc(header, args);
    if (!out.isActive()) co_return;
    // Both the gratuity and its tax id are needed to write its row; without either, the tax rows
    // go out as they were.
    if (model.autoGratuity && model.autoGratuityTaxId) {
      CheckoutRows::keepGratuityRow(aggregate.tOrderTaxes, *model.autoGratuity, *model.autoGratuityTaxId);
    }
    UpdateOrderArgs update;
    update.dOrder = header;
    // No payment rows: the stored payments are not this change's to rewrite.
    update.tOrderPriceTypes = std::vector<TOrderPriceType>{};
    update.tOrders = lines;
    update.taxMaps = CheckoutRows::taxMaps(aggregate.tOrderTaxes);
    std::vector<Json> details;
    // The full set of detail rows is sent, the unchanged ones too, not just the gratuity row.
    for (const RTableDetail& detail : aggregate.rTableDetails)
      details.push_back(CheckoutRows::detailMap(detail));
    update.rTableDetails = std::move(details);
    const std::optional<AOrder> stored = co_await d_.updateRemoteOrder->handle(std::move(update));
    if (!out.isActive()) co_return;
    // No order back means the change was not stored. The error stays on screen and no load is
    // queued that would cover it.
    if (!stored) {
      fail(out, AppLocalizations::instance().text(u"checkoutNotStored"));
      co_return;
    }
    reloadOrder(header.id);
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onUpdateDiscountForDOrder(const UpdateDiscountForDOrderEvent& event,
                                                              Emit& out) {
  co_await guarded(QStringLiteral("_onUpdateDiscount"), out, [&]() -> QCoro::Task<> {
    if (!hasOrder(out.state())) {
      co_await ExceptionUtils::logRuntime(QStringLiteral("DOrder is missing!"), QString(),
                                          kNewOrderCheckoutBlocAdjustClass,
                                          QStringLiteral("_onUpdateDiscountForDOrder"));
      fail(out, QStringLiteral("DOrder is missing!"));
      co_return;
    }
    if (!co_await permitted(ApplicationRights::posOrderAllowChangeDiscount, out)) co_return;
    const NewOrderCheckoutState state = out.state();
    // The discount is tried on a separate header, so a refusal further down leaves the shown order
    // as it was.
    DOrder header = DOrder::fromJson(DOrder(*state.dOrder).toJson());
    // Percent and amount are independent: whichever the event leaves out keeps its stored value,
    // and the two can apply together.
    if (event.percent) header.discountpercent = *event.percent;
    if (event.sum) header.discountamount = *event.sum;
    // Shared by both refusals below. Cancelling the selection goes through an event of its own, so
    // it runs after the restriction has been emitted.
    auto refuse = [&] {
      out(out.state().next(NewOrderCheckoutListener::showDiscountRestriction));
      add(CancelSelectingTOrdersEvent{});
    };
    // The limit is what is still due, not the full total: with 108 to pay and 40 paid, 68 passes
    // and 70 is refused. The header's amount is tested, so an amount already stored counts even
    // when the event brings only a percent.
    if (header.discountamount != 0 && header.discountamount > state.totalDueSum) {
      refuse();
      co_return;
    }
    if (event.discountId) header.discountid = *event.discountId;
    std::vector<TOrder> lines = linesOnce(state.originalTOrders);
    OrderMath::CalcArgs args;
    args.tOrders = &lines;
    AOrder aggregate = *state.aOrderReference;
    args.autogratuityDetails = CheckoutRows::live(aggregate.rTableDetails, CheckoutRows::kAutoGratuityChange);
    const CalculateOrderModel model = co_await d_.orderMath->calc(header, args);
    if (!out.isActive()) co_return;
    // The total is known only after the calculation, which writes it into the header. This catches
    // combinations the test on the amount alone lets through, such as a percent on top of it.
    if (header.totalsum < 0) {
      refuse();
      co_return;
    }
    // The fee taxes follow the new discount and have to be in the aggregate before it is stored.
    CheckoutRows::mergeTaxRows(aggregate.tOrderTaxes, model.taxesOnFees);
    out(out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    // A fixed amount is recorded as given; a percent by the sum it takes.
    const bool isAmount = header.discountamount != header.discountsum && event.sum && *event.sum != 0;
    co_await d_.discountOperations->applyDiscountForDOrderAndUpdate(aggregate, isAmount, model,
                                                                    event.reason.value_or(QString()));
    if (!out.isActive()) co_return;
    reloadOrder(header.id);
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onUpdateDiscountForTOrders(const UpdateDiscountForTOrdersEvent& event,
                                                               Emit& out) {
  co_await guarded(QStringLiteral("_onUpdateDiscount"), out, [&]() -> QCoro::Task<> {
    if (!hasOrder(out.state())) {
      co_await ExceptionUtils::logRuntime(QStringLiteral("Order is missing!"), QString(),
                                          kNewOrderCheckoutBlocAdjustClass,
                                          QStringLiteral("_onUpdateDiscount"));
      fail(out, QStringLiteral("Order is missing!"));
      co_return;
    }
    if (!co_await permitted(ApplicationRights::posOrderAllowChangeDiscount, out)) co_return;
    const NewOrderCheckoutState state = out.state();
    DOrder header = DOrder::fromJson(DOrder(*state.dOrder).toJson());
    // Joins the stored lines with the selection, which lives on the shown lines; the loop below
    // acts on isSelected.
    std::vector<TOrder> lines = CheckoutRows::selectedAsShown(state.originalTOrders, state.tOrdersToShow);
    bool refused = false;
    for (TOrder& line : lines) {
      // Lines without a positive quantity are passed over even when selected, so they take no
      // discount.
      if (!line.isSelected || line.quantity <= 0) continue;
      // A percent is the same for the line and each modifier, so it is simply copied and needs no
      // sharing.
      if (event.percent) {
        line.discountpercent = *event.percent;
        for (TOrder& modifier : line.modifiers) modifier.discountpercent = *event.percent;
      }
      if (event.sum) {
        const double sum = *event.sum;
        // One line that is too small for the amount refuses the whole change. Lines already
        // altered in this loop are copies and are dropped with it. An amount equal to the line's
        // sum is allowed.
        if (sum > line.sumWithModifiers) {
          refused = true;
          break;
        }
        // A fixed amount is shared by the line and its modifiers by their sums.
        line.discountamount = sum;
        // A sum above 0 that passed the limit means sumWithModifiers is above 0 too, so the
        // division has a valid divisor. An amount of 0 is written as it is and clears the
        // discount.
        if (sum > 0)
          line.discountamount = rNewOrderCheckoutBlocAdjust(line.sum / line.sumWithModifiers * sum);
        for (TOrder& modifier : line.modifiers) {
          // For a line of 10 with a modifier of 5 and an amount of 3, the line gets 10 / 15 * 3 =
          // 2 and the modifier 5 / 15 * 3 = 1. A line that sums to 0 gives its modifiers 0 and
          // skips the division.
          modifier.discountamount =
              line.sumWithModifiers != 0
                  ? rNewOrderCheckoutBlocAdjust(modifier.sum / line.sumWithModifiers * sum)
                  : 0;
        }
      }
      // The id is set on the line only; its modifiers keep theirs.
      if (event.discountId) line.discountid = *event.discountId;
    }
    auto refuse = [&] {
      out(out.state().next(NewOrderCheckoutListener::showDiscountRestriction));
      add(CancelSelectingTOrdersEvent{});
    };
    if (refused) {
      refuse();
      co_return;
    }
    AOrder aggregate = *state.aOrderReference;
    OrderMath::CalcArgs args;
    args.tOrders = &lines;
    args.autogratuityDetails = CheckoutRows::live(aggregate.rTableDetails, CheckoutRows::kAutoGratuityChange);
    const CalculateOrderModel model = co_await d_.orderMath->calc(header, args);
    if (!out.isActive()) co_return;
    // Several line discounts can each pass their own limit and still push the order below zero
    // together with the order's own discount, so the total is tested once more.
    if (header.totalsum < 0) {
      refuse();
      co_return;
    }
    CheckoutRows::mergeTaxRows(aggregate.tOrderTaxes, model.taxesOnFees);
    out(out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    co_await d_.discountOperations->applyDiscountForTOrdersAndUpdate(aggregate, model,
                                                                     event.reason.value_or(QString()));
    if (!out.isActive()) co_return;
    reloadOrder(header.id);
  });
}

// The shared frame of the three removals: they differ in the operation called and in whether it
// gets the whole order or the selection. The operation receives the aggregate by reference and its
// own copies of the header and lines, and answers whether the removal was stored.
QCoro::Task<> NewOrderCheckoutBloc::removeDiscounts(
    Emit& out, QString method, bool selectedLinesOnly,
    std::function<QCoro::Task<bool>(AOrder&, DOrder, std::vector<TOrder>)> removal) {
  co_await guarded(method, out, [&]() -> QCoro::Task<> {
    // Loading shows before the checks here; a missing order or a refused right then replaces it
    // with showError.
    out(out.state().next(NewOrderCheckoutListener::showLoading));
    if (!hasOrder(out.state())) {
      co_await ExceptionUtils::logRuntime(QStringLiteral("Order is missing!"), QString(),
                                          kNewOrderCheckoutBlocAdjustClass, method);
      fail(out, QStringLiteral("Order is missing!"));
      co_return;
    }
    if (!co_await permitted(ApplicationRights::posOrderAllowChangeDiscount, out)) co_return;
    const NewOrderCheckoutState state = out.state();
    // The flat list is passed on with modifiers as entries of their own, unlike the calculations
    // above, which take each line once.
    std::vector<TOrder> lines = state.originalTOrders;
    if (selectedLinesOnly) {
      QSet<QString> selected;
      for (const TOrder& shown : state.tOrdersToShow) {
        if (shown.isSelected) selected.insert(shown.id);
      }
      // A modifier stays when its parent line is selected, even if it is not marked itself. With
      // nothing selected the list ends up empty.
      std::erase_if(lines, [&](const TOrder& entry) {
        return !selected.contains(entry.id) && !selected.contains(entry.parentid);
      });
    }
    AOrder aggregate = *state.aOrderReference;
    const QString orderId = state.dOrder->id;
    const bool removed = co_await removal(aggregate, *state.dOrder, std::move(lines));
    if (!out.isActive()) co_return;
    // The order as it stands is the one shown: a silent reload would pass
    // the failure off as done.
    if (!removed) {
      fail(out, AppLocalizations::instance().text(u"checkoutDiscountNotRemoved"));
      co_return;
    }
    reloadOrder(orderId);
  });
}

// Passes false, so the removal covers all the lines, whatever is selected.
QCoro::Task<> NewOrderCheckoutBloc::onRemoveAllDiscounts(const RemoveAllDiscountsEvent&, Emit& out) {
  co_await removeDiscounts(out, QStringLiteral("_onRemoveDiscount"), false,
                           [this](AOrder& a, DOrder h, std::vector<TOrder> l) {
                             return d_.discountOperations->removeAllDiscounts(a, std::move(h), std::move(l));
                           });
}

QCoro::Task<> NewOrderCheckoutBloc::onRemoveOrderDiscount(const RemoveOrderDiscount&, Emit& out) {
  co_await removeDiscounts(out, QStringLiteral("_removeOrderDiscount"), false,
                           [this](AOrder& a, DOrder h, std::vector<TOrder> l) {
                             return d_.discountOperations->removeOrderDiscount(a, std::move(h), std::move(l));
                           });
}

// The one removal that is narrowed to the selected lines and their modifiers.
QCoro::Task<> NewOrderCheckoutBloc::onRemoveTOrdersDiscount(const RemoveTOrdersDiscount&, Emit& out) {
  co_await removeDiscounts(out, QStringLiteral("_removeTOrdersDiscount"), true,
                           [this](AOrder& a, DOrder h, std::vector<TOrder> l) {
                             return d_.discountOperations->removeTOrdersDiscount(a, std::move(h),
                                                                                 std::move(l));
                           });
}

// Compliments fall under the right to change an item's price, not under the discount right that
// the handlers above ask for.
QCoro::Task<> NewOrderCheckoutBloc::onCompliment(const ComplimentEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onComp"), out, [&]() -> QCoro::Task<> {
    if (!co_await permitted(ApplicationRights::posOrderAllowChangePriceItem, out)) co_return;
    out(out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    if (!hasOrder(out.state())) {
      co_await ExceptionUtils::logRuntime(QStringLiteral("Order is missing!"), QString(),
                                          kNewOrderCheckoutBlocAdjustClass, QStringLiteral("_compliment"));
      fail(out, QStringLiteral("Order is missing!"));
      co_return;
    }
    const NewOrderCheckoutState state = out.state();
    // A copy the operation can work on, as the state itself must not change outside an emit.
    std::vector<TOrderTax> taxes = state.aOrderReference->tOrderTaxes;
    // Builds a callback for each kind of refusal. `shown` is captured by value because the
    // callback outlives this call; `out` can be a reference, since the handler waits for the
    // operation that uses it.
    auto refusal = [this, &out](NewOrderCheckoutListener shown) {
      return [this, &out, shown] {
        // Two emits, because a state carries a single listener: the first takes the loading notice
        // away, the second shows the restriction.
        out(out.state().next(NewOrderCheckoutListener::hideLoading));
        out(out.state().next(shown));
        add(CancelSelectingTOrdersEvent{});
      };
    };
    const bool done = co_await d_.complimentOperations->complimentAndUpdateOrder(
        event.reason, *state.dOrder, taxes, refusal(NewOrderCheckoutListener::showCompRestriction),
        refusal(NewOrderCheckoutListener::showCompOrderRestriction), state.aOrderReference->rTableDetails,
        CheckoutRows::selectedAsShown(state.originalTOrders, state.tOrdersToShow));
    // An operation that was not carried out leaves the stored order alone, so no load is queued.
    if (!out.isActive() || !done) co_return;
    reloadOrder(state.dOrder->id);
  });
}

// Works under the same right as giving a compliment. The operation gets all shown lines as well as
// the list marked with the selection, and its own copies of the tax and detail rows.
QCoro::Task<> NewOrderCheckoutBloc::onRemoveCompliment(const RemoveComplimentEvent&, Emit& out) {
  co_await guarded(QStringLiteral("_onComp"), out, [&]() -> QCoro::Task<> {
    if (!co_await permitted(ApplicationRights::posOrderAllowChangePriceItem, out)) co_return;
    out(out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    if (!hasOrder(out.state())) {
      co_await ExceptionUtils::logRuntime(QStringLiteral("Order is missing!"), QString(),
                                          kNewOrderCheckoutBlocAdjustClass,
                                          QStringLiteral("_removeCompliment"));
      fail(out, QStringLiteral("Order is missing!"));
      co_return;
    }
    const NewOrderCheckoutState state = out.state();
    std::vector<TOrderTax> taxes = state.aOrderReference->tOrderTaxes;
    std::vector<RTableDetail> details = state.aOrderReference->rTableDetails;
    co_await d_.complimentOperations->removeCompliment(
        *state.dOrder, taxes, state.tOrdersToShow, details,
        CheckoutRows::selectedAsShown(state.originalTOrders, state.tOrdersToShow));
    if (!out.isActive()) co_return;
    reloadOrder(state.dOrder->id);
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onVoidDOrder(const VoidDorderEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onVoid"), out, [&]() -> QCoro::Task<> {
    if (!co_await permitted(ApplicationRights::posOrderAllowRemoveAllItems, out)) co_return;
    out(out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    const NewOrderCheckoutState state = out.state();
    // Thrown instead of returned, so guarded logs it and the loading notice gives way to an error.
    if (!state.dOrder) throw std::invalid_argument("There is no order to void");
    // Gathers the ids of lines that other entries have already voided: an entry whose refuse_id is
    // A marks line A as gone. An empty id or "0" points at no line.
    QSet<QString> voided;
    for (const TOrder& entry : state.originalTOrders) {
      if (!entry.refuse_id.isEmpty() && entry.refuse_id != QStringLiteral("0"))
        voided.insert(entry.refuse_id);
    }
    QSet<QString> live;
    for (const TOrder& shown : state.tOrdersToShow) {
      // A voided line is skipped together with its modifiers, so it is not voided a second time.
      if (voided.contains(shown.id)) continue;
      live.insert(shown.id);
      for (const TOrder& modifier : shown.modifiers) live.insert(modifier.id);
    }
    // Taken from the stored aggregate, not from the displayed lists, and empty when there is none.
    std::vector<TOrder> lines =
        state.aOrderReference ? state.aOrderReference->tOrders : std::vector<TOrder>{};
    // Overwrites any selection made on screen: here isSelected means "still live and to be
    // voided", and modifiers are marked by their own ids.
    for (TOrder& line : lines) line.isSelected = live.contains(line.id);
    const std::vector<TOrderTax> taxes =
        state.aOrderReference ? state.aOrderReference->tOrderTaxes : std::vector<TOrderTax>{};
    // The live gratuity row goes along, so the removal can take the changed service charge into
    // account.
    const std::optional<RTableDetail> gratuity =
        state.aOrderReference
            ? CheckoutRows::live(state.aOrderReference->rTableDetails, CheckoutRows::kAutoGratuityChange)
            : std::nullopt;
    co_await d_.removeOperations->removeDOrder(*state.dOrder, std::move(lines), event.reason, taxes,
                                               gratuity);
    if (!out.isActive()) co_return;
    // The order is voided by now: a ticket that fails to print must not
    // keep the screen on it.
    co_await logged(kNewOrderCheckoutBlocAdjustClass, QStringLiteral("_onVoid"),
                    [&]() -> QCoro::Task<> { co_await d_.printing->kitchenTicket(state.dOrder->id); });
    if (!out.isActive()) co_return;
    // With closing set, the finished load emits showClosing instead of hideLoading.
    reloadOrder(state.dOrder->id, true);
  });
}
