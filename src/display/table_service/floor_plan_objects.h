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
// (a table's) or of a decor object.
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
ObjectPaint paintOf(ObjectType type, std::optional<ColorRole> colour, double width, double height,
                    FaceTint tint = FaceTint::byStatus);

// The object view: a selected object is drawn in the selection tint.
ObjectPaint viewOf(ObjectType type, std::optional<ColorRole> colour, bool selected, double width,
                   double height);

// The picture of a square or circle table: red for the waiter's own sent
// table, green for any other colour or none; empty for the other types.
QString pictureOf(ObjectType type, std::optional<ColorRole> colour);

}  // namespace FloorPlanObjects
