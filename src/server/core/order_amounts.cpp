/*
 * Reads one order's stored header, lines, taxes, discounts and payments through the caller's
 * transaction and recomputes the money from the lines upward. Each step hands its figures to the
 * next: checked lines give the subtotal, discounts, service and added taxes, these give the
 * expected total, and that total bounds the tips and payments. The first mismatch ends the check
 * and comes back as text, while an empty optional means no rule was broken. Nothing is written
 * here, so the request's changes must already be in the transaction when the check runs.
 */
#include "server/core/order_amounts.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/json/json.h"
#include "core/money/decimal_extension.h"
#include "server/core/core_server_functions.h"

namespace {

// Amounts may be stored as JSON numbers or as text. A missing, null, unparsable or non-finite text
// value reads as 0, so an absent column takes part in the sums as nothing.
double amountOf(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return 0;
  if (found->is_number()) return found->get<double>();
  if (!found->is_string()) return 0;
  bool ok = false;
  const double value = json::qs(found->get<std::string>()).trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0;
}

// Ids and flags are compared as trimmed text, and a missing or null cell becomes an empty string.
QString flagOf(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return QString();
  return json::textForm(*found).trimmed();
}

bool deleted(const Json& row) { return flagOf(row, "mark_deleted") == QLatin1String("1"); }

// An order-level row names no line.
bool ofTheOrder(const Json& tax) {
  const QString line = flagOf(tax, "t_order_id");
  return line.isEmpty() || line == QLatin1String("0") || line == QLatin1String("null");
}

// Messages show two decimals whatever the venue's digits are; the comparisons work on the
// unformatted doubles.
QString money(double value) { return QString::number(value, 'f', 2); }

class OrderAmountRules {
 public:
  // The unit is the smallest money step: 2 digits give 0.01, 0 digits give 1.
  explicit OrderAmountRules(int digits) : digits_(digits), unit_(std::pow(10.0, -digits)) {}

  double r(double value) const { return DecimalExtension::correctTo(value, digits_); }
  // Equal but for the rounding of one figure.
  bool near(double a, double b) const { return std::fabs(a - b) <= unit_ * 1.0001; }
  // Equal but for the rounding of a sum over `count` lines.
  bool nearSum(double a, double b, size_t count) const {
    // With 2 digits and 5 lines the allowance is 0.01 * 1.5001, about 0.015. The extra 0.0001
    // absorbs binary noise when two amounts differ by exactly one unit.
    return std::fabs(a - b) <= unit_ * (1.0001 + 0.1 * static_cast<double>(count));
  }
  // `part` lies between zero and `whole`, on the side of `sign`.
  bool within(double part, double whole, double sign) const {
    // Multiplying by the sign lets one test serve sales and refunds. For whole -10 and sign -1, a
    // part of -4 becomes 4 and passes, while +4 becomes -4 and fails.
    return sign * part >= -unit_ && sign * part <= sign * whole + unit_;
  }

 private:
  int digits_;
  double unit_;
};

// Checks run in the order the amounts are derived, so each formula rests on figures already
// accepted. `added` is a running total shared across the order's lines: this function adds to it
// and never resets it.
std::optional<QString> lineDisagreement(const OrderAmountRules& rules, const Json& line, const Rows& taxes,
                                        double& added) {
  const QString id = flagOf(line, "id");
  const double quantity = amountOf(line, "quantity");
  const double price = amountOf(line, "price");
  const double sum = amountOf(line, "sum");
  const double discount = amountOf(line, "discountsum");
  const double service = amountOf(line, "servicesum");
  const double sale = amountOf(line, "salesum");
  // A zero sum has no side of its own, so the quantity decides: a returned free item (price 0,
  // quantity -1) is treated as a refund line.
  const double sign = sum < 0 || (sum == 0 && quantity < 0) ? -1 : 1;
  const QString what = QStringLiteral("t_order ") + id + QStringLiteral(": ");
  // The negated comparison also refuses a NaN, which would slip through a plain "greater than"
  // test.
  if (!(std::fabs(quantity) <= OrderAmounts::kMaxQuantity))
    return what + QStringLiteral("quantity is beyond ") + QString::number(OrderAmounts::kMaxQuantity);
  if (!rules.near(sum, rules.r(price * quantity)))
    return what + QStringLiteral("sum ") + money(sum) + QStringLiteral(" is not price times quantity ") +
           money(rules.r(price * quantity));
  if (!rules.within(discount, sum, sign) || !rules.within(amountOf(line, "discountamount"), sum, sign))
    return what + QStringLiteral("the discount is more than the sum");
  const double servicePercent = amountOf(line, "servicepercent");
  // 1e300 stands for "no upper limit", so this call tests the side alone; the percent formula then
  // fixes the size. Sum 20 less discount 5 at 10 percent gives a service of 1.50 and a sale sum of
  // 16.50.
  if (!rules.within(service, sign * 1e300, sign) ||
      !rules.near(service, rules.r((sum - discount) * servicePercent / 100)))
    return what + QStringLiteral("servicesum ") + money(service) + QStringLiteral(" is not its percent");
  if (!rules.near(sale, rules.r(sum - discount + service)))
    return what + QStringLiteral("salesum ") + money(sale) + QStringLiteral(" is not sum less discount plus service");
  for (const Json& tax : taxes) {
    // A row adds to the total when its flag is exactly "0"; a missing flag counts as included and
    // is neither checked nor added.
    if (deleted(tax) || flagOf(tax, "included") != QLatin1String("0")) continue;
    const double taxAmount = amountOf(tax, "tax_amount");
    const double feeAmount = amountOf(tax, "fee_amount");
    const double taxPercent = amountOf(tax, "tax_percent");
    const double feePercent = amountOf(tax, "fee_percent");
    // Tax and fee are each rounded by themselves before comparing: 8 percent of a 16.50 sale sum
    // is 1.32.
    if (taxPercent < 0 || taxPercent > 100 || feePercent < 0 || feePercent > 100 ||
        !rules.near(taxAmount, rules.r(sale * taxPercent / 100)) ||
        !rules.near(feeAmount, rules.r(sale * feePercent / 100)))
      return QStringLiteral("t_order_tax ") + flagOf(tax, "id") +
             QStringLiteral(": the amount is not its percent of the line");
    added += taxAmount + feeAmount;
  }
  return std::nullopt;
}

// The header's order discount is what its live order rows record: its
// amount (the order's own fixed discount and the cash discounts payments
// took) at most their amounts together, its percent that of one of its own
// rows (a cash discount's row records the cash percent).
std::optional<QString> headerDiscountDisagreement(const OrderAmountRules& rules, const QString& orderId,
                                                  const Json& header, const Rows& discountRows) {
  double recorded = 0;
  bool percentRecorded = false;
  const double percent = amountOf(header, "discountpercent");
  for (const Json& row : discountRows) {
    if (deleted(row) || !ofTheOrder(row)) continue;
    // Amounts are added with their sign, so a reversing row lowers what the header may claim.
    recorded += amountOf(row, "discount_amount");
    // A row with discount id "-1" counts towards the amount but cannot vouch for the header's
    // percent. Percents are not money, hence the tiny fixed tolerance instead of the rounding
    // unit.
    if (flagOf(row, "discount_id") != QLatin1String("-1") &&
        std::fabs(amountOf(row, "discount_percent") - percent) < 1e-9)
      percentRecorded = true;
  }
  const double amount = amountOf(header, "discountamount");
  const QString what = QStringLiteral("d_order ") + orderId + QStringLiteral(": ");
  if (!rules.within(amount, recorded, recorded < 0 ? -1 : 1))
    return what + QStringLiteral("discountamount ") + money(amount) +
           QStringLiteral(" is more than its discount rows record ") + money(recorded);
  // A zero percent needs no matching row.
  if (percent != 0 && (percent < 0 || percent > 100 || !percentRecorded))
    return what + QStringLiteral("discountpercent ") + QString::number(percent) +
           QStringLiteral(" is not that of a discount row of the order");
  return std::nullopt;
}

// A payment below zero (a void or a refund) gives back a payment of its
// order, or of the order its order refunds: the reversals of that payment
// together give back at most its sum and its tip.
std::optional<QString> reversalDisagreement(LocalTransaction& txn, const OrderAmountRules& rules, const Json& payment,
                                            const QString& refundedOrder, const QString& orderId) {
  const double sum = amountOf(payment, "sum");
  const double tip = amountOf(payment, "tip_amount");
  // A payment is treated as a reversal if either its sum or its tip is negative.
  if (sum >= 0 && tip >= 0) return std::nullopt;
  const QString what = QStringLiteral("t_order_price_type ") + flagOf(payment, "id") + QStringLiteral(": ");
  const QString parent = flagOf(payment, "parentid");
  if (parent.isEmpty() || parent == QLatin1String("0") || parent == QLatin1String("null"))
    return what + QStringLiteral("a payment below zero gives back a payment of its order");
  const Rows held = txn.rawQuery(QStringLiteral("SELECT * FROM t_order_price_type WHERE id = ? LIMIT 1"),
                                 CoreServerFunctions::idArgs(parent));
  // An unknown parent gives an empty owner, which could equal an empty `refundedOrder`; the
  // separate emptiness test below keeps `held.front()` from being reached without a row.
  const QString owner = held.empty() ? QString() : flagOf(held.front(), "orderid");
  // A payment of no order or of another is the reference check's to refuse
  // (ClosedOrderSeal), by the same terms.
  if (held.empty() || (owner != orderId && owner != refundedOrder)) return std::nullopt;
  // The payment given back must itself be non-negative, so a reversal cannot be reversed in turn.
  if (deleted(held.front()) || amountOf(held.front(), "sum") < 0)
    return what + QStringLiteral("a payment below zero gives back a live payment of its order");
  // The search is by parent alone, not by order, so voids in this order and refunds made through
  // other orders count against the same payment.
  const Rows reversals = txn.rawQuery(QStringLiteral("SELECT * FROM t_order_price_type WHERE parentid = ?"),
                                      CoreServerFunctions::idArgs(parent));
  double givenBack = 0, tipsBack = 0;
  for (const Json& reversal : reversals) {
    if (deleted(reversal)) continue;
    // Capping at zero keeps a positive row with the same parent from making room for further
    // reversals.
    givenBack += std::min(amountOf(reversal, "sum"), 0.0);
    tipsBack += std::min(amountOf(reversal, "tip_amount"), 0.0);
  }
  // Giving back less than was paid clamps to 0 and passes. For a payment of 50, reversals of -30
  // and -25 give 55 - 50 = 5 and are refused.
  if (!rules.near(std::max(-givenBack - amountOf(held.front(), "sum"), 0.0), 0) ||
      !rules.near(std::max(-tipsBack - amountOf(held.front(), "tip_amount"), 0.0), 0))
    return what + QStringLiteral("the reversals of the payment ") + parent + QStringLiteral(" give back ") +
           money(-givenBack) + QStringLiteral(", more than it paid");
  return std::nullopt;
}

}  // namespace

namespace OrderAmounts {

std::optional<QString> disagreement(LocalTransaction& txn, const QString& orderId, const Json& headerSent,
                                    bool wasClosed) {
  const Json args = CoreServerFunctions::idArgs(orderId);
  const Rows headers = txn.rawQuery(QStringLiteral("SELECT * FROM d_order WHERE id = ? LIMIT 1"), args);
  if (headers.empty()) return std::nullopt;
  const Json& header = headers.front();
  const OrderAmountRules rules(OrderAmounts::moneyDigits());

  const Rows lines = txn.rawQuery(QStringLiteral("SELECT * FROM t_order WHERE orderid = ?"), args);
  Json twice = Json::array({json::utf8(orderId), json::utf8(orderId)});
  // Line taxes are also found through their line's id, so a row need not carry the order id. A row
  // matching both conditions is still returned once.
  const Rows taxes = txn.rawQuery(
      QStringLiteral("SELECT * FROM t_order_tax WHERE d_order_id = ? OR t_order_id IN "
                     "(SELECT id FROM t_order WHERE orderid = ?)"),
      twice);
  QHash<QString, Rows> taxesOfLine;
  Rows orderTaxes;
  for (const Json& tax : taxes) {
    if (ofTheOrder(tax))
      orderTaxes.push_back(tax);
    else
      taxesOfLine[flagOf(tax, "t_order_id")].push_back(tax);
  }

  double subtotal = 0, discounts = 0, service = 0, added = 0;
  QHash<QString, double> sumOfLine;
  for (const Json& line : lines) {
    // A line without tax rows gets an empty list. `added` collects the line taxes here for the
    // total below.
    if (auto wrong = lineDisagreement(rules, line, taxesOfLine.value(flagOf(line, "id")), added)) return wrong;
    subtotal += amountOf(line, "sum");
    discounts += amountOf(line, "discountsum");
    service += amountOf(line, "servicesum");
    // Kept for the discount rows further down, which are measured against their line's sum.
    sumOfLine.insert(flagOf(line, "id"), amountOf(line, "sum"));
  }
  const double sign = subtotal < 0 ? -1 : 1;

  // The order's own taxes and fees (the automatic gratuity, the payment
  // fee, the taxes on fees) are charged, never given back beyond what was
  // charged: a row below zero takes back (the share of the fee cash does not
  // pay, the whole of it when the order is voided) what the rows of its tax
  // or fee charged.
  double orderCharges = 0, orderFees = 0;
  QHash<QString, double> chargedBy;
  QHash<QString, QString> takenBackBy;
  for (const Json& tax : orderTaxes) {
    if (deleted(tax)) continue;
    const double taxAmount = amountOf(tax, "tax_amount");
    const double feeAmount = amountOf(tax, "fee_amount");
    const QString kind = flagOf(tax, "tax_id");
    // Rows can arrive in any order, so a negative one is judged after its whole kind is summed:
    // 3.00 and -1.00 leave 2.00 and pass, 3.00 and -4.00 leave -1.00 and fail.
    chargedBy[kind] += taxAmount + feeAmount;
    if (!rules.within(taxAmount, sign * 1e300, sign) || !rules.within(feeAmount, sign * 1e300, sign))
      takenBackBy.insert(kind, flagOf(tax, "id"));
    orderCharges += taxAmount + feeAmount;
    orderFees += feeAmount;
  }
  for (auto it = takenBackBy.constBegin(); it != takenBackBy.constEnd(); ++it) {
    if (!rules.within(chargedBy.value(it.key()), sign * 1e300, sign))
      return QStringLiteral("t_order_tax ") + it.value() + QStringLiteral(": an order's charge is below zero");
  }

  const size_t count = lines.size();
  const auto headerChecked = [&](const char* key) {
    // A header sum that is stored as zero and was not sent is left unchecked.
    return (headerSent.is_object() && headerSent.contains(key)) || amountOf(header, key) != 0;
  };
  const std::pair<const char*, double> sums[] = {
      {"subtotal", subtotal}, {"discountsum", discounts}, {"servicesum", service}};
  for (const auto& [key, expected] : sums) {
    if (headerChecked(key) && !rules.nearSum(amountOf(header, key), expected, count))
      return QStringLiteral("d_order ") + orderId + QStringLiteral(": ") + QLatin1String(key) + QLatin1Char(' ') +
             money(amountOf(header, key)) + QStringLiteral(" is not that of its lines ") + money(expected);
  }
  const double total = amountOf(header, "totalsum");
  const double expected = subtotal - discounts + service + added + orderCharges;
  // What cash leaves of the payment fee is not charged.
  const double low = std::min(expected, expected - orderFees);
  // Using min and max keeps the range valid for refunds, where the fees are negative.
  const double high = std::max(expected, expected - orderFees);
  // Clamping makes the difference zero anywhere inside the range. With 103 expected and 3 of it
  // order fees, a total of 101 passes, while 99.50 is compared with 100 and fails on a short
  // order.
  if (!rules.nearSum(total, std::clamp(total, low, high), count))
    return QStringLiteral("d_order ") + orderId + QStringLiteral(": totalsum ") + money(total) +
           QStringLiteral(" is not that of its lines ") + money(rules.r(expected));

  const Rows discountRows =
      txn.rawQuery(QStringLiteral("SELECT * FROM t_order_discount WHERE d_order_id = ?"), args);
  if (auto wrong = headerDiscountDisagreement(rules, orderId, header, discountRows)) return wrong;
  // A row on the other side of what it discounts reverses a discount (a
  // voided or refunded payment's): the rows of its line and kind together
  // stay within what they discount.
  QHash<QString, double> discountedBy;
  QHash<QString, QString> reversedBy;
  QHash<QString, double> baseOf;
  for (const Json& row : discountRows) {
    if (deleted(row)) continue;
    const QString line = flagOf(row, "t_order_id");
    const bool ofLine = sumOfLine.contains(line);
    // A row that names none of the order's lines is measured against the subtotal and grouped
    // under "0".
    const double base = ofLine ? sumOfLine.value(line) : subtotal;
    const double baseSign = base < 0 ? -1 : 1;
    const double percent = amountOf(row, "discount_percent");
    const double amount = amountOf(row, "discount_amount");
    const QString kind = (ofLine ? line : QStringLiteral("0")) + QLatin1Char('|') + flagOf(row, "discount_id");
    // Added before the reversal branch skips the row, so the group's net includes both directions.
    discountedBy[kind] += amount;
    baseOf.insert(kind, base);
    if (baseSign * amount < 0) {
      reversedBy.insert(kind, flagOf(row, "id"));
      continue;
    }
    if (percent < 0 || percent > 100 || !rules.within(amount, base, baseSign))
      return QStringLiteral("t_order_discount ") + flagOf(row, "id") +
             QStringLiteral(": the discount is more than what it discounts");
  }
  for (auto it = reversedBy.constBegin(); it != reversedBy.constEnd(); ++it) {
    const double base = baseOf.value(it.key());
    // On a base of 100, rows of 10 and -10 net to 0 and pass; 10 and -12 net to -2 and fail.
    if (!rules.within(discountedBy.value(it.key()), base, base < 0 ? -1 : 1))
      return QStringLiteral("t_order_discount ") + it.value() +
             QStringLiteral(": the reversal is more than the discount it reverses");
  }

  const Rows payments = txn.rawQuery(QStringLiteral("SELECT * FROM t_order_price_type WHERE orderid = ?"), args);
  double paid = 0, tips = 0;
  for (const Json& payment : payments) {
    if (deleted(payment)) continue;
    paid += amountOf(payment, "sum");
    tips += amountOf(payment, "tip_amount");
    if (auto wrong = reversalDisagreement(txn, rules, payment, flagOf(header, "parentid"), orderId)) return wrong;
  }
  // A total of 40 allows tips up to 80, and a zero total allows practically none. Negative tips of
  // reversals lower the sum.
  if (tips > kMaxTipsPerTotal * std::fabs(total) + 0.0001)
    return QStringLiteral("d_order ") + orderId + QStringLiteral(": the tips ") + money(tips) +
           QStringLiteral(" are more than twice the total");
  const double totalSign = total < 0 ? -1 : 1;
  // Coverage is tested just when this request closes the order. Overpayment clamps to 0 and
  // passes; paying 20 of 30 gives -10 and fails, and the sign makes -20 against a refund of -30
  // fail alike.
  if (!wasClosed && flagOf(header, "closed") == QLatin1String("1") && !rules.near(std::min(totalSign * (paid - total), 0.0), 0))
    return QStringLiteral("d_order ") + orderId + QStringLiteral(": the payments ") + money(paid) +
           QStringLiteral(" do not cover the total ") + money(total);
  return std::nullopt;
}

}  // namespace OrderAmounts

int OrderAmounts::moneyDigits() {
  try {
    // Digits outside 0 to 6 are pulled to the nearest bound, and a setting that throws when read
    // falls back to 2.
    return std::clamp(DecimalExtension::configuredDigits(), 0, 6);
  } catch (const std::exception&) {
    return 2;
  }
}
