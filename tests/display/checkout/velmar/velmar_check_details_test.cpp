/*
 * Checks the rows the checkout details panel builds from a NewOrderCheckoutState: the figures, the
 * ordered items with their chips, and the waiter and guest texts. The tests start from one small
 * base check, change a few fields, and compare the built rows with expected text, so labels,
 * amounts and row order are pinned together in the figure lists. Labels come from the shared
 * AppLocalizations instance, so a language has to be loaded before the rows are built. Amounts on
 * the expected side go through DecimalExtension. Split checks are added to the state and picked by
 * a zero-based active index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/velmar/velmar_check_details.h"
#include "domain/checkout/new_order_checkout_state.h"

namespace {

// The figures of a check, with one line of everything the details can show
// turned off until a case turns it on.
NewOrderCheckoutState detailsCheck() {
  NewOrderCheckoutState state;
  DOrder header;
  header.id = QStringLiteral("9001");
  header.totalsum = 20;
  // Equal to the total on purpose: a subtotal that differs brings a Subtotal row and a divider, as
  // the case with 18 against 20 shows.
  header.subtotal = 20;
  header.guestcount = 1;
  header.employeeid = QStringLiteral("7");
  state.dOrder = header;
  state.aOrderReference = AOrder{};
  state.aOrderReference->dOrder = header;
  state.totalDueSum = 20;
  // Card and cash totals start equal to the amount due, so a case that needs them apart sets both
  // itself.
  state.totalCardSum = 20;
  state.totalCashDisplaySum = 20;
  return state;
}

// Expected amounts use the formatter instead of spelled-out text, so the cases pin the figure and
// not its currency mark or decimals.
QString money(double amount) { return DecimalExtension::correctWithMark(amount); }

// "label=amount" for a figure, "[label]" for the heading, "--" for the divider.
QStringList detailsShown(const NewOrderCheckoutState& state) {
  QStringList shown;
  for (const VelmarDetailRow& row : VelmarCheckDetails::detailRows(state, QStringLiteral("$"))) {
    switch (row.kind) {
      case VelmarDetailRow::Kind::Figure:
        // The trailing "!" makes emphasis part of the compared text: an Amount Remaining row that
        // lost its emphasis would fail the list comparison.
        shown << row.label + QLatin1Char('=') + row.amountText + (row.emphasised ? QStringLiteral("!") : QString());
        break;
      case VelmarDetailRow::Kind::Heading:
        shown << QLatin1Char('[') + row.label + QLatin1Char(']');
        break;
      case VelmarDetailRow::Kind::Divider:
        shown << QStringLiteral("--");
        break;
    }
  }
  return shown;
}

// The amount remaining is set to the total, as for a check with nothing paid yet. The split type
// can be overwritten by the caller, as the guests test does with "Seat".
SplitCheck detailsSplit(const char* name, double total, double cash, double card) {
  SplitCheck check;
  check.name = QString::fromLatin1(name);
  check.splitType = QStringLiteral("Split");
  check.total = total;
  check.cashTotal = cash;
  check.cardTotal = card;
  check.remaining = total;
  return check;
}

class VelmarCheckDetailsTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, because the expected labels are English text and the
  // loaded language lives in a shared instance that outlasts a single test.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TEST_F(VelmarCheckDetailsTest, TheRowsFollowWhatTheCheckCarries) {
  struct Case {
    const char* name;
    std::function<void(NewOrderCheckoutState&)> change;
    QStringList shown;
  };
  // Shared by the cases that leave the totals alone. The remaining row fits all cases, since none
  // of them changes totalDueSum from 20.
  const QString total = "Total=" + money(20);
  const QString remaining = "Amount Remaining=" + money(20) + "!";
  const std::vector<Case> cases = {
      {"a plain check", [](NewOrderCheckoutState&) {}, {total, remaining}},
      {"the subtotal when it differs",
       [](NewOrderCheckoutState& s) { s.dOrder->subtotal = 18; },
       {"Subtotal=" + money(18), "--", total, remaining}},
      {"included taxes and fees above 0",
       [](NewOrderCheckoutState& s) {
         // The second tax has an amount of 0 and must leave no row, so "Zero tax" is absent from
         // the expected list.
         s.includedTaxes = {{QStringLiteral("VAT"), 1.5}, {QStringLiteral("Zero tax"), 0}};
         s.includedFees = {{QStringLiteral("Bag"), 0.25}};
       },
       {"VAT=" + money(1.5), "Bag=" + money(0.25), "--", total, remaining}},
      {"a discount heading with the discounts above 0",
       [](NewOrderCheckoutState& s) {
         // The rows come from the four sums split by kind: 1 and 2 for items, 1.5 and 2.5 for the
         // order. The combined sums, 3 and 4, get no row of their own, and the percentage 10 shows
         // up just inside the label "Order 10.0 %".
         s.discountSums.itemsDiscountSum = 3;
         s.discountSums.itemsAmountDiscountSum = 1;
         s.discountSums.itemsPercentDiscountSum = 2;
         s.discountSums.orderDiscountSum = 4;
         s.discountSums.orderAmountDiscountSum = 1.5;
         s.discountSums.orderPercentDiscountSum = 2.5;
         s.dOrder->discountamount = 1.5;
         s.dOrder->discountpercent = 10;
       },
       {"[Discounts]", "Items $=" + money(1), "Items %=" + money(2), "Order $=" + money(1.5),
        "Order 10.0 %=" + money(2.5), "--", total, remaining}},
      // The heading stands over rows only: with none below it, none at all.
      {"a discount total with no discount above 0",
       [](NewOrderCheckoutState& s) { s.discountSums.orderDiscountSum = 1; },
       {total, remaining}},
      {"the cash a cash part took is no discount of the order's",
       [](NewOrderCheckoutState& s) {
         // The 0.15 taken by the cash part also stands in discountamount and orderDiscountSum. It
         // must appear once, as the cash discount, and must not bring up the discount heading or
         // an "Order $" row.
         s.dOrder->cashDiscountSum = 0.32;
         s.dOrder->cashDiscountGiven = 0.15;
         s.dOrder->discountamount = 0.15;
         s.discountSums.orderDiscountSum = 0.15;
         s.totalCashDisplaySum = 4.62;
         s.totalCardSum = 4.79;
       },
       {"Cash discount=" + money(0.15), "--", "Total cash=" + money(4.62), "Total CC=" + money(4.79), remaining}},
      {"a fee splits the total into cash and card",
       [](NewOrderCheckoutState& s) {
         // A fee alone, with no cash discount, is enough to replace the single Total row with a
         // cash and a card total.
         s.dOrder->feeSum = 1;
         s.totalCashDisplaySum = 19;
         s.totalCardSum = 21;
       },
       {"SVC=" + money(1), "--", "Total cash=" + money(19), "Total CC=" + money(21), remaining}},
      {"a negative cash total shows the card total",
       [](NewOrderCheckoutState& s) {
         // With cash at -1 and card at 4 the difference would be 5, but the row keeps the order's
         // cash discount of 2, and the cash total falls back to the card's 4.
         s.dOrder->cashDiscountSum = 2;
         s.totalCashDisplaySum = -1;
         s.totalCardSum = 4;
       },
       {"Cash discount=" + money(2), "--", "Total cash=" + money(4), "Total CC=" + money(4), remaining}},
      {"the cash discount the whole order would take before any cash part",
       [](NewOrderCheckoutState& s) {
         s.dOrder->cashDiscountSum = 0.32;
         s.totalCashDisplaySum = 8.82;
         s.totalCardSum = 9.14;
       },
       {"Cash discount=" + money(0.32), "--", "Total cash=" + money(8.82), "Total CC=" + money(9.14), remaining}},
      {"an added tax on the cash discount: all that cash takes off the card total",
       [](NewOrderCheckoutState& s) {
         // Here the two sources disagree: the order says 0.95, while 27.54 - 26.58 = 0.96. The row
         // must follow the difference, so that card total less cash discount equals the cash total
         // on screen.
         s.dOrder->cashDiscountSum = 0.95;
         s.totalCashDisplaySum = 26.58;
         s.totalCardSum = 27.54;
       },
       {"Cash discount=" + money(0.96), "--", "Total cash=" + money(26.58), "Total CC=" + money(27.54), remaining}},
      {"after a cash part the cash discount it took, not the whole order's",
       [](NewOrderCheckoutState& s) {
         s.dOrder->cashDiscountSum = 0.32;
         // Once a cash discount has been given, that figure wins over both the order's 0.32 and
         // the difference 4.79 - 4.62 = 0.17.
         s.dOrder->cashDiscountGiven = 0.15;
         s.totalCashDisplaySum = 4.62;
         s.totalCardSum = 4.79;
       },
       {"Cash discount=" + money(0.15), "--", "Total cash=" + money(4.62), "Total CC=" + money(4.79), remaining}},
      {"tips of an unsplit check",
       [](NewOrderCheckoutState& s) { s.tipsSum = std::vector<double>{2, 5}; },
       {"Tips=" + money(2), "--", total, remaining}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that a change made by one case can't leak into the next.
    NewOrderCheckoutState state = detailsCheck();
    c.change(state);
    EXPECT_EQ(detailsShown(state), c.shown);
  }
}

// A split check shows its own tips, totals and amount remaining; a tips list
// shorter than the split shows no tip past its end.
TEST_F(VelmarCheckDetailsTest, ASplitCheckShowsItsOwnFigures) {
  NewOrderCheckoutState state = detailsCheck();
  state.splitChecks.put(detailsSplit("Check 1 of 3", 7, 6.5, 7.2));
  state.splitChecks.put(detailsSplit("Check 2 of 3", 6, 5.5, 6.2));
  state.splitChecks.put(detailsSplit("Check 3 of 3", 7, 6.5, 7.2));
  // The tip is picked by the index of the active check: index 1 shows 1.25, while index 2 lies
  // past the end and shows no Tips row.
  state.tipsSum = std::vector<double>{0, 1.25};
  state.activeSplitCheck = 1;
  EXPECT_EQ(detailsShown(state),
            (QStringList{"Tips=" + money(1.25), "--", "Total=" + money(6), "Amount Remaining=" + money(6) + "!"}));
  state.activeSplitCheck = 2;
  EXPECT_EQ(detailsShown(state), (QStringList{"Total=" + money(7), "Amount Remaining=" + money(7) + "!"}));
  // The fee belongs to the order and is shown whole, 0.5, but the cash and card totals beside it
  // are the active check's own, 6.5 and 7.2.
  state.dOrder->feeSum = 0.5;
  EXPECT_EQ(detailsShown(state), (QStringList{"SVC=" + money(0.5), "--", "Total cash=" + money(6.5),
                                              "Total CC=" + money(7.2), "Amount Remaining=" + money(7) + "!"}));
  // Under a cash discount a check shows its own share of it, not the order's.
  state.dOrder->feeSum = 0;
  state.dOrder->cashDiscountSum = 1.27;
  // 0.63 differs from the order's 1.27 and from this check's card less cash, 7.2 - 6.5 = 0.7, so
  // the row can have come from priceDifference alone.
  state.splitChecks.at(2).priceDifference = 0.63;
  EXPECT_EQ(detailsShown(state), (QStringList{"Cash discount=" + money(0.63), "--", "Total cash=" + money(6.5),
                                              "Total CC=" + money(7.2), "Amount Remaining=" + money(7) + "!"}));
}

// A split check shows its share of the order's included taxes and fees, in
// the proportion of its subtotal, and "Included: " in the interface language.
TEST_F(VelmarCheckDetailsTest, ASplitCheckShowsItsShareOfTheIncludedTaxes) {
  // Takes the check by value and returns the changed copy, so it can be nested inside a put call.
  const auto withSubtotal = [](SplitCheck check, double subtotal) {
    check.subtotal = subtotal;
    return check;
  };
  const struct {
    const char* language;
    const char* vat;
  } cases[] = {{"en", "Included: VAT (10.0%)"}, {"es", "Incluido: VAT (10.0%)"}, {"ru", "Включено: VAT (10.0%)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    NewOrderCheckoutState state = detailsCheck();
    state.dOrder->subtotal = 21.82;
    // The stored name carries the English prefix in all three languages; the prefix is translated
    // when the row is built, while the tax name and rate stay as they are.
    state.includedTaxes = {{QStringLiteral("Included: VAT (10.0%)"), 2.18}};
    const QString vat = QString::fromUtf8(c.vat);
    const QString whole = vat + QLatin1Char('=') + money(2.18);
    EXPECT_TRUE(detailsShown(state).contains(whole)) << detailsShown(state).join(u'|').toStdString();

    // Both checks hold half of the order's subtotal, 10.91 of 21.82, so each one's share of the
    // tax is 2.18 / 2 = 1.09.
    state.splitChecks.put(withSubtotal(detailsSplit("Check 1 of 2", 12, 12, 12), 10.91));
    state.splitChecks.put(withSubtotal(detailsSplit("Check 2 of 2", 12, 12, 12), 10.91));
    state.activeSplitCheck = 1;
    const QStringList half = detailsShown(state);
    EXPECT_TRUE(half.contains(vat + QLatin1Char('=') + money(1.09))) << half.join(u'|').toStdString();
    EXPECT_FALSE(half.contains(whole));

    // A check its split worked out shows its own figures, not a share:
    // its subtotal, its discount and the VAT of its own lines.
    SplitCheck own = withSubtotal(detailsSplit("Check 2 of 2", 12, 12, 12), 13.2);
    // By proportion this check would show 2.18 * 13.2 / 21.82, about 1.32. Expecting 1.2 proves
    // that its own figures take precedence over the share.
    own.figures = CheckFigures{
        .subtotal = 13.2, .discount = 1.5, .taxes = {{QStringLiteral("Included: VAT (10.0%)"), 1.2}}};
    // The name matches the second check and the active index stays 1, so the rows below rely on
    // this put replacing that check instead of adding a third.
    state.splitChecks.put(own);
    const QStringList ownRows = detailsShown(state);
    EXPECT_TRUE(ownRows.contains(vat + QLatin1Char('=') + money(1.2))) << ownRows.join(u'|').toStdString();
    // Looks the label up by key in the language loaded for this pass, so the same two expectations
    // hold for all three languages.
    const auto figure = [](const char16_t* key, double amount) {
      return AppLocalizations::instance().text(key) + QLatin1Char('=') + money(amount);
    };
    EXPECT_TRUE(ownRows.contains(figure(u"orderOrderCheckoutScreenSubtotal", 13.2)));
    EXPECT_TRUE(ownRows.contains(figure(u"reportsContentDiscounts", 1.5)));
  }
  // Undoes the last language of the loop, since the shared instance keeps it after the test ends.
  // Failed EXPECT checks don't stop the test, so this line is still reached after them.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

TEST_F(VelmarCheckDetailsTest, TheOrderedItemsShowSeatsModifiersChipsAndVoids) {
  NewOrderCheckoutState state = detailsCheck();
  SEmployee waiter;
  waiter.id = QStringLiteral("7");
  waiter.fio = QStringLiteral("Ann Lee");
  // The order names employee "7", but the employee list is still empty, so a general word stands
  // in. Once the list holds that id, the name is shown.
  EXPECT_EQ(VelmarCheckDetails::waiterText(state), "Employee");
  EXPECT_TRUE(VelmarCheckDetails::guestsText(state).isEmpty());
  state.employees = {waiter};
  EXPECT_EQ(VelmarCheckDetails::waiterText(state), "Ann Lee");

  TOrder burger;
  burger.id = QStringLiteral("1");
  burger.name = QStringLiteral("Burger");
  burger.quantity = 2;
  // The sum covers the whole line: two burgers show 24, not 48.
  burger.sum = 24;
  burger.label = QStringLiteral("1");
  TOrderTax tax;
  tax.name = QStringLiteral("VAT");
  tax.tax_percent = 8;
  // Has no name and a tax rate of 0, so its chip falls back to the label "Tax" and shows the fee
  // rate, 2.5%.
  TOrderTax fee;
  fee.tax_percent = 0;
  fee.fee_percent = 2.5;
  TOrderTax hidden;
  hidden.name = QStringLiteral("Hidden");
  hidden.tax_percent = 5;
  // Hidden by its flag, as the next tax is by its deletion mark; neither may produce a chip.
  hidden.showTax = false;
  TOrderTax removed;
  removed.name = QStringLiteral("City tax");
  removed.tax_percent = 8;
  removed.mark_deleted = QStringLiteral("1");
  burger.t_order_tax = {tax, fee, hidden, removed};
  burger.discountpercent = 10;
  TOrder cheese;
  cheese.name = QStringLiteral("Cheese");
  cheese.quantity = 1;
  cheese.sum = 1.5;
  TOrder noOnion;
  noOnion.name = QStringLiteral("No onion");
  noOnion.quantity = 1;
  noOnion.sum = 0;
  burger.modifiers = {cheese, noOnion};
  TOrder soup;
  soup.id = QStringLiteral("2");
  soup.name = QStringLiteral("Soup");
  // A quantity of 0 marks the line as voided. It keeps its row and still shows a price of 0,
  // unlike a free modifier, whose price is left empty.
  soup.quantity = 0;
  soup.sum = 0;
  soup.label = QStringLiteral("2");
  soup.discountamount = 1;
  state.tOrdersToShow = {burger, soup};
  state.originalTOrders = {burger, soup};

  struct Shown {
    QString name;
    QString price;
    bool modifier;
    bool voided;
    QStringList chips;
  };
  const auto shownOf = [](const NewOrderCheckoutState& s) {
    std::vector<Shown> rows;
    for (const VelmarItemRow& row : VelmarCheckDetails::itemRows(s))
      rows.push_back({row.nameText, row.priceText, row.modifier, row.voided, row.chips});
    return rows;
  };
  std::vector<Shown> one = shownOf(state);
  // One burger, its two modifiers and one soup make four rows. ASSERT stops the test here on a
  // mismatch, because the lines below index into the vector.
  ASSERT_EQ(one.size(), 4u);
  EXPECT_EQ(one[0].name, " 2* Burger");
  EXPECT_EQ(one[0].price, money(24));
  EXPECT_EQ(one[1].name, " 1* Cheese");
  EXPECT_EQ(one[1].price, money(1.5));
  EXPECT_TRUE(one[2].modifier);
  EXPECT_TRUE(one[2].price.isEmpty());
  // The burger's chips are expected on the last of its rows, the second modifier. The soup has no
  // modifiers and carries its own.
  EXPECT_EQ(one[2].chips, (QStringList{"VAT: +8.0%", "Tax: +2.5%", "Discount: 10.0 %"}));
  EXPECT_EQ(one[3].name, " 0* Soup");
  EXPECT_TRUE(one[3].voided);
  EXPECT_EQ(one[3].price, money(0));
  EXPECT_EQ(one[3].chips, QStringList{"Discount: " + money(1)});

  // With more than one guest the label "1" becomes the seat mark "[S1]" on the item's row; the
  // modifier below it stays unmarked.
  state.dOrder->guestcount = 3;
  EXPECT_EQ(VelmarCheckDetails::guestsText(state), "3 guests");
  const std::vector<Shown> seated = shownOf(state);
  ASSERT_EQ(seated.size(), 4u);
  EXPECT_TRUE(seated[0].name.startsWith("[S1] 2* Burger")) << seated[0].name.toStdString();
  EXPECT_EQ(seated[1].name, " 1* Cheese");
}

// A check by guests lists each shared line at its part of it, as its
// subtotal counts it; the last check takes the cent the others leave, and
// its own seat's lines keep their price.
TEST_F(VelmarCheckDetailsTest, ACheckByGuestsListsItsPartOfASharedLine) {
  NewOrderCheckoutState state = detailsCheck();
  state.dOrder->guestcount = 3;
  TOrder bruschetta;
  bruschetta.id = QStringLiteral("1");
  bruschetta.name = QStringLiteral("Bruschetta");
  bruschetta.quantity = 1;
  bruschetta.sum = 5.5;
  // This label marks a line shared by the table, whereas "3" below ties the pasta to the third
  // seat.
  bruschetta.label = QStringLiteral("center");
  TOrder pasta;
  pasta.id = QStringLiteral("2");
  pasta.name = QStringLiteral("Pasta");
  pasta.quantity = 1;
  pasta.sum = 13.4;
  pasta.label = QStringLiteral("3");
  state.tOrdersToShow = {bruschetta, pasta};
  for (const char* name : {"Check 1 of 3", "Check 2 of 3", "Check 3 of 3"}) {
    SplitCheck check = detailsSplit(name, 7, 7, 7);
    check.splitType = QStringLiteral("Seat");
    state.splitChecks.put(check);
  }
  // Three parts of 5.50 round to 1.83 each, which makes 5.49, so the last check shows 5.50 - 3.66
  // = 1.84. Index 2 is the third seat's check, hence the pasta there at its full 13.4 and in
  // neither of the others.
  const struct {
    int active;
    QStringList prices;
  } cases[] = {
      {0, {money(1.83)}},
      {1, {money(1.83)}},
      {2, {money(1.84), money(13.4)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.active);
    state.activeSplitCheck = c.active;
    QStringList prices;
    for (const VelmarItemRow& row : VelmarCheckDetails::itemRows(state)) prices << row.priceText;
    EXPECT_EQ(prices, c.prices);
  }
}

}  // namespace
