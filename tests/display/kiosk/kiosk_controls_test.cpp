/*
 * Loads small QML scenes that use the kiosk's shared controls and checks their laid-out sizes,
 * colours, texts and taps from C++. Each test hands a QML body to the window helper, which wraps
 * it in a Window, waits until it is exposed and tells through ready() whether that worked. Items
 * are then found by objectName and clicked with simulated mouse events, while the scene counts its
 * taps in a property of the Window. ready() has to hold before an item is looked up or tapped.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "core/l10n/app_localizations.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "ui_kit/qml_import_path.h"

namespace kiosk_controls_test {

// The shared controls on a kiosk-sized window; the kiosk options as the
// start values leave them.
class KioskControlsWindow {
 public:
  // The body is pasted inside the Window element, so a property it declares, such as taps, belongs
  // to the Window and is read back through an item's window().
  KioskControlsWindow(QSize size, const char* body) {
    addModuleImportPath(engine_);
    QQmlComponent component(&engine_);
    const QString source = QStringLiteral(
                               "import QtQuick\nimport QtQuick.Layouts\nimport QtQuick.Window\n"
                               "import Velmar.Display.Kiosk\nWindow { width: %1; height: %2; visible: true\n")
                               .arg(size.width())
                               .arg(size.height()) +
                           QString::fromUtf8(body) + QStringLiteral("\n}");
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/kiosk_controls_test.qml")));
    root_.reset(component.create());
    // Read after create(), so it carries creation errors as well as compile errors for ready() to
    // print.
    error_ = component.errorString();
    window_ = qobject_cast<QQuickWindow*>(root_.get());
    if (window_) exposed_ = QTest::qWaitForWindowExposed(window_);
  }
  ::testing::AssertionResult ready() const {
    if (!window_ || !exposed_) return ::testing::AssertionFailure() << error_.toStdString();
    return ::testing::AssertionSuccess();
  }
  // Dereferences root_, so ready() comes first. A name that matches nothing gives null.
  QQuickItem* item(const char* name) const { return root_->findChild<QQuickItem*>(QLatin1String(name)); }
  void tap(QQuickItem* target) {
    // mouseClick() takes window coordinates, while width and height are in the item's own.
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  }

 private:
  // Declared before root_ so that the scene is destroyed while its engine still exists; window_
  // only borrows from root_.
  QQmlEngine engine_;
  std::unique_ptr<QObject> root_;
  QQuickWindow* window_ = nullptr;
  QString error_;
  bool exposed_ = false;
};

TEST(KioskSharedControls, OrderButtonKeepsItsGapsAndShareOfTheRow) {
  KioskInterfaceSettings::resetForTests();
  struct Case {
    const char* name;
    QSize screen;
    double hUnit;  // the window's height over the design height
  };
  // Both shapes give the same unit from different design heights: 960 / 1920 = 0.5 upright and 540
  // / 1080 = 0.5 across. The 16 units checked below are therefore 8 pixels in either case.
  const Case cases[] = {{"portrait", {540, 960}, 0.5}, {"landscape", {960, 540}, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KioskControlsWindow window(c.screen, R"(
      property int taps: 0
      RowLayout {
        width: parent.width
        OrderButton { objectName: "plain"; caption: "Next"; onTapped: taps += 1 }
        OrderButton { objectName: "framed"; caption: "Back"; bordered: true; backgroundColor: "transparent"; spacing: 4 }
      })");
    ASSERT_TRUE(window.ready());
    QQuickItem* plain = window.item("plain");
    QQuickItem* framed = window.item("framed");
    ASSERT_TRUE(plain && framed);
    QQuickItem* caption = plain->findChild<QQuickItem*>(QStringLiteral("orderButtonCaption"));
    ASSERT_NE(caption, nullptr);
    // Without a spacing of its own: 16 design units above and below.
    EXPECT_NEAR(caption->y(), 16 * c.hUnit, 0.01);
    EXPECT_NEAR(plain->height() - caption->y() - caption->height(), 16 * c.hUnit, 0.01);
    // Equal shares of the row, with one pixel of room for the layout's rounding.
    EXPECT_NEAR(plain->width(), framed->width(), 1.0);
    // The bordered one on a transparent ground shows only its frame.
    EXPECT_EQ(framed->property("color").value<QColor>().alpha(), 0);
    EXPECT_GT(framed->property("border").value<QObject*>()->property("width").toReal(), 0);
    EXPECT_EQ(plain->property("border").value<QObject*>()->property("width").toReal(), 0);
    window.tap(plain);
    // The framed button has no onTapped handler, so this click must leave the count at 1.
    window.tap(framed);
    EXPECT_EQ(plain->window()->property("taps").toInt(), 1);
  }
}

TEST(KioskSharedControls, StartButtonAndProgressSpeakInCapitals) {
  KioskInterfaceSettings::resetForTests();
  KioskControlsWindow window({1080, 1920}, R"(
    property int taps: 0
    KioskStartButton { objectName: "start"; label: "Order here"; onTapped: taps += 1 }
    KioskProgressIndicator { objectName: "progress"; y: 400; width: parent.width; height: 800 })");
  ASSERT_TRUE(window.ready());
  QQuickItem* start = window.item("start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->width(), 800);
  EXPECT_EQ(
      start->findChild<QQuickItem*>(QStringLiteral("kioskStartButtonLabel"))->property("text").toString(),
      QStringLiteral("ORDER HERE"));
  window.tap(start);
  EXPECT_EQ(start->window()->property("taps").toInt(), 1);
  QQuickItem* text = window.item("kioskProgressText");
  QQuickItem* spinner = window.item("kioskProgressSpinner");
  ASSERT_TRUE(text && spinner);
  // The expected text comes from the same localization table, so the check does not depend on the
  // loaded language.
  EXPECT_EQ(text->property("text").toString(),
            AppLocalizations::instance().text(u"kioskMessagesProcessing").toUpper());
  EXPECT_EQ(spinner->width(), 230);
  EXPECT_NEAR(spinner->y() - text->y() - text->height(), 40, 0.01);
}

}  // namespace kiosk_controls_test
