/*
 * Checks the close batch report from a payment provider's raw answer to its mails, dialog and
 * print jobs. The parameterized tests parse one answer each and look at a single place in the map
 * that toJson() builds. The others run a ReportCloseBatch on test services: handle() mails the
 * subscribers and shows the dialog, while print() takes a finished map, queues it on the bill
 * printers and leads to a mailed copy. Mails and prints arrive after the call returns, so the
 * tests wait for them before counting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../printing_fixture.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/repositories/sync_repository.h"
#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/upload_remote_source.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/receipts/batch_report_dialog.h"
#include "hardware/printing/receipts/close_batch_report_data.h"
#include "hardware/printing/receipts/report_close_batch.h"

namespace {

using P = AppTerminalTypeProvider;

// One case is one fact: an answer, the provider whose format it has, and the value expected at one
// place. The isBatchInfo flag also picks the title, "BATCH REPORT" when set and "CLOSE BATCH
// REPORT" otherwise.
struct BatchCase {
  const char* name;
  P provider;
  bool isBatchInfo;
  const char* batch;
  const char* pointer;  // JSON pointer into the report map
  Json expected;        // null: nothing at the pointer
};

class CloseBatchDataTest : public ::testing::TestWithParam<BatchCase> {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TEST_P(CloseBatchDataTest, ReportCarriesTheProvidersFigures) {
  const BatchCase& c = GetParam();
  CloseBatchReportData data;
  data.batchData = Json::parse(c.batch);
  data.provider = c.provider;
  data.isBatchInfo = c.isBatchInfo;
  // The format of the terminal, which the report applies to the provider's own date text: 20260115
  // comes out as 15.01.2026.
  data.dateFormat = QStringLiteral("dd.MM.yyyy");
  const Json report = data.toJson();
  const Json::json_pointer pointer(c.pointer);
  // A null means that the place must be missing, while an empty object means that it must exist
  // and hold nothing, as for a provider without rows.
  if (c.expected.is_null()) {
    EXPECT_FALSE(report.contains(pointer)) << report.dump();
  } else {
    // Stops the test here when the place is missing, because the constant map is indexed with the
    // same pointer on the next line.
    ASSERT_TRUE(report.contains(pointer)) << report.dump();
    EXPECT_EQ(report[pointer], c.expected) << report.dump();
  }
}

// Amounts are cents in text form, so "1050" is reported as "10.50", and the time 134500 reads as
// 01:45 PM. The answer has credit and debit figures only, which is why nothing may stand at
// transaction index 4.
const char* const kNeteviaClose =
    R"({"TerminalID":"T1","AuthDate":"20260115","AuthTime":"134500","BatchID":"88","CreditCnt":2,"CreditAmt":"1050",
        "DebitCnt":1,"DebitAmt":"200"})";
// Amounts here are whole units, not cents: the transaction row shows 10 plus tips of 2 as 12. Tax
// and service amount are 0 and get no rows, so the tips stand at index 2 and index 3 stays empty.
const char* const kPinPad = R"({"payload":{"report":{"batchNumber":5,"totalsByCard":{"VISA":{"recordCount":2,
    "totalProcessed":30},"AMEX":{"recordCount":1,"totalProcessed":7}},"transactions":[{"pan":"***1111","amount":10,
    "tax":0,"tips":2,"svcAmount":0}]}}})";

// Each name becomes part of a test name, so names must be unique and made of letters, digits and
// underscores. Several cases pin down how cents are read: 12345 gives "123.45" as text, the
// tap2Pay amount "1250" gives the number 12.5, and a missing or unreadable Netevia amount gives
// "0.00" rather than an error or a missing row.
INSTANTIATE_TEST_SUITE_P(
    Providers, CloseBatchDataTest,
    ::testing::Values(
        BatchCase{"neteviaInfoChargeAmountInCents", P::netevia, true, R"({"ChargeAmount":12345})",
                  "/content/data/ChargeAmount", "123.45"},
        BatchCase{"neteviaInfoTitle", P::netevia, true, R"({"ChargeAmount":1})", "/labels/receiptTitle",
                  "BATCH REPORT"},
        BatchCase{"closeTitle", P::netevia, false, kNeteviaClose, "/labels/receiptTitle", "CLOSE BATCH REPORT"},
        BatchCase{"neteviaAbsentCentsAreZero", P::netevia, true, R"({"IsClosed":true})",
                  "/content/data/RefundAmount", "0.00"},
        BatchCase{"neteviaUnreadableCentsAreZero", P::netevia, true, R"({"NetAmount":"n/a"})",
                  "/content/data/NetAmount", "0.00"},
        BatchCase{"neteviaCloseDateInTerminalFormat", P::netevia, false, kNeteviaClose, "/content/data/Date",
                  "15.01.2026"},
        BatchCase{"neteviaCloseTime", P::netevia, false, kNeteviaClose, "/content/data/Time", "01:45 PM"},
        BatchCase{"neteviaCloseCreditAmount", P::netevia, false, kNeteviaClose, "/content/transaction/1",
                  Json{{"item", "Credit amount"}, {"amount", "10.50"}}},
        BatchCase{"neteviaCloseWithoutInstantFunding", P::netevia, false, kNeteviaClose, "/content/transaction/4",
                  nullptr},
        BatchCase{"kaspiHasNoRows", P::kaspi, false, R"({"a":1})", "/content/data", Json::object()},
        BatchCase{"emptyAnswerHasNoRows", P::valorTerminal, false, "{}", "/content/data", Json::object()},
        BatchCase{"pinPadCountByCardInOrder", P::neteviaPinPad, false, kPinPad, "/content/data/count by card AMEX", 1},
        BatchCase{"pinPadTransactionSum", P::neteviaPinPad, false, kPinPad, "/content/transaction/0",
                  Json{{"item", "***1111"}, {"amount", 12.0}}},
        BatchCase{"pinPadTipsRowWithoutTaxRow", P::neteviaPinPad, false, kPinPad, "/content/transaction/2",
                  Json{{"item", "  tips"}, {"amount", 2}}},
        BatchCase{"pinPadNoFurtherRows", P::neteviaPinPad, false, kPinPad, "/content/transaction/3", nullptr},
        BatchCase{"tap2PayWithoutBatchIdHasNoRow", P::halykTap2Pay, false,
                  R"({"transactions":{"transaction":[]}})", "/content/data/Batch ID", nullptr},
        BatchCase{"tap2PayShowsTheAnswersBatchId", P::halykTap2Pay, false, R"({"batchId":"B-7"})",
                  "/content/data/Batch ID", "B-7"},
        BatchCase{"tap2PayAmountFromCents", P::halykTap2Pay, false,
                  R"({"transactions":{"transaction":[{"type":"PAYMENT","instrumentSpecificData":{"maskedPan":"*4242"},
                      "amountData":{"amount":"1250"}}]}})",
                  "/content/transaction/0", Json{{"item", "  PAYMENT *4242"}, {"amount", 12.5}}},
        BatchCase{"sunmiOrderIdDefault", P::sunmiTsysTerminal, false, R"({"batchNumber":"3"})",
                  "/content/data/Order ID", "000"},
        BatchCase{"valorTipInCents", P::valorTerminal, false, R"({"tipAmt":"250"})", "/content/data/Tip Amount",
                  "2.50"},
        BatchCase{"chargeanywhereTransactionText", P::chargeanywhere, false,
                  R"({"Details":{"BatchNumber":"9","Transactions":[{"TransactionTypeName":"Sale","Tax":"1",
                      "Tips":"2","SwipeFee":"0","GrandTotal":"13"}]}})",
                  "/content/transaction/0/item", "type:Sale\ntax:1 tips:2 Svc:0 \n"},
        BatchCase{"noSalesPointNameFallsBack", P::netevia, true, R"({"ChargeAmount":1})", "/content/companyName",
                  "No Company Name"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stands in for the dialog on screen. It finishes at once, so handle() is not held up waiting for
// a user, and it keeps both the laid out lines and the map they came from.
class RecordingDialog : public BatchReportDialog {
 public:
  QCoro::Task<> show(QStringList lines, Json report) override {
    shown.push_back({lines, report});
    co_return;
  }
  std::vector<std::pair<QStringList, Json>> shown;
};

class ReportCloseBatchTest : public PrintingFixture {
 protected:
  void SetUp() override {
    PrintingFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }

  // The employee goes into the local database but the subscription only onto the account, so it
  // has to be pulled before it can be found. The flags must be the text of a JSON object, since
  // the ids are added to it, and the email may hold several addresses separated by commas.
  void subscribe(const char* employeeId, const char* email, const char* flags) {
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("INSERT INTO s_employee (id, name, email, mark_deleted) VALUES (?1, 'Ann', ?2, '0')"),
        Json::array({employeeId, email})));
    Json row = Json::parse(flags);
    row["id"] = employeeId;
    row["employee_id"] = employeeId;
    row["mark_deleted"] = "0";
    row["dtedit"] = "2026-01-10 09:00:00";
    account->putRows(QStringLiteral("t_employee_popup"), Json::array({row}));
  }

  ReportCloseBatch::Services services() {
    ReportCloseBatch::Services s;
    s.employees = std::make_shared<GetLocalEmployees>(staff);
    // This pull is what brings the subscriptions written by subscribe() from the account into the
    // local database, so the test covers the real synchronization path as well.
    auto pull = std::make_shared<SyncTable>(
        staff, std::make_shared<SyncRepositoryImpl>(std::make_shared<SyncLocalSource>(LocalDB::instance()),
                                                    std::make_shared<UploadRemoteSource>()));
    s.subscriptions = std::make_shared<GetLocalTEmployeePopup>(staff, pull);
    s.sendEmail = std::make_shared<SendEmail>(orders);
    s.templates = std::make_shared<Templates>(settings);
    s.defaultPrinters = std::make_shared<GetLocalDefaultPrinters>(std::make_shared<GetLocalPrinters>(devices), settings);
    s.queue = [this] { return queue(); };
    s.salesPoint = []() -> QCoro::Task<std::optional<SAutomatedPoint>> {
      SAutomatedPoint point;
      // The angle brackets are there on purpose: the mail body is HTML, and the mail test checks
      // that the name arrives escaped.
      point.nameForPrint = QStringLiteral("Bistro <Main>");
      co_return point;
    };
    return s;
  }

  // Returns as soon as at least this many mails are there, or false after 5 seconds. More mails
  // than expected also satisfy it, so a test that needs an exact number has to count afterwards.
  bool waitForMails(int count) {
    return QTest::qWaitFor([&] { return account->orders().emails().size() >= count; }, 5000);
  }

  std::shared_ptr<StaffRepositoryImpl> staff =
      std::make_shared<StaffRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  std::shared_ptr<RecordingDialog> dialog = std::make_shared<RecordingDialog>();
};

TEST_F(ReportCloseBatchTest, EverySubscribedAddressGetsOneMailAndTheDialogShowsTheReport) {
  // One employee with two addresses gives two mails. The second employee has only the flag for
  // other reports set and u_changeClose at 0, so c@z must get none.
  subscribe("1", "a@x,b@y", R"({"u_changeClose":"1"})");
  subscribe("2", "c@z", R"({"u_changeClose":"0","u_OtherEmployeesReport":"1"})");
  ReportCloseBatch report(services(), Json{{"ChargeAmount", 12345}}, P::netevia, true, dialog);
  run(report.handle());

  ASSERT_TRUE(waitForMails(2));
  // Gives a surplus third mail a chance to arrive before the exact count is taken.
  QCoreApplication::processEvents();
  const auto& mails = account->orders().emails();
  ASSERT_EQ(mails.size(), 2);
  EXPECT_EQ(mails[0]["email"], "a@x");
  EXPECT_EQ(mails[1]["email"], "b@y");
  for (const Json& mail : mails) {
    EXPECT_EQ(mail["subject"], "Close Batch Report");
    EXPECT_EQ(mail["message"], mails[0]["message"]);
  }
  const QString body = json::qs(mails[0]["message"].get<std::string>());
  EXPECT_TRUE(body.startsWith(QStringLiteral("<br>"))) << body.toStdString();
  EXPECT_TRUE(body.contains(QStringLiteral("123.45")));
  EXPECT_TRUE(body.contains(QStringLiteral("&lt;Main&gt;"))) << "venue name must reach the mail escaped";
  EXPECT_FALSE(body.contains(QStringLiteral("<Main>")));

  ASSERT_EQ(dialog->shown.size(), 1u);
  EXPECT_TRUE(dialog->shown[0].first.join('\n').contains(QStringLiteral("BATCH REPORT")));
  EXPECT_EQ(dialog->shown[0].second["content"]["data"]["ChargeAmount"], "123.45");
}

TEST_F(ReportCloseBatchTest, BatchWithoutRowsMailsNothingAndShowsNoDialog) {
  // A subscriber is set up so that the missing mail is due to the batch having no rows and not to
  // a lack of recipients.
  subscribe("1", "a@x", R"({"u_changeClose":"1"})");
  ReportCloseBatch report(services(), Json{{"status", "ok"}}, P::kaspi, false, dialog);
  run(report.handle());
  QCoreApplication::processEvents();
  EXPECT_TRUE(account->orders().emails().isEmpty());
  EXPECT_TRUE(dialog->shown.empty());
}

// The batch as the terminal's own payment rows add it up follows the
// provider's rows, so a provider whose answer has no rows still gives a
// report, each figure on a line of its own within the report's width.
TEST_F(ReportCloseBatchTest, TheTerminalsOwnFiguresFollowTheProvidersRows) {
  // The figures add up, 41.50 plus 2.25 making 43.75, and differ from each other so that each can
  // be found on its own line below.
  OpenBatchFigures own;
  own.count = 3;
  own.sales = 41.5;
  own.tips = 2.25;
  own.total = 43.75;
  struct Case {
    const char* name;
    P provider;
    Json batch;
    std::vector<std::string> keys;
  };
  const std::vector<std::string> ownKeys = {"Transactions", "Sales", "Tips", "Total"};
  // A batch that holds only ChargeAmount still gives all six rows of the provider. The terminal's
  // four are appended, because the comparison below is on order as well as content.
  std::vector<std::string> netevia = {"IsClosed", "ChargeCount", "ChargeAmount", "RefundAmount", "TotalCount",
                                      "NetAmount"};
  netevia.insert(netevia.end(), ownKeys.begin(), ownKeys.end());
  for (const Case& c : {Case{"no rows of its own", P::kaspi, Json{{"status", "ok"}}, ownKeys},
                        Case{"rows of its own", P::netevia, Json{{"ChargeAmount", 12345}}, netevia}}) {
    SCOPED_TRACE(c.name);
    // Both cases use the same dialog, so the earlier report is dropped to let the count of 1 hold
    // for each.
    dialog->shown.clear();
    ReportCloseBatch report(services(), c.batch, c.provider, true, dialog, own);
    run(report.handle());
    ASSERT_EQ(dialog->shown.size(), 1u);
    const Json& data = dialog->shown[0].second["content"]["data"];
    std::vector<std::string> keys;
    // The keys are read in the order in which the map keeps them, which is not alphabetical:
    // Transactions comes before Sales.
    for (auto it = data.begin(); it != data.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, c.keys) << data.dump();
    EXPECT_EQ(data["Transactions"], "3");
    EXPECT_EQ(data["Sales"], "$ 41.50");
    EXPECT_EQ(data["Tips"], "$ 2.25");
    EXPECT_EQ(data["Total"], "$ 43.75");
    const QStringList& lines = dialog->shown[0].first;
    for (const char* figure : {"41.50", "2.25", "43.75"}) {
      const auto line = std::find_if(lines.begin(), lines.end(),
                                     [&](const QString& l) { return l.contains(QLatin1String(figure)); });
      ASSERT_NE(line, lines.end()) << figure << "\n" << lines.join('\n').toStdString();
      // Semicolons are taken out before measuring, so the limit of 45 applies to the remaining
      // characters of the line.
      EXPECT_LE(QString(*line).remove(QLatin1Char(';')).size(), 45) << line->toStdString();
    }
  }
}

TEST_F(ReportCloseBatchTest, WithoutDialogTheMailsStillGo) {
  subscribe("1", "a@x", R"({"u_changeClose":"1"})");
  // The dialog argument is left out, and handle() must still reach the mailing step.
  ReportCloseBatch report(services(), Json{{"ChargeAmount", 100}}, P::netevia, true);
  run(report.handle());
  EXPECT_TRUE(waitForMails(1));
}

TEST_F(ReportCloseBatchTest, PrintQueuesOnTextBillPrintersAndMailsOneCopy) {
  addPrinter("7", "A bar");
  addPrinter("8", "B bar");
  addPrinter("9", "C picture", std::nullopt, QStringLiteral("lan"), QStringLiteral("image"));
  // All three are bill printers, but printer 9 takes images, so the text report makes jobs for 7
  // and 8 only.
  setting(QStringLiteral("printers.settings"), R"({"bill_printers":[{"id":"7"},{"id":"8"},{"id":"9"}]})");
  // These rows go straight into the local tables instead of through subscribe(). The employee has
  // u_OtherEmployeesReport and a row for workplace 1 but no u_changeClose, and is still expected
  // to get the copy that follows from print().
  run(LocalDB::instance().rawUpdate(QStringLiteral(
      "INSERT INTO t_employee_popup (id, employee_id, u_OtherEmployeesReport, mark_deleted) VALUES ('1', '1', '1', '0')")));
  run(LocalDB::instance().rawUpdate(QStringLiteral(
      "INSERT INTO s_employee (id, name, email, mark_deleted) VALUES ('1', 'Ann', 'ann@bistro.test', '0')")));
  run(LocalDB::instance().rawUpdate(QStringLiteral(
      "INSERT INTO t_employee_workplace (id, employeeid, wpid, mark_deleted) VALUES ('1', '1', '1', '0')")));
  CloseBatchReportData data;
  data.batchData = Json{{"ChargeAmount", 500}};
  data.provider = P::netevia;
  data.isBatchInfo = true;
  ReportCloseBatch report(services(), data.batchData, P::netevia, true);
  run(report.print(data.toJson()));

  const Json created = bodiesTo("create");
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0]["data"]["printer_id"], "7");
  EXPECT_EQ(created[1]["data"]["printer_id"], "8");
  EXPECT_EQ(created[0]["data"]["document_type"], "closeBatchReport");
  ASSERT_TRUE(waitForPrints(2));
  QCoreApplication::processEvents();
  // Two print jobs give one mail, so the copy belongs to the report and not to each printer. The
  // events are processed first so that a second mail would be counted.
  EXPECT_EQ(account->orders().emails().size(), 1);
}

// Each printer gets the report laid out at its own characters per line,
// 45 for one that has none; the terminal's own figures print as money.
TEST_F(ReportCloseBatchTest, PrintLaysTheReportOutAtEachPrintersWidth) {
  addPrinter("7", "A bar");
  addPrinter("8", "B bar");
  // Must follow addPrinter(), since it changes the row of printer 7. Printer 8 is left without a
  // width and falls back to 45.
  run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE s_printers SET text_size = '48' WHERE id = '7'")));
  setting(QStringLiteral("printers.settings"), R"({"bill_printers":[{"id":"7"},{"id":"8"}]})");
  OpenBatchFigures own;
  own.count = 2;
  own.sales = 30;
  own.tips = 1.5;
  own.total = 31.5;
  CloseBatchReportData data;
  data.batchData = Json{{"status", "ok"}};
  // This provider's answer gives no rows, so the terminal's own figures are the whole content: 30
  // plus 1.50 makes the 31.50 looked for below.
  data.provider = P::kaspi;
  data.own = own;
  ReportCloseBatch report(services(), data.batchData, P::kaspi, false);
  run(report.print(data.toJson()));

  const Json created = bodiesTo("create");
  ASSERT_EQ(created.size(), 2u);
  const struct {
    const char* printer;
    int width;
  } cases[] = {{"7", 48}, {"8", 45}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].printer);
    EXPECT_EQ(created[i]["data"]["printer_id"], cases[i].printer);
    const QString text = json::text(created[i]["data"], "print_data_text");
    // Together with the next check this fixes the width exactly. For printer 7 a run of 48 dashes
    // must be present and one of 49 must not; for printer 8 the same holds for 45 and 46. The
    // first check alone would also pass on a wider layout.
    EXPECT_TRUE(text.contains(QString(cases[i].width, QLatin1Char('-')))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString(cases[i].width + 1, QLatin1Char('-')))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("$ 31.50"))) << text.toStdString();
  }
  ASSERT_TRUE(waitForPrints(2));
}

}  // namespace
