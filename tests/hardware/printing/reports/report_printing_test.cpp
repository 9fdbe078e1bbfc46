/*
 * Runs the reports against a local database and a fake server, then checks the print jobs posted,
 * the mails sent and the log. A test sets up printers, settings and subscriptions, builds a report
 * from services(), runs its handle() and reads the result back with jobs() and mailsSince(). Jobs
 * come from the server's request log, which a test clears between cases. Mails come from a
 * separate list, so a test notes mailCount() before the run and looks only at what follows.
 * Failures inside a report are expected as log entries, not as exceptions.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <functional>

#include "core/l10n/app_localizations.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/repositories/sync_repository.h"
#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/upload_remote_source.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/reports/daily_report_data.h"
#include "hardware/printing/reports/receipt_test.h"
#include "hardware/printing/reports/report_batch.h"
#include "hardware/printing/reports/report_print.h"
#include "hardware/printing/reports/report_product.h"
#include "hardware/printing/reports/report_sales_overview.h"
#include "hardware/printing/reports/report_waiter.h"
#include "hardware/printing/reports/report_waiter_clock_time_stamp.h"
#include "../printing_fixture.h"

namespace {

// One stored print job as the server got it.
struct Job {
  // The printer's id, such as "1", not its name "P1".
  QString printer;
  QString type;
  // The printed text cut back into lines by jobs().
  QStringList lines;
};

// A terminal whose bill printers are a text printer "1", an image printer
// "2" and a printer "3" of no known print type. Ann is subscribed to the
// shift-close reports, Bob to the queue's copies; a subscription of a
// missing employee and one of an employee without address send nothing.
class ReportPrintingTest : public PrintingFixture {
 protected:
  void SetUp() override {
    PrintingFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // With "0" this workplace leaves the queue alone, so jobs stay visible as rows posted to the
    // server, which is where jobs() looks. The last test sets "1" to reach a printer's socket
    // instead.
    queueConfig(R"({"this_wp_print_queue":"0"})");
    for (const auto& [id, type] : {std::pair{"1", "text"}, {"2", "image"}, {"3", ""}})
      printers[id] = addPrinter(id, QStringLiteral("P") + id, std::nullopt, QStringLiteral("lan"), type);
    // All three are bill printers, so a job list of "1" and "3" shows that the image printer was
    // passed over and the one without a type was not.
    billPrinters({"1", "2", "3"});
    // Held on the server and, as pulled earlier, in the local table.
    const Json popups = Json::array({popup("1", "1", "1", "0"), popup("2", "2", "0", "1"), popup("3", "9", "1", "0"),
                                     popup("4", "4", "1", "0")});
    account->putRows(QStringLiteral("t_employee_popup"), popups);
    run(LocalDB::instance().insertManyBatch("t_employee_popup", Rows(popups.begin(), popups.end())));
    // Ann's field holds two addresses and a trailing comma: she gets two mails, and the empty
    // piece after the comma gets none. Employee 9, named by the third subscription, has no row
    // here, and Dan's address is empty.
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "INSERT INTO s_employee (id, name, email, mark_deleted) VALUES ('1', 'Ann', 'ann@bistro.test, "
        "ann.lee@bistro.test,', '0'), ('2', 'Bob', 'bob@bistro.test', '0'), ('4', 'Dan', '', '0')")));
    // Only Bob is tied to a workplace; Ann's report mails arrive without such a row.
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "INSERT INTO t_employee_workplace (id, employeeid, wpid, mark_deleted) VALUES ('1', '2', '1', '0')")));
  }

  // The edit time is the same for these rows, so a test that wants a newer row must give it a
  // later one.
  static Json popup(const char* id, const char* employee, const char* changeClose, const char* other) {
    return Json{{"id", id},         {"employee_id", employee}, {"u_changeClose", changeClose},
                {"u_OtherEmployeesReport", other}, {"mark_deleted", "0"}, {"dtedit", "2026-01-10 09:00:00"}};
  }

  // Replaces the list instead of adding to it: the old row is deleted first, so a test can call
  // this again after SetUp. An empty list still leaves a settings row, with no printers in it.
  void billPrinters(const std::vector<const char*>& ids) {
    Json list = Json::array();
    for (const char* id : ids) list.push_back(Json{{"id", id}});
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config WHERE key_name='printers.settings'")));
    setting(QStringLiteral("printers.settings"), json::dump(Json{{"bill_printers", list}}));
  }

  // Builds new use cases on each call, but on top of the fixture's own database, settings, devices
  // and orders, so what a test changes there is seen by the next report.
  ReportServices services() {
    ReportServices s;
    auto staff = std::make_shared<StaffRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                       std::make_shared<DBRemoteSourceImpl>());
    auto sync = std::make_shared<SyncRepositoryImpl>(std::make_shared<SyncLocalSource>(LocalDB::instance()),
                                                     std::make_shared<UploadRemoteSource>());
    s.defaultPrinters = std::make_shared<GetLocalDefaultPrinters>(std::make_shared<GetLocalPrinters>(devices), settings);
    s.templates = std::make_shared<Templates>(settings);
    s.queue = [this] { return queue(); };
    s.employees = std::make_shared<GetLocalEmployees>(staff);
    s.subscriptions = std::make_shared<GetLocalTEmployeePopup>(staff, std::make_shared<SyncTable>(staff, sync));
    s.sendEmail = std::make_shared<SendEmail>(orders);
    s.settings = settings;
    // Copies env when the report asks for it, not when services() is called; a test may therefore
    // alter env up to the run.
    s.environment = [this]() -> QCoro::Task<ReportEnvironment> { co_return ReportEnvironment(env); };
    return s;
  }

  // Reads the queue rows among the "create" posts still in the request log, in posting order.
  // Posts for other tables are skipped, since reports may also write elsewhere.
  std::vector<Job> jobs() const {
    std::vector<Job> found;
    for (const Json& body : bodiesTo("create")) {
      if (body.value("table", "") != "print_queue") continue;
      const Json& data = body["data"];
      QString text = json::text(data, "print_data_text");
      // The lines arrive as one string inside a pair of enclosing characters: "[a, b]" loses its
      // ends and splits into "a" and "b". A printed line that itself contains a comma and a space
      // would come back as two entries, so whole-line checks need text without them.
      text = text.mid(1, text.size() - 2);
      found.push_back({json::text(data, "printer_id"), json::text(data, "document_type"),
                       text.split(QStringLiteral(", "))});
    }
    return found;
  }

  // Keeps order and repeats, which the label case relies on to count copies.
  QStringList jobPrinters() const {
    QStringList ids;
    for (const Job& job : jobs()) ids << job.printer;
    return ids;
  }

  // The mails sent since `from` as "address subject", once `expected` of
  // them are there; a last copy of the queue's own, awaited, lets any
  // further copies that were started without waiting arrive first.
  QStringList mailsSince(qsizetype from, qsizetype expected) {
    // Counts from `from` on every poll and leaves out the closing mails, so they can't satisfy the
    // wait.
    const auto count = [&] {
      qsizetype n = 0;
      const auto& all = account->orders().emails();
      for (qsizetype i = from; i < all.size(); ++i) n += json::text(all[i], "subject") != QLatin1String(kEnd);
      return n;
    };
    // Keeps the event loop turning for at most five seconds. With `expected` at 0 it returns at
    // once, and the awaited mail below is then the only wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return count() >= expected; }, 5000));
    run(queue()->sendEmail(QStringList{"end"}, TemplateType::voidReport));
    QStringList sent;
    const auto& all = account->orders().emails();
    for (qsizetype i = from; i < all.size(); ++i) {
      const QString subject = json::text(all[i], "subject");
      if (subject != QLatin1String(kEnd)) sent << json::text(all[i], "email") + QLatin1Char(' ') + subject;
    }
    // Mails sent without waiting have no fixed order, so the list is sorted and callers must
    // compare with a sorted one. "ann.lee@" comes before "ann@" because a dot sorts before the at
    // sign.
    sent.sort();
    return sent;
  }

  qsizetype mailCount() const { return account->orders().emails().size(); }
  // Must match the subject that a voidReport copy gets. A report under test can't use this
  // subject, as mailsSince() would drop its mails.
  static constexpr const char* kEnd = "voidReport";

  WaiterReportState waiterState() {
    WaiterReportState state;
    state.employeeSummary = EmployeeSummaryModel{.fio = "Ann Lee", .tips = 20};
    return state;
  }

  WaiterClockTimeStamp stamp() {
    WaiterClockTimeStamp s;
    s.employee.id = QStringLiteral("5");
    s.employee.name = QStringLiteral("Carl");
    // The spaces around the comma are deliberate: the expected mails name both addresses trimmed.
    s.employee.email = QStringLiteral("carl@bistro.test , carl.b@bistro.test");
    s.clockIn = QDateTime(QDate(2026, 1, 15), QTime(9, 0));
    s.clockOut = QDateTime(QDate(2026, 1, 15), QTime(17, 30, 59));
    s.isClockOut = true;
    return s;
  }

  // The clock is fixed here, so a report doesn't depend on the day the tests run.
  ReportEnvironment env = [] {
    ReportEnvironment e;
    e.version = QStringLiteral("1.0.0");
    e.buildDate = QStringLiteral("06101502");
    e.venueId = QStringLiteral("1");
    SAutomatedPoint point;
    point.nameForPrint = QStringLiteral("Bistro");
    e.salesPoint = point;
    e.now = QDateTime(QDate(2026, 1, 15), QTime(12, 0));
    return e;
  }();
  std::map<std::string, SPrinter> printers;
};

// Each case fixes which printers get a job, in order, the kind stored with every job, and the
// mails. Two sorts of mail mix here: the report's own, with a readable title, and the queue's
// copies to Bob, one per printed job, with the kind as subject.
TEST_F(ReportPrintingTest, EachReportGoesToItsPrintersWithItsKindAndMails) {
  // Needed by the clock stamp case, which prints and mails only when asked to.
  setting(QStringLiteral("report.wiater.clock_time_stamp"), R"({"print_stamp":"1","send_email_stamp":"1"})");
  struct Case {
    const char* name;
    // The lambdas are coroutines. They take the services by value so that the copy lives in the
    // coroutine's frame, and what they capture stays alive in the test body while run() waits.
    std::function<QCoro::Task<>(ReportServices)> print;
    QStringList printers;
    const char* type;
    QStringList mails;
  };
  const QString template_ = QStringLiteral("&textCenter(\"{content.title}\")\n&hr(\"-\")");
  const Json data{{"content", Json{{"title", "Day"}}}};
  const std::vector<Case> cases = {
      {"general report",
       [&](ReportServices s) -> QCoro::Task<> {
         // Two jobs give Bob two copies, and Ann's two addresses give two report mails, four in
         // all.
         ReportPrint print(s, [&] { return data; }, template_);
         co_await print.handle();
       },
       {"1", "3"}, "salesOverview",
       {"ann@bistro.test Daily Report", "ann.lee@bistro.test Daily Report", "bob@bistro.test salesOverview",
        "bob@bistro.test salesOverview"}},
      {"waiter report",
       [&](ReportServices s) -> QCoro::Task<> {
         ReportWaiter print(s, waiterState());
         co_await print.handle();
       },
       {"1", "3"}, "waiterReport",
       {"ann@bistro.test Waiter Report", "ann.lee@bistro.test Waiter Report", "bob@bistro.test waiterReport",
        "bob@bistro.test waiterReport"}},
      {"clock stamp",
       [&](ReportServices s) -> QCoro::Task<> {
         // The stamp's own mails go to the addresses of the employee it is about, not to Ann, who
         // subscribed to the shift-close reports.
         ReportWaiterClockTimeStamp print(s, stamp());
         co_await print.handle();
       },
       {"1", "3"}, "waiterReport",
       {"bob@bistro.test waiterReport", "bob@bistro.test waiterReport",
        "carl@bistro.test Waiter Clock Time Stamp", "carl.b@bistro.test Waiter Clock Time Stamp"}},
      {"batch report",
       [&](ReportServices s) -> QCoro::Task<> {
         // Goes to printer "1" alone, hence a single copy to Bob and no mail of its own.
         ReportBatch print(s, {});
         co_await print.handle();
       },
       {"1"}, "batchReport", {"bob@bistro.test batchReport"}},
      {"sales overview",
       [&](ReportServices s) -> QCoro::Task<> {
         ReportSalesOverview print(s, {});
         co_await print.handle();
       },
       {"1"}, "salesOverview", {"bob@bistro.test salesOverview"}},
      {"product report",
       [&](ReportServices s) -> QCoro::Task<> {
         ReportProduct print(s, {});
         co_await print.handle();
       },
       {"1"}, "productReport", {"bob@bistro.test productReport"}},
      {"template preview",
       [&](ReportServices s) -> QCoro::Task<> {
         // Carries the same kind as the product report, yet no copy is mailed to Bob.
         ReceiptTemplate print(s, template_);
         co_await print.handle();
       },
       {"1", "3"}, "productReport", {}},
      {"test receipt",
       [&](ReportServices s) -> QCoro::Task<> {
         ReceiptTest print(s, printers["3"]);
         co_await print.handle();
       },
       {"3"}, "testReceipt", {}},
      {"three product labels",
       [&](ReportServices s) -> QCoro::Task<> {
         // Three labels on two printers make six jobs, and the order shows that each label goes to
         // both printers before the next one starts.
         ProductLabelData label{"Tea", "$ 2.00", "4006381333931"};
         co_await printProductLabels(s, label, 3);
       },
       {"1", "3", "1", "3", "1", "3"}, "salesOverview", {}},
  };
  for (const Case& c : cases) {
    // Drops the earlier case's posts, which jobs() would otherwise count again.
    server.clearRequests();
    const qsizetype from = mailCount();
    run(c.print(services()));
    EXPECT_EQ(jobPrinters().join(' ').toStdString(), c.printers.join(' ').toStdString()) << c.name;
    for (const Job& job : jobs()) EXPECT_EQ(job.type, c.type) << c.name;
    QStringList expected = c.mails;
    expected.sort();
    EXPECT_EQ(mailsSince(from, expected.size()).join(" | ").toStdString(), expected.join(" | ").toStdString())
        << c.name;
  }
  // The log is never cleared in the loop, so this covers all the cases at once.
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join('\n').toStdString();
}

// Printer "1" has a width of 32 and printer "3" has none, so one report must be laid out twice,
// with rules of 32 and 45 characters.
TEST_F(ReportPrintingTest, ReportsAreLaidOutAtEachPrintersOwnWidth) {
  run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE s_printers SET text_size = '32' WHERE id = '1'")));
  ReportBatch batch(services(), {});
  run(batch.handle());
  ReportPrint print(services(), [] { return Json{{"content", Json{{"a", "1"}}}}; }, QStringLiteral("&hr(\"=\")"));
  run(print.handle());
  const std::vector<Job> printed = jobs();
  // One job from the batch report, then two from the general report, for printers "1" and "3".
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_TRUE(printed[0].lines.contains(QString(32, QLatin1Char('-'))));  // batch, text printer of 32
  EXPECT_EQ(printed[1].lines, QStringList{QString(32, QLatin1Char('='))});
  EXPECT_EQ(printed[2].printer, "3");  // no width of its own
  EXPECT_EQ(printed[2].lines, QStringList{QString(45, QLatin1Char('='))});
}

// The sales overview prints at the printer's own width, while the screens
// preview it at the report's 45 characters whatever the printers hold.
TEST_F(ReportPrintingTest, SalesOverviewPrintsAtThePrintersWidthAndPreviewsAt45) {
  // Finding a full-width rule doesn't prove that nothing runs over it, so the longest line is
  // measured too.
  const auto widest = [](const QStringList& lines) {
    qsizetype most = 0;
    for (const QString& line : lines) most = std::max(most, line.size());
    return most;
  };
  DailyReportData data;
  data.reportTitle = QStringLiteral("Bistro");
  // The empty width stands for a printer with none set, which falls back to 45.
  for (const char* width : {"48", ""}) {
    server.clearRequests();
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("UPDATE s_printers SET text_size = '%1' WHERE id = '1'").arg(QLatin1String(width))));
    ReportSalesOverview print(services(), data);
    run(print.handle());
    const std::vector<Job> printed = jobs();
    ASSERT_EQ(printed.size(), 1u) << width;
    // Looks at the first character of the width: the empty string has only its terminator there,
    // which gives 45.
    const int expected = *width ? 48 : 45;
    EXPECT_TRUE(printed[0].lines.contains(QString(expected, QLatin1Char('-')))) << width;
    EXPECT_EQ(widest(printed[0].lines), expected) << width;
    const QStringList preview = run(ReportSalesOverview::previewLines(services(), data));
    EXPECT_TRUE(preview.contains(QString(45, QLatin1Char('-')))) << width;
    EXPECT_EQ(widest(preview), 45) << width;
  }
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join('\n').toStdString();
}

// Covers two places of failure: the general report's data callback throws, and the waiter report
// meets a tips deduction that is no number. Each must end in one log entry and nothing sent.
TEST_F(ReportPrintingTest, ReportWhoseMapCannotBeBuiltIsNeitherPrintedNorMailed) {
  const qsizetype from = mailCount();
  ReportPrint broken(services(), []() -> Json { throw std::runtime_error("no figures"); }, QStringLiteral("&hr(\"-\")"));
  run(broken.handle());
  env.orderSettings = Json{{"tips_deduction", "ten"}};
  ReportWaiter waiter(services(), waiterState());
  run(waiter.handle());
  EXPECT_TRUE(jobs().empty());
  EXPECT_TRUE(mailsSince(from, 0).isEmpty());
  ASSERT_EQ(log->entries.size(), 2);
  // The general report logs under this name, which differs from its class name.
  EXPECT_TRUE(log->entries[0].startsWith("ReportDaily/handle")) << log->entries[0].toStdString();
  EXPECT_TRUE(log->entries[1].startsWith("ReportWaiter/getWaiterData")) << log->entries[1].toStdString();
}

TEST_F(ReportPrintingTest, MailedCopyEscapesWhatItShowsAndGoesOutWithoutPrinters) {
  // Without printers there are no jobs and so no queue copies; a mail to Bob can only come from
  // his own subscription.
  billPrinters({});
  // Bob subscribed on the back office since the last pull.
  Json bob = popup("5", "2", "1", "0");
  // A day later than the rows from SetUp, so it counts as changed. The row is put only on the
  // server, and Bob's mail below shows that the report picks up subscriptions from there before
  // mailing.
  bob["dtedit"] = "2026-01-11 09:00:00";
  account->putRows(QStringLiteral("t_employee_popup"), Json::array({bob}));
  const qsizetype from = mailCount();
  ReportPrint print(services(), [] { return Json{{"content", Json{{"name", "<b>Tea & Co</b>"}, {"sum", "$ 5.00"}}}}; },
                    QStringLiteral("&row(\"{content.name}\";\"{content.sum}\")"));
  run(print.handle());
  EXPECT_TRUE(jobs().empty());
  EXPECT_EQ(mailsSince(from, 3).join(" | ").toStdString(),
            "ann.lee@bistro.test Daily Report | ann@bistro.test Daily Report | bob@bistro.test Daily Report");
  const QString body = json::text(account->orders().emails()[from], "message");
  // Besides the markup characters, spaces turn into non-breaking ones, since HTML would otherwise
  // collapse the padding that keeps the columns apart.
  EXPECT_TRUE(body.startsWith("<br>&lt;b&gt;Tea&nbsp;&amp;&nbsp;Co&lt;/b&gt;&nbsp;&nbsp;")) << body.toStdString();
  EXPECT_TRUE(body.endsWith("&nbsp;$&nbsp;5.00")) << body.toStdString();
  EXPECT_FALSE(body.contains("<b>"));
}

TEST_F(ReportPrintingTest, ClockStampDoesWhatItsSettingAsks) {
  struct Case {
    const char* setting;
    int jobs;
    QStringList mails;
  };
  // Written in the sorted order that mailsSince() returns, with "carl.b@" before "carl@".
  const QStringList own = {"carl.b@bistro.test Waiter Clock Time Stamp", "carl@bistro.test Waiter Clock Time Stamp"};
  // Bob's copies of the print queue go with each printed stamp.
  const QStringList queueCopies = {"bob@bistro.test waiterReport", "bob@bistro.test waiterReport"};
  // A missing key counts as off, and so does an empty setting, which must not leave a log entry
  // either. Two jobs mean one each for printers "1" and "3".
  const std::vector<Case> cases = {{R"({"print_stamp":"1"})", 2, queueCopies},
                                   {R"({"send_email_stamp":"1"})", 0, own},
                                   {R"({"print_stamp":"0","send_email_stamp":"0"})", 0, {}},
                                   {"", 0, {}}};
  for (const Case& c : cases) {
    // Removes the former case's row, so only the current setting can take effect.
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("DELETE FROM c_base_config WHERE key_name='report.wiater.clock_time_stamp'")));
    setting(QStringLiteral("report.wiater.clock_time_stamp"), QString::fromLatin1(c.setting));
    server.clearRequests();
    const qsizetype from = mailCount();
    ReportWaiterClockTimeStamp print(services(), stamp());
    run(print.handle());
    EXPECT_EQ(int(jobs().size()), c.jobs) << c.setting;
    EXPECT_EQ(mailsSince(from, c.mails.size()).join(" | ").toStdString(), c.mails.join(" | ").toStdString())
        << c.setting;
  }
  EXPECT_TRUE(log->entries.isEmpty());
}

TEST_F(ReportPrintingTest, ClockStampFailureIsLoggedAndNeverReachesTheClockIn) {
  // Not valid JSON, so reading the setting fails inside handle().
  setting(QStringLiteral("report.wiater.clock_time_stamp"), QStringLiteral("{print"));
  ReportWaiterClockTimeStamp print(services(), stamp());
  bool completed = false;
  auto watched = [&]() -> QCoro::Task<> {
    co_await print.handle();
    // Reached only if the awaited handle() returns normally, so the flag shows that the caller
    // goes on after the failure.
    completed = true;
  };
  EXPECT_NO_THROW(run(watched()));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(jobs().empty());
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries[0].startsWith("ReportWaiter/handle"));
}

TEST_F(ReportPrintingTest, TestReceiptPrintsOnlyOnTheGivenPrinterUnlessItPrintsImages) {
  ReceiptTest image(services(), printers["2"]);
  run(image.handle());
  // The image printer is skipped silently: no job here, and the log is still empty at the end.
  EXPECT_TRUE(jobs().empty());
  ReceiptTest text(services(), printers["1"]);
  run(text.handle());
  ASSERT_EQ(jobPrinters(), QStringList{"1"});
  EXPECT_TRUE(jobs()[0].lines.filter("P1").size() >= 1);
  EXPECT_TRUE(jobs()[0].lines.filter("Workplace").size() >= 1);
  EXPECT_TRUE(log->entries.isEmpty());

  // What the QR code reads is the venue's to choose.
  EXPECT_EQ(run(text.getTestData())["qrData"], json::utf8(ReceiptTest::defaultQrData));
  setting(ReceiptTest::qrSettingKey, QStringLiteral("https://bistro.test"));
  // The same object gives the new value, so the setting is read on each call and not kept from
  // construction.
  EXPECT_EQ(run(text.getTestData())["qrData"], "https://bistro.test");
}

TEST_F(ReportPrintingTest, SalesOverviewFailureIsLoggedUnderItsOwnName) {
  // Leaves a settings row in place for the UPDATE below, which swaps its value for text that can't
  // be parsed.
  billPrinters({});
  run(LocalDB::instance().rawUpdate(
      QStringLiteral("UPDATE c_base_config SET key_value = '{broken' WHERE key_name = 'printers.settings'")));
  ReportSalesOverview print(services(), {});
  run(print.handle());
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries[0].startsWith("ReportSalesOverview/handle")) << log->entries[0].toStdString();
}

// This workplace prints its own queue: the preview reaches the printer's
// socket as written, the rule command as text.
TEST_F(ReportPrintingTest, TemplatePreviewReachesThePrinterAsWritten) {
  queueConfig(R"({"this_wp_print_queue":"1"})");
  billPrinters({"1"});
  ReceiptTemplate preview(services(), QStringLiteral("  &hr(\"-\")\n{content.name}"));
  run(preview.handle());
  // The bytes reach the socket after handle() is done, so the test must wait before reading them.
  ASSERT_TRUE(waitForPrints(1));
  const QByteArray bytes = fake.received(0);
  EXPECT_TRUE(bytes.contains("&hr(\"-\")"));
  EXPECT_TRUE(bytes.contains("{content.name}"));
  // A rule that had been carried out would show as 45 dashes, the width used when a printer has
  // none.
  EXPECT_FALSE(bytes.contains(QByteArray(45, '-')));
}

}  // namespace
