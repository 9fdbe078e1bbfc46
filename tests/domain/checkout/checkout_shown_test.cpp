/*
 * Checks what the checkout shows for the active check: the subtotal with its lines and tax, and
 * the payment rows. The states are built by hand, without a bloc or stored data, and passed
 * straight to the CheckoutShown functions. Small builders make the lines, the seat checks and the
 * payments.
 */
#include <gtest/gtest.h>

#include "domain/checkout/checkout_shown.h"
#include "domain/checkout/new_order_checkout_state.h"

namespace {

// The seat goes into the label. A tax row is added only for a positive tax, so a line built
// without one has an empty tax list rather than a zero entry.
TOrder shownLine(const QString& id, const QString& seat, double sum, double tax = 0) {
  TOrder l;
  l.id = id;
  l.label = seat;
  l.sumWithModifiers = sum;
  if (tax > 0) {
    TOrderTax t;
    t.tax_amount = tax;
    t.tax_percent = 10;
    l.t_order_tax.push_back(t);
  }
  return l;
}

// Check names count from 1 but active counts from 0: seatSplit(3, 1) makes "Check 2 of 3" the
// active one.
NewOrderCheckoutState seatSplit(int checks, int active) {
  NewOrderCheckoutState state;
  for (int i = 1; i <= checks; ++i) {
    SplitCheck check;
    check.name = QStringLiteral("Check %1 of %2").arg(i).arg(checks);
    check.splitType = QStringLiteral("Seat");
    state.splitChecks.put(check);
  }
  state.activeSplitCheck = active;
  return state;
}

TEST(CheckoutShownTest, ACentreLineIsSharedEquallyByEverySeatCheck) {
  NewOrderCheckoutState state = seatSplit(3, 1);
  state.tOrdersToShow = {shownLine("1", "center", 9.00, 0.90), shownLine("2", "2", 5.00), shownLine("3", "1", 7.00)};
  const CheckoutShown::Subtotal subtotal = CheckoutShown::getSubtotal(state);
  EXPECT_DOUBLE_EQ(subtotal.subtotal, 8.00);  // 5.00 of seat 2 and a third of 9.00
  // The tax is shared like the sum: 0.90 over three checks is 0.30. The 7.00 line of seat 1 adds
  // nothing.
  EXPECT_DOUBLE_EQ(subtotal.taxesAndFees, 0.30);
  EXPECT_EQ(subtotal.taxPercent, "10");
  ASSERT_EQ(subtotal.lines.size(), 2u);
  EXPECT_EQ(subtotal.lines[0].id, "1");  // "center" sorts as seat 0
  EXPECT_EQ(subtotal.lines[1].id, "2");
}

TEST(CheckoutShownTest, WithoutSplitChecksAModifierShownAsALineIsNotCountedTwice) {
  NewOrderCheckoutState state;
  TOrder soup = shownLine("1", "", 6.00);
  TOrder cream = shownLine("2", "", 1.00);
  soup.modifiers = {cream};
  // The cream is present twice, inside the soup and as a row. The total must be 6.00 + 1.00 =
  // 7.00, not 8.00, with the soup as the only line.
  state.tOrdersToShow = {soup, cream};
  const CheckoutShown::Subtotal subtotal = CheckoutShown::getSubtotal(state);
  EXPECT_DOUBLE_EQ(subtotal.subtotal, 7.00);
  EXPECT_EQ(subtotal.lines.size(), 1u);
  EXPECT_EQ(subtotal.taxPercent, "0");
}

TOrderPriceType payment(const QString& id, double sum, std::optional<QString> parent = std::nullopt,
                        std::optional<QString> label = std::nullopt) {
  TOrderPriceType p;
  p.id = id;
  p.sum = sum;
  p.parentid = parent;
  p.label = label;
  return p;
}

TEST(CheckoutShownTest, PaymentRowsOfTheActiveCheckWithCounterRowsFolded) {
  // Despite its name, decodeLabel builds a label here from the split type, check number and check
  // count.
  const QString seat2of4 =
      SplitCheck::decodeLabel(QStringLiteral("Seat"), "2", "4", "Card", "false", "0", "10");
  const QString seat1of3 = SplitCheck::decodeLabel(QStringLiteral("Seat"), "1", "3", "Card", "false", "0", "10");
  const QString split2of3 = SplitCheck::decodeLabel(QStringLiteral("Split"), "2", "3", "Card", "false", "0", "10");
  NewOrderCheckoutState state = seatSplit(3, 1);
  // Row 2 takes back the 10 of its parent, so it folds into row 1 and marks it cancelled. Row 3
  // belongs to another seat. Row 4 has the right number but the wrong split type, so it is left
  // out too.
  state.pricetypes = {payment("1", 10, std::nullopt, seat2of4), payment("2", -10, QStringLiteral("1"), seat2of4),
                      payment("3", 5, std::nullopt, seat1of3), payment("4", 6, std::nullopt, split2of3),
                      payment("5", 4)};
  const auto shown = CheckoutShown::tOrderPriceTypesToShow(state);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].row.id, "1");  // taken when the order had four seats, still seat 2
  EXPECT_TRUE(shown[0].cancelled);
  EXPECT_EQ(shown[1].row.id, "5");  // no label: never filtered
  EXPECT_FALSE(shown[1].cancelled);
}

TEST(CheckoutShownTest, ASeatPaymentStaysOnItsSeatWithTenOrMoreChecks) {
  NewOrderCheckoutState state = seatSplit(10, 1);
  state.pricetypes = {
      payment("1", 10, std::nullopt, SplitCheck::decodeLabel(QStringLiteral("Seat"), "2", "4", "Card", "", "", ""))};
  EXPECT_EQ(CheckoutShown::tOrderPriceTypesToShow(state).size(), 1u);
}

}  // namespace
