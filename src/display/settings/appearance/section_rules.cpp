/*
 * Converts between the texts a settings row stores and what the dialog fields show, and decides
 * when a typed text is refused. The functions share no changing state, so each can be called at
 * any point while a dialog is open. A refusal is returned as a message key, and an empty optional
 * means the text passes. For gratuity records, gratuityFieldsOf reads and gratuityExtra writes,
 * both going through the same table of order types.
 */
#include "display/settings/appearance/section_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace SectionRules {

QString decimalWithPoint(double value) {
  // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 gives "0.3". A whole 20
  // comes out as "20" and gets ".0"; an exponent form such as "1e+20" is left alone, since a
  // suffix would break it.
  QString text = QString::number(value, 'g', 15);
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

int timeoutSeconds(const QString& stored) {
  const QStringList parts = stored.split(QLatin1Char(':'));
  const auto part = [&parts](int i) {
    // Parts are counted from the left and missing ones are 0: "01:30" is 1 hour 30 minutes, 5400
    // seconds, not 90 seconds.
    if (i >= parts.size()) return 0;
    bool ok = false;
    const int value = parts[i].trimmed().toInt(&ok);
    return ok ? value : 0;
  };
  return part(0) * 3600 + part(1) * 60 + part(2);
}

QString timeoutText(int seconds) {
  seconds = std::max(0, seconds);
  // Two is a minimum width: 3725 gives "01:02:05", and 360000 gives "100:00:00".
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
      .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString cashDiscountFor(double increase) {
  // An increase of -100 would divide by zero below.
  if (increase + 100 == 0) return decimalWithPoint(0);
  // Cuts to two decimals instead of rounding: 4 gives 4 / 104 * 10000 = 384.6, cut to 384, so
  // "3.84".
  return decimalWithPoint(std::trunc(increase / (increase + 100) * 10000) / 100);
}

namespace {

std::optional<double> numberOf(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

double readNumber(const QString& text) { return numberOf(text).value_or(0); }

std::optional<QString> cashDiscountRefusal(const QString& text, const QString& other, bool discount) {
  for (const QChar c : text) {
    if (!c.isDigit() && c != QLatin1Char('.')) return QStringLiteral("allowOnlyDigits");
  }
  const std::optional<double> value = numberOf(text);
  // An empty field passes the character check and reads as no number; it is not refused here.
  if (!value) return std::nullopt;
  if (*value > 100) return QStringLiteral("allowOnlyLessThanHundred");
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  if (dot >= 0 && text.size() - dot - 1 > 5) return QStringLiteral("allowOnlyFiveDigits");
  const double otherValue = readNumber(other);
  // The discount may equal the increase but not exceed it. An empty other field reads as 0, so any
  // positive discount is refused against an empty increase.
  const bool above = discount ? *value > otherValue : otherValue > *value;
  if (above) return QStringLiteral("cashDiscountCannotBeMoreThanIncrease");
  return std::nullopt;
}

// Splitting an empty text yields one empty entry, not an empty list, so the dialog starts with one
// blank field and quickCashMayAdd answers false until it is filled.
QStringList quickCashEntries(const QString& stored) { return stored.split(QLatin1Char(',')); }

bool quickCashMayAdd(const QStringList& entries) {
  return std::none_of(entries.begin(), entries.end(), [](const QString& e) { return e.trimmed().isEmpty(); });
}

QString digitsOnly(const QString& typed) {
  QString digits;
  for (const QChar c : typed) {
    // Compares with ASCII digits because QChar::isDigit would also let other scripts' digits
    // through. "1a2.5" becomes "125".
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  }
  return digits;
}

QuickCashSaved quickCashSaved(const QStringList& entries) {
  // The checkout reads every part as a number: an empty list is as unusable
  // as an empty entry.
  if (entries.isEmpty() || !quickCashMayAdd(entries)) return {std::nullopt, QStringLiteral("allFieldsShouldBeFilled")};
  QStringList sorted;
  for (const QString& entry : entries) sorted << entry.trimmed();
  // Sorts by number, since a text sort would put "100" before "20": "100,20,5" is stored as
  // "5,20,100". Equal amounts are kept and stay in their typed order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
  return {sorted.join(QLatin1Char(',')), std::nullopt};
}

const std::vector<GratuityOrderType>& gratuityOrderTypes() {
  static const std::vector<GratuityOrderType> types = {
      {1, u"orderOrderScreenOrderTypeDineIn"},   {2, u"orderOrderScreenOrderTypeQuickOrder"},
      {3, u"orderOrderScreenOrderTypeToGo"},     {4, u"orderOrderScreenOrderTypePickUp"},
      {5, u"orderOrderScreenOrderTypeDelivery"}, {6, u"orderOrderScreenOrderTypeKiosk"}};
  return types;
}

GratuityFields gratuityFieldsOf(const SNDSType& record) {
  GratuityFields fields;
  // A record without the mark counts as disabled, just like one marked with another value.
  fields.enabled = record.markDeleted.value_or(QString()) == QLatin1String("0");
  fields.name = record.name;
  fields.percent = decimalWithPoint(record.value);
  const QString extra = record.extra.value_or(QString());
  if (extra.isEmpty()) return fields;
  const Json object = json::parseOrNull(extra);
  if (!object.is_object() || object.empty()) return fields;
  const QStringList parts = json::textForm(object.begin().value()).split(QLatin1Char(','));
  // Walks the offered types, not the stored parts: unknown codes and the empty part after a
  // trailing comma are dropped, and a repeated code is ticked once.
  for (const GratuityOrderType& type : gratuityOrderTypes()) {
    if (parts.contains(QString::number(type.code))) fields.ticked.push_back(type.code);
  }
  fields.partySize = object.contains("minimum_party_size") ? json::textForm(object["minimum_party_size"])
                                                           : QStringLiteral("0");
  return fields;
}

QString gratuityExtra(const GratuityFields& fields) {
  QString codes;
  // Codes follow the table's order, not tick order, and each ends with a comma: ticking 3 and then
  // 1 stores "1,3,".
  for (const GratuityOrderType& type : gratuityOrderTypes()) {
    if (std::find(fields.ticked.begin(), fields.ticked.end(), type.code) != fields.ticked.end())
      codes += QString::number(type.code) + QLatin1Char(',');
  }
  Json object = Json::object();
  object["ordertypes"] = json::utf8(codes);
  const double party = readNumber(fields.partySize);
  // The key is left out for 0 or unreadable text, which gratuityFieldsOf reads back as "0". A
  // typed "4.9" is stored as "4".
  if (party > 0) object["minimum_party_size"] = json::utf8(QString::number(static_cast<long long>(std::trunc(party))));
  return json::dump(object);
}

QString leadingNumber(const QString& typed) {
  // A digit must come first, so ".5" keeps nothing, while "12." keeps its point and lets the user
  // go on typing decimals.
  static const QRegularExpression leading(QStringLiteral("^\\d+\\.?\\d*"));
  const QRegularExpressionMatch match = leading.match(typed);
  return match.hasMatch() ? match.captured(0) : QString();
}

bool tovelGridOn(const Json& orderSection, bool hasRow) {
  if (!hasRow) return false;
  const auto found = orderSection.find("tovel_menu_categories_grid");
  // A stored row that lacks the key means on, the opposite of having no row.
  if (found == orderSection.end()) return true;
  return json::textForm(*found) != QLatin1String("0");
}

}  // namespace SectionRules
