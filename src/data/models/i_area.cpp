#include "data/models/i_area.h"

#include <array>
#include <stdexcept>

// Named apart from the order models' helpers: a unity build puts this file in one
// translation unit with them, where a plain `number` would take their calls.
namespace {

constexpr std::array<const char*, 6> kPlanTypeNames = {"square", "circle", "rhombus", "barrier", "area", "labeledArea"};

const Json& planRequired(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) throw std::invalid_argument(std::string("floor plan: missing ") + key);
  return *it;
}

double planNumber(const Json& j, const char* key) {
  const Json& v = planRequired(j, key);
  if (!v.is_number()) throw std::invalid_argument(std::string("floor plan: not a number: ") + key);
  return v.get<double>();
}

std::optional<QString> planOptionalText(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::invalid_argument(std::string("floor plan: not a text: ") + key);
  return json::qs(it->get<std::string>());
}

std::optional<bool> planOptionalFlag(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (!it->is_boolean()) throw std::invalid_argument(std::string("floor plan: not a flag: ") + key);
  return it->get<bool>();
}

Json planOrNull(const std::optional<QString>& v) { return v ? Json(json::utf8(*v)) : Json(); }
Json planOrNull(const std::optional<bool>& v) { return v ? Json(*v) : Json(); }

}  // namespace

IAreaObject IAreaObject::fromJson(const Json& j) {
  IAreaObject o;
  o.x = planNumber(j, "x");
  o.y = planNumber(j, "y");
  o.width = planNumber(j, "width");
  o.height = planNumber(j, "height");
  const Json& type = planRequired(j, "objectType");
  const std::string name = type.is_string() ? type.get<std::string>() : std::string();
  size_t index = 0;
  while (index < kPlanTypeNames.size() && name != kPlanTypeNames[index]) ++index;
  if (index == kPlanTypeNames.size()) throw std::invalid_argument("floor plan: unknown object type " + name);
  o.objectType = static_cast<ObjectType>(index);
  o.tableId = planOptionalText(j, "tableId");
  o.label = planOptionalText(j, "label");
  return o;
}

Json IAreaObject::toJson() const {
  Json j = Json::object();
  j["x"] = x;
  j["y"] = y;
  j["width"] = width;
  j["height"] = height;
  j["objectType"] = kPlanTypeNames[static_cast<size_t>(objectType)];
  j["tableId"] = planOrNull(tableId);
  j["label"] = planOrNull(label);
  return j;
}

IArea IArea::fromJson(const Json& j) {
  if (!j.is_object()) throw std::invalid_argument("floor plan: not an object");
  IArea a;
  a.width = planNumber(j, "width");
  a.height = planNumber(j, "height");
  a.locationId = static_cast<int>(planNumber(j, "locationId"));
  a.vertical = planOptionalFlag(j, "vertical");
  a.active = planOptionalFlag(j, "active");
  const Json& objects = planRequired(j, "objects");
  if (!objects.is_array()) throw std::invalid_argument("floor plan: objects is not a list");
  for (const Json& o : objects) a.objects.push_back(IAreaObject::fromJson(o));
  return a;
}

Json IArea::toJson() const {
  Json j = Json::object();
  j["width"] = width;
  j["height"] = height;
  j["locationId"] = locationId;
  j["vertical"] = planOrNull(vertical);
  j["active"] = planOrNull(active);
  Json list = Json::array();
  for (const IAreaObject& o : objects) list.push_back(o.toJson());
  j["objects"] = list;
  return j;
}

IArea IArea::fromJsonString(const QString& text) {
  // A plan written as plain JSON keeps an escaped quote or backslash of a
  // caption or table name, which removing every backslash would break.
  try {
    return fromJson(Json::parse(json::utf8(text)));
  } catch (const std::exception&) {
  }
  QString plain = text;
  plain.remove(QLatin1Char('\\'));
  return fromJson(Json::parse(json::utf8(plain)));
}

QString IArea::toJsonString() const { return json::dump(toJson()); }

IArea IArea::empty() {
  IArea a;
  a.vertical = false;
  a.active = false;
  return a;
}
