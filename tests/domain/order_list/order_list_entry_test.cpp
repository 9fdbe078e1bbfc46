/*
 * Checks how a stored order with its lines and payments becomes one entry of the order list, and
 * how entries are grouped and sorted afterwards. The helpers build small orders from a few values
 * and pass them through OrderListEntries::fromAOrder with fixed lookups, so each expectation
 * follows from the numbers in its case. Status, pending tips, the amount left to pay, voided lines
 * and the rights to edit or refund are all derived there and are not stored on the order. Grouping
 * and sorting are called directly, without building an entry.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/l10n/app_localizations.h"
#include "domain/order_list/order_list_entry.h"
#include "support/temp_profile.h"

namespace {

// Payment types 1 (cash) and 2 (card, the sales point's card type); any
// other id is unknown. Employees 1 and 2, client 5, table 3.
OrderListEntries::Lookups orderListEntryLookups() {
  OrderListEntries::Lookups lookups;
  // An empty result means the type is unknown, which leaves the payment out of the listed ones.
  // The lambdas capture nothing, so their coroutines depend on no state of the lookups object.
  lookups.paymentType = [](QString id) -> QCoro::Task<std::optional<STypesPayment>> {
    if (id == u"1") co_return STypesPayment{QStringLiteral("1"), QStringLiteral("Cash"), {}, {}};
    if (id == u"2") co_return STypesPayment{QStringLiteral("2"), QStringLiteral("Card"), {}, {}};
    co_return std::nullopt;
  };
  lookups.employee = [](QString id) -> QCoro::Task<std::optional<SEmployee>> {
    if (id != u"1" && id != u"2") co_return std::nullopt;
    SEmployee employee;
    employee.id = id;
    employee.fio = QStringLiteral("Waiter ") + id;
    co_return employee;
  };
  lookups.clientName = [](QString id) -> QCoro::Task<std::optional<QString>> {
    if (id != u"5") co_return std::nullopt;
    co_return QStringLiteral("Ann");
  };
  lookups.table = [](QString id) -> QCoro::Task<std::optional<SObject>> {
    if (id != u"3") co_return std::nullopt;
    SObject table;
    table.id = id;
    table.name = QStringLiteral("T3");
    co_return table;
  };
  return lookups;
}

// The defaults describe a plain payment: parent "0" is no parent and tip id "0" is no tip. A void
// or refund is a row with a negative sum whose parent is the id of the payment it takes back.
TOrderPriceType orderListPaymentRow(const char* id, const char* type, double sum, const char* parent = "0",
                                    const char* tipId = "0", double tip = 0) {
  TOrderPriceType row;
  row.id = QString::fromLatin1(id);
  row.pricetypeid = QString::fromLatin1(type);
  row.sum = sum;
  row.parentid = QString::fromLatin1(parent);
  row.tip_id = QString::fromLatin1(tipId);
  row.tip_amount = tip;
  return row;
}

// The sign of the quantity decides what a line with a parent is: a positive one is a modifier of
// the parent, a negative one voids that many of it.
TOrder orderListLine(const char* id, double quantity, const char* refuse = "0", const char* parent = "0") {
  TOrder line;
  line.id = QString::fromLatin1(id);
  line.quantity = quantity;
  line.refuse_id = QString::fromLatin1(refuse);
  line.parentid = QString::fromLatin1(parent);
  return line;
}

// Employee 1, client 5 and table 3 are all known to the lookups, so a test has to change an id to
// reach the unknown case. One line of quantity 1 is there unless the test gives its own.
AOrder orderListOrder(const char* closed, double total, std::vector<TOrderPriceType> payments,
                      std::vector<TOrder> lines = {orderListLine("10", 1)}) {
  AOrder order;
  order.dOrder.id = QStringLiteral("100");
  order.dOrder.closed = QString::fromLatin1(closed);
  order.dOrder.totalsum = total;
  order.dOrder.employeeid = QStringLiteral("1");
  order.dOrder.clientid = QStringLiteral("5");
  order.dOrder.objectid = QStringLiteral("3");
  order.tOrders = std::move(lines);
  order.tOrderPriceTypes = std::move(payments);
  return order;
}

// The context holds the card payment type "2", the signed-in employee "1" and whether orders of
// others may be edited. Children are orders derived from this one, such as an earlier refund.
SOrderList orderListBuild(const AOrder& order, std::vector<AOrder> children = {},
                          OrderListEntries::Context context = {QStringLiteral("2"), QStringLiteral("1"), false}) {
  return run(OrderListEntries::fromAOrder(std::move(children), order, orderListEntryLookups(), context));
}

class OrderListEntryTest : public ::testing::Test {
 protected:
  // Entries contain translated text such as "No Employee", and the localizations are shared by the
  // whole process, so the language is set before each test.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TEST_F(OrderListEntryTest, PaymentsStatusAndLeftToPay) {
  struct Shown {
    const char* typeId;
    double sum;
    bool reversed;
  };
  // payments lists what should be shown, in display order: a row that takes a payment back comes
  // before that payment.
  struct Case {
    const char* name;
    AOrder order;
    OrderStatusType status;
    bool pendingTips;
    bool cardTips;
    std::vector<Shown> payments;
    double leftToPay;
  };
  // What is left is the total minus the sum of all payment rows, tips not counted. The void gives
  // 20 - (20 - 20) = 20, the partial refund 20 - (20 - 5) = 5, the unknown type 20 - (8 + 12) = 0.
  // A refund of -5 does not cancel the payment of 20, so neither is marked as reversed.
  // hasPendingTips can be true on an open order, but the status becomes pendingTips only on a
  // closed one.
  const Case cases[] = {
      {"a card payment without a tip waits for it",
       orderListOrder("1", 20, {orderListPaymentRow("1", "2", 20)}), OrderStatusType::pendingTips, true, false,
       {{"2", 20, false}}, 0},
      {"a tip row closes it",
       orderListOrder("1", 20, {orderListPaymentRow("1", "2", 20, "0", "77", 3)}), OrderStatusType::closed, false,
       true, {{"2", 20, false}}, 0},
      {"a void with the negated tip reverses both",
       orderListOrder("1", 20,
                      {orderListPaymentRow("1", "2", 20, "0", "0", 3), orderListPaymentRow("2", "2", -20, "1", "0", -3)}),
       OrderStatusType::closed, false, false, {{"2", -20, true}, {"2", 20, true}}, 20},
      {"a partial refund reverses neither",
       orderListOrder("1", 20, {orderListPaymentRow("1", "2", 20), orderListPaymentRow("2", "2", -5, "1")}),
       OrderStatusType::pendingTips, true, false, {{"2", -5, false}, {"2", 20, false}}, 5},
      {"an unknown type counts in the paid total only",
       orderListOrder("1", 20, {orderListPaymentRow("1", "9", 8), orderListPaymentRow("2", "1", 12)}),
       OrderStatusType::closed, false, false, {{"1", 12, false}}, 0},
      {"a cash payment never waits for a tip", orderListOrder("1", 20, {orderListPaymentRow("1", "1", 20)}),
       OrderStatusType::closed, false, false, {{"1", 20, false}}, 0},
      {"an open order stays open whatever its payments",
       orderListOrder("0", 30.5, {orderListPaymentRow("1", "2", 10)}), OrderStatusType::open, true, false,
       {{"2", 10, false}}, 20.5},
      {"a status other than closed is open", orderListOrder("-2", 5, {}), OrderStatusType::open, false, false, {}, 5},
  };
  for (const Case& c : cases) {
    const SOrderList entry = orderListBuild(c.order);
    EXPECT_EQ(entry.status, c.status) << c.name;
    EXPECT_EQ(entry.hasPendingTips, c.pendingTips) << c.name;
    EXPECT_EQ(entry.hasCardTips, c.cardTips) << c.name;
    EXPECT_DOUBLE_EQ(entry.leftToPay, c.leftToPay) << c.name;
    // Stops the test on a wrong count, as the loop indexes both lists.
    ASSERT_EQ(entry.payments.size(), c.payments.size()) << c.name;
    for (size_t i = 0; i < c.payments.size(); ++i) {
      EXPECT_EQ(entry.payments[i].paymentTypeId, QString::fromLatin1(c.payments[i].typeId)) << c.name << i;
      EXPECT_DOUBLE_EQ(entry.payments[i].sum, c.payments[i].sum) << c.name << i;
      EXPECT_EQ(entry.payments[i].isReversed, c.payments[i].reversed) << c.name << i;
    }
  }
}

TEST_F(OrderListEntryTest, PaymentsReadFromStoredRowsWithoutAParentAreListed) {
  // A payment the terminal stores has no parent: the column comes back null
  // or missing, or (rows written before) as the text "null".
  const Json stored[] = {Json{{"id", "1"}, {"pricetypeid", "1"}, {"sum", 12}, {"parentid", nullptr}},
                         Json{{"id", "2"}, {"pricetypeid", "2"}, {"sum", 8}},
                         Json{{"id", "3"}, {"pricetypeid", "1"}, {"sum", 5}, {"parentid", "null"}}};
  std::vector<TOrderPriceType> rows;
  for (const Json& row : stored) rows.push_back(TOrderPriceType::fromJson(row));
  // A null column and a missing one both read as no parent.
  EXPECT_FALSE(rows[0].parentid.has_value());
  EXPECT_FALSE(rows[1].parentid.has_value());
  // A missing parent is left out when the row is written back, not written as null.
  EXPECT_FALSE(rows[0].toJson().contains("parentid"));
  const SOrderList entry = orderListBuild(orderListOrder("1", 25, rows));
  // All three rows count as payments of their own, including the one with the text "null"; taken
  // as a parent id, that text would point to a payment that does not exist.
  ASSERT_EQ(entry.payments.size(), 3u);
  EXPECT_EQ(entry.payments[0].paymentTypeId, QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(entry.payments[1].sum, 8);
  // 25 - (12 + 8 + 5) = 0.
  EXPECT_DOUBLE_EQ(entry.leftToPay, 0);
}

// A card payment stored without a tip preset: its column comes back null,
// missing, empty or (rows written before) as the text "null". It carries no
// tip, so a closed order waits for one and an open one lists no tips.
TEST_F(OrderListEntryTest, AStoredCardPaymentWithoutATipPresetCarriesNoTip) {
  const Json tipIds[] = {Json(nullptr), Json("null"), Json(""), Json(" ")};
  // The first row has no tip_id column at all; the loop adds one row for each of the four other
  // forms.
  std::vector<Json> stored = {Json{{"id", "1"}, {"pricetypeid", "2"}, {"sum", 10}, {"tip_amount", "0"}}};
  for (const Json& tipId : tipIds)
    stored.push_back(
        Json{{"id", "1"}, {"pricetypeid", "2"}, {"sum", 10}, {"tip_amount", "0"}, {"tip_id", tipId}});
  for (const Json& row : stored) {
    // Prints the row with any failure, since the five differ in one column only.
    SCOPED_TRACE(row.dump());
    const TOrderPriceType payment = TOrderPriceType::fromJson(row);
    const SOrderList open = orderListBuild(orderListOrder("0", 25, {payment}));
    EXPECT_FALSE(open.hasCardTips);
    ASSERT_EQ(open.payments.size(), 1u);
    // Whichever form was stored, the entry shows "0", the usual id for no tip.
    EXPECT_EQ(open.payments[0].tipId, QStringLiteral("0"));
    const SOrderList closed = orderListBuild(orderListOrder("1", 10, {payment}));
    EXPECT_FALSE(closed.hasCardTips);
    EXPECT_TRUE(closed.hasPendingTips);
    EXPECT_EQ(closed.status, OrderStatusType::pendingTips);
  }
}

TEST_F(OrderListEntryTest, VoidedLinesShowOnceAndPartialVoidsShowBoth) {
  const SOrderList full = orderListBuild(
      orderListOrder("1", 0, {}, {orderListLine("10", 2), orderListLine("11", -2, "10")}));
  ASSERT_EQ(full.tOrdersToDisplay.size(), 1u);
  EXPECT_EQ(full.tOrdersToDisplay[0].id, QStringLiteral("10"));
  EXPECT_TRUE(full.tOrdersToDisplay[0].isVoided);
  EXPECT_FALSE(full.canRefund);

  const SOrderList partial = orderListBuild(
      orderListOrder("1", 0, {}, {orderListLine("10", 2), orderListLine("11", -1, "10")}));
  ASSERT_EQ(partial.tOrdersToDisplay.size(), 2u);
  EXPECT_FALSE(partial.tOrdersToDisplay[0].isVoided);
  EXPECT_TRUE(partial.canRefund);

  // A closed child order (an earlier refund) leaves nothing to refund.
  EXPECT_FALSE(orderListBuild(orderListOrder("1", 0, {}, {orderListLine("10", 2)}), {AOrder{}}).canRefund);
}

// Building sets isVoided and moves modifiers under their parent. It must do so on its own copy:
// otherwise a second build from the same order would start from changed lines.
TEST_F(OrderListEntryTest, BuildingTwiceLeavesTheOrderAsItWas) {
  const AOrder order = orderListOrder(
      "1", 0, {}, {orderListLine("10", 2), orderListLine("12", 1, "0", "10"), orderListLine("11", -2, "10")});
  const SOrderList first = orderListBuild(order);
  const SOrderList second = orderListBuild(order);
  EXPECT_EQ(order.tOrders.size(), 3u);
  for (const TOrder& line : order.tOrders) {
    EXPECT_FALSE(line.isVoided) << line.id.toStdString();
    EXPECT_TRUE(line.modifiers.empty()) << line.id.toStdString();
  }
  for (const SOrderList* entry : {&first, &second}) {
    ASSERT_EQ(entry->aOrder.tOrders.size(), 2u);
    EXPECT_EQ(entry->aOrder.tOrders[0].modifiers.size(), 1u);
    EXPECT_TRUE(entry->aOrder.tOrders[0].isVoided);
  }
}

TEST_F(OrderListEntryTest, LookupsAndTheRightToEdit) {
  AOrder mine = orderListOrder("0", 0, {});
  const SOrderList own = orderListBuild(mine);
  // The order belongs to employee 1, who is also the signed-in one in the default context.
  EXPECT_TRUE(own.canEdit);
  EXPECT_EQ(own.clientName, QStringLiteral("Ann"));
  EXPECT_EQ(own.tableName, QStringLiteral("T3"));
  EXPECT_EQ(own.employee.fio, QStringLiteral("Waiter 1"));

  AOrder other = mine;
  // Three ids the lookups do not know. A missing employee gets a placeholder with id "0", while
  // client and table become empty names.
  other.dOrder.employeeid = QStringLiteral("44");
  other.dOrder.clientid = QStringLiteral("6");
  other.dOrder.objectid = QStringLiteral("0");
  const SOrderList foreign = orderListBuild(other);
  EXPECT_FALSE(foreign.canEdit);
  EXPECT_EQ(foreign.employee.id, QStringLiteral("0"));
  EXPECT_EQ(foreign.employee.fio, QStringLiteral("No Employee"));
  EXPECT_EQ(foreign.clientName, QString());
  EXPECT_EQ(foreign.tableName, QString());
  // The same foreign order becomes editable once the last context value grants the right.
  EXPECT_TRUE(orderListBuild(other, {}, {QStringLiteral("2"), QStringLiteral("1"), true}).canEdit);
}

TEST_F(OrderListEntryTest, PrintedLinesGroupByTheirTime) {
  // printedFlag is a number, not a yes or no: 1 and 2 below both count as printed, 0 does not.
  auto printed = [](const char* id, const char* dt, qint64 printedFlag) {
    TOrder line = orderListLine(id, 1);
    line.dt = QString::fromLatin1(dt);
    line.printed = printedFlag;
    return line;
  };
  const auto groups = OrderListEntries::groupByPrintTime({
      printed("1", "2024-05-01 12:30:00", 1),
      printed("2", "2024-05-01 12:31:00", 0),
      printed("3", "2024-05-01 12:45:10", 1),
      printed("4", "2024-05-01 12:30:00", 2),
  });
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first, QStringLiteral("12:30:00"));
  ASSERT_EQ(groups[0].second.size(), 2u);
  EXPECT_EQ(groups[0].second[1].id, QStringLiteral("4"));
  EXPECT_EQ(groups[1].first, QStringLiteral("12:45:10"));
}

TEST_F(OrderListEntryTest, LocalSortByTimeOrTotalKeepsTies) {
  auto entry = [](const char* id, const char* created, double total) {
    SOrderList e;
    e.aOrder.dOrder.id = QString::fromLatin1(id);
    e.aOrder.dOrder.creationdt = QString::fromLatin1(created);
    e.aOrder.dOrder.totalsum = total;
    return e;
  };
  // Orders 1 and 3 share the total 5 and are the tie in the checks by total.
  const std::vector<SOrderList> entries = {entry("1", "2026-03-02 10:00:00", 5), entry("2", "2026-03-02 09:00:00", 9),
                                           entry("3", "2026-03-02 11:00:00", 5)};
  // sortedOrder returns positions and leaves the entries where they are; this turns the positions
  // into ids.
  const auto ids = [&](const std::vector<size_t>& order) {
    QStringList out;
    for (size_t i : order) out << entries[i].aOrder.dOrder.id;
    return out;
  };
  using F = OrderListSortField;
  using D = OrderListSortDirection;
  EXPECT_EQ(ids(OrderListEntries::sortedOrder(entries, F::time, D::asc)), (QStringList{"2", "1", "3"}));
  EXPECT_EQ(ids(OrderListEntries::sortedOrder(entries, F::time, D::desc)), (QStringList{"3", "1", "2"}));
  EXPECT_EQ(ids(OrderListEntries::sortedOrder(entries, F::total, D::asc)), (QStringList{"1", "3", "2"}));
  // Ties keep their given order in both directions. Descending gives 2, 1, 3; simply reversing the
  // ascending result 1, 3, 2 would give 2, 3, 1.
  EXPECT_EQ(ids(OrderListEntries::sortedOrder(entries, F::total, D::desc)), (QStringList{"2", "1", "3"}));
}

}  // namespace
