/*
 * Pins down the rules of an order line as plain functions: which keys it offers, why a change is
 * refused, what a typed quantity or void count means, and which texts and chips are shown. The
 * tests build an order line by hand, change a few fields and compare the answer, without an order
 * engine or a screen. Refusals and input errors come back as optional localization keys, where no
 * value means allowed, so tests that compare displayed wording load the English texts first.
 * Totals such as sumWithModifiers are set by hand and must be kept in step with the quantity.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/order/order_line_rules.h"
#include "domain/rights/application_rights.h"

namespace {

using namespace OrderLineRules;

// A unit price of 5 keeps the sums easy to follow: three pieces make 15. The id "L1" matters to
// the edit mark test, whose records point at a line by that id.
TOrder newLine(double quantity) {
  TOrder line;
  line.id = QStringLiteral("L1");
  line.quantity = quantity;
  line.price = 5;
  line.sumWithModifiers = 5 * quantity;
  return line;
}

// In these tests a stored line differs from a new one by isDisabled alone; printing is a separate
// field that a test sets when it needs it.
TOrder storedLine(double quantity) {
  TOrder line = newLine(quantity);
  line.isDisabled = true;
  return line;
}

TEST(OrderLineRulesTest, TheKeysOfALineFollowItsStateAndTheRights) {
  const LineRights all{true, true, true, true};
  const LineKeys one = lineKeys(newLine(1), all, DOrderType::tableService);
  EXPECT_TRUE(one.plus && one.remove && one.removeIsTrash && one.note && one.discount && one.printPriority);
  // One new piece shows the trash form of the remove key and two do not, since the key then has a
  // piece left to keep.
  EXPECT_FALSE(lineKeys(newLine(2), all, DOrderType::tableService).removeIsTrash);
  EXPECT_FALSE(lineKeys(newLine(1), all, DOrderType::quickOrder).printPriority);

  TOrder modifiable = newLine(1);
  modifiable.showModifiers = true;
  EXPECT_TRUE(lineKeys(modifiable, all, DOrderType::tableService).modifierEditor);
  // The same line loses its modifier editor once it is stored, even though showModifiers and the
  // rights are unchanged.
  modifiable.isDisabled = true;
  EXPECT_FALSE(lineKeys(modifiable, all, DOrderType::tableService).modifierEditor);

  TOrder printed = storedLine(2);
  printed.printed = 1700000000;
  // A stored, printed line offers neither plus nor note, and its remove key is the trash form even
  // with two pieces, unlike a new line of two.
  const LineKeys sent = lineKeys(printed, all, DOrderType::tableService);
  EXPECT_FALSE(sent.plus);
  EXPECT_FALSE(sent.note);
  EXPECT_TRUE(sent.remove && sent.removeIsTrash);
  // Only the fourth right is withheld, and that is enough to take the remove key from a stored
  // line. The new line below keeps its key with no rights at all, while its note key does depend
  // on them.
  EXPECT_FALSE(lineKeys(printed, LineRights{true, true, true, false}, DOrderType::tableService).remove);
  EXPECT_TRUE(lineKeys(newLine(1), LineRights{}, DOrderType::tableService).remove);
  EXPECT_FALSE(lineKeys(newLine(1), LineRights{}, DOrderType::tableService).note);
}

TEST(OrderLineRulesTest, DiscountsDecideWhatANewLineMayDo) {
  struct Case {
    const char* name;
    double percent;
    double amount;
    bool raise;
    bool lower;
    bool remove;
  };
  // The lines have three pieces, 15 in total. A percentage alone blocks nothing, because it scales
  // with the sum. A fixed amount of 2 blocks raising and removing but permits lowering, as the
  // remaining 10 still covers it. Both kinds together block all three actions.
  const Case cases[] = {
      {"no discount", 0, 0, true, true, true},
      {"a percent only", 10, 0, true, true, true},
      {"a fixed amount only, within what stays", 0, 2, false, true, false},
      {"both kinds", 10, 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrder line = newLine(3);
    line.discountpercent = c.percent;
    line.discountamount = c.amount;
    // The functions return the reason for a refusal, so an action is allowed when there is no
    // value; the negation turns that into the table's flags.
    EXPECT_EQ(!plusRefusal(line).has_value(), c.raise);
    EXPECT_EQ(!minusRefusal(line).has_value(), c.lower);
    EXPECT_EQ(!removeRefusal(line).has_value(), c.remove);
  }
  // A fixed amount of 8 on three pieces of 5: two pieces (10) still carry it,
  // one piece (5) would not.
  TOrder line = newLine(3);
  line.discountamount = 8;
  EXPECT_FALSE(minusRefusal(line).has_value());
  // Quantity and sum are lowered together because the sum is a stored field here. Taking one more
  // piece would leave 5, less than the discount of 8, so the key of the refusal is expected.
  line.quantity = 2;
  line.sumWithModifiers = 10;
  EXPECT_EQ(minusRefusal(line), QStringLiteral("tableServiceNoDecrementWithDiscount"));

  TOrder soldOut = newLine(1);
  // A stock of zero refuses another piece, whereas the lines above leave the stock unset and could
  // be raised. Zero and unset are therefore different answers.
  soldOut.stockQuantity = 0;
  EXPECT_EQ(plusRefusal(soldOut), QStringLiteral("tableServiceNoAddOutOfStock"));
}

TEST(OrderLineRulesTest, OnlyRemovingALineAsksForTheAccessPin) {
  // The result is the address of the right to ask for, and nullptr means the key needs none. One
  // new piece asks because the press removes the line; three pieces with the flag off only lose
  // one, so nothing is asked. With the flag on, three pieces ask as well. A stored line asks for a
  // different right, whatever is left of it.
  EXPECT_EQ(removeKeyRight(newLine(1), false), &ApplicationRights::posOrderAllowCancelItems);
  EXPECT_EQ(removeKeyRight(newLine(3), true), &ApplicationRights::posOrderAllowCancelItems);
  EXPECT_EQ(removeKeyRight(newLine(3), false), nullptr);
  EXPECT_EQ(removeKeyRight(storedLine(3), false), &ApplicationRights::posOrderAllowRemoveItems);
}

TEST(OrderLineRulesTest, ATypedQuantityRaisesLowersOrRemovesTheLine) {
  using Kind = QuantityEntry::Kind;
  struct Case {
    const char* name;
    double quantity;
    bool weighed;
    std::optional<double> stock;
    double entered;
    Kind kind;
    double amount;
  };
  // The amount is the step to take, not the new quantity: from 2 to 5 is an increment of 3. An
  // entry equal to the stock of 4 already yields nothing. Zero lowers by all 3 when no stock is
  // set, but with a stock of 0 it asks about removal and carries no amount. A difference of 0.5
  // counts for a weighed line, from 1.5 to 1.0, and is ignored for one sold by the piece, from 3
  // to 2.5.
  const Case cases[] = {
      {"the same quantity", 2, false, std::nullopt, 2, Kind::nothing, 0},
      {"more", 2, false, std::nullopt, 5, Kind::increment, 3},
      {"more than the stock allows", 2, false, 4.0, 4, Kind::nothing, 0},
      {"less", 3, false, std::nullopt, 1, Kind::decrement, 2},
      {"zero lowers by all", 3, false, std::nullopt, 0, Kind::decrement, 3},
      {"zero without stock asks", 3, false, 0.0, 0, Kind::askRemove, 0},
      {"a weighed line lowers by the exact difference", 1.5, true, std::nullopt, 1.0, Kind::decrement, 0.5},
      {"less than one piece lowers nothing", 3, false, std::nullopt, 2.5, Kind::nothing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOrder line = newLine(c.quantity);
    line.isWeight = c.weighed;
    line.stockQuantity = c.stock;
    const QuantityEntry entry = quantityEntered(line, c.entered);
    EXPECT_EQ(entry.kind, c.kind);
    EXPECT_DOUBLE_EQ(entry.amount, c.amount);
  }
}

TEST(OrderLineRulesTest, AVoidChecksRightsPaymentsChangesAndTheCount) {
  // The three flags stand for access, unsaved changes and payments, in that order, as the message
  // for each shows. Once none of them refuses, the quantity decides: one piece is simply
  // confirmed, three ask how many.
  EXPECT_EQ(voidStart(storedLine(1), false, false, false).message, "tableServiceNoAccess");
  const VoidStart paid = voidStart(storedLine(1), true, false, true);
  EXPECT_EQ(paid.kind, VoidStart::Kind::refused);
  EXPECT_EQ(paid.message, "orderOrderScreenActionsVoidAllRefund");
  EXPECT_EQ(voidStart(storedLine(1), true, true, false).message, "tableServiceOrderIsNotSaved");
  EXPECT_EQ(voidStart(storedLine(1), true, false, false).kind, VoidStart::Kind::confirmOne);
  EXPECT_EQ(voidStart(storedLine(3), true, false, false).kind, VoidStart::Kind::askCount);

  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* text;
    const char* error;  // its English text; nullptr: accepted
  };
  // The limit is 3 pieces. Surrounding spaces are ignored, so " 3 " passes, but spaces alone count
  // as an empty field. Text that is no number is treated like zero, while 1.5 is a number and gets
  // its own message.
  const Case cases[] = {
      {"1", nullptr},
      {" 3 ", nullptr},
      {"4", "Cannot exceed item quantity"},
      {"0", "Cannot remove zero items"},
      {"abc", "Cannot remove zero items"},
      {"  ", "Number field is empty"},
      {"1.5", "Type in a whole number of items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<QString> error = voidCountError(QLatin1String(c.text), 3);
    if (!c.error) {
      // The message is only evaluated when the expectation fails, which is exactly when the
      // optional holds a value, so dereferencing it here is valid.
      EXPECT_FALSE(error.has_value()) << error->toStdString();
      continue;
    }
    ASSERT_TRUE(error.has_value());
    // voidCountError() returns a localization key, so it is translated before being compared with
    // the English wording.
    EXPECT_EQ(AppLocalizations::instance().text(*error), c.error);
  }

  // The question needs both a printed line and the flag: the same line is tried unprinted,
  // printed, and printed with the flag off.
  TOrder printed = storedLine(2);
  EXPECT_FALSE(asksWasteOrSave(printed, true));
  printed.printed = 1700000000;
  EXPECT_TRUE(asksWasteOrSave(printed, true));
  EXPECT_FALSE(asksWasteOrSave(printed, false));
}

TEST(OrderLineRulesTest, SmallEntriesReadAsTheirDialogsMeanThem) {
  // The price is divided by the factor: 10.40 / 1.04 = 10.00. An empty entry reads as zero and
  // still gets two decimals.
  EXPECT_EQ(cashPriceText(QStringLiteral("10.40"), 1.04), "10.00");
  EXPECT_EQ(cashPriceText(QString(), 1.04), "0.00");
  EXPECT_EQ(printPriorityMinutes(QString()), 0);
  // The whole text must be a number: "15m" gives 0 and not 15, though surrounding spaces are
  // accepted.
  EXPECT_EQ(printPriorityMinutes(QStringLiteral("15m")), 0);
  EXPECT_EQ(printPriorityMinutes(QStringLiteral(" 20 ")), 20);
  EXPECT_EQ(delayText(15), "15");
  // Tapping a delay that is set returns 0, which clears it; with no delay there is nothing to
  // clear and no value comes back. The priority toggle works alike, falling back to 0 when the
  // chosen value is already set.
  EXPECT_EQ(delayTap(15), 0);
  EXPECT_EQ(delayTap(0), std::nullopt);
  EXPECT_EQ(toggledPriority(0, -1), -1);
  EXPECT_EQ(toggledPriority(-1, -1), 0);
  EXPECT_EQ(preselectedOrderKind(DOrderType::quickOrder), 1);
  EXPECT_EQ(preselectedOrderKind(DOrderType::delivery), std::nullopt);
}

TEST(OrderLineRulesTest, TheHeaderAndChipsShowTheNoteModifiersDiscountsTaxesAndService) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  TOrder line = newLine(1);
  line.name = QStringLiteral("Latte");
  EXPECT_EQ(headerName(line), "Latte");
  line.note = QStringLiteral("Extra hot");
  EXPECT_EQ(headerName(line), "Latte (Extra hot)");

  // A priced modifier of two units shows them as a decimal in front; a free
  // one its name alone; one taken off the line is not shown.
  TOrder oat;
  oat.name = QStringLiteral("Oat milk");
  oat.price = 0.5;
  oat.unit_quantity = 2;
  TOrder sugar;
  sugar.name = QStringLiteral("Sugar");
  sugar.unit_quantity = 3;
  // Copied from the priced modifier, so the quantity of zero is the only reason it is missing from
  // the chips.
  TOrder gone = oat;
  gone.name = QStringLiteral("Syrup");
  gone.quantity = 0;
  line.modifiers = {oat, sugar, gone};
  const std::vector<ModifierChip> chips = modifierChips(line);
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0].text, "2.0* Oat milk");
  EXPECT_FALSE(chips[0].price.isEmpty());
  // The price is 0.50 for one unit, not 1.00 for the two. Only the figure is checked, as the
  // currency formatting around it is not the subject.
  EXPECT_TRUE(chips[0].price.contains("0.50")) << chips[0].price.toStdString();
  EXPECT_EQ(chips[1].text, "Sugar");
  EXPECT_TRUE(chips[1].price.isEmpty());

  TOrderTax vat;
  vat.name = QStringLiteral("VAT");
  vat.tax_percent = 10;
  // The flags are texts, "1" and "0". An included tax is shown with "-%" and one added on top with
  // "+%", as VAT and the city tax show below.
  vat.included = QStringLiteral("1");
  vat.mark_deleted = QStringLiteral("0");
  TOrderTax city = vat;
  city.name = QStringLiteral("City tax");
  city.tax_percent = 2;
  city.included = QStringLiteral("0");
  TOrderTax fee = city;
  fee.name = QStringLiteral("Service fee");
  // The copy still has the tax percent of 2, so the chip's 5.0 shows that the fee percent takes
  // precedence when it is set.
  fee.fee_percent = 5;
  TOrderTax removed = vat;
  removed.name = QStringLiteral("Old tax");
  removed.mark_deleted = QStringLiteral("1");
  TOrderTax hidden = vat;
  hidden.name = QStringLiteral("Hidden");
  hidden.showTax = false;
  line.t_order_tax = {vat, city, fee, removed, hidden};
  line.discountpercent = 10;
  line.discountamount = 1;
  line.discountAmountCalc = 0.42;
  line.servicepercent = 12.5;
  const QStringList taxes = taxChips(line);
  // Seven chips: three discounts, three of the five taxes and the service charge. The deleted tax
  // and the hidden one are dropped. The size is asserted because the lines below index up to 6.
  ASSERT_EQ(taxes.size(), 7) << taxes.join(" | ").toStdString();
  EXPECT_EQ(taxes[0], "Discount % 10.0");
  EXPECT_TRUE(taxes[1].startsWith("Discount ") && taxes[1].contains("1.00")) << taxes[1].toStdString();
  EXPECT_TRUE(taxes[2].startsWith("Discount ") && taxes[2].contains("0.42")) << taxes[2].toStdString();
  EXPECT_EQ(taxes[3], "VAT -%10.0");
  EXPECT_EQ(taxes[4], "City tax +%2.0");
  EXPECT_EQ(taxes[5], "Service fee +%5.0");
  // The service charge is written with two decimals, 12.50, where discounts and taxes have one.
  EXPECT_EQ(taxes[6], "Service Charge +%12.50");

  // The computed discount shows only on a line with modifiers.
  line.modifiers.clear();
  EXPECT_EQ(taxChips(line).size(), 6);
}

TEST(OrderLineRulesTest, TheEditMarkNeedsTheViewRightAndAHandChangedPriceOfThisLine) {
  TOrder line = newLine(1);
  // A record belongs to a line by table name and row id, and its key name says what was changed.
  // The two copies differ from it in one field each, the row or the key, so each shows that this
  // field alone is enough to rule a record out.
  RTableDetail price;
  price.table_name = QStringLiteral("t_order");
  price.table_row_id = QStringLiteral("L1");
  price.key_name = QStringLiteral("custom_price");
  price.mark_deleted = QStringLiteral("0");
  RTableDetail other = price;
  other.table_row_id = QStringLiteral("L2");
  RTableDetail voided = price;
  voided.key_name = QStringLiteral("remove_item");
  // The matching record comes second, so the search has to go past one that does not match.
  EXPECT_TRUE(editMark(line, {voided, price}, true));
  EXPECT_FALSE(editMark(line, {voided, price}, false));
  EXPECT_FALSE(editMark(line, {voided, other}, true));
  // The earlier copies keep their own "0"; only this record becomes deleted, and a deleted record
  // no longer marks the line.
  price.mark_deleted = QStringLiteral("1");
  EXPECT_FALSE(editMark(line, {price}, true));
}

TEST(OrderLineRulesTest, TheDiscountKeyLeadsByThePriceAndWhetherTheItemTakesDiscounts) {
  TOrder line = newLine(1);
  line.isDiscountOn = true;
  EXPECT_EQ(discountStart(line), DiscountStart::dialog);
  line.isDiscountOn = false;
  EXPECT_EQ(discountStart(line), DiscountStart::notDiscountable);
  // Discounts are switched on again here, so the zero sum alone leads to this answer.
  line.sumWithModifiers = 0;
  line.isDiscountOn = true;
  EXPECT_EQ(discountStart(line), DiscountStart::zeroPrice);
}

}  // namespace
