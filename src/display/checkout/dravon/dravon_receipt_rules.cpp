/*
 * Computes the receipt page's figures and input checks as functions that keep no order data
 * between calls. The amounts result feeds done, and activeCheck picks the split check that
 * nextPayment reads its two totals from. The address and number helpers work on typed text alone
 * and trim it first.
 */
#include "display/checkout/dravon/dravon_receipt_rules.h"

#include <QRegularExpression>

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"

namespace DravonReceiptRules {

// Paid adds up all rows, while change looks at the last row only. For an order of 50 with rows of
// 20 and 30, the last handed over as 40, paid is 50, change is 10 and remaining is 0.
Amounts amounts(const NewOrderCheckoutState& state) {
  Amounts a;
  for (const TOrderPriceType& row : state.pricetypes) a.paid += row.sum.value_or(0);
  if (!state.pricetypes.empty()) {
    const TOrderPriceType& last = state.pricetypes.back();
    a.change = last.sum_client.value_or(1) - last.sum.value_or(1);
  }
  // Without an order the total counts as 1, so a state with neither order nor rows is not taken
  // for a finished check.
  a.remaining = (state.dOrder ? state.dOrder->totalsum : 1) - a.paid;
  // After a cash payment what is left is what cash still owes, as its paper
  // prints it: the cash discount the rest will take is not owed.
  const bool paidInCash = !state.pricetypes.empty() && !state.cashId.isEmpty() &&
                          state.pricetypes.back().pricetypeid == state.cashId;
  // This can only lower the balance, never below zero. With 100 in total, 40 paid in cash and
  // 57.60 still due in cash, remaining drops from 60 to 57.60. Split checks keep the plain
  // difference.
  if (paidInCash && state.splitChecks.empty() && state.totalCashDisplaySum && a.remaining > 0)
    a.remaining = std::max(0.0, std::min(a.remaining, *state.totalCashDisplaySum));
  return a;
}

bool done(const Amounts& amounts, bool voided, bool refunded) {
  // An overpaid check has a negative balance and is done too.
  return voided || refunded || DecimalExtension::correct(amounts.remaining) <= 0;
}

std::optional<SplitCheck> activeCheck(const NewOrderCheckoutState& state) {
  // Must come before the clamp, whose upper bound would be -1 for an empty list. With three
  // checks, an index of 5 picks the last and -1 the first.
  if (state.splitChecks.empty()) return std::nullopt;
  return state.splitChecks.at(std::clamp(state.activeSplitCheck, 0, state.splitChecks.size() - 1));
}

NextAmounts nextPayment(const NewOrderCheckoutState& state) {
  if (const std::optional<SplitCheck> check = activeCheck(state)) return {check->cardTotal, check->cashTotal};
  return {state.totalDueSum, state.totalCashDisplaySum.value_or(state.totalDueSum)};
}

std::optional<TOrderPriceType> printedPayment(const NewOrderCheckoutState& state) {
  if (state.pricetypes.empty()) return std::nullopt;
  return state.pricetypes.back();
}

bool backShown(const QStringList& stack) {
  // This also guarantees that last() below has an element. A stack of four shows the button only
  // if its last name is one of the two compared.
  if (stack.size() <= 3) return true;
  const QString& current = stack.last();
  return current == QLatin1String("TransactionsRoute") || current == QLatin1String("YorvDetailOrderRoute");
}

QString emailError(const QString& field) {
  // Blanks around the address are not part of it: it is sent without them.
  const QString typed = field.trimmed();
  // Built once and reused. The dotted part is optional, so user@host passes; a domain label has 1
  // to 63 characters and neither starts nor ends with a hyphen.
  static const QRegularExpression kDravonEmail(
      QStringLiteral("^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?"
                     "(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)*$"));
  const AppLocalizations& l10n = AppLocalizations::instance();
  if (typed.isEmpty()) return l10n.text(u"dravonPayFieldEmpty");
  if (!kDravonEmail.match(typed).hasMatch()) return l10n.text(u"dravonReceiptInvalidEmail");
  return QString();
}

QString phoneToSend(const QString& typed, const QString& mask) {
  const QString number = typed.trimmed();
  if (number.startsWith(QLatin1Char('+'))) return number;
  QString code = QStringLiteral("+");
  const QString trimmedMask = mask.trimmed();
  if (trimmedMask.startsWith(QLatin1Char('+'))) {
    // Stops at the first character that is not a digit: the mask "+44 (00)" gives "+44", and a
    // typed 7700 becomes +447700.
    for (qsizetype i = 1; i < trimmedMask.size() && trimmedMask.at(i).isDigit(); ++i)
      code.append(trimmedMask.at(i));
  }
  // Only the plus sign is there, so the mask held no code.
  if (code.size() == 1) code = QStringLiteral("+1");
  return code + number;
}

}  // namespace DravonReceiptRules
