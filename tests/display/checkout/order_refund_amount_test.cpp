/*
 * Presses keys on the refund keypad and reads back its amount, its error and the request it sends
 * to the recorded terminal. The pad starts with the payment's 25.00, takes digits in from the
 * right as cents, and on "E" sends a refund if the amount is above zero and not above the payment.
 * It uses the fixture's terminal and a callback that captures this, so it must not outlive the
 * fixture.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/checkout/order_refund_amount.h"

namespace {

class OrderRefundAmountTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // The sales point's cash type is "1" and its card type "2".
  OrderRefundAmount keypad(const char* type = "2", double tip = 0) {
    OrderRefundAmount::Args args;
    args.sum = 25.00;
    args.payment.id = QStringLiteral("31");
    args.payment.pricetypeid = QString::fromLatin1(type);
    args.payment.sum = 25.00;
    args.payment.tip_amount = tip;
    args.payment.tip_id = QStringLiteral("4");
    args.isCard = args.payment.pricetypeid == QStringLiteral("2");
    args.cashId = QStringLiteral("1");
    args.navigateTo = NavigateTo::transactions;
    return OrderRefundAmount(args, terminal, [this](QString text) { snacks << text; });
  }

  RecordingCheckoutTerminal terminal;
  QStringList snacks;
};

TEST_F(OrderRefundAmountTest, KeysTypeTheAmountTheFirstDigitReplacingThePrefill) {
  struct Case {
    QStringList keys;
    const char* amount;
    bool requested;
  };
  const Case cases[] = {
      {{}, "25.00", false},
      {{"E"}, "25.00", true},
      {{"1", "5"}, "0.15", false},
      {{"X", "1", "5"}, "0.15", false},
      {{"C"}, "0.00", false},
      {{"C", "E"}, "0.00", false},
      {{"1", ".00"}, "1.00", false},
      {{"1", "2", "3", "X"}, "0.12", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.join(' ').toStdString());
    terminal.requests.clear();
    OrderRefundAmount pad = keypad();
    for (const QString& key : c.keys) pad.press(key);
    EXPECT_EQ(pad.amount(), c.amount);
    EXPECT_EQ(terminal.requests.size(), c.requested ? 1u : 0u);
  }
}

TEST_F(OrderRefundAmountTest, AnAmountAboveThePaymentIsRefusedUntilTheNextKey) {
  OrderRefundAmount pad = keypad();
  // The four digits read as cents, 25.01, one cent above the payment.
  for (const char* key : {"2", "5", "0", "1", "E"}) pad.press(QString::fromLatin1(key));
  EXPECT_EQ(pad.amount(), "25.01");
  EXPECT_EQ(pad.error(), "Refund amount is more than the order sum");
  EXPECT_TRUE(terminal.requests.empty());
  pad.press("X");
  EXPECT_TRUE(pad.error().isEmpty());
}

// A payment goes back the way it came: only a cash payment skips the card
// terminal; one of another type, taken through the terminal, returns there.
TEST_F(OrderRefundAmountTest, TheRefundRequestCarriesThePaymentAndItsTip) {
  struct Case {
    const char* type;
    bool cash;
  };
  for (const Case c : {Case{"2", false}, Case{"1", true}, Case{"5", false}}) {
    SCOPED_TRACE(c.type);
    terminal.requests.clear();
    OrderRefundAmount pad = keypad(c.type, 3.00);
    EXPECT_TRUE(pad.hasTip());
    // 0.10 after two digits, then ".00" shifts it to 10.00.
    for (const char* key : {"1", "0", ".00", "E"}) pad.press(QString::fromLatin1(key));
    ASSERT_EQ(terminal.requests.size(), 1u);
    const TerminalPaymentInfo& r = terminal.requests[0];
    EXPECT_DOUBLE_EQ(r.amount, 10.00);
    EXPECT_EQ(r.kind(), TerminalPaymentInfo::Kind::refund);
    EXPECT_EQ(r.isCash, c.cash);
    EXPECT_TRUE(r.isFullyPaid);
    EXPECT_EQ(r.paymentId.value_or(""), "31");
    // The tip goes along whole, although only 10.00 of the 25.00 is refunded.
    EXPECT_DOUBLE_EQ(r.tipAmount.value_or(0), 3.00);
    EXPECT_EQ(r.tipId.value_or(""), "4");
    EXPECT_EQ(r.navigateTo, NavigateTo::transactions);
  }
}

}  // namespace
