#include "display/table_service/floor_plan_objects.h"

namespace FloorPlanObjects {

namespace {

constexpr quint32 kPlanRed = 0xFFE2100C;
constexpr quint32 kPlanGreen = 0xFF27AD5D;

quint32 floorPlanFill(ObjectType type, std::optional<quint32> colour) {
  if (colour == kPlanRed) return 0xFFFCE5E7;
  if (colour == kPlanGreen) return 0xFFE2F4EB;
  return type == ObjectType::barrier ? 0xFF000000 : 0xFFFFFFFF;
}

}  // namespace

ObjectPaint paintOf(ObjectType type, std::optional<quint32> colour, double width, double height) {
  ObjectPaint paint;
  paint.fill = floorPlanFill(type, colour);
  paint.outline = colour.value_or(0xFF000000);
  switch (type) {
    case ObjectType::square:
      paint.shape = Shape::roundedRect;
      paint.cornerRadius = 8;
      break;
    case ObjectType::circle:
      paint.shape = Shape::circle;
      paint.circleRadius = width / 2;
      paint.circleCentre = QPointF(width / 2, width / 2);
      break;
    case ObjectType::rhombus:
      paint.shape = Shape::rhombus;
      paint.rhombus = {QPointF(0, height / 2), QPointF(width / 2, 0), QPointF(width, height / 2),
                       QPointF(width / 2, height)};
      break;
    case ObjectType::barrier:
    case ObjectType::area:
    case ObjectType::labeledArea:
      paint.shape = Shape::roundedRect;
      paint.cornerRadius = 4;
      break;
  }
  return paint;
}

ObjectPaint viewOf(ObjectType type, std::optional<quint32> colour, bool selected, double width, double height) {
  return paintOf(type, selected ? std::optional<quint32>(kSelectedTint) : colour, width, height);
}

QString pictureOf(ObjectType type, std::optional<quint32> colour) {
  const bool red = colour == kPlanRed;
  if (type == ObjectType::square)
    return red ? QStringLiteral("assets/images/tables/square_red.svg")
               : QStringLiteral("assets/images/tables/square_green.svg");
  if (type == ObjectType::circle)
    return red ? QStringLiteral("assets/images/tables/circle_red.svg")
               : QStringLiteral("assets/images/tables/circle_green.svg");
  return QString();
}

}  // namespace FloorPlanObjects
