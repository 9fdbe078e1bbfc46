/*
 * Opens two QML bottom sheets in a test window and drives them with simulated mouse events,
 * checking height, when a release closes, and what the buttons do to the host's data. In the first
 * group openSheet loads the scene, stores the pointers that the other helpers read unchecked, and
 * waits for the rise to end, so it has to come before them. The second group taps rows and
 * buttons, then reads flags and counters kept by the QML host.
 */
#include <QTest>

#include "kit_qml_fixture.h"

namespace {

class KitBottomSheet : public KitQmlFixture {
 protected:
  // A sheet over the 800 by 600 window with content of the given height,
  // fully risen.
  QQuickItem* openSheet(int contentHeight) {
    QQuickItem* host = load(QByteArrayLiteral(R"(
      Item {
        anchors.fill: parent
        property int closedCount: 0
        property alias route: route
        ModalBottomSheet {
          id: route
          content: Rectangle { objectName: "sheetContent"; color: "white"; implicitHeight: )") +
                            QByteArray::number(contentHeight) + R"( }
          onClosed: parent.closedCount++
        }
      })");
    if (!host) return nullptr;
    sheetRoute = host->property("route").value<QQuickItem*>();
    drag = sheetRoute->property("drag").value<QObject*>();
    // The value must land on exactly 1.0, so a drag begins from rest. A sheet that does not get
    // there is reported here, yet the host is still returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return value() == 1.0; }));
    return host;
  }
  double value() const { return drag->property("value").toDouble(); }
  QQuickItem* sheet() const { return findIn(sheetRoute, "sheet"); }
  // Presses at the sheet's middle, moves `steps` times by `stepPx` every
  // `stepMs`, then lets go.
  void dragDown(int steps, int stepPx, int stepMs) {
    // The press point is 40 px below the sheet's top edge and is turned into window coordinates
    // once, so the sheet moving under the pointer does not shift it.
    QPoint at = sheet()->mapToScene(QPointF(sheet()->width() / 2, 40)).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    for (int i = 0; i < steps; ++i) {
      at.ry() += stepPx;
      QTest::mouseMove(window.get(), at, stepMs);
    }
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at, 1);
  }
  int closedCount() const { return root->property("closedCount").toInt(); }

  QQuickItem* sheetRoute = nullptr;
  QObject* drag = nullptr;
};

TEST_F(KitBottomSheet, ContentIsHeldAtNinetyPercentAndScrolls) {
  struct Case {
    int content;
    double height;
    bool scrolls;
  };
  // Nine tenths of the 600 px window is 540: content of 300 keeps its height and needs no
  // scrolling, content of 2000 is cut to 540 and leaves the sheet's top at y 60.
  for (const Case& c : {Case{300, 300, false}, Case{2000, 540, true}}) {
    ASSERT_TRUE(openSheet(c.content));
    EXPECT_DOUBLE_EQ(sheet()->height(), c.height) << c.content;
    EXPECT_DOUBLE_EQ(sheet()->y(), 600 - c.height) << c.content;
    EXPECT_EQ(findIn(sheetRoute, "sheetScroll")->property("interactive").toBool(), c.scrolls) << c.content;
  }
}

TEST_F(KitBottomSheet, ReleaseClosesOnAFlingOrBelowHalfWay) {
  struct Case {
    const char* name;
    int steps, stepPx, stepMs;
    bool closes;
  };
  // Half of the 400 px sheet is 200 px. The first case moves only 30 px and closes by speed alone,
  // the second stops at 100 px and rises again, the third passes half way at 250 px without speed,
  // and the fourth has both.
  const std::vector<Case> cases = {
      {"quick short fling", 3, 10, 5, true},         // 2000 px/s
      {"slow release above half way", 10, 10, 100, false},  // 100 px on 400, 100 px/s
      {"slow release below half way", 25, 10, 100, true},   // 250 px on 400
      {"quick fling from below half way", 26, 10, 5, true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(openSheet(400));
    dragDown(c.steps, c.stepPx, c.stepMs);
    if (c.closes) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return closedCount() == 1; })) << c.name;
      EXPECT_FALSE(sheetRoute->isVisible()) << c.name;
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return value() == 1.0; })) << c.name;
      EXPECT_EQ(closedCount(), 0) << c.name;
      EXPECT_FALSE(drag->property("closing").toBool()) << c.name;
    }
  }
}

TEST_F(KitBottomSheet, DragWhileClosingIsIgnored) {
  ASSERT_TRUE(openSheet(400));
  // The QML function takes an untyped argument, which C++ passes as a QVariant. The press below
  // then lands on a sheet already on its way down.
  QMetaObject::invokeMethod(sheetRoute, "close", Q_ARG(QVariant, QVariant()));
  QPoint at = sheet()->mapToScene(QPointF(sheet()->width() / 2, 40)).toPoint();
  QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(drag->property("dragged").toBool());
  QTest::mouseMove(window.get(), at - QPoint(0, 200), 5);
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at - QPoint(0, 200), 5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return closedCount() == 1; }));
  EXPECT_EQ(value(), 0.0);
}

using KitMoveSheet = KitClockQmlFixture;  // in English

TEST_F(KitMoveSheet, ApplyNeedsATickedLineAndCancelKeepsTheFlags) {
  QQuickItem* host = load(R"(
    Item {
      width: 600; height: 500
      property var lines: [
        {name: "Soup", label: "1", salesum: 4.5, selected: false,
         modifiers: [{name: "Bread", salesum: 0.5}]},
        {name: "Tea", label: "center", salesum: 2, selected: false},
        {name: "Cake", label: "", salesum: 3.25, selected: false}]
      property int closes: 0
      property int applies: 0
      property var appliedWith: []
      function picked() { return lines.map(l => l.selected); }
      VelmarBottomSheet {
        width: parent.width
        lines: parent.lines
        closeAction: () => parent.closes++
        applyAction: () => parent.appliedWith = parent.picked()
      }
    })");
  ASSERT_TRUE(host);
  settle();
  const QList<QQuickItem*> rows = findAll("moveLine");
  ASSERT_EQ(rows.size(), 3);
  QStringList titles;
  for (QQuickItem* title : findAll("moveLineTitle")) titles << title->property("text").toString();
  // The label decides the prefix: "1" gives [S1], "center" gives [C], and an empty label leaves
  // just the space before the name.
  EXPECT_EQ(titles, (QStringList{"[S1] Soup", "[C] Tea", " Cake"}));
  EXPECT_EQ(find("moveModifierName")->property("text").toString(), QStringLiteral("Bread"));
  EXPECT_EQ(find("moveSheetHeading")->property("text").toString(), QStringLiteral("Select"));

  QQuickItem* apply = find("moveApply");
  auto picked = [&] {
    QVariant out;
    QMetaObject::invokeMethod(host, "picked", Q_RETURN_ARG(QVariant, out));
    QList<bool> flags;
    for (const QVariant& v : out.toList()) flags << v.toBool();
    return flags;
  };
  struct Step {
    int row;  // tapped row, -1 for Apply
    QList<bool> flags;
    bool applyOn;
  };
  // The steps build on each other: each row of flags is what the taps so far have left. Rows 1 and
  // 2 are ticked and then unticked, which turns Apply off again before row 0 turns it on.
  const std::vector<Step> steps = {
      {-1, {false, false, false}, false},  // Apply does nothing while none is ticked
      {1, {false, true, false}, true},     {2, {false, true, true}, true},
      {1, {false, false, true}, true},     {2, {false, false, false}, false},
      {0, {true, false, false}, true},
  };
  for (const Step& s : steps) {
    tap(s.row < 0 ? apply : rows[s.row]);
    EXPECT_EQ(picked(), s.flags) << s.row;
    EXPECT_EQ(apply->property("disabled").toBool(), !s.applyOn) << s.row;
    EXPECT_EQ(findIn(rows[0], "checkBox")->property("checked").toBool(), s.flags[0]) << s.row;
  }
  EXPECT_EQ(host->property("closes").toInt(), 0);
  tap(find("moveCancel"));
  EXPECT_EQ(host->property("closes").toInt(), 1);
  EXPECT_EQ(picked(), (QList<bool>{true, false, false}));
  EXPECT_TRUE(host->property("appliedWith").toList().isEmpty());
  // Apply runs both actions, so closes goes from 1 to 2. Reading with value(0) makes an empty list
  // fail the check instead of stopping the program.
  tap(apply);
  EXPECT_EQ(host->property("closes").toInt(), 2);
  EXPECT_EQ(host->property("appliedWith").toList().value(0).toBool(), true);
}

}  // namespace
