/*
 * Handles checkout events on an order already held in the state: choosing lines, voiding, changing
 * type, closing, printing, gratuity and tax exemption. Most handlers run inside guarded, change a
 * copy of the state and publish it through out. The ones that alter the stored order await an
 * operation, test out.isActive() and then ask for a reload, so the new figures come from a fresh
 * load and not from local edits. Selection is kept as isSelected flags on the shown lines, which
 * voiding later carries over to the stored lines by id.
 */
#include <QSet>

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/checkout/checkout_rows.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/tax_exempt_policy.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"

namespace {

// Returns a copy, empty while no order reference is held, so callers own a list that stays valid
// across an await.
std::vector<TOrderTax> taxesOf(const NewOrderCheckoutState& state) {
  return state.aOrderReference ? state.aOrderReference->tOrderTaxes : std::vector<TOrderTax>{};
}

std::vector<RTableDetail> detailsOf(const NewOrderCheckoutState& state) {
  return state.aOrderReference ? state.aOrderReference->rTableDetails : std::vector<RTableDetail>{};
}

std::optional<RTableDetail> gratuityChangeOf(const NewOrderCheckoutState& state) {
  if (!state.aOrderReference) return std::nullopt;
  return CheckoutRows::live(state.aOrderReference->rTableDetails, CheckoutRows::kAutoGratuityChange);
}

// The first payment row recorded for check `number` (counted from 1).
std::optional<TOrderPriceType> paymentOfCheck(const std::vector<TOrderPriceType>& payments, int number) {
  for (const TOrderPriceType& payment : payments) {
    // Skipped before the label is dereferenced and parsed. A row that passes this test but does
    // not hold a JSON object ends the whole search with an exception.
    if (CheckoutRows::unlabelled(payment)) continue;
    const Json label = json::parseOrNull(*payment.label);
    if (!label.is_object()) throw std::invalid_argument("A payment label is not JSON text");
    // Both sides are compared as text, so for check 2 the label's value has to come out as "2".
    if (label.contains("split_current_number") &&
        json::textForm(label["split_current_number"]) == QString::number(number)) {
      return payment;
    }
  }
  // No match is a normal result: the check is then printed without a payment.
  return std::nullopt;
}

}  // namespace

// The event's flags are tested in a fixed order and the first one set wins, so forComp together
// with forDiscount gives the comp mode. With no flag set the mode is the one for voiding.
QCoro::Task<> NewOrderCheckoutBloc::onStartToSelectTOrders(const StartToSelectTOrdersEvent& event,
                                                           Emit& out) {
  co_await guarded(QStringLiteral("_onStartToSelectTOrders"), out, [&]() -> QCoro::Task<> {
    NewOrderCheckoutBuilder mode = NewOrderCheckoutBuilder::showSelectingTOrdersForVoid;
    if (event.forComp) {
      mode = NewOrderCheckoutBuilder::showSelectingTOrdersForComp;
    } else if (event.forDeletingComp) {
      mode = NewOrderCheckoutBuilder::showSelectingTOrdersForDeletingComp;
    } else if (event.forDiscount) {
      mode = NewOrderCheckoutBuilder::showSelectingTOrdersForDiscount;
    } else if (event.forDeletingDiscount) {
      mode = NewOrderCheckoutBuilder::showSelectingTOrdersForDeletingDiscount;
    }
    out(out.state().next(mode, NewOrderCheckoutListener::none));
    co_return;
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onSelectTOrder(const SelectTOrderEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onSelectTOrder"), out, [&]() -> QCoro::Task<> {
    NewOrderCheckoutState next = out.state().next(std::nullopt);
    const auto line = std::find_if(next.tOrdersToShow.begin(), next.tOrdersToShow.end(),
                                   [&](const TOrder& shown) { return shown.id == event.tOrderId; });
    // Thrown before anything is emitted, so an unknown id leaves the selection as it was.
    if (line == next.tOrdersToShow.end()) throw std::invalid_argument("No shown line has that id");
    // A toggle: selecting the same line twice clears it again.
    line->isSelected = !line->isSelected;
    // Runs after the flag has changed, because it works on the list as now selected. It replaces
    // the list, so the iterator found above must not be used from here on.
    next.tOrdersToShow = NewOrderCheckoutBlocInterface::handleByRefuseId(next.tOrdersToShow);
    out(std::move(next));
    co_return;
  });
}

// Clears isOriginalPrice on the lines named by the event. A line whose flag is already false is
// passed over, so repeating the event changes nothing and emits nothing.
QCoro::Task<> NewOrderCheckoutBloc::onMarkComplimented(const MarkComplimentedTOrdersEvent& event, Emit& out) {
  NewOrderCheckoutState next = out.state().next(std::nullopt);
  bool changed = false;
  const auto mark = [&](std::vector<TOrder>& lines) {
    for (TOrder& line : lines) {
      if (!line.isOriginalPrice) continue;
      if (std::find(event.tOrderIds.begin(), event.tOrderIds.end(), line.id) == event.tOrderIds.end()) continue;
      line.isOriginalPrice = false;
      changed = true;
    }
  };
  // The shown and the original lines are separate copies, so both have to be marked or they would
  // disagree about the same line.
  mark(next.tOrdersToShow);
  mark(next.originalTOrders);
  if (changed) out(std::move(next));
  co_return;
}

// Sets flags instead of toggling them, so lines already selected stay selected. Lines passed over
// keep whatever flag they had.
QCoro::Task<> NewOrderCheckoutBloc::onSelectAllTOrders(const SelectAllTOrdersEvent&, Emit& out) {
  co_await guarded(QStringLiteral("_onSelectAllTOrders"), out, [&]() -> QCoro::Task<> {
    NewOrderCheckoutState next = out.state().next(std::nullopt);
    const auto mode = next.builder;
    for (TOrder& line : next.tOrdersToShow) {
      // For a comp or a discount, a line whose sum with modifiers is 0 has no amount left to
      // reduce.
      const bool pricedMode = mode == NewOrderCheckoutBuilder::showSelectingTOrdersForComp ||
                              mode == NewOrderCheckoutBuilder::showSelectingTOrdersForDiscount;
      if (pricedMode && line.sumWithModifiers == 0) continue;
      // Already voided in full; a line priced 0 may still be voided.
      if (mode == NewOrderCheckoutBuilder::showSelectingTOrdersForVoid && line.sumWithModifiers == 0 &&
          line.price != 0) {
        // With price 5 and sum 0 the line is passed over here; with price 0 and sum 0 it goes on
        // to be selected.
        continue;
      }
      line.isSelected = true;
      // Modifiers carry their own flag, so they are marked along with their line.
      for (TOrder& modifier : line.modifiers) modifier.isSelected = true;
    }
    next.tOrdersToShow = NewOrderCheckoutBlocInterface::handleByRefuseId(next.tOrdersToShow);
    out(std::move(next));
    co_return;
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onCancelSelectingTOrders(const CancelSelectingTOrdersEvent&, Emit& out) {
  co_await guarded(QStringLiteral("_onCancelSelectingTOrders"), out, [&]() -> QCoro::Task<> {
    NewOrderCheckoutState next =
        out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::none);
    // The flags are cleared in both lists, so that the next selection does not start with lines
    // left over from this one.
    for (TOrder& line : next.tOrdersToShow) line.isSelected = false;
    for (TOrder& line : next.originalTOrders) line.isSelected = false;
    out(std::move(next));
    co_return;
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onChangeOrderType(const ChangeOrderTypeEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_changeOrderType"), out, [&]() -> QCoro::Task<> {
    if (!out.state().dOrder) co_return;
    if (!co_await permitted(ApplicationRights::posOrderChangeType, out)) co_return;
    // Copied, because the state may be replaced while the change is awaited and the id is needed
    // again for the reload.
    const DOrder header = *out.state().dOrder;
    co_await d_.orderOperations->changeOrderType(header, event.orderType);
    // The handler may have become inactive during the wait; no event is added after that.
    if (!out.isActive()) co_return;
    add(LoadEvent{header.id, true, false, false});
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onClose(const CloseEvent&, Emit& out) {
  co_await guarded(QStringLiteral("_onClose"), out, [&]() -> QCoro::Task<> {
    // Loading is shown before the checks, so each early exit below goes through fail or an
    // exception instead of returning silently.
    out(out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    if (!out.state().dOrder) throw std::invalid_argument("There is no order to close");
    DOrder header = *out.state().dOrder;
    // A check is closed by hand only once its payments cover the total.
    if (!OrderMath::getClosed(header, out.state().pricetypes, DecimalExtension::configuredDigits())) {
      fail(out, AppLocalizations::instance().text(u"checkoutCloseNotPaid"));
      co_return;
    }
    // Only the local copy is marked closed. The state keeps the open header until the reload, so a
    // failed update does not show the order as closed.
    header.closed = QStringLiteral("1");
    // Sent as this text, not as a time computed here.
    header.dtclose = QStringLiteral("now()");
    UpdateOrderArgs args;
    args.dOrder = header;
    const std::optional<AOrder> stored = co_await d_.updateRemoteOrder->handle(std::move(args));
    if (!out.isActive()) co_return;
    // An empty result counts as not stored: the user gets a message and no reload is requested.
    if (!stored) {
      fail(out, AppLocalizations::instance().text(u"checkoutNotStored"));
      co_return;
    }
    reloadOrder(header.id, true);
  });
}

// Builds one receipt request, or one for each check, depending on the edition. A request goes out
// as a bill when nothing has been paid on it or when the order is not split.
QCoro::Task<> NewOrderCheckoutBloc::onPrintCheck(const PrintCheck& event, Emit& out) {
  co_await guarded(QStringLiteral("_onPrintCheck"), out, [&]() -> QCoro::Task<> {
    if (isPrinting) co_return;
    const NewOrderCheckoutState& state = out.state();
    PaymentReceiptRequest args;
    args.orderId = event.aOrder.dOrder.id;
    if (d_.session->edition() == AppInterface::yorv) {
      if (state.splitChecks.empty()) {
        args.isBill = true;
        co_await d_.printing->paymentReceipt(args);
        co_return;
      }
      // Checks and payments are copied because the loop awaits between receipts; a state change in
      // the meantime must not shift the indexes.
      const SplitChecks checks = state.splitChecks;
      const std::vector<TOrderPriceType> payments = state.pricetypes;
      for (int a = 0; a < checks.size(); ++a) {
        PaymentReceiptRequest one = args;
        one.splitCheck = checks.at(a);
        // Checks are indexed from 0 but payment labels count from 1, so index 0 looks up check 1.
        one.payment = paymentOfCheck(payments, a + 1);
        one.isBill = checks.at(a).paid == 0;
        co_await d_.printing->paymentReceipt(std::move(one));
      }
      co_return;
    }
    // In the other editions only the active check is printed, again looked up one higher in the
    // payment labels.
    if (!state.splitChecks.empty()) {
      args.splitCheck = state.splitChecks.at(state.activeSplitCheck);
      args.payment = paymentOfCheck(state.pricetypes, state.activeSplitCheck + 1);
    }
    args.isBill = !args.splitCheck || args.splitCheck->paid == 0;
    // Set just before the wait, so that a second print event arriving meanwhile returns at the top
    // of the handler.
    isPrinting = true;
    // The exception is held back so that the flag can be reset first; otherwise one failed print
    // would block the later ones. It is then rethrown for guarded to deal with.
    std::exception_ptr error;
    try {
      co_await d_.printing->paymentReceipt(std::move(args));
    } catch (...) {
      error = std::current_exception();
    }
    if (out.isActive()) isPrinting = false;
    if (error) std::rethrow_exception(error);
  });
}

// Works on the order as read again by id, not on the one in the state: it recalculates the header
// and lines, refreshes the gratuity row, stores the result and reloads.
QCoro::Task<> NewOrderCheckoutBloc::onApplyChangeAutogratuity(const ApplyChangeAutogratuityEvent& event,
                                                              Emit& out) {
  co_await guarded(QStringLiteral("_applyChangeAutogratuity"), out, [&]() -> QCoro::Task<> {
    if (!co_await permitted(ApplicationRights::posOrderChangeGratuity, out)) co_return;
    out(out.state().next(NewOrderCheckoutListener::showLoading));
    const RemoteOrderRead read = co_await d_.getRemoteOrder->handle(event.orderId);
    if (!out.isActive()) co_return;
    // A failed read is raised as an error, while a read that finds no order gives a message and a
    // reload.
    if (read.failed()) throw std::runtime_error(read.failure->toStdString());
    if (!read.order) {
      fail(out, AppLocalizations::instance().text(u"checkoutOrderNotFound"));
      reloadOrder(event.orderId);
      co_return;
    }
    AOrder order = *read.order;
    const QString cashId = d_.session->preference(QStringLiteral("cashid")).value_or(QString());
    double cashPaid = 0;
    for (const TOrderPriceType& payment : order.tOrderPriceTypes) {
      // Adds up the payments of the cash type, with a missing sum as 0: cash rows of 10 and 5
      // beside a card row of 20 give 15.
      if (payment.pricetypeid.value_or(QString()) == cashId) cashPaid += payment.sum.value_or(0);
    }
    std::vector<TOrder> lines = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(order.tOrders);
    DOrder header = order.dOrder;
    OrderMath::CalcArgs args;
    // The calculation gets a pointer, so this vector has to stay alive and in place until the wait
    // ends. The same vector is sent in the update below.
    args.tOrders = &lines;
    args.calcCashDiscount = true;
    if (cashPaid > 0) args.cashFromClient = cashPaid;
    args.autogratuityDetails = CheckoutRows::live(order.rTableDetails, CheckoutRows::kAutoGratuityChange);
    const CalculateOrderModel model = co_await d_.orderMath->calc(header, args);
    if (!out.isActive()) co_return;
    // The gratuity row is touched only when the calculation gives both an amount and a tax id;
    // otherwise the tax rows are stored as read.
    if (model.autoGratuityTaxId && model.autoGratuity) {
      CheckoutRows::keepGratuityRow(order.tOrderTaxes, *model.autoGratuity, *model.autoGratuityTaxId);
    }
    UpdateOrderArgs update;
    update.dOrder = header;
    update.tOrderPriceTypes = std::vector<TOrderPriceType>{};
    update.tOrders = lines;
    update.taxMaps = CheckoutRows::taxMaps(order.tOrderTaxes);
    co_await d_.updateRemoteOrder->handle(std::move(update));
    if (!out.isActive()) co_return;
    reloadOrder(event.orderId);
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onTaxExempt(const TaxExemptEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onTaxExempt"), out, [&]() -> QCoro::Task<> {
    const NewOrderCheckoutState& state = out.state();
    if (!state.dOrder || state.originalTOrders.empty()) co_return;
    // Asked before loading is emitted, so a refusal does not leave the screen waiting.
    if (!co_await permitted(TaxExemptPolicy::right(), out)) co_return;
    out(state.next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    const DOrder header = *out.state().dOrder;
    // A local copy: whatever the operation does to this list does not reach the state, which is
    // renewed by the reload.
    std::vector<TOrderTax> taxes = taxesOf(out.state());
    co_await d_.taxExemptOperations->applyTaxExemptAndUpdateDOrder(event.reason, out.state().originalTOrders,
                                                                   header, taxes, detailsOf(out.state()));
    if (!out.isActive()) co_return;
    reloadOrder(header.id);
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onRemoveTaxExempt(const RemoveTaxExemptEvent&, Emit& out) {
  co_await guarded(QStringLiteral("_onRemoveTaxExempt"), out, [&]() -> QCoro::Task<> {
    const NewOrderCheckoutState& state = out.state();
    if (!state.dOrder || state.originalTOrders.empty()) co_return;
    if (!co_await permitted(TaxExemptPolicy::right(), out)) co_return;
    out(state.next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    const DOrder header = *out.state().dOrder;
    std::vector<TOrderTax> taxes = taxesOf(out.state());
    // Unlike applying, removal takes no reason but needs the rTableDetailsId held in the state.
    co_await d_.taxExemptOperations->removeTaxExemptForDOrder(
        out.state().originalTOrders, header, taxes, out.state().rTableDetailsId, detailsOf(out.state()));
    if (!out.isActive()) co_return;
    reloadOrder(header.id);
  });
}

// Changes the reason of an exemption through its rTableDetailsId. No lines or taxes are passed, so
// an order without lines is accepted here, unlike in the two handlers above.
QCoro::Task<> NewOrderCheckoutBloc::onUpdateTaxExempt(const UpdateTaxExemptEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_updateTaxExempt"), out, [&]() -> QCoro::Task<> {
    if (!out.state().dOrder) co_return;
    if (!co_await permitted(TaxExemptPolicy::right(), out)) co_return;
    out(out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    const QString orderId = out.state().dOrder->id;
    co_await d_.taxExemptOperations->updateTaxExemptForDOrder(orderId, event.reason,
                                                              out.state().rTableDetailsId);
    if (!out.isActive()) co_return;
    reloadOrder(orderId);
  });
}

QCoro::Task<> NewOrderCheckoutBloc::onVoidTOrders(const VoidTOrdersEvent& event, Emit& out) {
  co_await guarded(QStringLiteral("_onVoid"), out, [&]() -> QCoro::Task<> {
    if (!co_await permitted(ApplicationRights::posOrderAllowRemoveItems, out)) co_return;
    out(out.state().next(NewOrderCheckoutBuilder::loaded, NewOrderCheckoutListener::showLoading));
    // A full copy, since the order, its taxes and its id are used during and after the wait for
    // the removal.
    const NewOrderCheckoutState state = out.state();
    if (!state.dOrder || !state.aOrderReference)
      throw std::invalid_argument("There is no order to void lines of");
    // The user marks shown lines, but the stored lines are what gets voided, so the selection is
    // carried across by id.
    QSet<QString> marked;
    for (const TOrder& line : state.tOrdersToShow) {
      if (line.isSelected) marked.insert(line.id);
    }
    std::vector<TOrder> lines;
    QSet<QString> markedOnce;
    for (const TOrder& stored : state.aOrderReference->tOrders) {
      TOrder copy = stored;
      // Flags on stored lines are dropped first, so that only the shown selection counts.
      copy.isSelected = false;
      // Several stored rows may share an id; only the first of them is marked. With A marked and
      // rows A, A and B, where B has parentid A, the first A and B are selected and the second A
      // is not.
      if (marked.contains(copy.id) && !markedOnce.contains(copy.id)) {
        copy.isSelected = true;
        markedOnce.insert(copy.id);
      }
      // Rows that hang on a marked line are voided with it, and here every match counts, not just
      // the first.
      if (marked.contains(copy.parentid)) copy.isSelected = true;
      lines.push_back(std::move(copy));
    }
    // The selection is left once the refusal has reached the screen.
    auto refused = [this, &out] {
      // The order matters: loading is hidden, then the restriction is shown, and the cancel event
      // comes last because its handler resets the listener to none.
      out(out.state().next(NewOrderCheckoutListener::hideLoading));
      out(out.state().next(NewOrderCheckoutListener::showRestriction));
      add(CancelSelectingTOrdersEvent{});
    };
    const bool done = co_await d_.removeOperations->removeItems(
        *state.dOrder, state.aOrderReference->tOrderTaxes, std::move(lines), event.reason,
        gratuityChangeOf(state), refused);
    // When the removal reports false there is nothing new to load.
    if (!out.isActive() || !done) co_return;
    reloadOrder(state.dOrder->id);
  });
}
