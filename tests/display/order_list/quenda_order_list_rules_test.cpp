/*
 * Checks the rules behind the Quenda order list as plain function calls, with no window, server or
 * database. A small builder makes list entries from short texts, the static rule functions take
 * them, and the tests compare the returned positions, labels, marks and flags with literal values.
 * The English texts are loaded before each test because many expected values are labels. State
 * passes between calls only where a test hands a result back in, as with the chosen sort.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/order_list/quenda/quenda_order_list_rules.h"

namespace {

class QuendaOrderListRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // An empty idout stands for an order that has no number. The key becomes the order id and,
  // behind a "9", the client id, so "a" gives client "9a".
  static SOrderList entry(const char* key, std::optional<QString> idout, const char* created, const char* table,
                          const char* client, const char* server) {
    SOrderList e;
    e.aOrder.dOrder.id = QString::fromLatin1(key);
    e.aOrder.dOrder.idout = std::move(idout);
    e.aOrder.dOrder.creationdt = QString::fromLatin1(created);
    e.aOrder.dOrder.clientid = QStringLiteral("9") + QString::fromLatin1(key);
    e.tableName = QString::fromLatin1(table);
    e.clientName = QString::fromLatin1(client);
    e.employee.fio = QString::fromLatin1(server);
    return e;
  }
};

TEST_F(QuendaOrderListRulesTest, EachOfTheTenSortsOrdersByItsColumnsValueAndBadOrderNumbersGoLast) {
  // The client ids run against the names, the time texts against the times.
  const std::vector<SOrderList> entries{
      entry("a", QStringLiteral("12"), "2026-03-02T10:00:00", "T2", "Cleo", "Mei"),
      entry("b", QStringLiteral("3"), "2026-03-02 9:30:00", "", "Abe", "Anna"),
      entry("c", std::nullopt, "2026-03-02 11:00:00", "T10", "Bob", "Zed"),
      entry("d", QStringLiteral("x7"), "2026-03-01 23:00:00", "A1", "", "Boris"),
      entry("e", QStringLiteral("100"), "2026-03-02 08:00:00", "T2", "Dan", "Anna")};
  using S = QuendaOrdersListSort;
  // The expected order is written as the one-letter ids joined together: "bdeac" means b first and
  // c last.
  struct Case {
    S sort;
    const char* order;
  };
  // "b"'s time text has a one-digit hour: unreadable, so the oldest.
  const std::vector<Case> cases{{S::timeASC, "bdeac"},  {S::timeDESC, "caedb"},  {S::idOutASC, "baecd"},
                                {S::idOutDESC, "eabcd"}, {S::tableASC, "bdcae"}, {S::tableDESC, "aecdb"},
                                {S::clientASC, "dbcae"}, {S::clientDESC, "eacbd"}, {S::waiterASC, "bedac"},
                                {S::waiterDESC, "cadbe"}};
  // The rule returns positions into entries, so the ids are looked up through them. Numbers
  // compare as numbers (3, 12, 100), and c without a number and d with "x7" stay last in both
  // directions. Tables compare as text, so T10 comes before T2. Equal values keep their list order
  // both ways: a stays before e for T2, which means descending is not simply ascending reversed.
  for (const Case& c : cases) {
    QString got;
    for (size_t i : QuendaOrderListRules::sorted(entries, c.sort)) got += entries[i].aOrder.dOrder.id;
    EXPECT_EQ(got, QString::fromLatin1(c.order)) << static_cast<int>(c.sort);
  }
}

TEST_F(QuendaOrderListRulesTest, TheHeaderTurnsItsColumnFromAscendingToDescendingAndMarksOnlyThatColumn) {
  using C = QuendaOrderListRules::Column;
  using M = QuendaOrderListRules::Mark;
  // No sort is chosen at first, so no column carries a mark and the first tap gives ascending.
  // Each result is fed into the next call, since the rule keeps no state of its own.
  std::optional<QuendaOrdersListSort> sort;
  EXPECT_EQ(QuendaOrderListRules::mark(sort, C::time), M::none);
  sort = QuendaOrderListRules::nextSort(sort, C::time);
  EXPECT_EQ(*sort, QuendaOrdersListSort::timeASC);
  sort = QuendaOrderListRules::nextSort(sort, C::time);
  EXPECT_EQ(*sort, QuendaOrdersListSort::timeDESC);
  EXPECT_EQ(QuendaOrderListRules::mark(sort, C::time), M::descending);
  // Another column starts again at ascending, whatever direction the previous column had.
  sort = QuendaOrderListRules::nextSort(sort, C::waiter);
  EXPECT_EQ(*sort, QuendaOrdersListSort::waiterASC);
  EXPECT_EQ(QuendaOrderListRules::mark(sort, C::waiter), M::ascending);
  EXPECT_EQ(QuendaOrderListRules::mark(sort, C::time), M::none);
}

TEST_F(QuendaOrderListRulesTest, SearchFilterChoicesRangeAndWidthRules) {
  // An empty search is allowed, as are whole, decimal and negative numbers. A letter anywhere, or
  // a lone space, is refused.
  for (const char* ok : {"", "12", "12.5", "-3"}) EXPECT_TRUE(QuendaOrderListRules::validSearch(QString::fromLatin1(ok))) << ok;
  for (const char* bad : {"A1", "12a", " "}) EXPECT_FALSE(QuendaOrderListRules::validSearch(QString::fromLatin1(bad))) << bad;

  SObjectWithOrderId inRoom;
  inRoom.id = QStringLiteral("11");
  inRoom.name = QStringLiteral("A1");
  inRoom.location_name = QStringLiteral("Hall");
  SObjectWithOrderId alone;
  alone.id = QStringLiteral("12");
  alone.name = QStringLiteral("B2");
  // The room is added in brackets only when the table has one. The choices keep the order of the
  // tables passed in.
  const auto tables = QuendaOrderListRules::tableChoices({inRoom, alone});
  EXPECT_EQ(tables[0].text, QStringLiteral("A1 (Hall)"));
  EXPECT_EQ(tables[1].text, QStringLiteral("B2"));
  const auto types = QuendaOrderListRules::typeChoices();
  // The size is asserted first, because front and back must not be called on an empty list.
  ASSERT_EQ(types.size(), 7u);
  EXPECT_EQ(types.front().text, QStringLiteral("All types"));
  EXPECT_EQ(types.back().value, QString::number(static_cast<int>(DOrderType::kiosk)));

  // The limit is inclusive: 800 is the first width that shows both parts.
  EXPECT_FALSE(QuendaOrderListRules::sideBySide(799));
  EXPECT_TRUE(QuendaOrderListRules::sideBySide(800));
  const QDateTime start(QDate(2026, 3, 2), QTime(9, 0));
  // A range whose start and end are equal is accepted; an end one minute before the start gives a
  // refusal.
  EXPECT_FALSE(QuendaOrderListRules::rangeRefusal(start, start));
  EXPECT_TRUE(QuendaOrderListRules::rangeRefusal(start, start.addSecs(-60)));
}

TEST_F(QuendaOrderListRulesTest, TheMenusOfferTransferOnlyWhereItCanStartAndTheVoidChecksThePayments) {
  SOrderList counter = entry("a", QStringLiteral("1"), "", "", "", "");
  counter.aOrder.dOrder.order_type = DOrderType::quickOrder;
  counter.aOrder.dOrder.objectid = QStringLiteral("0");
  SOrderList atTable = counter;
  atTable.aOrder.dOrder.order_type = DOrderType::tableService;
  atTable.aOrder.dOrder.objectid = QStringLiteral("11");
  SObjectWithOrderId table;
  table.id = QStringLiteral("11");
  SObjectWithOrderId none;
  none.id = QStringLiteral("0");
  auto labels = [](const std::vector<QuendaOrderListRules::Action>& actions) {
    QStringList out;
    for (auto a : actions) out << QuendaOrderListRules::actionLabel(a);
    return out;
  };
  // The album menu decides on transfer from the order alone, without a list of tables, while the
  // portrait menu below also needs the order's table to be in the list it is given.
  EXPECT_EQ(labels(QuendaOrderListRules::albumActions(counter)),
            (QStringList{"Open Order", "Void", "Reprint", "Assign to another employee"}));
  EXPECT_EQ(labels(QuendaOrderListRules::albumActions(atTable)),
            (QStringList{"Open Order", "Void", "Reprint", "Transfer order", "Assign to another employee"}));
  EXPECT_FALSE(QuendaOrderListRules::orderTable(atTable, {}));
  EXPECT_FALSE(QuendaOrderListRules::orderTable(atTable, {none}));
  // The table is found by matching its id to the order's objectid, here "11". The result carries
  // the order's id "a" in order_id, which the table passed in did not have.
  EXPECT_EQ(QuendaOrderListRules::orderTable(atTable, {table})->order_id, QStringLiteral("a"));
  EXPECT_EQ(labels(QuendaOrderListRules::portraitActions(atTable, {table})),
            (QStringList{"Open Order", "Void", "Transfer order", "Reprint", "Assign to another employee"}));
  EXPECT_EQ(labels(QuendaOrderListRules::portraitActions(atTable, {none})),
            (QStringList{"Open Order", "Void", "Reprint", "Assign to another employee"}));
  EXPECT_EQ(labels(QuendaOrderListRules::portraitActions(counter, {none})),
            (QStringList{"Open Order", "Void", "Reprint", "Assign to another employee"}));

  // Without a table name the order type's label is shown; with one, the name is.
  EXPECT_EQ(QuendaOrderListRules::tableOrType(counter), QStringLiteral("Quick order"));
  EXPECT_EQ(QuendaOrderListRules::tableOrType(entry("b", std::nullopt, "", "T1", "", "")), QStringLiteral("T1"));

  // What counts is the sum of the rows, not their number: no rows and 10 with -10 are both
  // settled, 10 alone is not.
  AOrder order;
  EXPECT_TRUE(QuendaOrderListRules::paymentsSettled(order));
  TOrderPriceType paid;
  paid.sum = 10;
  TOrderPriceType voided;
  voided.sum = -10;
  order.tOrderPriceTypes = {paid, voided};
  EXPECT_TRUE(QuendaOrderListRules::paymentsSettled(order));
  order.tOrderPriceTypes = {paid};
  EXPECT_FALSE(QuendaOrderListRules::paymentsSettled(order));
  order.tOrders.resize(2);
  order.tOrders[0].note = QStringLiteral("hot ");
  // The reason is appended directly to a note the line already has, so the space in "hot Spilled"
  // comes from the note itself. Both lines come back selected.
  const AOrder removed = QuendaOrderListRules::voidedWithReason(order, QStringLiteral("Spilled"));
  EXPECT_EQ(removed.tOrders[0].note, QStringLiteral("hot Spilled"));
  EXPECT_EQ(removed.tOrders[1].note, QStringLiteral("Spilled"));
  EXPECT_TRUE(removed.tOrders[0].isSelected && removed.tOrders[1].isSelected);
}

}  // namespace
