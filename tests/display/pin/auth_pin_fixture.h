#pragma once

#include <QFuture>
#include <QPromise>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include "app/registry/app_settings.h"
#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/screens/screen_services.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "display/edition_fixture.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "domain/auth_pin/clock_status_source.h"
#include "domain/auth_pin/tables_port.h"
#include "domain/rights/application_rights.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/rights_access.h"
#include "domain/settings/drawer_info.h"
#include "support/back_office_fixture.h"
#include "support/wait_bound.h"

// The clock-time machine as the sign-in sees it: a status the test sets.
class FakeClockStatus : public ClockStatusSource {
 public:
  ClockStatus clockStatus() const override { return status; }
  void load(QString employeeId) override { loads << employeeId; }

  ClockStatus status = ClockStatus::clockedIn;
  QStringList loads;
};

class FakeTables : public TablesPort {
 public:
  bool tablesLoaded() const override { return loaded; }
  void changesSubEmitted() override { calls << QStringLiteral("changes"); }
  void load() override { calls << QStringLiteral("load"); }

  bool loaded = false;
  QStringList calls;
};

// A connection test that waits until the test lets the synchronisation on.
inline QCoro::Task<bool> authPinHeldConnectionTest(QFuture<void> hold, std::function<QCoro::Task<bool>()> online) {
  if (hold.isValid()) co_await hold;
  const bool answer = online ? co_await online() : false;
  co_return answer;
}

// The demo terminal (sales point 1, workplace 1) signed in to the simulated
// back office, its local database holding the venue's staff, workplaces,
// sales point and rights as a synchronisation leaves them, and the PIN
// sign-in machine over the terminal's own use cases. Anna's PIN is 1111,
// Tomas's 2222, Mei's 3333.
class AuthPinFixture : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    ServiceRegistry::instance().resetForTests();
    registerServices();
    ApplicationRights::resetRights();
    RightsAccess::pinLookup().reset();
    AppSettings::drawer().employee.reset();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
    for (const char* table :
         {"s_employee", "t_employee_workplace", "t_employee_role", "s_role", "s_automated_point",
          "t_workplace", "z_rights", "z_rights_category", "c_base_config"}) {
      const QString name = QString::fromLatin1(table);
      Rows rows;
      for (const Json& row : account->rows(name)) rows.push_back(row);
      if (!rows.empty()) run(LocalDB::instance().insertManyBatch(name, rows));
    }
  }
  void TearDown() override {
    following.cancel();
    bloc.reset();
    syncHold.reset();
    ApplicationRights::resetRights();
    RightsAccess::pinLookup().reset();
    ServiceRegistry::instance().resetForTests();
    BackOfficeFixture::TearDown();
  }

  // The terminal's own wiring, with the clock-time and tables machines,
  // the socket, the edition and the router stand-ins of the test.
  AuthPinBloc::Services services() {
    AuthPinBloc::Services s = authPinMachineServices(ServiceRegistry::instance());
    s.clock = clockStatus;
    s.tables = tables;
    s.sendSocketMessage = [this](QStringList data, QString kind) { socketMessages.push_back({kind, data}); };
    s.edition = [this]() -> const Edition& { return editionFor(edition); };
    s.onPinRoute = [this] { return onPinRoute; };
    s.sync.isOnline = [this, online = s.sync.isOnline] {
      return authPinHeldConnectionTest(syncHold ? syncHold->future() : QFuture<void>(), online);
    };
    return s;
  }

  // Every synchronisation from now on waits at its connection test (after
  // it has read its ids and shown its loading state) until released.
  void holdSynchronisation() {
    syncHold = std::make_shared<QPromise<void>>();
    syncHold->start();
  }
  void releaseSynchronisation() {
    if (!syncHold) return;
    syncHold->finish();
    syncHold.reset();
  }

  AuthPinBloc& make() {
    bloc = std::make_shared<AuthPinBloc>(services());
    following = bloc->onState([this](const AuthPinState& state) { states.push_back(state); });
    return *bloc;
  }

  static bool isOutcome(AuthPinStatus status) {
    return status == AuthPinStatus::login || status == AuthPinStatus::loginByClock ||
           status == AuthPinStatus::loginWithDialog || status == AuthPinStatus::failure ||
           status == AuthPinStatus::error;
  }

  // Submits a PIN and waits for its outcome.
  void submit(EventPinSubmitted event) {
    const size_t before = states.size();
    bloc->add(std::move(event));
    waitForOutcome(before);
  }
  void submit(const char* pin, AuthPinType type = AuthPinType::login) {
    EventPinSubmitted event;
    event.type = type;
    event.pin = QString::fromLatin1(pin);
    submit(std::move(event));
  }
  void waitForOutcome(size_t before, std::source_location where = std::source_location::current()) {
    ASSERT_TRUE(
        waitUntilHolds([&] { return states.size() > before && isOutcome(states.back().status); }, where))
        << "the PIN sign-in did not finish";
  }

  std::vector<AuthPinStatus> statusesSince(size_t from) const {
    std::vector<AuthPinStatus> out;
    for (size_t i = from; i < states.size(); ++i) out.push_back(states[i].status);
    return out;
  }
  QString lastException() const { return bloc->state().exception.value_or(QString()); }

  void sql(const QString& statement, const QStringList& args = {}) {
    Json bound = Json::array();
    for (const QString& a : args) bound.push_back(a.toStdString());
    run(LocalDB::instance().rawUpdate(statement, bound));
  }
  // An open shift of the sales point on the back office.
  void openShiftOnServer(const char* id, const char* workplace = "1", const char* dtclosed = nullptr) {
    Json row = Json::object();
    row["id"] = id;
    row["idlink"] = "0";
    row["employeeid"] = "1";
    row["dtopen"] = "2026-01-15 08:00:00";
    row["dtclosed"] = dtclosed ? Json(dtclosed) : Json();
    row["closed"] = dtclosed ? "1" : "0";
    row["idautomated_point"] = "1";
    row["idworkplace"] = workplace;
    row["mark_deleted"] = "0";
    Json rows = Json::array();
    rows.push_back(row);
    account->putRows(QStringLiteral("d_changes"), rows);
  }
  // The clock right of role 1 (Anna's) in the local rights tables, in place
  // of the venue's own clock grants.
  void grantClockRight(bool view, bool edit) {
    sql(QStringLiteral(
        "DELETE FROM z_rights WHERE rightid IN "
        "(SELECT id FROM z_rights_category WHERE rightname = 'pos.interface.clocktime')"));
    sql(QStringLiteral("DELETE FROM z_rights_category WHERE rightname = 'pos.interface.clocktime'"));
    sql(QStringLiteral(
        "INSERT INTO z_rights_category (id, name, rightname, mark_deleted) VALUES ('900', 'Clock', "
        "'pos.interface.clocktime', '0')"));
    sql(QStringLiteral(
            "INSERT INTO z_rights (id, rightid, groupid, view, edit, `add`, `delete`, print, mark_deleted)"
            " VALUES ('900', '900', '1', ?, ?, '0', '0', '0', '0')"),
        {view ? QStringLiteral("1") : QStringLiteral("0"), edit ? QStringLiteral("1") : QStringLiteral("0")});
  }

  std::shared_ptr<FakeClockStatus> clockStatus = std::make_shared<FakeClockStatus>();
  std::shared_ptr<FakeTables> tables = std::make_shared<FakeTables>();
  std::vector<std::pair<QString, QStringList>> socketMessages;
  AppInterface edition = AppInterface::velmarpos;
  bool onPinRoute = false;
  std::shared_ptr<QPromise<void>> syncHold;
  std::shared_ptr<AuthPinBloc> bloc;
  Subscription following;
  std::vector<AuthPinState> states;
};
