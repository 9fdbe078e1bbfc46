/*
 * Drives the log operations tab from a canned JSON answer up to its QML items. The fixture owns
 * one log machine, shared with the controllers that tab() makes, and its fake fetch records the
 * query and returns whatever answer holds at that moment. A test therefore sets answer first, then
 * triggers a fetch by creating the tab, choosing a kind or picking a range, and waits for the
 * result before it checks rows, texts and visibility.
 */
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "display/reports/log_operations/log_operations_tab_controller.h"
#include "display/screen_window.h"
#include "domain/reports/log_operations_report_bloc.h"
#include "domain/usecases/staff/staff.h"
#include "support/registered_terminal.h"
#include "support/wait_bound.h"

namespace {

const char* kLogTab = "qrc:/qt/qml/Velmar/Display/Reports/log_operations/LogOperationsTab.qml";

// The log tab over a log machine whose server the test answers for.
class LogOperationsTabTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    // The base class sets up first because the employees use case is taken from the service
    // registry further down.
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    LogOperationsReportBloc::Services s;
    // The query is recorded before the answer is given, so asked counts the fetches that end in an
    // error answer too.
    s.fetch = [this](OperationsLogQuery query) -> QCoro::Task<Json> {
      asked.push_back(query);
      Json given = answer;  // the answer stays for the next fetch
      co_return given;
    };
    s.employees = sl<GetLocalEmployees>();
    log = std::make_shared<LogOperationsReportBloc>(std::move(s));
  }
  void TearDown() override {
    // The fixture lets go of the machine before the base class tears down the terminal whose
    // employees use case it holds.
    log.reset();
    RegisteredTerminal::TearDown();
  }

  // Formats and clock are fixed, so texts and the default range don't depend on the day or locale
  // of the run. Tabs made by one test share the same log machine.
  std::unique_ptr<LogOperationsTabController> tab() {
    LogOperationsTabController::Services s;
    s.log = log;
    s.formats.when = [](const QDateTime& t) { return t.toString(QStringLiteral(" dd.MM.yyyy HH:mm")); };
    s.formats.money = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
    s.formats.now = [] { return QDateTime(QDate(2026, 3, 2), QTime(18, 0)); };
    return std::make_unique<LogOperationsTabController>(std::move(s));
  }

  static void settle(LogOperationsTabController& c,
                     std::source_location where = std::source_location::current()) {
    waitUntilHolds([&] { return c.status() != LogOperationsTabController::Status::Loading; }, where);
  }

  std::shared_ptr<LogOperationsReportBloc> log;
  std::vector<OperationsLogQuery> asked;
  Json answer;
};

TEST_F(LogOperationsTabTest, TheTabAsksForTheRangeAndAChosenKindNarrowsTheNextFetch) {
  // Two entries of different kinds, so that narrowing to one kind visibly drops a row.
  answer = Json{{"query0", Json::array({Json{{"reason", "change_autogratuity_tax"}, {"details", "busy night"}},
                                        Json{{"reason", "remove_item"}, {"details", "spilled"}}})}};
  auto c = tab();
  settle(*c);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].orderId);
  EXPECT_EQ(c->rows().size(), 2u);
  const std::vector<RTableDetailType>& choices = LogOperationsTabController::typeChoices();
  ASSERT_EQ(c->typesModel()->rowCount(), int(choices.size()));
  EXPECT_EQ(c->typesModel()->index(0, 0).data(c->typesModel()->roleNames().key("text")).toString(),
            QStringLiteral("All"));
  // The index is looked up in the choices instead of written as a number, so the test holds when
  // the choices are reordered.
  const auto autogratuity = std::find(choices.begin(), choices.end(), RTableDetailType::changeAutogratuity);
  ASSERT_NE(autogratuity, choices.end());
  const int index = int(autogratuity - choices.begin());
  EXPECT_EQ(c->typesModel()->index(index, 0).data(c->typesModel()->roleNames().key("text")).toString(),
            QStringLiteral("Change autogratuity tax"));
  // The fake returns both entries again on the second fetch, whatever the query says. The single
  // row left, "busy night", shows that the kind also filters the entries that came back.
  c->chooseType(index);
  waitUntilHolds([&] { return c->rows().size() == 1; });
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(c->typeIndex(), index);
  ASSERT_EQ(c->rows().size(), 1u);
  EXPECT_EQ(c->rows()[0].details, QStringLiteral("busy night"));
}

TEST_F(LogOperationsTabTest, TheTabShowsTheEntriesThatThereAreNoneOrTheFailureInBothOrientations) {
  // The window stays open while the answer changes from one entry to none to an error, so the
  // items must follow the controller and not only their first state.
  for (const QSize size : {QSize(1280, 800), QSize(600, 1000)}) {
    answer = Json{{"query0", Json::array({Json{{"reason", "remove_item"}, {"details", "spilled"}}})}};
    auto c = tab();
    settle(*c);
    ScreenWindow window(kLogTab, c.get(), size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.item(QStringLiteral("logOperationsRange"))->isVisible());
    EXPECT_EQ(window.item(QStringLiteral("logOperationsList"))->property("count").toInt(), 1);
    EXPECT_LE(window.item(QStringLiteral("logOperationsType"))->width(), 270);

    answer = Json{{"query0", Json::array()}};
    // Picking a range starts a new fetch, which reads the answer set just above. The wait is on
    // empty() because the status was already past loading before the pick.
    c->pick(QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QDateTime(QDate(2026, 2, 2), QTime(0, 0)));
    waitUntilHolds([&] { return c->empty(); });
    QQuickItem* none = window.item(QStringLiteral("logOperationsEmpty"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(none->property("text").toString(), QStringLiteral("There is no logs yet"));

    // The failure arrives as an ordinary JSON object with an error key, not as an exception, and
    // its message is the text shown.
    answer = Json{{"error", "400"}, {"message", "the log is unreadable"}};
    c->pick(QDateTime(QDate(2026, 2, 3), QTime(0, 0)), QDateTime(QDate(2026, 2, 4), QTime(0, 0)));
    waitUntilHolds([&] { return c->status() == LogOperationsTabController::Status::Failed; });
    QQuickItem* failure = window.item(QStringLiteral("logOperationsFailure"));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->property("text").toString(), QStringLiteral("the log is unreadable"));
    // The empty text was visible a step earlier in this same window, so this checks that the
    // failure replaces it.
    EXPECT_FALSE(none->isVisible());
    // A failed fetch keeps the range that was picked and does not go back to the earlier one.
    EXPECT_EQ(c->fromDate(), QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
    EXPECT_TRUE(window.loaded());
  }
}

}  // namespace
