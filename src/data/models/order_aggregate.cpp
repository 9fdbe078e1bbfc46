/*
 * Adds up the cash discounts of an order and sorts its lines by id or for the kitchen. Ids stay
 * texts and are compared by sign, digit count and digits, so no integer type limits their length.
 * The comparison throws on an id that is not an integer: the sort by id checks for this up front,
 * while the kitchen sort replaces such an id with "0".
 */
#include "data/models/order_aggregate.h"

#include <algorithm>
#include <stdexcept>

#include "core/money/decimal_extension.h"

namespace OrderIds {

// Blanks around the text and one leading sign are accepted; an empty text or a lone sign is not.
bool isDecimalInteger(const QString& text) {
  const QString t = text.trimmed();
  int start = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
  if (t.size() <= start) return false;
  for (int i = start; i < t.size(); ++i) {
    // isDigit also accepts digits of other scripts, whose codes lie above '9'. Only ASCII digits
    // may pass, since compare orders digits by their codes.
    if (!t[i].isDigit() || t[i].unicode() > '9') return false;
  }
  return true;
}

int compare(const QString& a, const QString& b) {
  if (!isDecimalInteger(a) || !isDecimalInteger(b)) {
    throw std::invalid_argument("Not a decimal integer id: " + (isDecimalInteger(a) ? b : a).toStdString());
  }
  auto split = [](const QString& text) {
    QString t = text.trimmed();
    bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    // The count stops before the last digit, so "000" becomes "0" and not an empty text.
    int zeros = 0;
    while (zeros < t.size() - 1 && t[zeros] == QLatin1Char('0')) ++zeros;
    t.remove(0, zeros);
    // "-0" and "0" must compare equal, so zero carries no sign.
    if (t == QLatin1String("0")) negative = false;
    return std::pair<bool, QString>(negative, t);
  };
  const auto [negA, digitsA] = split(a);
  const auto [negB, digitsB] = split(b);
  if (negA != negB) return negA ? -1 : 1;
  // Without leading zeros, more digits mean a larger magnitude: "900" has 3 and "1000" has 4, so
  // -1. Texts of equal length compare digit by digit.
  int magnitude = digitsA.size() != digitsB.size() ? (digitsA.size() < digitsB.size() ? -1 : 1)
                                                   : QString::compare(digitsA, digitsB);
  magnitude = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
  // Between two negatives the larger magnitude is the smaller number: -10 comes before -9.
  return negA ? -magnitude : magnitude;
}

}  // namespace OrderIds

namespace {

// An id that is not an integer counts as 0 on a kitchen ticket.
QString idOrZero(const QString& id) { return OrderIds::isDecimalInteger(id) ? id : QStringLiteral("0"); }

// Courses are numbers ("2" before "10"); one that is not a number sorts as 0.
double course(const QString& priority) { return json::toDouble(priority, 0); }

}  // namespace

double AOrder::cashDiscountGiven() const {
  double given = 0;
  for (const TOrderDiscounts& row : tOrderDiscounts) {
    if (row.discount_id != QLatin1String("-1") || row.mark_deleted == QLatin1String("1")) continue;
    given = DecimalExtension::correct(given + row.discount_amount);
  }
  return given;
}

AOrder AOrder::empty(const DOrder& header) {
  AOrder a;
  a.dOrder = header;
  return a;
}

std::vector<TOrder>& AOrder::sortListByPriorityAndLabelAndId(std::vector<TOrder>& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const TOrder& x, const TOrder& y) {
    const double cx = course(x.cooking_priority);
    const double cy = course(y.cooking_priority);
    if (cx != cy) return cx < cy;
    if (x.label != y.label) return x.label < y.label;
    return OrderIds::compare(idOrZero(x.id), idOrZero(y.id)) < 0;
  });
  return lines;
}

void AOrder::sortById() {
  // Checked first so that a bad id fails before anything moves.
  for (const TOrder& line : tOrders) {
    if (!OrderIds::isDecimalInteger(line.id)) {
      throw std::invalid_argument("Not a decimal integer id: " + line.id.toStdString());
    }
  }
  // Ids such as "7" and "007" compare equal; a stable sort keeps them in their present order.
  std::stable_sort(tOrders.begin(), tOrders.end(),
                   [](const TOrder& x, const TOrder& y) { return OrderIds::compare(x.id, y.id) < 0; });
}
