// The kit table with 1,000 rows of 5 columns, loaded offscreen and scrolled
// from the first row to the last. Each step moves the rows by one frame of a
// fast fling and renders a frame; the mean and the worst step are printed
// beside the limit, a bare ListView of as many rows of five plain texts,
// scrolled the same way. Run it pinned to two cores of its own:
//   taskset -c 2-3 bench/kit_table_bench
// Goal: the worst step under 16 ms; the ratio to the bare list is printed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "scroll_to_end.h"
#include "ui_kit/qml_import_path.h"
#include "ui_kit/theme/velmar_font_loader.h"

namespace {

constexpr int kRows = 1000;
constexpr qreal kStepPx = 120;

const char* kTable = R"(
import QtQuick
import Velmar.UiKit
VelmarTable {
  width: 1280; height: 800
  columns: [{ key: 1, width: 120 }, { key: 2, flex: 2 }, { key: 3, flex: 1 }, { key: 4, width: 160 }, { key: 5, flex: 1 }]
  rowCount: 1000
  headerDelegate: Component { VelmarTableHead { required property var columnKey; text: "Column " + columnKey } }
  cellDelegate: Component {
    VelmarTableCell { required property int row; required property var columnKey; text: "Row " + row + " / " + columnKey }
  }
})";

const char* kBareRows = R"(
import QtQuick
ListView {
  objectName: "tableRows"
  width: 1280; height: 800
  model: 1000
  delegate: Row {
    required property int index
    height: 48
    Repeater {
      model: 5
      Text { required property int index; width: 256; height: 48; textFormat: Text.PlainText; text: "Row " + parent.index + " / " + index }
    }
  }
})";

ScrollTimes scrollBareRows() {
  QQuickWindow window;
  window.resize(1280, 800);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(kBareRows, QUrl());
  std::unique_ptr<QQuickItem> list(qobject_cast<QQuickItem*>(component.create()));
  EXPECT_TRUE(list) << component.errorString().toStdString();
  if (!list) return {};
  list->setParentItem(window.contentItem());
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.grabWindow();
  return scrollToEnd(window, list.get(), kStepPx);
}

}  // namespace

TEST(KitTableBench, ScrollsThousandRowsEndToEnd) {
  VelmarFontLoader::loadNow();
  QElapsedTimer loading;
  loading.start();
  QQuickWindow window;
  window.resize(1280, 800);
  QQmlEngine engine;
  addModuleImportPath(engine);
  QQmlComponent component(&engine);
  component.setData(kTable, QUrl(QStringLiteral("qrc:/kit_table_bench.qml")));
  std::unique_ptr<QQuickItem> table(qobject_cast<QQuickItem*>(component.create()));
  ASSERT_TRUE(table) << component.errorString().toStdString();
  table->setParentItem(window.contentItem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.grabWindow();
  const qint64 loadMs = loading.elapsed();

  QQuickItem* list = table->findChild<QQuickItem*>(QStringLiteral("tableRows"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->property("count").toInt(), kRows);

  const ScrollTimes times = scrollToEnd(window, list, kStepPx);
  ASSERT_FALSE(times.steps.empty());
  std::printf("kit table: %d rows of 5 columns loaded and first frame in %lld ms\n", kRows,
              static_cast<long long>(loadMs));
  times.print(kStepPx);
  std::printf("rows alive at most: %d of %d\n", times.mostDelegates, kRows);
  const ScrollTimes bare = scrollBareRows();
  std::printf("bare list of %d rows of five texts (the limit):\n", kRows);
  bare.print(kStepPx);
  std::printf("kit table against the bare list: mean %.2f, worst %.2f\n", times.mean() / bare.mean(),
              times.worst() / bare.worst());
  EXPECT_LT(times.mostDelegates, kRows / 10);
  EXPECT_LT(times.worst(), 16.0);
}
