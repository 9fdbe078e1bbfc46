/*
 * Checks the three order counters, returned in the order open, tip-pending and closed today.
 * Header and payment rows are put straight into the simulated back office, and each count is made
 * by a new use case that sends its queries in a single getReports request. Its preferences and
 * signed-in employee come from fixture fields, which a test can change before counting. An empty
 * result, unlike three zeros, means that the count was refused.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/repositories/reports_repository_impl.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "support/orders_back_office_fixture.h"

namespace {

const QString kReports = QStringLiteral("/api/v1.9/getReports");

// Sales point 1 in shift 501, card payment type 2, employee 7 signed in.
class GetOrderTypeCountTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    // The rows are dated from the real calendar day because the closed counter is limited to
    // today.
    today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // Each row differs in the one thing it tests: 6002 has another employee, 6003 another sales
    // point, 6010 and 6011 close near the two ends of today, 6012 closes one second before today
    // begins, and 6013 has a zero total.
    account->putRows("d_order", Json::array({
                                    header("6001", "0", "", "10"),
                                    header("6002", "0", "", "10", "8"),
                                    header("6003", "0", "", "10", "7", "2"),
                                    header("6010", "1", today + QStringLiteral(" 00:00:05"), "10"),
                                    header("6011", "1", today + QStringLiteral(" 23:59:30"), "10"),
                                    header("6012", "1", yesterday + QStringLiteral(" 23:59:59"), "10"),
                                    header("6013", "1", today + QStringLiteral(" 10:00:00"), "0"),
                                }));
    // 6010 has two card rows, which must not count it twice. In 6011 row 4 is a child of row 3
    // with the sum -10, so the two cancel out and no card payment remains.
    account->putRows("t_order_price_type",
                     Json::array({payment("1", "6010", "2"), payment("2", "6010", "2"),
                                  payment("3", "6011", "2"), payment("4", "6011", "2", "3", "-10", "0"),
                                  payment("5", "6012", "1")}));
  }

  // The defaults match what forPoint and the preferences ask for, so a row drops out of a count
  // only through a value its caller changed.
  static Json header(const char* id, const char* closed, const QString& dtclose, const char* total,
                     const char* employee = "7", const char* point = "1") {
    return Json{{"id", id},           {"idout", id},
                {"closed", closed},   {"dtclose", dtclose.toStdString()},
                {"totalsum", total},  {"employeeid", employee},
                {"idautomated_point", point}, {"changeid", "501"},
                {"objectid", "3"},    {"order_type", "1"},
                {"mark_deleted", "0"}};
  }
  // A card row; a child row (parentid) whose sum and tip cancel its parent voids it.
  static Json payment(const char* id, const char* orderId, const char* typeId, const char* parentId = "0",
                      const char* sum = "10", const char* tip = "0") {
    return Json{{"id", id},       {"orderid", orderId}, {"pricetypeid", typeId}, {"parentid", parentId},
                {"tip_id", "0"},  {"sum", sum},         {"tip_amount", tip},     {"mark_deleted", "0"}};
  }

  GetOrderTypeCount useCase() {
    GetOrderTypeCount::Services services;
    services.reports = std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>());
    // Read at call time through this, so a test's change to preferences reaches the use case. A
    // missing key gives an empty optional, which is not the same as an empty string.
    services.preference = [this](const QString& key) -> std::optional<QString> {
      const auto it = preferences.find(key);
      if (it == preferences.end()) return std::nullopt;
      return it->second;
    };
    services.signedInEmployeeId = [this] { return employee; };
    return GetOrderTypeCount(services);
  }

  std::vector<int> count(GetOrderTypeCount::Args args) {
    GetOrderTypeCount counter = useCase();
    return run(counter.handle(std::move(args)));
  }

  static GetOrderTypeCount::Args forPoint(bool allEmployees = true) {
    GetOrderTypeCount::Args args;
    args.pointId = QStringLiteral("1");
    args.allEmployees = allEmployees;
    return args;
  }

  QString today;

 public:
  // These two are public because the case lambdas of the last test change them through a
  // GetOrderTypeCountTest reference. A test body is a member of a derived class, and protected
  // access does not extend to a reference of the base type.
  std::map<QString, QString> preferences{{QStringLiteral("changeid"), QStringLiteral("501")},
                                         {QStringLiteral("slipid"), QStringLiteral("2")}};
  std::optional<QString> employee = QStringLiteral("7");
};

TEST_F(GetOrderTypeCountTest, TheThreeCountersComeFromOneReportRequest) {
  // Open: 6001, 6002, 6003 is another point. Tip-pending: 6010 once for its
  // two card rows; 6011's card row is cancelled. Closed today: 6010, 6011,
  // 6013 (6012 closed yesterday).
  EXPECT_EQ(count(forPoint()), (std::vector<int>{2, 1, 3}));

  const auto sent = server.requestsTo(kReports);
  ASSERT_EQ(sent.size(), 1);
  const Json body = sent.front().json();
  for (const char* key : {"query0", "query1", "query2"}) EXPECT_TRUE(body.contains(key)) << key;
  EXPECT_TRUE(sent.front().header(QStringLiteral("Authorization")).startsWith(QStringLiteral("Bearer ")));
  // The closed query runs to the last second of today, so 6011, closed at 23:59:30, is still
  // included.
  EXPECT_NE(QString::fromStdString(body["query2"].get<std::string>()).indexOf(today + QStringLiteral(" 23:59:59")), -1);
}

TEST_F(GetOrderTypeCountTest, FiltersNarrowTheCounts) {
  struct Case {
    const char* name;
    std::function<void(GetOrderTypeCount::Args&)> set;
    std::vector<int> expected;
  };
  // The named employee 8 owns only 6002 and is applied even though forPoint asks for all
  // employees. A price type of -1 selects orders with a zero total, here 6013, instead of a
  // payment type. Payment type 1 occurs only on 6012, which closed yesterday, so it gives three
  // zeros. All rows have order type 1, so asking for togo leaves nothing.
  const Case cases[] = {
      {"signed-in employee", [](auto& a) { a.allEmployees = false; }, {1, 1, 3}},
      {"named employee", [](auto& a) { a.employeeId = QStringLiteral("8"); }, {1, 0, 0}},
      {"zero totals", [](auto& a) { a.priceTypeId = QStringLiteral("-1"); }, {0, 0, 1}},
      {"payment type", [](auto& a) { a.priceTypeId = QStringLiteral("1"); }, {0, 0, 0}},
      {"order number", [](auto& a) { a.idout = QStringLiteral("6010"); }, {0, 1, 1}},
      {"other order type", [](auto& a) { a.orderType = DOrderType::togo; }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Fresh arguments for each case keep one filter from adding to the next.
    GetOrderTypeCount::Args args = forPoint();
    c.set(args);
    EXPECT_EQ(count(args), c.expected) << c.name;
  }
}

// What is owed is the total less the payments that are not deleted. 6006 owes 10 - 4 = 6; 6007 has
// 10 - 10 = 0 paid and owes 10; 6009 owes 10.004 - 10 = 0.004, too little to count.
TEST_F(GetOrderTypeCountTest, AnOpenOrderWithNothingLeftToPayIsNotOwing) {
  // 6004 voided to nothing; 6005 paid in full in two rows; 6006 owes 6;
  // 6007's payment was voided (its child row cancels it) and owes it all;
  // 6008's deleted payment pays nothing; 6009 owes less than a cent.
  account->putRows("d_order", Json::array({header("6004", "0", "", "0"), header("6005", "0", "", "10"),
                                           header("6006", "0", "", "10"), header("6007", "0", "", "10"),
                                           header("6008", "0", "", "10"), header("6009", "0", "", "10.004")}));
  Json deleted = payment("15", "6008", "1");
  deleted["mark_deleted"] = "1";
  account->putRows("t_order_price_type",
                   Json::array({payment("10", "6005", "1", "0", "6"), payment("11", "6005", "2", "0", "4"),
                                payment("12", "6006", "1", "0", "4"), payment("13", "6007", "2"),
                                payment("14", "6007", "2", "13", "-10"), deleted, payment("16", "6009", "1")}));
  GetOrderTypeCount::Args everyOpen = forPoint();
  // Without the owing filter all six new orders join 6001 and 6002, even 6004 with its zero total.
  EXPECT_EQ(count(everyOpen).at(0), 8);
  GetOrderTypeCount::Args owing = forPoint();
  // The new card rows belong to open orders, so the tip-pending counter stays at 1.
  owing.owingOnly = true;
  // 6001, 6002, 6006, 6007, 6008; the closed counters are not narrowed.
  EXPECT_EQ(count(owing), (std::vector<int>{5, 1, 3}));
}

// Arguments, the employee and the shift preference are all checked before a query is sent. One
// value that is not a plain number stops the whole count, not just the counter that would use it.
TEST_F(GetOrderTypeCountTest, AValueThatIsNotANumberSendsNothing) {
  struct Case {
    const char* name;
    std::function<void(GetOrderTypeCountTest&, GetOrderTypeCount::Args&)> set;
  };
  const Case cases[] = {
      {"typed order number", [](auto&, auto& a) { a.idout = QStringLiteral("12a"); }},
      {"nobody signed in", [](auto& t, auto& a) { a.allEmployees = false; t.employee.reset(); }},
      {"table", [](auto&, auto& a) { a.tableId = QStringLiteral("3 OR 1=1"); }},
      {"shift", [](auto& t, auto&) { t.preferences[QStringLiteral("changeid")] = QStringLiteral("501;"); }},
  };
  for (const Case& c : cases) {
    GetOrderTypeCount::Args args = forPoint();
    // A case may change these fields, and the fixture lives for the whole loop, so they are saved
    // and put back to keep the cases independent.
    const std::optional<QString> signedIn = employee;
    const auto kept = preferences;
    c.set(*this, args);
    EXPECT_TRUE(count(args).empty()) << c.name;
    employee = signedIn;
    preferences = kept;
  }
  EXPECT_TRUE(server.requestsTo(kReports).isEmpty());
}

}  // namespace
