#include "display/table_service/table_service_time.h"

#include <QHash>

#include <memory>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>

#include "core/formats/icu_date_format.h"

namespace TableServiceTime {

namespace {

// The locale's pattern for a skeleton, or none when ICU has none. Looked up
// once per locale and skeleton: a pattern generator is costly to make, and
// a refresh formats every table's time.
std::optional<QString> tableServiceTimePattern(const char* skeleton, const QString& locale) {
  static QHash<QString, std::optional<QString>> patterns;
  const QString key = locale + QLatin1Char('|') + QLatin1String(skeleton);
  const auto found = patterns.constFind(key);
  if (found != patterns.constEnd()) return *found;
  std::optional<QString> made;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale icuLocale(locale.toUtf8().constData());
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(icuLocale, status));
  if (U_SUCCESS(status) && generator) {
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_SUCCESS(status))
      made = QString::fromUtf16(reinterpret_cast<const char16_t*>(pattern.getBuffer()), pattern.length());
  }
  patterns.insert(key, made);
  return made;
}

}  // namespace

QString formatSkeleton(const QDateTime& time, const char* skeleton, const QString& locale) {
  const std::optional<QString> pattern = tableServiceTimePattern(skeleton, locale);
  if (!pattern) return time.toString(Qt::ISODate);
  QString text = IcuDateFormat(*pattern, locale).format(time);
  text.replace(QChar(0x202F), QLatin1Char(' '));
  text.replace(QChar(0x00A0), QLatin1Char(' '));
  return text;
}

namespace {

// "yyyy-MM-dd HH:mm:ss" (or with a "T"), read field by field: the stored
// form, and far quicker than a format parse on every table of a refresh.
std::optional<QDateTime> tableServiceTimeQuick(const QString& text) {
  if (text.size() != 19) return std::nullopt;
  const auto at = [&](int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
      const QChar c = text[i];
      if (!c.isDigit()) return -1;
      value = value * 10 + c.digitValue();
    }
    return value;
  };
  if (text[4] != u'-' || text[7] != u'-' || (text[10] != u' ' && text[10] != u'T') || text[13] != u':' ||
      text[16] != u':')
    return std::nullopt;
  const QDate date(at(0, 4), at(5, 2), at(8, 2));
  const QTime time(at(11, 2), at(14, 2), at(17, 2));
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time);
}

}  // namespace

std::optional<QDateTime> parseLenient(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  if (const auto quick = tableServiceTimeQuick(trimmed)) return quick;
  for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.z", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
    const QDateTime time = QDateTime::fromString(trimmed, QString::fromLatin1(format));
    if (time.isValid()) return time;
  }
  const QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
  if (iso.isValid()) return iso;
  return std::nullopt;
}

}  // namespace TableServiceTime
