#include "domain/order_list/order_list_time.h"

#include <limits>
#include <optional>

namespace {

struct StoredFields {
  QDate date;
  QTime time;
};

// Digits [from, from + count) of the text as a number; -1 when one is no digit.
int storedDigits(const QString& text, int from, int count) {
  int value = 0;
  for (int i = from; i < from + count; ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The plain stored form, with a "T" accepted in place of the blank as ISO has it.
std::optional<StoredFields> plainFields(const QString& text) {
  if (text.size() != 19) return std::nullopt;
  if (text.at(4) != u'-' || text.at(7) != u'-' || (text.at(10) != u' ' && text.at(10) != u'T') ||
      text.at(13) != u':' || text.at(16) != u':') {
    return std::nullopt;
  }
  const int year = storedDigits(text, 0, 4);
  const int month = storedDigits(text, 5, 2);
  const int day = storedDigits(text, 8, 2);
  const int hour = storedDigits(text, 11, 2);
  const int minute = storedDigits(text, 14, 2);
  const int second = storedDigits(text, 17, 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second)) return std::nullopt;
  return StoredFields{QDate(year, month, day), QTime(hour, minute, second)};
}

// Any other form QDateTime reads as ISO, in this terminal's local time.
std::optional<StoredFields> isoFields(const QString& text) {
  const QDateTime at = QDateTime::fromString(text, Qt::ISODate);
  if (!at.isValid()) return std::nullopt;
  const QDateTime local = at.toLocalTime();
  return StoredFields{local.date(), local.time()};
}

std::optional<StoredFields> storedFields(const QString& text) {
  if (std::optional<StoredFields> plain = plainFields(text)) return plain;
  if (text.isEmpty()) return std::nullopt;
  return isoFields(text);
}

}  // namespace

namespace OrderListTime {

QDateTime parse(const QString& stored) {
  if (std::optional<StoredFields> plain = plainFields(stored)) return QDateTime(plain->date, plain->time);
  if (stored.isEmpty()) return {};
  return QDateTime::fromString(stored, Qt::ISODate);
}

qint64 sortKey(const QString& stored) {
  const std::optional<StoredFields> fields = storedFields(stored);
  if (!fields) return std::numeric_limits<qint64>::min();
  return fields->date.toJulianDay() * qint64{86'400'000} + fields->time.msecsSinceStartOfDay();
}

}  // namespace OrderListTime
