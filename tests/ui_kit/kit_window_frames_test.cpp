#include <QQuickItem>
#include <QTest>

#include "kit_qml_fixture.h"
#include "ui_kit/frames/kit_window_frames.h"

using KitWindowFrames_ = KitQmlFixture;

// The frame comes while the call runs, not when the platform next lets the
// window draw; what changes after it still reaches the screen in the frame
// the platform held back.
TEST_F(KitWindowFrames_, DrawNowShowsWhatChangedAtOnceAndLaterChangesStillCome) {
  QQuickItem* box = load(R"(
    Rectangle {
      objectName: "box"
      width: 40; height: 40
      color: "red"
      function recolour(c, draw) {
        color = c
        if (draw) KitWindowFrames.drawNow(Window.window)
      }
    })");
  ASSERT_NE(box, nullptr);
  settle();
  int swapped = 0;
  QObject heard;
  QObject::connect(window.get(), &QQuickWindow::frameSwapped, &heard, [&] { ++swapped; });

  QMetaObject::invokeMethod(box, "recolour", Q_ARG(QVariant, QStringLiteral("blue")), Q_ARG(QVariant, true));
  EXPECT_EQ(swapped, 1);
  EXPECT_EQ(window->grabWindow().pixelColor(20, 20), QColor(Qt::blue));

  QMetaObject::invokeMethod(box, "recolour", Q_ARG(QVariant, QStringLiteral("green")),
                            Q_ARG(QVariant, false));
  EXPECT_EQ(swapped, 1);
  for (int i = 0; i < 50 && swapped < 2; ++i) QTest::qWait(5);
  EXPECT_EQ(swapped, 2);
}

// No window, or one not on screen, draws nothing and fails nothing.
TEST_F(KitWindowFrames_, DrawNowLeavesAWindowNotOnScreenAlone) {
  QQuickItem* box = load("Rectangle { width: 40; height: 40 }");
  ASSERT_NE(box, nullptr);
  settle();
  window->hide();
  int swapped = 0;
  QObject heard;
  QObject::connect(window.get(), &QQuickWindow::frameSwapped, &heard, [&] { ++swapped; });
  KitWindowFrames* frames = KitWindowFrames::create(nullptr, nullptr);
  frames->drawNow(window.get());
  frames->drawNow(nullptr);
  EXPECT_EQ(swapped, 0);
}
