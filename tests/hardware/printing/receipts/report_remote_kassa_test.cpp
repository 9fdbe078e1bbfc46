/*
 * Checks how the answer of a fiscal service becomes a report document, and how that document is
 * printed and mailed. The first tests call FiscalReportData::handle() directly and look up single
 * figures in the resulting JSON. The fixture tests pass the same reKassa answer to
 * ReportRemoteKassa, which builds the document and sends it to the bill printers of the settings.
 * There the outcome is read from the "create" requests, the fake printer and the mails held by the
 * simulated back office.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "../printing_fixture.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/receipts/fiscal_report.h"
#include "hardware/printing/receipts/report_remote_kassa.h"

namespace {

// The answer has gaps and repeats on purpose of the cases below: OPERATION_SELL occurs twice among
// the start sums, no ticket operation covers buying, the returned purchase has no payments, and
// two operations lack a changeSum. Changing a figure here means changing the expected values too.
const char* const kReKassa = R"({
  "shiftNumber": 12,
  "organization": {"businessName": "Bistro LLP", "businessId": "990011"},
  "cashRegister": {"shiftOpenTime": "2026-01-15T08:00", "shiftDocumentNumber": 41, "model": "OFD-1",
                   "registrationNumber": "RN-5", "serialNumber": "SN-9"},
  "data": {
    "cashSum": {"bills": 1500, "coins": 0},
    "checksum": 777,
    "startShiftNonNullableSums": [{"operation": "OPERATION_SELL", "sum": {"bills": 10, "coins": 50}},
                                  {"operation": "OPERATION_SELL", "sum": {"bills": 20, "coins": 0}}],
    "nonNullableSums": [{"operation": "OPERATION_BUY_RETURN", "sum": {"bills": 3, "coins": 0}}],
    "ticketOperations": [
      {"operation": "OPERATION_SELL", "ticketsCount": 4, "ticketsSum": {"bills": 90, "coins": 0},
       "changeSum": {"bills": 1, "coins": 25},
       "payments": [{"payment": "PAYMENT_CARD", "sum": {"bills": 60, "coins": 0}}]},
      {"operation": "OPERATION_SELL_RETURN", "ticketsCount": 1, "ticketsSum": {"bills": 5, "coins": 0},
       "payments": [{"payment": "PAYMENT_CASH", "sum": {"bills": 5, "coins": 0}}]},
      {"operation": "OPERATION_BUY_RETURN", "ticketsCount": 2, "ticketsSum": {"bills": 8, "coins": 0}}]
  }
})";

// One figure of the document: a JSON pointer to it and the value it must have. Figures are
// expected as text, so "12" and the number 12 are not equal.
struct ReportCase {
  const char* pointer;
  Json expected;
};

class ReKassaReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReKassaReportTest, DocumentHoldsTheAnswersFigures) {
  const Json map = FiscalReportData::handle(Json::parse(kReKassa), AppFiscalName::reKassa);
  const Json::json_pointer pointer(GetParam().pointer);
  // The document is const, where looking up a missing key is not allowed, so presence is asserted
  // first and a wrong path is reported by name.
  ASSERT_TRUE(map.contains(pointer)) << GetParam().pointer;
  EXPECT_EQ(map[pointer], GetParam().expected) << GetParam().pointer;
}

// Amounts join bills and coins as hundredths: the change of 1 and 25 becomes "1.25", and 1500 and
// 0 becomes "1500.0". Of the two opening sums for selling, 10.50 and 20, the later one stands,
// hence "20.0" and not 30.5. What the answer leaves out, such as purchases or cash sales, is an
// empty text rather than a zero or a missing key.
INSTANTIATE_TEST_SUITE_P(
    Figures, ReKassaReportTest,
    ::testing::Values(ReportCase{"/content/SumInCashbox", "1500.0"}, ReportCase{"/content/shiftNumber", "12"},
                      ReportCase{"/content/dateEnd", ""}, ReportCase{"/content/DocumentCount", "41"},
                      ReportCase{"/content/CashboxIN", "RN-5"}, ReportCase{"/content/CashboxRN", "SN-9"},
                      ReportCase{"/content/sumStartShift/sell", "20.0"},
                      ReportCase{"/content/sumStartShift/buy", ""},
                      ReportCase{"/content/sumFinishShift/returnBuy", "3.0"},
                      ReportCase{"/content/sell/card", "60.0"}, ReportCase{"/content/sell/cash", ""},
                      ReportCase{"/content/sell/change", "1.25"}, ReportCase{"/content/sell/count", "4"},
                      ReportCase{"/content/returnSell/cash", "5.0"}, ReportCase{"/content/returnBuy/sum", "8.0"},
                      ReportCase{"/content/returnBuy/change", ""}, ReportCase{"/content/buy/sum", ""},
                      ReportCase{"/content/buy/count", ""}, ReportCase{"/labels/sum/cash", "  Наличные"},
                      ReportCase{"/labels/recieptFooter", "*** Конец отчета ***"}),
    [](const auto& info) {
      // Test names may hold letters, digits and underscores only, so "/content/sell/cash" turns
      // into "_content_sell_cash". They must also differ, so two pointers may not become the same
      // name.
      std::string name = info.param.pointer;
      for (char& c : name) {
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char can have.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(FiscalReportData, WebKassaReadsTheDataObject) {
  // Amounts come both as numbers and as text, and either must be read: type 0 with 10 is cash,
  // type 1 with "2.5" is card, and their sum is "12.5".
  const Json answer = Json::parse(R"({"Data":{"TaxPayerName":"Bistro","ReportNumber":5,"Ofd":{"Name":"KazOFD"},
      "StartNonNullable":{"Sell":"100"},"Sell":{"Count":3,"Change":0,
      "PaymentsByTypesApiModel":[{"Type":0,"Sum":10},{"Type":1,"Sum":"2.5"}]}}})");
  const Json map = FiscalReportData::handle(answer, AppFiscalName::webKassa);
  EXPECT_EQ(map["content"]["organization"], "Bistro");
  EXPECT_EQ(map["content"]["documentNumber"], "5");
  EXPECT_EQ(map["content"]["OfdName"], "KazOFD");
  EXPECT_EQ(map["content"]["sumStartShift"]["sell"], "100");
  EXPECT_EQ(map["content"]["sell"]["cash"], "10");
  EXPECT_EQ(map["content"]["sell"]["card"], "2.5");
  EXPECT_EQ(map["content"]["sell"]["sum"], "12.5");
}

TEST(FiscalReportData, NoServiceOrBrokenAnswerGivesNoDocument) {
  // Without a service even a complete answer gives an empty document, while an empty answer for a
  // known service is an error and throws.
  EXPECT_TRUE(FiscalReportData::handle(Json::parse(kReKassa), AppFiscalName::none).empty());
  EXPECT_THROW(FiscalReportData::handle(Json::object(), AppFiscalName::reKassa), std::invalid_argument);
  EXPECT_THROW(FiscalReportData::handle(Json::object(), AppFiscalName::webKassa), std::invalid_argument);
}

// Stands in for the web view on picture printers: it ignores the page it is given and returns
// fixed bytes, so no real rendering is needed.
class KassaPictureWebView : public PrintingWebView {
 public:
  QCoro::Task<std::optional<QByteArray>> handle(QString) override { co_return QByteArray("PNGDATA"); }
};

class ReportRemoteKassaTest : public PrintingFixture {
 protected:
  // The answer is passed in ready-made, so the tests vary just the service and the printers.
  ReportRemoteKassa report(AppFiscalName service) {
    ReportRemoteKassa::Services s;
    s.defaultPrinters = std::make_shared<GetLocalDefaultPrinters>(std::make_shared<GetLocalPrinters>(devices), settings);
    s.templates = std::make_shared<Templates>(settings);
    s.webView = std::make_shared<KassaPictureWebView>();
    s.queue = [this] { return queue(); };
    return ReportRemoteKassa(std::move(s), service, Json::parse(kReKassa));
  }

  // The three rows hang together through employee 1: the first subscribes the employee to the
  // report, the second gives the mail address, the third ties the employee to workplace 1.
  void mailSubscriber() {
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "INSERT INTO t_employee_popup (id, employee_id, u_OtherEmployeesReport, mark_deleted) VALUES "
        "('1', '1', '1', '0')")));
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "INSERT INTO s_employee (id, name, email, mark_deleted) VALUES ('1', 'Ann', 'ann@bistro.test', '0')")));
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "INSERT INTO t_employee_workplace (id, employeeid, wpid, mark_deleted) VALUES ('1', '1', '1', '0')")));
  }
};

TEST_F(ReportRemoteKassaTest, EveryBillPrinterGetsTheReportAndItIsMailedOnce) {
  addPrinter("7", "A bar");
  addPrinter("8", "B bar");
  // The third printer takes images, so the run covers text and picture printing side by side.
  addPrinter("9", "C picture", std::nullopt, QStringLiteral("lan"), QStringLiteral("image"));
  setting(QStringLiteral("printers.settings"), R"({"bill_printers":[{"id":"7"},{"id":"8"},{"id":"9"}]})");
  mailSubscriber();
  run(report(AppFiscalName::reKassa).handle());

  const Json created = bodiesTo("create");
  ASSERT_EQ(created.size(), 3u);
  EXPECT_EQ(created[0]["data"]["document_type"], "remoteKassaReport");
  EXPECT_TRUE(json::qs(created[0]["data"]["print_data_text"].get<std::string>()).contains("1500.0"));
  ASSERT_TRUE(waitForPrints(3));
  // Lets events that are still pending run before the mails are counted. One mail for three
  // printers shows that mailing is not repeated per job.
  QCoreApplication::processEvents();
  const auto& mails = account->orders().emails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0]["subject"], "remoteKassaReport");
}

TEST_F(ReportRemoteKassaTest, NoServiceReadsAndPrintsNothing) {
  addPrinter("7", "A bar");
  setting(QStringLiteral("printers.settings"), R"({"bill_printers":[{"id":"7"}]})");
  // Counted after the set-up, so the comparison covers just the requests made by handle().
  const auto before = server.requests().size();
  run(report(AppFiscalName::none).handle());
  EXPECT_EQ(server.requests().size(), before);
  EXPECT_EQ(fake.connectionCount(), 0);
}

}  // namespace
