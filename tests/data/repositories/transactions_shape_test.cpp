#include <gtest/gtest.h>

#include <vector>

#include "data/repositories/transactions_repository.h"

namespace {

TransactionModel cardPayment(const char* id, std::optional<QString> tipId, const char* type = "2") {
  TransactionModel row;
  row.tOrderPriceType.id = QString::fromLatin1(id);
  row.tOrderPriceType.pricetypeid = QString::fromLatin1(type);
  row.tOrderPriceType.sum = 10;
  row.tOrderPriceType.tip_id = std::move(tipId);
  return row;
}

}  // namespace

// The "no tips" list is the card payments still waiting for a tip: one
// stored without a preset waits as one stored with "0" does.
TEST(TransactionsShapeTest, TheNoTipsListHoldsTheCardPaymentsWithoutAPreset) {
  std::vector<TransactionModel> rows = {
      cardPayment("1", QStringLiteral("0")),  cardPayment("2", QStringLiteral("null")),
      cardPayment("3", QString()),            cardPayment("4", std::nullopt),
      cardPayment("5", QStringLiteral("7")),  cardPayment("6", QStringLiteral("null"), "1"),
  };
  const TrasactionsRepositoryImpl::Names names;
  QStringList kept;
  for (const TransactionViewModel& vm :
       TrasactionsRepositoryImpl::shape(rows, TipsFilterType::noTips, QStringLiteral("2"), names))
    kept << vm.tOrderPriceType.id.value_or(QString());
  EXPECT_EQ(kept, (QStringList{"1", "2", "3", "4"}));
}
