/*
 * Turns kiosk states, orders and option codes into plain values for the checkout screen to show.
 * One function maps a machine state to a view and the timer, printing and return actions that go
 * with it; the others work out amount rows, offered choices and line texts. Nothing is kept
 * between calls, so a caller that needs an earlier result, such as the order number, has to hold
 * it.
 */
#include "display/kiosk/screens/checkout/kiosk_checkout_rules.h"

#include <algorithm>

#include "display/kiosk/engine/kiosk_setup.h"

namespace KioskCheckoutRules {

namespace {

bool kioskCheckoutOffers(const std::vector<int>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

QString kioskCheckoutQuantity(double quantity) {
  return QString::number(quantity, 'f', 0);
}

// A missing number and an empty one both give the fallback.
QString kioskNumberOf(const AOrder& order, const char* fallback) {
  const QString number = order.dOrder.idout.value_or(QString());
  return number.isEmpty() ? QLatin1String(fallback) : number;
}

}  // namespace

KioskViewChoice viewFor(const KioskMenuState& state) {
  using View = KioskCheckoutView;
  KioskViewChoice choice;
  // These states leave the view at None and only ask for a new pricing, so what is on screen
  // stays.
  if (state.is<KioskOrderChangedState>() || state.is<KioskItemModifiersSelecteCanceledState>() ||
      state.is<KioskItemSelectedState>() || state.is<KioskMenuLoadedState>()) {
    choice.pricesCheckout = true;
  } else if (const auto* edited = state.as<KioskModifiersOrderChangedState>()) {
    // Null and empty groups both mean there is nothing to select, so no item card is opened.
    choice.view =
        edited->groupedModifiers && !edited->groupedModifiers->empty() ? View::Selector : View::None;
  } else if (const auto* card = state.as<KioskItemModifiersSelectRequiredState>()) {
    choice.view = card->groupedModifiers && !card->groupedModifiers->empty() ? View::Selector : View::None;
  } else if (state.is<KioskCheckoutScreenReadyState>()) {
    choice.view = View::Checkout;
    choice.restartsTimer = true;
  } else if (state.is<KioskMenuInProgressState>()) {
    choice.view = View::Progress;
    choice.stopsTimer = true;
  } else if (const auto* waiting = state.as<KioskWaitingForPaymentState>()) {
    choice.view = View::Wait;
    choice.stopsTimer = true;
    // Noted here because the Failure and PaymentFailure branches set no number of their own. An
    // order without one gives "0".
    choice.orderNumber = kioskNumberOf(waiting->order, "0");
  } else if (const auto* submitted = state.as<KioskOrderSubmittedState>()) {
    choice.view = View::OrderComplete;
    choice.orderNumber = kioskNumberOf(submitted->order, "1");
    // Cash counts whatever the flag says, and the flag counts whatever the type; a card order
    // without the flag prints no bill.
    choice.printsBill = submitted->type == OrderSubmitType::payCash || submitted->isPayAtCounter;
  } else if (state.is<KioskOrderPrintingInProgressState>()) {
    choice.view = View::Printing;
  } else if (state.is<KioskOrderPrintedState>()) {
    choice.view = View::Printed;
    choice.startsReturn = true;
  } else if (state.is<KioskMenuFailureState>()) {
    choice.view = View::Failure;
    choice.startsReturn = true;
  } else if (const auto* declined = state.as<KioskPaymentFailureByCardState>()) {
    choice.view = View::Retry;
    // The customer may walk away from it: the session times out as usual.
    choice.restartsTimer = true;
    choice.orderNumber = kioskNumberOf(declined->order, "0");
  } else if (state.is<KioskPaymentFailureState>()) {
    choice.view = View::PaymentFailure;
    choice.startsReturn = true;
  } else if (state.is<KioskOrderPaymentSuccessState>()) {
    choice.view = View::ReceiptOptions;
    choice.restartsTimer = true;
  }
  // A state that matches no branch returns the defaults: view None, timers untouched, no order
  // number.
  return choice;
}

QString orderNumberText(const QString& number) {
  return QLatin1Char('#') + number;
}

std::vector<KioskTotalLine> totalLines(const KioskCheckoutScreenReadyState& ready) {
  std::vector<KioskTotalLine> lines;
  // With subtotal 20, taxes 1.5, service 0 and a fee of -2 the list has four rows: subtotal,
  // taxes, the fee at -2 and the total. The total is read from the order, not summed from the
  // rows.
  lines.push_back({QStringLiteral("kioskSubtotal"), QString(), ready.order.dOrder.subtotal, false});
  if (ready.taxAmount != 0)
    lines.push_back({QStringLiteral("kioskCheckoutTaxes"), QString(), ready.taxAmount, false});
  if (ready.serviceAmount != 0)
    lines.push_back({QStringLiteral("kioskCheckoutFees"), QString(), ready.serviceAmount, false});
  if (ready.feesAmount != 0) lines.push_back({QString(), ready.feesName, ready.feesAmount, false});
  lines.push_back({QStringLiteral("kioskTotal"), QString(), ready.order.dOrder.totalsum, true});
  return lines;
}

KioskDiningChoices diningChoices(const std::vector<int>& orderOptions) {
  if (orderOptions.empty()) return {true, true};
  // A list of one code, or of three and more, offers neither. Of two codes each is looked up: {0,
  // 1} offers both, {0, 5} only dine-in.
  if (orderOptions.size() != 2) return {};
  return {kioskCheckoutOffers(orderOptions, 0), kioskCheckoutOffers(orderOptions, 1)};
}

KioskPayTiles payTiles(const std::vector<int>& payOptions) {
  if (payOptions.empty()) return {true, true};
  // A single code counts here, unlike in the dining choices: {1} offers the counter alone.
  return {kioskCheckoutOffers(payOptions, 0), kioskCheckoutOffers(payOptions, 1)};
}

std::optional<int> headingItemCount(const std::vector<TOrder>& lines) {
  // The size test counts modifier lines too, while the result counts only lines without a parent:
  // one item with one child line gives 1, not an empty result.
  if (lines.size() < 2) return std::nullopt;
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const TOrder& line) {
    return line.parentid.isEmpty() || line.parentid == QLatin1String("0");
  }));
}

KioskShownLine shownLine(const TOrder& line, const SItem* item) {
  KioskShownLine shown;
  shown.title = kioskCheckoutQuantity(line.quantity) + QStringLiteral("x ") + line.name;
  shown.price = line.price * line.quantity;
  // Two at 4.50 with sumWithModifiers 9 hide this price, as it would repeat the line total; with
  // sumWithModifiers 10 both are shown.
  shown.showsPrice = line.quantity == 1 || line.sumWithModifiers != shown.price;
  for (const TOrder& modifier : line.modifiers) {
    // Either quantity at zero or below drops the modifier from the shown line.
    if (modifier.quantity <= 0 || modifier.unit_quantity <= 0) continue;
    KioskShownLine::Modifier row;
    row.title = QStringLiteral("   ") + kioskCheckoutQuantity(modifier.quantity) + QStringLiteral("x ") +
                modifier.name;
    // A modifier priced at zero keeps its title but shows no sum.
    row.showsSum = modifier.price != 0;
    row.sum = modifier.sum;
    shown.modifiers.push_back(std::move(row));
  }
  shown.total = line.sumWithModifiers;
  // One at 4.50 without paid modifiers has the same sum, sumWithModifiers and price, so the total
  // is hidden. Two of them have sum 9 against price 4.50, so it is shown.
  shown.showsTotal = line.sum != line.sumWithModifiers || line.sum != line.price;
  shown.minusRemoves = line.quantity <= 1;
  // Without a menu item there is no limit to check and the plus stays enabled.
  shown.plusEnabled = !item || KioskSetup::mayRaise(*item, static_cast<int>(line.quantity));
  return shown;
}

std::vector<TOrder> oldestFirst(const std::vector<TOrder>& lines) {
  return std::vector<TOrder>(lines.rbegin(), lines.rend());
}

}  // namespace KioskCheckoutRules
