/*
 * Turns texts, JSON values, seconds and byte counts into forms for conditions, names, comparison
 * and display. The namespaced functions stand alone, each working from its arguments. BytesSize is
 * built around one constructor: unit() and the arithmetic operators work out a byte count and pass
 * it through there, so clamping at zero and the choice of display unit happen in one place, and
 * toString() prints that choice.
 */
#include "core/utils/extensions.h"

#include <QRegularExpression>

#include <cmath>

#include "core/json/json.h"

namespace StringExtension {

QString addSQLCondition(const QString& condition, const QString& further) {
  if (condition.isEmpty()) return further;
  if (further.isEmpty()) return condition;
  // Both sides are joined as they stand, so one with a top-level OR must bring its own
  // parentheses.
  return condition + QStringLiteral(" AND ") + further;
}

QString toUpperCamelCase(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[ _-]"));
  QString result;
  for (const QString& part : text.split(separators)) {
    if (part.isEmpty()) continue;
    result += part.left(1).toUpper() + part.mid(1);
  }
  return result;
}

}  // namespace StringExtension

namespace StringCapitalization {

QString capitalizeFirstOfEach(const QString& text) {
  QStringList words = text.split(QLatin1Char(' '));
  for (QString& word : words) {
    // Empty words come from neighbouring spaces; they stay in the list so that join() restores
    // each space.
    if (word.isEmpty()) continue;
    word = word.left(1).toUpper() + word.mid(1).toLower();
  }
  return words.join(QLatin1Char(' '));
}

QString capitalizeFirst(const QString& text) {
  QString out = text.trimmed();
  if (out.isEmpty()) return out;
  const char16_t first = out.at(0).unicode();
  if ((first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z')) out[0] = out.at(0).toUpper();
  return out;
}

}  // namespace StringCapitalization

namespace ObjectExtension {

bool isNullOrEmpty(const Json& value) {
  if (value.is_null()) return true;
  if (value.is_string()) {
    const QString trimmed = QString::fromStdString(value.get<std::string>()).trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("null");
  }
  if (value.is_array() || value.is_object()) return value.empty();
  // Numbers and booleans count as filled, so 0 and false give false.
  return false;
}

}  // namespace ObjectExtension

namespace MapUtils {

bool mapsAreEqual(const Json& a, const Json& b) {
  // With equal sizes, finding each key of `a` in `b` also rules out extra keys in `b`.
  if (!a.is_object() || !b.is_object() || a.size() != b.size()) return false;
  for (auto it = a.begin(); it != a.end(); ++it) {
    auto other = b.find(it.key());
    if (other == b.end()) return false;
    // A nested list or map ends the comparison as unequal, even when a map is compared with
    // itself.
    if (it->is_structured() || other->is_structured()) return false;
    if (*it != *other) return false;
  }
  return true;
}

}  // namespace MapUtils

namespace NumExtension {

QString formatSecondsAsTotalHoursString(qint64 seconds) {
  if (seconds < 0) return QStringLiteral("0:00");
  const qint64 hours = seconds / 3600;
  const qint64 minutes = (seconds % 3600) / 60;
  return QStringLiteral("%1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

}  // namespace NumExtension

qint64 BytesSize::factor(Unit unit) {
  switch (unit) {
    case Unit::b: return 1;
    case Unit::kb: return 1000LL;
    case Unit::mb: return 1000000LL;
    case Unit::gb: return 1000000000LL;
    case Unit::tb: return 1000000000000LL;
    case Unit::pb: return 1000000000000000LL;
  }
  return 1;
}

QString BytesSize::unitText(Unit unit) {
  switch (unit) {
    case Unit::b: return QStringLiteral("B");
    case Unit::kb: return QStringLiteral("KB");
    case Unit::mb: return QStringLiteral("MB");
    case Unit::gb: return QStringLiteral("GB");
    case Unit::tb: return QStringLiteral("TB");
    case Unit::pb: return QStringLiteral("PB");
  }
  return {};
}

BytesSize::BytesSize(qint64 bytes) : size_(bytes < 0 ? 0 : bytes) {
  value_ = static_cast<double>(size_);
  // Units must run from small to large because the last one that fits wins: 1500000 passes b, kb
  // and mb and ends as 1.5 MB. Zero fits none and keeps the defaults, bytes and 0.
  for (Unit u : {Unit::b, Unit::kb, Unit::mb, Unit::gb, Unit::tb, Unit::pb}) {
    const double v = static_cast<double>(size_) / static_cast<double>(factor(u));
    if (v >= 1) {
      value_ = v;
      unit_ = u;
    }
  }
}

BytesSize BytesSize::unit(double count, Unit unit) {
  return BytesSize(static_cast<qint64>(std::llround(count * static_cast<double>(factor(unit)))));
}

BytesSize BytesSize::operator*(double n) const {
  return BytesSize(static_cast<qint64>(std::llround(static_cast<double>(size_) * n)));
}

BytesSize BytesSize::operator/(double n) const {
  return BytesSize(static_cast<qint64>(std::llround(static_cast<double>(size_) / n)));
}

QString BytesSize::toString() const {
  // Two fixed decimals guarantee a point, so only zeros after it are cut: "1.50" gives "1.5" and
  // "100.00" gives "100".
  static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
  QString number = QString::number(value_, 'f', 2);
  number.remove(trailing);
  if (number.isEmpty()) number = QStringLiteral("0");
  return number + QLatin1Char(' ') + unitText(unit_);
}
