/*
 * Searches seeded demo payments over a simulated back office, first through the data source and
 * then through the repository built on it. A query becomes a JSON body with one condition for
 * payments and one for orders; the tests read that body back from the recorded requests, or check
 * the rows that the simulated server picked with it. The repository tests add name lookups, child
 * payments and the employee restriction, fed by small coroutine stubs. The last test needs no
 * server and checks the voided rule on amounts alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/repositories/transactions_repository.h"
#include "data/sources/remote/transactions_data_source.h"
#include "support/back_office_payments.h"
#include "support/orders_back_office_fixture.h"

namespace {

constexpr const char* kSearchPath = "/api/v1.9/orders/payments/search";
constexpr const char* kVoidedPath = "/api/v1.9/orders/payments/search/voided";

// The demo payments against the simulated back office, searched as the
// transactions list searches them.
class TransactionsSearchTest : public OrdersBackOfficeTest {
 protected:
  // The base has to run first: seeding uses its account, and the clock that places the payments
  // inside week().
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    BackOfficePayments::seedDemo(*account, clock->now());
  }

  // The demo week up to today's end.
  TransactionsQuery week() const {
    // The second value of each bound is the microseconds beyond the QDateTime's milliseconds: 999
    // ms and 999 µs give .999999, so a payment in the last millisecond of today is still found.
    TransactionsQuery q;
    const QDate today = clock->now().date();
    q.from = {QDateTime(today.addDays(-7), QTime(0, 0)), 0};
    q.to = {QDateTime(today, QTime(23, 59, 59, 999)), 999};
    return q;
  }

  QStringList idsOf(const std::vector<TransactionModel>& rows) const {
    QStringList ids;
    for (const TransactionModel& r : rows) ids << r.tOrderPriceType.id.value_or(QString());
    return ids;
  }
  // Keeps the payments that stand alone, in reply order. A missing parentid counts as "0", which
  // means no parent; rows with another parentid are refunds or voids under a payment.
  QStringList topIds(const std::vector<TransactionModel>& rows) const {
    QStringList ids;
    for (const TransactionModel& r : rows)
      if (r.tOrderPriceType.parentid.value_or("0") == QLatin1String("0"))
        ids << r.tOrderPriceType.id.value_or(QString());
    return ids;
  }

  TransactionsDataSourceImpl source;
};

TEST_F(TransactionsSearchTest, TheBodyCarriesTheConditionsSortAndPageWithTheBearerToken) {
  TransactionsQuery q;
  q.from = {QDateTime(QDate(2024, 5, 1), QTime(0, 0)), 0};
  q.to = {QDateTime(QDate(2024, 5, 7), QTime(23, 59, 59, 999)), 999};
  q.employeeId = QStringLiteral("7");
  q.paymentTypeId = QStringLiteral("2");
  q.tipsFilter = TipsFilterType::hasTips;
  q.sortField = TransactionSortField::tips;
  q.sortDirection = SortDirection::asc;
  run(source.getTransactions(q));
  const QList<RecordedRequest> sent = server.requestsTo(kSearchPath);
  // An assertion that stops the test, because sent[0] below needs an element.
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].header("Authorization"), QStringLiteral("Bearer ") + pref("token"));
  const Json body = sent[0].json();
  // The lower bound has no microseconds and prints three decimals, the upper one prints six.
  // Numbers such as the payment type go in quoted, the tips test compares with a bare 0.
  EXPECT_EQ(
      json::textForm(body["condition"]["t_order_price_type"]),
      QStringLiteral("`dt` >= \"2024-05-01T00:00:00.000\" AND `dt` <= \"2024-05-07T23:59:59.999999\" AND "
                     "`pricetypeid` = '2' AND `tip_id` != 0"));
  // The employee belongs to the order, so it goes into the d_order condition and stays out of the
  // payment one.
  EXPECT_EQ(json::textForm(body["condition"]["d_order"]), QStringLiteral("`employeeid` = '7'"));
  EXPECT_EQ(body["sort"], Json::array({"`tip_amount` ASC"}));
  EXPECT_EQ(body["page"], 0);
}

TEST_F(TransactionsSearchTest, ConditionPiecesFollowTheFilters) {
  struct Case {
    const char* name;
    std::function<void(TransactionsQuery&)> set;
    // Just the end is compared, as the start holds dates that follow the clock. An ending of
    // 999999" is the upper date bound, which shows that no further piece was added.
    const char* ending;  // of the payment condition
    Json sort;
  };
  // In the search text 5%_o'k! the signs %, _ and ! each get a ! in front, and the quote is
  // doubled to stay inside the SQL text, which gives 5!%!_o''k!!. The order id sort has a null
  // Json because no sort is sent for it.
  const Case cases[] = {
      {"all tips, date descending", [](TransactionsQuery&) {}, "999999\"", Json::array({"`dt` DESC"})},
      {"no tips", [](TransactionsQuery& q) { q.tipsFilter = TipsFilterType::noTips; }, "`tip_id` = 0",
       Json::array({"`dt` DESC"})},
      {"total ascending",
       [](TransactionsQuery& q) {
         q.sortField = TransactionSortField::total;
         q.sortDirection = SortDirection::asc;
       },
       "999999\"", Json::array({"`sum` ASC"})},
      {"order id: sorted here", [](TransactionsQuery& q) { q.sortField = TransactionSortField::orderIdOut; },
       "999999\"", Json()},
      {"search text: escaped LIKE", [](TransactionsQuery& q) { q.searchValue = QStringLiteral("5%_o'k!"); },
       "`payment_data` LIKE '%5!%!_o''k!!%' ESCAPE '!'", Json::array({"`dt` DESC"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransactionsQuery q = week();
    c.set(q);
    // body() is static, so these cases look at the request without sending one.
    const Json body = TransactionsDataSourceImpl::body(q);
    EXPECT_TRUE(json::textForm(body["condition"]["t_order_price_type"]).endsWith(QLatin1String(c.ending)))
        << json::textForm(body["condition"]["t_order_price_type"]).toStdString();
    // A body without "sort" is read as null, so one comparison covers both a sort that was sent
    // and one that was left out.
    EXPECT_EQ(body.contains("sort") ? body["sort"] : Json(), c.sort);
    EXPECT_EQ(json::textForm(body["condition"]["d_order"]), QString());
  }
  // Microseconds only when there are some.
  EXPECT_EQ(TransactionsDataSourceImpl::isoText({QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7, 20)), 0}),
            QStringLiteral("2024-05-01T09:05:07.020"));
}

TEST_F(TransactionsSearchTest, ValuesThatCouldChangeTheConditionAreRefused) {
  TransactionsQuery q = week();
  q.employeeId = QStringLiteral("1' OR '1'='1");
  EXPECT_THROW(run(source.getTransactions(q)), std::invalid_argument);
  q = week();
  q.paymentTypeId = QStringLiteral("2 OR 1=1");
  EXPECT_THROW(run(source.getTransactions(q)), std::invalid_argument);
  q = week();
  // The C++ literal holds 41 and a single backslash. Unlike the ids above, which a user does not
  // type as free text, this refusal has its own exception type with a text to show.
  q.searchValue = QStringLiteral("41\\");
  try {
    run(source.getTransactions(q));
    ADD_FAILURE() << "a backslash was sent";
  } catch (const TransactionsSearchRefused& e) {
    EXPECT_FALSE(e.localize().isEmpty());
  }
  // Checked once for all three attempts: each has to fail before its request leaves.
  EXPECT_TRUE(server.requestsTo(kSearchPath).isEmpty());
}

TEST_F(TransactionsSearchTest, TheSearchTextMatchesItselfOnTheServer) {
  // As wildcards, "%" would match any card data and "4_11" would match the run of ones in payment
  // 101's card. Empty results show that both are taken literally, and "it's" shows that a quote
  // leaves the statement readable.
  struct Case {
    QString search;
    QStringList ids;
  };
  // 4111111111111111 is payment 101's card; no card data holds "%" or "_".
  const Case cases[] = {{QStringLiteral("4111111111111111"), {QStringLiteral("880000000101")}},
                        {QStringLiteral("%"), {}},
                        {QStringLiteral("4_11"), {}},
                        {QStringLiteral("it's"), {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search.toStdString());
    TransactionsQuery q = week();
    q.searchValue = c.search;
    EXPECT_EQ(topIds(run(source.getTransactions(q))), c.ids);
  }
}

TEST_F(TransactionsSearchTest, EveryPageIsAskedOnceAndAnErrorReplyFailsTheSearch) {
  // Pages count the payments that stand alone, 3 + 3 + 1 of them. The rows under a payment come
  // along without using up a place, hence 10 rows in all.
  orders().setPageSize(3);  // 7 payments stand alone: pages 0 to 2
  const std::vector<TransactionModel> rows = run(source.getTransactions(week()));
  QList<int> pages;
  for (const RecordedRequest& r : server.requestsTo(kSearchPath)) pages << r.json()["page"].get<int>();
  EXPECT_EQ(pages, (QList<int>{0, 1, 2}));
  EXPECT_EQ(topIds(rows).size(), 7);
  EXPECT_EQ(rows.size(), 10u);  // with the three rows under payments

  // Drops the three requests recorded so far, so that the count below is that of the next search.
  server.clearRequests();
  server.reply(kSearchPath, Json{{"data", Json::array()}});
  run(source.getTransactions(week()));
  EXPECT_EQ(server.requestsTo(kSearchPath).size(), 1) << "no lastPage: one page";

  server.reply(kSearchPath, Json{{"error", "500"}, {"message", "Table is locked"}});
  // Caught by hand instead of with EXPECT_THROW, because the server's message has to arrive in the
  // exception as well.
  try {
    run(source.getTransactions(week()));
    ADD_FAILURE() << "the error reply was taken for rows";
  } catch (const TransactionApiException& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Table is locked"));
  }
}

TEST_F(TransactionsSearchTest, ARefusedTokenFailsInsteadOfListingNothing) {
  // An empty list would look like a week without payments, so the search has to throw; which
  // exception it is stays open here.
  account->revokeTokens();
  EXPECT_ANY_THROW(run(source.getTransactions(week())));
}

TEST_F(TransactionsSearchTest, OrderIdSortIsLocalAndVoidedOnlyAsksTheVoidedSearch) {
  for (const SortDirection direction : {SortDirection::asc, SortDirection::desc}) {
    TransactionsQuery q = week();
    q.sortField = TransactionSortField::orderIdOut;
    q.sortDirection = direction;
    QStringList outs;
    for (const TransactionModel& r : run(source.getTransactions(q))) {
      if (r.tOrderPriceType.parentid.value_or("0") == QLatin1String("0"))
        outs << r.dOrder.idout.value_or(QString());
    }
    // The expected order is made from the returned numbers themselves, so this checks the order
    // and not which rows came. QStrings compare as text: "10" sorts before "9".
    QStringList expected = outs;
    std::sort(expected.begin(), expected.end());
    if (direction == SortDirection::desc) std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(outs, expected);
  }
  TransactionsQuery q = week();
  q.isVoidedFullyTransctions = true;
  // The flag moves the search to the other path, and of the demo payments only the fully voided
  // one comes back.
  EXPECT_EQ(topIds(run(source.getTransactions(q))), QStringList{QStringLiteral("880000000107")});
  EXPECT_EQ(server.requestsTo(kVoidedPath).size(), 1);
}

// The repository over the same search: names, children, the tips filter and
// the employee restriction.
class TransactionsRepositoryTest : public TransactionsSearchTest {
 protected:
  // The lambdas that capture this read the fixture's fields when they are called, so a test can
  // change mayViewOthers or cardType beforehand without touching the sources.
  TrasactionsRepositoryImpl::Sources sources() {
    TrasactionsRepositoryImpl::Sources s;
    s.dataSource = std::make_shared<TransactionsDataSourceImpl>();
    s.paymentTypes = []() -> QCoro::Task<std::vector<STypesPayment>> {
      co_return std::vector<STypesPayment>{{.id = "1", .name = "Cash"}, {.id = "2", .name = "Card"}};
    };
    s.tables = []() -> QCoro::Task<std::vector<SObject>> {
      co_return std::vector<SObject>{{.id = "101", .name = "T1"}};
    };
    s.employees = [this]() -> QCoro::Task<std::vector<SEmployee>> {
      // Counts the real reads, which lets a test tell a kept list from a second fetch.
      ++employeeReads;
      SEmployee anna;
      anna.id = "1";
      anna.fio = "Anna Berg";
      co_return std::vector<SEmployee>{anna};
    };
    // The payment is taken by value, so the coroutine holds its own copy. Only device "7" has an
    // open batch.
    s.batchOpened = [](TOrderPriceType p) -> QCoro::Task<bool> {
      co_return p.payment_device_id == QStringLiteral("7");
    };
    s.signedInEmployeeId = [] { return std::optional<QString>(QStringLiteral("1")); };
    s.mayViewOthers = [this] { return mayViewOthers; };
    s.cardTypeId = [this] { return cardType; };
    return s;
  }

  // GoogleTest makes a new fixture for each test, so a change to these fields does not reach the
  // next one.
  bool mayViewOthers = true;
  QString cardType = QStringLiteral("2");
  int employeeReads = 0;
};

TEST_F(TransactionsRepositoryTest, ViewModelsCarryTheirChildrenNamesAndFlags) {
  TrasactionsRepositoryImpl repository(sources());
  const TransactionsResponse response = run(repository.getTransactions(week()));
  ASSERT_EQ(response.transactions.size(), 7u);
  // The pointers lead into response.transactions, so the response has to stay alive and unchanged
  // while the map is used.
  QHash<QString, const TransactionViewModel*> byId;
  for (const TransactionViewModel& vm : response.transactions) byId.insert(*vm.tOrderPriceType.id, &vm);
  const TransactionViewModel& refunded = *byId.value("880000000104");
  EXPECT_EQ(refunded.childPayments.size(), 2u);
  // Refunds are negative amounts. The two children take back 35 together, which is not the whole
  // payment, so it counts as refunded but not as voided.
  EXPECT_DOUBLE_EQ(refunded.refundAmount, -35);
  EXPECT_DOUBLE_EQ(refunded.childPaymentsSum, -35);
  EXPECT_FALSE(refunded.isVoided);
  EXPECT_EQ(refunded.lastOperation(), PriceTypeOperation::refund);
  EXPECT_TRUE(byId.value("880000000107")->isVoided);
  EXPECT_EQ(byId.value("880000000107")->lastOperation(), PriceTypeOperation::voidOperation);
  const TransactionViewModel& tipped = *byId.value("880000000101");
  EXPECT_EQ(tipped.paymentTypeName, QStringLiteral("Card"));
  EXPECT_EQ(tipped.tableName, QStringLiteral("T1"));
  EXPECT_EQ(tipped.employeeName, QStringLiteral("Anna Berg"));
  EXPECT_TRUE(tipped.isBatchOpened);
  EXPECT_FALSE(byId.value("880000000110")->isBatchOpened);
  EXPECT_EQ(byId.value("880000000109")->paymentTypeName, QString()) << "a deleted payment type has no name";
  EXPECT_EQ(response.paymentTypes.size(), 2u);
  // The search above has already read the employees for its names; asking for the list now has to
  // be answered from that read.
  run(repository.allEmployees());
  EXPECT_EQ(employeeReads, 1) << "the employees are read once per repository";
}

TEST_F(TransactionsRepositoryTest, NoTipsKeepsUntippedCardPaymentsOfTheSalesPoint) {
  TransactionsQuery q = week();
  q.tipsFilter = TipsFilterType::noTips;
  QStringList ids;
  for (const TransactionViewModel& vm :
       run(TrasactionsRepositoryImpl(sources()).getTransactions(q)).transactions)
    ids << *vm.tOrderPriceType.id;
  // Payment 101 is a card payment too but has a tip, and 109 has a payment type other than the
  // card type, so neither is listed. The order of the ids counts in this comparison.
  EXPECT_EQ(ids, (QStringList{"880000000102", "880000000104", "880000000107", "880000000110"}));
  // Without a card type the result has to be empty, not the untipped payments of every type.
  cardType.clear();
  EXPECT_TRUE(run(TrasactionsRepositoryImpl(sources()).getTransactions(q)).transactions.empty())
      << "no sales point, no card type";
}

TEST_F(TransactionsRepositoryTest, WithoutTheViewFlagOnlyTheOwnPaymentsAreAsked) {
  mayViewOthers = false;
  TransactionsQuery q = week();
  // The caller asks for employee 3, yet the condition below names 1, the signed-in one: the
  // restriction replaces the filter.
  q.employeeId = QStringLiteral("3");
  // The temporary repository lives until the end of this statement, and run() has finished with it
  // by then.
  const TransactionsResponse response = run(TrasactionsRepositoryImpl(sources()).getTransactions(q));
  EXPECT_EQ(json::textForm(server.requestsTo(kSearchPath).back().json()["condition"]["d_order"]),
            QStringLiteral("`employeeid` = '1'"));
  for (const TransactionViewModel& vm : response.transactions)
    EXPECT_EQ(vm.dOrder.employeeid, QStringLiteral("1"));
  // The loop above would also pass with no rows at all; this makes sure it had something to check.
  EXPECT_FALSE(response.transactions.empty());
}

TEST(TransactionViewModelTest, VoidedWhenTheChildrenReverseSumAndTip) {
  struct Case {
    const char* name;
    double sum, tip;
    std::vector<std::pair<double, double>> children;
    bool voided;
  };
  // A payment is voided when nothing is left of either amount. For the two partial refunds, 20 -
  // 12 - 8 = 0 and 2 - 1 - 1 = 0. Refunding the sum only leaves the tip of 2. A zero payment has
  // nothing left from the start, so it counts as voided without children.
  const Case cases[] = {{"no children", 20, 2, {}, false},
                        {"a void of sum and tip", 20, 2, {{-20, -2}}, true},
                        {"a refund of the sum only", 20, 2, {{-20, 0}}, false},
                        {"two partial refunds of it all", 20, 2, {{-12, -1}, {-8, -1}}, true},
                        {"a zero payment", 0, 0, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransactionModel m;
    m.tOrderPriceType.sum = c.sum;
    m.tOrderPriceType.tip_amount = c.tip;
    std::vector<TOrderPriceType> children;
    for (const auto& [sum, tip] : c.children) {
      TOrderPriceType child;
      child.sum = sum;
      child.tip_amount = tip;
      // Set to refund in each case, even the one named a void, so the result can only come from
      // the amounts.
      child.operation_type = PriceTypeOperation::refund;
      children.push_back(child);
    }
    EXPECT_EQ(TransactionViewModel::of(m, children).isVoided, c.voided);
  }
}

}  // namespace
