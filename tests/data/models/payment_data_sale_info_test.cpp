#include <gtest/gtest.h>

#include <stdexcept>

#include "data/models/payment_data_sale_info.h"

namespace {

using P = AppTerminalTypeProvider;

struct SaleCase {
  const char* name;
  const char* map;
  const char* field;  // which record field to compare
  std::optional<QString> expected;
};

std::optional<QString> fieldOf(const PaymentDataSaleInfo& info, const std::string& field) {
  if (field == "provider") return info.provider;
  if (field == "operation") return info.operation;
  if (field == "cardNumber") return info.cardNumber;
  if (field == "reference") return info.reference;
  if (field == "brand") return info.brand;
  if (field == "amount") return info.amount;
  if (field == "tip") return info.tip;
  if (field == "serviceFee") return info.serviceFee;
  throw std::invalid_argument(field);
}

TEST(PaymentDataSaleInfoTest, ReadsEachProvidersFieldsFromTheChosenBlock) {
  const SaleCase cases[] = {
      {"pin pad brand 3", R"({"neteviaPinPad":{"sale":{"cardSystem":3}}})", "brand", QStringLiteral("AMEX")},
      {"pin pad without brand", R"({"neteviaPinPad":{"sale":{"pan":"**1111"}}})", "brand", QString()},
      {"pin pad brand 9", R"({"neteviaPinPad":{"sale":{"cardSystem":9}}})", "brand", std::nullopt},
      {"pin pad numeric amount", R"({"neteviaPinPad":{"sale":{"amount":12.5}}})", "amount",
       QStringLiteral("12.5")},
      {"netevia without AccountNum", R"({"netevia":{"sale":{"RefNum":"R1"}}})", "cardNumber",
       QStringLiteral("null")},
      {"netevia reference", R"({"netevia":{"sale":{"RefNum":"R1"}}})", "reference", QStringLiteral("R1")},
      {"void block wins over sale", R"({"netevia":{"sale":{"RefNum":"S"},"voidt":{"RefNum":"V"}}})",
       "reference", QStringLiteral("V")},
      {"refund block wins over sale",
       R"({"virtual":{"sale":{"operation":"sale"},"refund":{"operation":"refund"}}})", "operation",
       QStringLiteral("refund")},
      {"kaspi card mask", R"({"kaspi":{"sale":{"chequeInfo":{"cardMask":"4400****1234","status":"ok"}}}})",
       "cardNumber", QStringLiteral("4400****1234")},
      {"chargeanywhere fee", R"({"chargeanywhere":{"auth":{"ServiceFeeAmount":"0.30"}}})", "serviceFee",
       QStringLiteral("0.30")},
      {"sunmi tsys tip", R"({"sunmiTsysTerminal":{"sale":{"approvedTip":2}}})", "tip", QStringLiteral("2")},
      {"halyk reference", R"({"FreedomPaxTerminal":{"sale":{"tagRRN":"77"}}})", "reference",
       QStringLiteral("77")},
      {"fiscal only", R"({"fiscal":{"webKassa":{"sale":{}}}})", "provider", QString()},
      {"unknown provider", R"({"someBank":{"sale":{"pan":"1"}}})", "cardNumber", std::nullopt},
      {"a provider without a reading", R"({"halykQr":{"sale":{"pan":"1"}}})", "cardNumber", std::nullopt},
  };
  for (const SaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fieldOf(PaymentDataSaleInfo::fromJson(Json::parse(c.map)), c.field), c.expected);
  }
  EXPECT_EQ(PaymentDataSaleInfo::fromJson(Json::object()).provider, "");
}

TEST(PaymentDataSaleInfoTest, RefusesBlocksOfTheWrongShape) {
  for (const char* map : {R"({"netevia":"text"})", R"({"kaspi":{"sale":{"operation":"sale"}}})",
                          R"({"chargeanywhere":{"sale":{"CardNumber":4111}}})"}) {
    SCOPED_TRACE(map);
    EXPECT_THROW(PaymentDataSaleInfo::fromJson(Json::parse(map)), std::invalid_argument);
  }
}

TEST(PaymentDataBatchInfoTest, ReadsTheBatchTotalsOfEachProvider) {
  const auto netevia =
      PaymentDataBatchInfo::closeBatchDataParse(Json{{"CreditAmt", "12345"}, {"CreditCnt", "7"}}, P::netevia);
  ASSERT_TRUE(netevia);
  EXPECT_DOUBLE_EQ(netevia->amount, 123.45);
  EXPECT_DOUBLE_EQ(netevia->count, 7);
  EXPECT_DOUBLE_EQ(netevia->taxes, 0);
  EXPECT_DOUBLE_EQ(netevia->tips, 0);

  const auto pinPad = PaymentDataBatchInfo::closeBatchDataParse(
      Json::parse(R"({"payload":{"report":{"recordCount":3,"amount":"40.5","taxes":"x","tips":1.5}}})"),
      P::neteviaPinPad);
  ASSERT_TRUE(pinPad);
  EXPECT_DOUBLE_EQ(pinPad->count, 3);
  EXPECT_DOUBLE_EQ(pinPad->amount, 40.5);
  EXPECT_DOUBLE_EQ(pinPad->taxes, 0);
  EXPECT_DOUBLE_EQ(pinPad->tips, 1.5);

  const auto charge = PaymentDataBatchInfo::closeBatchDataParse(
      Json::parse(R"({"Details":{"Totals":{"TotalCount":"2","TotalAmount":"20.00","TotalTips":"1"}}})"),
      P::chargeanywhere);
  ASSERT_TRUE(charge);
  EXPECT_DOUBLE_EQ(charge->amount, 20);
  EXPECT_DOUBLE_EQ(charge->tips, 1);
  EXPECT_DOUBLE_EQ(charge->taxes, 0);

  EXPECT_FALSE(PaymentDataBatchInfo::closeBatchDataParse(Json::object(), P::kaspi));
  EXPECT_THROW(PaymentDataBatchInfo::closeBatchDataParse(Json::object(), P::neteviaPinPad),
               std::invalid_argument);
  EXPECT_THROW(PaymentDataBatchInfo::closeBatchDataParse(Json{{"CreditAmt", 12345}}, P::netevia),
               std::invalid_argument);
}

}  // namespace
