// A reload with recalculation of a 200-line order (3 modifiers each), with
// the temporary order check and the stock caps read from the local
// database. Run it from the build tree:
//   bench/order_reload_bench
// VELMAR_BENCH_RELOADS sets the number of timed reloads (20 by default): a
// profiler such as callgrind needs only a few.
// Before each timed reload one line's price changes, as a tap changes the
// order, so the reload recalculates a changed order and the order check
// runs again (an unchanged order skips it). Each reload counts until the
// event loop is idle again, so the check that runs after it is part of its
// cost; the timed states are read as a screen reads them, not kept. The
// figure is the median reload.
// The goal: under 4 ms per reload, a quarter of a frame: every tap ends in
// one, and the page still has to lay out and paint in the same frame.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

#include <gtest/gtest.h>

#include "app/registry/register_data_checkers.h"
#include "domain/checks/math_order_checker.h"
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
    // The terminal's own checkers, counted on their way.
    installDataCheckers();
    MathOrderChecks::install([this, real = MathOrderChecks::installed()](MathOrderRecords records) {
      ++checks_;
      real(std::move(records));
    });
  }
  void TearDown() override {
    MathOrderChecks::install({});
    OrderBlocTest::TearDown();
  }
  int checkedOrders() const { return checks_; }

 private:
  int checks_ = 0;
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
  std::vector<double> reloadUs;
  const int checksBefore = checkedOrders();
  for (int i = 0; i < reloads; ++i) {
    TOrder& changed = bloc->tabs.seatOrders[0][static_cast<size_t>(i * 7 % kLines)];
    changed.price += i % 2 ? -0.25 : 0.25;
    QElapsedTimer timer;
    timer.start();
    add(event);
    spinUntil([&] { return loadedCount > i; });
    QCoreApplication::processEvents();
    reloadUs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
  }
  std::sort(reloadUs.begin(), reloadUs.end());
  const double medianUs = reloadUs[reloadUs.size() / 2];
  std::printf(
      "reload of a changed order with recalculation and its check, %d lines x %d modifiers: median %.0f us "
      "of %d (fastest %.0f, slowest %.0f; goal < 4000 us)\n",
      kLines, kModifiers, medianUs, reloads, reloadUs.front(), reloadUs.back());
  std::printf("the order check ran after %d of the %d reloads\n", checkedOrders() - checksBefore, reloads);
  EXPECT_EQ(loadedCount, reloads);
  EXPECT_GT(checkedOrders(), checksBefore);
  EXPECT_LT(medianUs, 4000);
  EXPECT_EQ(shownLines, static_cast<size_t>(kLines));
}

}  // namespace
