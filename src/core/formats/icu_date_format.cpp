#include "core/formats/icu_date_format.h"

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

QString IcuDateFormat::format(const QDateTime& dateTime) const {
  if (!dateTime.isValid()) return QString();
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat formatter(toIcu(pattern_), icu::Locale(locale_.toUtf8().constData()), status);
  if (U_FAILURE(status)) return QString();
  // Format in the date-time's own offset, so the fields are the ones it shows.
  formatter.adoptTimeZone(
      new icu::SimpleTimeZone(dateTime.offsetFromUtc() * 1000, icu::UnicodeString(u"local")));
  icu::UnicodeString out;
  formatter.format(static_cast<UDate>(dateTime.toMSecsSinceEpoch()), out);
  return fromIcu(out);
}
