/*
 * Loads orders through the checkout bloc and checks the state it settles on: the sum due, how
 * payments and tips spread over split checks, the quick cash and the error path. The order, and
 * the detail row that splits it where checks are wanted, must be stored before the load; only the
 * test for a missing order skips that. The test of bad nominals has its own fixture because it
 * needs different reference data.
 */
#include <gtest/gtest.h>

#include "domain/checkout/checkout_fixture.h"

namespace {

using CheckoutLoadTest = CheckoutTest;

TEST_F(CheckoutLoadTest, AnOrderWithoutPaymentsIsDueInFullAtTheRoundedTotal) {
  // 12.345 + 2 × 3.2 = 18.745, which must come out as 18.75. With nothing paid, all of it is due.
  storeOrder("7001", {lineOf("70011", "7001", 12.345), lineOf("70012", "7001", 3.2, 2)});
  const NewOrderCheckoutState& state = load("7001");
  EXPECT_EQ(state.paidSum, 0.0);
  // The tips must be present but empty: having no payments gives an empty list, not an absent one.
  ASSERT_TRUE(state.tipsSum.has_value());
  EXPECT_TRUE(state.tipsSum->empty());
  EXPECT_DOUBLE_EQ(state.totalDueSum, 18.75);
  EXPECT_EQ(state.totalCardSum, state.totalDueSum);
  EXPECT_TRUE(state.splitChecks.empty());
  EXPECT_EQ(state.tableName, "T1");
  EXPECT_EQ(state.cashId, "1");
  EXPECT_EQ(state.slipId, "2");
  EXPECT_EQ(state.tOrdersToShow.size(), 2u);
  EXPECT_EQ(state.listener, NewOrderCheckoutListener::hideLoading);
  // The first state recorded must show loading and the final one hide it.
  EXPECT_EQ(states.front().listener, NewOrderCheckoutListener::showLoading);
  ASSERT_FALSE(screen->sent.empty());
  EXPECT_EQ(screen->sent.back().status, "for_customer_screen");
  EXPECT_EQ(screen->sent.back().details["aOrderReferenceId"], "7001");
}

TEST_F(CheckoutLoadTest, PaymentsLandOnTheirChecksAndWhatNoCheckTookGoesToTheLast) {
  // Three equal checks of 40: 33.33 + 33.33 + 33.34 labelled, 0.01 unlabelled
  // (a share of 0.00 each): the last check takes the cent.
  storeOrder("7002", {lineOf("70021", "7002", 120)},
             {paymentOf("1", 33.33, "2", labelOf(1, 3)), paymentOf("2", 33.33, "2", labelOf(2, 3)),
              paymentOf("3", 33.34, "2", labelOf(3, 3)), paymentOf("4", 0.01)});
  storeDetail("9001", "7002", "split_order_by_count", "3");
  const NewOrderCheckoutState& state = load("7002");
  ASSERT_EQ(state.splitChecks.size(), 3);
  EXPECT_DOUBLE_EQ(state.splitChecks.at(0).paid, 33.33);
  EXPECT_DOUBLE_EQ(state.splitChecks.at(1).paid, 33.33);
  EXPECT_DOUBLE_EQ(state.splitChecks.at(2).paid, 33.35);
  EXPECT_DOUBLE_EQ(state.splitChecks.at(2).remaining, 6.65);
  EXPECT_EQ(state.splitChecks.at(0).name, "Check 1 of 3");
}

TEST_F(CheckoutLoadTest, AFullyPaidActiveCheckGivesWayToTheFirstCheckWithSomethingDue) {
  // 30 over three checks is 10 each, so this one payment settles the first check. activeSplitCheck
  // counts from zero, so the 1 expected below is the second check.
  storeOrder("7003", {lineOf("70031", "7003", 30)}, {paymentOf("1", 10, "2", labelOf(1, 3))});
  // The count comes wrapped in a JSON object here and must still give three checks, as the bare 3
  // does in the other tests.
  storeDetail("9002", "7003", "split_order_by_count", "{\"reason\":\"3\"}");
  const NewOrderCheckoutState& state = load("7003");
  ASSERT_EQ(state.splitChecks.size(), 3);
  EXPECT_DOUBLE_EQ(state.splitChecks.at(0).remaining, 0);
  EXPECT_EQ(state.activeSplitCheck, 1);
  // The quick cash is that of the active check.
  EXPECT_EQ(state.quickCash, (std::vector<double>{10, 11, 20, 50, 100}));
}

TEST_F(CheckoutLoadTest, TipsAreKeptPerCheckAndThoseGatheredBeforeTheFirstLabelStay) {
  // The first payment has no label and precedes any labelled one, so its tip of 2 takes the first
  // position, ahead of 1.5 and 0.5.
  storeOrder("7004", {lineOf("70041", "7004", 30)},
             {paymentOf("1", 5, "1", std::nullopt, 2), paymentOf("2", 10, "2", labelOf(2, 3), 1.5),
              paymentOf("3", 10, "2", labelOf(3, 3), 0.5)});
  storeDetail("9003", "7004", "split_order_by_count", "3");
  const NewOrderCheckoutState& state = load("7004");
  ASSERT_TRUE(state.tipsSum.has_value());
  EXPECT_EQ(*state.tipsSum, (std::vector<double>{2, 1.5, 0.5}));
}

TEST_F(CheckoutLoadTest, OnlyLabelledPaymentsForChecksTwoAndThreeLeaveTheFirstTipAtZero) {
  storeOrder("7005", {lineOf("70051", "7005", 30)},
             {paymentOf("1", 10, "2", labelOf(2, 3), 1.5), paymentOf("2", 10, "2", labelOf(3, 3), 0.5)});
  storeDetail("9004", "7005", "split_order_by_count", "3");
  const NewOrderCheckoutState& state = load("7005");
  // A position stands for a check, so the first needs an explicit 0; without it 1.5 would read as
  // the tip of check one.
  EXPECT_EQ(*state.tipsSum, (std::vector<double>{0, 1.5, 0.5}));
}

TEST_F(CheckoutLoadTest, AnOrderThatIsNotThereEndsWithAnErrorAndKeepsTheState) {
  add(LoadEvent{QStringLiteral("7999"), true, false, false});
  spinUntil([&] { return bloc->state().listener == NewOrderCheckoutListener::showError; });
  // Repeated after the wait so that the test fails here if the wait ended without the error.
  EXPECT_EQ(bloc->state().listener, NewOrderCheckoutListener::showError);
  EXPECT_FALSE(bloc->state().aOrderReference.has_value());
  ASSERT_TRUE(bloc->state().errorMessage.has_value());
  EXPECT_FALSE(bloc->state().errorMessage->isEmpty());
}

// Supplies a quick cash list that mixes usable nominals with bad ones. The override does not call
// the base version, so the configuration row below is all it puts in.
class CheckoutBadNominalTest : public CheckoutTest {
 protected:
  void prepareReferenceData() override {
    account->putRows(QStringLiteral("c_base_config"),
                     Json::array({Json{{"id", "50"},
                                       {"key_name", "interface.checkout"},
                                       {"key_value", "{\"quick_cash_nominal\":\"5,x,0,-5,20\"}"},
                                       {"ap_id", json::utf8(pref("apid"))},
                                       {"wp_id", json::utf8(pref("wpid"))},
                                       {"dtedit", "2026-01-15 10:00:00"},
                                       {"input_type", "text"},
                                       {"name", "interface.checkout"},
                                       {"mark_deleted", "0"}}}));
  }
};

TEST_F(CheckoutBadNominalTest, ANominalThatIsNotAWholeNumberAboveZeroIsSkippedAndLogged) {
  storeOrder("7006", {lineOf("70061", "7006", 12)});
  const NewOrderCheckoutState& state = load("7006");
  EXPECT_FALSE(state.errorMessage.has_value());
  // Only 5 and 20 survive. For 12 due, 15 and 20 are the next multiples of those two, and 13 is
  // one above the sum.
  EXPECT_EQ(state.quickCash, (std::vector<double>{13, 15, 20}));
  // One entry each for x, 0 and -5.
  EXPECT_EQ(log->entries.filter("CheckoutFunctions/getQuickCashList").size(), 3);
}

}  // namespace
