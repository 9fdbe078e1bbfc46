#include <gtest/gtest.h>

#include <QQmlProperty>

#include "ui_kit/kit_qml_fixture.h"

namespace {

using VantorTapThroughTest = KitQmlFixture;

// The Vantor pieces lie over one another (the modifier panel over the goods
// and their header): a tap on the piece on top must not also tap what lies
// below, as Done over "Switch user" once asked the leave question.
TEST_F(VantorTapThroughTest, ATapOnAButtonOrThePanelStaysWithTheTopmostPiece) {
  QQuickItem* scene = load(R"(
import Velmar.Display.Order
Item {
    width: 400; height: 200
    property int below: 0
    property int above: 0
    VantorOrderDataButton { objectName: "below"; anchors.fill: parent; text: "Switch user"; tapAction: () => parent.below++ }
    VantorOrderDataButton { objectName: "above"; x: 0; y: 0; width: 200; height: 100; text: "Done"; tapAction: () => parent.above++ }
})");
  ASSERT_NE(scene, nullptr);
  tap(find("above"));
  EXPECT_EQ(QQmlProperty::read(scene, "above").toInt(), 1);
  EXPECT_EQ(QQmlProperty::read(scene, "below").toInt(), 0) << "the tap went through to the button below";
  tap(find("below"), QPointF(300, 150));
  EXPECT_EQ(QQmlProperty::read(scene, "below").toInt(), 1);
}

}  // namespace
