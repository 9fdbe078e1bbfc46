/*
 * Builds a ClockTimeBloc on the actual repositories, sources and use cases, over a filled local
 * database and the back office of the base fixture. What the surrounding application would supply,
 * such as the signed-in employee, the tips flag and the receiver of stamps, is given as callbacks
 * onto fixture fields, so a test can change them while the bloc lives. Each emitted state is
 * copied into seen, and the helpers seed rows, send events, wait, and pick out statuses and posted
 * rows for comparison.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository_impl.h"
#include "data/repositories/reports_repository_impl.h"
#include "data/repositories/shifts_repository_impl.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/repositories/time_clock_repositories.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/back_office_link.h"
#include "data/sources/remote/remote_db.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "domain/usecases/shifts/get_remote_transactions.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/time/server_time_use_cases.h"
#include "support/orders_back_office_fixture.h"

// Reads and creates of different tables share these two paths, so a path alone does not tell which
// table a request was for.
inline const QString kClockGet = QStringLiteral("/api/v1.9/get");
inline const QString kClockCreate = QStringLiteral("/api/v1.9/create");

// Employees 7 (Anna) and 8 (Boris) are stored on this terminal, position 2 is
// "Waiter"; the back office's clock is this test's FakeClock.
// Shared by the machine's tests and the screens' tests.
class ClockTimeBlocTest : public OrdersBackOfficeTest {
 protected:
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    // The language is fixed because tests compare whole English sentences.
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The order is needed: the database is opened before its schema is made, and the tables must
    // exist before the inserts below.
    openLocalDb();
    createLocalSchema();
    for (const char* id : {"7", "8", "101", "102", "103", "104", "105", "106", "107", "108", "109"}) {
      const QString name =
          id == QLatin1String("7") ? QStringLiteral("Anna") : QStringLiteral("Boris %1").arg(id);
      // The position is "2" for each employee. It is where the role of a first clock-in comes from
      // when no row names one.
      run(LocalDB::instance().insert(QStringLiteral("s_employee"), Json{{"id", id},
                                                                        {"fio", name.toStdString()},
                                                                        {"name", name.toStdString()},
                                                                        {"mark_deleted", "0"},
                                                                        {"position", "2"}}));
    }
    run(LocalDB::instance().insert(QStringLiteral("s_position"),
                                   Json{{"id", "2"}, {"name", "Waiter"}, {"mark_deleted", "0"}}));
    bloc = std::make_unique<ClockTimeBloc>(services());
    // The subscription starts right after construction. A test that replaces the bloc has to
    // cancel it and subscribe again, or seen would miss the new bloc's states.
    recording = bloc->onState([this](const ClockTimeState& state) { seen.push_back(state); });
  }

  // Makes a new set of services on each call, so a derived fixture can extend one and build
  // another bloc from it. Several callbacks capture this, so the result must not outlive the
  // fixture.
  ClockTimeBloc::Services services() {
    auto tables = std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                     std::make_shared<DBRemoteSourceImpl>());
    auto staff = std::make_shared<StaffRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                       std::make_shared<DBRemoteSourceImpl>());
    auto shifts = std::make_shared<ShiftsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                         std::make_shared<DBRemoteSourceImpl>());
    GetOrderTypeCount::Services counts;
    counts.reports = std::make_shared<ReportsRepositoryImpl>(std::make_shared<ReportsRemoteSource>());
    // Answers only slipid and leaves other keys unset. The value has to match the pricetypeid of
    // the payment whose missing tip a test expects to be counted.
    counts.preference = [](const QString& key) -> std::optional<QString> {
      if (key == QLatin1String("slipid")) return QStringLiteral("2");
      return std::nullopt;
    };
    counts.signedInEmployeeId = [this] { return signedIn; };
    ClockTimeBloc::Services s;
    s.transactions = std::make_shared<GetRemoteTransactions>(tables);
    s.positions = std::make_shared<GetLocalEmployeePositions>(staff);
    s.employee = std::make_shared<GetLocalEmployee>(staff);
    s.timeCards = std::make_shared<GetRemoteTimeCards>(shifts);
    s.createTransaction =
        std::make_shared<CreateRemoteTransaction>(std::make_shared<DUrvTransactionsRepositoryImpl>(
            std::make_shared<DUrvTransactionsRemoteSourceImpl>()));
    s.orderCounts = std::make_shared<GetOrderTypeCount>(counts);
    s.employees = std::make_shared<GetLocalEmployees>(staff);
    auto serverTime = std::make_shared<GetDBDateTime>(tables);
    // The use case is captured by value as a shared pointer, which keeps it alive as long as the
    // callback.
    s.serverTime = [serverTime] { return serverTime->handle(); };
    s.connectionType = [] { return RemoteDB::setEndpoint(); };
    s.signedInEmployeeId = [this] { return signedIn; };
    s.preference = [this](const QString& key) -> std::optional<QString> { return pref(key); };
    s.tipsInUse = [this] { return tipsInUse; };
    s.unreachableSentence = [](std::exception_ptr failure) { return BackOfficeLink::instance().sentenceFor(failure); };
    // Date and time have fixed patterns, so expected texts such as "00:20" do not depend on the
    // machine's locale.
    s.formatDate = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd")); };
    s.formatTime = [](const QDateTime& t) { return t.toString(QStringLiteral("HH:mm")); };
    s.stamp = [this](ClockTimeStamp stamp) { stamps.push_back(std::move(stamp)); };
    return s;
  }

  // A clock transaction of `employee` on the server, `secondsAgo` old.
  void onServer(const char* employee, const char* state, const char* event, qint64 secondsAgo,
                const char* role = "2") {
    // The counter is shared by the tests of one process, so each row gets a new id and a second
    // row for an employee is added beside the first, not put in its place.
    static int next = 1;
    // A negative age gives a row ahead of now: -27'000 is 7 h 30 min later. The time is fixed here
    // as text in whole seconds, and advancing the clock afterwards does not move it.
    const QString dt = clock->now().addSecs(-secondsAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    account->putRows(QStringLiteral("d_urv_transactions"),
                     Json::array({Json{{"id", QStringLiteral("t%1").arg(next++).toStdString()},
                                       {"id_employee", employee},
                                       {"name", state == std::string("1") ? "clockin" : "clockout"},
                                       {"state", state},
                                       {"event", event},
                                       {"roleid", role},
                                       {"dt", dt.toStdString()}}}));
  }

  // An order of employee 7 on the server, closed today when `closed` is "1"
  // (the counts read the day of the system clock).
  static Json employeeOrder(const char* id, const char* closed) {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The order totals 10 and belongs to employee 7, so it bears only on that employee's
    // clock-out. An open order has an empty dtclose.
    return Json{
        {"id", id},
        {"idout", id},
        {"closed", closed},
        {"totalsum", "10"},
        {"employeeid", "7"},
        {"idautomated_point", "1"},
        {"objectid", "3"},
        {"order_type", "1"},
        {"mark_deleted", "0"},
        {"dtclose", closed == std::string("1") ? (today + QStringLiteral(" 10:00:00")).toStdString() : ""}};
  }

  // Adds the event and waits until the machine and the loads it sent have
  // settled, and `done` holds where the machine reads on after a completed state.
  const ClockTimeState& settle(
      ClockTimeEvent event, std::function<bool()> done = [] { return true; }) {
    // The wait below ends at once when the status is not loading, so add must already have moved
    // the bloc to loading; otherwise the previous completed state would be taken for the result.
    bloc->add(std::move(event));
    // This is an EXPECT because the fatal ASSERT macros need a function returning void. After ten
    // seconds without an end the test is marked failed and the current state is returned.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return bloc->state().status != ClockTimeBlocStatus::loading && done(); }, 10'000));
    return bloc->state();
  }

  std::vector<ClockTimeBlocStatus> statuses() const {
    std::vector<ClockTimeBlocStatus> out;
    for (const ClockTimeState& state : seen) out.push_back(state.status);
    return out;
  }

  // A message lives for exactly the state that reports it.
  void expectMessagesOnlyOnFailures() const {
    for (const ClockTimeState& state : seen) {
      const bool failure =
          state.status == ClockTimeBlocStatus::restricted || state.status == ClockTimeBlocStatus::failed;
      // Checks both directions: a failure without a message is as wrong as a message left on a
      // later state. The error type is checked only for its absence, since some refusals have
      // none.
      EXPECT_EQ(state.error.has_value(), failure) << static_cast<int>(state.status);
      if (!failure) EXPECT_FALSE(state.errorType.has_value());
    }
  }

  QList<Json> writes() const {
    QList<Json> rows;
    for (const RecordedRequest& request : server.requestsTo(kClockCreate)) {
      const Json body = request.json();
      // Keeps only clock rows, in the order of the requests. They are the rows as posted, so a dt
      // may still read now().
      if (body["table"] == "d_urv_transactions") rows << body["data"];
    }
    return rows;
  }

  // Loads `employee` and forgets what the load emitted and sent.
  void loaded(const char* employee) {
    settle(ClockTimeLoadTransactions{QString::fromLatin1(employee)});
    // A failed ASSERT leaves only this helper: the caller runs on, with the states and requests of
    // the load still recorded.
    ASSERT_EQ(bloc->state().status, ClockTimeBlocStatus::completed)
        << bloc->state().error.value_or("").toStdString();
    seen.clear();
    server.clearRequests();
  }

  // Empty by default, meaning nobody is signed in.
  std::optional<QString> signedIn;
  bool tipsInUse = false;
  // Declared before bloc and so destroyed after it, which keeps the target of the stamp callback
  // alive as long as the bloc.
  std::vector<ClockTimeStamp> stamps;
  std::unique_ptr<ClockTimeBloc> bloc;
  std::vector<ClockTimeState> seen;
  // Declared last and so destroyed first, before seen, which its callback writes to, and before
  // the bloc it listens to.
  Subscription recording;
};
