/*
 * Checks how addPaymentData() merges the block of one operation into the stored payment map, which
 * is keyed by provider and then by operation. The merged map is both returned and written back to
 * the data passed in.
 */
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/fake_clock.h"
#include "hardware/terminal/payment_data.h"

namespace {

class AddPaymentDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::install(std::make_shared<FakeClock>()); }
  // The clock is installed globally, so the fake must be taken out again before other tests run.
  void TearDown() override { Clock::install(nullptr); }

  static TerminalData data(TransactionType type, std::optional<Json> stored) {
    SPaymentDevice device;
    device.id = QStringLiteral("5");
    TerminalData d(device, type);
    d.paymentData = std::move(stored);
    return d;
  }
};

TEST_F(AddPaymentDataTest, ASecondTipReplacesTheFirstAndKeepsTheSale) {
  TerminalData sale = data(TransactionType::sale, std::nullopt);
  const Json afterSale = TerminalFunctions::addPaymentData(sale, "kaspi", Json{{"ref", "S"}});

  TerminalData tip = data(TransactionType::addTip, afterSale);
  // The returned map is dropped on purpose: the next call finds T1 through tip.paymentData, so T2
  // really replaces a stored tip.
  TerminalFunctions::addPaymentData(tip, "kaspi", Json{{"ref", "T1"}});
  const Json afterTips = TerminalFunctions::addPaymentData(tip, "kaspi", Json{{"ref", "T2"}});

  EXPECT_EQ(afterTips["kaspi"]["sale"]["ref"], "S");
  EXPECT_EQ(afterTips["kaspi"]["addTip"]["ref"], "T2");
  EXPECT_EQ(afterTips["kaspi"]["addTip"]["operation"], "addTip");
  EXPECT_EQ(afterTips["kaspi"].size(), 2u);
  // Later steps of the same operation see the block in the stored map too.
  EXPECT_EQ((*tip.paymentData)["kaspi"]["addTip"]["ref"], "T2");
}

TEST_F(AddPaymentDataTest, AStoredMapWithoutTheProvidersBlockGainsOne) {
  // The stored map holds another top-level key only, which must survive.
  TerminalData refund = data(TransactionType::refund, Json{{"fiscal", {{"webKassa", {{"sale", {}}}}}}});
  const Json map = TerminalFunctions::addPaymentData(refund, "kaspi", Json{{"ref", "R"}});
  EXPECT_EQ(map["kaspi"]["refund"]["ref"], "R");
  EXPECT_TRUE(map.contains("fiscal"));
}

}  // namespace
