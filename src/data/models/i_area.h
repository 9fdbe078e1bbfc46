#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"

// The kind of a floor-plan object; the first three draw a table.
enum class ObjectType { square, circle, rhombus, barrier, area, labeledArea };

// One object of a room's floor plan.
struct IAreaObject {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  ObjectType objectType = ObjectType::square;
  std::optional<QString> tableId;  // the s_objects id the object draws
  std::optional<QString> label;

  // Throws std::invalid_argument for a missing required key or an unknown type.
  static IAreaObject fromJson(const Json& j);
  Json toJson() const;
  bool operator==(const IAreaObject&) const = default;
};

// The floor plan of one room, stored as the key_value of the c_base_config
// row "SLocation." + room id.
struct IArea {
  double width = 0;
  double height = 0;
  int locationId = 0;
  std::optional<bool> vertical;
  std::optional<bool> active;
  std::vector<IAreaObject> objects;

  static IArea fromJson(const Json& j);
  Json toJson() const;
  // Read as it stands; text that does not read so is read again with every
  // backslash removed (the older form stored with escaped quotes). Throws on
  // text that is not a valid plan either way.
  static IArea fromJsonString(const QString& text);
  QString toJsonString() const;
  // The plan of a room that has no usable one.
  static IArea empty();

  static QString keyName(const QString& roomId) { return QStringLiteral("SLocation.") + roomId; }

  bool operator==(const IArea&) const = default;
};
