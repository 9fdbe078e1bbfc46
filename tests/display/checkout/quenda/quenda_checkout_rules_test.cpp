/*
 * Checks the decisions behind the Quenda checkout screen on states built by hand: which buttons
 * and sheet entries show, what a payment takes, which step a discount, void or compliment goes to,
 * and what the check panel prints. The fixture's static builders make a state, a payment or an
 * order line with a few fields set; a test then often alters one field and asks the rule again.
 * Many tests are tables whose rows name themselves in the failure message. Texts are compared in
 * English, so the localizations are loaded before each test.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/quenda/quenda_check_panel.h"
#include "display/checkout/quenda/quenda_checkout_rules.h"
#include "domain/rights/application_rights.h"

namespace {

using namespace QuendaCheckoutRules;

class QuendaCheckoutRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  static SplitCheck part(double remaining, double cash, double card) {
    SplitCheck check;
    check.name = QStringLiteral("Check 1 of 2");
    check.splitType = QStringLiteral("Split");
    check.remaining = remaining;
    check.cashTotal = cash;
    check.cardTotal = card;
    return check;
  }
  // An unsplit check is a state with no split checks. split() starts from it and adds the parts,
  // so the totals set here remain those of the whole check.
  static NewOrderCheckoutState unsplit(double due, double cash, double card) {
    NewOrderCheckoutState state;
    state.builder = NewOrderCheckoutBuilder::loaded;
    state.totalDueSum = due;
    state.totalCashDisplaySum = cash;
    state.totalCardSum = card;
    return state;
  }
  // Two parts, the first active: it owes `remaining`, the whole check `due`.
  static NewOrderCheckoutState split(double remaining, double due) {
    // 40 and 41 match no amount of a part, so a rule that read the whole check's totals while a
    // part is active would show up: split(10, 25) must give 9.5 in cash, not 40.
    NewOrderCheckoutState state = unsplit(due, 40, 41);
    // The cash and card amounts stand half a unit to either side of the remaining one, so 10 gives
    // 9.5 and 10.5 and each can be told apart in a result.
    SplitCheck first = part(remaining, remaining - 0.5, remaining + 0.5);
    SplitCheck second = part(due - remaining, 0, 0);
    second.name = QStringLiteral("Check 2 of 2");
    state.splitChecks.put(first);
    state.splitChecks.put(second);
    return state;
  }
  // One value fills both sum and sum_client; nullopt stands for a row where nothing was handed
  // over. A void names the payment it takes back by giving that payment's id as parent.
  static TOrderPriceType payment(const char* id, std::optional<double> sumClient,
                                 PriceTypeOperation operation = PriceTypeOperation::sale,
                                 std::optional<QString> parent = std::nullopt) {
    TOrderPriceType row;
    row.id = QString::fromLatin1(id);
    row.sum = sumClient;
    row.sum_client = sumClient;
    row.operation_type = operation;
    row.parentid = parent;
    return row;
  }
  // Quantity 0 makes a voided line and price 0 a free one. Only the sum with modifiers is set; a
  // test that needs the line's own sum assigns it afterwards.
  static TOrder line(const char* id, double sum, double price, double quantity = 1) {
    TOrder l;
    l.id = QString::fromLatin1(id);
    l.itemid = QStringLiteral("item-") + l.id;
    l.sumWithModifiers = sum;
    l.price = price;
    l.quantity = quantity;
    return l;
  }
};

// Settled decides the Close button, the greyed payments and the sheet: a
// split check whose active part is paid while other parts owe is open.
TEST_F(QuendaCheckoutRulesTest, SettledChecksOfferCloseAndGreyOutThePayments) {
  struct Case {
    const char* name;
    NewOrderCheckoutState state;
    bool settled;
  };
  const std::vector<Case> cases = {
      {"unsplit, nothing due", unsplit(0, 0, 0), true},
      {"unsplit, owing", unsplit(12.5, 12.5, 12.5), false},
      {"active part paid, others owe", split(0, 20), false},
      {"every part paid", split(0, 0), true},
  };
  Views everything{true, true, true, true};
  // A default Views grants nothing, so the drawer and the service adjustment must be disabled with
  // it even where the check still owes.
  Views none;
  for (const Case& c : cases) {
    EXPECT_EQ(settled(c.state), c.settled) << c.name;
    const RightPanel panel = rightPanel(c.state, everything);
    EXPECT_EQ(panel.closeShown, c.settled) << c.name;
    EXPECT_EQ(panel.payDisabled, c.settled) << c.name;
    EXPECT_EQ(panel.adjustServiceDisabled, c.settled) << c.name;
    EXPECT_EQ(panel.taxExemptDisabled, c.settled) << c.name;
    // The drawer follows its right only.
    EXPECT_FALSE(panel.cashDrawerDisabled) << c.name;
    EXPECT_TRUE(rightPanel(c.state, none).cashDrawerDisabled) << c.name;
    EXPECT_TRUE(rightPanel(c.state, none).adjustServiceDisabled) << c.name;

    const std::vector<SheetAction> sheet = optionsSheet(c.state, everything);
    if (c.settled) {
      // The vectors are compared whole, so the order of the entries counts as much as their
      // presence.
      EXPECT_EQ(sheet, (std::vector<SheetAction>{SheetAction::close, SheetAction::openDrawer, SheetAction::printCheck}))
          << c.name;
    } else {
      EXPECT_EQ(sheet, (std::vector<SheetAction>{SheetAction::discount, SheetAction::voidOrder, SheetAction::comp,
                                                 SheetAction::adjustService, SheetAction::taxExempt,
                                                 SheetAction::openDrawer, SheetAction::printCheck}))
          << c.name;
      // Missing rights drop the service, tax exemption and drawer entries but leave discount, void
      // and comp, whose rights are looked up per action by rightOf.
      EXPECT_EQ(optionsSheet(c.state, none),
                (std::vector<SheetAction>{SheetAction::discount, SheetAction::voidOrder, SheetAction::comp,
                                          SheetAction::printCheck}))
          << c.name;
    }
  }
}

TEST_F(QuendaCheckoutRulesTest, EachPaymentKindTakesItsOwnAmountDue) {
  // The three amounts differ so that a mixed-up field fails: with no split, other payments take
  // the card amount 30.6 and not the 30 due.
  const Due whole = due(unsplit(30, 29.5, 30.6));
  EXPECT_DOUBLE_EQ(whole.cashLive, 29.5);
  EXPECT_DOUBLE_EQ(whole.cashHanded, 29.5);
  EXPECT_DOUBLE_EQ(whole.cardLive, 30.6);
  EXPECT_DOUBLE_EQ(whole.cardHanded, 30.6);
  EXPECT_DOUBLE_EQ(whole.other, 30.6);
  // A split part: Credit/Debit hands on the card amount, Other payment the
  // remaining amount.
  const Due partDue = due(split(10, 25));
  // On a part the live cash is the remaining 10, while the sum handed on is the part's own cash
  // total, 9.5.
  EXPECT_DOUBLE_EQ(partDue.cashLive, 10);
  EXPECT_DOUBLE_EQ(partDue.cashHanded, 9.5);
  EXPECT_DOUBLE_EQ(partDue.cardHanded, 10.5);
  EXPECT_DOUBLE_EQ(partDue.other, 10);
  // A paid part does nothing even while other parts owe.
  const Due paidPart = due(split(0, 20));
  // This part's cash and card totals are -0.5 and 0.5, so the zeros must come from its remaining
  // amount being 0.
  EXPECT_EQ(paidPart.cashLive, 0);
  EXPECT_EQ(paidPart.cardLive, 0);
  EXPECT_EQ(paidPart.other, 0);
}

TEST_F(QuendaCheckoutRulesTest, TheQuickCashGridHidesOnASettledCheckOrWithoutAnAmount) {
  // The grid needs something due and a known cash amount. Each refusal below changes one of these
  // in a copy of this state, and the empty Views shows that no right is involved.
  NewOrderCheckoutState owing = unsplit(12.5, 12.5, 12.5);
  owing.quickCash = {15, 20};
  EXPECT_TRUE(rightPanel(owing, {}).quickCashShown);
  NewOrderCheckoutState paid = owing;
  paid.totalDueSum = 0;
  EXPECT_FALSE(rightPanel(paid, {}).quickCashShown);
  NewOrderCheckoutState noCash = owing;
  noCash.totalCashDisplaySum.reset();
  EXPECT_FALSE(rightPanel(noCash, {}).quickCashShown);
}

// Quick cash and the cash dialog pay the amount due and hand back the rest.
TEST_F(QuendaCheckoutRulesTest, CashPaysAtMostTheAmountDueAndHandsBackTheChange) {
  const NewOrderCheckoutState state = unsplit(12.5, 12.5, 12.5);
  struct Case {
    double tendered;
    double amount;
    double change;
  };
  // The amount is the smaller of tendered and due, and the change is what is left: 20 against 12.5
  // pays 12.5 and returns 7.5, while 10 pays 10 and leaves 2.5 owing. The dialog takes the same
  // sums as text and must agree.
  for (const Case& c : {Case{12.5, 12.5, 0}, Case{12.51, 12.5, 0.01}, Case{20, 12.5, 7.5}, Case{10, 10, 0}}) {
    const CashPayment quick = quickCash(c.tendered, state);
    EXPECT_DOUBLE_EQ(quick.amount, c.amount) << c.tendered;
    EXPECT_DOUBLE_EQ(quick.change, c.change) << c.tendered;
    const std::optional<CashPayment> typed = cashDialog(DecimalExtension::correctDecimal(c.tendered), 12.5);
    ASSERT_TRUE(typed) << c.tendered;
    EXPECT_DOUBLE_EQ(typed->amount, c.amount) << c.tendered;
    EXPECT_DOUBLE_EQ(typed->change, c.change) << c.tendered;
  }
  // Empty text gives no payment at all, which is not the same as paying 0.
  EXPECT_FALSE(cashDialog(QString(), 12.5));
  // A cash amount due beyond the cents is paid as the cents it shows, and
  // paid plus change is what was handed over.
  const CashPayment beyond = quickCash(20, unsplit(12.504, 12.504, 12.504));
  // 12.504 is rounded to 12.5 before the change is taken, so 20 gives back 7.5; from the unrounded
  // amount it would be 7.496.
  EXPECT_DOUBLE_EQ(beyond.amount, 12.5);
  EXPECT_DOUBLE_EQ(beyond.change, 7.5);
  EXPECT_DOUBLE_EQ(beyond.tendered, 20);
  // A split part pays its cash amount.
  const CashPayment part = quickCash(20, split(10, 25));
  EXPECT_DOUBLE_EQ(part.amount, 9.5);
  EXPECT_DOUBLE_EQ(part.change, 10.5);
}

TEST_F(QuendaCheckoutRulesTest, TheCashDialogOffersAtMostFourLargerSums) {
  // The first sum is left out and at most four of the rest are kept, so 200 falls away in the
  // longer list and a list of one gives nothing.
  EXPECT_EQ(cashDialogQuickCash({12.5, 15, 20, 50, 100}), (std::vector<double>{15, 20, 50, 100}));
  EXPECT_EQ(cashDialogQuickCash({12.5, 15, 20, 50, 100, 200}), (std::vector<double>{15, 20, 50, 100}));
  EXPECT_TRUE(cashDialogQuickCash({12.5}).empty());
  EXPECT_TRUE(cashDialogQuickCash({}).empty());
}

TEST_F(QuendaCheckoutRulesTest, TheCardDialogRefusesMoreThanItsMaximum) {
  // Blank text gives no result, while too much gives a result marked refused, so a caller can tell
  // nothing typed from a sum over the limit. The maximum itself is still accepted.
  EXPECT_FALSE(cardDialog(QStringLiteral("  "), 12.5));
  EXPECT_TRUE(cardDialog(QStringLiteral("12.51"), 12.5)->refused);
  const std::optional<CardPayment> exact = cardDialog(QStringLiteral("12.50"), 12.5);
  EXPECT_FALSE(exact->refused);
  EXPECT_DOUBLE_EQ(exact->amount, 12.5);
  EXPECT_EQ(maximumText(12.5, QStringLiteral("$")), "Maximum payment amount is\n$12.5");
  // A whole amount keeps one decimal, and an empty currency symbol falls back to the dollar sign.
  EXPECT_EQ(maximumText(12, QString()), "Maximum payment amount is\n$12.0");
}

// Paid is what the guests handed over for sales no void took back, rounded
// as the total is: float drift closes, a voided payment does not count.
TEST_F(QuendaCheckoutRulesTest, CloseCountsRoundedPaymentsThatNoVoidTookBack) {
  struct Case {
    const char* name;
    std::vector<TOrderPriceType> rows;
    double total;
    bool covered;
  };
  // In doubles 0.7 + 0.1 comes to 0.7999999999999999, below 0.8, so the sum has to be rounded
  // before it is compared. A void cancels just the payment it names: after v1 takes back p1
  // nothing is paid, and p2 then covers the 50 again.
  const std::vector<Case> cases = {
      {"exactly paid", {payment("p1", 50)}, 50, true},
      {"float drift", {payment("p1", 0.7), payment("p2", 0.1)}, 0.8, true},
      {"one cent short", {payment("p1", 49.99)}, 50, false},
      {"no sum handed over", {payment("p1", std::nullopt)}, 50, false},
      {"voided payment", {payment("p1", 50), payment("v1", std::nullopt, PriceTypeOperation::voidOperation, "p1")}, 50,
       false},
      {"voided, paid again",
       {payment("p1", 50), payment("v1", std::nullopt, PriceTypeOperation::voidOperation, "p1"), payment("p2", 50)},
       50,
       true},
  };
  for (const Case& c : cases) {
    AOrder order;
    order.dOrder.totalsum = c.total;
    order.tOrderPriceTypes = c.rows;
    EXPECT_EQ(closeCheck(order).covered, c.covered) << c.name;
  }
  AOrder shortOrder;
  shortOrder.dOrder.totalsum = 50;
  shortOrder.tOrderPriceTypes = {payment("p1", 30)};
  EXPECT_EQ(notPaidText(closeCheck(shortOrder)),
            "Invoice not paid, last invoice " + DecimalExtension::correctWithMark(50) + ", paid " +
                DecimalExtension::correctWithMark(30) + ", remaining to pay " + DecimalExtension::correctWithMark(20));
}

TEST_F(QuendaCheckoutRulesTest, OtherPaymentNeverListsTheSalesPointsCashOrCardType) {
  NewOrderCheckoutState state = unsplit(10, 10, 10);
  state.cashId = QStringLiteral("1");
  state.slipId = QStringLiteral("2");
  state.payments = {{"1", "Cash"}, {"2", "Card"}, {"3", "Voucher"}};
  ASSERT_EQ(otherPaymentTypes(state).size(), 1u);
  EXPECT_EQ(otherPaymentTypes(state)[0].name, "Voucher");
  // Dropping the voucher leaves just the two types matched by cashId and slipId, so the list is
  // empty.
  state.payments.pop_back();
  EXPECT_TRUE(otherPaymentTypes(state).empty());
}

TEST_F(QuendaCheckoutRulesTest, TaxExemptionChecksTheAmountDueBeforeThePayments) {
  NewOrderCheckoutState state = unsplit(0, 0, 0);
  state.pricetypes = {payment("p1", 10)};
  EXPECT_EQ(taxExemptStep(state), ExemptStep::seatPaid);
  EXPECT_EQ(taxExemptStep(split(0, 20)), ExemptStep::seatPaid);
  // The payment row stays while the due amount goes from 0 to 10, which shows that the due amount
  // is asked first and the rows only after it.
  state.totalDueSum = 10;
  EXPECT_EQ(taxExemptStep(state), ExemptStep::hasPayments);
  state.pricetypes.clear();
  EXPECT_EQ(taxExemptStep(state), ExemptStep::enter);
  // With neither a zero due nor payments in the way, a stored exemption id turns entering into
  // editing or removing.
  state.taxExemptId = QStringLiteral("007");
  EXPECT_EQ(taxExemptStep(state), ExemptStep::editOrRemove);
}

// The rights table of the line operations; a compliment makes lines free
// and so asks the discount right.
TEST_F(QuendaCheckoutRulesTest, EachLineOperationAsksItsRight) {
  struct Case {
    CheckoutActionType action;
    // Compared by address, so rightOf has to return a pointer to the ApplicationRights member
    // itself and not to a copy; nullptr means the action asks no right.
    const ApplicationRightModel* right;
  };
  const std::vector<Case> cases = {
      {CheckoutActionType::discountOrder, &ApplicationRights::posOrderAllowChangeDiscount},
      {CheckoutActionType::discountItem, &ApplicationRights::posOrderAllowChangeDiscount},
      {CheckoutActionType::removeDiscount, &ApplicationRights::posOrderAllowChangeDiscount},
      {CheckoutActionType::comp, &ApplicationRights::posOrderAllowChangeDiscount},
      {CheckoutActionType::voidOrder, &ApplicationRights::posOrderAllowRemoveAllItems},
      {CheckoutActionType::voidItem, &ApplicationRights::posOrderAllowRemoveItems},
      {CheckoutActionType::confirmSelection, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(rightOf(c.action), c.right) << static_cast<int>(c.action);
}

TEST_F(QuendaCheckoutRulesTest, PaymentsRefuseDiscountsVoidsAndCompliments) {
  NewOrderCheckoutState fresh = unsplit(20, 20, 20);
  fresh.paidSum = 0;
  fresh.aOrderReference = AOrder{};
  fresh.dOrder = DOrder{};
  EXPECT_FALSE(discountOffer(fresh).refusedPaid);
  EXPECT_FALSE(discountOffer(fresh).withRemove);
  fresh.dOrder->discountsum = 2;
  EXPECT_TRUE(discountOffer(fresh).withRemove);
  EXPECT_EQ(voidOffer(fresh), VoidOffer::offer);
  EXPECT_EQ(compStep(fresh), CompStep::select);

  NewOrderCheckoutState part = fresh;
  part.aOrderReference->tOrderPriceTypes = {payment("p1", 10)};
  part.paidSum = 10;
  part.totalDueSum = 10;
  EXPECT_TRUE(discountOffer(part).refusedPaid);
  // 10 paid and 10 still due is a partly paid check, not a zero total.
  EXPECT_EQ(voidOffer(part), VoidOffer::partlyPaid);
  EXPECT_EQ(compStep(part), CompStep::refusedPaid);

  NewOrderCheckoutState nothingDue = fresh;
  // A due of 0 without any payment is an order worth nothing, and the void then gets a different
  // answer than on the partly paid check.
  nothingDue.totalDueSum = 0;
  EXPECT_EQ(voidOffer(nothingDue), VoidOffer::grandTotalZero);
}

// Complimented lines are found from the audit rows without touching the
// state's lines; every shown line complimented asks only for the removal.
TEST_F(QuendaCheckoutRulesTest, ComplimentedLinesComeFromTheirAuditRows) {
  NewOrderCheckoutState state = unsplit(10, 10, 10);
  // Line a is free, b was voided and c still has its price. Both a and b sum to 0, but only a has
  // a compliment row, so only a is found.
  state.tOrdersToShow = {line("a", 0, 0), line("b", 0, 5, 0), line("c", 10, 10)};
  RTableDetail audit;
  audit.table_name = QStringLiteral("t_order");
  audit.key_name = QStringLiteral("compliment");
  audit.table_row_id = QStringLiteral("a");
  state.rTableDetails = {audit};
  EXPECT_EQ(complimentedIds(state), (std::set<QString>{"a"}));
  EXPECT_TRUE(state.tOrdersToShow[0].isOriginalPrice);
  // Line c could still be complimented, so both ways are offered; with a alone in the list there
  // is nothing to add.
  EXPECT_EQ(compStep(state), CompStep::askRemoveOrAdd);
  state.tOrdersToShow = {line("a", 0, 0)};
  EXPECT_EQ(compStep(state), CompStep::askRemoveAll);
}

TEST_F(QuendaCheckoutRulesTest, ConfirmingASelectionNeedsAPositiveSelectedLine) {
  NewOrderCheckoutState state = unsplit(10, 10, 10);
  state.builder = NewOrderCheckoutBuilder::showSelectingTOrdersForDiscount;
  // The voided line is selected but has quantity 0, so the selection does not count until b joins
  // it. One positive line is then enough, even with the voided one still selected.
  TOrder voided = line("a", 0, 5, 0);
  voided.isSelected = true;
  state.tOrdersToShow = {voided, line("b", 10, 10)};
  EXPECT_EQ(confirmStep(state), ConfirmStep::selectOther);
  state.tOrdersToShow[1].isSelected = true;
  EXPECT_EQ(confirmStep(state), ConfirmStep::reason);
  state.discounts = {SDiscount{"d1", "Staff", "10", "0", "0"}};
  EXPECT_EQ(confirmStep(state), ConfirmStep::choosePreset);
  // The preset is still there, but this mode does not ask for one: taking a discount off needs no
  // preset.
  state.builder = NewOrderCheckoutBuilder::showSelectingTOrdersForDeletingDiscount;
  EXPECT_EQ(confirmStep(state), ConfirmStep::removeItemsDiscount);
}

TEST_F(QuendaCheckoutRulesTest, APresetSendsExactlyOneOfPercentAndAmount) {
  // The fourth text tells which figure counts: 0 takes the percent in the third field, 1 the
  // amount in the fifth. The preset's name travels as the reason.
  const UpdateDiscountForTOrdersEvent percent = presetEvent({"d1", "Staff", "10", "0", "0"});
  EXPECT_EQ(percent.percent, 10);
  EXPECT_FALSE(percent.sum);
  EXPECT_EQ(percent.discountId, "d1");
  EXPECT_EQ(percent.reason, "Staff");
  const UpdateDiscountForTOrdersEvent amount = presetEvent({"d2", "Voucher", "0", "1", "5"});
  EXPECT_EQ(amount.sum, 5);
  EXPECT_FALSE(amount.percent);
  // Kind 2 sends neither figure, though both 3 and 4 could be read as numbers.
  const UpdateDiscountForTOrdersEvent unknown = presetEvent({"d3", "Odd", "3", "2", "4"});
  EXPECT_FALSE(unknown.sum);
  EXPECT_FALSE(unknown.percent);
  EXPECT_EQ(presetLabel({"d1", "Staff", "10", "0", "0"}), "Staff (10.0%)");
  // An amount that is no number is labelled as 0; offeredPresets keeps such a preset out of the
  // list.
  EXPECT_EQ(presetLabel({"d2", "Voucher", "0", "1", "x"}), "Voucher (" + DecimalExtension::correctWithMark(0) + ")");
}

// A preset whose own figure is no number is not offered: it would take 0 off
// the lines as if it had worked. The other field's text does not matter.
TEST_F(QuendaCheckoutRulesTest, APresetWhoseFigureIsNoNumberIsNotOffered) {
  // d3 stays because its kind is an amount and 5 is a number, whatever its percent says; d4 is the
  // reverse and goes. d5 is blank and goes too, while the spaces around 12.5 in d6 do no harm.
  const std::vector<SDiscount> presets{{"d1", "Staff", "10", "0", "0"},  {"d2", "Happy hour", "ten", "0", "0"},
                                       {"d3", "Voucher", "x", "1", "5"}, {"d4", "Bad voucher", "10", "1", "five"},
                                       {"d5", "Blank", " ", "0", "0"},   {"d6", "Spaced", " 12.5 ", "0", "0"}};
  QStringList offered;
  for (const SDiscount& preset : offeredPresets(presets)) offered << preset.id;
  EXPECT_EQ(offered, (QStringList{"d1", "d3", "d6"}));
  EXPECT_TRUE(offeredPresets({}).empty());
}

TEST_F(QuendaCheckoutRulesTest, TheReasonStepFollowsTheModeAndTheCallersFlags) {
  using B = NewOrderCheckoutBuilder;
  EXPECT_EQ(reasonStep(B::showSelectingTOrdersForComp, false, false), ReasonStep::compliment);
  EXPECT_EQ(reasonStep(B::showSelectingTOrdersForDeletingComp, false, false), ReasonStep::removeCompliment);
  EXPECT_EQ(reasonStep(B::showSelectingTOrdersForVoid, false, false), ReasonStep::voidReason);
  // Outside the selecting modes the flags decide: the second argument asks for a discount reason,
  // the third for a void reason, and with neither set no reason is asked.
  EXPECT_EQ(reasonStep(B::loaded, false, true), ReasonStep::voidReason);
  EXPECT_EQ(reasonStep(B::showSelectingTOrdersForDiscount, false, false), ReasonStep::discountReason);
  EXPECT_EQ(reasonStep(B::loaded, true, false), ReasonStep::discountReason);
  EXPECT_EQ(reasonStep(B::loaded, false, false), ReasonStep::nothing);
}

TEST_F(QuendaCheckoutRulesTest, TheStockQuestionReadsTheSingleEntryOrTheSelectedOnes) {
  NewOrderCheckoutState state;
  state.originalTOrders = {line("a", 5, 5)};
  // With a single original line its item is taken without a selection. With two, only those
  // selected in tOrdersToShow count, so nothing selected gives an empty list. Item ids are
  // returned, not line ids.
  EXPECT_EQ(countableItemIds(state), QStringList{"item-a"});
  state.originalTOrders.push_back(line("b", 5, 5));
  state.tOrdersToShow = state.originalTOrders;
  EXPECT_TRUE(countableItemIds(state).isEmpty());
  state.tOrdersToShow[1].isSelected = true;
  EXPECT_EQ(countableItemIds(state), QStringList{"item-b"});
}

TEST_F(QuendaCheckoutRulesTest, ALineTapSelectsOrNamesWhyNot) {
  using B = NewOrderCheckoutBuilder;
  TOrder comped = line("a", 0, 0);
  // A compliment is told here by isOriginalPrice being false and a void by quantity 0; both lines
  // sum to 0, yet each gets its own refusal.
  comped.isOriginalPrice = false;
  const TOrder voided = line("b", 0, 5, 0);
  const TOrder priced = line("c", 10, 10);
  struct Case {
    B mode;
    TOrder line;
    LineTap tap;
    const char* key;
  };
  // The same line gets a different answer by mode: comped is refused when adding a compliment,
  // selected when removing one, and refused for its zero price when a discount is chosen. A
  // refusal carries the key of its text, the other outcomes carry none.
  const std::vector<Case> cases = {
      {B::loaded, priced, LineTap::ignored, ""},
      {B::showSelectingTOrdersForComp, voided, LineTap::refused, "quendaCheckoutPositionVoided"},
      {B::showSelectingTOrdersForComp, comped, LineTap::refused, "quendaCheckoutPositionComplimented"},
      {B::showSelectingTOrdersForComp, priced, LineTap::selects, ""},
      {B::showSelectingTOrdersForDeletingComp, comped, LineTap::selects, ""},
      {B::showSelectingTOrdersForDeletingComp, priced, LineTap::refused, "quendaCheckoutPositionNotComplimented"},
      {B::showSelectingTOrdersForVoid, voided, LineTap::refused, "quendaCheckoutPositionAlreadyVoided"},
      {B::showSelectingTOrdersForDeletingDiscount, priced, LineTap::refused, "quendaCheckoutPositionNoDiscount"},
      {B::showSelectingTOrdersForDiscount, comped, LineTap::refused, "quendaCheckoutNoDiscountZeroPrice"},
  };
  for (const Case& c : cases) {
    NewOrderCheckoutState state;
    state.builder = c.mode;
    state.tOrdersToShow = {c.line};
    const LineTapOutcome outcome = lineTap(state, c.line);
    EXPECT_EQ(outcome.tap, c.tap) << static_cast<int>(c.mode) << c.line.id.toStdString();
    EXPECT_EQ(outcome.refusalKey, QString::fromLatin1(c.key)) << static_cast<int>(c.mode);
  }
}

TEST_F(QuendaCheckoutRulesTest, PromptsEffectsAndTheSplitCount) {
  EXPECT_EQ(selectionPrompt(NewOrderCheckoutBuilder::showSelectingTOrdersForDeletingComp),
            "Select items to remove COMP from");
  EXPECT_EQ(selectionPrompt(NewOrderCheckoutBuilder::showSelectingTOrdersForDeletingDiscount),
            "Select items to remove discount");
  EXPECT_TRUE(selectionPrompt(NewOrderCheckoutBuilder::loaded).isEmpty());
  const std::vector<std::pair<NewOrderCheckoutListener, const char*>> alerts = {
      {NewOrderCheckoutListener::showDiscountRestriction,
       "Operation is not permitted. Discount amount is more than minimum item price."},
      {NewOrderCheckoutListener::showRestriction,
       "Operation is not permitted. After this operation amount to pay will be less than zero."},
      {NewOrderCheckoutListener::showCompRestriction,
       "Operation is not permitted. Remove discount amount for item to complete."},
      {NewOrderCheckoutListener::showCompOrderRestriction,
       "Operation is not permitted. Remove discount amount for order to complete."},
  };
  for (const auto& [listener, text] : alerts) {
    // The key is optional, so it is checked before it is dereferenced; showLoading is no
    // restriction and has none.
    ASSERT_TRUE(restrictionKey(listener));
    EXPECT_EQ(AppLocalizations::instance().text(*restrictionKey(listener)), QString::fromUtf8(text));
  }
  EXPECT_FALSE(restrictionKey(NewOrderCheckoutListener::showLoading));

  // A typed count above 20 is replaced by 20. The parsed count is missing for empty text and for
  // 0, and a leading zero is ignored.
  EXPECT_EQ(splitCountText("2"), "2");
  EXPECT_EQ(splitCountText("25"), "20");
  EXPECT_EQ(splitCountText("19"), "19");
  EXPECT_FALSE(splitCount(""));
  EXPECT_FALSE(splitCount("0"));
  EXPECT_EQ(splitCount("05"), 5);
}

// A line's discount is named by its discount row, else by the catalogue,
// else by the reason inside its audit row, never by the row's raw JSON; a
// line priced 0 shows the reason of its own live compliment or void row.
TEST_F(QuendaCheckoutRulesTest, TheCheckNamesDiscountsAndZeroPricesFromTheirOwnRows) {
  // Builds an audit row whose value is the stored text, normally JSON; a deleted mark of 1 makes
  // it one that was taken back.
  const auto detail = [](const char* rowId, const char* key, const char* value, const char* deleted = "0") {
    RTableDetail row;
    row.table_row_id = QString::fromLatin1(rowId);
    row.key_name = QString::fromLatin1(key);
    row.key_value = QString::fromLatin1(value);
    row.mark_deleted = QString::fromLatin1(deleted);
    return row;
  };
  NewOrderCheckoutState state;
  TOrder line;
  line.id = QStringLiteral("L1");
  // The other line's row comes first, so a lookup that ignored the row id would answer with Other
  // line.
  state.rTableDetails = {detail("L2", "discount_item", R"({"reason":"Other line"})"),
                         detail("L1", "discount_item", R"({"reason":"Happy hour","amount":2})")};
  EXPECT_EQ(QuendaCheckPanel::discountName(state, line), "Happy hour");
  state.rTableDetails = {detail("L1", "discount_order", "not json")};
  EXPECT_TRUE(QuendaCheckPanel::discountName(state, line).isEmpty());
  SDiscount catalogue;
  catalogue.id = QStringLiteral("D7");
  catalogue.name = QStringLiteral("Staff");
  state.discounts = {catalogue};
  line.discountid = QStringLiteral("D7");
  EXPECT_EQ(QuendaCheckPanel::discountName(state, line), "Staff");
  // discountid and the catalogue entry stay set, so the answer Manager shows that the line's own
  // row goes before them.
  TOrderDiscounts own;
  own.comment = QStringLiteral("Manager");
  line.t_order_discount = std::vector<TOrderDiscounts>{own};
  EXPECT_EQ(QuendaCheckPanel::discountName(state, line), "Manager");

  state.rTableDetails = {detail("L2", "compliment", R"({"reason":"Not mine"})"),
                         detail("L1", "compliment", R"({"reason":"Taken back"})", "1"),
                         detail("L1", "remove_item", R"({"reason":"Spilled"})")};
  EXPECT_EQ(QuendaCheckPanel::zeroPriceReason(state, line), "Spilled");
  // Without the Spilled row only another line's compliment and a deleted one remain, and neither
  // may be named.
  state.rTableDetails.pop_back();
  EXPECT_TRUE(QuendaCheckPanel::zeroPriceReason(state, line).isEmpty());
}

// A line's modifiers stand under it with their own amounts, so the line
// row shows its sum without them: the rows add up to the line's sum once.
TEST_F(QuendaCheckoutRulesTest, TheCheckCountsAModifiersPriceOnceUnderItsLine) {
  NewOrderCheckoutState state;
  state.dOrder = DOrder{};
  // 2 x 12.50 is 25.00, the two avocados add 4.00, and the sum with modifiers is 29.00. The
  // avocado is both inside the burger and an entry of tOrdersToShow, and must still be listed
  // once.
  TOrder burger = line("L1", 29.0, 12.5, 2);
  TOrder avocado;
  avocado.id = QStringLiteral("M1");
  avocado.name = QStringLiteral("Avocado");
  avocado.price = 2.0;
  avocado.quantity = 2;
  avocado.sum = 4.0;
  burger.name = QStringLiteral("Cheeseburger");
  burger.label = QStringLiteral("1");
  burger.sum = 25.0;
  burger.modifiers = {avocado};
  state.tOrdersToShow = {burger, avocado};
  double shown = 0;
  QStringList lineTexts;
  for (const QuendaCheckRow& row : QuendaCheckPanel::rows(state, QStringLiteral("$"))) {
    if (row.kind != QuendaCheckRow::Kind::Line && row.kind != QuendaCheckRow::Kind::Modifier) continue;
    lineTexts << row.text + QLatin1Char('=') + row.amount;
    QString digits = row.amount;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
    shown = DecimalExtension::correct(shown + digits.toDouble());
  }
  const auto money = [](double v) { return DecimalExtension::correctWithMark(v); };
  EXPECT_EQ(lineTexts, (QStringList{"CHEESEBURGER=" + money(25), "AVOCADO=" + money(4)}));
  EXPECT_DOUBLE_EQ(shown, burger.sumWithModifiers);
}

// A check of a split by guests lists its part of a shared line under
// "Center items", its modifier and fixed discount too, as its receipt
// prints them: 5.00 + 0.50 of olives over three checks is 1.67 + 0.16 on
// the first (its third of 5.50 is 1.83) and 1.66 + 0.18 on the last, which
// takes what the others leave; the 1.50 off is 0.50 on each.
TEST_F(QuendaCheckoutRulesTest, ACheckByGuestsListsItsPartOfASharedLine) {
  NewOrderCheckoutState state;
  state.dOrder = DOrder{};
  TOrder olives;
  olives.id = QStringLiteral("M1");
  olives.name = QStringLiteral("Olives");
  olives.price = 0.5;
  olives.quantity = 1;
  olives.sum = 0.5;
  TOrder bruschetta = line("L1", 5.5, 5.0);
  bruschetta.name = QStringLiteral("Bruschetta");
  // The label center marks a line shared by the guests; a number such as the pasta's 3 is a seat,
  // and of the two checks compared below only the third lists it.
  bruschetta.label = QStringLiteral("center");
  bruschetta.sum = 5.0;
  bruschetta.discountamount = bruschetta.discountAmountWithModifiers = 1.5;
  bruschetta.modifiers = {olives};
  TOrder pasta = line("L2", 13.4, 13.4);
  pasta.name = QStringLiteral("Pasta");
  pasta.label = QStringLiteral("3");
  pasta.sum = 13.4;
  state.tOrdersToShow = {bruschetta, pasta};
  for (const char* name : {"Check 1 of 3", "Check 2 of 3", "Check 3 of 3"}) {
    SplitCheck check = part(7, 7, 7);
    check.name = QString::fromLatin1(name);
    check.splitType = QStringLiteral("Seat");
    state.splitChecks.put(check);
  }
  const auto money = [](double v) { return DecimalExtension::correctWithMark(v); };
  // The last check's figures come by subtraction: 5.00 - 2 x 1.67 = 1.66 for the bruschetta, 5.50
  // - 2 x 1.83 = 1.84 with its olives, and so 1.84 - 1.66 = 0.18 for the olives. The active index
  // counts from 0, so 2 is Check 3 of 3.
  const struct {
    int active;
    QStringList rows;
  } cases[] = {
      {0, {"Center items", "BRUSCHETTA=" + money(1.67), "OLIVES=" + money(0.16), "=- " + money(0.5), "Seat items"}},
      {2,
       {"Center items", "BRUSCHETTA=" + money(1.66), "OLIVES=" + money(0.18), "=- " + money(0.5), "Seat items",
        "PASTA=" + money(13.4)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.active);
    state.activeSplitCheck = c.active;
    QStringList rows;
    for (const QuendaCheckRow& row : QuendaCheckPanel::rows(state, QStringLiteral("$"))) {
      using Kind = QuendaCheckRow::Kind;
      if (row.kind == Kind::Heading && row.text.endsWith(QLatin1String("items"))) rows << row.text;
      // The discount row has no text of its own, so its entry begins with the equals sign.
      if (row.kind == Kind::Line || row.kind == Kind::Modifier || row.kind == Kind::Discount)
        rows << row.text + QLatin1Char('=') + row.amount;
    }
    EXPECT_EQ(rows, c.rows);
  }
}

// The check's date reads in the venue's forms, whatever form it was stored in.
TEST_F(QuendaCheckoutRulesTest, TheCheckDateFollowsTheVenuesFormats) {
  NewOrderCheckoutState state;
  state.dOrder = DOrder{};
  struct Case {
    const char* stored;
    const char* date;
    const char* time;
    const char* shown;
  };
  // A space or a T between date and time is read alike, and the venue's pattern decides between
  // 03:04 PM and 15:04. Text that is no date is shown as it was stored.
  const Case cases[] = {
      {"2026-12-28 15:04:05", "MM/dd/yyyy", "hh:mm a", "Date: 12/28/2026 03:04 PM"},
      {"2026-12-28T15:04:05", "dd.MM.yyyy", "HH:mm", "Date: 28.12.2026 15:04"},
      {"not a time", "MM/dd/yyyy", "hh:mm a", "Date: not a time"},
  };
  for (const Case& c : cases) {
    state.dOrder->creationdt = QString::fromLatin1(c.stored);
    EXPECT_EQ(QuendaCheckPanel::headerRight(
                  state, VenueDateTimeFormat(QString::fromLatin1(c.date), QString::fromLatin1(c.time))),
              c.shown)
        << c.stored;
  }
}

}  // namespace
