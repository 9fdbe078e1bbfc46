#include <gtest/gtest.h>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "data/models/order_utils.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"

namespace {

class OrderUtilsSink : public ExceptionUtils::Sink {
 public:
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    errors.push_back(error);
    co_return;
  }
  void statusError(const QString&) override {}
  std::vector<RuntimeException> errors;
};

class OrderUtilsParseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExceptionUtils::setSink(sink);
    OrderUtils::setPriceIncreaseFactor(2.0);
  }
  void TearDown() override {
    OrderUtils::setPriceIncreaseFactor(1.0);
    ExceptionUtils::setSink(nullptr);
  }
  std::shared_ptr<OrderUtilsSink> sink = std::make_shared<OrderUtilsSink>();
};

Json itemRow(const char* id, const Json& price, bool withPrice = true) {
  Json row = Json::object();
  row["id"] = id;
  row["name"] = std::string("Item ") + id;
  if (withPrice) row["price"] = price;
  return row;
}

TEST_F(OrderUtilsParseTest, UnreadablePriceLeavesOutOnlyItsRowAndLogsIt) {
  const std::vector<Json> rows = {
      itemRow("a", "3"),  itemRow("b", nullptr), itemRow("c", Json(), false), itemRow("d", "abc"),
      itemRow("e", "-1"), itemRow("f", 2.5),     itemRow("g", " 1.005 "),
  };
  const std::vector<SItem> items = OrderUtils::parseItems(rows);
  std::vector<std::pair<QString, double>> kept;
  for (const SItem& item : items) kept.emplace_back(item.id, item.price);
  const std::vector<std::pair<QString, double>> expected = {{"a", 6}, {"e", -1}, {"f", 5}, {"g", 2.01}};
  ASSERT_EQ(kept.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(kept[i].first, expected[i].first);
    EXPECT_DOUBLE_EQ(kept[i].second, expected[i].second) << kept[i].first.toStdString();
  }
  ASSERT_EQ(sink->errors.size(), 3u);
  for (const RuntimeException& error : sink->errors) {
    EXPECT_EQ(error.className(), "OrderUtils");
    EXPECT_EQ(error.methodName(), "parseItems");
  }
}

TEST_F(OrderUtilsParseTest, ModifierPricesAreRaisedExceptTheOpenPrice) {
  std::vector<Json> rows;
  for (const Json& price : {Json("1.5"), Json("-1"), Json("x"), Json()}) {
    Json row = Json::object();
    row["id"] = "m";
    row["price"] = price;
    rows.push_back(row);
  }
  std::vector<double> prices;
  for (const SModifier& modifier : OrderUtils::parseModifiers(rows)) prices.push_back(modifier.price);
  // An unreadable modifier price reads as 0 and keeps its row.
  EXPECT_EQ(prices, (std::vector<double>{3, -1, 0, 0}));
  EXPECT_TRUE(sink->errors.empty());
}

}  // namespace
