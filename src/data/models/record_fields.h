#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/json/json.h"
#include "data/models/column_row.h"

// The members of one JSON object as a record reads them, whichever decoder
// holds the object: nlohmann's tree (TreeFields below) or a reader of the
// reply's bytes. A record written once against these reads the same fields
// from both. A reader gives:
//   using Node = ...;                    // its handle of one value
//   bool isObject() const;
//   FieldValue<Node> get(std::string_view key) const;  // the key's last value
//   template <class Each> void forEach(const FieldValue<Node>& list, Each each) const;
//                                        // each element of a list, as fields
//   size_t count(const FieldValue<Node>& list) const;  // a list's elements
//   template <class Each> void forValue(const FieldValue<Node>& value, Each each) const;
//                                        // one value, as fields
//   decltype(auto) tree() const;         // the whole value as nlohmann's tree
//   QString dumped(const FieldValue<Node>&) const;   // a list's or object's JSON text
//   QString stringOf(const FieldValue<Node>&) const;  // a text, or throws as get<std::string> does
namespace recordfields {

enum class Kind : std::uint8_t { absent, null, boolean, integer, unsignedInteger, real, text, list, object };

template <class Node>
struct FieldValue {
  Kind kind = Kind::absent;
  bool boolean = false;
  std::int64_t integer = 0;
  std::uint64_t unsignedInteger = 0;
  double real = 0;
  std::string_view text;  // of a text, valid while the reply is
  Node node{};

  bool absentOrNull() const { return kind == Kind::absent || kind == Kind::null; }
};

inline ColumnRow::Cell textCell(std::string_view text) {
  ColumnRow::Cell cell;
  cell.kind = ColumnRow::Kind::text;
  cell.bytes = text;
  return cell;
}

// As json::textForm.
template <class Fields>
QString textForm(const Fields& fields, const FieldValue<typename Fields::Node>& value) {
  switch (value.kind) {
    case Kind::absent:
    case Kind::null:
      return QStringLiteral("null");
    case Kind::boolean:
      return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::integer:
      return QString::number(value.integer);
    case Kind::unsignedInteger:
      return QString::number(value.unsignedInteger);
    case Kind::real:
      return json::doubleText(value.real);
    case Kind::text:
      return ColumnRow::textOf(textCell(value.text));
    case Kind::list:
    case Kind::object:
      break;
  }
  return fields.dumped(value);
}

// As json::text: an absent key, a null value or no object reads "null".
template <class Fields>
QString text(const Fields& fields, std::string_view key) {
  if (!fields.isObject()) return QStringLiteral("null");
  return textForm(fields, fields.get(key));
}

// As json::optText.
template <class Fields>
std::optional<QString> optText(const Fields& fields, std::string_view key) {
  if (!fields.isObject()) return std::nullopt;
  const auto value = fields.get(key);
  if (value.absentOrNull()) return std::nullopt;
  return textForm(fields, value);
}

// As json::toDouble(json::text(...), fallback), without the text where the
// value is a number or a plain decimal text.
template <class Fields>
double number(const Fields& fields, std::string_view key, double fallback = 0) {
  if (!fields.isObject()) return fallback;
  const auto value = fields.get(key);
  switch (value.kind) {
    case Kind::absent:
    case Kind::null:
    case Kind::boolean:
    case Kind::list:
    case Kind::object:
      return fallback;
    case Kind::integer:
      return static_cast<double>(value.integer);
    case Kind::unsignedInteger:
      return static_cast<double>(value.unsignedInteger);
    case Kind::real:
      // The shortest text of a double reads back to the same double.
      return value.real;
    case Kind::text:
      break;
  }
  return ColumnRow::numberOf(textCell(value.text)).value_or(fallback);
}

// As text(...).trimmed().toLongLong(), `fallback` where that reads none.
template <class Fields>
qint64 integer(const Fields& fields, std::string_view key, qint64 fallback = 0) {
  if (!fields.isObject()) return fallback;
  const auto value = fields.get(key);
  switch (value.kind) {
    case Kind::integer:
      return value.integer;
    case Kind::unsignedInteger:
      return value.unsignedInteger <= static_cast<std::uint64_t>(INT64_MAX)
                 ? static_cast<qint64>(value.unsignedInteger)
                 : fallback;
    case Kind::text: {
      // A short run of digits reads alike by hand; the rest through QString.
      const std::string_view t = value.text;
      const size_t from = !t.empty() && t[0] == '-' ? 1 : 0;
      bool digits = t.size() > from && t.size() - from <= 18;
      qint64 read = 0;
      for (size_t i = from; digits && i < t.size(); ++i) {
        digits = t[i] >= '0' && t[i] <= '9';
        read = read * 10 + (t[i] - '0');
      }
      if (digits) return from ? -read : read;
      break;
    }
    default:
      // null, true/false, a real ("1.0") and a list or object never read as an integer.
      return fallback;
  }
  bool ok = false;
  const qint64 read = textForm(fields, value).trimmed().toLongLong(&ok);
  return ok ? read : fallback;
}

// The members of one value of nlohmann's tree.
class TreeFields {
 public:
  using Node = const Json*;

  explicit TreeFields(const Json& value) : value_(value) {}

  bool isObject() const { return value_.is_object(); }
  FieldValue<Node> get(std::string_view key) const {
    if (!value_.is_object()) return {};
    const auto it = value_.find(key);
    if (it == value_.end()) return {};
    return of(*it);
  }
  template <class Each>
  void forEach(const FieldValue<Node>& list, Each each) const {
    for (const Json& element : *list.node) each(TreeFields(element));
  }
  size_t count(const FieldValue<Node>& list) const { return list.node->size(); }
  template <class Each>
  void forValue(const FieldValue<Node>& value, Each each) const {
    each(TreeFields(*value.node));
  }
  const Json& tree() const { return value_; }
  QString dumped(const FieldValue<Node>& value) const { return json::qs(value.node->dump()); }
  QString stringOf(const FieldValue<Node>& value) const { return json::qs(value.node->get<std::string>()); }

  static FieldValue<Node> of(const Json& value) {
    FieldValue<Node> v;
    v.node = &value;
    switch (value.type()) {
      case Json::value_t::null:
        v.kind = Kind::null;
        break;
      case Json::value_t::boolean:
        v.kind = Kind::boolean;
        v.boolean = value.get<bool>();
        break;
      case Json::value_t::number_integer:
        v.kind = Kind::integer;
        v.integer = value.get<std::int64_t>();
        break;
      case Json::value_t::number_unsigned:
        v.kind = Kind::unsignedInteger;
        v.unsignedInteger = value.get<std::uint64_t>();
        break;
      case Json::value_t::number_float:
        v.kind = Kind::real;
        v.real = value.get<double>();
        break;
      case Json::value_t::string:
        v.kind = Kind::text;
        v.text = value.get_ref<const std::string&>();
        break;
      case Json::value_t::array:
        v.kind = Kind::list;
        break;
      default:
        v.kind = Kind::object;  // an object, or anything else whose text is its JSON
        break;
    }
    return v;
  }

 private:
  const Json& value_;
};

}  // namespace recordfields
