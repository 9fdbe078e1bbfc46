#pragma once

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

#include "data/models/i_area.h"
#include "ui_kit/theme/color_role.h"

// How one floor-plan object is drawn, worked out without rendering: the
// shape, its fill and outline, and the picture of a square or circle table.
// Colours are theme roles; an object's own colour is the role of its status
// (a table's) or of a decor object. Both the tables screens and the
// floor-plan editor draw their objects by it.
namespace FloorPlanObjects {

inline constexpr ColorRole kSelectedTint = ColorRole::attention;
inline constexpr ColorRole kDecorColour = ColorRole::planDecor;
inline constexpr double kOutlineWidth = 1.6;

enum class Shape { roundedRect, circle, rhombus };

struct ObjectPaint {
  Shape shape = Shape::roundedRect;
  ColorRole fill = ColorRole::planObjectFace;
  ColorRole outline = ColorRole::planOutline;
  double cornerRadius = 0;
  // A circle is drawn from the width alone: centre (w/2, w/2), radius w/2.
  double circleRadius = 0;
  QPointF circleCentre;
  // The rhombus' corners: left, top, right, bottom.
  std::vector<QPointF> rhombus;
};

// Whether a table's face takes the light tint of its status: the Velmar plan
// tints a free table and the waiter's own sent one; the Vantor plan keeps
// every face plain.
enum class FaceTint { byStatus, none };

// The painter of `type` in a `width` by `height` box, outlined in `colour`
// (the plain outline without one).
inline ObjectPaint paintOf(ObjectType type, std::optional<ColorRole> colour, double width, double height,
                           FaceTint tint = FaceTint::byStatus);

// The object view: a selected object is drawn in the selection tint.
inline ObjectPaint viewOf(ObjectType type, std::optional<ColorRole> colour, bool selected, double width,
                          double height);

// The picture of a square or circle table: red for the waiter's own sent
// table, green for any other colour or none; empty for the other types.
inline QString pictureOf(ObjectType type, std::optional<ColorRole> colour);

namespace detail {

inline ColorRole faceFill(ObjectType type, std::optional<ColorRole> colour, FaceTint tint) {
  if (tint == FaceTint::byStatus && colour == ColorRole::tableOwn) return ColorRole::tableOwnTint;
  if (tint == FaceTint::byStatus && colour == ColorRole::tableFree) return ColorRole::tableFreeTint;
  return type == ObjectType::barrier ? ColorRole::planBarrier : ColorRole::planObjectFace;
}

}  // namespace detail

inline ObjectPaint paintOf(ObjectType type, std::optional<ColorRole> colour, double width, double height,
                           FaceTint tint) {
  ObjectPaint paint;
  paint.fill = detail::faceFill(type, colour, tint);
  paint.outline = colour.value_or(ColorRole::planOutline);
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

inline ObjectPaint viewOf(ObjectType type, std::optional<ColorRole> colour, bool selected, double width,
                          double height) {
  return paintOf(type, selected ? std::optional<ColorRole>(kSelectedTint) : colour, width, height);
}

inline QString pictureOf(ObjectType type, std::optional<ColorRole> colour) {
  const bool red = colour == ColorRole::tableOwn;
  if (type == ObjectType::square)
    return red ? QStringLiteral("assets/images/tables/square_red.svg")
               : QStringLiteral("assets/images/tables/square_green.svg");
  if (type == ObjectType::circle)
    return red ? QStringLiteral("assets/images/tables/circle_red.svg")
               : QStringLiteral("assets/images/tables/circle_green.svg");
  return QString();
}

}  // namespace FloorPlanObjects
