// The Velmar order page offscreen over the real order engine and menu side:
// a category of 1,000 items in the goods grid and a stored order of 200
// lines with 3 modifiers each in the panel. Both lists are scrolled end to
// end, one fling frame a step, and a tile tap (a press and release on the
// tile) is timed to the swap of the frame that shows its new line, twice
// over: with the panel scrolled back to its top before each tap (each frame
// jumps to the new line and lays out a screen of rows), and with the panel
// left at its end as a user's taps leave it (each frame moves by the new
// row). The engine runs the
// terminal's own order checkers, which wait for the frame as on the
// terminal. Beside them, in the same run, the bare limit: a plain grid and
// list of as many rows with one text each. Frames are timed as the window
// draws them on a screen (what changed repainted), not as grabs.
// Run it from the build tree, pinned to two cores of its own:
//   taskset -c 2-3 bench/order_screen_bench
// The goals: the worst scroll step under 16 ms (and the bare list's ratio
// printed), and the tap to the frame that shows the new line under 8 ms
// (median) both ways, the line shown after every tap and every check run
// after its frame.
#include <QElapsedTimer>
#include <QEvent>
#include <QQmlComponent>
#include <QQuickView>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

#include "app/gui/window_after_frame.h"
#include "app/registry/register_data_checkers.h"
#include "core/checks/system_data_checker.h"
#include "data/models/check_math_order.h"
#include "display/order/velmar_order_screen_fixture.h"
#include "domain/checks/math_order_checker.h"
#include "scroll_to_end.h"
#include "ui_kit/qml_import_path.h"

namespace {

constexpr int kItems = 1000;
constexpr int kLines = 200;
constexpr int kModifiersPerLine = 3;
constexpr qreal kStepPx = 120;
constexpr int kTaps = 60;

class OrderScreenBenchmark : public VelmarOrderScreenTest {
 protected:
  // The terminal's own order-math checkers, counted on their way; the
  // engine's check waits for the window's frame as on the terminal. The
  // engine's states are not copied as the fixture keeps them, nor its
  // customer display's messages (each with every line of the order, a tap's
  // worth of memory the terminal does not keep), and the new lines' ids
  // grow in one width as the terminal's do, so that each sorts after the
  // lines before it.
  void SetUp() override {
    recordMathChecks = false;
    recordStates = false;
    screen->keep = false;
    session->issued = 100000;
    afterFrame = std::make_shared<WindowAfterFrame>([this]() -> QQuickWindow* { return window ? &window->view() : nullptr; });
    VelmarOrderScreenTest::SetUp();
    installDataCheckers();
    MathOrderChecks::install([this, real = MathOrderChecks::installed()](MathOrderRecords records) {
      ++checks;
      // A frame swapped after the state with the change went out drew it.
      if (swapsAtState >= 0 && swaps > swapsAtState) ++checksAfterTheirFrame;
      swapsAtState = -1;
      real(std::move(records));
    });
  }
  void TearDown() override {
    MathOrderChecks::install({});
    SystemDataChecker::instance().setMathChecker(nullptr);
    VelmarOrderScreenTest::TearDown();
  }

  int checks = 0;
  // Frames swapped so far, the count when the state with a tap's line went
  // out (-1: none awaited), and the checks that ran after that state's frame.
  int swaps = 0;
  int swapsAtState = -1;
  int checksAfterTheirFrame = 0;

  void prepareReferenceData() override {
    VelmarOrderScreenTest::prepareReferenceData();
    Json items = Json::array();
    for (int i = 0; i < kItems; ++i) {
      items.push_back(Json{{"id", std::to_string(50000 + i)}, {"parentid", "1001"}, {"isgroup", "0"},
                           {"name", "Bench dish " + std::to_string(i)}, {"idout", std::to_string(900000 + i)},
                           {"price", "4.5"}, {"mark_deleted", "0"}, {"sortindex", "60"}, {"i_useInMenu", "1"},
                           {"product_type", "0"}, {"weight", "0"}, {"nds_type_id", "1"}, {"i_printer", "0"},
                           {"idlink", ""}, {"dtedit", BackOfficeAccount::now().toStdString()}});
    }
    account->putRows(QStringLiteral("s_items"), items);
  }

  // A stored order of kLines lines of the cheeseburger, each with three
  // modifier lines, added an hour ago: a tapped line follows them.
  void storeLargeOrder() {
    const QString added = QStringLiteral("2026-01-15 11:00:00");
    std::vector<TOrder> lines;
    for (int i = 0; i < kLines; ++i) {
      const QString id = QStringLiteral("88%1").arg(i, 4, 10, QLatin1Char('0'));
      TOrder line = lineOf(id, QStringLiteral("8800"), QStringLiteral("2008"), 1);
      line.name = QStringLiteral("Cheeseburger %1").arg(i);
      line.dt = added;
      lines.push_back(line);
      for (int m = 0; m < kModifiersPerLine; ++m) {
        TOrder modifier = lineOf(id + QString::number(m), QStringLiteral("8800"), QStringLiteral("2008"), 1);
        modifier.parentid = id;
        modifier.dt = added;
        modifier.name = QStringLiteral("Extra %1").arg(m);
        lines.push_back(modifier);
      }
    }
    storeOrder(QStringLiteral("8800"), DOrderType::tableService, QStringLiteral("1"), std::move(lines));
  }

  static ScrollTimes scrollBare(const char* qml, const char* listName) {
    QQuickView view;
    addModuleImportPath(*view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(640, 704);
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl());
    view.setContent(QUrl(), &component, component.create());
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.grabWindow();
    QQuickItem* list = view.rootObject()->findChild<QQuickItem*>(QLatin1String(listName));
    EXPECT_NE(list, nullptr);
    return list ? scrollToEnd(view, list, kStepPx) : ScrollTimes{};
  }
};

const char* const kBareGrid = R"(
import QtQuick
Item {
    GridView {
        objectName: "bare"
        anchors.fill: parent
        cellWidth: width / 2
        cellHeight: 74
        model: 1000
        delegate: Rectangle {
            required property int index
            width: 314; height: 68; radius: 8; border.width: 1
            Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: "Bench dish " + parent.index }
        }
    }
})";

const char* const kBareList = R"(
import QtQuick
Item {
    ListView {
        objectName: "bare"
        anchors.fill: parent
        model: 200
        delegate: Rectangle {
            required property int index
            width: ListView.view.width; height: 90
            Text { x: 16; y: 8; textFormat: Text.PlainText; text: "1 x Cheeseburger " + parent.index }
            Text { x: 28; y: 32; textFormat: Text.PlainText; text: "1 x Extra 0\n1 x Extra 1\n1 x Extra 2" }
        }
    }
})";

}  // namespace

TEST_F(OrderScreenBenchmark, ThousandTilesAndTwoHundredLinesScrollAndATapRedrawsThePanel) {
  openShift();
  storeLargeOrder();
  OrderRouteArgs args = tableOrder();
  args.dOrder = Json{{"id", "8800"}, {"employeeid", "1"}};
  // Heard before the page hears it: when the engine's state with the new line arrives.
  QElapsedTimer tap;
  double tapCpu = 0;
  double engineMs = -1;
  double engineCpu = -1;
  std::size_t linesBefore = 0;
  Subscription engineDone = engine->onState([&](const OrderState& state) {
    const OrderLoaded* loaded = state.as<OrderLoaded>();
    if (!tap.isValid() || engineMs >= 0 || !loaded) return;
    std::size_t count = 0;
    for (const auto& [seat, seatLines] : loaded->tabOrders) count += seatLines.size();
    if (count > linesBefore) {
      swapsAtState = swaps;
      engineMs = tap.nsecsElapsed() / 1e6;
      engineCpu = ScrollTimes::threadCpuMs() - tapCpu;
    }
  });
  open(args, false);
  // Heard right after the page heard it (listeners are called in the order
  // they came): the page's own handling of the new state is done.
  double modelMs = -1;
  double modelCpu = -1;
  Subscription pageDone = engine->onState([&](const OrderState& state) {
    const OrderLoaded* loaded = state.as<OrderLoaded>();
    if (!tap.isValid() || modelMs >= 0 || engineMs < 0 || !loaded) return;
    modelMs = tap.nsecsElapsed() / 1e6;
    modelCpu = ScrollTimes::threadCpuMs() - tapCpu;
  });
  spinUntil([&] { return controller->lineRows().size() >= static_cast<std::size_t>(kLines); });
  ASSERT_GE(controller->lineRows().size(), static_cast<std::size_t>(kLines));
  openCategory(QStringLiteral("Mains"));
  spinUntil([&] { return controller->tileRows().size() >= static_cast<std::size_t>(kItems); });
  ASSERT_GE(controller->tileRows().size(), static_cast<std::size_t>(kItems));

  QQuickView& view = window->view();
  QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [this] { ++swaps; }, Qt::DirectConnection);
  // Whatever the loads left queued runs before the first step.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  view.grabWindow();
  const ScrollTimes grid = scrollToEnd(view, window->item(QStringLiteral("orderGoodsGrid")), kStepPx);
  // The panel opened at its last line: scrolled from its top.
  window->item(QStringLiteral("orderLines"))->setProperty("contentY", 0);
  view.grabWindow();
  const ScrollTimes lines = scrollToEnd(view, window->item(QStringLiteral("orderLines")), kStepPx);

  // Taps on the cheeseburger tile, in the window as a user taps it, each to
  // the panel redrawn with its new line: the engine's new state, the panel's
  // model holding the line, then the frame the window draws.
  QQuickItem* tile = window->row(QStringLiteral("orderGoodsGrid"), tileIndex(QStringLiteral("Cheeseburger")));
  ASSERT_NE(tile, nullptr);
  view.grabWindow();
  // Each phase in wall time and in this thread's CPU time: on a shared
  // machine the CPU time is what the page itself cost. A tap ends with the
  // swap of the first frame after the page's handling, before whatever runs
  // after that frame (the order check).
  struct TapTimes {
    double engine, model, frame, whole;
    double page() const { return model - engine + frame; }
  };
  // Where the frame after the page's handling spends its time, each part's
  // end after that handling: the update request delivered (the platform may
  // hold it back), the rows laid out and made (polish), the scene synced
  // and drawn.
  struct FrameParts {
    double requested = -1, polished = -1, synced = -1, rendered = -1;
  };
  struct Taps {
    std::vector<TapTimes> wall;
    std::vector<FrameParts> parts;
    std::vector<TapTimes> cpu;
    int linesShown = 0;
  };
  double swappedMs = -1;
  double swappedCpu = -1;
  const QMetaObject::Connection tapSwapped = QObject::connect(
      &view, &QQuickWindow::frameSwapped, &view,
      [&] {
        if (!tap.isValid() || modelMs < 0 || swappedMs >= 0) return;
        swappedMs = tap.nsecsElapsed() / 1e6;
        swappedCpu = ScrollTimes::threadCpuMs() - tapCpu;
      },
      Qt::DirectConnection);
  const int checksAfterFrameBefore = checksAfterTheirFrame;
  FrameParts parts;
  const auto partDone = [&](double& at) {
    if (tap.isValid() && modelMs >= 0 && swappedMs < 0 && at < 0) at = tap.nsecsElapsed() / 1e6 - modelMs;
  };
  struct UpdateRequests : QObject {
    std::function<void()> heard;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::UpdateRequest) heard();
      return false;
    }
  } updateRequests;
  updateRequests.heard = [&] { partDone(parts.requested); };
  view.installEventFilter(&updateRequests);
  // Polish ends as the window tells it has animated (the gui-thread loops
  // polish first).
  const QMetaObject::Connection partConnections[] = {
      QObject::connect(&view, &QQuickWindow::afterAnimating, &view, [&] { partDone(parts.polished); },
                       Qt::DirectConnection),
      QObject::connect(&view, &QQuickWindow::afterSynchronizing, &view, [&] { partDone(parts.synced); },
                       Qt::DirectConnection),
      QObject::connect(&view, &QQuickWindow::afterRendering, &view, [&] { partDone(parts.rendered); },
                       Qt::DirectConnection),
  };
  QQuickItem* panel = window->item(QStringLiteral("orderLines"));
  // `fromTop`: the panel is scrolled back to its top before each tap, so
  // each frame jumps and lays out a screen of rows; otherwise the panel
  // stays where the last tap left it, at its end, as under a user's taps.
  const auto runTaps = [&](bool fromTop, Taps& taps) {
    for (int run = 0; run < kTaps; ++run) {
      // The panel drawn and the last tap's check done: the user taps again
      // a moment later.
      if (fromTop) panel->setProperty("contentY", 0);
      nextFrameMs(view);
      QElapsedTimer settle;
      settle.start();
      while (settle.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      const std::size_t before = controller->lineRows().size();
      QSet<QString> idsBefore;
      for (const OrderLineRow& row : controller->lineRows()) idsBefore.insert(row.lineId);
      linesBefore = 0;
      for (const auto& [seat, seatLines] : loadedState()->tabOrders) linesBefore += seatLines.size();
      engineMs = -1;
      modelMs = -1;
      swappedMs = -1;
      parts = FrameParts{};
      tap.start();
      tapCpu = ScrollTimes::threadCpuMs();
      window->tap(tile);
      while (controller->lineRows().size() == before && tap.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      }
      ASSERT_GT(controller->lineRows().size(), before);
      ASSERT_GE(modelMs, 0);
      // The tap's events may have let the frame be drawn already.
      if (swappedMs < 0) nextFrameMs(view);
      ASSERT_GE(swappedMs, 0);
      taps.wall.push_back({engineMs, modelMs, swappedMs - modelMs, swappedMs});
      taps.cpu.push_back({engineCpu, modelCpu, swappedCpu - modelCpu, swappedCpu});
      taps.parts.push_back(parts);
      // The frame drawn shows the new line's own row.
      const auto& rows = controller->lineRows();
      const auto added = std::find_if(rows.begin(), rows.end(), [&](const OrderLineRow& row) {
        return row.kind == OrderLineRowKind::Line && !idsBefore.contains(row.lineId);
      });
      QQuickItem* shown = nullptr;
      if (added != rows.end()) {
        QMetaObject::invokeMethod(panel, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, shown),
                                  Q_ARG(int, static_cast<int>(added - rows.begin())));
      }
      const double top = panel->property("contentY").toDouble();
      if (shown && shown->y() >= top - 0.5 && shown->y() + shown->height() <= top + panel->height() + 0.5)
        ++taps.linesShown;
    }
  };
  Taps jumps;
  runTaps(true, jumps);
  Taps atEnd;
  runTaps(false, atEnd);
  QObject::disconnect(tapSwapped);
  for (const QMetaObject::Connection& connection : partConnections) QObject::disconnect(connection);
  view.removeEventFilter(&updateRequests);
  pageDone.cancel();
  // The last tap's check.
  for (int i = 0; i < 20 && checksAfterTheirFrame - checksAfterFrameBefore < 2 * kTaps; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  const int checkedAfterFrame = checksAfterTheirFrame - checksAfterFrameBefore;
  // A frame alone: the panel scrolled back to its top.
  window->item(QStringLiteral("orderLines"))->setProperty("contentY", 0);
  const double frameOnly = nextFrameMs(view);

  // What the order check of one change costs the engine, over the order now
  // shown: its lines copied out and written as JSON forms, then read back
  // into records (as before), against the records taken from the lines
  // where they are (as now).
  constexpr int kCheckRuns = 20;
  const OrderLoaded& shown = *loadedState();
  QElapsedTimer checkTimer;
  checkTimer.start();
  for (int run = 0; run < kCheckRuns; ++run) {
    std::vector<TOrder> flat;
    for (const auto& [seat, seatLines] : shown.tabOrders) {
      for (const TOrder& line : seatLines) {
        TOrder alone = line;
        alone.modifiers.clear();
        flat.push_back(std::move(alone));
        flat.insert(flat.end(), line.modifiers.begin(), line.modifiers.end());
      }
    }
    CheckMathOrder::check(shown.dOrder, flat, shown.tOrderPriceTypes, shown.dOrderTaxes, QString(), false,
                          std::nullopt, true);
  }
  const double viaJsonMs = checkTimer.nsecsElapsed() / 1e6 / kCheckRuns;
  std::size_t recordLines = 0;
  checkTimer.restart();
  for (int run = 0; run < kCheckRuns; ++run) {
    MathOrderRecords records = MathOrderRecords::of(shown.dOrder, {}, shown.tOrderPriceTypes, shown.dOrderTaxes,
                                                    QString(), false, std::nullopt, true);
    for (const auto& [seat, seatLines] : shown.tabOrders) {
      for (const TOrder& line : seatLines) {
        records.lines.push_back(DtoCheckMathTOrder::of(line));
        for (const TOrder& modifier : line.modifiers) records.lines.push_back(DtoCheckMathTOrder::of(modifier));
      }
    }
    recordLines = records.lines.size();
  }
  const double directMs = checkTimer.nsecsElapsed() / 1e6 / kCheckRuns;

  const ScrollTimes bareGrid = scrollBare(kBareGrid, "bare");
  const ScrollTimes bareList = scrollBare(kBareList, "bare");

  std::printf("goods grid of %d tiles:\n", kItems);
  grid.print(kStepPx);
  std::printf("  tiles alive at most: %d\n", grid.mostDelegates);
  std::printf("bare grid of %d one-text tiles (the limit):\n", kItems);
  bareGrid.print(kStepPx);
  std::printf("order panel of %d lines with %d modifiers each:\n", kLines, kModifiersPerLine);
  lines.print(kStepPx);
  std::printf("  rows alive at most: %d\n", lines.mostDelegates);
  std::printf("bare list of %d rows (the limit):\n", kLines);
  bareList.print(kStepPx);
  const auto median = [](const std::vector<TapTimes>& taps, auto part) {
    std::vector<double> values;
    for (const TapTimes& t : taps) values.push_back(part(t));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  const auto printTaps = [&](const char* clock, const std::vector<TapTimes>& taps) {
    std::printf(
        "  %s, medians: the engine's new state %.2f ms after the tap, the page's handling of it done "
        "%.2f ms after the tap, the frame swapped %.2f ms after that; the page's own part (its handling and the "
        "frame) %.2f ms; the tap to the frame on screen %.2f ms\n",
        clock, median(taps, [](const TapTimes& t) { return t.engine; }),
        median(taps, [](const TapTimes& t) { return t.model; }),
        median(taps, [](const TapTimes& t) { return t.frame; }),
        median(taps, [](const TapTimes& t) { return t.page(); }),
        median(taps, [](const TapTimes& t) { return t.whole; }));
  };
  const auto printRun = [&](const char* what, const Taps& taps) {
    std::printf("tile tap, %d taps on the cheeseburger, %s (goal: the frame showing the line under 8 ms):\n",
                kTaps, what);
    printTaps("wall time", taps.wall);
    printTaps("this thread's CPU time", taps.cpu);
    std::printf("  the first tap: to the frame on screen %.2f ms, the page's own part %.2f ms\n",
                taps.wall.front().whole, taps.wall.front().page());
    std::printf("  the frame showed the new line after %d of %d taps\n", taps.linesShown, kTaps);
    const auto part = [&](double FrameParts::*field) {
      std::vector<double> values;
      for (const FrameParts& p : taps.parts) values.push_back(p.*field);
      std::sort(values.begin(), values.end());
      return values[values.size() / 2];
    };
    std::printf(
        "  the frame after the page's handling, medians of each part's end: update request %.2f ms, polish "
        "%.2f ms, sync %.2f ms, render %.2f ms\n",
        part(&FrameParts::requested), part(&FrameParts::polished), part(&FrameParts::synced),
        part(&FrameParts::rendered));
  };
  printRun("the panel back at its top before each (each frame jumps to the end)", jumps);
  printRun("the panel left at its end (as a user taps)", atEnd);
  std::printf("a frame alone: %.2f ms\n", frameOnly);
  std::printf(
      "the order check's records of %zu lines, mean of %d: through their JSON forms %.2f ms, taken "
      "from the lines %.2f ms\n",
      recordLines, kCheckRuns, viaJsonMs, directMs);
  std::printf("the check waited for the frame after %d of %d taps\n", checkedAfterFrame, 2 * kTaps);
  std::printf("the customer display was told the order %d times\n", screen->sent);
  std::printf("worst scroll step against the bare limit: grid %.2f, panel %.2f\n",
              grid.worst() / bareGrid.worst(), lines.worst() / bareList.worst());
  engineDone.cancel();
  EXPECT_LT(grid.mostDelegates, kItems / 5);
  EXPECT_LT(lines.mostDelegates, kLines);
  EXPECT_LT(grid.worst(), 16.0);
  EXPECT_LT(lines.worst(), 16.0);
  EXPECT_EQ(jumps.linesShown, kTaps);
  EXPECT_EQ(atEnd.linesShown, kTaps);
  EXPECT_EQ(checkedAfterFrame, 2 * kTaps);
  EXPECT_GT(screen->sent, 0);
  const auto whole = [](const TapTimes& t) { return t.whole; };
  EXPECT_LT(median(jumps.wall, whole), 8.0);
  EXPECT_LT(median(atEnd.wall, whole), 8.0);
}
