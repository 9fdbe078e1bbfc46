// The kiosk menu's product grid offscreen, four columns across as on a
// landscape kiosk: a category of 500 products, each with its own picture
// read from a file URL, beside its bare limit in the same run: the same rows
// in a plain grid whose tiles are a rectangle and one text. Both grids are
// scrolled end to end, one fling frame a step; the grid's steps are printed
// with their ratio to the bare grid's. The engine is given the kiosk's disk
// cache for its network, as the terminal's is (file pictures are read from
// their files, not through it). Run it from the build tree:
//   bench/kiosk_product_grid_bench
// The goals: the worst step under 16 ms and the tiles made as they come
// into view.
#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "display/kiosk/screens/kiosk_menu_rows.h"
#include "display/kiosk/screens/kiosk_picture_cache.h"
#include "scroll_to_end.h"
#include "ui_kit/qml_import_path.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/theme/velmar_font_loader.h"

namespace {

constexpr int kProducts = 500;
constexpr qreal kGridStepPx = 120;
constexpr int kGridWidth = 1400;
constexpr int kGridHeight = 900;

const char* kKioskGridHost = R"(
import QtQuick
import Velmar.Display.Kiosk
Item {
  width: 1400; height: 900
  required property var rows
  KioskProductGrid {
    objectName: "benchGrid"
    anchors.fill: parent
    columns: 4
    textColor: "#202020"
    borderColor: "#c0c0c0"
    model: parent.rows
  }
}
)";

// The limit: the same rows, a plain tile each.
const char* kKioskBareGridHost = R"(
import QtQuick
Item {
  width: 1400; height: 900
  required property var rows
  GridView {
    objectName: "benchGrid"
    anchors.fill: parent
    clip: true
    reuseItems: true
    cellWidth: width / 4
    cellHeight: cellWidth / 0.75
    model: parent.rows
    delegate: Rectangle {
      required property string name
      width: GridView.view.cellWidth
      height: GridView.view.cellHeight
      color: "#f4f4f4"
      Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: parent.name }
    }
  }
}
)";

std::vector<KioskProductRow> kioskGridBenchRows(const QTemporaryDir& pictures) {
  std::vector<KioskProductRow> rows;
  for (int i = 0; i < kProducts; ++i) {
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(i * 7 % 360, 160, 220));
    const QString path = pictures.filePath(QStringLiteral("product-%1.png").arg(i));
    picture.save(path);
    KioskProductRow row;
    row.name = QStringLiteral("Margherita pizza number %1").arg(i);
    row.picture = QUrl::fromLocalFile(path).toString();
    row.price = i % 10 == 0 ? QString() : QStringLiteral("$%1.50").arg(5 + i % 20);
    row.soldOut = i % 17 == 0;
    rows.push_back(row);
  }
  return rows;
}

struct KioskGridBenchWindow {
  QQuickWindow window;
  QQmlEngine engine;
  std::unique_ptr<QQuickItem> host;
  QQuickItem* grid = nullptr;

  bool open(const char* qml, QAbstractItemModel* rows, QQmlNetworkAccessManagerFactory* network) {
    window.resize(kGridWidth, kGridHeight);
    addModuleImportPath(engine);
    engine.setNetworkAccessManagerFactory(network);
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/kiosk_product_grid_bench.qml")));
    host.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("rows"), QVariant::fromValue<QObject*>(rows)}})));
    if (!host) {
      std::printf("%s\n", qPrintable(component.errorString()));
      return false;
    }
    host->setParentItem(window.contentItem());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    window.grabWindow();
    grid = host->findChild<QQuickItem*>(QStringLiteral("benchGrid"));
    return grid != nullptr;
  }
};

}  // namespace

TEST(KioskProductGridBench, ScrollsFiveHundredPicturedTilesBesideTheBareGrid) {
  VelmarFontLoader::loadNow();
  AppLocalizations::instance().load(QStringLiteral("en"));
  QTemporaryDir pictures;
  QTemporaryDir cacheFolder;
  ASSERT_TRUE(pictures.isValid() && cacheFolder.isValid());
  KioskPictureCache network(cacheFolder.path());
  RecordListModel<KioskProductRow> rows;
  rows.setRecords(kioskGridBenchRows(pictures));

  ScrollTimes bareTimes;
  {
    KioskGridBenchWindow bare;
    ASSERT_TRUE(bare.open(kKioskBareGridHost, &rows, nullptr));
    bareTimes = scrollToEnd(bare.window, bare.grid, kGridStepPx);
  }
  KioskGridBenchWindow kiosk;
  ASSERT_TRUE(kiosk.open(kKioskGridHost, &rows, &network));
  ASSERT_EQ(kiosk.grid->property("count").toInt(), kProducts);
  const ScrollTimes times = scrollToEnd(kiosk.window, kiosk.grid, kGridStepPx);
  kiosk.engine.setNetworkAccessManagerFactory(nullptr);
  ASSERT_FALSE(times.steps.empty());
  ASSERT_FALSE(bareTimes.steps.empty());

  std::printf("kiosk grid: %d products with pictures, 4 columns, %dx%d\n", kProducts, kGridWidth,
              kGridHeight);
  std::printf("bare grid: %zu steps, mean %.2f ms, worst %.2f ms\n", bareTimes.steps.size(), bareTimes.mean(),
              bareTimes.worst());
  times.print(kGridStepPx);
  std::printf("ratio to the bare grid: mean %.2f, worst %.2f\n", times.mean() / bareTimes.mean(),
              times.worst() / bareTimes.worst());
  std::printf("tiles alive at most: %d of %d\n", times.mostDelegates, kProducts);
  EXPECT_LT(times.worst(), 16.0);
  EXPECT_LT(times.mostDelegates, kProducts / 4);
}
