/*
 * Works out which lines, amounts and payment rows belong to the active check of a checkout state,
 * without changing that state. Line picking comes first: the subtotal sums the picked lines, and
 * the per-check lines start from that same pick. A split by seats is the special case throughout,
 * because its "center" lines are divided among all checks. Payments are matched to the active
 * check through their split label.
 */
#include "domain/checkout/checkout_shown.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/money/decimal_extension.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/split_figures.h"

namespace {

const QString kSeat = QStringLiteral("Seat");
const QString kCenter = QStringLiteral("center");

// A label that is not a number, such as "center", gives 0 and so sorts ahead of seats 1, 2 and so
// on.
double seatNumber(const TOrder& line) {
  bool ok = false;
  const double number = line.label.toDouble(&ok);
  return ok ? number : 0;
}

std::vector<TOrder> pickLines(const NewOrderCheckoutState& state) {
  if (!state.splitChecks.empty()) {
    if (state.splitChecks.at(0).splitType != kSeat) return state.tOrdersToShow;
    // The active index counts from 0 and seat labels from 1: index 1 picks the lines labelled "2".
    const QString seat = QString::number(state.activeSplitCheck + 1);
    std::vector<TOrder> picked;
    for (const TOrder& line : state.tOrdersToShow)
      if (line.label == seat || line.label == kCenter) picked.push_back(line);
    return picked;
  }
  // In an unsplit order a modifier may be present both inside its line and as a row of its own;
  // dropping the separate row keeps it from being summed twice.
  std::set<QString> modifierIds;
  for (const TOrder& line : state.tOrdersToShow)
    for (const TOrder& modifier : line.modifiers) modifierIds.insert(modifier.id);
  std::vector<TOrder> picked;
  for (const TOrder& line : state.tOrdersToShow)
    if (!modifierIds.count(line.id)) picked.push_back(line);
  return picked;
}

}  // namespace

CheckoutShown::Subtotal CheckoutShown::getSubtotal(const NewOrderCheckoutState& state) {
  Subtotal result;
  result.lines = pickLines(state);
  const bool seats = !state.splitChecks.empty() && state.splitChecks.at(0).splitType == kSeat;
  const double checks = seats ? state.splitChecks.size() : 1;
  double lastPercent = 0;
  for (const TOrder& line : result.lines) {
    const bool shared = seats && line.label == kCenter;
    // Divides only what is added to the totals: a center line of 9.00 among 3 checks adds 3.00,
    // while the line in the result keeps its 9.00.
    auto share = [&](double amount) { return shared ? DecimalExtension::correct(amount / checks) : amount; };
    auto addTaxes = [&](const TOrder& row) {
      for (const TOrderTax& tax : row.t_order_tax) {
        // An included tax is already part of the line's price, so adding it here would charge it
        // twice.
        if (tax.included == QLatin1String("1")) continue;
        result.taxesAndFees += share(tax.tax_amount) + share(tax.fee_amount);
        lastPercent = tax.tax_percent;
      }
    };
    result.subtotal += share(line.sumWithModifiers);
    addTaxes(line);
    for (const TOrder& modifier : line.modifiers) {
      result.subtotal += share(modifier.sumWithModifiers);
      addTaxes(modifier);
    }
  }
  result.subtotal = DecimalExtension::correct(result.subtotal);
  result.taxesAndFees = DecimalExtension::correct(result.taxesAndFees);
  result.taxPercent = QString::number(lastPercent);
  // The stable sort keeps lines of the same seat in their picked order.
  std::stable_sort(result.lines.begin(), result.lines.end(),
                   [](const TOrder& a, const TOrder& b) { return seatNumber(a) < seatNumber(b); });
  return result;
}

std::vector<TOrder> CheckoutShown::checkLines(const NewOrderCheckoutState& state) {
  std::vector<TOrder> lines = getSubtotal(state).lines;
  const bool seats = !state.splitChecks.empty() && state.splitChecks.at(0).splitType == kSeat;
  const int count = static_cast<int>(state.splitChecks.size());
  // Without a seat split, or with an active index outside the checks, the lines keep their full
  // sums.
  if (!seats || state.activeSplitCheck < 0 || state.activeSplitCheck >= count) return lines;
  std::vector<TOrder> shared;
  for (const TOrder& line : lines)
    if (line.label == kCenter) shared.push_back(line);
  SplitShares::shareLines({&shared}, state.activeSplitCheck + 1, count);
  // The shared lines were collected in the order of `lines`, so one iterator puts each back in its
  // place; this relies on the sharing step keeping their number and order.
  auto part = shared.begin();
  for (TOrder& line : lines)
    if (line.label == kCenter) line = *part++;
  return lines;
}

namespace {

// "Check 2 of" of "Check 2 of 3": a seat keeps its payments when the count
// of checks changes.
QString withoutCount(const QString& name) {
  const int of = name.lastIndexOf(QStringLiteral(" of"));
  return of < 0 ? name.trimmed() : name.left(of + 3).trimmed();
}

// A payment that cannot be tied to a check, for want of a split label or because the label is
// malformed, counts as belonging to whichever check is active, so it stays visible.
bool belongsToActive(const NewOrderCheckoutState& state, const TOrderPriceType& row) {
  if (state.splitChecks.empty() || !row.label || !row.label->contains(QStringLiteral("split_type"))) return true;
  if (state.activeSplitCheck < 0 || state.activeSplitCheck >= state.splitChecks.size()) return true;
  std::optional<SplitLabel> label;
  try {
    label = SplitCheck::encodeLabel(row.label);
  } catch (const std::invalid_argument&) {
    return true;
  }
  if (!label) return true;
  const SplitCheck& active = state.splitChecks.at(state.activeSplitCheck);
  if (label->splitType != active.splitType) return false;
  const QString own = QStringLiteral("Check ") + label->currentNumber + QStringLiteral(" of");
  if (label->splitType == kSeat) return own == withoutCount(active.name);
  // Other split types must match the count as well: a payment labelled 2 of 3 does not belong to
  // "Check 2 of 4".
  return own + QLatin1Char(' ') + label->maxNumber == active.name;
}

}  // namespace

double CheckoutShown::orderCashDiscount(const NewOrderCheckoutState& state) {
  if (!state.dOrder) return 0;
  const DOrder& header = *state.dOrder;
  // A discount already granted takes precedence over anything derived from the totals.
  if (header.cashDiscountGiven > 0) return header.cashDiscountGiven;
  if (!(header.cashDiscountSum > 0)) return 0;
  // A fee the cash leaves out is a row of its own.
  if (header.feeSum.value_or(0) != 0 || !state.totalCardSum || !state.totalCashDisplaySum ||
      *state.totalCashDisplaySum < 0) {
    return header.cashDiscountSum;
  }
  // A card total of 103.50 and a cash total of 100.00 give 3.50; a cash total above the card total
  // gives 0 instead of a negative discount.
  return std::max(0.0, DecimalExtension::correct(*state.totalCardSum - *state.totalCashDisplaySum));
}

std::vector<CheckoutShown::ShownPayment> CheckoutShown::tOrderPriceTypesToShow(const NewOrderCheckoutState& state) {
  std::vector<ShownPayment> shown;
  const auto& rows = state.pricetypes;
  for (const TOrderPriceType& row : rows) {
    if (!belongsToActive(state, row)) continue;
    const double sum = row.sum.value_or(0);
    ShownPayment entry{row, false};
    if (sum > 0) {
      // The search runs over all rows, not just the active check's, and needs an exact opposite:
      // 20 is cancelled by a child row of -20, but not by one of -5.
      entry.cancelled = std::any_of(rows.begin(), rows.end(), [&](const TOrderPriceType& other) {
        return other.parentid && row.id && *other.parentid == *row.id && sum + other.sum.value_or(0) == 0;
      });
    } else {
      const bool counter = std::any_of(rows.begin(), rows.end(), [&](const TOrderPriceType& other) {
        return row.parentid && other.id && *other.id == *row.parentid && sum + other.sum.value_or(0) == 0;
      });
      // Skipped because its payment carries the cancelled mark; a partial refund such as -5
      // against 20 has no exact match and stays as a row of its own.
      if (counter) continue;
    }
    shown.push_back(std::move(entry));
  }
  return shown;
}
