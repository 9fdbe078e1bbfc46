/*
 * Covers the operations log of an order in two steps: how one log entry becomes a row of display
 * texts, and how the dialog loads and shows such rows. The row tests pass JSON entries and fixed
 * formats straight to LogReportRow::of(). The dialog tests put a real log machine behind the
 * dialog, with a fetch function that records the order id asked for and returns the fixture's
 * answer. That answer must therefore be set before a dialog is created. The QML window is then
 * checked for its list, its empty text or its progress display.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_log_report.h"
#include "display/screen_window.h"
#include "domain/reports/log_operations_report_bloc.h"
#include "domain/usecases/staff/staff.h"
#include "support/registered_terminal.h"

namespace {

// Date, money and the current moment are handed in as functions, so the expected texts depend
// neither on the clock nor on regional settings. The date format starts with a space, which is why
// the expected moments do too.
LogReportRow::Formats logReportFormats() {
  LogReportRow::Formats formats;
  formats.when = [](const QDateTime& moment) {
    return QLatin1Char(' ') + moment.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
  };
  formats.money = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
  // A fixed moment, which becomes the expected text when an entry's own date cannot be read.
  formats.now = [] { return QDateTime(QDate(2026, 3, 2), QTime(18, 0)); };
  return formats;
}

LogOperation logEntry(const Json& row) {
  return LogOperation::fromMap(row);
}

// What one entry of the operations log shows, by what the row holds.
TEST(LogReportRowTest, AnEntryShowsItsOperationNumberFiguresMomentAndLine) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const LogReportRow::Formats formats = logReportFormats();

  const LogReportRow line = LogReportRow::of(logEntry(Json{{"reason", "remove_item"},
                                                           {"idout", "12"},
                                                           {"details", "spilled"},
                                                           {"dt", "2026-03-02 10:15:00"},
                                                           {"employee", "Anna Berg"},
                                                           {"workplace", "Bar"},
                                                           {"t_order_name", "Soup"},
                                                           {"t_order_quantity", "2"},
                                                           {"t_order_price", "4.5"}}),
                                             formats);
  // The values arrive as texts and are shaped on the way: the number "12" gets "# " in front, the
  // quantity "2" becomes "2.0" before the name, and the price "4.5" goes through the money format
  // to "$4.50".
  EXPECT_EQ(line.label, QStringLiteral("Remove item"));
  EXPECT_EQ(line.number, QStringLiteral("# 12"));
  EXPECT_EQ(line.when, QStringLiteral(" 02.03.2026 10:15"));
  EXPECT_EQ(line.employee, QStringLiteral("Anna Berg"));
  EXPECT_EQ(line.workplace, QStringLiteral("Bar"));
  EXPECT_EQ(line.details, QStringLiteral("spilled"));
  EXPECT_EQ(line.line, QStringLiteral("2.0 * Soup"));
  EXPECT_EQ(line.linePrice, QStringLiteral("$4.50"));
  // The entry has neither batch nor payment data, so there is nothing to make figures from.
  EXPECT_TRUE(line.figures.isEmpty());

  // A closed batch of a provider whose answer has a reading; a card void.
  const LogReportRow batch =
      LogReportRow::of(logEntry(Json{{"reason", "close_batch"},
                                     {"payment_provider", "netevia"},
                                     {"batch_data", R"({"CreditCnt": "3", "CreditAmt": "1250"})"}}),
                       formats);
  EXPECT_EQ(batch.label, QStringLiteral("Close batch"));
  // The amount is read in hundredths, so "1250" becomes 12.5, while the count "3" is taken as it
  // is. Taxes and tips are not in the answer and show as 0.0 instead of being left out.
  EXPECT_EQ(batch.figures, QStringLiteral("Sum: 12.5\nCount: 3.0\nTaxes: 0.0\nTips: 0.0"));
  EXPECT_TRUE(batch.line.isEmpty());
  const LogReportRow card = LogReportRow::of(
      logEntry(
          Json{{"reason", "void_transaction"},
               {"payment_data", R"({"virtual": {"voidt": {"operation": "voidt", "cardNumber": "**** 4242",
                                          "cardType": "VISA"}}})"}}),
      formats);
  // The reference number is absent from the payment data; its label stays with nothing after it,
  // so the block keeps its four lines.
  EXPECT_EQ(card.figures,
            QStringLiteral("Operation: voidt\nCard number: **** 4242\nCard type: VISA\nRef number: "));

  // No key, no moment, unreadable figures: an empty label, the moment of
  // now, no figures.
  const LogReportRow bare = LogReportRow::of(logEntry(Json{{"dt", "yesterday"},
                                                           {"payment_provider", "pax"},
                                                           {"batch_data", "{}"},
                                                           {"payment_data", "not json"}}),
                                             formats);
  EXPECT_TRUE(bare.label.isEmpty());
  // "yesterday" cannot be parsed as a date, so the row falls back to the moment given by
  // formats.now, 18:00, in the same format. A row thus has a moment to show even when the entry
  // has no usable one.
  EXPECT_EQ(bare.when, QStringLiteral(" 02.03.2026 18:00"));
  // An empty batch object and payment data that is not JSON both end in no figures, and neither
  // stops the row from being built.
  EXPECT_TRUE(bare.figures.isEmpty());
  EXPECT_TRUE(bare.number.isEmpty());
}

// The dialog over the shared log machine, whose server the test answers for.
class OrderLogReportDialogTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    LogOperationsReportBloc::Services s;
    // The query is taken by value, because a coroutine keeps its parameters in its own frame and a
    // reference could outlive what it points to. The answer is read when the fetch runs, so one
    // machine can serve different answers in turn.
    s.fetch = [this](OperationsLogQuery query) -> QCoro::Task<Json> {
      asked.push_back(query.orderId.value_or(QString()));
      co_return answer;
    };
    // Comes from the service registry, so the base SetUp() must have run before this.
    s.employees = sl<GetLocalEmployees>();
    log = std::make_shared<LogOperationsReportBloc>(std::move(s));
  }
  void TearDown() override {
    // The machine is released first: its fetch function points into this fixture, and its
    // employees come from what the base class set up.
    log.reset();
    RegisteredTerminal::TearDown();
  }

  std::shared_ptr<LogOperationsReportBloc> log;
  QStringList asked;
  Json answer;
};

TEST_F(OrderLogReportDialogTest, TheDialogAsksForTheOrdersLogAndShowsItsEntriesOrThatThereAreNone) {
  // The entries are expected as an array under "query0"; their two reasons become the labels of
  // the rows.
  answer =
      Json{{"query0", Json::array({Json{{"reason", "change_employee"}, {"details", "From Anna to Tomas"}},
                                   Json{{"reason", "discount_order"}, {"details", "regular guest"}}})}};
  OrderLogReportDialog dialog(log, QStringLiteral("900"), logReportFormats());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/velmar/LogReportDialog.qml", QStringLiteral("dialog"),
                      &dialog, QSize(1000, 700));
  ASSERT_TRUE(window.loaded());
  // Loading ends asynchronously, so the test runs the event loop until it does, for at most five
  // seconds. Rows and window texts are only meaningful after that.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.loading(); }, 5000));
  // Comparing the whole list shows the order id and also that the log was fetched just once.
  EXPECT_EQ(asked, QStringList{QStringLiteral("900")});
  EXPECT_EQ(window.text(QStringLiteral("logReportTitle")), QStringLiteral("Log operations"));
  EXPECT_FALSE(window.shows(QStringLiteral("logReportEmpty")));
  EXPECT_EQ(window.item(QStringLiteral("logReportList"))->property("count").toInt(), 2);
  ASSERT_EQ(dialog.rows().size(), 2u);
  EXPECT_EQ(dialog.rows()[0].label, QStringLiteral("Change employee"));

  // An answer that arrives but has no entries, which must lead to the empty text and not to
  // endless progress. The machine is the one the first dialog used, so that dialog's two entries
  // must not turn up here.
  answer = Json{{"query0", Json::array()}};
  OrderLogReportDialog none(log, QStringLiteral("901"), logReportFormats());
  ScreenWindow second("qrc:/qt/qml/Velmar/Display/Order/velmar/LogReportDialog.qml", QStringLiteral("dialog"),
                      &none, QSize(1000, 700));
  ASSERT_TRUE(second.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !none.loading(); }, 5000));
  EXPECT_TRUE(second.shows(QStringLiteral("logReportEmpty")));
  EXPECT_EQ(second.text(QStringLiteral("logReportEmpty")), QStringLiteral("There is no logs yet"));
}

TEST_F(OrderLogReportDialogTest, WhileTheLogHasNotComeTheDialogShowsItsProgressOnly) {
  // An answer that never completes the fetch: the machine stays loading.
  answer = Json();
  OrderLogReportDialog dialog(log, QStringLiteral("900"), logReportFormats());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/velmar/LogReportDialog.qml", QStringLiteral("dialog"),
                      &dialog, QSize(1000, 700));
  ASSERT_TRUE(window.loaded());
  // There is no end of loading to wait for, so the event loop simply runs for a moment, giving the
  // fetch and the window time to react before the progress is checked.
  QTest::qWait(50);
  EXPECT_TRUE(dialog.loading());
  EXPECT_TRUE(window.shows(QStringLiteral("logReportLoading")));
  // The title is hidden along with the rest of the content until the log has come, so the progress
  // display stands alone.
  EXPECT_FALSE(window.shows(QStringLiteral("logReportTitle")));
}

}  // namespace
