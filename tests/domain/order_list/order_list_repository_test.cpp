/*
 * Loads order lists through the repository and checks both ends: the searches the server received
 * and the entries built from its answers. The tests cover paging, the list each edition searches,
 * filters, the choice lists and the effect of closed children on refunds. Each one puts rows on
 * the server or in the local database first, and the loads ask for the day made by day(). Ids are
 * mostly compared as ordered lists, so a wrong sort fails as well as a wrong selection.
 */
#include <map>

#include "domain/order_list/order_list_fixture.h"

namespace {

// Six of the nine orders match, which makes three pages of two. The last page is full, so the
// exact count of three also shows that no further, empty page is asked for.
TEST_F(OrderListRepositoryTest, ClosedSearchReadsEveryPageInTheServersOrder) {
  orders().setPageSize(2);
  serverOrder("101", "1", "2026-03-02 09:00:00", "2026-03-02 10:00:00", {{"1", 20}});
  serverOrder("102", "1", "2026-03-02 09:10:00", "2026-03-02 10:10:00", {{"2", 20}});
  serverOrder("103", "1", "2026-03-02 09:20:00", "2026-03-02 10:20:00", {{"1", 7}});
  serverOrder("104", "1", "2026-03-02 09:30:00", "2026-03-02 10:30:00");
  serverOrder("105", "1", "2026-03-01 09:00:00", "2026-03-01 10:00:00");
  serverOrder("106", "1", "2026-03-02 09:40:00", "2026-03-02 10:40:00", {}, "0", "2");
  serverOrder("107", "0", "2026-03-02 09:50:00");
  serverOrder("108", "1", "2026-03-02 09:55:00", "2026-03-02 11:00:00");
  serverOrder("109", "1", "2026-03-02 09:56:00", "2026-03-02 11:10:00");

  OrderListLoadRequest request = day(OrderListType::closed);
  // Set explicitly because a request without it comes back newest first, as the filter test below
  // expects with 303 before 301.
  request.selectedSort = SortType::ascending;
  const OrderListLoadResponse response = run(repository->loadOrderList(request));

  // 105 closed the day before, 106 is Boris's, 107 is open.
  EXPECT_EQ(orderListIds(response), (QStringList{"101", "102", "103", "104", "108", "109"}));
  EXPECT_EQ(response.listType, OrderListType::closed);
  const QList<RecordedRequest> pages = server.requestsTo(kOrderListSearch);
  // Must stop the test on failure, as the loop below indexes three pages.
  ASSERT_EQ(pages.size(), 3);
  for (int page = 0; page < 3; ++page) EXPECT_EQ(pages[page].json()["page"].get<int>(), page);
  const Json body = pages[0].json();
  // Compared character by character, double spaces included. The date range applies to dtclose,
  // and the employee id comes from signedIn because mayViewOthers is false.
  EXPECT_EQ(QString::fromStdString(body["condition"]["d_order"].get<std::string>()),
            QStringLiteral("`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=1  AND `dtclose` >= "
                           "'2026-03-02 00:00:00.000' AND `dtclose` <= '2026-03-02 23:59:59.000' AND "
                           "`idautomated_point` = '1'"));
  // Sorting goes by creation time although the range above goes by closing time.
  EXPECT_EQ(body["sort"], Json::array({"creationdt ASC"}));
  EXPECT_EQ(QString::fromStdString(body["condition"]["t_order_price_type"].get<std::string>()), QString());

  // 102 was paid by card without a tip.
  EXPECT_EQ(response.sOrderList[1].status, OrderStatusType::pendingTips);
  // The server's order carries only the ids 5, 11 and 1; the names are those of the local rows
  // with these ids.
  EXPECT_EQ(response.sOrderList[0].clientName, QStringLiteral("Ann"));
  EXPECT_EQ(response.sOrderList[0].tableName, QStringLiteral("A1"));
  EXPECT_EQ(response.sOrderList[0].employee.fio, QStringLiteral("Anna"));
}

// Runs each case against the same six orders. The list searched can differ from the one requested:
// for Quenda, pending tips is searched as closed, which finds 202 and 203, and is then narrowed to
// 202, the one paid by card.
TEST_F(OrderListRepositoryTest, EditionsSearchAndKeepTheirOwnLists) {
  // Opened before the range and still expected wherever open orders are listed, while 204, closed
  // before the range, is expected nowhere.
  serverOrder("201", "0", "2026-02-20 09:00:00");
  serverOrder("202", "1", "2026-03-02 09:00:00", "2026-03-02 10:00:00", {{"2", 20}});
  serverOrder("203", "1", "2026-03-02 09:10:00", "2026-03-02 10:10:00", {{"1", 20}});
  serverOrder("204", "1", "2026-02-20 09:10:00", "2026-02-20 10:10:00");
  serverOrder("205", "0", "2026-03-02 09:20:00");
  // A refund of 202, closed in the range: found by the search of both, never an entry.
  serverOrder("206", "-2", "2026-03-02 09:30:00", "2026-03-02 10:30:00", {{"2", -5}}, "202");

  struct Case {
    const char* name;
    AppInterface edition;
    OrderListType requested;
    OrderListType searched;
    QStringList ids;
  };
  const Case cases[] = {
      {"Quenda all searches closed orders and keeps them all", AppInterface::quenda, OrderListType::all,
       OrderListType::closed, {"202", "203"}},
      {"Quenda pending tips keeps closed ones waiting for a tip", AppInterface::quenda, OrderListType::pendingTips,
       OrderListType::closed, {"202"}},
      {"Quenda open stays open", AppInterface::quenda, OrderListType::open, OrderListType::open, {"201", "205"}},
      {"Tovel searches closed orders for all", AppInterface::tovel, OrderListType::all, OrderListType::closed,
       {"202", "203"}},
      {"Yorv all: every open order and those closed in the range", AppInterface::yorv, OrderListType::all,
       OrderListType::all, {"201", "202", "203", "205"}},
      {"Yorv closed keeps the closed ones of the range", AppInterface::yorv, OrderListType::closed,
       OrderListType::closed, {"202", "203"}},
      {"Velmar pending tips asks for untipped card payments", AppInterface::velmarpos, OrderListType::pendingTips,
       OrderListType::pendingTips, {"202"}},
      {"Velmar open ignores the dates", AppInterface::velmarpos, OrderListType::open, OrderListType::open,
       {"201", "205"}},
  };
  for (const Case& c : cases) {
    // The repository from SetUp serves all the cases; it sees the new edition through the closure
    // that reads this member.
    edition = c.edition;
    OrderListLoadRequest request = day(c.requested);
    request.selectedSort = SortType::ascending;
    const OrderListLoadResponse response = run(repository->loadOrderList(request));
    EXPECT_EQ(orderListIds(response), c.ids) << c.name;
    // The response reports the list that was searched, not the one asked for.
    EXPECT_EQ(response.listType, c.searched) << c.name;
  }
}

TEST_F(OrderListRepositoryTest, FiltersNarrowTheSearchAndAQuoteStaysInThePattern) {
  // Anna is signed in but 301 and 303 are Boris's, so without this right the search would be
  // limited to her own 302.
  mayViewOthers = true;
  serverOrder("301", "0", "2026-03-02 09:00:00", "", {{"1", 20}}, "0", "2");
  serverOrder("302", "0", "2026-03-02 09:10:00", "", {{"2", 20}}, "0", "1");
  // Put directly because serverOrder would copy the id into idout, and this order needs a quote
  // there. It also has no payment row, which the cancelled filter below relies on.
  account->putRows(QStringLiteral("d_order"),
                   Json::array({Json{{"id", "303"}, {"idout", "A'7"}, {"closed", "0"}, {"employeeid", "2"},
                                     {"objectid", "11"}, {"idautomated_point", "1"}, {"parentid", "0"},
                                     {"order_type", 1}, {"totalsum", 0}, {"mark_deleted", "0"},
                                     {"creationdt", "2026-03-02 09:20:00"}}}));

  OrderListLoadRequest byEmployee = day(OrderListType::open);
  SEmployee boris;
  boris.id = QStringLiteral("2");
  byEmployee.selectedEmployee = boris;
  EXPECT_EQ(orderListIds(run(repository->loadOrderList(byEmployee))), (QStringList{"303", "301"}));

  OrderListLoadRequest byType = day(OrderListType::open);
  // The payment filter travels as a condition of its own on the payment table, beside the one on
  // orders. Only 302 has a payment of type 2.
  byType.selectedPriceType = STypesPayment{QStringLiteral("2"), QStringLiteral("Card"), {}, {}};
  EXPECT_EQ(orderListIds(run(repository->loadOrderList(byType))), (QStringList{"302"}));
  EXPECT_EQ(QString::fromStdString(
                server.requestsTo(kOrderListSearch).last().json()["condition"]["t_order_price_type"].get<std::string>()),
            QStringLiteral("`pricetypeid`=2 "));

  OrderListLoadRequest cancelled = day(OrderListType::open);
  // The id -1 belongs to the entry that getPriceTypes appends, not to a stored payment type. It
  // finds 303, which has no payments and a total of 0, and passes over 301 and 302, which were
  // paid.
  cancelled.selectedPriceType = STypesPayment{QStringLiteral("-1"), QStringLiteral("Cancelled order"), {}, {}};
  EXPECT_EQ(orderListIds(run(repository->loadOrderList(cancelled))), (QStringList{"303"}));

  OrderListLoadRequest quote = day(OrderListType::open);
  // The quote is looked for inside idout, and only "A'7" contains one. If it ended the pattern
  // early, the condition would no longer be well formed. The log check after it covers all four
  // loads so far.
  quote.selectedOrderIdOut = QStringLiteral("'");
  EXPECT_EQ(orderListIds(run(repository->loadOrderList(quote))), (QStringList{"303"}));
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join(u'\n').toStdString();

  // A table filter that is no id is refused before anything is sent.
  server.clearRequests();
  OrderListLoadRequest forged = day(OrderListType::open);
  SObjectWithOrderId table;
  // Begins with the valid id of A1, so looking at the leading digits alone would accept it; the
  // whole text has to be an id.
  table.id = QStringLiteral("11 OR 1=1");
  forged.selectedTable = table;
  // The exception has to come out of the awaited load through run(), not be turned into an empty
  // list.
  EXPECT_THROW(run(repository->loadOrderList(forged)), std::invalid_argument);
  EXPECT_TRUE(server.requestsTo(kOrderListSearch).isEmpty());
}

TEST_F(OrderListRepositoryTest, ChoiceListsStartWithTheirAllEntriesAndAreReadOnce) {
  const std::vector<SEmployee> employees = run(repository->getEmployees());
  // The "all" entry with id 0, Anna and Boris; employee 3 is marked deleted and left out.
  ASSERT_EQ(employees.size(), 3u);
  EXPECT_EQ(employees[0].id, QStringLiteral("0"));
  EXPECT_EQ(employees[0].fio, AppLocalizations::instance().text(u"orderListHintsAllEmployees"));

  const std::vector<SObjectWithOrderId> tables = run(repository->getTables());
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(tables[0].id, QStringLiteral("0"));
  EXPECT_EQ(tables[0].name, AppLocalizations::instance().text(u"orderListHintsAllTables"));
  EXPECT_EQ(tables[1].name, QStringLiteral("A1"));
  EXPECT_EQ(tables[2].name, QStringLiteral("B2"));

  const std::vector<STypesPayment> types = run(repository->getPriceTypes());
  QStringList names;
  for (const STypesPayment& type : types) names << type.id + u':' + type.name;
  // The stored types stand between two added entries, "all" first and "cancelled" last. The
  // English names depend on the language loaded in SetUp.
  EXPECT_EQ(names, (QStringList{"0:All Payments", "1:Cash", "2:Card", "-1:Cancelled order"}));

  localRow("s_types_of_payment", Json{{"id", "4"}, {"name", "Voucher"}, {"mark_deleted", "0"}});
  // Still the four entries of the first read; reading the table again would give five with
  // Voucher.
  EXPECT_EQ(run(repository->getPriceTypes()).size(), 4u);

  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_types_of_payment")));
  // A new repository is needed because the first one keeps the list it has read. With the table
  // empty, just the two added entries remain.
  OrderListRepository fresh(services());
  const std::vector<STypesPayment> none = run(fresh.getPriceTypes());
  ASSERT_EQ(none.size(), 2u);
  EXPECT_EQ(none.front().name, QStringLiteral("All Payments"));
  EXPECT_EQ(none.back().name, QStringLiteral("Cancelled order"));
}

}  // namespace

// Each order is read into its entry once: an order's closed children still
// count for it when they come before it in the answer.
TEST_F(OrderListRepositoryTest, AnOrderWithAClosedChildCannotBeRefundedWhereverTheChildComes) {
  // Child 201 is created before its parent 202, and child 204 after its parent 203. Whichever way
  // the list is sorted, one child comes ahead of its parent and the other behind it.
  serverOrder("201", "1", "2026-03-02 09:00:00", "2026-03-02 09:30:00", {}, "202");
  serverOrder("202", "1", "2026-03-02 09:10:00", "2026-03-02 10:00:00");
  serverOrder("203", "1", "2026-03-02 09:20:00", "2026-03-02 10:10:00");
  serverOrder("204", "1", "2026-03-02 09:40:00", "2026-03-02 10:20:00", {}, "203");
  for (const char* order : {"201", "202", "203", "204"}) {
    // All four orders get the same single line that was not refused, so the closed child is what
    // sets 202 and 203 apart from 201 and 204.
    account->putRows(QStringLiteral("t_order"),
                     Json::array({Json{{"id", std::string(order) + "1"},
                                       {"orderid", order},
                                       {"parentid", "0"},
                                       {"refuse_id", "0"},
                                       {"quantity", 1},
                                       {"name", "Soup"}}}));
  }
  for (SortType sort : {SortType::ascending, SortType::descending}) {
    OrderListLoadRequest request = day(OrderListType::closed);
    request.selectedSort = sort;
    const OrderListLoadResponse response = run(repository->loadOrderList(request));
    // Keyed by id, so the comparison does not depend on the sort, yet a missing or extra order
    // still fails it. The children are expected as entries of their own.
    std::map<QString, bool> refundable;
    for (const SOrderList& entry : response.sOrderList) refundable[entry.aOrder.dOrder.id] = entry.canRefund;
    const std::map<QString, bool> expected = {{"201", true}, {"202", false}, {"203", false}, {"204", true}};
    EXPECT_EQ(refundable, expected) << (sort == SortType::ascending ? "ascending" : "descending");
  }
}
