#pragma once

#include <QString>

#include "core/json/json_fwd.h"

// Small shared helpers on texts, numbers and maps.
namespace StringExtension {
// "a AND b", or whichever of the two is not empty.
QString addSQLCondition(const QString& condition, const QString& further);
// Splits at " ", "_" and "-" and upper-cases each part's first character:
// "order_list-item" gives "OrderListItem".
QString toUpperCamelCase(const QString& text);
}  // namespace StringExtension

namespace StringCapitalization {
// "hELLO wORLD" gives "Hello World"; runs of spaces survive.
QString capitalizeFirstOfEach(const QString& text);
// The text trimmed, its first character upper-cased only when it is a Latin
// letter: "  pick_up " gives "Pick_up", "1st" and "чай" stay as they are.
QString capitalizeFirst(const QString& text);
}  // namespace StringCapitalization

namespace ObjectExtension {
// True for null, a blank text or the text "null" (trimmed), an empty list or map.
bool isNullOrEmpty(const Json& value);
}  // namespace ObjectExtension

namespace MapUtils {
// Same size and every key of `a` in `b` with an equal value. Lists and maps
// nested in the values compare by identity, not by content, so two distinct
// containers are never equal here.
bool mapsAreEqual(const Json& a, const Json& b);
}  // namespace MapUtils

namespace NumExtension {
// Total hours and minutes: 3725 gives "1:02", 90000 gives "25:00"; negative "0:00".
QString formatSecondsAsTotalHoursString(qint64 seconds);
}  // namespace NumExtension

// A size in bytes with its display unit.
class BytesSize {
 public:
  enum class Unit { b, kb, mb, gb, tb, pb };

  explicit BytesSize(qint64 bytes);
  static BytesSize unit(double count, Unit unit);

  qint64 size() const { return size_; }
  Unit unit() const { return unit_; }
  double value() const { return value_; }
  QString toString() const;

  static qint64 factor(Unit unit);
  static QString unitText(Unit unit);

  BytesSize operator+(const BytesSize& other) const { return BytesSize(size_ + other.size_); }
  BytesSize operator-(const BytesSize& other) const { return BytesSize(size_ - other.size_); }
  BytesSize operator*(double n) const;
  BytesSize operator/(double n) const;
  bool operator==(const BytesSize& other) const { return size_ == other.size_; }
  auto operator<=>(const BytesSize& other) const { return size_ <=> other.size_; }

 private:
  qint64 size_;
  Unit unit_ = Unit::b;
  double value_ = 0;
};
