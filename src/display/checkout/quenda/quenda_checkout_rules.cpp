/*
 * Turns a checkout state into decisions for the screens: what is due, which buttons show or work,
 * what a tap pays, and whether a discount, void, compliment or split may go ahead. The functions
 * keep no data of their own and leave the state unchanged; they answer with small values, an enum
 * step or a text. Amount decisions build on activeCheck and settled, compliment decisions on
 * complimentedIds. For work on lines, lineTap judges a tap, confirmStep the finished selection and
 * reasonStep what the reason is for, with the state's builder as the current mode; a missing
 * builder counts as loaded.
 */
#include "display/checkout/quenda/quenda_checkout_rules.h"

#include <algorithm>
#include <cmath>

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_logging.h"
#include "domain/payment/payment_requests.h"
#include "domain/rights/application_rights.h"

namespace QuendaCheckoutRules {

namespace {

QString quendaRuleText(QStringView key) { return AppLocalizations::instance().text(key); }

// A typed amount: blanks and the currency symbol dropped; none when what
// is left is no number.
std::optional<double> quendaFieldAmount(const QString& field) {
  QString text = field;
  // Only digits, points and minus signs survive, so "$1,250.50" is read as 1250.50. A misplaced
  // sign stays in and makes the parse below fail, as in "12-5".
  text.removeIf([](QChar c) { return !(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-')); });
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Each builder value except loaded is a mode in which the user picks lines, so a newly added value
// counts as a selection mode by default.
bool quendaSelectionMode(NewOrderCheckoutBuilder builder) { return builder != NewOrderCheckoutBuilder::loaded; }

}  // namespace

const SplitCheck* activeCheck(const NewOrderCheckoutState& state) {
  if (state.splitChecks.empty()) return nullptr;
  // The index is checked on both sides before at(), so a stale or unset index gives null. Callers
  // must therefore handle null even while split checks exist.
  if (state.activeSplitCheck < 0 || state.activeSplitCheck >= state.splitChecks.size()) return nullptr;
  return &state.splitChecks.at(state.activeSplitCheck);
}

bool settled(const NewOrderCheckoutState& state) {
  if (state.splitChecks.empty()) return state.totalDueSum <= 0;
  const SplitCheck* active = activeCheck(state);
  // A paid active check is not enough. With a 20 order split into two checks of 10 and the first
  // one paid, remaining is 0 but the total due is still 10, so the order is not settled. Without a
  // valid active check the total alone decides.
  return (!active || active->remaining <= 0) && state.totalDueSum <= 0;
}

Due due(const NewOrderCheckoutState& state) {
  Due d;
  if (const SplitCheck* active = activeCheck(state)) {
    // On a split check the remaining amount decides whether a payment kind does anything, while
    // the check's own cash or card total is what the dialogs receive.
    d.cashLive = active->remaining;
    d.cashHanded = active->cashTotal;
    d.cardLive = active->remaining;
    d.cardHanded = active->cardTotal;
    d.other = active->remaining;
    return d;
  }
  // Split, but with no valid active check: all amounts stay 0, so the whole order's sums are not
  // offered for payment by mistake.
  if (!state.splitChecks.empty()) return d;
  // An unsplit order uses the same figure for deciding and for handing on. Cash has its own sum;
  // card and other payments share the card sum, and a missing sum counts as 0.
  d.cashLive = d.cashHanded = state.totalCashDisplaySum.value_or(0);
  d.cardLive = d.cardHanded = d.other = state.totalCardSum.value_or(0);
  return d;
}

double quickCashBase(const NewOrderCheckoutState& state) {
  if (!state.splitChecks.empty()) {
    const SplitCheck* active = activeCheck(state);
    // Follows the same rule as due: a split order without a valid active check has no base, which
    // hides the quick-cash grid in rightPanel.
    return active ? active->remaining : 0;
  }
  return state.totalCashDisplaySum.value_or(0);
}

std::optional<QString> restrictionKey(NewOrderCheckoutListener listener) {
  switch (listener) {
    case NewOrderCheckoutListener::showDiscountRestriction:
      return QStringLiteral("velmarCheckoutDiscountRestriction");
    case NewOrderCheckoutListener::showRestriction:
      return QStringLiteral("quendaCheckoutRestriction");
    case NewOrderCheckoutListener::showCompRestriction:
      return QStringLiteral("quendaCheckoutCompRestriction");
    case NewOrderCheckoutListener::showCompOrderRestriction:
      return QStringLiteral("quendaCheckoutCompOrderRestriction");
    default:
      // Listener values that are no refusal end here, so the caller shows no alert for them.
      return std::nullopt;
  }
}

Views Views::current() {
  // Copies the flags as they are at the moment of the call; a later change of rights shows only
  // after another call.
  Views v;
  v.autoGratuity = ApplicationRights::posOrderAutoGratuity.view;
  v.taxExempt = ApplicationRights::posOrderTaxExempt.view;
  v.cashDrawer = ApplicationRights::posHardwareOpenCashDraw.view;
  v.changeDiscount = ApplicationRights::posOrderAllowChangeDiscount.view;
  return v;
}

// The order of insertion is the order of the entries. A settled order offers close in place of the
// operations that would change its amounts, while the drawer entry depends on its right alone and
// printing is offered in both cases.
std::vector<SheetAction> optionsSheet(const NewOrderCheckoutState& state, const Views& views) {
  std::vector<SheetAction> out;
  const bool done = settled(state);
  if (done) {
    out.push_back(SheetAction::close);
  } else {
    out.insert(out.end(), {SheetAction::discount, SheetAction::voidOrder, SheetAction::comp});
    if (views.autoGratuity) out.push_back(SheetAction::adjustService);
    if (views.taxExempt) out.push_back(SheetAction::taxExempt);
  }
  if (views.cashDrawer) out.push_back(SheetAction::openDrawer);
  out.push_back(SheetAction::printCheck);
  return out;
}

QString sheetLabel(SheetAction action) {
  switch (action) {
    case SheetAction::close: return quendaRuleText(u"quendaCheckoutClose");
    case SheetAction::discount: return quendaRuleText(u"quendaCheckoutDiscount");
    case SheetAction::voidOrder: return quendaRuleText(u"quendaCheckoutVoid");
    case SheetAction::comp: return quendaRuleText(u"quendaCheckoutComp");
    case SheetAction::adjustService: return quendaRuleText(u"quendaCheckoutAdjustService");
    case SheetAction::taxExempt: return quendaRuleText(u"quendaCheckoutTaxExempt");
    case SheetAction::openDrawer: return quendaRuleText(u"quendaCheckoutOpenDrawer");
    case SheetAction::printCheck: return quendaRuleText(u"quendaCheckoutPrintCheck");
  }
  // Reached only by a value outside the enum, since the switch covers each named action.
  return QString();
}

RightPanel rightPanel(const NewOrderCheckoutState& state, const Views& views) {
  RightPanel p;
  const bool done = settled(state);
  p.closeShown = done;
  p.payDisabled = done;
  // Two separate reasons disable this button: nothing is left to pay, or the right is missing. The
  // cash drawer depends only on its right, so it still works on a settled order.
  p.adjustServiceDisabled = done || !views.autoGratuity;
  p.cashDrawerDisabled = !views.cashDrawer;
  p.taxExemptDisabled = done || !views.taxExempt;
  // The grid needs an open amount, a positive cash base and at least one suggested sum; without
  // the last it would be an empty frame.
  p.quickCashShown = !done && quickCashBase(state) > 0 && !state.quickCash.empty();
  return p;
}

CashPayment quickCash(double quickCashSum, const NewOrderCheckoutState& state) {
  const SplitCheck* active = activeCheck(state);
  const double owed = active ? active->cashTotal : state.totalCashDisplaySum.value_or(0);
  // The tender splits the sum into the paid part and the change. The full sum is kept beside them
  // as tendered, because the payment records what was handed over as well.
  const PaymentRequests::Tender t = PaymentRequests::tender(quickCashSum, owed);
  return {t.paid, t.change, quickCashSum};
}

std::optional<CashPayment> cashDialog(const QString& field, double amount) {
  const std::optional<double> typed = quendaFieldAmount(field);
  // An unreadable field gives no payment at all, whereas a typed 0 is a readable number and goes
  // on to the tender.
  if (!typed) return std::nullopt;
  const PaymentRequests::Tender t = PaymentRequests::tender(*typed, amount);
  return CashPayment{t.paid, t.change, *typed};
}

std::vector<double> cashDialogQuickCash(const std::vector<double>& list) {
  // The first entry is dropped, so a list of one has nothing left to offer. The check also keeps
  // begin() + 1 valid for an empty list.
  if (list.size() < 2) return {};
  const auto from = list.begin() + 1;
  // Dropping the first entry removes the smallest only if the list is in ascending order. From 20,
  // 25, 30, 40, 50, 100 the buttons are 25, 30, 40, 50; a list of exactly five is used up to its
  // end.
  const auto to = list.size() > 5 ? from + 4 : list.end();
  return std::vector<double>(from, to);
}

std::optional<CardPayment> cardDialog(const QString& field, double maximum) {
  if (field.trimmed().isEmpty()) return std::nullopt;
  // Unlike cashDialog, a field that is not blank but holds no number counts as 0 here.
  const double typed = DecimalExtension::correct(quendaFieldAmount(field).value_or(0));
  // Both sides are rounded the same way, so paying exactly the maximum is not refused over a
  // floating-point remainder. The refused amount is returned too.
  if (typed > DecimalExtension::correct(maximum)) return CardPayment{true, typed};
  return CardPayment{false, typed};
}

QString shortestReal(double value) { return json::doubleText(value); }

QString maximumText(double maximum, const QString& currencySymbol) {
  return quendaRuleText(u"quendaCheckoutMaximumPayment") + QLatin1Char('\n') +
         (currencySymbol.isEmpty() ? QStringLiteral("$") : currencySymbol) +
         shortestReal(DecimalExtension::correct(maximum));
}

CloseCheck closeCheck(const AOrder& order) {
  // A void row names the sale it takes back: neither counts. A payment
  // stored without what the guest handed over counts 0.
  std::set<QString> voided;
  // Voids are collected in a pass of their own, because a void row may stand before or after the
  // sale it names. With sales a of 20 and b of 15 and a void whose parent is a, only the 15
  // counts.
  for (const TOrderPriceType& row : order.tOrderPriceTypes) {
    if (row.operation_type == PriceTypeOperation::voidOperation && row.parentid) voided.insert(*row.parentid);
  }
  double paid = 0;
  for (const TOrderPriceType& row : order.tOrderPriceTypes) {
    if (row.operation_type == PriceTypeOperation::voidOperation) continue;
    // A sale without an id cannot be named by a void, so it counts.
    if (row.id && voided.count(*row.id)) continue;
    paid += row.sum_client.value_or(0);
  }
  CloseCheck check;
  check.paid = DecimalExtension::correct(paid);
  check.total = DecimalExtension::correct(order.dOrder.totalsum);
  // Compared after rounding, so sums such as 0.1 + 0.2 cover a total of 0.3.
  check.covered = check.paid >= check.total;
  return check;
}

QString notPaidText(const CloseCheck& check) {
  return AppLocalizations::instance().format(
      u"quendaCheckoutNotPaid",
      {{QStringLiteral("total"), DecimalExtension::correctWithMark(check.total)},
       {QStringLiteral("paid"), DecimalExtension::correctWithMark(check.paid)},
       {QStringLiteral("left"), DecimalExtension::correctWithMark(check.total - check.paid)}});
}

std::vector<STypesPayment> otherPaymentTypes(const NewOrderCheckoutState& state) {
  std::vector<STypesPayment> out;
  for (const STypesPayment& type : state.payments) {
    // An unset id excludes nothing; without the emptiness test it would also drop a payment type
    // whose own id is empty.
    if (!state.slipId.isEmpty() && type.id == state.slipId) continue;
    if (!state.cashId.isEmpty() && type.id == state.cashId) continue;
    out.push_back(type);
  }
  return out;
}

ExemptStep taxExemptStep(const NewOrderCheckoutState& state) {
  const SplitCheck* active = activeCheck(state);
  // On a split order only the active check is asked, not the total due as in settled: a paid seat
  // is reported as paid even while other seats still owe.
  const bool nothingDue = state.splitChecks.empty() ? state.totalDueSum <= 0 : (!active || active->remaining <= 0);
  if (nothingDue) return ExemptStep::seatPaid;
  // Tested before the exemption id, so once payments exist an exemption already entered can no
  // longer be edited or removed through this step.
  if (!state.pricetypes.empty()) return ExemptStep::hasPayments;
  if (!state.taxExemptId.isEmpty()) return ExemptStep::editOrRemove;
  return ExemptStep::enter;
}

// The result points at a shared right object that the caller must not delete.
const ApplicationRightModel* rightOf(CheckoutActionType action) {
  switch (action) {
    case CheckoutActionType::discountOrder:
    case CheckoutActionType::discountItem:
    case CheckoutActionType::removeDiscount:
    // A compliment makes lines free: it is a discount of the whole price.
    case CheckoutActionType::comp:
      return &ApplicationRights::posOrderAllowChangeDiscount;
    case CheckoutActionType::voidOrder:
      return &ApplicationRights::posOrderAllowRemoveAllItems;
    case CheckoutActionType::voidItem:
      return &ApplicationRights::posOrderAllowRemoveItems;
    case CheckoutActionType::confirmSelection:
      return nullptr;
  }
  return nullptr;
}

DiscountOffer discountOffer(const NewOrderCheckoutState& state) {
  double paid = 0;
  if (state.aOrderReference) {
    for (const TOrderPriceType& row : state.aOrderReference->tOrderPriceTypes) {
      // Rounding after each addition stops noise from counting as a payment: 0.1 + 0.2 - 0.3
      // leaves about 5.6e-17 in doubles, which would be above 0 and refuse the discount.
      paid = DecimalExtension::correct(paid + row.sum.value_or(0));
    }
  }
  DiscountOffer offer;
  offer.refusedPaid = paid > 0;
  offer.withRemove = state.dOrder && state.dOrder->discountsum > 0;
  return offer;
}

VoidOffer voidOffer(const NewOrderCheckoutState& state) {
  // Nothing left to pay is what makes a void pointless; an amount due that
  // merely equals what was paid (10 of a 20 check) is not.
  if (state.paidSum && DecimalExtension::correct(state.totalDueSum) == 0) return VoidOffer::grandTotalZero;
  if (state.paidSum.value_or(0) > 0) return VoidOffer::partlyPaid;
  return VoidOffer::offer;
}

std::set<QString> complimentedIds(const NewOrderCheckoutState& state) {
  std::set<QString> audited;
  for (const RTableDetail& row : state.rTableDetails) {
    if (row.table_name == QLatin1String("t_order") && row.key_name == QLatin1String("compliment")) {
      audited.insert(row.table_row_id);
    }
  }
  std::set<QString> out;
  for (const TOrder& line : state.tOrdersToShow) {
    // A line with quantity 0 may also have amount 0, but it is not free because of a compliment,
    // so quantity is tested as well.
    if (line.sumWithModifiers != 0 || line.quantity <= 0) continue;
    // A line that is free at its original price and has no audit row stays out: it simply costs
    // nothing.
    if (!line.isOriginalPrice || audited.count(line.id)) out.insert(line.id);
  }
  return out;
}

CompStep compStep(const NewOrderCheckoutState& state) {
  if (state.paidSum.value_or(0) > 0) return CompStep::refusedPaid;
  const size_t complimented = complimentedIds(state).size();
  // The test for more than 0 keeps an order without shown lines from matching as 0 == 0. With
  // three lines, three complimented ask to remove all, one or two ask to remove or add, none goes
  // to selection.
  if (complimented > 0 && complimented == state.tOrdersToShow.size()) return CompStep::askRemoveAll;
  if (complimented > 0) return CompStep::askRemoveOrAdd;
  return CompStep::select;
}

ConfirmStep confirmStep(const NewOrderCheckoutState& state) {
  const bool anySelected = std::any_of(state.tOrdersToShow.begin(), state.tOrdersToShow.end(),
                                       [](const TOrder& line) { return line.isSelected && line.quantity > 0; });
  if (!anySelected) return ConfirmStep::selectOther;
  const NewOrderCheckoutBuilder mode = state.builder.value_or(NewOrderCheckoutBuilder::loaded);
  // Presets are a choice for discounts only; with none defined the discount goes straight to the
  // reason step.
  if (mode == NewOrderCheckoutBuilder::showSelectingTOrdersForDiscount && !state.discounts.empty()) {
    return ConfirmStep::choosePreset;
  }
  if (mode == NewOrderCheckoutBuilder::showSelectingTOrdersForDeletingDiscount) return ConfirmStep::removeItemsDiscount;
  return ConfirmStep::reason;
}

// The mode is looked at before the flags for compliments, and the void test precedes the discount
// test, so voidForOrder wins over a discount mode. In loaded mode the flags alone decide, which is
// how whole-order operations arrive here.
ReasonStep reasonStep(std::optional<NewOrderCheckoutBuilder> builder, bool discountForOrder, bool voidForOrder) {
  const NewOrderCheckoutBuilder mode = builder.value_or(NewOrderCheckoutBuilder::loaded);
  if (mode == NewOrderCheckoutBuilder::showSelectingTOrdersForComp) return ReasonStep::compliment;
  if (mode == NewOrderCheckoutBuilder::showSelectingTOrdersForDeletingComp) return ReasonStep::removeCompliment;
  if (mode == NewOrderCheckoutBuilder::showSelectingTOrdersForVoid || voidForOrder) return ReasonStep::voidReason;
  if (mode == NewOrderCheckoutBuilder::showSelectingTOrdersForDiscount || discountForOrder) {
    return ReasonStep::discountReason;
  }
  return ReasonStep::nothing;
}

QString presetLabel(const SDiscount& discount) {
  // A sum preset reads like "Name (5.00)" in money format, a percent preset like "Name (10.0%)".
  const QString value = discount.usesumdiscount == QLatin1String("1")
                            ? DecimalExtension::correctWithMark(json::toDouble(discount.sumvalue))
                            : shortestReal(json::toDouble(discount.percentvalue)) + QLatin1Char('%');
  return discount.name + QStringLiteral(" (") + value + QLatin1Char(')');
}

UpdateDiscountForTOrdersEvent presetEvent(const SDiscount& discount) {
  UpdateDiscountForTOrdersEvent event;
  if (discount.usesumdiscount == QLatin1String("0")) event.percent = json::toDouble(discount.percentvalue);
  if (discount.usesumdiscount == QLatin1String("1")) event.sum = json::toDouble(discount.sumvalue);
  event.reason = discount.name;
  event.discountId = discount.id;
  return event;
}

std::vector<SDiscount> offeredPresets(const std::vector<SDiscount>& discounts) {
  std::vector<SDiscount> offered;
  for (const SDiscount& discount : discounts) {
    const QString& figure =
        discount.usesumdiscount == QLatin1String("1") ? discount.sumvalue : discount.percentvalue;
    bool ok = false;
    figure.trimmed().toDouble(&ok);
    if (!ok) {
      qCWarning(lcDisplayCheckout()).noquote() << "discount preset" << discount.id << discount.name
                                               << "left out: its value" << figure << "is no number";
      continue;
    }
    offered.push_back(discount);
  }
  return offered;
}

std::vector<TOrder> countableLines(const NewOrderCheckoutState& state) {
  // An order with a single entry needs no selection, so that entry is returned whether or not it
  // is marked.
  if (state.originalTOrders.size() == 1) return state.originalTOrders;
  // The selection lives on the shown lines, which the engine marks.
  std::vector<TOrder> out;
  for (const TOrder& line : state.tOrdersToShow) {
    if (line.isSelected) out.push_back(line);
  }
  return out;
}

QStringList countableItemIds(const NewOrderCheckoutState& state) {
  QStringList out;
  for (const TOrder& line : countableLines(state)) {
    // Two lines of the same item give its id once, at the place of the first.
    if (!out.contains(line.itemid)) out << line.itemid;
  }
  return out;
}

LineTapOutcome lineTap(const NewOrderCheckoutState& state, const TOrder& line) {
  using B = NewOrderCheckoutBuilder;
  const B mode = state.builder.value_or(B::loaded);
  if (!quendaSelectionMode(mode)) return {};
  const auto refuse = [](const char* key) { return LineTapOutcome{LineTap::refused, QString::fromLatin1(key)}; };
  // The second part judges the tapped line by its own figures, so a line whose price was changed
  // to 0 counts even when complimentedIds does not list it.
  const bool complimented = complimentedIds(state).count(line.id) > 0 ||
                            (line.sumWithModifiers == 0 && line.price == 0 && !line.isOriginalPrice);
  switch (mode) {
    case B::showSelectingTOrdersForComp:
      if (line.quantity == 0) return refuse("quendaCheckoutPositionVoided");
      if (complimented && line.price == 0) return refuse("quendaCheckoutPositionComplimented");
      break;
    case B::showSelectingTOrdersForVoid:
      // Amount 0 with a price still set marks a voided line: price 12 and amount 0 is refused,
      // while a line with price 0 may still be voided.
      if (line.sumWithModifiers == 0 && line.price != 0) return refuse("quendaCheckoutPositionAlreadyVoided");
      break;
    case B::showSelectingTOrdersForDeletingComp:
      if (line.sumWithModifiers != 0) return refuse("quendaCheckoutPositionNotComplimented");
      break;
    case B::showSelectingTOrdersForDeletingDiscount:
      if (line.discountsum == 0) return refuse("quendaCheckoutPositionNoDiscount");
      break;
    case B::showSelectingTOrdersForDiscount:
      // There is nothing to take a discount from on a line that already costs 0.
      if (line.sumWithModifiers == 0) return refuse("quendaCheckoutNoDiscountZeroPrice");
      break;
    case B::loaded:
      break;
  }
  return {LineTap::selects, QString()};
}

bool inSelection(std::optional<NewOrderCheckoutBuilder> builder) {
  return quendaSelectionMode(builder.value_or(NewOrderCheckoutBuilder::loaded));
}

QString selectionPrompt(std::optional<NewOrderCheckoutBuilder> builder) {
  using B = NewOrderCheckoutBuilder;
  switch (builder.value_or(B::loaded)) {
    case B::showSelectingTOrdersForDiscount: return quendaRuleText(u"quendaCheckoutSelectToDiscount");
    case B::showSelectingTOrdersForVoid: return quendaRuleText(u"quendaCheckoutSelectToVoid");
    case B::showSelectingTOrdersForComp: return quendaRuleText(u"quendaCheckoutSelectToComp");
    case B::showSelectingTOrdersForDeletingComp: return quendaRuleText(u"quendaCheckoutSelectToRemoveComp");
    case B::showSelectingTOrdersForDeletingDiscount: return quendaRuleText(u"quendaCheckoutSelectToRemoveDiscount");
    case B::loaded: return QString();
  }
  return QString();
}

QString splitCountText(const QString& typed) {
  bool ok = false;
  // Parsed as a 64-bit number so that an entry too large for int, such as 3000000000, is still
  // capped to "20". 19 stays as typed, and text that does not parse is returned unchanged.
  const qlonglong count = typed.trimmed().toLongLong(&ok);
  if (ok && count > 19) return QStringLiteral("20");
  return typed;
}

std::optional<int> splitCount(const QString& typed) {
  bool ok = false;
  const int count = typed.trimmed().toInt(&ok);
  // "2.5" fails to parse and negative counts are rejected with 0. The cap of 20 is not applied
  // here but in splitCountText.
  if (!ok || count <= 0) return std::nullopt;
  return count;
}

}  // namespace QuendaCheckoutRules
