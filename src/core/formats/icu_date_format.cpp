#include "core/formats/icu_date_format.h"

#include <memory>
#include <string>
#include <unordered_map>

#include <unicode/dtptngen.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace {

icu::UnicodeString toIcu(const QString& text) {
  return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace

IcuDateFormat::IcuDateFormat(QString pattern, QString locale)
    : pattern_(std::move(pattern)), locale_(std::move(locale)) {}

IcuDateFormat IcuDateFormat::fromSkeleton(const QString& skeleton, QString locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(icu::Locale(locale.toUtf8().constData()), status));
  if (U_FAILURE(status) || !generator) return IcuDateFormat(skeleton, std::move(locale));
  const icu::UnicodeString best = generator->getBestPattern(toIcu(skeleton), status);
  if (U_FAILURE(status) || best.isEmpty()) return IcuDateFormat(skeleton, std::move(locale));
  // Newer locale data puts a narrow no-break space before "AM"; the venue
  // patterns and the screens' fonts know the plain one.
  QString pattern = fromIcu(best);
  pattern.replace(QChar(0x202F), QLatin1Char(' '));
  return IcuDateFormat(pattern, std::move(locale));
}

namespace {

// The formatter of a pattern and locale, made once per thread: making one
// costs far more than a format, and lists format a time on every row. Null
// for a pattern ICU refuses.
icu::SimpleDateFormat* icuDateFormatter(const QString& pattern, const QString& locale) {
  thread_local std::unordered_map<std::u16string, std::unique_ptr<icu::SimpleDateFormat>> made;
  const std::u16string key = (locale + QChar(u'\x1f') + pattern).toStdU16String();
  auto found = made.find(key);
  if (found == made.end()) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatter =
        std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icu::Locale(locale.toUtf8().constData()), status);
    if (U_FAILURE(status)) formatter.reset();
    found = made.emplace(key, std::move(formatter)).first;
  }
  return found->second.get();
}

}  // namespace

QString IcuDateFormat::format(const QDateTime& dateTime) const {
  if (!dateTime.isValid()) return QString();
  icu::SimpleDateFormat* formatter = icuDateFormatter(pattern_, locale_);
  if (!formatter) return QString();
  // Format in the date-time's own offset, so the fields are the ones it shows.
  formatter->adoptTimeZone(
      new icu::SimpleTimeZone(dateTime.offsetFromUtc() * 1000, icu::UnicodeString(u"local")));
  icu::UnicodeString out;
  formatter->format(static_cast<UDate>(dateTime.toMSecsSinceEpoch()), out);
  return fromIcu(out);
}
