#include <gtest/gtest.h>

#include <stdexcept>

#include "hardware/printing/receipts/payment_data_parse.h"

namespace {

Json parse(const char* text) { return Json::parse(text); }

struct TerminalCase {
  const char* name;
  const char* paymentData;
  bool isVoidOrRefund;
  const char* label;
  Json expected;  // null: the row is missing
};

class TerminalBlockTest : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalBlockTest, RowShowsTheAnswerField) {
  const TerminalCase& c = GetParam();
  const Json block = PaymentDataParse::toJsonTerminal(parse(c.paymentData), c.isVoidOrRefund);
  if (c.expected.is_null()) {
    EXPECT_FALSE(block.contains(c.label)) << block.dump();
  } else {
    ASSERT_TRUE(block.contains(c.label)) << block.dump();
    EXPECT_EQ(block[c.label], c.expected) << block.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Providers, TerminalBlockTest,
    ::testing::Values(
        TerminalCase{"neteviaLongGtidShowsLastFour", R"({"netevia":{"sale":{"GTID":"ABCDEF1234"}}})", false, "TID",
                     "***1234"},
        TerminalCase{"neteviaShortGtidUnchanged", R"({"netevia":{"sale":{"GTID":"A12"}}})", false, "TID", "A12"},
        TerminalCase{"neteviaAccountNumberCutToLastFour",
                     R"({"netevia":{"sale":{"AccountNum":"4111111111111111"}}})", false, "AccountNum", "***1111"},
        TerminalCase{"neteviaExpiryNeverPrinted", R"({"netevia":{"sale":{"ExpDate":"1228"}}})", false, "ExpDate",
                     nullptr},
        TerminalCase{"neteviaAbsentFieldIsEmpty", R"({"netevia":{"sale":{}}})", false, "Brand", ""},
        TerminalCase{"pinPadCardSystemFour", R"({"neteviaPinPad":{"sale":{"cardSystem":4}}})", false, "cardType",
                     "DINERS"},
        TerminalCase{"pinPadNoCardSystemIsEmpty", R"({"neteviaPinPad":{"sale":{}}})", false, "cardType", ""},
        TerminalCase{"pinPadTypeTwentyThree", R"({"neteviaPinPad":{"sale":{"type":23}}})", false, "Operation",
                     "adjust tip"},
        TerminalCase{"pinPadTypeEighty", R"({"neteviaPinPad":{"sale":{"type":80}}})", false, "Operation",
                     "close batch"},
        TerminalCase{"pinPadPlatformTypeWins",
                     R"({"neteviaPinPad":{"sale":{"type":23,"platformTxType":"SALE"}}})", false, "Operation", "SALE"},
        TerminalCase{"pinPadVoidReadsTheInnerTransaction",
                     R"({"neteviaPinPad":{"sale":{"pan":"1"},"voidt":{"payload":{"tx":{"pan":"5555444433332222"}}}}})",
                     true, "Pan", "***2222"},
        TerminalCase{"pinPadCardholderNameHidden", R"({"neteviaPinPad":{"sale":{"cardHolder":"ANN LEE"}}})", false,
                     "CardHolder", "***"},
        TerminalCase{"chargeanywhereVoidShownAsVoid",
                     R"({"chargeanywhere":{"voidt":{"operation":"voidt"}}})", false, "Operation", "void"},
        TerminalCase{"chargeanywhereTokenCut", R"({"chargeanywhere":{"sale":{"TokenNumber":"tok-99887766"}}})", false,
                     "TokenNumber", "***7766"},
        TerminalCase{"chargeanywhereHashCut", R"({"chargeanywhere":{"sale":{"CardHash":"ab12cd34ef56"}}})", false,
                     "CardHash", "***3456"},
        TerminalCase{"kaspiSaleOnNormalReceipt",
                     R"({"kaspi":{"sale":{"operation":"sale"},"voidt":{"operation":"voidt"}}})", false, "operation",
                     "sale"},
        TerminalCase{"kaspiVoidAsStored",
                     R"({"kaspi":{"sale":{"operation":"sale"},"voidt":{"operation":"voidt"}}})", true, "operation",
                     "voidt"},
        TerminalCase{"voidWithoutVoidtTakesRefund",
                     R"({"valorTerminal":{"sale":{"rrn":"1"},"refund":{"rrn":"2"}}})", true, "RRN", "2"},
        TerminalCase{"valorCardNumberCut", R"({"valorTerminal":{"sale":{"cardNumber":"************4242"}}})", false,
                     "CardNumber", "***4242"},
        TerminalCase{"tap2PayNestedMerchant",
                     R"({"halykTap2Pay":{"sale":{"transaction":{"merchant":{"name":"Bistro"}}}}})", false,
                     "merchantName", "Bistro"},
        TerminalCase{"halykHttpGoCardRowsEmptyWithout", R"({"halykHttp":{"sale":{"msg":"ok"}}})", false, "xlsId", ""},
        TerminalCase{"paxReceiptTextRow",
                     R"({"HalykPaxTerminal":{"sale":{"receiptText":"PAID 10.00"}}})", false, "Receipt Text",
                     "PAID 10.00"},
        TerminalCase{"paxReceiptCardNumberMasked",
                     R"({"FreedomPaxTerminal":{"sale":{"receiptText":"CARD 4111111111111111"}}})", false,
                     "Receipt Text", "CARD ************1111"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalBlock, ProvidersWithoutRowsGiveAnEmptyBlock) {
  for (const char* data : {R"({"halykQr":{"sale":{"a":1}}})", R"({"virtual":{"sale":{"a":1}}})",
                           R"({"forteSunmiTerminal":{"sale":{"printReceipt":true}}})", R"({"netevia":{}})", "{}"}) {
    EXPECT_TRUE(PaymentDataParse::toJsonTerminal(parse(data)).empty()) << data;
  }
}

TEST(TerminalBlock, ForteReceiptIsTheReflowedCustomerCopy) {
  const Json data = Json{{"forteSunmiTerminal",
                          {{"sale", {{"printReceipt", false}, {"receiptText", "merchant\\clTotal 9,00\n"}}}}}};
  const Json block = PaymentDataParse::toJsonTerminal(data);
  ASSERT_EQ(block.size(), 1u);
  EXPECT_EQ(block[""], "Total" + std::string(29, ' ') + "900");
}

TEST(TerminalBlock, SunmiTsysKeepsAbsentValuesAsNone) {
  const Json block = PaymentDataParse::toJsonTerminal(parse(R"({"sunmiTsysTerminal":{"voidt":{"operation":"voidt"}}})"));
  EXPECT_EQ(block["operation"], "void");
  ASSERT_TRUE(block.contains("approvalCode"));
  EXPECT_TRUE(block["approvalCode"].is_null());
}

// With several provider keys the block follows the last one that answered.
TEST(TerminalBlock, LaterProviderReplacesTheBlock) {
  const Json block = PaymentDataParse::toJsonTerminal(
      parse(R"({"netevia":{"sale":{"Brand":"VISA"}},"valorTerminal":{"sale":{"aid":"A0"}}})"));
  EXPECT_FALSE(block.contains("Brand"));
  EXPECT_EQ(block["AID"], "A0");
}

TEST(FiscalBlock, ReKassaReturnSaleGivesNineRowsAndItsQr) {
  const Json fiscal = parse(R"({"reKassa":{"returnSale":{
      "ticketNumber":"T-1","shiftDocumentNumber":7,"shiftNumber":3,"qrCode":"https://q/1",
      "cashRegister":{"serialNumber":"SN1","registrationNumber":"RN1","pos":{"address":"Main 1"}},
      "fdo":{"nameRu":"OFD"},"organization":{"businessName":"Bistro","businessId":"123"}}}})");
  const Json block = PaymentDataParse::toJsonFiscal(fiscal);
  std::vector<std::string> labels;
  for (const auto& [label, value] : block.items()) labels.push_back(label);
  const std::vector<std::string> expected{"ФП",  "ЗНМ", "Порядковый номер чека", "Номер смены", "РНМ",
                                          "ОФД", "Организация", "ИИН/БИН", "Адрес"};
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(block["Адрес"], "Main 1");
  EXPECT_EQ(block["Номер смены"], 3);
  EXPECT_EQ(PaymentDataParse::getQrData(fiscal), QStringLiteral("https://q/1"));
}

TEST(FiscalBlock, WebKassaSaleGivesElevenRowsAndTicketUrl) {
  const Json fiscal = parse(R"({"webKassa":{"sale":{"CheckNumber":"C1","TicketUrl":"https://w/1",
      "Cashbox":{"Ofd":{"Name":"OFD"}},"EmployeeName":"Ann"}}})");
  const Json block = PaymentDataParse::toJsonFiscal(fiscal);
  EXPECT_EQ(block.size(), 11u);
  EXPECT_EQ(block["ОФД"], "OFD");
  EXPECT_TRUE(block["ЗНМ"].is_null());
  EXPECT_EQ(PaymentDataParse::getQrData(fiscal), QStringLiteral("https://w/1"));
}

TEST(FiscalBlock, NoFiscalAnswerGivesNothing) {
  for (const char* data : {"null", "{}", R"({"reKassa":{}})", R"({"other":{"sale":{"qrCode":"x"}}})"}) {
    EXPECT_TRUE(PaymentDataParse::toJsonFiscal(parse(data)).empty()) << data;
    EXPECT_FALSE(PaymentDataParse::getQrData(parse(data))) << data;
  }
}

struct ReflowCase {
  const char* name;
  QString receipt;
  QString expected;
};

class ReflowTest : public ::testing::TestWithParam<ReflowCase> {};

TEST_P(ReflowTest, CustomerCopyFitsTheReceiptWidth) {
  EXPECT_EQ(PaymentDataParse::formatReceipt(GetParam().receipt), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReflowTest,
    ::testing::Values(
        ReflowCase{"twoWordsPushedToTheEdges", "m\\clAmt 12.00", "Amt" + QString(30, ' ') + "12.00"},
        ReflowCase{"centredLineGetsNineSpacesEachSide", "m\\cl   " + QString(15, 'x') + "   ",
                   QString(9, ' ') + "   " + QString(15, 'x') + "   " + QString(9, ' ')},
        ReflowCase{"oddPaddingGetsOneMoreInFront", "m\\cl   " + QString(16, 'x') + "   ",
                   QString(9, ' ') + "   " + QString(16, 'x') + "   " + QString(8, ' ')},
        ReflowCase{"longLineKept", "m\\cl" + QString(40, 'y'), QString(40, 'y')},
        ReflowCase{"threeWordsKept", "m\\clone two three", "one two three"},
        ReflowCase{"markersBlankLinesAndCommasGo", "m\\cl\\imLOGO1.IMG\\srA,B\n   \n\nC", "AB\nC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reflow, TextWithoutCustomerSectionIsRefused) {
  try {
    PaymentDataParse::formatReceipt(QStringLiteral("merchant copy only"));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid receipt format. Customer receipt section missing.");
  }
}

}  // namespace
