/*
 * Reads and writes permission trees and access types as JSON, and renders them as text. Two
 * families of readers work side by side: the strict ones behind the codecs and the converter, and
 * the catalogue ones behind the Dto records, which also accept fractional ids. Each family fetches
 * a member through one function that checks for an object and for the key, then tests the JSON
 * type before converting. The families throw different exception types, so a caller that catches
 * only one of them misses failures of the other.
 */
#include "data/models/partner_portal_access_type.h"

#include <cmath>
#include <stdexcept>

namespace {

// Takes the object that was being read, not the bad member, so the message shows the surrounding
// data but not which key failed.
[[noreturn]] void accessFormatFailure(const Json& input) {
  throw std::invalid_argument(json::utf8(QStringLiteral("Invalid json format: ") + json::textForm(input)));
}

[[noreturn]] void accessTypeFailure(const char* record, const char* key, const char* expected) {
  throw std::runtime_error(std::string("Invalid ") + record + ": \"" + key + "\" must be " + expected);
}

// The strict reads of the codecs: a JSON integer, a text, a boolean.
const Json& strictMember(const Json& input, const char* key) {
  // Checked before find() so that a list, a text or a null ends in the format failure too.
  if (!input.is_object()) accessFormatFailure(input);
  const auto it = input.find(key);
  if (it == input.end()) accessFormatFailure(input);
  return *it;
}

qint64 strictInteger(const Json& input, const char* key) {
  const Json& value = strictMember(input, key);
  // Goes by how the number was parsed, not by its value: 5 passes, while 5.0 is held as a float
  // and fails.
  if (!value.is_number_integer()) accessFormatFailure(input);
  return value.get<qint64>();
}

QString strictText(const Json& input, const char* key) {
  const Json& value = strictMember(input, key);
  if (!value.is_string()) accessFormatFailure(input);
  return json::qs(value.get<std::string>());
}

bool strictFlag(const Json& input, const char* key) {
  const Json& value = strictMember(input, key);
  if (!value.is_boolean()) accessFormatFailure(input);
  return value.get<bool>();
}

// The catalogue's reads: any number, truncated.
const Json& catalogueMember(const Json& json, const char* record, const char* key) {
  if (!json.is_object()) accessTypeFailure(record, key, "in an object");
  const auto it = json.find(key);
  if (it == json.end()) accessTypeFailure(record, key, "present");
  return *it;
}

qint64 catalogueId(const Json& json, const char* record) {
  const Json& value = catalogueMember(json, record, "id");
  if (!value.is_number()) accessTypeFailure(record, "id", "a number");
  // Integers skip the detour through double, which would round ids above 2^53: 9007199254740993
  // would come back as 9007199254740992.
  if (value.is_number_integer()) return value.get<qint64>();
  const double real = value.get<double>();
  // Converting a NaN or an infinity to an integer is undefined behaviour, so both are turned away
  // before the cast.
  if (!std::isfinite(real)) accessTypeFailure(record, "id", "a finite number");
  // Truncation goes towards zero: 12.9 gives 12 and -12.9 gives -12.
  return static_cast<qint64>(std::trunc(real));
}

QString catalogueText(const Json& json, const char* record, const char* key) {
  const Json& value = catalogueMember(json, record, key);
  if (!value.is_string()) accessTypeFailure(record, key, "a text");
  return json::qs(value.get<std::string>());
}

// Works for any item type with a toString(); an empty list gives "[]".
template <typename Item>
QString accessListText(const std::vector<Item>& items) {
  QStringList parts;
  parts.reserve(static_cast<qsizetype>(items.size()));
  for (const Item& item : items) parts << item.toString();
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

QString PartnerAccessType::toString() const {
  return QStringLiteral("PartnerAccessType(id: %1, name: %2)").arg(id).arg(name);
}

// The three texts go into one arg() call because chained calls would search text already inserted:
// a name holding "%3" would then swallow the key. The id can go first on its own, since digits
// hold no place marker.
QString PartnerAccessValue::toString() const {
  return QStringLiteral("PartnerAccessValue(id: %1, name: %2, key: %3, value: %4)")
      .arg(id)
      .arg(name, key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// Notes which of the two values occur and stops once both have. For allow, refuse, allow it
// returns none at the second access and never looks at the third. It dereferences the list
// unchecked, so `accesses` must not be null.
std::optional<bool> PartnerAccessGroup::generalValue() const {
  bool allowed = false;
  bool refused = false;
  for (const PartnerAccessValue& access : *accesses) {
    (access.value ? allowed : refused) = true;
    if (allowed && refused) return std::nullopt;
  }
  // At most one flag is set here, so `allowed` alone decides; with an empty list it is still
  // false.
  return allowed;
}

QString PartnerAccessGroup::toString() const {
  return QStringLiteral("PartnerAccessGroup(id: %1, name: %2, accesses: %3)").arg(id).arg(name, accessListText(*accesses));
}

QString PartnerAccessTypeProfile::toString() const {
  return QStringLiteral("PartnerAccessTypeProfile(type: %1, groups: %2)").arg(type.toString(), accessListText(groups));
}

QString partnerAccessListText(const PartnerAccessGroups& groups) { return accessListText(groups); }
QString partnerAccessListText(const std::vector<PartnerAccessType>& types) { return accessListText(types); }

// Braced initialisers run left to right, so when several members are bad the exception names the
// first in the order id, name, permission_key.
PartnerAccessDto PartnerAccessDto::fromJson(const Json& json) {
  const char* record = "PartnerAccessDto";
  return {catalogueId(json, record), catalogueText(json, record, "name"),
          catalogueText(json, record, "permission_key")};
}

Json PartnerAccessDto::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["name"] = json::utf8(name);
  out["permission_key"] = json::utf8(permissionKey);
  return out;
}

// One bad child fails the whole group; no partial list is returned.
PartnerAccessGroupDto PartnerAccessGroupDto::fromJson(const Json& json) {
  const char* record = "PartnerAccessGroupDto";
  PartnerAccessGroupDto group{catalogueId(json, record), catalogueText(json, record, "name"), {}};
  const Json& children = catalogueMember(json, record, "children");
  if (!children.is_array()) accessTypeFailure(record, "children", "a list");
  group.children.reserve(children.size());
  for (const Json& child : children) {
    // Tested here so that the message names the group and its "children"; the child's own reader
    // would report a missing object under PartnerAccessDto and "id".
    if (!child.is_object()) accessTypeFailure(record, "children", "a list of objects");
    group.children.push_back(PartnerAccessDto::fromJson(child));
  }
  return group;
}

Json PartnerAccessGroupDto::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["name"] = json::utf8(name);
  // Starts as an explicit array so that a group without children writes [] rather than null.
  Json list = Json::array();
  for (const PartnerAccessDto& child : children) list.push_back(child.toJson());
  out["children"] = std::move(list);
  return out;
}

PartnerAccessValue PartnerAccessValueCodec::decode(const Json& input) const {
  return {strictInteger(input, "id"), strictText(input, "name"), strictText(input, "permission_key"),
          strictFlag(input, "allow")};
}

Json PartnerAccessValueCodec::encode(const PartnerAccessValue& value) const {
  Json out = Json::object();
  out["id"] = value.id;
  out["name"] = json::utf8(value.name);
  out["permission_key"] = json::utf8(value.key);
  out["allow"] = value.value;
  return out;
}

// A child that is an object but has a bad member throws from the value codec, and the message then
// holds that child alone, not the group around it.
PartnerAccessGroup PartnerAccessGroupCodec::decode(const Json& input) const {
  const qint64 id = strictInteger(input, "id");
  const QString name = strictText(input, "name");
  const Json& children = strictMember(input, "children");
  if (!children.is_array()) accessFormatFailure(input);
  std::vector<PartnerAccessValue> accesses;
  accesses.reserve(children.size());
  for (const Json& child : children) {
    if (!child.is_object()) accessTypeFailure("PartnerAccessGroup", "children", "a list of objects");
    accesses.push_back(values_.decode(child));
  }
  // The {} leaves the temporary group with a null list, which updatedAccesses() never reads; it
  // returns a new group that owns the decoded values. Returning the temporary itself would break
  // generalValue() and encode(), which dereference the list.
  return PartnerAccessGroup{id, name, {}}.updatedAccesses(std::move(accesses));
}

Json PartnerAccessGroupCodec::encode(const PartnerAccessGroup& group) const {
  Json out = Json::object();
  out["id"] = group.id;
  out["name"] = json::utf8(group.name);
  Json list = Json::array();
  // Keeps the order of the list, so decoding the result gives the accesses back in the same order.
  for (const PartnerAccessValue& access : *group.accesses) list.push_back(values_.encode(access));
  out["children"] = std::move(list);
  return out;
}

PartnerAccessType PartnerAccessTypeConverter::decode(const Json& input) const {
  return {strictInteger(input, "id"), strictText(input, "name")};
}
