#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/order/dravon/portrait/dravon_portrait_rules.h"
#include "display/order/dravon/register/dravon_album_rules.h"
#include "domain/order/order_math_fixture.h"
#include "domain/order/order_states.h"

// A named namespace of its own: the rules' names must not meet another
// rules file's in a unity batch.
namespace dravon_cash_total_test {

class DravonCashTotalTest : public OrderMathFixture {
 protected:
  void SetUp() override {
    OrderMathFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }
};

QString dollars(double amount) {
  return QStringLiteral("$%1").arg(amount, 0, 'f', 2);
}

// The Yorv order screens' total is what cash pays: with a tax, a fee or
// service added to the prices, the cash payment works them out on the price
// its discount lowered, so the screens show the engine's cash figure and
// not the card total less the discount.
TEST_F(DravonCashTotalTest, TheOrderScreensShowWhatTheCashPaymentStores) {
  struct Case {
    const char* name;
    const char* rowType;  // the line's tax or fee type, none when null
    double price;
    double cash;  // worked out by hand
  };
  const std::vector<Case> cases = {
      // 10.00 + 7 % = 10.70; cash: 9.65 + 0.68 = 10.33, not 10.70 - 0.35.
      {"an added tax", "city", 10, 10.33},
      // 10.00 + a 5 % fee = 10.50; cash: 9.65 + 0.48 = 10.13, not 10.50 - 0.35.
      {"an added fee", "fee", 10, 10.13},
      // 1.00 of VAT held in 11.00 adds nothing: cash pays 11.00 - 0.39.
      {"an included tax", "vat", 11, 10.61},
  };
  type("city", "City tax", 7, "0");
  type("vat", "VAT", 10, "0", "1");
  type("fee", "Packing", 5, "1");
  setting("cash_discount_percent", QStringLiteral("3.5"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QLatin1String kind(c.rowType);
    const bool fee = kind == QLatin1String("fee");
    const bool vat = kind == QLatin1String("vat");
    std::vector<TOrder> lines = {line(QStringLiteral("a"), c.price)};
    lines[0].t_order_tax.push_back(taxRow(kind, fee ? 0 : vat ? 10 : 7, vat ? "1" : "0",
                                          fee ? std::optional<double>(5) : std::nullopt));
    std::vector<TOrder> cashLines = lines;
    OrderLoaded state;
    state.tabOrders[0] = lines;
    const CalculateOrderModel card =
        run(math.calc(state.dOrder, {.tOrders = &state.tabOrders[0], .calcCashDiscount = true}));
    state.includedTaxes = card.includedTaxes;
    state.includedFees = card.includedFees;
    DOrder cash;
    run(math.calc(cash, {.tOrders = &cashLines, .calcCashDiscount = true, .applyCashDiscount = true}));
    ASSERT_DOUBLE_EQ(cash.totalsum, c.cash) << "what the cash payment stores";

    EXPECT_DOUBLE_EQ(DravonPortraitRules::shownTotal(state.dOrder), c.cash);
    const std::vector<DravonAlbumRules::TotalRow> rows = DravonAlbumRules::totalRows(state, dollars);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows.back().total);
    EXPECT_EQ(rows.back().amount, dollars(c.cash));
  }
}

}  // namespace dravon_cash_total_test
