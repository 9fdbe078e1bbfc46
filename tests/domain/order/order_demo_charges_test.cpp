#include <gtest/gtest.h>

#include "core/money/decimal_extension.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "support/demo_day.h"

namespace {

// The demo's venue as scripts/run lays out a fresh day: VAT included in
// every price, the city tax of 2 % added on drinks and the service fee of
// 5 % on food, with the city tax charged on that fee. A new order's lines
// are added by the order engine from the menu, as a tap adds them (at the
// catalogue's prices: the terminal here has no price rule loaded).
class OrderDemoChargesTest : public OrderBlocTest {
 protected:
  void prepareReferenceData() override { ASSERT_TRUE(startDemoDay(*account, 0, QStringLiteral("0"))); }

  void SetUp() override {
    OrderBlocTest::SetUp();
    SyncTable pull(sl<DBRepository>(), sl<SyncRepository>());
    for (const char* table : {"t_tax_relations", "c_base_config"}) run(pull.handle(QLatin1String(table)));
    openShift();
    add(loadOf(QString()));
    waitFor<OrderLoaded>();
  }

  const OrderLoaded& added(const std::vector<const char*>& items) {
    for (const char* id : items) {
      const std::optional<SItem> item = run(sl<SItemOperations>()->getItemById(QLatin1String(id)));
      EXPECT_TRUE(item) << id;
      if (!item) continue;
      const size_t before = of<OrderLoaded>().size();
      add(EventTOrderAdded{*item, {}, std::nullopt});
      waitFor<OrderLoaded>(before + 1);
    }
    settle();
    return *of<OrderLoaded>().back();
  }

  static double labelled(const std::map<QString, double>& sums, const char* label) {
    const auto it = sums.find(QLatin1String(label));
    return it == sums.end() ? 0 : it->second;
  }
};

// Cola at 3.00 carries the city tax (0.06), Tomato soup at 6.50 the
// service fee (0.325 gives 0.33) and the fee its city tax (0.0066 gives
// 0.01); the VAT stays inside the prices.
TEST_F(OrderDemoChargesTest, ANewOrderCarriesTheCityTaxOnDrinksAndTheServiceFeeOnFood) {
  struct Case {
    const char* name;
    std::vector<const char*> items;
    double subtotal;
    double cityTax;
    double serviceFee;
    double total;
  };
  // Two dishes: the city tax on their fees of 0.78 is 0.02 (0.01 on the
  // first dish's fee alone, as the order stood when its row was made).
  const Case cases[] = {
      {"a drink", {"2025"}, 3.00, 0.06, 0, 3.06},
      {"a dish", {"2000"}, 6.50, 0.01, 0.33, 6.84},
      {"a drink and a dish", {"2025", "2000"}, 9.50, 0.07, 0.33, 9.90},
      {"coffee is no drink of the city tax", {"2032"}, 3.00, 0, 0, 3.00},
      {"two dishes", {"2000", "2001"}, 15.40, 0.02, 0.78, 16.20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bloc = makeBloc();
    states.clear();
    add(loadOf(QString()));
    waitFor<OrderLoaded>();
    const OrderLoaded& order = added(c.items);
    EXPECT_DOUBLE_EQ(order.subtotal, c.subtotal);
    EXPECT_DOUBLE_EQ(labelled(order.includedTaxes, "City tax (2.0%)"), c.cityTax);
    EXPECT_DOUBLE_EQ(labelled(order.includedFees, "Service fee (5.0%)"), c.serviceFee);
    EXPECT_DOUBLE_EQ(order.total, c.total);
    EXPECT_GT(labelled(order.includedTaxes, "Included: VAT (10.0%)"), 0);
    // The order's row of the city tax on the fee, which the order stores,
    // holds what the order shows of it.
    double onFee = 0;
    for (const TOrderTax& row : bloc->tOrderTaxes) {
      if (row.src_tax_fee_id == QLatin1String("3")) onFee += row.tax_amount;
    }
    EXPECT_DOUBLE_EQ(onFee, c.serviceFee > 0 ? DecimalExtension::correct(c.serviceFee * 0.02) : 0);
  }
}

}  // namespace
