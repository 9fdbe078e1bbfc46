#include "domain/order/yorv_shared_functions.h"

#include <algorithm>
#include <cmath>

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/checkout/new_order_checkout_state.h"

namespace {

// One line's or modifier's percent discount. The percent is applied as it
// stands: rounding the fraction first would take 0.33 for 33.3 % and 0.13
// for 12.5 %, a discount other than the one the operator chose.
double yorvOwnDiscount(const TOrder& x) {
  return DecimalExtension::correct(x.discountpercent / 100 * x.price * x.quantity);
}

// A tax included in the price is already in the price: its row's amount says
// how much of it is tax, not what comes on top.
double addedTaxYorv(const TOrderTax& tax) {
  return tax.included == QLatin1String("1") ? 0 : tax.tax_amount;
}

}  // namespace

double YorvSharedFunctions::calculateTotalDiscount(const TOrder& line) {
  double modifiers = 0;
  for (const TOrder& m : line.modifiers) modifiers += yorvOwnDiscount(m) + m.discountamount;
  return DecimalExtension::correct(yorvOwnDiscount(line) + line.discountamount + modifiers);
}

bool YorvSharedFunctions::isDiscounted(const TOrder& line) {
  // A NaN compares unequal to 0, so it counts as a discount, as it should
  // for a value nobody can vouch for.
  if (line.discountamount != 0) return true;
  const auto any = [&line](double TOrder::*field) {
    return std::any_of(line.modifiers.begin(), line.modifiers.end(),
                       [field](const TOrder& m) { return m.*field != 0; });
  };
  if (any(&TOrder::discountamount)) return true;
  if (line.discountpercent != 0) return true;
  return any(&TOrder::discountpercent);
}

double YorvSharedFunctions::calculateTotalTax(const std::map<int, std::vector<TOrder>>& linesBySeat,
                                              int seatIndex) {
  const auto found = linesBySeat.find(seatIndex);
  if (found == linesBySeat.end()) return 0;
  double total = 0;
  for (const TOrder& line : found->second) {
    for (const TOrderTax& tax : line.t_order_tax) total += addedTaxYorv(tax);
    for (const TOrder& m : line.modifiers) {
      for (const TOrderTax& tax : m.t_order_tax) total += addedTaxYorv(tax);
    }
  }
  return total;
}

double YorvSharedFunctions::getBalanceDue(const NewOrderCheckoutState& state) {
  return state.totalDueSum;
}

std::vector<TOrderPriceType>& YorvSharedFunctions::sortTransactionsList(std::vector<TOrderPriceType>& rows,
                                                                        const QDateTime& now) {
  const qint64 present = now.toMSecsSinceEpoch();
  const auto at = [present](const TOrderPriceType& row) {
    return row.dt && row.dt->isValid() ? row.dt->toMSecsSinceEpoch() : present;
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&at](const TOrderPriceType& a, const TOrderPriceType& b) { return at(a) < at(b); });
  return rows;
}

bool YorvSharedFunctions::getIsTransactionVoided(const TOrderPriceType& row) {
  if (!row.sum || std::isnan(*row.sum) || !std::signbit(*row.sum)) return false;
  return !row.note || *row.note != u"null";
}

double YorvSharedFunctions::lineDiscountSum(const DOrder& header) {
  return header.lineDiscountSum;
}

QString YorvSharedFunctions::paymentTypeName(const TOrderPriceType& row,
                                             const std::vector<STypesPayment>& types) {
  if (!row.pricetypeid) return QString();
  for (const STypesPayment& type : types) {
    if (type.id == *row.pricetypeid) return type.name;
  }
  return QString();
}

YorvSharedFunctions::PastPayment YorvSharedFunctions::pastPayment(
    const TOrderPriceType& row, const std::vector<STypesPayment>& types, bool voided,
    const VenueDateTimeFormat& format, const QString& locale, const QDateTime& now,
    const std::function<QString(double)>& formatPrice) {
  PastPayment shown;
  const QDateTime at = row.dt && row.dt->isValid() ? *row.dt : now;
  shown.time =
      IcuDateFormat::fromSkeleton(QStringLiteral("jm"), locale.isEmpty() ? QStringLiteral("en") : locale)
          .format(at);
  shown.date = format.date(at);
  shown.typeName = paymentTypeName(row, types);
  const double sum = row.sum.value_or(0);
  shown.amount = formatPrice ? formatPrice(sum) : DecimalExtension::correctWithMark(sum);
  shown.voided = voided;
  shown.mark = AppLocalizations::instance().text(voided ? u"dravonVoidedMark" : u"dravonPaymentMark");
  return shown;
}
