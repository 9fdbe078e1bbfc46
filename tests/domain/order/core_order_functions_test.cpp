#include <gtest/gtest.h>

#include "domain/order/cooking_time_order.h"
#include "domain/order/core_math.h"
#include "domain/order/core_order_functions.h"
#include "order_math_fixture.h"

namespace {

class CoreOrderFunctionsTest : public OrderMathFixture {
 protected:
  CoreOrderFunctions functions{std::make_shared<TaxesAndFeesOperations>(devices)};

  static TOrderTax amountRow(const char* taxId, std::optional<QString> name, const char* included, double tax,
                             double fee = 0, std::optional<double> feePercent = std::nullopt) {
    TOrderTax row;
    row.tax_id = QString::fromLatin1(taxId);
    row.name = std::move(name);
    row.included = QString::fromLatin1(included);
    row.tax_amount = tax;
    row.fee_amount = fee;
    row.fee_percent = feePercent;
    return row;
  }
};

TEST_F(CoreOrderFunctionsTest, TaxMapsSortRowsByKindAndAddAsDecimals) {
  type("city", "City", 5, "0");
  std::vector<TOrder> lines = {line("a", 10), line("b", 10)};
  lines[0].t_order_tax = {amountRow("vat", QStringLiteral("VAT"), "1", 0.1),
                          amountRow("svc", QStringLiteral("Service"), "0", 0, 2)};
  lines[0].modifiers = {line("a.1", 1)};
  lines[0].modifiers[0].t_order_tax = {amountRow("vat", QStringLiteral("VAT"), "1", 0.2)};
  lines[1].t_order_tax = {amountRow("city", std::nullopt, "0", 0.5),
                          amountRow("gone", std::nullopt, "0", 0.25),
                          amountRow("svc", QStringLiteral("Service"), "1", 0, 1.5)};
  AmountsByName includedFees, includedTaxes, addedFees, addedTaxes;
  std::map<QString, QString> names;
  EXPECT_EQ(run(functions.calculateTaxMaps(includedFees, includedTaxes, addedFees, addedTaxes, lines, names)),
            0);
  EXPECT_EQ(includedTaxes, (AmountsByName{{"VAT", 0.3}}));
  EXPECT_EQ(addedFees, (AmountsByName{{"Service", 2}}));
  EXPECT_EQ(includedFees, (AmountsByName{{"Service", 1.5}}));
  EXPECT_EQ(addedTaxes, (AmountsByName{{"City", 0.5}, {"", 0.25}}));
  EXPECT_EQ(names, (std::map<QString, QString>{{"city", "City"}, {"gone", ""}}));
}

TEST_F(CoreOrderFunctionsTest, ItemTotalsCountAModifiersTaxOnce) {
  AOrder order = AOrder::empty(DOrder());
  TOrder burger = line("1", 10);
  burger.name = QStringLiteral("Burger");
  burger.salesum = 10;
  burger.t_order_tax = {amountRow("vat", std::nullopt, "0", 1.0), amountRow("in", std::nullopt, "1", 5.0)};
  TOrder cheese = line("2", 2, 2);
  cheese.parentid = QStringLiteral("1");
  cheese.salesum = 4;
  cheese.t_order_tax = {amountRow("vat", std::nullopt, "0", 0.4)};
  TOrder secondBurger = line("3", 10);
  secondBurger.name = QStringLiteral("Burger");
  secondBurger.salesum = 10;
  secondBurger.t_order_tax = {amountRow("svc", std::nullopt, "0", 0.7, 0.3)};
  TOrder voided = line("4", 10, 0);
  voided.name = QStringLiteral("Soup");
  TOrder group = line("5", 10);
  group.name = QStringLiteral("Menu");
  group.isgroup = QStringLiteral("1");
  order.tOrders = {burger, cheese, secondBurger, voided, group};

  const auto modifiers = CoreOrderFunctions::getModList(order);
  ASSERT_EQ(modifiers.size(), 1u);
  ASSERT_EQ(modifiers.at("1").size(), 1u);
  const AmountsByName totals = CoreOrderFunctions::gettingItemsMapWithTaxAndModifier(modifiers, order);
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_DOUBLE_EQ(totals.at("Burger"), 10 + 1.0 + 4 + 0.4 + 10 + 0.3);
  EXPECT_EQ(order.tOrders[0].modifiers.size(), 1u);
}

// The tax the order charges on a fee (its own row, on no line) goes to the
// items that carry the fee, in shares of it that add up to the row: all
// items chosen come to the order's total (they came to 0.02 short of it).
TEST_F(CoreOrderFunctionsTest, ItemTotalsShareTheTaxChargedOnTheirFee) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, double>> items;  // name, fee of 5 %
    double onFee;                                       // the order's row
    const char* mark;
    std::map<QString, double> totals;
  };
  const Case cases[] = {
      {"one item with the fee", {{"Soup", 0.30}, {"Cola", 0}}, 0.01, "0", {{"Soup", 6.31}, {"Cola", 3}}},
      {"three items share it",
       {{"Parmesan", 0.34}, {"Soup", 0.30}, {"Caesar", 0.21}},
       0.02,
       "0",
       {{"Parmesan", 6.35}, {"Soup", 6.31}, {"Caesar", 6.21}}},
      {"a row marked deleted is no tax", {{"Soup", 0.30}}, 0.01, "1", {{"Soup", 6.30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AOrder order = AOrder::empty(DOrder());
    int n = 0;
    for (const auto& [name, fee] : c.items) {
      TOrder item = line(QString::number(++n), 3);
      item.name = QLatin1String(name);
      item.salesum = fee > 0 ? 6 : 3;
      if (fee > 0) item.t_order_tax = {amountRow("svc", std::nullopt, "0", 0, fee, 5)};
      order.tOrders.push_back(item);
    }
    TOrderTax onFee = amountRow("city", std::nullopt, "0", c.onFee);
    onFee.t_order_id = QStringLiteral("0");
    onFee.src_tax_fee_id = QStringLiteral("svc");
    onFee.mark_deleted = QLatin1String(c.mark);
    order.tOrderTaxes = {onFee};
    const AmountsByName totals = CoreOrderFunctions::gettingItemsMapWithTaxAndModifier({}, order);
    ASSERT_EQ(totals.size(), c.totals.size());
    for (const auto& [name, total] : c.totals) EXPECT_DOUBLE_EQ(totals.at(name), total) << name.toStdString();
  }
}

TEST_F(CoreOrderFunctionsTest, FeesTitleNamesOneFeeOnly) {
  type("svc", "Service", 10, "1");
  type("old", "Old fee", 3, "1", "0", "", "", "1");
  const auto title = [&](std::vector<const char*> feeTypes) {
    std::vector<TOrder> lines;
    for (const char* id : feeTypes) {
      TOrder l = line(QString::fromLatin1(id), 10);
      l.t_order_tax = {amountRow(id, std::nullopt, "0", 0, 1, 10)};
      lines.push_back(l);
    }
    return run(functions.getFeesName(lines));
  };
  EXPECT_EQ(title({}), "fees");
  EXPECT_EQ(title({"svc"}), "Service");
  EXPECT_EQ(title({"old"}), "Old fee");
  EXPECT_EQ(title({"missing"}), "fees");
  EXPECT_EQ(title({"svc", "svc"}), "fees");
}

TEST(CoreMathTest, LineStatusFollowsTheNewestCookingRowThenThePrintedMark) {
  const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00"), Qt::ISODate);
  const auto cooking = [](std::vector<std::pair<const char*, qint64>> rows) {
    std::vector<TOrderCookingTime> list;
    for (const auto& [dt, status] : rows) {
      TOrderCookingTime row;
      row.dt = QString::fromLatin1(dt);
      row.cooking_status = status;
      list.push_back(row);
    }
    return list;
  };
  struct Case {
    const char* name;
    std::optional<std::vector<TOrderCookingTime>> rows;
    qint64 printed;
    bool disabled;
    TOrderType expected;
  };
  const std::vector<Case> cases = {
      {"newest row done, never printed", cooking({{"2026-03-01 10:00:00", 1}, {"2026-03-01 11:00:00", 3}}), 0,
       false, TOrderType::cooked},
      {"done earlier, cooking again since",
       cooking({{"2026-03-01 10:00:00", 3}, {"2026-03-01T11:00:00.000", 1}}), 1, false,
       TOrderType::sentToKitchen},
      {"an unreadable time counts as now", cooking({{"2026-03-01 11:59:00", 3}, {"soon", 2}}), 0, true,
       TOrderType::saved},
      {"no rows, stored", std::nullopt, 0, true, TOrderType::saved},
      {"no rows, new", std::nullopt, 0, false, TOrderType::notFinished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrder l;
    l.t_order_cookingtime = c.rows;
    l.printed = c.printed;
    l.isDisabled = c.disabled;
    EXPECT_EQ(CoreMath::getTOrderType(l, now), c.expected);
  }
}

TEST(CoreMathTest, CookingRowsSortNewestFirst) {
  const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00"), Qt::ISODate);
  std::vector<TOrderCookingTime> rows(3);
  rows[0].dt = QStringLiteral("2026-03-01 09:00:00");
  rows[1].dt = QStringLiteral("not a time");
  rows[2].dt = QStringLiteral("2026-03-01 13:00:00");
  std::sort(rows.begin(), rows.end(), newestCookingTimeFirstComparator(now));
  EXPECT_EQ(rows[0].dt, "2026-03-01 13:00:00");
  EXPECT_EQ(rows[1].dt, "not a time");
  EXPECT_EQ(rows[2].dt, "2026-03-01 09:00:00");
}

}  // namespace
