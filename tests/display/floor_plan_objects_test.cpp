/*
 * Checks how floor plan objects are painted, from their type and an optional status colour.
 * paintOf answers with colour roles and geometry, and the tests turn the roles into ARGB values
 * through one palette family, so a changed palette entry fails here as well as a changed painting
 * rule. The picture names and the selected outline are checked separately, through pictureOf and
 * viewOf.
 */
#include <gtest/gtest.h>

#include "display/floor_plan_objects.h"
#include "ui_kit/theme/role_palette.h"

namespace {

using FloorPlanObjects::Shape;

// The paint carries roles, not colours, so the same role gives different values by family:
// tableOwn is 0xFFE2100C in velmar and 0xFFA4535E in vantor.
quint32 floorPlanArgb(ColorRole role, ThemeFamily family = ThemeFamily::velmar) {
  return RolePalette::color(role, family, true).rgba();
}

TEST(FloorPlanObjectsTest, ThePainterFillsByColourAndTypeAndOutlinesInTheColourOrBlack) {
  struct Case {
    const char* name;
    ObjectType type;
    std::optional<ColorRole> colour;
    quint32 fill;
    quint32 outline;
    Shape shape;
    double radius;
  };
  // Two rules meet in these rows. The outline is the status colour, or black without one. The fill
  // is tinted for tableOwn and tableFree alone; another colour, or none, leaves the type's own
  // face, black for a barrier and white for an area or a square. So the red barrier turns pale red
  // while the blue-grey one stays black.
  const std::vector<Case> cases = {
      {"red square", ObjectType::square, ColorRole::tableOwn, 0xFFFCE5E7, 0xFFE2100C, Shape::roundedRect, 8},
      {"green rhombus", ObjectType::rhombus, ColorRole::tableFree, 0xFFE2F4EB, 0xFF27AD5D, Shape::rhombus, 0},
      {"blue-grey barrier", ObjectType::barrier, ColorRole::planDecor, 0xFF000000, 0xFF607D8B,
       Shape::roundedRect, 4},
      {"barrier without colour", ObjectType::barrier, std::nullopt, 0xFF000000, 0xFF000000,
       Shape::roundedRect, 4},
      {"area without colour", ObjectType::area, std::nullopt, 0xFFFFFFFF, 0xFF000000, Shape::roundedRect, 4},
      {"labelled area", ObjectType::labeledArea, ColorRole::planDecor, 0xFFFFFFFF, 0xFF607D8B,
       Shape::roundedRect, 4},
      {"red barrier", ObjectType::barrier, ColorRole::tableOwn, 0xFFFCE5E7, 0xFFE2100C, Shape::roundedRect,
       4},
      {"orange square", ObjectType::square, ColorRole::tableUnsent, 0xFFFFFFFF, 0xFFF6AB32,
       Shape::roundedRect, 8},
  };
  for (const Case& c : cases) {
    const FloorPlanObjects::ObjectPaint paint = FloorPlanObjects::paintOf(c.type, c.colour, 100, 60);
    EXPECT_EQ(floorPlanArgb(paint.fill), c.fill) << c.name;
    EXPECT_EQ(floorPlanArgb(paint.outline), c.outline) << c.name;
    EXPECT_EQ(paint.shape, c.shape) << c.name;
    EXPECT_DOUBLE_EQ(paint.cornerRadius, c.radius) << c.name;
  }
}

// The Vantor plan outlines a table in its own status colours and never tints
// its face, whatever the status.
TEST(FloorPlanObjectsTest, APlainFaceKeepsTheTypesFaceWhateverTheStatus) {
  struct Case {
    const char* name;
    ObjectType type;
    ColorRole status;
    quint32 fill;
    quint32 outline;
  };
  const std::vector<Case> cases = {
      {"own square", ObjectType::square, ColorRole::tableOwn, 0xFFFFFFFF, 0xFFA4535E},
      {"free circle", ObjectType::circle, ColorRole::tableFree, 0xFFFFFFFF, 0xFF515672},
      {"own barrier", ObjectType::barrier, ColorRole::tableOwn, 0xFF000000, 0xFFA4535E},
  };
  for (const Case& c : cases) {
    // FaceTint::none is what keeps the square white here; the calls above leave that argument out
    // and get the tinted face for the same tableOwn.
    const FloorPlanObjects::ObjectPaint paint =
        FloorPlanObjects::paintOf(c.type, c.status, 100, 60, FloorPlanObjects::FaceTint::none);
    EXPECT_EQ(floorPlanArgb(paint.fill, ThemeFamily::vantor), c.fill) << c.name;
    EXPECT_EQ(floorPlanArgb(paint.outline, ThemeFamily::vantor), c.outline) << c.name;
  }
}

TEST(FloorPlanObjectsTest, ACircleIsDrawnFromItsWidthAndARhombusFromItsEdgeMidpoints) {
  const FloorPlanObjects::ObjectPaint circle = FloorPlanObjects::paintOf(ObjectType::circle, std::nullopt, 100, 60);
  EXPECT_EQ(circle.shape, Shape::circle);
  EXPECT_DOUBLE_EQ(circle.circleRadius, 50);
  // The height of 60 plays no part: radius and centre both come from 100 / 2, so the centre lies
  // at y = 50 and not at 30.
  EXPECT_EQ(circle.circleCentre, QPointF(50, 50));
  const FloorPlanObjects::ObjectPaint rhombus = FloorPlanObjects::paintOf(ObjectType::rhombus, std::nullopt, 80, 40);
  // The points run left, top, right, bottom, and the comparison holds them to that order.
  EXPECT_EQ(rhombus.rhombus, (std::vector<QPointF>{{0, 20}, {40, 0}, {80, 20}, {40, 40}}));
}

TEST(FloorPlanObjectsTest, SquaresAndCirclesArePicturesRedOnlyForTheRedStatusAndASelectionTintsEveryType) {
  EXPECT_EQ(FloorPlanObjects::pictureOf(ObjectType::square, ColorRole::tableOwn),
            "assets/images/tables/square_red.svg");
  EXPECT_EQ(FloorPlanObjects::pictureOf(ObjectType::square, ColorRole::tableFree),
            "assets/images/tables/square_green.svg");
  // An orange table still gets the green picture, and so does a circle with no status below.
  EXPECT_EQ(FloorPlanObjects::pictureOf(ObjectType::square, ColorRole::tableUnsent),
            "assets/images/tables/square_green.svg");
  EXPECT_EQ(FloorPlanObjects::pictureOf(ObjectType::circle, ColorRole::tableOwn),
            "assets/images/tables/circle_red.svg");
  EXPECT_EQ(FloorPlanObjects::pictureOf(ObjectType::circle, std::nullopt), "assets/images/tables/circle_green.svg");
  EXPECT_TRUE(FloorPlanObjects::pictureOf(ObjectType::rhombus, ColorRole::tableOwn).isEmpty());
  EXPECT_TRUE(FloorPlanObjects::pictureOf(ObjectType::barrier, std::nullopt).isEmpty());
  for (const ObjectType type : {ObjectType::square, ObjectType::circle, ObjectType::barrier}) {
    const FloorPlanObjects::ObjectPaint selected =
        FloorPlanObjects::viewOf(type, ColorRole::tableOwn, true, 10, 10);
    // Selection wins over the status: tableOwn alone would give the red outline.
    EXPECT_EQ(floorPlanArgb(selected.outline), 0xFFF99227u);
  }
  EXPECT_EQ(floorPlanArgb(FloorPlanObjects::viewOf(ObjectType::barrier, std::nullopt, false, 10, 10).outline),
            0xFF000000u);
}

}  // namespace
