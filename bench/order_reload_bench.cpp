// A reload with recalculation of a 200-line order (3 modifiers each), with
// the temporary order check and the stock caps read from the local
// database. Run it from the build tree:
//   bench/order_reload_bench
// VELMAR_BENCH_RELOADS sets the number of timed reloads (20 by default): a
// profiler such as callgrind needs only a few.
// Each timed reload counts until the event loop is idle again, so the order
// check that runs after the reload is part of its cost; the timed states are
// read as a screen reads them, not kept.
// The goal: under 4 ms per reload, a quarter of a frame: every tap ends in
// one, and the page still has to lay out and paint in the same frame.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "domain/order/order_bloc_fixture.h"

namespace {

constexpr int kLines = 200;
constexpr int kModifiers = 3;
constexpr int kDefaultReloads = 20;

class OrderReloadBenchmark : public OrderBlocTest {
 protected:
  void SetUp() override {
    recordMathChecks = false;
    OrderBlocTest::SetUp();
  }
};

TEST_F(OrderReloadBenchmark, TwoHundredLinesWithModifiers) {
  openShift();
  add(loadOf(QString()));
  waitFor<OrderLoaded>();
  const char* items[] = {"2001", "2002", "2003", "2010", "2013"};  // 2013 is on the stop list
  std::vector<TOrder>& tab = bloc->tabs.seatOrders[0];
  for (int i = 0; i < kLines; ++i) {
    TOrder line = lineOf(QString::number(10000 + i), QString(), QLatin1String(items[i % 5]), 1);
    TOrderTax vat;
    vat.id = QStringLiteral("v") + line.id;
    vat.tax_id = QStringLiteral("1");
    vat.tax_percent = 10;
    vat.included = QStringLiteral("1");
    vat.mark_deleted = QStringLiteral("0");
    line.t_order_tax = {vat};
    for (int m = 0; m < kModifiers; ++m) {
      TOrder modifier = lineOf(line.id + QString::number(m), QString(), QStringLiteral("2003"), 1);
      modifier.parentid = line.id;
      modifier.price = 0.5;
      modifier.t_order_tax = {vat};
      line.modifiers.push_back(modifier);
    }
    tab.push_back(std::move(line));
  }
  OrderEventReloaded event;
  event.recalculate = true;
  add(event);  // a first run outside the timing
  waitFor<OrderLoaded>(2);

  QCoreApplication::processEvents();

  int loadedCount = 0;
  size_t shownLines = 0;
  subscription.cancel();
  states.clear();
  subscription = bloc->onState([&](const OrderState& state) {
    if (const auto* loaded = state.as<OrderLoaded>()) {
      ++loadedCount;
      shownLines = loaded->tOrders.size();
    }
  });
  const int asked = qEnvironmentVariableIntValue("VELMAR_BENCH_RELOADS");
  const int reloads = asked > 0 ? asked : kDefaultReloads;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < reloads; ++i) {
    add(event);
    spinUntil([&] { return loadedCount > i; });
    QCoreApplication::processEvents();
  }
  const double msPerReload = static_cast<double>(timer.nsecsElapsed()) / 1e6 / reloads;
  std::printf("reload with recalculation, %d lines x %d modifiers: %.2f ms per reload (goal < 4 ms)\n", kLines,
              kModifiers, msPerReload);
  EXPECT_EQ(loadedCount, reloads);
  EXPECT_EQ(shownLines, static_cast<size_t>(kLines));
}

}  // namespace
