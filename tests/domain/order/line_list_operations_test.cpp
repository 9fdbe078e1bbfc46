#include <gtest/gtest.h>

#include <vector>

#include "domain/order/line_list_operations.h"

namespace {

namespace lists = NewOrderCheckoutBlocInterface;

TOrderTax lineTax(const char* id, const QString& lineId, double amount, double fee = 0) {
  TOrderTax t;
  t.id = QString::fromLatin1(id);
  t.t_order_id = lineId;
  t.tax_id = QStringLiteral("7");
  t.tax_amount = amount;
  t.fee_amount = fee;
  return t;
}

TOrder line(const char* id, double quantity, double price, const char* parent = "0") {
  TOrder l;
  l.id = QString::fromLatin1(id);
  l.parentid = QString::fromLatin1(parent);
  l.quantity = quantity;
  l.price = price;
  l.sum = quantity * price;
  l.salesum = l.sum;
  l.sumWithModifiers = l.sum;
  l.dt = QStringLiteral("2026-12-15 10:00:00");
  return l;
}

// Ids "n1", "n2", ... in the order they are asked for.
struct Ids {
  int next = 0;
  QString operator()() { return QStringLiteral("n%1").arg(++next); }
};

std::vector<TOrder> voidOf(const std::vector<TOrder>& lines, Ids& ids) {
  return lists::handleVoid(lines, QStringLiteral("guest left"), [&ids] { return ids(); });
}

TEST(LineLists, ModifiersAreAttachedToTheirLinesAndFlattenedBack) {
  const std::vector<TOrder> flat = {line("1", 1, 5),       line("m1", 1, 1, "1"), line("2", 1, 3),
                                    line("m2", 1, 1, "2"), line("m3", 1, 1, "1"), line("x", 1, 1, "m1")};
  const std::vector<TOrder> tops = lists::getTOrdersWithModifiers(flat);
  ASSERT_EQ(tops.size(), 2u);
  ASSERT_EQ(tops[0].modifiers.size(), 2u);
  EXPECT_EQ(tops[0].modifiers[0].id, "m1");
  EXPECT_EQ(tops[0].modifiers[1].id, "m3");
  ASSERT_EQ(tops[1].modifiers.size(), 1u);
  EXPECT_EQ(tops[1].modifiers[0].id, "m2");

  // A modifier of a modifier is not built, so it does not come back.
  std::vector<QString> order;
  for (const TOrder& l : lists::getTOrdersAndModifiers(tops)) order.push_back(l.id);
  EXPECT_EQ(order, (std::vector<QString>{"1", "m1", "m3", "2", "m2"}));
}

TEST(LineVoid, VoidLinesNegateAmountsTaxesAndModifiersOfSelectedLinesOnly) {
  TOrder printedLine = line("10", 2, 10);
  printedLine.printed = 1;
  printedLine.isSelected = true;
  printedLine.discountsum = 2;
  printedLine.discountamount = 1;
  printedLine.discountAmountWithModifiers = 1.5;
  printedLine.discountSumWithModifiers = 2.5;
  printedLine.t_order_tax = {lineTax("t1", "10", 1.82, 0.5)};
  TOrder mod = line("11", 2, 1, "10");
  mod.t_order_tax = {lineTax("t2", "11", 0.18)};
  printedLine.modifiers = {mod};

  TOrder unprinted = line("20", 1, 4);
  unprinted.isSelected = true;
  TOrder notSelected = line("30", 1, 4);
  TOrder nothingLeft = line("40", 0, 4);
  nothingLeft.isSelected = true;
  TOrder alreadyVoid = line("50", -1, 4);
  alreadyVoid.isSelected = true;

  const std::vector<TOrder> given = {printedLine, unprinted, notSelected, nothingLeft, alreadyVoid};
  Ids ids;
  const std::vector<TOrder> voids = voidOf(given, ids);
  ASSERT_EQ(voids.size(), 2u);

  const TOrder& v = voids[0];
  EXPECT_EQ(v.refuse_id, "10");
  EXPECT_NE(v.id, "10");
  EXPECT_EQ(v.printed, 1);
  EXPECT_EQ(v.note, "guest left");
  EXPECT_EQ(v.dt, "now()");
  EXPECT_EQ(v.quantity, -2);
  EXPECT_EQ(v.sum, -20);
  EXPECT_EQ(v.salesum, -20);
  EXPECT_EQ(v.sumWithModifiers, -20);
  EXPECT_EQ(v.discountsum, -2);
  EXPECT_EQ(v.discountamount, -1);
  EXPECT_EQ(v.discountAmountWithModifiers, -1.5);
  EXPECT_EQ(v.discountSumWithModifiers, -2.5);
  EXPECT_EQ(v.price, 10);
  ASSERT_EQ(v.t_order_tax.size(), 1u);
  EXPECT_NE(v.t_order_tax[0].id, "t1");
  EXPECT_EQ(v.t_order_tax[0].t_order_id, v.id);
  EXPECT_EQ(v.t_order_tax[0].tax_amount, -1.82);
  EXPECT_EQ(v.t_order_tax[0].fee_amount, -0.5);

  ASSERT_EQ(v.modifiers.size(), 1u);
  const TOrder& vm = v.modifiers[0];
  EXPECT_EQ(vm.refuse_id, "11");
  EXPECT_EQ(vm.parentid, v.id);
  EXPECT_NE(vm.id, "11");
  EXPECT_EQ(vm.quantity, -2);
  EXPECT_EQ(vm.sum, -2);
  ASSERT_EQ(vm.t_order_tax.size(), 1u);
  EXPECT_EQ(vm.t_order_tax[0].t_order_id, vm.id);
  EXPECT_EQ(vm.t_order_tax[0].tax_amount, -0.18);

  // Every new row has an id of its own.
  const std::vector<QString> newIds = {v.id, v.t_order_tax[0].id, vm.id, vm.t_order_tax[0].id, voids[1].id};
  for (size_t i = 0; i < newIds.size(); ++i) {
    for (size_t j = i + 1; j < newIds.size(); ++j) EXPECT_NE(newIds[i], newIds[j]);
  }

  EXPECT_EQ(voids[1].refuse_id, "20");
  EXPECT_EQ(voids[1].printed, 4);

  // The given lines are left as they were.
  EXPECT_EQ(given[0].id, "10");
  EXPECT_EQ(given[0].quantity, 2);
  EXPECT_EQ(given[0].t_order_tax[0].tax_amount, 1.82);
  EXPECT_EQ(given[0].modifiers[0].id, "11");
}

// An upload stores rows by id: a void row under the original's id would
// overwrite the original's discount or kitchen status.
TEST(LineVoid, TheVoidsDiscountAndCookingRowsAreItsOwn) {
  auto discount = [](const char* id, const char* lineId) {
    TOrderDiscounts d;
    d.id = QString::fromLatin1(id);
    d.guid = QStringLiteral("g-") + d.id;
    d.d_order_id = QStringLiteral("500");
    d.t_order_id = QString::fromLatin1(lineId);
    d.discount_amount = 1;
    return d;
  };
  auto cooking = [](const char* id, const char* lineId) {
    TOrderCookingTime c;
    c.id = QString::fromLatin1(id);
    c.d_order_id = QStringLiteral("500");
    c.t_order_id = QString::fromLatin1(lineId);
    c.cooking_status = 2;
    return c;
  };
  TOrder dish = line("10", 1, 10);
  dish.orderid = QStringLiteral("500");
  dish.isSelected = true;
  dish.t_order_discount = std::vector<TOrderDiscounts>{discount("d1", "10")};
  dish.t_order_cookingtime = std::vector<TOrderCookingTime>{cooking("c1", "10")};
  TOrder sauce = line("11", 1, 1, "10");
  sauce.t_order_discount = std::vector<TOrderDiscounts>{discount("d2", "11")};
  sauce.t_order_cookingtime = std::vector<TOrderCookingTime>{cooking("c2", "11")};
  dish.modifiers = {sauce};

  Ids ids;
  const std::vector<TOrder> voids = voidOf({dish}, ids);
  ASSERT_EQ(voids.size(), 1u);
  ASSERT_EQ(voids[0].modifiers.size(), 1u);
  struct Case {
    const char* name;
    const TOrder& voidRow;
    const char* originalDiscount;
    const char* originalCooking;
  };
  const Case cases[] = {{"the line", voids[0], "d1", "c1"},
                        {"its modifier", voids[0].modifiers[0], "d2", "c2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.voidRow.t_order_discount.has_value());
    ASSERT_EQ(c.voidRow.t_order_discount->size(), 1u);
    const TOrderDiscounts& d = c.voidRow.t_order_discount->front();
    EXPECT_NE(d.id, c.originalDiscount);
    EXPECT_FALSE(d.id.isEmpty());
    EXPECT_NE(d.guid, QStringLiteral("g-") + c.originalDiscount);
    EXPECT_EQ(d.t_order_id, c.voidRow.id);
    ASSERT_TRUE(c.voidRow.t_order_cookingtime.has_value());
    ASSERT_EQ(c.voidRow.t_order_cookingtime->size(), 1u);
    const TOrderCookingTime& k = c.voidRow.t_order_cookingtime->front();
    EXPECT_NE(k.id, c.originalCooking);
    EXPECT_FALSE(k.id.isEmpty());
    EXPECT_EQ(k.t_order_id, c.voidRow.id);
  }
  EXPECT_NE(voids[0].t_order_discount->front().id, voids[0].modifiers[0].t_order_discount->front().id);

  // The original keeps its rows.
  EXPECT_EQ(dish.t_order_discount->front().id, "d1");
  EXPECT_EQ(dish.t_order_discount->front().t_order_id, "10");
  EXPECT_EQ(dish.t_order_cookingtime->front().id, "c1");
  EXPECT_EQ(dish.t_order_cookingtime->front().t_order_id, "10");
}

TEST(LineVoid, PrintedMarkOfTheVoidFollowsWhetherTheKitchenSawTheLine) {
  const std::pair<qint64, qint64> cases[] = {{0, 4}, {1, 1}, {3, 1}, {4, 1}};
  for (const auto& [printed, expected] : cases) {
    TOrder l = line("1", 1, 2);
    l.printed = printed;
    l.isSelected = true;
    Ids ids;
    const std::vector<TOrder> voids = voidOf({l}, ids);
    ASSERT_EQ(voids.size(), 1u);
    EXPECT_EQ(voids[0].printed, expected) << "printed " << printed;
  }
}

TEST(LineNetting, VoidsAreAddedIntoTheLinesTheyCancel) {
  TOrder target = line("1", 2, 10);
  target.modifiers = {line("m", 2, 1, "1")};
  target.isSelected = true;
  Ids ids;
  const TOrder firstVoid = voidOf({target}, ids).at(0);
  const TOrder secondVoid = voidOf({target}, ids).at(0);
  const TOrder other = line("2", 1, 3);

  const std::vector<TOrder> given = {target, firstVoid, other, secondVoid};
  const std::vector<TOrder> shown = lists::handleByRefuseId(given);

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].id, "1");
  EXPECT_EQ(shown[0].quantity, 0);
  EXPECT_EQ(shown[0].sum, 0);
  EXPECT_EQ(shown[0].salesum, 0);
  EXPECT_EQ(shown[0].sumWithModifiers, 0);
  EXPECT_FALSE(shown[0].isOriginalPrice);
  ASSERT_EQ(shown[0].modifiers.size(), 1u);
  EXPECT_EQ(shown[0].modifiers[0].id, "m");
  EXPECT_EQ(shown[0].modifiers[0].quantity, 0);
  EXPECT_EQ(shown[0].modifiers[0].sum, 0);
  EXPECT_EQ(shown[1].id, "2");
  EXPECT_TRUE(shown[1].isOriginalPrice);

  // The given lines are not netted themselves.
  EXPECT_EQ(given[0].quantity, 2);
  EXPECT_EQ(given[0].modifiers[0].quantity, 2);
}

TEST(LineNetting, PartialVoidReducesAndAVoidBeforeItsLineStaysOnItsOwn) {
  TOrder target = line("1", 3, 10);
  TOrder partial = line("v", -1, 10);
  partial.refuse_id = QStringLiteral("1");
  TOrder early = line("e", -1, 4);
  early.refuse_id = QStringLiteral("2");
  const TOrder later = line("2", 1, 4);

  const std::vector<TOrder> shown = lists::handleByRefuseId({early, target, partial, later});
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].id, "e");
  EXPECT_EQ(shown[0].quantity, -1);
  EXPECT_EQ(shown[1].id, "1");
  EXPECT_EQ(shown[1].quantity, 2);
  EXPECT_EQ(shown[1].sum, 20);
  EXPECT_EQ(shown[2].id, "2");
  EXPECT_EQ(shown[2].quantity, 1);
}

}  // namespace
