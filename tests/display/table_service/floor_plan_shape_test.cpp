// How a floor-plan object is painted: its outline stays inside its box, so
// that a round table is round where it meets its box as well.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "ui_kit/qml_import_path.h"

namespace {

// How much of the black outline the pixels of a column or row hold, in
// pixels: 1 for a fully black pixel on the white page.
double floorPlanInkAlong(const QImage& frame, QPoint from, QPoint step, int count) {
  double ink = 0;
  QPoint at = from;
  for (int i = 0; i < count; ++i, at += step) ink += 1.0 - frame.pixelColor(at).lightnessF();
  return ink;
}

}  // namespace

TEST(FloorPlanShape, TheOutlineKeepsItsWidthWhereTheShapeMeetsItsBox) {
  QQmlEngine engine;
  addModuleImportPath(engine);
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    import QtQuick.Window
    import Velmar.Display.TableService
    Window {
      width: 240; height: 120; visible: true; color: "white"
      IObject { objectName: "round"; x: 10; y: 10; width: 100; height: 100
                kind: 1; fill: "white"; outline: "black"; cornerRadius: 0 }
      IObject { objectName: "box"; x: 130; y: 10; width: 100; height: 100
                kind: 0; fill: "white"; outline: "black"; cornerRadius: 8 }
    })",
                    QUrl(QStringLiteral("qrc:/floor_plan_shape_test.qml")));
  std::unique_ptr<QObject> root(component.create());
  ASSERT_NE(root, nullptr) << component.errorString().toStdString();
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(50);
  const QImage frame = window->grabWindow();

  // The outline is 1.6 wide: on the box's edge only its inner half would show.
  const struct {
    const char* where;
    QPoint from;
    QPoint step;
  } edges[] = {{"round, top", {60, 8}, {0, 1}},       {"round, left", {8, 60}, {1, 0}},
               {"round, bottom", {60, 112}, {0, -1}}, {"round, right", {112, 60}, {-1, 0}},
               {"box, top", {180, 8}, {0, 1}},        {"box, left", {128, 60}, {1, 0}}};
  for (const auto& e : edges) {
    EXPECT_GT(floorPlanInkAlong(frame, e.from, e.step, 8), 1.3) << e.where;
    // Nothing is drawn outside the box.
    EXPECT_LT(floorPlanInkAlong(frame, e.from, e.step, 2), 0.05) << e.where;
  }
}
