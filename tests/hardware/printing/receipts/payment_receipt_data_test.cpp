#include <gtest/gtest.h>

#include "receipt_fixture.h"

namespace {

struct ReceiptCase {
  const char* name;
  std::function<void(PaymentReceiptData&)> arrange;
  std::vector<std::pair<const char*, Json>> expected;  // JSON pointer, value (null: absent or null)
};

class PaymentReceiptDataTest : public ReceiptFixture, public ::testing::WithParamInterface<ReceiptCase> {
 protected:
  // An order of one 30.00 line, paid or not.
  PaymentReceiptData base() {
    PaymentReceiptData data;
    data.order.dOrder.id = QStringLiteral("700");
    data.order.dOrder.idout = QStringLiteral("77");
    data.order.dOrder.creationdt = QStringLiteral("2026-01-15 11:30:00");
    data.order.tOrders = {item("1", "Steak", 30)};
    data.salesPoint = venue();
    data.typesOfPayment = {STypesPayment{.id = "2", .name = "Card"}};
    data.context = context();
    data.orderMath = math();
    return data;
  }
};

TEST_P(PaymentReceiptDataTest, DocumentShowsTheFigures) {
  taxType("5", "VAT", 10);
  PaymentReceiptData data = base();
  GetParam().arrange(data);
  const Json map = run(data.toJson());
  for (const auto& [pointer, expected] : GetParam().expected) {
    const Json::json_pointer at(pointer);
    if (expected.is_null()) {
      EXPECT_TRUE(!map.contains(at) || map[at].is_null()) << pointer << ": " << map[at].dump();
    } else {
      ASSERT_TRUE(map.contains(at)) << pointer;
      EXPECT_EQ(map[at], expected) << pointer;
    }
  }
}

void pay(PaymentReceiptData& d, double sum, std::optional<double> tendered) {
  d.payment = paymentRow("p1", sum, tendered);
  d.order.tOrderPriceTypes = {*d.payment};
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PaymentReceiptDataTest,
    ::testing::Values(
        ReceiptCase{"tenderedAboveTheSumGivesChange",
                    [](PaymentReceiptData& d) { pay(d, 30, 50); },
                    {{"/content/tendedSum", "$ 50.00"},
                     {"/content/showTendedSum", true},
                     {"/content/changeSum", "$ 20.00"},
                     {"/content/showChangeSum", true},
                     {"/content/paymentItem/0/name", "Card"},
                     {"/content/orderId", "Order # 77"},
                     {"/content/note", "Sale"}}},
        ReceiptCase{"tenderedEqualToTheSumIsHidden",
                    [](PaymentReceiptData& d) { pay(d, 30, 30.001); },
                    {{"/content/showTendedSum", false}, {"/content/showChangeSum", false}}},
        ReceiptCase{"refundHasNoChangeAndNoTipSuggestions",
                    [](PaymentReceiptData& d) {
                      d.orderSettings.printTipsSuggestion = true;
                      d.tips = {STip{.id = "1", .name = "Good", .percent = 10}};
                      pay(d, -30, -10);
                      d.payment->sum_client = 0;
                    },
                    {{"/content/showChangeSum", false},
                     {"/content/isTipsSuggestions", false},
                     {"/content/isSignature", false},
                     {"/content/note", "Refund"}}},
        ReceiptCase{"paymentWithTipPresetsSuggestsTips",
                    [](PaymentReceiptData& d) {
                      d.orderSettings.printTipsSuggestion = true;
                      d.tips = {STip{.id = "1", .name = "Good", .percent = 10},
                                STip{.id = "2", .name = "Custom", .percent = -1}};
                      pay(d, 30, 30);
                    },
                    {{"/content/isTipsSuggestions", true},
                     {"/content/tipsSuggestions/0/totalSum", "3.00"},
                     {"/content/tipsSuggestions/0/sum", "$ 33.00"},
                     {"/content/tipsSuggestions/1/totalSum", "______"},
                     {"/content/tipsSuggestions/1/sum", "______"}}},
        // 25 % of 12.94 is 3.235: the tie a guest rounds up, though its
        // binary product lies just below it.
        ReceiptCase{"aTipSuggestionRoundsItsDecimalFigures",
                    [](PaymentReceiptData& d) {
                      d.orderSettings.printTipsSuggestion = true;
                      d.tips = {STip{.id = "1", .name = "Great", .percent = 25},
                                STip{.id = "2", .name = "Fine", .percent = 18}};
                      pay(d, 12.94, 12.94);
                    },
                    {{"/content/tipsSuggestions/0/totalSum", "3.24"},
                     {"/content/tipsSuggestions/0/sum", "$ 16.18"},
                     {"/content/tipsSuggestions/1/totalSum", "2.33"},
                     {"/content/tipsSuggestions/1/sum", "$ 15.27"}}},
        ReceiptCase{"billWithoutIdout",
                    [](PaymentReceiptData& d) {
                      d.isBill = true;
                      d.order.dOrder.idout.reset();
                    },
                    {{"/content/orderId", "Order # No idout"},
                     {"/content/paymentItem", Json::array()},
                     {"/content/totalSum", "$ 30.00"},
                     {"/content/note", ""}}},
        ReceiptCase{"salesPointsCashClientIsNoCustomer",
                    [](PaymentReceiptData& d) { d.client = SClient{.id = "900", .name = "Walk-in"}; },
                    {{"/content/customer", ""}}},
        ReceiptCase{"namedClientIsTheCustomer",
                    [](PaymentReceiptData& d) { d.client = SClient{.id = "5", .name = "Bob"}; },
                    {{"/content/customer", "Bob"}}},
        ReceiptCase{"equalSplitOfThreeListsAThirdOfTheTax",
                    [](PaymentReceiptData& d) {
                      d.order.tOrders[0].t_order_tax = {tax("5", 10)};
                      pay(d, 11, 11);
                      d.payment->label = SplitCheck::decodeLabel("Split", "1", "3", "Card:11.00", "0", "22", "10");
                      d.order.tOrderPriceTypes = {*d.payment};
                    },
                    {{"/content/notIncludedTaxes/VAT (10.0%)", "$ 1.00"},
                     {"/content/paymentLabel", "Check 1 of 3"},
                     {"/content/totalSum", "$ 11.00"},
                     {"/labels/totalSumTitle", "Split total"}}},
        ReceiptCase{"wholeOrderListsItsTax",
                    [](PaymentReceiptData& d) { d.order.tOrders[0].t_order_tax = {tax("5", 10)}; },
                    {{"/content/notIncludedTaxes/VAT (10.0%)", "$ 3.00"},
                     {"/content/isNotIncludedTaxes", true},
                     {"/content/includedTaxes", Json::object()},
                     {"/content/totalSum", "$ 33.00"},
                     {"/content/subtotal", "$ 30.00"}}},
        // 10 % inside 33.00 is 3.00 of it: the subtotal is the price, the tax
        // is shown as included and takes nothing off it.
        ReceiptCase{"includedTaxIsShownAsIncludedAndStaysInTheSubtotal",
                    [](PaymentReceiptData& d) {
                      d.order.tOrders[0].price = 33;
                      d.order.tOrders[0].t_order_tax = {tax("5", 10, true)};
                    },
                    {{"/content/includedTaxes/Included: VAT (10.0%)", "$ 3.00"},
                     {"/content/notIncludedTaxes", Json::object()},
                     {"/content/totalSum", "$ 33.00"},
                     {"/content/subtotal", "$ 33.00"}}},
        ReceiptCase{"discountIsPrintedAsWhatItTakesOff",
                    [](PaymentReceiptData& d) { d.order.dOrder.discountamount = 4.5; },
                    {{"/content/showDiscountSum", true},
                     {"/content/discountSum", "-$ 4.50"},
                     {"/content/subtotal", "$ 30.00"},
                     {"/content/totalSum", "$ 25.50"}}},
        ReceiptCase{"theOrdersPaperListsEveryPayment",
                    [](PaymentReceiptData& d) {
                      d.typesOfPayment.push_back(STypesPayment{.id = "1", .name = "Cash"});
                      TOrderPriceType cash = paymentRow("p0", 12, 20);
                      cash.pricetypeid = QStringLiteral("1");
                      pay(d, 18, 18);
                      d.payment->tip_amount = 2;
                      d.order.tOrderPriceTypes = {cash, *d.payment};
                    },
                    {{"/content/paymentItem/0/name", "Cash"},
                     {"/content/paymentItem/0/sum", "$ 12.00"},
                     {"/content/paymentItem/1/name", "Card"},
                     {"/content/paymentItem/1/sum", "$ 18.00"},
                     {"/content/tipsSum", "$ 2.00"},
                     {"/content/totalPaid", "$ 32.00"},
                     {"/content/isRemainingBalance", false}}},
        // 4.00 of tax over three checks: 1.33, 1.33 and what they leave, 1.34.
        ReceiptCase{"theLastCheckOfAnEqualSplitTakesWhatRoundingLeft",
                    [](PaymentReceiptData& d) {
                      d.order.tOrders[0].price = 40;
                      d.order.tOrders[0].t_order_tax = {tax("5", 10)};
                      pay(d, 14.66, 14.66);
                      d.payment->label =
                          SplitCheck::decodeLabel("Split", "3", "3", "Card:14.66", "0", "14.66", "13.34");
                      d.order.tOrderPriceTypes = {*d.payment};
                    },
                    {{"/content/notIncludedTaxes/VAT (10.0%)", "$ 1.34"},
                     {"/content/subtotal", "$ 13.32"},
                     {"/content/totalSum", "$ 14.66"}}},
        ReceiptCase{"freeOrderOnASeatCheckDividesNothingByZero",
                    [](PaymentReceiptData& d) {
                      d.order.tOrders = {item("1", "Water", 0)};
                      d.order.tOrders[0].t_order_tax = {tax("5", 10)};
                      pay(d, 0, 0);
                      d.payment->label = SplitCheck::decodeLabel("Seat", "1", "2", "Card:0", "0", "0", "0");
                      d.order.tOrderPriceTypes = {*d.payment};
                    },
                    {{"/content/includedTaxes", Json::object()},
                     {"/content/subtotal", "$ 0.00"},
                     {"/content/isRemainingBalance", false}}},
        ReceiptCase{"cardDataOnlyWithLastFourDigits",
                    [](PaymentReceiptData& d) {
                      pay(d, 30, 30);
                      d.payment->payment_data =
                          QStringLiteral(R"({"valorTerminal":{"sale":{"cardNumber":"4111111111111111","rrn":"9"}},)"
                                         R"("fiscal":{"reKassa":{"sale":{"qrCode":"https://q/1"}}}})");
                      d.order.tOrderPriceTypes = {*d.payment};
                    },
                    {{"/content/paymentDataTerminal/CardNumber", "***1111"},
                     {"/content/isFiscal", true},
                     {"/content/qrData", "https://q/1"},
                     {"/content/qrImage", "QRPNG"}}},
        // A rate reads as a number and its sign, with no brackets or ".0".
        ReceiptCase{"orderDiscountNamesItsRate",
                    [](PaymentReceiptData& d) { d.order.dOrder.discountpercent = 10; },
                    {{"/labels/discountSumTitle", "Discount 10%"}}},
        ReceiptCase{"orderDiscountOfAFractionalRate",
                    [](PaymentReceiptData& d) { d.order.dOrder.discountpercent = 8.875; },
                    {{"/labels/discountSumTitle", "Discount 8.875%"}}},
        ReceiptCase{"copyBanner",
                    [](PaymentReceiptData& d) { d.isCopy = true; },
                    {{"/labels/copyTitle", "***** COPY *****"}, {"/labels/license", "Velmar365"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A paid receipt is in one language, the interface's (a kiosk guest's
// choice while they order): its own labels, the operation of the payment,
// the cash discount and the card terminal's words; the card's number and
// reference stay as the terminal answered.
TEST_F(PaymentReceiptDataTest, APaidReceiptSpeaksTheInterfacesLanguageOnly) {
  struct Case {
    const char* language;
    std::vector<std::pair<const char*, const char*>> expected;  // JSON pointer, text
  };
  const std::vector<Case> cases = {
      {"en",
       {{"/content/note", "Sale"},
        {"/labels/cashDiscountSumTitle", "Cash Discount"},
        {"/content/paymentDataTerminal/Operation", "Sale"},
        {"/content/paymentDataTerminal/Card number", "***4242"},
        {"/content/paymentDataTerminal/Card type", "VISA"},
        {"/content/paymentDataTerminal/Auth code", "A1"},
        {"/content/paymentDataTerminal/Reference number", "DEMO-1"}}},
      {"es",
       {{"/content/orderId", "Pedido # 77"},
        {"/content/note", "Venta"},
        {"/labels/cashDiscountSumTitle", "Descuento por pago en efectivo"},
        {"/content/paymentDataTerminal/Operación", "Venta"},
        {"/content/paymentDataTerminal/Tarjeta", "***4242"},
        {"/content/paymentDataTerminal/Tipo de tarjeta", "VISA"},
        {"/content/paymentDataTerminal/Número de referencia", "DEMO-1"}}},
      {"ru",
       {{"/content/note", "Продажа"},
        {"/content/paymentDataTerminal/Операция", "Продажа"},
        {"/content/paymentDataTerminal/Код авторизации", "A1"}}},
  };
  taxType("5", "VAT", 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    PaymentReceiptData data = base();
    data.isKiosk = true;
    pay(data, 30, 30);
    data.payment->payment_data = QStringLiteral(
        R"({"neteviaPinPad":{"sale":{"platformTxType":"Sale","pan":"***4242","cardSystem":0,)"
        R"("platformAuthCode":"A1","platformReferenceNumber":"DEMO-1","operation":"sale"}}})");
    data.order.tOrderPriceTypes = {*data.payment};
    const Json map = run(data.toJson());
    for (const auto& [pointer, text] : c.expected) {
      const Json::json_pointer at(pointer);
      ASSERT_TRUE(map.contains(at)) << pointer << " in " << map["content"]["paymentDataTerminal"].dump();
      EXPECT_EQ(map[at], text) << pointer;
    }
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
}

}  // namespace
