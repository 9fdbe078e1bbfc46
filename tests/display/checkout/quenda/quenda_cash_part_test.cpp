/*
 * Pays part of an order in cash and compares the rows and footer that QuendaCheckPanel builds from
 * the bloc's state before and after. Each case opens an order under a new id, takes the first
 * reading, pays, loads the order again and takes the second, so the later figures come from what
 * was stored. The helpers turn the panel's texts back into numbers, found by their labels.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/l10n/app_localizations.h"
#include "display/checkout/quenda/quenda_check_panel.h"
#include "domain/payment/split_money_fixture.h"

namespace {

// The Quenda check after a part of the order was paid in cash: the cash
// the part took is the cash discount's row alone, the order's own
// discounts read as before it, and the footer's cash discount is what the
// part took (as the part's stored row says), beside what is still owed by
// card and in cash.
class QuendaCashPartTest : public SplitMoneyTest {
 protected:
  static double amountOf(QString text) {
    // "(3.5%) $ 0.18": the money after the percent.
    const int close = text.indexOf(QLatin1Char(')'));
    if (close >= 0) text = text.mid(close + 1);
    text.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
    return text.toDouble();
  }
  std::map<QString, double> listed() const {
    std::map<QString, double> out;
    for (const QuendaCheckRow& row : QuendaCheckPanel::rows(bloc->state(), QStringLiteral("$"))) {
      // Rows without an amount are left out, and of two rows with the same text emplace keeps the
      // first.
      if (!row.amount.isEmpty()) out.emplace(row.text.trimmed(), amountOf(row.amount));
    }
    return out;
  }
  std::optional<double> footerCashDiscount() const {
    for (const QuendaFooterRow& row : QuendaCheckPanel::footer(bloc->state())) {
      // The faded row is taken as the cash discount; no such row gives nullopt, which differs from
      // a discount of 0.
      if (row.faded) return amountOf(row.amount);
    }
    return std::nullopt;
  }
  double footer(const char16_t* key) const {
    const QString label = AppLocalizations::instance().text(key);
    for (const QuendaFooterRow& row : QuendaCheckPanel::footer(bloc->state())) {
      if (row.label == label) return amountOf(row.amount);
    }
    // A label missing from the footer gives -1, so the comparison with an amount due fails instead
    // of matching a 0.
    return -1;
  }
};

TEST_F(QuendaCashPartTest, ThePartsCashDiscountIsNoDiscountOfTheOrders) {
  struct Case {
    const char* name;
    const char* cashDiscount;
    double increase;
    double part;
  };
  const std::vector<Case> cases = {
      {"cash discount, 10.00 in cash", "3.5", 0, 10},
      {"both, 10.00 in cash", "3.5", 3.5, 10},
      {"both, 5.00 in cash", "3.5", 3.5, 5},
  };
  const QString orderAmount =
      AppLocalizations::instance().format(u"quendaCheckoutOrderAmount", {{QStringLiteral("symbol"), QStringLiteral("$")}});
  ASSERT_EQ(orderAmount, QStringLiteral("Order $"));
  const QString total = AppLocalizations::instance().text(u"quendaCheckoutTotal");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QStringLiteral("79") + QString::number(++n);
    openDiscountedWalkOrder(id, c.cashDiscount, c.increase);
    const std::map<QString, double> before = listed();
    ASSERT_TRUE(before.count(total));
    EXPECT_FALSE(before.count(orderAmount)) << "the walk's order discount is a percent";
    EXPECT_EQ(footerCashDiscount(), std::optional<double>(cents(shown().card - shown().cash)));

    const PaymentOutcome part = pay(true, c.part);
    ASSERT_TRUE(part.stored()) << part.failure->message.toStdString();
    load(id);
    double taken = 0;
    for (const TOrderDiscounts& row : bloc->state().aOrderReference->tOrderDiscounts) {
      // Rows with discount id -1 hold the cash discount. Rounding after each addition keeps float
      // drift out of the exact comparison with the footer below.
      if (row.discount_id == QLatin1String("-1")) taken = cents(taken + row.discount_amount);
    }
    ASSERT_GT(taken, 0);

    const std::map<QString, double> after = listed();
    EXPECT_FALSE(after.count(orderAmount)) << "the cash the part took listed as the order's own discount";
    ASSERT_TRUE(after.count(total));
    EXPECT_DOUBLE_EQ(after.at(total), before.at(total)) << "the order's discounts are as before the part";
    EXPECT_EQ(footerCashDiscount(), std::optional<double>(taken)) << "the footer's cash discount is the part's";
    EXPECT_DOUBLE_EQ(footer(u"quendaCheckoutTotalCard"), shown().card);
    EXPECT_DOUBLE_EQ(footer(u"quendaCheckoutTotalCash"), shown().cash);
  }
}

}  // namespace
