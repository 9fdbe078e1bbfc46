#pragma once

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

#include "data/models/i_area.h"

// How one floor-plan object is drawn, worked out without rendering: the
// shape, its fill and outline, and the picture of a square or circle table.
// Colours are ARGB numbers.
namespace FloorPlanObjects {

inline constexpr quint32 kSelectedTint = 0xFFF99227;
inline constexpr quint32 kDecorColour = 0xFF607D8B;
inline constexpr double kOutlineWidth = 1.6;

enum class Shape { roundedRect, circle, rhombus };

struct ObjectPaint {
  Shape shape = Shape::roundedRect;
  quint32 fill = 0;
  quint32 outline = 0;
  double cornerRadius = 0;
  // A circle is drawn from the width alone: centre (w/2, w/2), radius w/2.
  double circleRadius = 0;
  QPointF circleCentre;
  // The rhombus' corners: left, top, right, bottom.
  std::vector<QPointF> rhombus;
};

// The painter of `type` in a `width` by `height` box, in `colour` (black
// outline without one).
ObjectPaint paintOf(ObjectType type, std::optional<quint32> colour, double width, double height);

// The object view: a selected object is drawn in the selection tint.
ObjectPaint viewOf(ObjectType type, std::optional<quint32> colour, bool selected, double width, double height);

// The picture of a square or circle table: red for 0xFFE2100C, green for any
// other colour or none; empty for the other types.
QString pictureOf(ObjectType type, std::optional<quint32> colour);

}  // namespace FloorPlanObjects
