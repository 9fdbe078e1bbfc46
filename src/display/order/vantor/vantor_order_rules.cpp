/*
 * Holds the order screen's rules as functions without state of their own: panel positions, footer
 * figures and texts, and the events that save, pay or reload an order. The footer is made in two
 * steps: footerFigures gathers numbers from the order's lines and from the engine's figures, and
 * footer turns them into texts and flags. The event builders only fill in an event; sending it is
 * left to the caller.
 */
#include "display/order/vantor/vantor_order_rules.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include "core/l10n/app_localizations.h"
#include "core/layout/velmar_ui_constants.h"
#include "core/money/decimal_extension.h"
#include "domain/order/order_figures.h"

namespace VantorOrderRules {

namespace {

bool vantorTaxFlag(const QString& text, QChar flag) {
  return text.trimmed() == flag;
}

}  // namespace

bool sideBySide(const QSizeF& window) {
  return !VantorUiConstants::useMobileLayout(window);
}

// For a window 800 high with a top inset of 24 and a bottom inset of 20, open gives 800 - 24 - 65
// = 711 and mid gives 400 + 20 = 420. The floor at 0 keeps a very low window from giving a
// negative height.
double sheetHeight(PanelState panel, const QSizeF& window, double topInset, double bottomInset) {
  switch (panel) {
    case PanelState::open:
      return std::max(0.0, window.height() - topInset - 65);
    case PanelState::mid:
      return window.height() / 2 + bottomInset;
    case PanelState::close:
      break;
  }
  return VelmarUIConstants::iVantorOrderHeightSlidingControl(window);
}

// A tap never closes the panel: mid goes to open, and both open and close go to mid.
PanelState tapped(PanelState panel) {
  return panel == PanelState::mid ? PanelState::open : PanelState::mid;
}

// A negative velocity moves one step towards open and stays there once reached. Going from mid to
// close is the one case that returns true as the second value; a velocity of 0 leaves the panel as
// it is.
Fling flung(PanelState panel, double velocity) {
  if (velocity < 0) return {panel == PanelState::close ? PanelState::mid : PanelState::open, false};
  if (velocity > 0) {
    if (panel == PanelState::mid) return {PanelState::close, true};
    return {PanelState::mid, false};
  }
  return {panel, false};
}

// Only the kind of state counts, not its show flag, so a state that hides the panel or the
// discount gives true as well.
bool goodsFollow(const VantorOrderState& state) {
  return std::holds_alternative<VantorOrderStates::ShowingVantorItemModifiersState>(state) ||
         std::holds_alternative<VantorOrderStates::ShowingDiscountState>(state);
}

FooterFigures footerFigures(const OrderLoaded& state) {
  FooterFigures figures;
  // A modifier line may stand both in its seat's list and under its line:
  // each line's taxes count once. Only what the exemption took off is read
  // from the rows; every charged figure is the engine's.
  QSet<QString> counted;
  const auto removedOf = [&figures, &counted](const TOrder& line) {
    // Lines without an id cannot be told apart, so each of them is counted rather than all but the
    // first being dropped.
    if (!line.id.isEmpty() && counted.contains(line.id)) return;
    counted.insert(line.id);
    for (const TOrderTax& tax : line.t_order_tax) {
      // Only a tax that is not included in the price and is marked deleted adds to the removed
      // amount.
      if (vantorTaxFlag(tax.included, u'0') && vantorTaxFlag(tax.mark_deleted, u'1'))
        figures.removedTax += tax.tax_amount;
    }
  };
  for (const auto& [seat, lines] : state.tabOrders) {
    for (const TOrder& line : lines) {
      // A weighed line is one item whatever it weighs; a part portion is one
      // item the guest ordered, never none.
      if (line.parentid == QLatin1String("0") && line.quantity > 0)
        figures.itemCount += line.isWeight ? 1 : std::max(1.0, std::trunc(line.quantity));
      removedOf(line);
      for (const TOrder& modifier : line.modifiers) removedOf(modifier);
    }
  }
  figures.removedTax = DecimalExtension::correct(figures.removedTax);
  const OrderFigures f = OrderFiguresOf::of(state);
  figures.subtotal = f.subtotal;
  figures.tax = f.addedTax;
  figures.discount = f.discount;
  figures.due = f.due;
  figures.charges = f.fees;
  // Included taxes are listed after the fees, among the charges, since figures.tax carries only
  // the added tax.
  for (const OrderFigures::Labelled& tax : f.taxes) {
    if (tax.included) figures.charges.push_back(tax);
  }
  return figures;
}

Footer footer(const OrderLoaded& state, bool quickOrderRoute, DOrderType orderType, bool mobile,
              const std::function<QString(double)>& formatPrice) {
  const auto price = [&formatPrice](double amount) {
    return formatPrice ? formatPrice(amount) : DecimalExtension::correctWithMark(amount);
  };
  const FooterFigures figures = footerFigures(state);
  Footer made;
  made.holdStayShown = !quickOrderRoute && orderType != DOrderType::quickOrder;
  made.sendEnabled = state.isChanged;
  made.subtotal = price(figures.subtotal);
  // The removed tax is shown struck only when no added tax is left. If part of the tax is still
  // charged, the charged amount is shown and the removed one is not.
  made.taxStruck = figures.tax == 0 && figures.removedTax > 0;
  made.tax = price(made.taxStruck ? figures.removedTax : figures.tax);
  made.discountShown = figures.discount > 0;
  made.discount = QStringLiteral("- ") + price(figures.discount);
  for (const OrderFigures::Labelled& charge : figures.charges) {
    made.chargeLabels << charge.label;
    made.chargeAmounts << price(charge.amount);
  }
  const QString amount = price(figures.due);
  if (figures.itemCount > 0 && !mobile) {
    made.payLabel = AppLocalizations::instance().format(
        u"vantorOrderPayItems",
        {{QStringLiteral("count"), static_cast<qint64>(std::trunc(figures.itemCount))},
         {QStringLiteral("amount"), amount}});
  } else {
    made.payLabel =
        AppLocalizations::instance().format(u"vantorOrderPay", {{QStringLiteral("amount"), amount}});
  }
  return made;
}

OrderEventSubmitted holdOrStay(const QString& objectId, DOrderType orderType, bool hold) {
  OrderEventSubmitted event;
  event.tableId = objectId;
  event.orderType = orderType;
  event.savingOrderWithoutSending = hold;
  // The engine's reload after the save leads to the tables only for a
  // closing submit.
  event.close = true;
  event.navigateTo = NavigateTo::tables;
  return event;
}

// Seats may exist with empty lists, so the lines are looked for in each seat; without a single
// line there is nothing to pay and no event is made.
std::optional<OrderEventSubmitted> pay(const OrderLoaded& state, const QString& objectId,
                                       DOrderType orderType) {
  const bool anyLine = std::any_of(state.tabOrders.begin(), state.tabOrders.end(),
                                   [](const auto& seat) { return !seat.second.empty(); });
  if (!anyLine) return std::nullopt;
  OrderEventSubmitted event;
  event.tableId = objectId;
  event.orderType = orderType;
  event.note = state.dOrder.note;
  event.navigateTo = NavigateTo::checkout;
  return event;
}

// fromCheckout marks the load as a return from the checkout; `aOrder` may be empty and is passed
// on as it is.
OrderEventLoaded checkoutReturn(const QString& orderId, DOrderType orderType, const QString& objectId,
                                std::optional<AOrder> aOrder) {
  OrderEventLoaded load;
  load.orderId = orderId;
  load.dOrderType = orderType;
  load.objectId = objectId;
  load.aOrder = std::move(aOrder);
  load.fromCheckout = true;
  return load;
}

}  // namespace VantorOrderRules
