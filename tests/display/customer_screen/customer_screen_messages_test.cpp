/*
 * Checks how socket messages for the customer screen are read. The dispatch step sorts a message
 * by sender, status and tags into at most one reader plus two flags; other functions turn the JSON
 * details into totals or a card payment. The inputs mix numbers, numeric strings and absent or
 * wrongly typed fields, and the tests fix which of these are tolerated and which give no value.
 */
#include <gtest/gtest.h>

#include "data/sources/socket/mes_socket.h"
#include "display/customer_screen/customer_screen_messages.h"
#include "domain/payment/terminal_payment_info.h"

namespace {

namespace CSM = CustomerScreenMessages;

MesSocket customerScreenMessage(const char* wpid, const char* status, Json data,
                                Json details = Json::object()) {
  MesSocket m;
  m.accid = QStringLiteral("1");
  m.wpid = QString::fromLatin1(wpid);
  m.status = QString::fromLatin1(status);
  m.data = std::move(data);
  m.details = std::move(details);
  return m;
}

TEST(CustomerScreenMessagesTest, EachMessageReachesItsReaderFromThePairedTillOnly) {
  // A nested array that stands ahead of the tags in rows 6 and 7: a tag has to be found behind
  // other data, not just in first place.
  const Json payments = Json::array({Json{{"id", "p1"}}});
  struct Case {
    const char* name;
    const char* wpid;
    const char* status;
    Json data;
    bool checkPairing;
    bool answerOpened;
    CSM::Reader reader;
  };
  // The tag customer_screen alone means totals; a second tag beside it selects another reader or
  // none. Each row is judged by a screen paired with till 7, so totals or a status check from till
  // 3 is dropped. The settings update in row 13 is the exception and asks for a pairing check even
  // from till 3.
  const Case cases[] = {
      {"1 totals", "7", "for_customer_screen", {"customer_screen"}, false, false, CSM::Reader::totals},
      {"2 checkout information",
       "7",
       "for_customer_screen",
       {"customer_screen", "update_order_info"},
       false,
       false,
       CSM::Reader::orderInfo},
      {"3 card payment",
       "7",
       "for_customer_screen",
       {"customer_screen", "order_pay_card"},
       false,
       false,
       CSM::Reader::payByCard},
      {"4 receipt choice",
       "7",
       "for_customer_screen",
       {"customer_screen", "order_select_receipt"},
       false,
       false,
       CSM::Reader::chooseReceipt},
      {"5 reset",
       "7",
       "for_customer_screen",
       {"customer_screen", "reset"},
       false,
       false,
       CSM::Reader::welcome},
      {"6 failed on the till",
       "7",
       "for_customer_screen",
       {payments, "customer_screen", "main_screen_payment_failed"},
       false,
       false,
       CSM::Reader::welcome},
      {"7 the display's own failure",
       "7",
       "for_customer_screen",
       {payments, "customer_screen", "payment_failed"},
       false,
       false,
       CSM::Reader::none},
      {"8 is the display's own",
       "7",
       "from_customer_screen",
       {"customer_screen_pay_completed"},
       false,
       false,
       CSM::Reader::none},
      {"10 from the till", "7", "customer_screen_work_status", {"opened"}, false, false, CSM::Reader::none},
      {"11 status check",
       "7",
       "customer_screen_work_status",
       {"check_status"},
       false,
       true,
       CSM::Reader::none},
      {"12 from the till", "7", "customer_screen_work_status", {"closed"}, false, false, CSM::Reader::none},
      {"13 from anyone",
       "3",
       "customer_screen_update",
       {"customer_screen_settings_updated"},
       true,
       false,
       CSM::Reader::none},
      {"totals from another till",
       "3",
       "for_customer_screen",
       {"customer_screen"},
       false,
       false,
       CSM::Reader::none},
      {"status check from another till",
       "3",
       "customer_screen_work_status",
       {"check_status"},
       false,
       false,
       CSM::Reader::none},
      {"a totals tag of another status",
       "7",
       "updated",
       {"customer_screen"},
       false,
       false,
       CSM::Reader::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CSM::Dispatch d =
        CSM::dispatch(customerScreenMessage(c.wpid, c.status, c.data), QStringLiteral("7"));
    EXPECT_EQ(d.checkPairing, c.checkPairing);
    EXPECT_EQ(d.answerOpened, c.answerOpened);
    EXPECT_EQ(d.reader, c.reader);
  }
}

TEST(CustomerScreenMessagesTest, TheTotalsMessageReadsItsAmountsAndLines) {
  // Amounts come both as numbers and as strings, and Cheese has no quantity. Its parentid l1
  // points at the Burger line, while 0 marks a line of its own.
  const Json details =
      Json::parse(R"({"orders":[{"id":"l1","name":"Burger","quantity":2,"price":"6.5","parentid":"0"},
      {"id":"m1","name":"Cheese","price":1,"parentid":"l1"},{"id":"l2","name":"Tea","quantity":"1.5","price":2,"parentid":"0"}],
      "includedTaxes":{"VAT":"1.25","City":0.5},"includedFees":{},"discountSum":"three",
      "totalCashSum":15,"totalCardSum":"15.5","subtotal":"12.50"})");
  const std::optional<CSM::Totals> totals = CSM::readTotals(details);
  ASSERT_TRUE(totals);
  EXPECT_DOUBLE_EQ(totals->subtotal, 12.5);
  // Text that is no number counts as 0, whereas a missing discountSum further down rejects the
  // whole message.
  EXPECT_DOUBLE_EQ(totals->discountAmount, 0) << "a discount that is no number";
  EXPECT_DOUBLE_EQ(totals->totalCash, 15);
  EXPECT_DOUBLE_EQ(totals->totalCard, 15.5);
  // 1.25 given as a string plus 0.5 given as a number make 1.75.
  EXPECT_DOUBLE_EQ(totals->taxAmount, 1.75);
  EXPECT_DOUBLE_EQ(totals->feeAmount, 0);
  ASSERT_EQ(totals->lines.size(), 3u);
  // Labels show the quantity with one decimal, so 2 becomes 2.0 and the absent quantity of Cheese
  // becomes 1.0.
  const struct {
    const char* label;
    bool modifier;
  } rows[] = {{"2.0* Burger", false}, {"1.0* Cheese", true}, {"1.5* Tea", false}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].label);
    EXPECT_EQ(CSM::lineLabel(totals->lines[i]), QString::fromLatin1(rows[i].label));
    EXPECT_EQ(CSM::isModifier(totals->lines[i]), rows[i].modifier);
  }
  // Each round removes one key from a full copy, so the failure can be put down to that key alone.
  for (const char* missing : {"orders", "includedTaxes", "includedFees", "discountSum", "subtotal"}) {
    SCOPED_TRACE(missing);
    Json partial = details;
    partial.erase(missing);
    EXPECT_FALSE(CSM::readTotals(partial));
  }
  EXPECT_FALSE(CSM::readTotals(Json::array()));
}

TEST(CustomerScreenMessagesTest, TheWelcomePictureIsThePinScreensUnlessNone) {
  struct Case {
    std::optional<QString> row;
    const char* url;
  };
  // The marker no_image, a null and an absent key all end like having no row at all.
  const Case cases[] = {
      {std::nullopt, ""},
      {QStringLiteral(R"({"image_url":"https://img.example/hall.png"})"), "https://img.example/hall.png"},
      {QStringLiteral(R"({"image_url":"no_image"})"), ""},
      {QStringLiteral(R"({"image_url":null})"), ""},
      {QStringLiteral(R"({"other":"x"})"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.value_or(QStringLiteral("no row")).toStdString());
    EXPECT_EQ(CSM::backgroundOf(c.row), QString::fromLatin1(c.url));
  }
}

TEST(CustomerScreenMessagesTest, AHandedCardPaymentPaysInFullOnlyWhatCoversTheRest) {
  AOrder order;
  // The order totals 40 and 10 + 5 = 15 are paid, which leaves 25 to cover.
  order.dOrder.totalsum = 40;
  for (double paid : {10.0, 5.0}) {
    TOrderPriceType payment;
    payment.sum = paid;
    order.tOrderPriceTypes.push_back(payment);
  }
  struct Case {
    const char* amount;
    double charged;
    bool inFull;
  };
  // 25 and 25.00 both meet the rest of 25, 10 falls short, and 40 exceeds it and is still charged
  // as 40. The text card is read as 0 and so covers nothing.
  const Case cases[] = {
      {"25", 25, true}, {"25.00", 25, true}, {"10", 10, false}, {"40", 40, true}, {"card", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const TerminalPaymentInfo request =
        CSM::cardPayment(order, QString::fromLatin1(c.amount), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(request.amount, c.charged);
    EXPECT_EQ(request.isFullyPaid, c.inFull);
    EXPECT_EQ(request.pricetypeid, QStringLiteral("2"));
    EXPECT_EQ(request.navigateTo, NavigateTo::customerScreen);
  }
  // Both fields are required, and the reference has to be a string: the number 5 is refused in the
  // next line. The amount may be a number and comes back as text, the form cardPayment takes.
  EXPECT_FALSE(CSM::cardPaymentRequest(Json{{"aOrderReferenceId", "o1"}}));
  EXPECT_FALSE(CSM::cardPaymentRequest(Json{{"aOrderReferenceId", 5}, {"insertedAmountToPay", 5}}));
  EXPECT_EQ(CSM::cardPaymentRequest(Json{{"aOrderReferenceId", "o1"}, {"insertedAmountToPay", 12.5}})->second,
            QStringLiteral("12.5"));
}

}  // namespace
