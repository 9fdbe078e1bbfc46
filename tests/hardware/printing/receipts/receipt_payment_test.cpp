/*
 * Runs ReceiptPayment from a stored order to the bytes that reach a fake printer, and checks which
 * printers get a job and what the job says. SetUp() puts order 700 with three lines into the
 * simulated back office; a test then adds printers, names the bill printers in the settings, may
 * add payment rows, and calls handle() on the object from receipt(). Results are read in two
 * places: the "create" requests sent to the back office and the bytes received by the printer. The
 * printers and settings must be in place before handle() runs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data/repositories/clients_repository_impl.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/reference_lists.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "receipt_fixture.h"

namespace {

// A file that cannot be opened gives a readable text instead of empty bytes, so a missing golden
// copy cannot match a receipt that printed nothing.
QByteArray golden(const QString& name) {
  QFile file(QStringLiteral(":/hardware/printing/receipts/golden/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing golden file");
}

class ReceiptPaymentTest : public ReceiptFixture {
 protected:
  void SetUp() override {
    ReceiptFixture::SetUp();
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "INSERT INTO s_types_of_payment (id, name, mark_deleted) VALUES ('1', 'Cash', '0'), ('2', 'Card', '0')")));
    account->putRows(QStringLiteral("d_order"),
                     Json::array({Json{{"id", "700"}, {"idout", "77"}, {"order_type", "1"}, {"wpid", "1"},
                                       {"objectid", "3"}, {"creationdt", "2026-01-15 11:30:00"},
                                       {"note", "No onions; Window seat"}, {"mark_deleted", "0"}, {"closed", "0"}}}));
    account->putRows(QStringLiteral("t_order"),
                     Json::array({lineRow("701", "0", "Steak", 2, 12.5), lineRow("702", "701", "Pepper sauce", 1, 1.5),
                                  lineRow("703", "0", "Tea", 1, 3)}));
  }

  // Quantity and price are passed as numbers but stored as text, like the other fields of the row.
  static Json lineRow(const char* id, const char* parent, const char* name, double quantity, double price) {
    return Json{{"id", id},          {"orderid", "700"},
                {"parentid", parent}, {"itemid", std::string("i") + id},
                {"name", name},       {"quantity", json::utf8(json::doubleText(quantity))},
                {"price", json::utf8(json::doubleText(price))},
                {"label", "1"},       {"refuse_id", "0"},
                {"printed", "2"},     {"mark_deleted", "0"}};
  }

  // Ids run from 801 and the first payment is 20, the others 5: paymentRows(3) gives 801 with 20,
  // then 802 and 803 with 5 each. They are all of type 2, the "Card" that SetUp() inserts.
  void paymentRows(int count) {
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i) {
      rows.push_back(Json{{"id", json::utf8(QStringLiteral("80%1").arg(i))},
                          {"orderid", "700"},
                          {"pricetypeid", "2"},
                          {"sum", i == 1 ? "20" : "5"},
                          {"sum_client", i == 1 ? "20" : "5"},
                          {"operation_type", "0"},
                          {"tip_amount", "0"},
                          {"payment_device_id", "0"},
                          {"discount_id", "0"}});
    }
    account->putRows(QStringLiteral("t_order_price_type"), rows);
  }

  void billPrinters(const char* json) { setting(QStringLiteral("printers.settings"), QString::fromLatin1(json)); }

  // The order id is set here and replaces whatever the test put in `args`, since 700 is the one
  // order SetUp() stores.
  ReceiptPayment receipt(ReceiptPaymentArgs args) {
    ReceiptPayment::Services s = receiptServices();
    args.orderId = QStringLiteral("700");
    return ReceiptPayment(std::move(s), std::move(args));
  }

  // Printer ids in the order in which the jobs were created, with one entry per job, so a printer
  // with three jobs appears three times.
  QStringList jobPrinters() const {
    QStringList ids;
    for (const Json& body : bodiesTo("create")) ids << json::qs(body["data"]["printer_id"].get<std::string>());
    return ids;
  }

  // On a difference the printed bytes are saved to the temp directory, for example as
  // guest_check.bin.actual, before the check fails, so both files can be compared or the golden
  // copy replaced after an intended change.
  void expectGolden(const QByteArray& printed, const QString& name) {
    const QByteArray expected = golden(name);
    if (printed != expected) {
      QFile out(QDir::temp().filePath(name + QStringLiteral(".actual")));
      if (out.open(QIODevice::WriteOnly)) out.write(printed);
    }
    EXPECT_EQ(printed, expected) << "printed bytes left in " << QDir::temp().filePath(name + ".actual").toStdString();
  }
};

TEST_F(ReceiptPaymentTest, GuestCheckPrintsAsItsGoldenCopy) {
  addPrinter("7", "Bar");
  billPrinters(R"({"bill_printers":[{"id":"7"}]})");
  ReceiptPaymentArgs args;
  args.isBill = true;
  run(receipt(args).handle());
  // Bytes can still be on their way when handle() returns. The wait must be an ASSERT, because
  // received(0) makes no sense without a print.
  ASSERT_TRUE(waitForPrints(1));
  expectGolden(fake.received(0), QStringLiteral("guest_check.bin"));
}

TEST_F(ReceiptPaymentTest, PaymentReceiptPrintsAsItsGoldenCopy) {
  addPrinter("7", "Bar");
  billPrinters(R"({"bill_printers":[{"id":"7"}]})");
  paymentRows(2);
  // The payment handed over was tendered with 50 for a sum of 20, whereas the stored row 801 holds
  // 20 in both fields.
  TOrderPriceType payment = paymentRow("801", 20, 50);
  payment.orderid = QStringLiteral("700");
  ReceiptPaymentArgs args;
  args.payment = payment;
  run(receipt(args).handle());
  ASSERT_TRUE(waitForPrints(1));
  expectGolden(fake.received(0), QStringLiteral("payment_receipt.bin"));
}

TEST_F(ReceiptPaymentTest, EachPaymentPrintsOnTheFirstBillPrinterOnly) {
  addPrinter("7", "A bar");
  addPrinter("8", "B bar");
  billPrinters(R"({"bill_printers":[{"id":"7"},{"id":"8"}]})");
  paymentRows(3);
  ReceiptPaymentArgs args;
  args.printEachPayment = true;
  run(receipt(args).handle());
  ASSERT_TRUE(waitForPrints(3));
  // Three payments and two bill printers give three jobs, not six, and printer 8 gets none.
  EXPECT_EQ(jobPrinters(), (QStringList{"7", "7", "7"}));
  for (const Json& body : bodiesTo("create")) {
    EXPECT_EQ(body["data"]["document_type"], "paymentReceipt");
    EXPECT_EQ(body["data"]["document_number"], "77");
  }
}

TEST_F(ReceiptPaymentTest, OneReceiptGoesToEveryBillPrinterInTheirOrder) {
  addPrinter("7", "A bar");
  addPrinter("8", "B bar");
  billPrinters(R"({"bill_printers":[{"id":"8"},{"id":"7"}]})");
  ReceiptPaymentArgs args;
  args.printEachPayment = true;  // without payment rows: one receipt per printer
  run(receipt(args).handle());
  ASSERT_TRUE(waitForPrints(2));
  // The settings name 8 before 7, yet the jobs go to 7 first: the order of the printers themselves
  // counts, not that of the settings.
  EXPECT_EQ(jobPrinters(), (QStringList{"7", "8"}));
}

TEST_F(ReceiptPaymentTest, SplitLabelThatNoPaymentCarriesPrintsWithoutPayment) {
  addPrinter("7", "Bar");
  billPrinters(R"({"bill_printers":[{"id":"7"}]})");
  paymentRows(1);
  ReceiptPaymentArgs args;
  // The label wins over the payment passed next to it. No payment matches it, so "Card" must be
  // absent, while the order's lines still print.
  args.splitLabel = QStringLiteral("no such label");
  args.payment = paymentRow("801", 20);
  run(receipt(args).handle());
  const Json created = bodiesTo("create");
  ASSERT_EQ(created.size(), 1u);
  const QString text = json::qs(created[0]["data"]["print_data_text"].get<std::string>());
  EXPECT_FALSE(text.contains(QStringLiteral("Card"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Steak")));
}

TEST_F(ReceiptPaymentTest, WithoutBillPrinterNothingIsBuiltAndTheBarSaysSo) {
  addPrinter("7", "Bar");
  // Printer 7 exists but is listed for the kitchen only, which must not make it a bill printer.
  billPrinters(R"({"kitchen_printers":[{"id":"7"}]})");
  run(receipt(ReceiptPaymentArgs{}).handle());
  EXPECT_TRUE(bodiesTo("create").empty());
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [](const QString& s) { return s.contains(QStringLiteral("No default printer")); }))
      << shown.join('|').toStdString();
}

}  // namespace
