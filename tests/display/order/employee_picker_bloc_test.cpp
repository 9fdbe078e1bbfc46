/*
 * Runs the employee picker's bloc against a local database and a test server, checking whom it
 * offers and what it sends when the waiter of an order changes. The fixture spreads one table of
 * people over three places: employee rows in the local database, clock rows on the server's
 * account, and a map that answers the rights lookup. A test sends events through settle, which
 * returns once the bloc reports completed or failure, then reads the bloc's state, the recorded
 * requests and the audit rows. The change tests load and select an employee first. The last test
 * calls the clock rule directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "data/sources/remote/reports_remote_source.h"
#include "display/edition_fixture.h"
#include "display/order/employee_picker_bloc.h"
#include "display/table_service/table_service_fixture.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/staff/staff.h"

namespace {

// The stored employees, each with its rights (clock time, table service,
// quick order) and its clock rows on the server, newest last.
struct EmployeePickerPerson {
  const char* id;
  const char* fio;
  // Someone without this right is offered without any clock row, as Eve is; with it, the newest
  // row decides.
  bool clockRight;
  bool tableRight;
  bool quickRight;
  // The order matters: SetUp gives later pairs later times, so the last pair is the one that
  // counts.
  std::vector<std::pair<const char*, const char*>> rows;  // (state, event)
  // Stays last with a default, so that the entries of live people can leave it out.
  const char* deleted = "0";
};

// Each person who is left out fails on one point, so a broken rule shows up as an extra name. Gus
// has the rights and is clocked in, but is deleted; Finn is clocked in, but has neither working
// right; Ivan matches Eve except for his id. The list is built once and handed out by reference.
const std::vector<EmployeePickerPerson>& employeePickerPeople() {
  static const std::vector<EmployeePickerPerson> people{
      {"7", "Anna", true, true, true, {{"1", "0"}}},
      {"8", "Boris", true, true, true, {{"1", "0"}, {"0", "1"}}},
      {"9", "Cara", true, true, true, {{"0", "1"}, {"1", "1"}}},
      {"10", "Dan", true, true, true, {{"1", "0"}, {"0", "0"}}},
      {"11", "Eve", false, true, true, {}},
      {"12", "Finn", true, false, false, {{"1", "0"}}},
      {"13", "Gus", true, true, true, {{"1", "0"}}, "1"},
      {"14", "Hana", false, true, false, {}},
      {"7 OR 1=1", "Ivan", false, true, true, {}},
  };
  return people;
}

class EmployeePickerTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    // The failure test compares an English message, so the language is fixed here.
    AppLocalizations::instance().load(QStringLiteral("en"));
    openLocalDb();
    createLocalSchema();
    // The registry is emptied before it is filled, so that no service of an earlier test is
    // carried over. The sl lookups in services() need this done first.
    ServiceRegistry::instance().resetForTests();
    registerServices();
    CreateRemoteOrder::resetForTests();
    // Counts the clock rows across all people, so ids and times rise together. Anna gets t1 at
    // 08:01, Boris t2 at 08:02 and t3 at 08:03, which makes his break row the newest. The minute
    // is padded to two digits to keep the time well formed.
    int stamp = 0;
    for (const EmployeePickerPerson& person : employeePickerPeople()) {
      run(LocalDB::instance().insert(QStringLiteral("s_employee"), Json{{"id", person.id},
                                                                        {"fio", person.fio},
                                                                        {"name", person.fio},
                                                                        {"isgroup", "0"},
                                                                        {"mark_deleted", person.deleted}}));
      std::map<QString, bool> rights{{ApplicationRights::posInterfaceClocktime.rightname, person.clockRight},
                                     {ApplicationRights::posInterfaceTableService.rightname, person.tableRight},
                                     {ApplicationRights::posInterfaceQuickOrder.rightname, person.quickRight}};
      rightsOf[QString::fromLatin1(person.id)] = rights;
      for (const auto& [state, event] : person.rows) {
        ++stamp;
        account->putRows(QStringLiteral("d_urv_transactions"),
                         Json::array({Json{{"id", QStringLiteral("t%1").arg(stamp).toStdString()},
                                           {"id_employee", person.id},
                                           {"state", state},
                                           {"event", event},
                                           {"dt", QStringLiteral("2026-01-15 08:%1:00").arg(stamp, 2, 10, QLatin1Char('0'))
                                                      .toStdString()},
                                           {"mark_deleted", "0"}}}));
      }
    }
    // A group shares the table with the employees and differs by isgroup.
    run(LocalDB::instance().insert(QStringLiteral("s_employee"),
                                   Json{{"id", "20"}, {"fio", "Kitchen"}, {"isgroup", "1"}, {"mark_deleted", "0"}}));
    // With quick order granted and no clock right, the group would pass as Eve does; its isgroup
    // mark is what has to keep it out.
    rightsOf[QStringLiteral("20")] = {{ApplicationRights::posInterfaceQuickOrder.rightname, true}};
    picker = std::make_unique<EmployeePickerBloc>(services());
  }
  void TearDown() override {
    // The picker goes first: it holds use cases taken from the registry and lambdas that point at
    // this fixture.
    picker.reset();
    ServiceRegistry::instance().resetForTests();
    CreateRemoteOrder::resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  // Builds what the picker works with: real use cases from the registry, a remote source for the
  // clock rows, and lambdas over the fixture for rights and edition. SetUp must have registered
  // the services before this runs.
  EmployeePickerBloc::Services services() {
    EmployeePickerBloc::Services s;
    s.employees = sl<GetLocalEmployees>();
    auto reports = std::make_shared<ReportsRemoteSource>();
    // The lambda shares ownership of the source, which therefore lives as long as the picker keeps
    // the lambda.
    s.lastClockRows = [reports](std::vector<QString> ids) { return reports->getLastClockRows(std::move(ids)); };
    // Answers with one model per right asked for, in the order asked. The id and the list are
    // taken by value, so the coroutine has its own copies.
    s.employeeRights = [this](QString id, RightRefs asked) -> QCoro::Task<std::vector<ApplicationRightModel>> {
      std::vector<ApplicationRightModel> models;
      for (const ApplicationRightModel* right : asked) {
        ApplicationRightModel model;
        model.rightname = right->rightname;
        // Indexing the map adds a missing entry as false, so a right that was not set up counts as
        // refused. The group row relies on this for its clock right.
        model.edit = rightsOf[id][right->rightname];
        models.push_back(model);
      }
      co_return models;
    };
    s.updateOrder = sl<UpdateRemoteOrder>();
    s.reasons = reasons;
    // The member is read at each call, so a test can switch the edition after the picker has been
    // built.
    s.edition = [this]() -> const Edition& { return editionFor(edition); };
    return s;
  }

  // Sends the event and waits for the state it ends in.
  void settle(EmployeePickerEvent event) {
    int ends = 0;
    // The subscription comes before the event, so an ending state reported while the event is
    // being added is counted too. It refers to the local counter and is cancelled before that goes
    // out of scope.
    Subscription watching = picker->onState([&ends](const EmployeePickerState& state) {
      if (state.status == EmployeePickerBlocStatus::completed || state.status == EmployeePickerBlocStatus::failure)
        ++ends;
    });
    picker->add(std::move(event));
    spinUntil([&] { return ends > 0; });
    watching.cancel();
  }

  // Gives the offered people as names in the picker's order, with the break status as a suffix.
  // Being clocked in adds nothing, so \"Anna\" alone also checks that she is not on a break.
  QStringList offered() const {
    QStringList names;
    for (const ClockTimeEmployee& entry : picker->state().clockTime) {
      names << QString::fromUtf8(entry.employee.fio.toUtf8()) +
                   (entry.status == ClockTimeStatus::breakIn ? QStringLiteral(" (break)")
                    : entry.status == ClockTimeStatus::breakOut ? QStringLiteral(" (back)")
                                                                 : QString());
    }
    return names;
  }

  void storeOrderOf(const QString& id, const QString& employee) {
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    args.dOrder.employeeid = employee;
    args.tOrders.push_back(newLine(id + QStringLiteral("1"), id));
    ASSERT_FALSE(run(sl<CreateRemoteOrder>()->handle(args)).isFailure());
  }

  // Employee id, then right name, to whether the right is granted.
  std::map<QString, std::map<QString, bool>> rightsOf;
  // Shared with the picker, so the audit rows it writes can be read here.
  std::shared_ptr<TableServiceReasons> reasons = std::make_shared<TableServiceReasons>();
  AppInterface edition = AppInterface::velmarpos;
  std::unique_ptr<EmployeePickerBloc> picker;
};

}  // namespace

// The same picker loads three times, so each load must replace the list of the one before. Boris's
// newest row is 0/1 and shows as a break; Cara's is 1/1 and shows as back. Under tovel the offer
// stays at four people while the employees list grows to seven.
TEST_F(EmployeePickerTest, OffersTheLiveEmployeesAtWorkByTheirNewestClockRowAndTheWorkingRight) {
  struct Row {
    bool fromTables;
    AppInterface edition;
    QStringList offered;
    int employees;
  };
  // Dan has clocked out, Finn lacks the working right, Gus is deleted, Ivan's
  // id is not a number and the group row is no employee; Eve and Hana need no
  // clock. Hana may only serve tables.
  for (const Row& row : {Row{false, AppInterface::velmarpos, {"Anna", "Boris (break)", "Cara (back)", "Eve"}, 4},
                         Row{true, AppInterface::velmarpos, {"Anna", "Boris (break)", "Cara (back)", "Eve", "Hana"}, 5},
                         Row{false, AppInterface::tovel, {"Anna", "Boris (break)", "Cara (back)", "Eve"}, 7}}) {
    SCOPED_TRACE(row.fromTables);
    edition = row.edition;
    // Drops the requests of the previous round; otherwise the count of one below would fail from
    // the second round on.
    server.clearRequests();
    settle(OrderEmployeePickerLoad{QStringLiteral("10"), row.fromTables});
    ASSERT_EQ(picker->state().status, EmployeePickerBlocStatus::completed)
        << picker->state().error.value_or(QString()).toStdString();
    EXPECT_EQ(offered(), row.offered);
    EXPECT_EQ(static_cast<int>(picker->state().employees.size()), row.employees);
    // Dan stays selected although he is not among those offered.
    EXPECT_EQ(picker->state().selectedEmployeeId, QStringLiteral("10"));
    // One query per live employee with a numeric id, and nothing else in the text.
    const auto sent = server.requestsTo(QStringLiteral("/api/v1.9/getReports"));
    ASSERT_EQ(sent.size(), 1);
    const Json body = sent[0].json();
    // The seven are 7, 8, 9, 10, 11, 12 and 14. Finn is asked about too, so the working right does
    // not narrow this request.
    EXPECT_EQ(body.size(), 7u);
    EXPECT_TRUE(body.contains("query0"));
    EXPECT_EQ(json::qs(body.dump()).contains(QStringLiteral("OR 1=1")), false);
  }
}

// Even Eve, who needs no clock row, is not offered when the answer has no entries: an empty answer
// differs from an answer that finds no rows for her.
TEST_F(EmployeePickerTest, AnswerWithoutEntriesOffersNobody) {
  server.reply(QStringLiteral("/api/v1.9/getReports"), Json{{"data", Json::object()}});
  settle(OrderEmployeePickerLoad{QStringLiteral("7"), false});
  ASSERT_EQ(picker->state().status, EmployeePickerBlocStatus::completed);
  EXPECT_TRUE(picker->state().clockTime.empty());
  EXPECT_TRUE(picker->state().employees.empty());
}

TEST_F(EmployeePickerTest, AChangeWritesTheWaiterThenOneAuditRowNamingBothFromTheEmployeesTable) {
  storeOrderOf(QStringLiteral("900"), QStringLiteral("10"));
  settle(OrderEmployeePickerLoad{QStringLiteral("10"), false});
  settle(OrderEmployeePickerSelectEmployee{QStringLiteral("7")});
  EXPECT_EQ(picker->state().selectedEmployeeId, QStringLiteral("7"));
  // Creating the order and loading the picker may have sent requests; from here on only the change
  // is recorded.
  server.clearRequests();
  DOrder header = newHeader(QStringLiteral("900"));
  // The header carries the old waiter, 10, while the new one, 7, comes from the picker's
  // selection. The audit text needs both.
  header.employeeid = QStringLiteral("10");
  settle(OrderEmployeePickerChangeEmployee{header});
  ASSERT_EQ(picker->state().status, EmployeePickerBlocStatus::completed);
  const auto updates = server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"));
  ASSERT_EQ(updates.size(), 1);
  // The quotes are part of the match, so the id must be sent as text, not as a number.
  EXPECT_EQ(json::qs(updates[0].json().dump()).contains(QStringLiteral("\"employeeid\":\"7\"")), true)
      << updates[0].json().dump();
  // Dan has clocked out and is not offered; the row still names him.
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::changeEmployee);
  EXPECT_EQ(reasons->requests[0].rowId, QStringLiteral("900"));
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("From Dan to Anna"));
}

TEST_F(EmployeePickerTest, AFailedOrderUpdateStopsTheChangeAndIsShown) {
  settle(OrderEmployeePickerLoad{QStringLiteral("10"), false});
  settle(OrderEmployeePickerSelectEmployee{QStringLiteral("7")});
  // Only the update is made to fail; the load and the selection before it have already completed.
  server.reply(QStringLiteral("/api/v1.9/updateOrder"), Json{{"error", 1}, {"message", "down"}}, 500);
  DOrder header = newHeader(QStringLiteral("901"));
  header.employeeid = QStringLiteral("10");
  settle(OrderEmployeePickerChangeEmployee{header});
  EXPECT_EQ(picker->state().status, EmployeePickerBlocStatus::failure);
  // The user sees the localized sentence, not the server's \"down\".
  EXPECT_EQ(picker->state().error.value_or(QString()),
            QStringLiteral("The employee of the order could not be changed, please try again"));
  // No audit row may claim a change that the server refused, so the update has to succeed before
  // the row is written.
  EXPECT_TRUE(reasons->requests.empty());
}

// The state comes first, then the event: 1/0 is clocked in, 0/1 on a break, 1/1 back from it, and
// 0/0 has left. Empty or unknown values such as 2/0 admit nobody instead of falling back to a
// working state.
TEST(EmployeePickerRulesTest, TheNewestClockRowAdmitsOnlyTheWorkingStates) {
  struct Row {
    const char* state;
    const char* event;
    std::optional<ClockTimeStatus> admitted;
  };
  for (const Row& row : {Row{"1", "0", ClockTimeStatus::clockedIn}, Row{"0", "1", ClockTimeStatus::breakIn},
                         Row{"1", "1", ClockTimeStatus::breakOut}, Row{"0", "0", std::nullopt},
                         Row{"", "", std::nullopt}, Row{"2", "0", std::nullopt}}) {
    SCOPED_TRACE(std::string(row.state) + "/" + row.event);
    EXPECT_EQ(EmployeePickerBloc::admittedStatus(QString::fromLatin1(row.state), QString::fromLatin1(row.event)),
              row.admitted);
  }
}
