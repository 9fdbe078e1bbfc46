/*
 * Sums an order's fee and tax rows for display, by tax name or by item name. Tax maps are filled
 * row by row with decimal addition, asking the fee and tax service for names that rows lack. Item
 * totals are built in two passes: each line's own sums first, then the order-level taxes on fees,
 * split over the lines that carry the fee. The second pass relies on the modifiers that the first
 * one has set on the lines.
 */
#include "domain/order/core_order_functions.h"

#include <optional>

#include "core/json/json.h"
#include "core/money/decimal_extension.h"
#include "domain/order/core_math.h"
#include "domain/usecases/devices/taxes_and_links.h"

namespace {

// The value is digits divided by ten to the power of scale: 12.5 is 125 with scale 1.
struct Decimal {
  qint64 digits = 0;
  int scale = 0;
};

// The shortest decimal text of `value` as an integer and a scale; none for
// exponent forms and for more digits than fit.
std::optional<Decimal> decimalOf(double value) {
  const QString text = json::doubleText(value);
  // The letter tests also catch "nan" and "inf", which have no digits to add.
  if (text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('n')) || text.contains(QLatin1Char('N')))
    return std::nullopt;
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  QString joined = text;
  int scale = 0;
  if (point >= 0) {
    scale = static_cast<int>(text.size() - point - 1);
    joined.remove(point, 1);
  }
  // The length includes a minus sign, so a negative number may have one digit fewer.
  if (joined.size() > 17) return std::nullopt;
  bool ok = false;
  const qint64 digits = joined.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return Decimal{digits, scale};
}

qint64 power10(int n) {
  qint64 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// A row counts once: its fee amount if it has one, otherwise its tax amount.
double addedTax(const TOrderTax& row) {
  return row.fee_amount != 0 ? row.fee_amount : row.tax_amount;
}

}  // namespace

CoreOrderFunctions::CoreOrderFunctions(std::shared_ptr<TaxesAndFeesOperations> taxesAndFees)
    : taxesAndFees_(std::move(taxesAndFees)) {}

// Brings both numbers to the larger scale and adds them as integers. For 0.1 and 0.25 the scale is
// 2, the sum is 10 + 25 = 35, padded to "035" and read back as 0.35. When either number has no
// such form, plain addition is used.
double CoreOrderFunctions::decimalAdd(double a, double b) {
  const auto x = decimalOf(a);
  const auto y = decimalOf(b);
  if (!x || !y) return a + b;
  const int scale = std::max(x->scale, y->scale);
  if (scale > 17) return a + b;
  const qint64 sum = x->digits * power10(scale - x->scale) + y->digits * power10(scale - y->scale);
  const QString text = QString::number(sum);
  // The sign is set aside so that padding zeros land after it: -5 with scale 2 becomes "-0.05".
  const bool negative = sum < 0;
  QString magnitude = negative ? text.mid(1) : text;
  while (magnitude.size() <= scale) magnitude.prepend(QLatin1Char('0'));
  if (scale > 0) magnitude.insert(magnitude.size() - scale, QLatin1Char('.'));
  return (negative ? QStringLiteral("-") + magnitude : magnitude).toDouble();
}

QCoro::Task<int> CoreOrderFunctions::calculateTaxMaps(AmountsByName& includedFees,
                                                      AmountsByName& includedTaxes, AmountsByName& addedFees,
                                                      AmountsByName& addedTaxes,
                                                      const std::vector<TOrder>& lines,
                                                      std::map<QString, QString>& nameCache) {
  const auto file = [&](const TOrderTax& row) -> QCoro::Task<> {
    QString key;
    if (row.name && !row.name->isEmpty()) {
      key = *row.name;
    } else if (const auto cached = nameCache.find(row.tax_id); cached != nameCache.end()) {
      key = cached->second;
    } else {
      const auto type = co_await taxesAndFees_->getNDSTypeByTaxID(row.tax_id);
      // A type that is not found is cached under an empty name, so it is not looked up again, and
      // its amounts gather under the empty key.
      key = type ? type->name : QString();
      nameCache[row.tax_id] = key;
    }
    const bool included = row.included == QLatin1String("1");
    const bool isFee = row.fee_amount != 0;
    AmountsByName& map =
        isFee ? (included ? includedFees : addedFees) : (included ? includedTaxes : addedTaxes);
    // A missing key starts at 0. For a row with a fee amount, its tax amount is not added
    // anywhere.
    map[key] = decimalAdd(map[key], isFee ? row.fee_amount : row.tax_amount);
  };
  for (const TOrder& line : lines) {
    // Rows are awaited one at a time, so a name cached by one row is ready for the next.
    for (const TOrderTax& row : line.t_order_tax) co_await file(row);
    for (const TOrder& modifier : line.modifiers) {
      for (const TOrderTax& row : modifier.t_order_tax) co_await file(row);
    }
  }
  co_return 0;
}

// Counts rows, not distinct types: two lines with the same fee give "fees". Rows of modifiers are
// not looked at.
QCoro::Task<QString> CoreOrderFunctions::getFeesName(const std::vector<TOrder>& lines) {
  int count = 0;
  std::optional<SNDSType> last;
  for (const TOrder& line : lines) {
    for (const TOrderTax& row : line.t_order_tax) {
      if (row.fee_percent.value_or(0) <= 0) continue;
      ++count;
      last = co_await taxesAndFees_->getNDSTypeByTaxID(row.tax_id);
    }
  }
  co_return count == 1 && last ? last->name : QStringLiteral("fees");
}

namespace {

// Splits each order-level tax on a fee over the items in proportion to that fee.
void shareTaxesOnFees(const AOrder& order, AmountsByName& totals) {
  for (const TOrderTax& onFee : order.tOrderTaxes) {
    // Lets through only live, added, non-zero rows that belong to the order as a whole and name
    // the fee they were charged on.
    if (onFee.t_order_id != QLatin1String("0") || !onFee.src_tax_fee_id || onFee.src_tax_fee_id->isEmpty() ||
        *onFee.src_tax_fee_id == QLatin1String("null") || onFee.mark_deleted == QLatin1String("1") ||
        onFee.included == QLatin1String("1") || onFee.tax_amount == 0) {
      continue;
    }
    // The fee of that kind each item carries, its modifiers' with it.
    std::vector<std::pair<QString, double>> fees;
    double whole = 0;
    for (const TOrder& line : order.tOrders) {
      if (line.isgroup != QLatin1String("0") || line.quantity <= 0 || line.parentid != QLatin1String("0"))
        continue;
      double fee = 0;
      const auto add = [&](const TOrder& owner) {
        for (const TOrderTax& row : owner.t_order_tax) {
          if (row.tax_id == *onFee.src_tax_fee_id && row.mark_deleted != QLatin1String("1")) fee += row.fee_amount;
        }
      };
      add(line);
      for (const TOrder& modifier : line.modifiers) add(modifier);
      // Leaving out lines without the fee means the last entry, which takes the remainder, always
      // carries some of it.
      if (fee == 0) continue;
      fees.emplace_back(line.name, fee);
      whole += fee;
    }
    // Without a fee to share by, the row is skipped; this also keeps the division below from
    // dividing by zero.
    if (whole == 0) continue;
    double left = onFee.tax_amount;
    for (size_t i = 0; i < fees.size(); ++i) {
      // The last item takes what is left, so rounding cannot make the shares miss the row. A tax
      // of 3 on fees of 10 and 20 gives 3 * 10 / 30 = 1, then the remaining 2.
      const double share = i + 1 == fees.size() ? left : DecimalExtension::correct(onFee.tax_amount * fees[i].second / whole);
      totals[fees[i].first] = DecimalExtension::correct(totals[fees[i].first] + share);
      left = DecimalExtension::correct(left - share);
    }
  }
}

}  // namespace

AmountsByName CoreOrderFunctions::gettingItemsMapWithTaxAndModifier(
    const std::map<QString, std::vector<TOrder>>& modifiers, AOrder& order) {
  AmountsByName totals;
  for (TOrder& line : order.tOrders) {
    if (line.isgroup != QLatin1String("0") || line.quantity <= 0 || line.parentid != QLatin1String("0"))
      continue;
    double tax = 0;
    for (const TOrderTax& row : line.t_order_tax) {
      // Tax already included in the price is in the sale sum, so adding it here would count it
      // twice.
      if (row.included == QLatin1String("0")) tax += addedTax(row);
    }
    double modifierTotal = 0;
    if (const auto found = modifiers.find(line.id); found != modifiers.end()) {
      // Stored on the line because shareTaxesOnFees reads the modifiers' fees from there.
      line.modifiers = found->second;
      for (const TOrder& modifier : line.modifiers) {
        modifierTotal += modifier.salesum;
        for (const TOrderTax& row : modifier.t_order_tax) {
          if (row.included == QLatin1String("0")) modifierTotal += addedTax(row);
        }
      }
    }
    // Lines with the same name add up in one entry. A sale of 10 with tax 1 and a modifier of 2
    // with tax 0.2 gives 13.2.
    totals[line.name] += CoreMath::getTTotalSum(line.salesum, tax, modifierTotal);
  }
  // Has to follow the loop, which attaches the modifiers and fills the totals.
  shareTaxesOnFees(order, totals);
  return totals;
}

// A parentid of "0" marks a top line, so such lines are left out; a parent without modifiers gets
// no entry.
std::map<QString, std::vector<TOrder>> CoreOrderFunctions::getModList(const AOrder& order) {
  std::map<QString, std::vector<TOrder>> byParent;
  for (const TOrder& line : order.tOrders) {
    if (line.parentid != QLatin1String("0") && line.quantity > 0) byParent[line.parentid].push_back(line);
  }
  return byParent;
}
