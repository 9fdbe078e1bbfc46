// The Vantor order panel's seats and lines offscreen at the page's phone
// width: an order of 200 lines with 3 modifiers each over four seats, beside
// its bare limit in the same run: the same rows in a plain list view whose
// rows are a rectangle and one text, nothing bound but the name. Both lists
// are scrolled end to end, one fling frame a step; the panel's steps are
// printed with their ratio to the bare list's. A line tap is then timed to
// the redrawn panel: the rows made again with the line selected, as the
// panel does when the selection changes, and the frame that shows them.
// Run it from the build tree:
//   bench/vantor_order_panel_bench
// The goals: the worst step under 16 ms, the rows made as they come into
// view, and the tap redrawn within one frame.
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "core/l10n/app_localizations.h"
#include "display/order/vantor/data/vantor_order_data_rules.h"
#include "scroll_to_end.h"
#include "ui_kit/qml_import_path.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/theme/velmar_font_loader.h"

namespace {

constexpr int kLines = 200;
constexpr int kModifiersPerLine = 3;
constexpr int kSeats = 4;
constexpr qreal kStepPx = 120;

const char* kPanelHost = R"(
import QtQuick
import Velmar.UiKit
Item {
  width: 619; height: 900
  required property var rows
  VantorOrderLines { objectName: "benchList"; anchors.fill: parent; model: parent.rows }
}
)";

// The limit: the same rows, a plain row each.
const char* kBareHost = R"(
import QtQuick
Item {
  width: 619; height: 900
  required property var rows
  ListView {
    objectName: "benchList"
    anchors.fill: parent
    clip: true
    reuseItems: true
    model: parent.rows
    delegate: Rectangle {
      required property string title
      width: ListView.view.width
      height: 64
      color: "#252931"
      Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: parent.title; color: "white" }
    }
  }
}
)";

struct VantorPanelBenchOrder {
  QStringList labels = {QStringLiteral("center"), QStringLiteral("1"), QStringLiteral("2"),
                        QStringLiteral("3")};
  std::map<int, std::vector<TOrder>> tabs;
};

VantorPanelBenchOrder vantorPanelBenchOrder() {
  VantorPanelBenchOrder order;
  for (int i = 0; i < kLines; ++i) {
    TOrder line;
    line.id = QString::number(10000 + i);
    line.itemid = QString::number(2000 + i % 40);
    line.parentid = QStringLiteral("0");
    line.name = QStringLiteral("Cheeseburger %1").arg(i);
    line.quantity = 1 + i % 3;
    line.price = 9.5;
    line.printed = i % 4 == 0 ? 1 : 0;
    line.isDisabled = i % 7 == 0;
    line.dt = QStringLiteral("2026-01-15 18:42:07");
    if (i % 5 == 0) line.note = QStringLiteral("No onions, well done");
    for (int m = 0; m < kModifiersPerLine; ++m) {
      TOrder modifier;
      modifier.id = line.id + QString::number(m);
      modifier.parentid = line.id;
      modifier.name = QStringLiteral("Extra %1").arg(m);
      modifier.quantity = 1;
      modifier.price = 0.5;
      line.modifiers.push_back(modifier);
    }
    order.tabs[i % kSeats].push_back(line);
  }
  return order;
}

QString vantorPanelBenchPrice(double amount) {
  return QStringLiteral("$") + QString::number(amount, 'f', 2);
}

struct VantorPanelBenchWindow {
  QQuickWindow window;
  QQmlEngine engine;
  std::unique_ptr<QQuickItem> host;
  QQuickItem* list = nullptr;

  bool open(const char* qml, QAbstractItemModel* rows) {
    window.resize(619, 900);
    addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/vantor_order_panel_bench.qml")));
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
    list = host->findChild<QQuickItem*>(QStringLiteral("benchList"));
    return list != nullptr;
  }
};

}  // namespace

TEST(VantorOrderPanelBench, ScrollsThePanelBesideItsBareLimitAndRedrawsATap) {
  VelmarFontLoader::loadNow();
  AppLocalizations::instance().load(QStringLiteral("en"));
  const VantorPanelBenchOrder order = vantorPanelBenchOrder();
  QString selectedId;
  const auto rowsNow = [&] {
    return VantorOrderDataRules::panelRows(
        order.labels, order.tabs, 1, [&](const QString& lineId) { return lineId == selectedId; },
        vantorPanelBenchPrice, true);
  };
  RecordListModel<VantorOrderPanelRow> rows;
  rows.setRecords(rowsNow());
  const int count = rows.rowCount();

  ScrollTimes bareTimes;
  {
    VantorPanelBenchWindow bare;
    ASSERT_TRUE(bare.open(kBareHost, &rows));
    bareTimes = scrollToEnd(bare.window, bare.list, kStepPx);
  }
  VantorPanelBenchWindow panel;
  ASSERT_TRUE(panel.open(kPanelHost, &rows));
  ASSERT_EQ(panel.list->property("count").toInt(), count);
  const ScrollTimes times = scrollToEnd(panel.window, panel.list, kStepPx);
  ASSERT_FALSE(times.steps.empty());
  ASSERT_FALSE(bareTimes.steps.empty());

  std::printf("order panel: %d lines of %d modifiers over %d seats (%d rows)\n", kLines, kModifiersPerLine,
              kSeats, count);
  std::printf("bare list: %zu steps, mean %.2f ms, worst %.2f ms\n", bareTimes.steps.size(), bareTimes.mean(),
              bareTimes.worst());
  times.print(kStepPx);
  std::printf("ratio to the bare list: mean %.2f, worst %.2f\n", times.mean() / bareTimes.mean(),
              times.worst() / bareTimes.worst());
  std::printf("rows alive at most: %d of %d\n", times.mostDelegates, count);
  EXPECT_LT(times.worst(), 16.0);
  EXPECT_LT(times.mostDelegates, count / 4);

  // A tap on the last line shown, to the redrawn panel.
  const VantorOrderPanelRow last = [&] {
    for (auto row = rows.records().rbegin(); row != rows.records().rend(); ++row)
      if (row->kind == VantorOrderPanelRow::line) return *row;
    return VantorOrderPanelRow{};
  }();
  ASSERT_FALSE(last.lineId.isEmpty());
  QElapsedTimer tap;
  tap.start();
  selectedId = last.lineId;
  rows.updateRecords(rowsNow());
  const double frame = nextFrameMs(panel.window);
  const double tapMs = double(tap.nsecsElapsed()) / 1e6;
  std::printf("line tap to the redrawn panel: %.2f ms (its frame %.2f ms; goal: within one frame of 16 ms)\n",
              tapMs, frame);
  EXPECT_LT(tapMs, 16.0);
  const auto shown = std::find_if(rows.records().begin(), rows.records().end(),
                                  [&](const VantorOrderPanelRow& row) { return row.lineId == last.lineId; });
  ASSERT_NE(shown, rows.records().end());
  EXPECT_EQ(shown->shade, static_cast<int>(VantorOrderDataRules::LineShade::selected));
}
