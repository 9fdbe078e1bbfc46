#include <gtest/gtest.h>

#include "app/registry/register_data_checkers.h"
#include "data/models/s_payment_device.h"
#include "domain/checks/check_math_batch.h"

namespace {

SPaymentDevice deviceOf(const char* provider) {
  SPaymentDevice device;
  device.id = QStringLiteral("7");
  device.typeProvider = QString::fromLatin1(provider);
  return device;
}

// The batch check compares what the terminal says it closed with the shift's
// payment rows; the figures must come from the terminal's own answer, and an
// answer it cannot read must give no figures rather than zeros that would be
// reported as a difference.
TEST(BatchFiguresWiringTest, TheTerminalsClosingAnswerGivesTheFiguresTheCheckCompares) {
  struct Case {
    const char* provider;
    const char* block;
    std::optional<BatchFigures> expected;
  };
  const std::vector<Case> cases = {
      {"netevia", R"({"CreditCnt": "3", "CreditAmt": "1250"})", BatchFigures{3, 12.5, 0, 0}},
      {"chargeanywhere",
       R"({"Details": {"Totals": {"TotalCount": "2", "TotalAmount": "40.10", "TotalTax": "1.10", "TotalTips": "4"}}})",
       BatchFigures{2, 40.1, 1.1, 4}},
      {"neteviaPinPad",
       R"({"payload": {"report": {"recordCount": "5", "amount": "99.95", "taxes": "0", "tips": "7.5"}}})",
       BatchFigures{5, 99.95, 0, 7.5}},
      // A pin-pad answer without its report cannot be read.
      {"neteviaPinPad", R"({"payload": {}})", std::nullopt},
      // Providers that report no figures, and a device naming no provider.
      {"kaspi", R"({"CreditCnt": "3"})", std::nullopt},
      {"", "{}", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.provider);
    const std::optional<BatchFigures> figures = terminalBatchFigures(deviceOf(c.provider), Json::parse(c.block));
    ASSERT_EQ(figures.has_value(), c.expected.has_value());
    if (!figures) continue;
    EXPECT_DOUBLE_EQ(figures->count, c.expected->count);
    EXPECT_DOUBLE_EQ(figures->amount, c.expected->amount);
    EXPECT_DOUBLE_EQ(figures->taxes, c.expected->taxes);
    EXPECT_DOUBLE_EQ(figures->tips, c.expected->tips);
  }
}

}  // namespace
