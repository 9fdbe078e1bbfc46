/*
 * Drives the barcode scanner page and its window rule with a scripted camera in place of a real
 * one. The page gets the factory as its sourceFactory and takes a source from it; the test then
 * pushes captures through that source's detected signal and reads back what the QML onScan handler
 * recorded. The factory keeps a watching pointer to the last source and a flag which that source
 * sets on destruction, and these two show when the camera is let go.
 */
#include <QPointer>
#include <QQmlContext>
#include <QTest>

#include "core/l10n/app_localizations.h"
#include "kit_qml_fixture.h"
#include "platform/scanner/scan_source.h"
#include "ui_kit/scanner/scan_window.h"

namespace scanner_test {

// A camera the test drives: it reports what the test shows it, as a real
// one would, only while running.
class ScriptedScanSource : public ScanSource {
 public:
  // The flag lives in the factory, which therefore has to outlive the source it made.
  explicit ScriptedScanSource(bool* released) : released_(released) {}
  ~ScriptedScanSource() override { *released_ = true; }

  bool available() const override { return true; }
  void start() override { running_ = true; }
  void stop() override {
    running_ = false;
    ++stops;
  }
  bool running() const override { return running_; }

  // Emits whatever running_ says, so a test can deliver a capture that arrives after stop.
  void show(const QList<ScannedBarcode>& capture) { emit detected(capture); }
  void showWhileRunning(const QList<ScannedBarcode>& capture) {
    if (running_) show(capture);
  }

  int stops = 0;

 private:
  bool running_ = false;
  bool* released_;
};

// The box is 40 by 20 around centre: (20, 20) gives x 0 to 40 and y 10 to 30.
ScannedBarcode codeAt(const QString& text, QPointF centre) {
  return {text, QRectF(centre.x() - 20, centre.y() - 10, 40, 20)};
}

// Also what a page's callback asks of the camera while it runs.
class ScriptedScanSourceFactory : public ScanSourceFactory {
  Q_OBJECT

 public:
  std::unique_ptr<ScanSource> create() override {
    auto made = std::make_unique<ScriptedScanSource>(&released);
    // Ownership goes to the caller; this QPointer turns null by itself once the source is
    // destroyed.
    last = made.get();
    return made;
  }
  Q_INVOKABLE bool lastRunning() const { return last && last->running(); }
  // The camera shows a second code inside the window, as a slow callback would let it.
  Q_INVOKABLE void showAgain() {
    if (last) last->show({codeAt(QStringLiteral("second"), windowCentre)});
  }

  QPointer<ScriptedScanSource> last;
  bool released = false;
  // Must be set before a callback uses showAgain, or the second code lands around (0, 0).
  QPointF windowCentre;
};

}  // namespace scanner_test

using scanner_test::codeAt;
using scanner_test::ScriptedScanSource;
using scanner_test::ScriptedScanSourceFactory;

TEST(ScanWindowTest, CentredWindowKeepsOnlyCodesWhollyInside) {
  // The 150 by 250 window is centred: (600 - 150) / 2 = 225 and (450 - 250) / 2 = 100.
  const QRectF window = ScanWindow::of(QSizeF(600, 450));
  EXPECT_EQ(window, QRectF(225, 100, 150, 250));
  const QList<ScannedBarcode> capture = {
      {QStringLiteral("inside"), QRectF(230, 110, 140, 40)},
      {QStringLiteral("across the edge"), QRectF(200, 110, 60, 40)},
      {QStringLiteral("outside"), QRectF(10, 10, 40, 20)},
  };
  // The first box spans x 230 to 370, within 225 to 375. The second starts at 200, so it is
  // dropped although it overlaps the window.
  const QList<ScannedBarcode> kept = ScanWindow::inside(capture, window);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(kept.first().rawValue, QStringLiteral("inside"));
}

class KitScanner : public KitQmlFixture {
 protected:
  void SetUp() override {
    KitQmlFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    engine->rootContext()->setContextProperty(QStringLiteral("scriptedCamera"), &factory);
  }
  void TearDown() override {
    KitQmlFixture::TearDown();
    // The factory is a member of this fixture and dies before the base class's members, so the
    // context has to drop its pointer here.
    engine->rootContext()->setContextProperty(QStringLiteral("scriptedCamera"), nullptr);
  }

  // Splices onScan into the handler's body. cameraRanDuringScan starts true, so reading false
  // later proves that the callback ran and found the camera stopped.
  QQuickItem* loadPage(const QByteArray& onScan) {
    return load("SimpleBarcodeScannerScreen { width: 600; height: 506; sourceFactory: scriptedCamera\n"
                "  property var seen: []\n  property bool cameraRanDuringScan: true\n"
                "  onScan: capture => { " + onScan + " } }");
  }

  QPointF windowCentre() const {
    const QRectF window = root->property("controller").value<QObject*>()->property("scanWindow").toRectF();
    return window.center();
  }

  ScriptedScanSourceFactory factory;
};

TEST_F(KitScanner, ACodeInsideStopsTheCameraBeforeTheCallbackWhichNeverSeesASecond) {
  ASSERT_TRUE(loadPage("cameraRanDuringScan = scriptedCamera.lastRunning(); seen.push(capture[0].rawValue);"
                       " scriptedCamera.showAgain()"));
  ScriptedScanSource* camera = factory.last;
  ASSERT_TRUE(camera);
  ASSERT_TRUE(camera->running());
  EXPECT_EQ(find("scanWindow")->width(), 150);
  EXPECT_EQ(find("scanWindow")->height(), 250);
  EXPECT_EQ(find("scaffoldTitle")->property("text").toString(), QStringLiteral("Scan barcodes!"));

  camera->show({codeAt(QStringLiteral("outside"), QPointF(20, 20))});
  EXPECT_TRUE(root->property("seen").toList().isEmpty());
  EXPECT_TRUE(camera->running());

  const QPointF centre = windowCentre();
  // Set before the capture is shown, because the callback calls showAgain while that capture is
  // still being handled.
  factory.windowCentre = centre;
  camera->show({codeAt(QStringLiteral("4006381333931"), centre), codeAt(QStringLiteral("outside"), QPointF(5, 5))});
  EXPECT_EQ(root->property("seen").toStringList(), QStringList{QStringLiteral("4006381333931")});
  EXPECT_FALSE(root->property("cameraRanDuringScan").toBool());
  // Still one stop, although the callback showed a second code in the meantime.
  EXPECT_EQ(camera->stops, 1);
  camera->show({codeAt(QStringLiteral("later"), centre)});
  EXPECT_EQ(root->property("seen").toStringList().size(), 1);
  EXPECT_FALSE(camera->running());
}

TEST_F(KitScanner, LeavingWithoutACodeReleasesTheCameraAndNeverScans) {
  ASSERT_TRUE(loadPage("seen.push(capture.length)"));
  ASSERT_TRUE(factory.last);
  EXPECT_FALSE(factory.released);
  // Destroys the page, and with it the source the page was given.
  root.reset();
  EXPECT_TRUE(factory.released);
  EXPECT_TRUE(factory.last.isNull());
}

TEST_F(KitScanner, WithoutAFactoryTheTerminalSaysItHasNoCamera) {
  ASSERT_TRUE(load("SimpleBarcodeScannerScreen { width: 600; height: 506; property int scans: 0; onScan: scans++ }"));
  QObject* controller = root->property("controller").value<QObject*>();
  EXPECT_FALSE(controller->property("available").toBool());
  QQuickItem* notice = find("noCamera");
  EXPECT_TRUE(shown(notice));
  EXPECT_EQ(notice->property("text").toString(), QStringLiteral("No camera is available on this terminal"));
  EXPECT_EQ(root->property("scans").toInt(), 0);
}

#include "kit_scanner_test.moc"
