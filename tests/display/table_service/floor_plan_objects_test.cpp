/*
 * Pins down how a floor-plan object's type, status colour, size and selection decide its look. The
 * functions under test are called with plain values and need no window: paintOf() gives fill,
 * outline and geometry, pictureOf() gives an image path for types that have one, and viewOf() adds
 * the selection. Colours are written as 0xAARRGGBB, and an object may have none.
 */
#include <gtest/gtest.h>

#include "display/table_service/floor_plan_objects.h"

namespace {

using FloorPlanObjects::Shape;

TEST(FloorPlanObjectsTest, ThePainterFillsByColourAndTypeAndOutlinesInTheColourOrBlack) {
  struct Case {
    const char* name;
    ObjectType type;
    std::optional<quint32> colour;
    quint32 fill;
    quint32 outline;
    Shape shape;
    double radius;
  };
  // Red and green choose a pale fill of their own, and red does so even for a barrier, which is
  // otherwise black. Blue-grey leaves the type's fill alone and shows in the outline only. Without
  // a colour the outline is black.
  const std::vector<Case> cases = {
      {"red square", ObjectType::square, 0xFFE2100C, 0xFFFCE5E7, 0xFFE2100C, Shape::roundedRect, 8},
      {"green rhombus", ObjectType::rhombus, 0xFF27AD5D, 0xFFE2F4EB, 0xFF27AD5D, Shape::rhombus, 0},
      {"blue-grey barrier", ObjectType::barrier, 0xFF607D8B, 0xFF000000, 0xFF607D8B, Shape::roundedRect, 4},
      {"barrier without colour", ObjectType::barrier, std::nullopt, 0xFF000000, 0xFF000000, Shape::roundedRect, 4},
      {"area without colour", ObjectType::area, std::nullopt, 0xFFFFFFFF, 0xFF000000, Shape::roundedRect, 4},
      {"labelled area", ObjectType::labeledArea, 0xFF607D8B, 0xFFFFFFFF, 0xFF607D8B, Shape::roundedRect, 4},
      {"red barrier", ObjectType::barrier, 0xFFE2100C, 0xFFFCE5E7, 0xFFE2100C, Shape::roundedRect, 4},
  };
  for (const Case& c : cases) {
    const FloorPlanObjects::ObjectPaint paint = FloorPlanObjects::paintOf(c.type, c.colour, 100, 60);
    EXPECT_EQ(paint.fill, c.fill) << c.name;
    EXPECT_EQ(paint.outline, c.outline) << c.name;
    EXPECT_EQ(paint.shape, c.shape) << c.name;
    EXPECT_DOUBLE_EQ(paint.cornerRadius, c.radius) << c.name;
  }
}

TEST(FloorPlanObjectsTest, ACircleIsDrawnFromItsWidthAndARhombusFromItsEdgeMidpoints) {
  const FloorPlanObjects::ObjectPaint circle = FloorPlanObjects::paintOf(ObjectType::circle, std::nullopt, 100, 60);
  EXPECT_EQ(circle.shape, Shape::circle);
  // Half the width of 100 gives the radius and both centre coordinates; the height of 60 plays no
  // part, otherwise the centre would lie at y = 30.
  EXPECT_DOUBLE_EQ(circle.circleRadius, 50);
  EXPECT_EQ(circle.circleCentre, QPointF(50, 50));
  const FloorPlanObjects::ObjectPaint rhombus = FloorPlanObjects::paintOf(ObjectType::rhombus, std::nullopt, 80, 40);
  // The points run from the left corner over top and right to the bottom. The comparison depends
  // on that order.
  EXPECT_EQ(rhombus.rhombus, (std::vector<QPointF>{{0, 20}, {40, 0}, {80, 20}, {40, 40}}));
}

TEST(FloorPlanObjectsTest, SquaresAndCirclesArePicturesRedOnlyForTheRedStatusAndASelectionTintsEveryType) {
  EXPECT_EQ(FloorPlanObjects::pictureOf(ObjectType::square, 0xFFE2100C), "assets/images/tables/square_red.svg");
  EXPECT_EQ(FloorPlanObjects::pictureOf(ObjectType::square, 0xFF27AD5D), "assets/images/tables/square_green.svg");
  EXPECT_EQ(FloorPlanObjects::pictureOf(ObjectType::circle, 0xFFE2100C), "assets/images/tables/circle_red.svg");
  EXPECT_EQ(FloorPlanObjects::pictureOf(ObjectType::circle, std::nullopt), "assets/images/tables/circle_green.svg");
  // An empty path means that the type has no picture, whatever its colour.
  EXPECT_TRUE(FloorPlanObjects::pictureOf(ObjectType::rhombus, 0xFFE2100C).isEmpty());
  EXPECT_TRUE(FloorPlanObjects::pictureOf(ObjectType::barrier, std::nullopt).isEmpty());
  for (const ObjectType type : {ObjectType::square, ObjectType::circle, ObjectType::barrier}) {
    // The colour passed is red, yet the outline must be the selection tint: selection wins over
    // status.
    EXPECT_EQ(FloorPlanObjects::viewOf(type, 0xFFE2100C, true, 10, 10).outline, FloorPlanObjects::kSelectedTint);
  }
  EXPECT_EQ(FloorPlanObjects::viewOf(ObjectType::barrier, std::nullopt, false, 10, 10).outline, 0xFF000000u);
}

}  // namespace
