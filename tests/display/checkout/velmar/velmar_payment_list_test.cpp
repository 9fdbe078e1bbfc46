/*
 * Checks what VelmarPaymentList makes of a checkout state: which payments become entries, what
 * their rows show and which menu actions they offer. listPayment builds one payment, listCheck
 * wraps payments in a state, and the tests read what entries or cardTail returns. The rights are
 * static flags shared by the tests, so the fixture resets them around each test, and a test
 * switches on the rights it needs before it calls entries. Captions are compared as English text,
 * which is why that language is loaded first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/velmar/velmar_payment_list.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/rights/application_rights.h"

namespace {

// The sign of the sum picks the operation: 20 gives a sale, -5 a refund, and 0 counts as a sale. A
// refund names the payment it reverses through parent; the default "0" stands for no parent. The
// tip starts as not recorded, with tip_id "0".
TOrderPriceType listPayment(const char* id, double sum, const char* type, const char* parent = "0") {
  TOrderPriceType payment;
  payment.id = QString::fromLatin1(id);
  payment.pricetypeid = QString::fromLatin1(type);
  payment.sum = sum;
  payment.parentid = QString::fromLatin1(parent);
  payment.tip_id = QStringLiteral("0");
  payment.tip_amount = 0;
  payment.operation_type = sum < 0 ? PriceTypeOperation::refund : PriceTypeOperation::sale;
  return payment;
}

NewOrderCheckoutState listCheck(std::vector<TOrderPriceType> payments) {
  NewOrderCheckoutState state;
  state.aOrderReference = AOrder{};
  state.aOrderReference->dOrder.id = QStringLiteral("9101");
  // The id is set before this copy so that both headers carry "9101".
  state.dOrder = state.aOrderReference->dOrder;
  // These two ids match the payment types built below, so a test picks cash with "1" and a card
  // with "2".
  state.cashId = QStringLiteral("1");
  state.slipId = QStringLiteral("2");
  state.isTipUse = true;
  STypesPayment cash;
  cash.id = QStringLiteral("1");
  cash.name = QStringLiteral("Cash");
  STypesPayment visa;
  visa.id = QStringLiteral("2");
  visa.name = QStringLiteral("Visa");
  state.payments = {cash, visa};
  state.pricetypes = std::move(payments);
  // payments was moved from just above, so the order's list has to be filled from
  // state.pricetypes. Both lists then hold the same payments.
  state.aOrderReference->tOrderPriceTypes = state.pricetypes;
  return state;
}

class VelmarPaymentListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    ApplicationRights::resetRights();
  }
  void TearDown() override { ApplicationRights::resetRights(); }
  // Only switches view flags on; rights granted earlier stay on until resetRights runs.
  static void grant(std::initializer_list<ApplicationRightModel*> rights) {
    for (ApplicationRightModel* right : rights) right->view = true;
  }
};

// A card payment of 20 with a refund of 5: the refund is red without a menu,
// the payment keeps its menu over the 15 not refunded yet.
TEST_F(VelmarPaymentListTest, ARefundShowsRedAndLeavesThePaymentWithWhatIsLeft) {
  grant({&ApplicationRights::posOrderVoidPayment, &ApplicationRights::posOrderRefundPayment});
  TOrderPriceType card = listPayment("31", 20, "2");
  card.payment_data = QStringLiteral(R"({"virtual":{"sale":{"cardNumber":"4111111111111234"}}})");
  // The refund points at payment "31", so its -5 counts against that payment's 20 and leaves a net
  // of 15.
  const std::vector<VelmarPaymentList::Entry> list =
      VelmarPaymentList::entries(listCheck({card, listPayment("32", -5, "2", "31")}));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_DOUBLE_EQ(list[0].net, 15);
  EXPECT_EQ(list[0].row.typeName, "Visa");
  // The row keeps showing the full 20; only net carries the reduced figure.
  EXPECT_EQ(list[0].row.amountText, DecimalExtension::correctWithMark(20));
  EXPECT_TRUE(list[0].row.hasMenu);
  EXPECT_TRUE(list[0].row.canVoid);
  EXPECT_TRUE(list[0].row.canRefund);
  EXPECT_TRUE(list[1].row.negative);
  EXPECT_FALSE(list[1].row.hasMenu);
}

// The -12 linked to "41" brings that payment to 0, so only the payment remains as a row, marked
// voided. A partial refund, by contrast, keeps a row of its own.
TEST_F(VelmarPaymentListTest, AFullReversalIsNotListedAndItsPaymentIsStruckThrough) {
  grant({&ApplicationRights::posOrderVoidPayment});
  const std::vector<VelmarPaymentList::Entry> list =
      VelmarPaymentList::entries(listCheck({listPayment("41", 12, "1"), listPayment("42", -12, "1", "41")}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].row.voided);
  // The void right is on, so it is the reversal that takes the menu away, not a missing right.
  EXPECT_FALSE(list[0].row.hasMenu);
}

// Each case lists one payment of 10 under at most one right. A menu appears as soon as one action
// is available, be it void or a tip entry. The tip ids "0" and "null" both count as no recorded
// tip and need the adjust right, while "77" counts as recorded and needs the change right.
TEST_F(VelmarPaymentListTest, TheMenuEntriesFollowTheRightsTipsAndPaymentType) {
  struct Case {
    const char* name;
    std::vector<ApplicationRightModel*> rights;
    bool tipUse;
    const char* type;
    const char* tipId;
    bool canVoid, canRefund;
    // An empty text means that no tip entry is offered.
    const char* tipEntry;
    bool hasMenu;
  };
  const std::vector<Case> cases = {
      {"no rights", {}, true, "2", "0", false, false, "", false},
      {"void only", {&ApplicationRights::posOrderVoidPayment}, true, "2", "0", true, false, "", true},
      {"adjust a card tip", {&ApplicationRights::posOrderAdjustTips}, true, "2", "0", false, false, "Adjust Tips", true},
      {"a card stored without a preset is adjusted", {&ApplicationRights::posOrderAdjustTips}, true, "2", "null", false,
       false, "Adjust Tips", true},
      {"nor does it ask the change right", {&ApplicationRights::posOrderAllowChangeTips}, true, "2", "null", false, false,
       "", false},
      {"a recorded tip needs the change right", {&ApplicationRights::posOrderAdjustTips}, true, "2", "77", false, false, "",
       false},
      {"change a recorded tip", {&ApplicationRights::posOrderAllowChangeTips}, true, "2", "77", false, false,
       "Change tips", true},
      {"tips not in use", {&ApplicationRights::posOrderAdjustTips}, false, "2", "0", false, false, "", false},
      {"a cash payment has no tip entry", {&ApplicationRights::posOrderAdjustTips}, true, "1", "0", false, false, "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset the void right of the second case would still be on in the third, which
    // expects canVoid to be false.
    ApplicationRights::resetRights();
    for (ApplicationRightModel* right : c.rights) right->view = true;
    TOrderPriceType payment = listPayment("51", 10, c.type);
    payment.tip_id = QString::fromLatin1(c.tipId);
    NewOrderCheckoutState state = listCheck({payment});
    // listCheck switches tips on, so the case's own value has to be set after it.
    state.isTipUse = c.tipUse;
    const std::vector<VelmarPaymentList::Entry> list = VelmarPaymentList::entries(state);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].row.canVoid, c.canVoid);
    EXPECT_EQ(list[0].row.canRefund, c.canRefund);
    EXPECT_EQ(list[0].row.tipEntry, QString::fromLatin1(c.tipEntry));
    EXPECT_EQ(list[0].row.hasMenu, c.hasMenu);
  }
}

// A longer number is cut to its end, a shorter one such as "987" comes back whole, and a missing
// number, text that is not JSON or empty text all give an empty tail.
TEST_F(VelmarPaymentListTest, TheCardTailIsTheLastFourCharacters) {
  struct Case {
    const char* data;
    const char* tail;
  };
  const std::vector<Case> cases = {
      {R"({"virtual":{"sale":{"cardNumber":"4111111111111234"}}})", "1234"},
      {R"({"virtual":{"sale":{"cardNumber":"987"}}})", "987"},
      {R"({"virtual":{"sale":{"cardNumber":"4321"}}})", "4321"},
      {R"({"virtual":{"sale":{}}})", ""},
      {"not json", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VelmarPaymentList::cardTail(QString::fromLatin1(c.data)), QString::fromLatin1(c.tail)) << c.data;
  }
  // The table cannot express an absent value, since its texts pass through fromLatin1, so this
  // case stands apart.
  EXPECT_EQ(VelmarPaymentList::cardTail(std::nullopt), "");
}

// A payment type the sales point no longer has reads "Card"; a split check
// lists only its own payments and the ones without a split label.
TEST_F(VelmarPaymentListTest, TypeNamesAndTheActiveSplitCheck) {
  NewOrderCheckoutState state = listCheck({listPayment("61", 5, "9")});
  EXPECT_EQ(VelmarPaymentList::entries(state)[0].row.typeName, "Card");

  TOrderPriceType mine = listPayment("62", 5, "1");
  // Check numbers in labels start at 1 while activeSplitCheck counts from 0, so the label with "1"
  // belongs to active check 0.
  mine.label = SplitCheck::decodeLabel("Split", "1", "2", "Cash:5.0", "0.0", "0.0", "0.0");
  TOrderPriceType other = listPayment("63", 6, "1");
  other.label = SplitCheck::decodeLabel("Split", "2", "2", "Cash:6.0", "0.0", "0.0", "0.0");
  state = listCheck({mine, other, listPayment("64", 1, "1")});
  SplitCheck first;
  first.name = QStringLiteral("Check 1 of 2");
  first.splitType = QStringLiteral("Split");
  SplitCheck second = first;
  second.name = QStringLiteral("Check 2 of 2");
  state.splitChecks.put(first);
  state.splitChecks.put(second);
  state.activeSplitCheck = 0;
  QStringList ids;
  for (const VelmarPaymentList::Entry& entry : VelmarPaymentList::entries(state)) ids << entry.payment.id.value_or("");
  // "63" carries the label of the second check and drops out; "64" has no label and stays. The
  // comparison also fixes the order of the entries.
  EXPECT_EQ(ids, (QStringList{"62", "64"}));
}

}  // namespace
