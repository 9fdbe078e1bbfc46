/*
 * Recomputes an order's money from its lines, taxes and payments, compares the results with the
 * stored figures and logs the differences as one numbered report. JSON input first goes through
 * read, which may throw; checkMathOrder then takes the records, lets failedTests collect a text
 * for each failed test, and turns an exception from it into an internal error report. Both
 * outcomes leave through logWithException, which masks the text before it is logged. The hooks
 * supply settings, tax types and tips, and the code goes on without their data when they are
 * unset. The namespace at the end holds one process-wide checker, which has to be installed before
 * check has an effect.
 */
#include "domain/checks/math_order_checker.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "core/checks/system_data_checker.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/money/decimal_extension.h"
#include "core/utils/masking.h"
#include "domain/checks/payment_data.h"

namespace {

// A time field may hold this text instead of a date. parseTime reads it as the current time, and
// the line date test leaves it out.
const QString kCheckerNow = QStringLiteral("now()");

QString num(double value) {
  return json::doubleText(value);
}

// An absent number prints as null, so a report tells it apart from a stored 0.
QString num(const std::optional<double>& value) {
  return value ? num(*value) : QStringLiteral("null");
}

QString opt(const std::optional<QString>& value) {
  return value.value_or(QStringLiteral("null"));
}

// Fails when the shortest decimal text has more than `digits` digits after
// the point and one of them is not zero.
bool hasMoreDigits(double value, int digits) {
  // A whole number's shortest text has no digit but zeros after its point.
  if (std::isfinite(value) && std::fabs(value) < 9e15 && std::trunc(value) == value) return false;
  // With 2 digits, 1.005 has the fraction "005", which is too long and holds a 5, so it fails;
  // 1.25 is short enough and passes.
  const QString text = num(value);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  // NaN and Infinity have no point in their text, so a value that is not finite passes this test.
  if (point < 0) return false;
  const QString fraction = text.mid(point + 1);
  if (fraction.size() <= digits) return false;
  for (const QChar c : fraction) {
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return true;
  }
  return false;
}

// Accepts the now() text, an ISO date and time, and a bare date, which becomes the start of that
// day. For other text nothing comes back, and the caller decides whether that is a failure.
std::optional<QDateTime> parseTime(const QString& text) {
  if (text == kCheckerNow) return Clock::instance().now();
  QString iso = text.trimmed();
  // In a date and time the separator sits at index 10, right after the ten characters of
  // yyyy-MM-dd. A blank there becomes the T of the ISO form.
  if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
  QDateTime parsed = QDateTime::fromString(iso, Qt::ISODateWithMs);
  if (!parsed.isValid()) parsed = QDateTime::fromString(iso, Qt::ISODate);
  if (!parsed.isValid()) {
    const QDate day = QDate::fromString(iso, Qt::ISODate);
    if (day.isValid()) parsed = day.startOfDay();
  }
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

// Empty text, text that is not an integer and a number too large for 64 bits all give 0, which the
// id tests below treat as no valid id.
qint64 integerOr0(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

// A row of the order's tax list that names a line is that line's: a stored
// order read back lists its lines' rows there too, and they count with the
// lines (an included one not at all).
bool namesALine(const DtoCheckMathTOrderTax& tax) {
  const QString line = tax.tOrderId.trimmed();
  // The same three values decide whether a line's refuseId makes it void.
  return !(line.isEmpty() || line == QLatin1String("0") || line == QLatin1String("null"));
}

// Tells a real "0" from the text that integerOr0 turns into 0.
bool isIntegerText(const QString& text) {
  bool ok = false;
  (void)text.trimmed().toLongLong(&ok);
  return ok && !text.isEmpty();
}

// Takes a JSON number or a number written as text. Null, a bool, a list or a map counts as 0.
double numberOr0MathOrderChecker(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return json::toDouble(json::qs(value.get<std::string>()).trimmed(), 0);
  return 0;
}

// An absent key, null and unreadable text all mean no value, while a bool, a list or a map throws.
// That exception leaves failedTests and ends the check as an internal error.
std::optional<double> optionalNumber(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) {
    bool ok = false;
    const double value = json::qs(it->get<std::string>()).trimmed().toDouble(&ok);
    if (ok) return value;
    return std::nullopt;
  }
  throw std::invalid_argument(std::string("\"") + key + "\" of a tax type is not a number");
}

}  // namespace

MathOrderChecker::MathOrderChecker(MathOrderCheckerHooks hooks, std::function<int()> digits, Logger logger)
    : hooks_(std::move(hooks)), digits_(std::move(digits)), logger_(std::move(logger)) {}

MathOrderRecords MathOrderChecker::read(const MathOrderCheck& check) {
  MathOrderRecords records;
  records.header = DtoCheckMathDOrder::fromJson(check.header);
  for (const Json& tax : check.taxes) records.orderTaxes.push_back(DtoCheckMathTOrderTax::fromJson(tax));
  for (const Json& payment : check.payments)
    records.payments.push_back(DtoCheckMathTOrderPriceType::fromJson(payment));
  for (const Json& line : check.lines) records.lines.push_back(DtoCheckMathTOrder::fromJson(line));
  records.reply = check.reply;
  records.isTaxExempt = check.isTaxExempt;
  // Anything but a map means the order has no gratuity of its own; the gratuity row is then
  // compared with the value of its tax type.
  if (check.customAutoGratuity.is_object()) {
    records.autoGratuityDetails = DtoRTableDetails::fromJson(check.customAutoGratuity);
  }
  records.isTemp = check.isTemp;
  return records;
}

// The records are taken by value so that they live in the coroutine's frame: failedTests holds a
// reference to them while it waits for a hook.
QCoro::Task<> MathOrderChecker::checkMathOrder(MathOrderRecords records) {
  QStringList failed;
  QString internalError;
  try {
    // The digit count is read once for each check, so one report cannot mix two roundings. Without
    // a function for it, 2 is used.
    failed = co_await failedTests(records, digits_ ? digits_() : 2);
  } catch (...) {
    // Only the text is kept here, because C++ allows no co_await inside a catch block; the logging
    // follows after it.
    internalError = ExceptionUtils::describe(std::current_exception());
  }
  if (!internalError.isNull()) {
    co_await logWithException(QStringLiteral("Internal error in CheckMathOrder. ") + internalError);
    co_return;
  }
  if (failed.isEmpty()) co_return;
  QString report = (records.isTemp ? QStringLiteral("From temporary memory. ID ") : QStringLiteral("ID ")) +
                   records.header.id;
  // The numbers count failures, not fixed tests: "Test 3" is the third failure of this order and
  // may be another test in the next report.
  for (qsizetype i = 0; i < failed.size(); ++i) {
    report += QStringLiteral("\nTest ") + QString::number(i + 1) + QStringLiteral(". ") + failed[i];
  }
  co_await logWithException(report, records.reply);
}

// The report and the internal error both pass through here, so the masking stands ahead of either
// way of logging.
QCoro::Task<> MathOrderChecker::logWithException(QString message, QString details) {
  // The reply holds each payment's terminal record, card numbers included.
  message = Masking::maskText(message);
  details = details.isEmpty() ? details : Masking::maskText(details);
  // A given logger replaces the runtime log. Both texts are moved into it and must not be used
  // afterwards.
  if (logger_) {
    co_await logger_(std::move(message), std::move(details));
    co_return;
  }
  LogOptions options;
  options.details = std::move(details);
  co_await ExceptionUtils::logRuntime(std::move(message), QString(), QStringLiteral("MathOrderChecker"),
                                      QStringLiteral("checkMathOrder"), std::move(options));
}

// Appends a text for each failed test and carries on, so one failure does not hide the next. It
// first walks the lines and builds running totals, then compares the order-level taxes and the
// header with them, and ends with the payments. An exception ends the whole run, and the texts
// collected until then are lost.
QCoro::Task<QStringList> MathOrderChecker::failedTests(const MathOrderRecords& records, int digits) {
  const auto round = [digits](double value) { return DecimalExtension::correctTo(value, digits); };
  const auto roundPlusOne = [digits](double value) { return DecimalExtension::correctTo(value, digits + 1); };
  const QString d = QString::number(digits);
  const DtoCheckMathDOrder& header = records.header;
  // These stand in the formulas below: g is the stored total, h the stored subtotal and v the
  // payment fee carried by the header.
  const double g = header.totalSum;
  const double h = header.subtotal;
  const double v = header.paymentFeeSum;
  QStringList out;

  std::optional<DtoAutoGratuity> autoGratuity;
  if (hooks_.autoGratuity) {
    if (const auto type = co_await hooks_.autoGratuity()) autoGratuity = DtoAutoGratuity::fromJson(*type);
  }
  if (g < 0) out << QStringLiteral("d_order.totalSum is < 0: ") + num(g);
  if (h < 0) out << QStringLiteral("d_order.subtotal is < 0: ") + num(h);

  // Stays empty unless the setting is a list with at least one entry. Only the first entry counts,
  // and one that is not a map throws.
  QString feeTypeId;
  if (hooks_.setting) {
    const Json fees = co_await hooks_.setting(QStringLiteral("checkout.taxesandfees"));
    if (fees.is_array() && !fees.empty()) feeTypeId = MathOrderJson::text(fees.front(), "taxesandfeesid");
  }

  const std::optional<QDateTime> created = parseTime(header.creationdt);
  // An unreadable date is reported here only for an order with both an id and an idout. Without a
  // readable date, the lines' dates are not compared with the order's.
  if (!created && !header.id.isEmpty() && header.idout) {
    out << QStringLiteral("d_order.creationdt is invalid: ") + header.creationdt;
  }

  const auto& lines = records.lines;
  // The search below compares each line with all the others, so its cost grows with the square of
  // the line count; an order without void lines skips it.
  const bool anyVoid = std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line.isVoid; });
  if (anyVoid) {
    for (const DtoCheckMathTOrder& x : lines) {
      // A void line names the line it takes back in refuseId and brings a negative quantity. A
      // line of 2 with two void lines of -1 ends at 0 and passes; a third void line makes it -1
      // and is reported.
      qint64 total = x.isVoid ? 0 : x.quantity;
      for (const DtoCheckMathTOrder& other : lines) {
        if (other.isVoid && other.refuseId == x.id) total += other.quantity;
      }
      if (total < 0) {
        out << QStringLiteral("There is a dublicate removed item. Total quantity of ") + x.id +
                   QStringLiteral(" is less than zero.");
      }
    }
  }

  // c, t and o collect the lines' sums, discounts and service sums. The next row keeps the stored
  // line taxes and fees beside the ones worked out from percents.
  double c = 0, t = 0, o = 0;
  double lineFees = 0, lineTaxes = 0, expectedFees = 0, expectedTaxes = 0;
  // A set: an order of hundreds of lines with modifiers is looked through once.
  QSet<QString> seen;
  seen.reserve(static_cast<qsizetype>(lines.size()));
  for (const DtoCheckMathTOrder& x : lines) {
    // Each repeat is reported, so an id used three times gives two texts. The repeated line still
    // counts in the totals.
    if (seen.contains(x.id)) {
      out << QStringLiteral("t_order.id is dublicated (") + x.id + QStringLiteral("), t_order.name: ") +
                 x.name;
    } else {
      seen.insert(x.id);
    }
    const std::pair<const char*, double> amounts[] = {{"t_order.sum", x.sum},
                                                      {"t_order.discountSum", x.discountSum},
                                                      {"t_order.serviceSum", x.serviceSum},
                                                      {"t_order.saleSum", x.saleSum}};
    for (const auto& [name, value] : amounts) {
      if (hasMoreDigits(value, digits)) {
        out << QLatin1String(name) + QStringLiteral(" is not rounded to ") + d +
                   QStringLiteral(" digits after dot (") + x.id + QLatin1Char(')');
      }
    }
    const auto sumVsDiscount = [&] {
      return QStringLiteral("): t_order.sum (") + num(x.sum) + QStringLiteral(") is less than t_order.discount_sum (") +
             num(x.discountSum) + QLatin1Char(')');
    };
    // A void line is held to the mirrored rule. A normal line of 10 with a discount of 12 leaves
    // -2 and fails; a void line of -10 with a discount of -12 leaves 2 and fails too.
    if (x.isVoid && x.sum - x.discountSum > 0 && x.discountSum < 0) {
      out << QStringLiteral("voided t_order (") + x.id + sumVsDiscount();
    } else if (!x.isVoid && x.sum - x.discountSum < 0) {
      out << QStringLiteral("t_order (") + x.id + sumVsDiscount();
    }
    // A sale sum of 0 passes for void and normal lines alike.
    if (x.isVoid && x.saleSum > 0) {
      out << QStringLiteral("t_order (") + x.id + QStringLiteral("): t_order.sale_sum (") + num(x.saleSum) +
                 QStringLiteral(") is positive");
    } else if (!x.isVoid && x.saleSum < 0) {
      out << QStringLiteral("t_order (") + x.id + QStringLiteral("): t_order.sale_sum (") + num(x.saleSum) +
                 QStringLiteral(") is less than 0");
    }
    if (integerOr0(x.itemId) < 1) {
      out << QStringLiteral("t_order.itemid <= 0: ") + x.itemId + QStringLiteral(" (t_order.id: ") + x.id +
                 QStringLiteral(", name modifier: ") + x.name + QLatin1Char(')');
    }
    // now() would be read as the moment of the check, so it is not compared. A line whose item id
    // is not an integer has just been reported and skips the date test.
    if (x.dt != kCheckerNow && isIntegerText(x.itemId)) {
      const std::optional<QDateTime> time = parseTime(x.dt);
      if (!time) {
        out << QStringLiteral("t_order.dt is invalid: ") + x.dt + QStringLiteral(" (t_order.id: ") + x.id +
                   QLatin1Char(')');
      } else if (header.creationdt != kCheckerNow && created && *time < *created) {
        out << QStringLiteral("t_order.dt (") + x.dt + QStringLiteral(") is before d_order.creationdt (") +
                   header.creationdt + QStringLiteral(") for t_order.id: ") + x.id;
      }
    }
    // A sum of 10, a discount of 1.5 and a service sum of 0.85 need a sale sum of 9.35. Only the
    // expected side is rounded, so a stored 9.3501 fails here as well.
    const double expectedSale = round(x.sum - x.discountSum + x.serviceSum);
    if (expectedSale != x.saleSum) {
      out << QStringLiteral("t_order.sales_sum (") + num(x.saleSum) + QStringLiteral(") is incorrect: (") +
                 num(expectedSale) + QLatin1Char(')');
    }
    // A discount has to carry the sign of the quantity or be 0; with a quantity of 0 either sign
    // passes.
    if (x.quantity > 0 && x.discountSum < 0) {
      out << QStringLiteral("t_order.quantity (") + QString::number(x.quantity) +
                 QStringLiteral(") is positive and t_order.discount_sum is negative (") + num(x.discountSum) +
                 QLatin1Char(')');
    } else if (x.quantity < 0 && x.discountSum > 0) {
      out << QStringLiteral("t_order.quantity (") + QString::number(x.quantity) +
                 QStringLiteral(") is negative and t_order.discount_sum is positive (") + num(x.discountSum) +
                 QLatin1Char(')');
    }
    // Void lines are added too, so their negative amounts take the removed items out of the
    // totals. Rounding at each step keeps binary fractions from piling up.
    c = round(c + x.sum);
    // One digit more is kept here. With 2 digits, three discounts of 0.004 add up to 0.012, where
    // rounding each step to 2 digits would leave 0.
    t = roundPlusOne(t + x.discountSum);
    o = round(o + x.serviceSum);
    // A tax-exempt order is expected to keep its tax rows, marked as deleted: a line without rows
    // is reported just like a row still marked "0".
    if (records.isTaxExempt) {
      if (x.taxes.empty()) out << QStringLiteral("taxes is empty while taxExempt included");
      for (const DtoCheckMathTOrderTax& tax : x.taxes) {
        if (tax.markDeleted != QLatin1String("0")) continue;
        out << QStringLiteral("tax ") + tax.taxId + QStringLiteral(" in t_order ") + tax.tOrderId +
                   QStringLiteral(" is not marked as deleted while taxExempt included");
      }
    }
    for (const DtoCheckMathTOrderTax& tax : x.taxes) {
      // A row skipped here is missing from both the stored and the expected totals, so the two
      // stay comparable. The order id "0" names no line, but an empty one still counts, as the
      // rows of a line without an id may have it.
      if (tax.included != QLatin1String("0") || tax.tOrderId == QLatin1String("0") ||
          tax.markDeleted == QLatin1String("1")) {
        continue;
      }
      if (hasMoreDigits(tax.feeAmount, digits)) {
        out << QStringLiteral("t_order_tax.feeAmount is not rounded to ") + d +
                   QStringLiteral(" digits after dot (") + x.id + QLatin1Char(')');
      }
      if (hasMoreDigits(tax.taxAmount, digits)) {
        out << QStringLiteral("t_order_tax.taxAmount is not rounded to ") + d +
                   QStringLiteral(" digits after dot (") + x.id + QLatin1Char(')');
      }
      lineFees += tax.feeAmount;
      lineTaxes += tax.taxAmount;
      // Each row is rounded before it is added. Three rows of 0.333 give 0.99 this way, while
      // rounding only their sum would give 1.
      expectedFees += round(tax.feePercent.value_or(0) / 100 * x.saleSum);
      expectedTaxes += round(tax.taxPercent / 100 * x.saleSum);
    }
  }

  double orderFees = 0, orderTaxes = 0;
  for (const DtoCheckMathTOrderTax& tax : records.orderTaxes) {
    // The digits are tested ahead of the filters below, so deleted rows and rows of a line are
    // covered as well.
    if (hasMoreDigits(tax.feeAmount, digits)) {
      out << QStringLiteral("d_order_tax.feeAmount is not rounded to ") + d +
                 QStringLiteral(" digits after dot (") + tax.tOrderId + QLatin1Char(')');
    }
    if (hasMoreDigits(tax.taxAmount, digits)) {
      out << QStringLiteral("d_order_tax.taxAmount is not rounded to ") + d +
                 QStringLiteral(" digits after dot (") + tax.tOrderId + QLatin1Char(')');
    }
    // Only the exact mark "0" counts here, so a row with an empty mark is left out, unlike in the
    // lines' own lists.
    if (tax.markDeleted != QLatin1String("0") || namesALine(tax)) continue;
    // The payment fee counts here only while the header does not carry it.
    if (v != 0 && tax.taxId == feeTypeId) continue;
    orderFees += tax.feeAmount;
    orderTaxes += tax.taxAmount;
  }

  for (const DtoCheckMathTOrderTax& tax : records.orderTaxes) {
    // Also done ahead of the filters, so a deleted row without a usable tax id is still reported.
    if (integerOr0(tax.taxId) == 0) {
      out << QStringLiteral("t_order_tax.tax_id is 0: ") + tax.taxId + QStringLiteral(" for t_order_id: ") +
                 tax.tOrderId;
    }
    if (tax.taxId == feeTypeId || namesALine(tax)) continue;
    if (!tax.srcTaxFeeId.isEmpty() && tax.srcTaxFeeId != QLatin1String("0")) continue;
    if (tax.markDeleted != QLatin1String("0")) continue;
    // Without the hook, or without a type for this id, there is nothing to compare with, and the
    // row passes without a report.
    if (!hooks_.taxType) continue;
    const std::optional<Json> type = co_await hooks_.taxType(tax.taxId);
    if (!type) continue;
    std::optional<double> percent = optionalNumber(*type, "value");
    // The code selects what is compared below: "0" the tax percent and amount, "1" the fee percent
    // and amount. Other codes compare nothing.
    const QString code = type->contains("type") ? json::textForm((*type)["type"]) : QString();
    // The base is the subtotal less the discounts: with h at 50, t at 10 and 18 percent, 40 * 0.18
    // gives 7.2.
    double expected = round(percent.value_or(0) / 100 * (h - t));
    if (autoGratuity && tax.taxId == autoGratuity->id && records.autoGratuityDetails) {
      // The order's own gratuity replaces the value of the type. It is JSON held in a text, and
      // text that does not parse throws and ends the check.
      const Json custom = Json::parse(records.autoGratuityDetails->value.toStdString());
      const QString value = MathOrderJson::text(custom, "value");
      if (MathOrderJson::text(custom, "isPercent") == QLatin1String("true")) {
        percent = json::toDouble(value.trimmed(), 0);
        expected = round(*percent / 100 * (h - t));
      } else {
        // A fixed amount has no percent, so a fee row for it must not carry one either.
        percent.reset();
        expected = json::toDouble(value.trimmed(), 0);
      }
    }
    // Each order-level row holds its own amount; an order may carry several.
    if (code == QLatin1String("0")) {
      if (!percent || tax.taxPercent != *percent) {
        out << QStringLiteral("tax_percent of t_order_tax(") + num(tax.taxPercent) +
                   QStringLiteral(") is not equal to percent s_nds_type(") + num(percent) + QLatin1Char(')');
      }
      if (expected != round(tax.taxAmount)) {
        out << QStringLiteral("tax_amount of t_order_tax(") + num(tax.taxAmount) +
                   QStringLiteral(") is not equal to sum s_nds_type(") + num(expected) + QLatin1Char(')');
      }
    } else if (code == QLatin1String("1")) {
      // Both sides are optional: two absent percents are equal, but an absent one and 0 are not.
      if (tax.feePercent != percent) {
        out << QStringLiteral("fee_percent of t_order_tax(") + num(tax.feePercent) +
                   QStringLiteral(") is not equal to percent s_nds_type(") + num(percent) + QLatin1Char(')');
      }
      if (expected != round(tax.feeAmount)) {
        out << QStringLiteral("fee_amount of t_order_tax(") + num(tax.feeAmount) +
                   QStringLiteral(") is not equal to sum s_nds_type(") + num(expected) + QLatin1Char(')');
      }
    }
  }

  const std::pair<const char*, double> headerAmounts[] = {
      {"d_order.subtotal", h}, {"d_order.totalSum", g}, {"d_order.discountSum", header.discountSum}};
  for (const auto& [name, value] : headerAmounts) {
    if (hasMoreDigits(value, digits)) {
      out << QLatin1String(name) + QStringLiteral(" is not rounded to ") + d +
                 QStringLiteral(" digits after dot");
    }
  }
  if (round(h) != round(c)) {
    out << QStringLiteral("Subtotal of d_order (") + num(round(h)) +
               QStringLiteral(") is not equal to sum of t_order(s) (") + num(round(c)) + QLatin1Char(')');
  }
  // Lines of 50, discounts of 10, a service sum of 2, a line tax of 3 and an order fee of 1 need a
  // total of 46. While v is not 0, the loop above leaves out the row of the payment fee, so that
  // fee is not added twice.
  const double expectedTotal = round(c - t + o + lineTaxes + lineFees + orderFees + orderTaxes + v);
  if (round(g) != expectedTotal) {
    out << QStringLiteral("Total sum of d_order (") + num(round(g)) +
               QStringLiteral(") is not equal to real total sum (") + num(expectedTotal) + QLatin1Char(')');
  }
  if (round(header.discountSum) != round(t)) {
    out << QStringLiteral("Discount sum of d_order (") + num(round(header.discountSum)) +
               QStringLiteral(") is not equal to discount sum of t_order(s) (") + num(round(t)) +
               QLatin1Char(')');
  }
  if (round(header.serviceSum) != round(o)) {
    out << QStringLiteral("Service sum of d_order (") + num(round(header.serviceSum)) +
               QStringLiteral(") is not equal to service sum of t_order(s) (") + num(round(o)) +
               QLatin1Char(')');
  }
  // Totals are compared here, not rows: one row 0.01 too high and another 0.01 too low cancel out.
  if (round(expectedTaxes) != round(lineTaxes)) {
    out << QStringLiteral("Calculated tax amounts (using salesum and percents) from t_order ") +
               num(round(expectedTaxes)) + QStringLiteral(" is not equal to total tax amounts ") +
               num(round(lineTaxes));
  }
  if (round(expectedFees) != round(lineFees)) {
    out << QStringLiteral("Calculated fee amounts (using salesum and percents) from t_order ") +
               num(round(expectedFees)) + QStringLiteral(" is not equal to total fee amounts ") +
               num(round(lineFees));
  }

  double tips = 0, paid = 0;
  for (const DtoCheckMathTOrderPriceType& payment : records.payments) {
    const double tipAmount = payment.tipAmount.value_or(0);
    const double sum = payment.sum.value_or(0);
    tips += tipAmount;
    paid += sum;
    // An absent tip id also differs from "0", so it enters here and is looked up as "0".
    if (payment.tipId != QStringLiteral("0") && hooks_.tip) {
      const std::optional<Json> tip = co_await hooks_.tip(payment.tipId.value_or(QStringLiteral("0")));
      if (!tip) {
        out << QStringLiteral("Tip with ") + opt(payment.tipId) + QStringLiteral(" tipId not found");
      } else {
        const double percent = tip->contains("percent") ? numberOr0MathOrderChecker((*tip)["percent"]) : 0;
        // Only a missing amount is reported; the amount is not worked out again from the percent.
        if (percent != 0 && tipAmount == 0) {
          out << QStringLiteral("Tip amount of t_order_price_type (") + num(payment.tipAmount) +
                     QStringLiteral(") is incorrect. Chosen tip percent is ") + num(percent);
        }
      }
    }
    // A payment without terminal data, or with data that parse gives no result for, ends here.
    if (!payment.paymentData) continue;
    const std::optional<PaymentData> terminal = PaymentData::parse(*payment.paymentData, digits);
    if (!terminal) continue;
    // The terminal's amount covers the payment and the tip: a sum of 20 with a tip of 3 needs 23.
    // An amount of 0 or less is not compared.
    if (terminal->amount > 0 && round(terminal->amount) != round(sum + tipAmount)) {
      out << QStringLiteral("Total sum for paymentData (") + num(round(terminal->amount)) +
                 QStringLiteral(") is not equal to total sum of t_order_price_type (") +
                 num(round(sum + tipAmount)) + QLatin1Char(')');
    }
    // Skipped when neither side has a tip. The payment's tip is compared without its sign, so -3
    // matches terminal tips of 3.
    if (!(terminal->tips <= 0 && tipAmount == 0) && std::fabs(round(tipAmount)) != round(terminal->tips)) {
      out << QStringLiteral("Tips for paymentData (") + num(terminal->tips) +
                 QStringLiteral(") is not equal to tips of t_order_price_type (") + num(payment.tipAmount) +
                 QLatin1Char(')');
    }
  }
  // Only paying too much is reported: for a total of 46, payments of 40 pass and payments of 50
  // fail. The tips stand on both sides and so do not tip the balance.
  if (round(g + tips) < round(paid + tips)) {
    out << QStringLiteral("Total sum for d_order and tips (") + num(round(g + tips)) +
               QStringLiteral(", tips ") + num(tips) +
               QStringLiteral(") is not equal to total sum of t_order_price_type(s) and tips (") +
               num(round(paid + tips)) + QStringLiteral(", tips ") + num(tips) + QLatin1Char(')');
  }
  // Unlike the first date test, this one does not ask for an id or idout, so a new order without a
  // date is reported too.
  const QString& creation = header.creationdt;
  if (creation.isEmpty() || creation == QLatin1String("null") ||
      creation == QLatin1String("0000-00-00 00:00:00")) {
    out << QStringLiteral("creationdt for d_order (") + creation + QStringLiteral(") is empty");
  }
  if (g < 0) out << QStringLiteral("d_order.total_sum (") + num(g) + QStringLiteral(") < 0");
  if (header.guestCount < 1) {
    out << QStringLiteral("d_order.guest_count (") + QString::number(header.guestCount) +
               QStringLiteral(") <= 0");
  }
  co_return out;
}

namespace MathOrderChecks {

namespace {

// The static is built on first use, so install works even while other globals are still being set
// up.
Checker& mathOrderChecksInstalled() {
  static Checker checker;
  return checker;
}

}  // namespace

// Nothing locks the stored checker, so install has to be done before another thread calls check.
void install(Checker checker) { mathOrderChecksInstalled() = std::move(checker); }

// Hands out a copy, so a wrapper can go on calling the earlier checker after installing itself in
// its place.
Checker installed() {
  return mathOrderChecksInstalled();
}

// The records move into the checker, and nothing comes back to the caller. An empty checker makes
// this do nothing.
void check(MathOrderRecords records) {
  if (const Checker& checker = mathOrderChecksInstalled()) checker(std::move(records));
}

}  // namespace MathOrderChecks
