/*
 * Prepares a closed order for display once, in the constructor, and routes payment actions through
 * an access check. The order's lines, summary and payments are turned into ready-made text rows
 * and put into three list models. The payment cards are also kept, because their positions tie a
 * row on screen to its payment and its permitted actions. A menu pick goes through choose(), which
 * checks the positions and starts run(); that coroutine asks for the action's right and then calls
 * the matching checkout callback. The order held here is not altered by any of this.
 */
#include "display/order/velmar_closed_order.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/order_logging.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace {

QString closedOrderViewText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// run() passes the address of this result into an awaited dialog, so each case has to return a
// long-lived object, never a temporary. changeTips leaves the switch and takes the final return,
// which gives the function a result on every path.
const ApplicationRightModel& closedOrderRightOf(ClosedOrderRules::PaymentAction action) {
  switch (action) {
    case ClosedOrderRules::PaymentAction::voidPayment: return ApplicationRights::posOrderVoidPayment;
    case ClosedOrderRules::PaymentAction::refund: return ApplicationRights::posOrderRefundPayment;
    case ClosedOrderRules::PaymentAction::adjustTips: return ApplicationRights::posOrderAdjustTips;
    case ClosedOrderRules::PaymentAction::changeTips: break;
  }
  return ApplicationRights::posOrderAllowChangeTips;
}

QString closedOrderEntryText(ClosedOrderRules::PaymentAction action) {
  switch (action) {
    case ClosedOrderRules::PaymentAction::voidPayment: return closedOrderViewText(u"orderOrderCheckoutScreenVoid");
    case ClosedOrderRules::PaymentAction::refund: return closedOrderViewText(u"orderOrderCheckoutScreenRefund");
    case ClosedOrderRules::PaymentAction::adjustTips: return closedOrderViewText(u"orderListButtonsAdjust");
    case ClosedOrderRules::PaymentAction::changeTips: break;
  }
  return closedOrderViewText(u"orderListButtonsChangeTips");
}

}  // namespace

VelmarClosedOrder::VelmarClosedOrder(ClosedOrderServices services, const OrderStateCannotUpdate& state,
                                     QObject* parent)
    : QObject(parent), services_(std::move(services)), order_(state.aOrder) {
  title_ = ClosedOrderRules::title(order_.dOrder);
  total_ = DecimalExtension::correctWithMark(order_.dOrder.totalsum) + QLatin1Char(' ');
  const QString idout = order_.dOrder.idout.value_or(QString());
  // An order whose idout is missing or empty is shown with number 0.
  info_ = AppLocalizations::instance().format(u"orderClosedOrderScreenInfo",
                                            QVariantMap{{QStringLiteral("orderNumber"), idout.isEmpty() ? QStringLiteral("0") : idout}});

  std::vector<ClosedOrderLineRow> lines;
  for (const ClosedOrderRules::LineRow& row : ClosedOrderRules::lineRows(order_.tOrders)) {
    ClosedOrderLineRow shown;
    shown.isHeader = row.isHeader;
    shown.header = row.header;
    if (!row.isHeader) {
      // A line's shown total includes its modifiers, found by parentid across the whole order: a
      // line of 10 with modifiers of 1.5 and 0.5 shows 12. The check for an empty id stops a line
      // without one from collecting every entry whose parentid is also empty.
      double total = row.line.sum;
      for (const TOrder& modifier : order_.tOrders) {
        if (modifier.parentid == row.line.id && !row.line.id.isEmpty()) total += modifier.sum;
      }
      shown.quantity = DecimalExtension::formatQuantityInt(row.line.quantity) + QStringLiteral("* ");
      shown.name = row.line.name;
      // A note holding the literal word "null" counts as no note, just like an empty one.
      if (!row.line.note.isEmpty() && row.line.note != QLatin1String("null"))
        shown.note = QStringLiteral(" (") + row.line.note + QLatin1Char(')');
      shown.total = DecimalExtension::correctWithMark(DecimalExtension::correct(total));
      shown.struck = row.struck;
    }
    lines.push_back(std::move(shown));
  }
  lines_.setRecords(std::move(lines));

  const QString currency = services_.currency ? services_.currency() : QStringLiteral("$");
  const ClosedOrderRules::Summary summary =
      ClosedOrderRules::summary(order_, state.includedTaxes, state.includedFees, currency);
  std::vector<ClosedOrderSummaryRow> rows;
  for (const ClosedOrderRules::SummaryRow& row : summary.rows) {
    rows.push_back({row.title, row.heading ? QString() : DecimalExtension::correctWithMark(row.amount), row.heading});
  }
  summary_.setRecords(std::move(rows));
  divider_ = summary.divider();

  ClosedOrderRules::PaymentContext context = services_.context ? services_.context() : ClosedOrderRules::PaymentContext{};
  // Set after the context is fetched, so the payment types stored with this order replace whatever
  // the callback supplied.
  context.paymentTypes = state.typesOfPayments;
  std::vector<ClosedOrderPaymentRow> payments;
  for (const TOrderPriceType& payment : order_.tOrderPriceTypes) {
    const ClosedOrderRules::PaymentCard card = ClosedOrderRules::paymentCard(payment, order_.tOrderPriceTypes, context);
    ClosedOrderPaymentRow shown;
    shown.typeName = card.typeName;
    shown.cardTail = card.cardTail;
    shown.amount = DecimalExtension::correctWithMark(card.sum);
    // With a sum of 20 and a tip of 3 the text joins both amounts with " + "; with a tip of zero
    // only the sum appears.
    if (card.tip != 0) shown.amount += QStringLiteral(" + ") + DecimalExtension::correctWithMark(card.tip);
    shown.refund = card.refund;
    shown.reversed = card.reversed;
    for (ClosedOrderRules::PaymentAction action : card.actions) shown.entries << closedOrderEntryText(action);
    payments.push_back(std::move(shown));
    // One card is added per payment in the order's own sequence, so a single index addresses
    // cards_, the model row and order_.tOrderPriceTypes. Skipping or sorting payments in this loop
    // would make choose() act on the wrong one.
    cards_.push_back(card);
  }
  payments_.setRecords(std::move(payments));
}

VelmarClosedOrder::~VelmarClosedOrder() = default;

void VelmarClosedOrder::togglePanel() {
  paymentsShown_ = !paymentsShown_;
  emit paymentsShownChanged();
}

// Positions outside the payments or the card's actions are ignored. The payment, action and
// remaining amount are copied into the task, so it does not depend on references into this
// object's vectors.
void VelmarClosedOrder::choose(int payment, int entry) {
  if (payment < 0 || payment >= static_cast<int>(cards_.size())) return;
  const ClosedOrderRules::PaymentCard& card = cards_[static_cast<std::size_t>(payment)];
  if (entry < 0 || entry >= static_cast<int>(card.actions.size())) return;
  spawnGuarded([this, alive = std::weak_ptr<bool>(alive_), row = order_.tOrderPriceTypes[static_cast<std::size_t>(payment)],
                action = card.actions[static_cast<std::size_t>(entry)], remaining = card.remaining]() -> QCoro::Task<> {
    if (alive.expired()) co_return;
    co_await run(row, action, remaining);
  }, lcDisplayOrder(), QStringLiteral("VelmarClosedOrderPayment"), QStringLiteral("choose"));
}

QCoro::Task<> VelmarClosedOrder::run(TOrderPriceType payment, ClosedOrderRules::PaymentAction action,
                                     double remaining) {
  // This weak reference lives in the coroutine's frame and so can still be tested after the view
  // is destroyed. The local copy of the port below likewise keeps it alive while the dialog is
  // awaited.
  std::weak_ptr<bool> alive = alive_;
  // Money moves only behind its right: without the access check nothing runs.
  if (!services_.accessPin) co_return;
  std::shared_ptr<AccessPinPort> pin = services_.accessPin;
  const bool granted = co_await pin->showAccessToFeatureDialog({&closedOrderRightOf(action)}, AccessPinOptions{});
  // The view may have gone while the dialog was up, so this test has to come before any further
  // use of members such as services_ or order_.
  if (alive.expired() || !granted) co_return;
  const ClosedOrderCheckout& checkout = services_.checkout;
  switch (action) {
    case ClosedOrderRules::PaymentAction::voidPayment:
      if (checkout.voidPayment) checkout.voidPayment(order_, payment);
      break;
    case ClosedOrderRules::PaymentAction::refund:
      if (checkout.refund) checkout.refund(order_, payment, DecimalExtension::correct(remaining));
      break;
    // Both tip actions end in the same callback; they differ only in the right demanded and the
    // menu text.
    case ClosedOrderRules::PaymentAction::adjustTips:
    case ClosedOrderRules::PaymentAction::changeTips:
      if (checkout.adjustTips) checkout.adjustTips(order_, payment);
      break;
  }
}
