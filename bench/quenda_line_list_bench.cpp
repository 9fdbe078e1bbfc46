// The second edition's line list of the order column, offscreen at the album
// page's size: an order of 200 lines with 3 modifiers each over four seats on
// the all-seats tab. The list is scrolled end to end, one fling frame a step,
// and a tap on a line's status button is timed to the list redrawn with the
// engine's answer (the answer is the new loaded order, made here at once).
// Run it from the build tree:
//   bench/quenda_line_list_bench
// The goals: the worst step under 16 ms, the tap redrawn within one frame,
// and the rows made as they come into view.
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "core/l10n/app_localizations.h"
#include "display/order/quenda/quenda_line_list_controller.h"
#include "scroll_to_end.h"
#include "ui_kit/qml_import_path.h"
#include "ui_kit/theme/velmar_font_loader.h"

namespace {

constexpr int kLines = 200;
constexpr int kModifiersPerLine = 3;
constexpr int kSeats = 4;
constexpr qreal kStepPx = 120;

const char* kHost = R"(
import QtQuick
import Velmar.Display.Order
Item {
  width: 820 * 0.75; height: 720 * 0.75
  required property QtObject list
  QuendaAlbumLineList { anchors.fill: parent; screen: null; part: parent.list; scale1: 0.75 }
}
)";

OrderLoaded quendaLineBenchOrder() {
  OrderLoaded state;
  state.seatLabels = {QStringLiteral("center"), QStringLiteral("1"), QStringLiteral("2"),
                      QStringLiteral("3")};
  for (int i = 0; i < kLines; ++i) {
    TOrder line;
    line.id = QString::number(10000 + i);
    line.itemid = QString::number(2000 + i % 40);
    line.name = QStringLiteral("Cheeseburger %1").arg(i);
    line.cooking_priority = QString::number(i % 3);
    line.print_priority = i % 4 == 0 ? -1 : 0;
    line.isDisabled = i % 2 == 0;
    line.printed = i % 4 == 0 ? 1 : 0;
    line.dt = QStringLiteral("2026-01-15 14:05:00");
    line.price = 9.5;
    for (int m = 0; m < kModifiersPerLine; ++m) {
      TOrder modifier;
      modifier.id = line.id + QString::number(m);
      modifier.parentid = line.id;
      modifier.name = QStringLiteral("Extra %1").arg(m);
      modifier.price = 0.5;
      line.modifiers.push_back(modifier);
    }
    line.sumWithModifiers = 11;
    state.tabOrders[i % kSeats].push_back(line);
  }
  return state;
}

}  // namespace

TEST(QuendaLineListBench, ScrollsTheAllSeatsListAndRedrawsATap) {
  VelmarFontLoader::loadNow();
  AppLocalizations::instance().load(QStringLiteral("en"));
  OrderLoaded state = quendaLineBenchOrder();
  QuendaLineListServices services;
  services.loaded = [&state] { return &state; };
  QuendaLineListController* listRef = nullptr;
  // The engine's answer to a tap: the line's new priority in a new state.
  services.toOrder = [&state, &listRef](OrderEvent event) {
    const auto* fire = std::get_if<OrderEventTapOnFire>(&event);
    if (!fire) return;
    for (auto& [seat, lines] : state.tabOrders)
      for (TOrder& line : lines)
        if (line.id == fire->lineId) line.print_priority = fire->printPriority;
    listRef->refresh();
  };
  services.formatPrice = [](double amount) { return QStringLiteral("$ %1").arg(amount, 0, 'f', 2); };
  QuendaLineListController list(std::move(services));
  listRef = &list;
  const int rows = static_cast<int>(list.rowRecords().size());

  QElapsedTimer loading;
  loading.start();
  QQuickWindow window;
  window.resize(615, 540);
  QQmlEngine engine;
  addModuleImportPath(engine);
  QQmlComponent component(&engine);
  component.setData(kHost, QUrl(QStringLiteral("qrc:/quenda_line_list_bench.qml")));
  std::unique_ptr<QQuickItem> host(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
      {{QStringLiteral("list"), QVariant::fromValue<QObject*>(&list)}})));
  ASSERT_TRUE(host) << component.errorString().toStdString();
  host->setParentItem(window.contentItem());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.grabWindow();
  const qint64 loadMs = loading.elapsed();

  QQuickItem* lines = host->findChild<QQuickItem*>(QStringLiteral("quendaLines"));
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->property("count").toInt(), rows);

  const ScrollTimes times = scrollToEnd(window, lines, kStepPx);
  ASSERT_FALSE(times.steps.empty());
  std::printf(
      "line list: %d lines of %d modifiers over %d seats (%d rows) loaded and first frame in %lld ms\n",
      kLines, kModifiersPerLine, kSeats, rows, static_cast<long long>(loadMs));
  times.print(kStepPx);
  std::printf("rows alive at most: %d of %d\n", times.mostDelegates, rows);
  EXPECT_LT(times.mostDelegates, rows / 5);
  EXPECT_LT(times.worst(), 16.0);

  // A tap on the last line's status button, to the redrawn list.
  const QString lastId = list.rowRecords().back().lineId;
  QElapsedTimer tap;
  tap.start();
  list.tapStatus(lastId);
  const double frame = nextFrameMs(window);
  const double tapMs = double(tap.nsecsElapsed()) / 1e6;
  std::printf(
      "status tap to the redrawn list: %.2f ms (its frame %.2f ms; goal: within one frame of 16 ms)\n", tapMs,
      frame);
  EXPECT_LT(tapMs, 16.0);
  EXPECT_EQ(list.rowRecords().back().statusText, "Fire");
}
