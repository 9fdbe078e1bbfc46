/*
 * Opens the scanner page the way the app does: the screens register themselves in a collecting
 * route table, and the controller comes from the factory in the registered row. Two recorders show
 * who acted, the navigator for leaving the page and the scans list for codes handed to the opener.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantMap>

#include <any>
#include <memory>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "display/barcode_scanner/barcode_scanner_screens.h"
#include "display/barcode_scanner/simple_barcode_scanner_page_controller.h"
#include "display/checkout/checkout_recorders.h"
#include "display/screen_window.h"
#include "domain/navigation/scanner_routes.h"
#include "domain/navigation/screen_routes.h"

namespace {

class CollectedScannerRoutes : public ScreenRoutes {
 public:
  void add(ScreenRoute route) override { rows.push_back(std::move(route)); }
  std::vector<ScreenRoute> rows;
};

// Builds one map per code under rawValue, so two codes make a single capture with two entries.
QVariantList scannerCapture(const QStringList& codes) {
  QVariantList capture;
  for (const QString& code : codes) capture.append(QVariantMap{{QStringLiteral("rawValue"), code}});
  return capture;
}

// The scanner page as the route table opens it, on this terminal's own
// camera (which there is none of).
class SimpleBarcodeScannerPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page's texts are compared in English, so the language is loaded before anything is
    // built.
    AppLocalizations::instance().load(QStringLiteral("en"));
    BarcodeScannerScreenServices services;
    services.navigator = &navigator;
    registerBarcodeScannerScreens(routes, services);
    // Guards the front() calls on the rows.
    ASSERT_EQ(routes.rows.size(), 1u);
    SimpleBarcodeScannerRouteArgs args;
    args.onScan = [this](const QStringList& codes) { scans.push_back(codes); };
    // The factory takes its arguments type-erased and returns an owning pointer to a base type.
    // release() hands that ownership to the fixture, and the unchecked cast relies on the single
    // row being the scanner's.
    controller.reset(static_cast<SimpleBarcodeScannerPageController*>(
        routes.rows.front().controller(std::any(std::move(args))).release()));
  }

  RecordingCheckoutNavigator navigator;
  CollectedScannerRoutes routes;
  std::unique_ptr<SimpleBarcodeScannerPageController> controller;
  std::vector<QStringList> scans;
};

TEST_F(SimpleBarcodeScannerPageTest, ThePageSaysTheTerminalHasNoCameraAndItsArrowLeadsBack) {
  const ScreenRoute& row = routes.rows.front();
  EXPECT_EQ(row.path, QStringLiteral("/simple-barcode-scanner"));
  EXPECT_EQ(row.name, QStringLiteral("SimpleBarcodeScannerRoute"));
  // The window is local, so it is gone before the fixture's controller that it points to.
  ScreenWindow window(row.screen.toLatin1().constData(), controller.get(), QSize(800, 600));
  ASSERT_TRUE(window.loaded());
  EXPECT_EQ(window.text(QStringLiteral("scaffoldTitle")), QStringLiteral("Scan barcodes!"));
  EXPECT_TRUE(window.shows(QStringLiteral("noCamera")));
  EXPECT_EQ(window.text(QStringLiteral("noCamera")),
            QStringLiteral("No camera is available on this terminal"));
  ASSERT_TRUE(window.tap(QStringLiteral("scannerBack")));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("pop")});
  EXPECT_TRUE(scans.empty());
}

TEST_F(SimpleBarcodeScannerPageTest, TheFirstCaptureWithCodesReachesTheOpenerOnce) {
  // An empty capture reports nothing and doesn't use up the single report, as the next capture
  // still gets through.
  controller->scanned({});
  EXPECT_TRUE(scans.empty());
  controller->scanned(scannerCapture({QStringLiteral("4006381333931"), QStringLiteral("5901234123457")}));
  // Dropped, because the earlier capture was already delivered as one list of two codes.
  controller->scanned(scannerCapture({QStringLiteral("later")}));
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(scans.front(), (QStringList{QStringLiteral("4006381333931"), QStringLiteral("5901234123457")}));
  // Leaving is the opener's: the page itself went nowhere.
  EXPECT_TRUE(navigator.calls.isEmpty());
}

}  // namespace
