/*
 * Runs the dual pricing tab's controller, and then its QML, over report rows held in memory. The
 * fixture's tab() wraps the rows, or a thrown error, in a report machine with a fixed server clock
 * and hands that machine to a controller. A test first sets the fixture's fields, then calls
 * tab(), waits with settle() until loading is over, and reads the controller or opens a
 * ScreenWindow on it.
 */
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/reports/dual_pricing/dual_pricing_controller.h"
#include "display/screen_window.h"
#include "domain/reports/dual_pricing_report.h"
#include "support/wait_bound.h"

namespace {

const char* kDualPricingTab = "qrc:/qt/qml/Velmar/Display/Reports/dual_pricing/DualPricingTab.qml";

// The dual pricing tab over a machine whose rows the test gives.
class DualPricingTabTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // Builds the machine first and moves it into the controller's services. The rows callback
  // captures this and reads fail and rows when the fetch runs, so a test changes them before
  // calling tab(), and the fixture has to outlive the controller.
  std::unique_ptr<DualPricingController> tab() {
    DualPricingReportBloc::Services machine;
    machine.clause.serverTime = []() -> QCoro::Task<QDateTime> {
      co_return QDateTime(QDate(2025, 3, 10), QTime(18, 0));
    };
    machine.clause.shiftMode = [] { return false; };
    machine.rows = [this](QString) -> QCoro::Task<std::vector<DualPricingReportModel>> {
      if (fail) throw std::runtime_error("Failed to fetch dual pricing report data");
      std::vector<DualPricingReportModel> given = rows;  // the rows stay for the next tab
      co_return given;
    };
    DualPricingController::Services s;
    s.bloc = std::make_shared<DualPricingReportBloc>(std::move(machine));
    s.money = [](double amount) { return QStringLiteral("€ ") + QString::number(amount, 'f', 2); };
    return std::make_unique<DualPricingController>(std::move(s));
  }

  // Returns on a failed load as well as a loaded one, so tests assert the status next. The default
  // argument is evaluated at the call, so where names the test's line and not this one.
  static void settle(DualPricingController& c, std::source_location where = std::source_location::current()) {
    waitUntilHolds([&] { return c.status() != DualPricingController::Status::Loading; }, where);
  }

  // The amounts stand in the order the table shows them. Card has 115.32 with 4.32 and 110.7 after
  // it.
  std::vector<DualPricingReportModel> rows{{QStringLiteral("Card"), 115.32, 4.32, 110.7, 3, 8, 100},
                                           {QStringLiteral("Cash"), 104.5, 0, 104.5, 0.5, 0, 100}};
  bool fail = false;
};

TEST_F(DualPricingTabTest, ALineShowsItsAmountsAsMoneyInTheColumnsOrder) {
  auto c = tab();
  settle(*c);
  ASSERT_EQ(c->status(), DualPricingController::Status::Loaded);
  ASSERT_EQ(c->rows().size(), 2u);
  // Two decimals are always written: 110.7 becomes "€ 110.70" and the whole number 3 becomes "€
  // 3.00".
  const DualPricingTableRow want{QStringLiteral("Card"),   QStringLiteral("€ 115.32"), QStringLiteral("€ 4.32"),
                                 QStringLiteral("€ 110.70"), QStringLiteral("€ 3.00"),   QStringLiteral("€ 8.00"),
                                 QStringLiteral("€ 100.00")};
  EXPECT_EQ(c->rows()[0], want);
  // The server clock says 18:00 on 10 March, and the range starts at midnight of that same day.
  EXPECT_EQ(c->fromDate(), QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
}

TEST_F(DualPricingTabTest, TheTableSpansTheTabAndKeeps700ToScrollSidewaysOnANarrowScreen) {
  struct Case {
    QSize size;
    double tableWidth;
    bool sideways;
  };
  // In a window 1280 wide the contents take 1250 and need no dragging. In one 540 wide they stay
  // at 700, wider than the window, so the table has to be interactive.
  for (const Case& c : {Case{QSize(1280, 800), 1250, false}, Case{QSize(540, 960), 700, true}}) {
    SCOPED_TRACE(c.size.width());
    auto controller = tab();
    settle(*controller);
    ScreenWindow window(kDualPricingTab, controller.get(), c.size);
    ASSERT_TRUE(window.loaded());
    QQuickItem* table = window.item(QStringLiteral("dualPricingTable"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisible());
    EXPECT_DOUBLE_EQ(table->property("contentWidth").toDouble(), c.tableWidth);
    EXPECT_EQ(table->property("interactive").toBool(), c.sideways);
    EXPECT_EQ(controller->rows().size(), 2u);
    EXPECT_EQ(window.item(QStringLiteral("dualPricingRows"))->property("count").toInt(), 2);
    EXPECT_TRUE(window.loaded());
    EXPECT_TRUE(window.item(QStringLiteral("dualPricingHeader"))->isVisible());
    EXPECT_FALSE(window.item(QStringLiteral("dualPricingFailure"))->isVisible());
  }
}

TEST_F(DualPricingTabTest, AFailedLoadShowsTheLoadErrorUnderTheRangeField) {
  // Set before tab(), since the fetch throws or answers by the flag's value at the time it runs.
  fail = true;
  auto c = tab();
  settle(*c);
  ASSERT_EQ(c->status(), DualPricingController::Status::Failed);
  ScreenWindow window(kDualPricingTab, c.get(), QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  QQuickItem* failure = window.item(QStringLiteral("dualPricingFailure"));
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->isVisible());
  EXPECT_EQ(failure->property("text").toString(),
            QStringLiteral("Error occured loading the report, please try again later"));
  EXPECT_FALSE(window.item(QStringLiteral("dualPricingTable"))->isVisible());
  EXPECT_TRUE(window.item(QStringLiteral("dualPricingRange"))->isVisible());
  // The range field stays usable after a failure, so the start date must be set even though no
  // rows came.
  EXPECT_TRUE(c->fromDate().isValid());
}

}  // namespace
