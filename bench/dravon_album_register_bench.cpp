// The Dravon album register offscreen over the real order engine on
// loopback: a table order of 200 lines over 8 guests in the totals column.
// The guest and line list is scrolled end to end, one fling frame a step,
// and a tap on the last line is timed to the frame that shows its detail.
// Run it from the build tree, pinned to two cores of its own:
//   taskset -c 2-3 bench/dravon_album_register_bench
// The goals: the worst scroll step under 16 ms, the rows made as they come
// into view, and the tap to the shown detail within one frame.
#include <QElapsedTimer>

#include <cstdio>

#include "display/order/dravon/dravon_album_fixture.h"
#include "scroll_to_end.h"

namespace {

constexpr int kGuests = 8;
constexpr int kLines = 200;
constexpr qreal kStepPx = 120;

class DravonAlbumRegisterBench : public DravonAlbumRegisterTest {};

TEST_F(DravonAlbumRegisterBench, ScrollsTheGuestsAndLinesAndShowsATappedLine) {
  OrderRouteArgs args = tableOrder();
  args.numberOfGuests = kGuests;
  open(args);
  const std::optional<SItem> item = run(sl<SItemOperations>()->getItemById(QStringLiteral("2013")));
  ASSERT_TRUE(item);
  for (int i = 0; i < kLines; ++i) {
    engine->add(OrderEventTabUpdated{1 + i % kGuests});
    engine->add(EventTOrderAdded{*item, {}, std::nullopt});
  }
  const auto added = [&] {
    const OrderLoaded* state = engine->state().as<OrderLoaded>();
    return state && state->tOrders.size() >= kLines;
  };
  // Each add reloads the order: the 200 take longer than one wait allows.
  for (int wait = 0; wait < 12 && !added(); ++wait) spinUntil(added);
  ASSERT_TRUE(added());
  QQuickWindow& shown = window->view();
  shown.grabWindow();
  QQuickItem* lines = window->item(QStringLiteral("dravonAlbumLines"));
  ASSERT_NE(lines, nullptr);
  const int rows = lines->property("count").toInt();
  ASSERT_GE(rows, kLines);

  const ScrollTimes times = scrollToEnd(shown, lines, kStepPx);
  ASSERT_FALSE(times.steps.empty());
  std::printf("guest and line list: %d lines over %d guests (%d rows)\n", kLines, kGuests, rows);
  times.print(kStepPx);
  std::printf("rows alive at most: %d of %d\n", times.mostDelegates, rows);
  EXPECT_LT(times.mostDelegates, rows / 4);
  EXPECT_LT(times.worst(), 16.0);

  QElapsedTimer tap;
  tap.start();
  controller->tapLine(rows - 1);
  const double frame = nextFrameMs(shown);
  const double tapMs = double(tap.nsecsElapsed()) / 1e6;
  std::printf("line tap to the shown detail: %.2f ms (its frame %.2f ms; goal: within one frame of 16 ms)\n",
              tapMs, frame);
  EXPECT_LT(tapMs, 16.0);
  EXPECT_EQ(controller->panel(), DravonAlbumRegisterController::Panel::ProductDetail);
  EXPECT_TRUE(window->shows(QStringLiteral("dravonDetailSlot")));
}

}  // namespace
