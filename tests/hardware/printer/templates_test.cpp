#include <gtest/gtest.h>

#include "hardware/printer/printer_settings_fixture.h"
#include "hardware/printer/templates.h"

namespace {

Json paymentReceipt() {
  const Json labels = {
      {"employee", "Server"},     {"dateTitle", "Date"},      {"copyTitle", "Guest copy"},
      {"itemsOrdered", "Items"},  {"itemsSum", "Sum"},        {"subtotalTitle", "Subtotal"},
      {"totalSumTitle", "Total"}, {"tipsTitle", "Tips"},      {"totalPaidTitle", "Total paid"},
      {"license", "Velmar POS"},  {"signature", "Signature"}, {"totalSumCashTitle", "Cash total"}};
  const Json content = {{"logoFileName", "logo.png"},
                        {"companyName", "Bistro, Main"},
                        {"address", "1 Main St"},
                        {"phone", ""},
                        {"orderId", "#12"},
                        {"note", "Table 4"},
                        {"paymentLabel", ""},
                        {"noteOrder", "null"},
                        {"employee", "Anna"},
                        {"orderType", ""},
                        {"customer", ""},
                        {"customerPhone", ""},
                        {"customerAddress", ""},
                        {"tableName", ""},
                        {"createdDate", "03/05/2025"},
                        {"createdTime", "02:07 PM"},
                        {"itemLines", Json::array({{{"title", "2 x Soup"}, {"value", "$ 8.00"}},
                                               {{"title", "Steak"}, {"value", "$ 20.00"}}})},
                        {"showSubtotal", "true"},
                        {"subtotal", "$ 28.00"},
                        {"showDiscountSum", "false"},
                        {"showCashDiscount", "0"},
                        {"serviceSum", "$ 0.00"},
                        {"showTaxExempt", "False"},
                        {"isNotIncludedTaxes", "false"},
                        {"isIncludedTaxes", "false"},
                        {"feeSum", "0.00"},
                        {"totalSum", "$ 28.00"},
                        {"showsvc", "null"},
                        {"totalSumSecondCurrency", ""},
                        {"totalSumCard", ""},
                        {"totalSumCash", "$ 28.00"},
                        {"paymentItem", Json::array({{{"name", "Cash"}, {"sum", "$ 30.00"}}})},
                        {"showTendedSum", "false"},
                        {"showChangeSum", "false"},
                        {"isTotalPaid", "true"},
                        {"isFullyPaid", ""},
                        {"isRemainingBalance", ""},
                        {"showTipsSum", "$ 0.00"},
                        {"totalPaid", "$ 30.00"},
                        {"paymentDataTerminal", Json::object()},
                        {"isPaymentDataTerminal", "false"},
                        {"paymentDataFiscal", Json::object()},
                        {"isFiscal", "false"},
                        {"isPaymentDataFiscal", "false"},
                        {"isTipsSuggestions", "false"},
                        {"isSignature", "0"},
                        {"lastBuild", "1.4.2"}};
  return Json{{"labels", labels}, {"content", content}};
}

QString blanksTemplates(int n) {
  return QString(n, QLatin1Char(' '));
}
QString rule(char c = '-') {
  return QString(45, QLatin1Char(c));
}

class TemplatesTest : public PrinterSettingsFixture {
 protected:
  Templates templates{settings};
  const Json kitchen = Json{{"labels", {{"companyName", "Bistro"}}}, {"content", {{"isResend", "false"}}}};
};

TEST_F(TemplatesTest, PaymentReceiptAtFortyFiveColumnsMatchesTheGoldenLines) {
  const QStringList lines =
      run(templates.receiptText(paymentReceipt(), std::nullopt, TemplateType::paymentReceipt));
  const QStringList golden = {
      "&logoImglogo.png",
      blanksTemplates(16) + "Bistro^^ Main" + blanksTemplates(16),
      blanksTemplates(18) + "1 Main St" + blanksTemplates(18),
      rule(),
      "#12" + blanksTemplates(35) + "Table 4",
      rule(),
      "Server" + blanksTemplates(35) + "Anna",
      "Date" + blanksTemplates(22) + "03/05/2025 02:07 PM",
      blanksTemplates(17) + "Guest copy" + blanksTemplates(18),
      rule(),
      "Items" + blanksTemplates(37) + "Sum",
      "2 x Soup" + blanksTemplates(31) + "$ 8.00",
      "Steak" + blanksTemplates(33) + "$ 20.00",
      rule(),
      "Subtotal" + blanksTemplates(30) + "$ 28.00",
      "%bTotal" + blanksTemplates(33) + "$ 28.00",
      "%bCash total" + blanksTemplates(28) + "$ 28.00",
      "Cash" + blanksTemplates(34) + "$ 30.00",
      rule(),
      "Total paid" + blanksTemplates(28) + "$ 30.00",
      rule(),
      " ",
      " ",
      blanksTemplates(14) + "Velmar POS 1.4.2" + blanksTemplates(15),
      blanksTemplates(13) + "#0000-00-0000:00:00" + blanksTemplates(13),
  };
  EXPECT_EQ(shown(lines), shown(golden));
  EXPECT_TRUE(log->reports.isEmpty());
}

TEST_F(TemplatesTest, OverrideOfThisWorkplaceIsUsedAndReadsBackAsWritten) {
  const QString custom = QStringLiteral("&textLeft(\"<b> a/b \"quoted\"\")");
  setting("1", "printouts.kitchen_receipt_text", Templates::toStoredForm(custom), "2");
  EXPECT_EQ(run(templates.receiptText(kitchen, std::nullopt, TemplateType::kitchenReceipt)).value(0),
            blanksTemplates(19) + "Bistro" + blanksTemplates(20));

  setting("2", "printouts.kitchen_receipt_text", Templates::toStoredForm(custom));
  EXPECT_EQ(run(templates.getTemplateSettings("kitchen_receipt_text", "default")), custom);
  EXPECT_EQ(run(templates.receiptText(kitchen, std::nullopt, TemplateType::kitchenReceipt)),
            QStringList{"<b> a/b quoted"});
  EXPECT_EQ(Templates::fromStoredForm(QStringLiteral(":::p>")), "<p>");
}

TEST_F(TemplatesTest, EmptyOrDeletedOverrideFallsBackToTheBuiltInTemplate) {
  setting("1", "printouts.kitchen_receipt_text", "");
  setting("2", "printouts.payment_receipt_text", "&textLeft(\"gone\")", "1", "1");
  EXPECT_EQ(run(templates.receiptText(kitchen, std::nullopt, TemplateType::kitchenReceipt)).value(0),
            blanksTemplates(19) + "Bistro" + blanksTemplates(20));
  EXPECT_NE(run(templates.receiptText(paymentReceipt(), std::nullopt, TemplateType::paymentReceipt)).value(0),
            "gone");
}

TEST_F(TemplatesTest, KindsWithoutATemplateGiveNothing) {
  for (TemplateType type : {TemplateType::newReceipt, TemplateType::batchReport, TemplateType::salesOverview,
                            TemplateType::openCashDrawer})
    EXPECT_TRUE(run(templates.receiptText(kitchen, std::nullopt, type)).isEmpty())
        << templateTypeText(type).toStdString();
  EXPECT_TRUE(run(templates.receiptHtml(TemplateType::batchReport, kitchen)).isEmpty());
}

TEST_F(TemplatesTest, ValorPrinterInAnyCaseLaysOutNoColumns) {
  const Json data = Json{{"labels", {{"a", "Left"}}}, {"content", {{"b", "Right"}}}};
  for (const char* type : {"ValorPrinter", "VALORPRINTER", "valorprinter"}) {
    SPrinter printer;
    printer.type = QString::fromLatin1(type);
    EXPECT_EQ(run(templates.receiptText(data, printer, TemplateType::testReceipt, 30,
                                        QStringLiteral("&row(\"{labels.a}\";\"{content.b}\")"))),
              QStringList{"Left;Right"})
        << type;
  }
  SPrinter lan;
  lan.type = QStringLiteral("LAN");
  EXPECT_EQ(run(templates.receiptText(data, lan, TemplateType::testReceipt, 30,
                                      QStringLiteral("&row(\"{labels.a}\";\"{content.b}\")")))
                .value(0)
                .size(),
            30);
}

TEST_F(TemplatesTest, CardNumbersPrintAsTheirLastFourDigits) {
  const Json data =
      Json{{"labels", {{"cardNum", "Card"}}}, {"content", {{"cardNum", "4111 1111 1111 1234"}}}};
  const QStringList lines =
      run(templates.receiptText(data, std::nullopt, TemplateType::merchantReceipt, 30,
                                QStringLiteral("&row(\"{labels.cardNum}\";\"{content.cardNum}\")")));
  EXPECT_EQ(lines, QStringList{"Card" + blanksTemplates(18) + "****1234"});
  EXPECT_FALSE(run(templates.receiptHtml(TemplateType::merchantReceipt, data)).contains("4111"));
}

TEST_F(TemplatesTest, PagesTakeTheDataAtTheirFirstArrayAsInertText) {
  const Json data =
      Json{{"labels", Json::object()},
           {"content", {{"note", "</script><script>alert(1)</script>"}, {"companyName", "A & B"}}}};
  const QString page = run(templates.receiptHtml(TemplateType::paymentReceipt, data));
  EXPECT_TRUE(page.contains(
      QStringLiteral("var data = [{\"labels\":{},\"content\":{\"note\":\"\\u003c/script\\u003e")));
  EXPECT_FALSE(page.contains(QStringLiteral("</script><script>alert")));
  EXPECT_FALSE(page.contains(QStringLiteral("A & B")));
  EXPECT_FALSE(page.contains(QStringLiteral("http://")) || page.contains(QStringLiteral("https://")));

  setting("1", "printouts.kitchen_receipt_html",
          Templates::toStoredForm("<p>[x]</p><script>var a = [];var b = [];</script>"));
  EXPECT_EQ(run(templates.receiptHtml(TemplateType::kitchenReceipt, Json{{"k", 1}})),
            "<p>[x]</p><script>var a = [{\"k\":1}];var b = [];</script>");
}

}  // namespace

namespace {

// Every built-in page takes the data at its data array, before any other "[]",
// and loads nothing from elsewhere.
TEST_F(TemplatesTest, EveryBuiltInPageReceivesItsDataAndLoadsNoScriptFromTheNetwork) {
  const struct {
    TemplateType type;
    const char* array;
  } pages[] = {{TemplateType::paymentReceipt, "data"},     {TemplateType::merchantReceipt, "prindata"},
               {TemplateType::kitchenReceipt, "prindata"}, {TemplateType::deliveryReceipt, "prindata"},
               {TemplateType::testReceipt, "prindata"},    {TemplateType::closeBatchReport, "prindata"},
               {TemplateType::salesOverview, "printdata"}, {TemplateType::waiterReport, "printdata"},
               {TemplateType::voidReport, "printdata"},    {TemplateType::productReport, "prindata"},
               {TemplateType::calendarReport, "prindata"}, {TemplateType::newOrder, nullptr}};
  for (const auto& p : pages) {
    const QString page = run(templates.receiptHtml(p.type, Json{{"k", "v"}}));
    const std::string name = templateTypeText(p.type).toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<script src")) || page.contains(QStringLiteral("://cdn")))
        << name;
    if (p.array)
      EXPECT_TRUE(page.contains(QStringLiteral("var %1 = [{\"k\":\"v\"}];").arg(QLatin1String(p.array))))
          << name;
    else
      EXPECT_TRUE(page.contains(QStringLiteral("additions: [{\"k\":\"v\"}]"))) << name;
  }
  EXPECT_EQ(
      run(templates.receiptHtml(TemplateType::newReceipt, Json{{"k", "v"}})).count(QStringLiteral("\"k\"")),
      0);
  EXPECT_TRUE(run(templates.receiptHtml(TemplateType::remoteKassaReport, Json{{"k", "v"}}))
                  .contains(QStringLiteral("HTML not implemented")));
}

}  // namespace
