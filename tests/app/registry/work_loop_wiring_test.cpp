#include <QDeadlineTimer>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/state/employee_session.h"
#include "app/registry/work_loop_jobs.h"
#include "app/state/work_loop.h"
#include "core/status/status_notifier.h"
#include "data/db/shared_db.h"
#include "platform/code_push/code_push_updater.h"
#include "data/models/s_printer.h"
#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"
#include "data/sources/socket/socket_client.h"
#include "data/sources/socket/socket_failures.h"
#include "data/sources/remote/back_office_link.h"
#include "domain/clock_time/clock_time_action.h"
#include "domain/clock_time/kept_clock_events.h"
#include "domain/usecases/shifts/get_remote_transactions.h"
#include "domain/settings/ui_bloc.h"
#include "domain/usecases/sync/sync_tables.h"
#include "support/fake_network_printer.h"
#include "support/registered_terminal.h"
#include "support/simulated_socket_endpoint.h"

namespace {

// The terminal as the start-up wires it: an employee's PIN starts the work
// loop against the simulated back office and its socket channel.
class WorkLoopWiringTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    SocketFailures::resetForTests();
    SocketClient::instance().resetForTests();
    endpoint = &server.socketEndpoint();
    endpoint->answerPings(true);
    insert("c_base_config", Json{{"id", "ws1"}, {"key_name", "websocket.url"}, {"key_value", endpoint->url().toStdString()},
                                 {"ap_id", "0"}, {"wp_id", "0"}, {"mark_deleted", "0"}});
    insert("z_logs", Json{{"id", "501"}, {"desc", "entry"}, {"idlink", "0"}, {"mark_deleted", "0"},
                          {"date", "2026-01-15 11:00:00"}});
    ServiceRegistry::instance().resetForTests();
    run(configureDependencies());
  }
  void TearDown() override {
    EmployeeSession::signedOut();
    SocketClient::instance().resetForTests();
    SocketFailures::resetForTests();
    RegisteredTerminal::TearDown();
  }

  void insert(const QString& table, const Json& row) { run(LocalDB::instance().insert(table, row)); }

  // Moves the clock in steps of 10 s, letting the loopback traffic of each pass.
  void pass(qint64 ms) {
    for (qint64 done = 0; done < ms; done += 10'000) {
      clock->advance(10'000);
      QTest::qWait(5);
    }
  }

  int requestsTo(const char* path) const { return static_cast<int>(server.requestsTo(QString::fromLatin1(path)).size()); }
  // The pull's reads of the staff table (the print run reads other tables).
  int staffPulls() const {
    int n = 0;
    for (const RecordedRequest& r : server.requestsTo(QStringLiteral("/api/v1.9/get"))) {
      if (r.json().value("table", Json()) == "s_employee") ++n;
    }
    return n;
  }

  SimulatedSocketEndpoint* endpoint = nullptr;
};

TEST_F(WorkLoopWiringTest, AfterASynchronisationTheTimerPullsAndUploadsUntilSignOut) {
  WorkLoop::instance().restart();
  pass(WorkLoop::kSyncIntervalMs - 10'000);
  EXPECT_EQ(staffPulls(), 0);

  pass(10'000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return staffPulls() > 0 && !SyncTables::isFullPullRunning(); },
                              30'000));
  // The quiet upload follows the pull.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const auto rows = run(LocalDB::instance().rawQuery(QStringLiteral("SELECT idlink FROM z_logs WHERE id='501'")));
        return !rows.empty() && json::text(rows.front(), "idlink") == "501";
      },
      30'000));
  QTest::qWait(100);

  EmployeeSession::signedOut();
  server.clearRequests();
  pass(2 * WorkLoop::kSyncIntervalMs);
  QTest::qWait(100);
  EXPECT_EQ(staffPulls(), 0);
  EXPECT_EQ(requestsTo("/api/v1.9/getStatus"), 0);
}

TEST_F(WorkLoopWiringTest, EveryOnlineRunAsksTheInterfaceForANewerBuildAndANoneKeepsTheAddress) {
  UIBloc::Services services;
  const std::vector<std::optional<QString>> answers = {QStringLiteral("https://updates.example/velmar.exe"),
                                                       std::nullopt};
  int asked = 0;
  services.newerBuild = [&]() -> QCoro::Task<std::optional<QString>> {
    co_return std::optional<QString>(answers[std::min<size_t>(asked++, answers.size() - 1)]);
  };
  auto ui = std::make_shared<UIBloc>(std::move(services));
  ServiceRegistry::instance().registerSingleton<UIBloc>(ui);
  WorkLoop::instance().restart();
  pass(WorkLoop::kSyncIntervalMs);
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, 30'000));
  EXPECT_EQ(ui->state().buildVersion, QStringLiteral("https://updates.example/velmar.exe"));
  // The next run starts its 300 s once this one has ended, and the first
  // run's work takes real time: the clock moves on until the second asks,
  // for as long as a slow machine needs, not for a fixed number of steps
  // (a sanitized build on a busy machine needs more than a minute). Each
  // step gives the work 50 ms: at 5 ms a slow first run let the clock run
  // past the three days after which a run stops at "connect and sync", and
  // the second never asked.
  QDeadlineTimer deadline(300'000);
  while (asked < 2 && !deadline.hasExpired()) {
    clock->advance(10'000);
    QTest::qWait(50);
  }
  ASSERT_EQ(asked, 2);
  EXPECT_EQ(ui->state().buildVersion, QStringLiteral("https://updates.example/velmar.exe"));
  EXPECT_EQ(ui->state().status, UIBlocStatus::completed);
}

// The update service as the check sees it: a track that is outdated or not.
class RecordingCodePush : public CodePushUpdater {
 public:
  QCoro::Task<bool> isOutdated(QString track) override {
    asked << track;
    co_return outdated;
  }
  QCoro::Task<bool> downloadUpdate(QString track) override {
    downloaded << track;
    co_return true;
  }
  bool outdated = true;
  QStringList asked;
  QStringList downloaded;
};

TEST_F(WorkLoopWiringTest, TheCodePushSwitchAtTheWorkplaceDecidesBeforeTheAccountWide) {
  struct Case {
    const char* name;
    const char* workplace;  // this workplace's "app.code_push"; none when absent
    const char* track;
    bool runs;
  };
  const Case cases[] = {
      {"workplace 0, account 1", "0", "", true},
      {"workplace 2", "2", "", false},
      {"account only, beta", nullptr, "beta", true},
  };
  insert("c_base_config", Json{{"id", "cp0"}, {"key_name", "app.code_push"}, {"key_value", "1"}, {"ap_id", "0"},
                               {"wp_id", "0"}, {"mark_deleted", "0"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config WHERE id = 'cp1'"), Json::array()));
    if (c.workplace) {
      insert("c_base_config", Json{{"id", "cp1"}, {"key_name", "app.code_push"}, {"key_value", c.workplace},
                                   {"ap_id", "1"}, {"wp_id", "1"}, {"mark_deleted", "0"}});
    }
    run(SharedDB::instance().write(QStringLiteral("track"), QString::fromLatin1(c.track)));
    StatusNotifierRestart::instance().resetForTests();
    auto updater = std::make_shared<RecordingCodePush>();
    int notices = 0;
    run(runCodePushCheck(updater, [&notices] { ++notices; }));
    const QString track = QString::fromLatin1(c.track) == QLatin1String("beta") ? QStringLiteral("beta")
                                                                                : QStringLiteral("stable");
    EXPECT_EQ(updater->downloaded, c.runs ? QStringList{track} : QStringList());
    EXPECT_EQ(StatusNotifierRestart::instance().restartRequired(), c.runs);
    // The operator is told of the installed patch.
    EXPECT_EQ(notices, c.runs ? 1 : 0);
  }
  StatusNotifierRestart::instance().resetForTests();
}

// A clock event kept while the back office was away does not wait for the
// next upload run: the first call that gets an answer again sends it.
TEST_F(WorkLoopWiringTest, AKeptClockEventGoesAsSoonAsTheBackOfficeAnswersAgain) {
  DURVTransaction row =
      ClockTimeActions::transactionOf(ClockTimeAction::clockOut, QStringLiteral("7"), QStringLiteral("2"));
  row.id = QStringLiteral("kept-7");
  row.dt = QStringLiteral("2026-01-15 11:30:00");
  std::shared_ptr<KeptClockEvents> kept = sl<KeptClockEvents>();
  run(kept->keep(row));
  server.kill();
  EXPECT_EQ(run(kept->send()), 0);
  ASSERT_TRUE(BackOfficeLink::instance().offline());

  ASSERT_TRUE(server.restart());
  try {
    (void)run(sl<GetRemoteTransactions>()->handle(std::nullopt, 1));
  } catch (...) {
  }
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !account->rows(QStringLiteral("d_urv_transactions"), QStringLiteral("id = 'kept-7'")).empty(); },
      10'000));
  QTest::qWait(50);
  EXPECT_EQ(account->rows(QStringLiteral("d_urv_transactions"), QStringLiteral("id = 'kept-7'")).size(), 1u);
  EXPECT_TRUE(run(kept->ofEmployee(QStringLiteral("7"))).empty());
}

// Nothing else calls the back office meanwhile: the terminal's own asks end
// the offline state within seconds of its return.
TEST_F(WorkLoopWiringTest, TheOfflineStateEndsWithinSecondsOfTheBackOfficesReturn) {
  server.kill();
  EXPECT_FALSE(run(sl<DBRepository>()->checkConnection()));
  ASSERT_TRUE(BackOfficeLink::instance().offline());
  for (int step = 0; step < 60; ++step) {
    clock->advance(500);
    QTest::qWait(5);
  }
  ASSERT_TRUE(BackOfficeLink::instance().offline());

  ASSERT_TRUE(server.restart());
  server.clearRequests();
  for (int step = 0; step < 20 && BackOfficeLink::instance().offline(); ++step) {
    clock->advance(500);
    QTest::qWaitFor([] { return !BackOfficeLink::instance().offline(); }, 50);
  }
  EXPECT_FALSE(BackOfficeLink::instance().offline());
  EXPECT_EQ(requestsTo("/api/v1.9/getStatus"), 1);
}

// The hardware page shows each printer as its last answer left it: the start
// of the loop probes them at once, where the first periodic probe would come
// five minutes later and leave every working printer shown as offline.
TEST_F(WorkLoopWiringTest, TheStartOfTheLoopFindsWhichPrintersAnswer) {
  FakeNetworkPrinter working;
  FakeNetworkPrinter away;
  away.setMode(FakeNetworkPrinter::Mode::refuse);
  const struct {
    const char* id;
    quint16 port;
  } printers[] = {{"1", working.port()}, {"2", away.port()}};
  for (const auto& p : printers) {
    insert("s_printers", Json{{"id", p.id},
                              {"name", p.id},
                              {"mark_deleted", "0"},
                              {"type", "lan"},
                              {"ip", "127.0.0.1"},
                              {"port", std::to_string(p.port)},
                              {"paper_size", "mm80"},
                              {"last_dt_online", nullptr}});
  }
  const auto online = [] {
    QStringList ids;
    for (const Json& row : run(LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_printers")))) {
      if (SPrinter::fromJson(row).isOnline) ids << json::text(row, "id");
    }
    return ids;
  };
  WorkLoop::instance().restart();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !online().isEmpty(); }, 10'000));
  QTest::qWait(100);
  EXPECT_EQ(online(), QStringList{QStringLiteral("1")});
}

}  // namespace
