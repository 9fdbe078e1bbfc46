/*
 * Drives the PIN sign-in's synchronisation against a simulated back office and checks the states
 * it emits, the rows it leaves in the local database and the hooks it calls. A test seeds
 * preferences and rows, builds a bloc over recording hooks, adds an event and then spins the Qt
 * event loop until a state, a counter or a warning shows the outcome. Emitted states are appended
 * to one list, so a test can check the path as well as the end. That list and the counters outlive
 * a bloc: a test that builds several blocs clears them or compares with a count taken before.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <tuple>

#include "core/build/build_utils.h"
#include "display/pin/auth_pin_fixture.h"
#include "domain/settings/layered_setting.h"
#include "domain/settings/setting_holders_init.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "support/held_back_office.h"
#include "support/wait_bound.h"

namespace {

using SyncStatus = AuthPinStatus;
// A synchronisation pulls every table of the venue: a wait for its end is
// bounded only to catch one that never ends, with room for a loaded machine
// many times slower than an idle one.
constexpr int kSyncBoundMs = 120'000;

// The PIN sign-in's synchronisation against the simulated back office, with
// the timers, the socket, the setting holders and the settings writes
// recorded.
class AuthPinSyncTest : public AuthPinFixture {
 protected:
  void SetUp() override {
    AuthPinFixture::SetUp();
    // The build is pinned because the synchronisation writes it to the back office as settings,
    // and the tests compare those settings literally.
    BuildUtils::initWith({QStringLiteral("2.4.0"), QStringLiteral("2026-01-10 09:30"), std::nullopt});
  }
  // The build information is static, so it is reset here and does not reach the next test. The
  // order mirrors SetUp().
  void TearDown() override {
    BuildUtils::resetForTests();
    AuthPinFixture::TearDown();
  }

  // Replaces the bloc and its subscription but keeps the recorded states. The listener is attached
  // before any event is added, which is what lets a test take the first recorded state as the
  // first one of its synchronisation.
  AuthPinBloc& makeSyncing() {
    bloc = std::make_shared<AuthPinBloc>(syncServices());
    following = bloc->onState([this](const AuthPinState& state) { states.push_back(state); });
    return *bloc;
  }

  // Returned by value so that a test can swap a single hook before it builds its bloc. The hooks
  // capture the fixture and read its fields when they are called, so a field changed later still
  // takes effect on a bloc that exists already.
  AuthPinBloc::Services syncServices() {
    AuthPinBloc::Services s = services();
    AuthPinBloc::Sync& sync = s.sync;
    sync.restartTimers = [this] { ++restarts; };
    sync.stopTimers = [this] { ++stops; };
    sync.openSocket = [this](QString accountId) -> QCoro::Task<> {
      sockets << accountId;
      co_return;
    };
    // Besides counting, this hook really writes the logging preferences: the first test looks for
    // "is_logging" to see that the holders were awaited within the synchronisation.
    sync.loadUtilities = [this]() -> QCoro::Task<> {
      ++utilityLoads;
      co_await SettingHoldersInit::writeLoggingPreferences();
    };
    sync.isCustomerDisplay = [this] { return customerDisplay; };
    sync.currentRoutePath = [this] { return routePath; };
    sync.tapBarChanged = [this] { ++tapBarReads; };
    sync.warn = [this](QString text) { warnings << text; };
    sync.needUpdate = [this] { ++needUpdates; };
    // The failure is reported while the hook still runs, before its task completes, so the bloc
    // has to cope with the callback in the middle of its own await.
    sync.saveLogo = [this](QString address, std::function<void(QString)> onFailed) -> QCoro::Task<> {
      logos << address;
      if (logoFails) onFailed(QStringLiteral("Failed to load background image"));
      co_return;
    };
    // Settings writes are recorded and go no further: neither the local table nor the simulated
    // back office gains a row from them.
    sync.createSetting = [this](QString key, QString value) -> QCoro::Task<> {
      created << key + QLatin1Char('=') + value;
      co_return;
    };
    // The row's id is part of the record, so a test can tell that the existing row was changed and
    // which one it was.
    sync.updateSetting = [this](CBaseConfig row) -> QCoro::Task<> {
      updated << row.id + QLatin1Char(':') + row.keyName + QLatin1Char('=') + row.keyValue;
      co_return;
    };
    return s;
  }

  // Synchronises online and waits until the machine rests on its outcome.
  void syncOnline(bool showErrors = false) {
    // Both marks are taken before the event is added. The bloc may already rest on "initial" from
    // an earlier run, so the status alone would end the wait at once; a new timer restart and a
    // new state prove that this run got through.
    const int before = restarts;
    const size_t from = states.size();
    bloc->add(EventSynced{showErrors});
    // "login" counts as an end too, for the case where a held employee is signed in. An error does
    // not, so a run that fails is waited for up to the bound and reported there. The assertion
    // leaves this helper, not the calling test.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return restarts > before && states.size() > from && !bloc->state().ongoingFullDataSync &&
                 (bloc->state().status == SyncStatus::initial || bloc->state().status == SyncStatus::login);
        },
        kSyncBoundMs))
        << "the synchronisation did not finish";
    // Leaves a moment for work queued behind the last state before the caller starts to compare.
    QTest::qWait(20);
  }

  // Pass the size of `states` taken before an event to search just the states that came after it.
  bool sawStatus(SyncStatus status, size_t from = 0) const {
    for (size_t i = from; i < states.size(); ++i) {
      if (states[i].status == status) return true;
    }
    return false;
  }

  // Table and condition are pasted into the SQL as text, so they must be literals of the test. The
  // default condition counts the whole table; count(*) yields one row even for an empty table, so
  // front() has something to read.
  int localCount(const char* table, const char* where = "1=1") {
    const auto rows = run(LocalDB::instance().rawQuery(
        QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2").arg(QLatin1String(table), QLatin1String(where))));
    return json::text(rows.front(), "n").toInt();
  }
  // A row only this terminal holds: a pull leaves it, emptying the table does not.
  void plantLocalOnlyEmployee() {
    sql(QStringLiteral("INSERT OR REPLACE INTO s_employee (id, fio, mark_deleted) VALUES ('9999', 'Local Only', '0')"));
  }
  // Writing the same id again replaces the row, which is how a test changes a setting between two
  // synchronisations. "0" for both `ap` and `wp` makes it account-wide.
  void setting(const char* id, const char* key, const char* value, const char* ap, const char* wp) {
    sql(QStringLiteral("INSERT OR REPLACE INTO c_base_config (id, key_name, key_value, ap_id, wp_id, mark_deleted) "
                       "VALUES (?, ?, ?, ?, ?, '0')"),
        {QString::fromLatin1(id), QString::fromLatin1(key), QString::fromLatin1(value), QString::fromLatin1(ap),
         QString::fromLatin1(wp)});
  }
  // The last full pull `days` ago, by the test's clock.
  void lastPulledDaysAgo(int days) {
    // Stored as text with whole seconds. The age is counted from the test's clock, not the
    // machine's, so advancing that clock also ages the pull.
    setPref(QStringLiteral("last_sync_time"),
            Clock::instance().now().addDays(-days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  }

  // These counters run on across the blocs of one test.
  int restarts = 0;
  int stops = 0;
  int utilityLoads = 0;
  int tapBarReads = 0;
  int needUpdates = 0;
  bool customerDisplay = false;
  bool logoFails = false;
  QString routePath = QStringLiteral("/pin");
  QStringList sockets, warnings, logos, created, updated;
};

// "first_launch" chooses between two kinds of pull. With "true" the tables are emptied before they
// are filled, and the run ends by storing "false"; the second run in this test therefore leaves
// the planted row 9999 in place.
TEST_F(AuthPinSyncTest, TheFirstSynchronisationEmptiesThePullsAndRecordsTheBuildALaterOneKeepsLocalRows) {
  setPref(QStringLiteral("first_launch"), QStringLiteral("true"));
  plantLocalOnlyEmployee();
  makeSyncing();
  syncOnline();

  // PINs are refused while the full pull runs, and not after it.
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front().status, SyncStatus::loading);
  EXPECT_TRUE(states.front().ongoingFullDataSync);
  EXPECT_FALSE(bloc->state().ongoingFullDataSync);
  // The two counts belong together: the planted row is gone, so the table was emptied, and other
  // employees are there, so it was filled again.
  EXPECT_EQ(localCount("s_employee", "id='9999'"), 0);
  EXPECT_GT(localCount("s_employee"), 0);
  EXPECT_EQ(pref(QStringLiteral("first_launch")), QStringLiteral("false"));
  EXPECT_EQ(pref(QStringLiteral("logined")), QStringLiteral("1"));
  EXPECT_TRUE(hasPref(QStringLiteral("is_logging")));
  EXPECT_EQ(sockets, QStringList{pref(QStringLiteral("accid"))});
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(tapBarReads, 1);
  EXPECT_EQ(utilityLoads, 1);
  // The version record: created where the workplace has no row.
  EXPECT_TRUE(created.contains(QStringLiteral("version_code=2.4.0"))) << created.join(',').toStdString();
  // The build date loses its year and separators: "2026-01-10 09:30" gives 01, 10, 09 and 30,
  // joined to "01100930".
  EXPECT_TRUE(created.contains(QStringLiteral("version_date=01100930"))) << created.join(',').toStdString();
  EXPECT_TRUE(created.contains(QStringLiteral("platform=windows"))) << created.join(',').toStdString();
  // The sales point and its name reach the PIN screen and the drawers.
  ASSERT_TRUE(bloc->state().sPoint);
  EXPECT_EQ(bloc->state().sAPName, bloc->state().sPoint->name);
  EXPECT_FALSE(bloc->state().sAPName.isEmpty());
  ASSERT_TRUE(AppSettings::drawer().salesPoint);
  EXPECT_EQ(AppSettings::drawer().salesPoint->id, QStringLiteral("1"));
  ASSERT_TRUE(AppSettings::drawer().workplace);
  EXPECT_EQ(pref(QStringLiteral("cashid")), bloc->state().sPoint->cashid);
  EXPECT_EQ(bloc->salesPointId(), QStringLiteral("1"));

  // An ordinary synchronisation pulls without emptying and records nothing.
  plantLocalOnlyEmployee();
  // Cleared so that the emptiness checked below speaks of the second run alone.
  created.clear();
  const size_t from = states.size();
  syncOnline();
  EXPECT_EQ(localCount("s_employee", "id='9999'"), 1);
  EXPECT_TRUE(created.isEmpty());
  // The first state of the second run. syncOnline() waited for a state past this index, and unlike
  // the first run it raises no full-pull flag.
  EXPECT_FALSE(states[from].ongoingFullDataSync);
  EXPECT_EQ(restarts, 2);
}

// A client made on this terminal and not uploaded yet, and another made
// while the first start's full pull runs (as a venue server acknowledges a
// client terminal's row at that moment): the pull that replaces the table
// keeps both, and each reaches the back office once.
TEST_F(AuthPinSyncTest, RowsMadeBeforeAndDuringTheFirstFullPullAreKeptAndUploadedOnce) {
  setPref(QStringLiteral("first_launch"), QStringLiteral("true"));
  // A new client starts with idlink '0'. The last check of the test expects no client with '0' or
  // '-1', so both rows must have left that state by the end of the synchronisation.
  const QString made = QStringLiteral("INSERT INTO s_clients (id, name, idlink, mark_deleted) VALUES (?, ?, '0', '0')");
  sql(made, {QStringLiteral("c-before"), QStringLiteral("Before")});
  bool planted = false;
  // Puts the second client in while the pull is under way: the request for another table,
  // z_rights, is the cue, and the flag limits the insert to the first such request. The request is
  // then answered by the simulated account as usual.
  server.on("/api/v1.9/get", [&](const RecordedRequest& r) {
    if (!planted && r.json().value("table", "") == "z_rights") {
      planted = true;
      sql(made, {QStringLiteral("c-during"), QStringLiteral("During")});
    }
    return *account->handle(r);
  });
  makeSyncing();
  syncOnline();
  ASSERT_TRUE(planted);

  int uploads[2] = {0, 0};
  for (const RecordedRequest& request : server.requestsTo("/api/v1.9/create")) {
    const Json body = request.json();
    if (body.value("table", "") != "s_clients") continue;
    const Json data = body.value("data", Json::array());
    // An upload may carry an array of rows or one bare object; the object is wrapped so that both
    // are counted alike. Rows are counted, not requests, because one request can hold several
    // clients.
    for (const Json& row : data.is_array() ? data : Json::array({data})) {
      if (row.value("id", "") == "c-before") ++uploads[0];
      if (row.value("id", "") == "c-during") ++uploads[1];
    }
  }
  for (const char* id : {"c-before", "c-during"}) {
    SCOPED_TRACE(id);
    // The converted condition is a temporary that lives until the whole expression ends, long
    // enough for localCount() to read it.
    EXPECT_EQ(localCount("s_clients", QStringLiteral("id='%1'").arg(QLatin1String(id)).toUtf8().constData()), 1);
  }
  EXPECT_EQ(uploads[0], 1);
  EXPECT_EQ(uploads[1], 1);
  EXPECT_EQ(localCount("s_clients", "idlink='0' OR idlink='-1'"), 0);
}

TEST_F(AuthPinSyncTest, AVersionSettingThatDiffersIsUpdatedAndAnEqualOneLeftAlone) {
  setPref(QStringLiteral("first_launch"), QStringLiteral("true"));
  // The back office's rows: the first synchronisation empties the local table.
  Json rows = Json::array();
  // One row differs from the running build, one equals it, and "version_date" is left out on
  // purpose, so a single run meets the three outcomes. Both rows carry sales point 1 and workplace
  // 1.
  for (const auto& [id, key, value] : {std::tuple{"7001", "version_code", "2.3.9"},
                                       std::tuple{"7002", "platform", "windows"}}) {
    rows.push_back(Json{{"id", id}, {"key_name", key}, {"key_value", value}, {"ap_id", "1"}, {"wp_id", "1"},
                        {"mark_deleted", "0"}, {"dtedit", "2026-01-10 09:00:00"}});
  }
  account->putRows(QStringLiteral("c_base_config"), rows);
  makeSyncing();
  syncOnline();
  // "version_code" goes from 2.3.9 to 2.4.0 under its own id 7001, "platform" is equal and shows
  // up in neither list, and the missing "version_date" is created. Comparing whole lists also
  // rules out extra writes.
  EXPECT_EQ(updated, QStringList{QStringLiteral("7001:version_code=2.4.0")});
  EXPECT_EQ(created, QStringList{QStringLiteral("version_date=01100930")});
}

// The setting holders create what they miss on the back office: held past
// the forms' wait, the synchronisation fails with the time-out's message in
// place of a spinner for as long as the hold lasts; "Try again" waits for the
// writes still on their way before the holders run again.
TEST_F(AuthPinSyncTest, HoldersHeldPastTheWaitFailTheSynchronisationAndTryAgainWaitsForThem) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The first synchronisation after a sign-in, under its full-pull spinner.
  setPref(QStringLiteral("first_launch"), QStringLiteral("true"));
  // A named local, so that the shortened wait holds for the whole test; an unnamed temporary would
  // end with its own statement.
  const ShortFormWait wait(std::chrono::milliseconds(600));
  QPromise<void> hold;
  hold.start();
  QFuture<void> released = hold.future();
  QStringList ran;
  AuthPinBloc::Services s = syncServices();
  // Copies of a QFuture share one state, so finishing the promise resumes a run that waits here,
  // and a run started afterwards passes straight through. The body uses `ran` again after the
  // await, through its closure, so the closure handed to the bloc must outlive the run.
  s.sync.loadUtilities = [&ran, released]() -> QCoro::Task<> {
    ran << QStringLiteral("start");
    co_await QFuture<void>(released);
    ran << QStringLiteral("end");
  };
  bloc = std::make_shared<AuthPinBloc>(std::move(s));
  following = bloc->onState([this](const AuthPinState& state) { states.push_back(state); });

  bloc->add(EventSynced{true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == SyncStatus::error; }, kSyncBoundMs));
  EXPECT_EQ(bloc->state().exception, heldBackOfficeText());
  // The message replaces the spinner as it comes, before its log entry is
  // sent (which a back office that holds writes holds too).
  const auto told = std::find_if(states.begin(), states.end(),
                                 [](const AuthPinState& state) { return state.status == SyncStatus::error; });
  ASSERT_NE(told, states.end());
  EXPECT_FALSE(told->ongoingFullDataSync);
  // Giving up the wait did not cancel the holders: their first run is still suspended between
  // "start" and "end".
  EXPECT_EQ(ran, QStringList{"start"});

  // Tried again while the holders still wait: nothing runs twice at once.
  const size_t from = states.size();
  bloc->add(EventSynced{true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return sawStatus(SyncStatus::loading, from); }, kSyncBoundMs));
  // The pause gives a second run of the holders time to show itself. Without it the next check
  // could pass merely because it came too early.
  QTest::qWait(100);
  EXPECT_EQ(ran, QStringList{"start"});
  hold.finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == SyncStatus::initial && bloc->isIdle(); },
                              kSyncBoundMs));
  // The order is the proof: a second "start" before the first "end" would mean that two runs of
  // the holders overlapped.
  EXPECT_EQ(ran, (QStringList{"start", "end", "start", "end"}));
  EXPECT_GE(restarts, 1);
}

// A failed synchronisation's log entry goes up on its own: "Try again"
// starts the next synchronisation while the back office still holds that
// entry.
TEST_F(AuthPinSyncTest, TryAgainStartsWhileTheFailuresLogEntryIsHeld) {
  // Notes the error first and then waits, so the test can see that the entry has arrived while it
  // is still being held.
  struct HeldLog : ExceptionUtils::Sink {
    QFuture<void> released;
    QStringList recorded;
    QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
      recorded << error.toString();
      co_await QFuture<void>(released);
    }
    void statusError(const QString&) override {}
  };
  QPromise<void> hold;
  hold.start();
  auto log = std::make_shared<HeldLog>();
  // Set before the sink is installed, so that the first entry recorded already finds the promise
  // to wait for.
  log->released = hold.future();
  // The sink is shared by the process. The previous one is kept here and put back at the end of
  // the test.
  const std::shared_ptr<ExceptionUtils::Sink> was = ExceptionUtils::sink();
  ExceptionUtils::setSink(log);
  int runs = 0;
  bool heldWhenRetried = false;
  AuthPinBloc::Services s = syncServices();
  // The first run throws, which fails the synchronisation; the second notes whether the log entry
  // is still held. That is sampled inside the run, because by the time the test looks again the
  // timer may have released the entry.
  s.sync.loadUtilities = [&]() -> QCoro::Task<> {
    ++runs;
    if (runs == 1) throw std::runtime_error("The back office refused the pull");
    heldWhenRetried = !hold.future().isFinished();
    co_return;
  };
  bloc = std::make_shared<AuthPinBloc>(std::move(s));
  following = bloc->onState([this](const AuthPinState& state) { states.push_back(state); });

  bloc->add(EventSynced{true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == SyncStatus::error; }, kSyncBoundMs));
  // The error state can show before the entry has reached the sink, so both are waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return log->recorded.size() == 1; }, kSyncBoundMs));
  // The entry is held for a while, as a back office that holds writes does.
  QTimer release;
  release.setSingleShot(true);
  QObject::connect(&release, &QTimer::timeout, [&hold] { hold.finish(); });
  // Well below the wait's bound of 120 seconds: should the retry depend on the log entry, it goes
  // on after 20 seconds and the test fails on `heldWhenRetried` with its message, rather than on a
  // time-out.
  release.start(20'000);
  bloc->add(EventSynced{true});
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 2; }, kSyncBoundMs));
  EXPECT_TRUE(heldWhenRetried) << "the second synchronisation waited for the first one's log entry";
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == SyncStatus::initial && bloc->isIdle(); },
                              kSyncBoundMs));
  EXPECT_TRUE(log->recorded.value(0).contains(QStringLiteral("The back office refused the pull")));
  // On a quick run the timer has not fired yet, so the promise is finished here. The pause after
  // it lets the waiting record() resume and end before the old sink returns.
  if (!hold.future().isFinished()) hold.finish();
  QTest::qWait(50);
  ExceptionUtils::setSink(was);
}

TEST_F(AuthPinSyncTest, DeviceWorkModesLeadTheScreenWhileTheSynchronisationGoesOn) {
  struct Case {
    const char* name;
    const char* lastNavigate;
    bool withToken;
    bool customerDisplay;
    SyncStatus expected;  // seen during the synchronisation
    bool loadingSeen;
  };
  // The stored "KIOSK" needs a token to lead the screen, and with one it shows without a "loading"
  // before it. "READY_SCREEN" stands for two devices: the hook that tells a customer display
  // decides which of the two screens appears.
  const Case cases[] = {
      {"kiosk", "KIOSK", true, false, SyncStatus::showKiosk, false},
      {"kiosk without a token", "KIOSK", false, false, SyncStatus::loading, true},
      {"customer display", "READY_SCREEN", true, true, SyncStatus::showCustomerScreen, true},
      {"order-ready board", "READY_SCREEN", true, false, SyncStatus::showReadyScreen, true},
  };
  // Kept because one case blanks the stored token. Each pass puts it back once the expected status
  // was seen.
  const QString token = pref(QStringLiteral("token"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setPref(QStringLiteral("lastNavigate"), QString::fromLatin1(c.lastNavigate));
    setPref(QStringLiteral("token"), c.withToken ? token : QString());
    customerDisplay = c.customerDisplay;
    states.clear();
    makeSyncing();
    bloc->add(EventSynced{false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return sawStatus(c.expected); }, kSyncBoundMs));
    EXPECT_EQ(states.front().status, c.loadingSeen ? SyncStatus::loading : c.expected);
    if (c.customerDisplay) EXPECT_FALSE(sawStatus(SyncStatus::showReadyScreen));
    setPref(QStringLiteral("token"), token);
    // Each case runs to its end before the next one replaces the bloc.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == SyncStatus::initial; }, kSyncBoundMs));
  }
}

TEST_F(AuthPinSyncTest, TheKioskRecordsItsFirstFullPullSoLaterPullsKeepTheTables) {
  setPref(QStringLiteral("first_launch"), QStringLiteral("true"));
  setPref(QStringLiteral("lastNavigate"), QStringLiteral("KIOSK"));
  plantLocalOnlyEmployee();
  makeSyncing();
  syncOnline();
  EXPECT_EQ(states.front().status, SyncStatus::showKiosk);
  EXPECT_EQ(localCount("s_employee", "id='9999'"), 0);
  // The kiosk takes another way through the screens, but it has to store this as well. If it
  // stayed "true", the second pull would empty the tables again and the row planted next would be
  // lost.
  EXPECT_EQ(pref(QStringLiteral("first_launch")), QStringLiteral("false"));
  plantLocalOnlyEmployee();
  syncOnline();
  EXPECT_EQ(localCount("s_employee", "id='9999'"), 1);
}

TEST_F(AuthPinSyncTest, PictureOptionsLogoFailureAndServerClock) {
  sql(QStringLiteral("UPDATE s_automated_point SET logo_image_url = 'http://127.0.0.1:1/logo.png' WHERE id = '1'"));
  // The picture options are JSON inside the setting's value, so this also covers their parsing.
  setting("7101", "interface.pinScreen", R"({"image_url": "http://127.0.0.1:1/bg.png", "show_tap_bar": "1"})",
          "1", "1");
  makeSyncing();
  syncOnline();
  EXPECT_EQ(bloc->state().backgroundUrl, QStringLiteral("http://127.0.0.1:1/bg.png"));
  EXPECT_EQ(logos, QStringList{QStringLiteral("http://127.0.0.1:1/logo.png")});

  // "no_image" takes a picture shown before away; a logo that fails to load
  // is reported and the synchronisation goes on.
  setting("7101", "interface.pinScreen", R"({"image_url": "no_image", "show_tap_bar": "1"})", "1", "1");
  logoFails = true;
  const size_t from = states.size();
  syncOnline();
  // "failure" is a passing state: syncOnline() does not accept it as an end, so reaching this line
  // shows that the run went on to "initial". The message stays in the state after it.
  EXPECT_TRUE(sawStatus(SyncStatus::failure, from));
  EXPECT_EQ(bloc->state().exception, QStringLiteral("Failed to load background image"));
  EXPECT_EQ(bloc->state().backgroundUrl, QString());
  EXPECT_EQ(bloc->state().status, SyncStatus::initial);
}

// With neither id stored, the route decides. On "/pin" employee 2 is signed in without a PIN
// typed; on "/settings" the run must end without a sign-in, so the open settings are not left.
TEST_F(AuthPinSyncTest, WithoutSalesPointAndWorkplaceTheHeldEmployeeSignsInUnlessTheSettingsAreOpen) {
  struct Case {
    const char* path;
    bool login;
  };
  for (const Case& c : {Case{"/pin", true}, Case{"/settings", false}}) {
    SCOPED_TRACE(c.path);
    setPref(QStringLiteral("apid"), QString());
    setPref(QStringLiteral("wpid"), QString());
    EmployeeUtils::instance().setEmployee(QStringLiteral("2"));
    routePath = QString::fromLatin1(c.path);
    states.clear();
    makeSyncing();
    syncOnline();
    // One comparison serves both cases: syncOnline() ends on "login" or "initial", so a false here
    // means "initial".
    EXPECT_EQ(bloc->state().status == SyncStatus::login, c.login);
    if (c.login) {
      ASSERT_TRUE(bloc->state().sEmployee);
      EXPECT_EQ(bloc->state().sEmployee->id, QStringLiteral("2"));
      EXPECT_EQ(bloc->state().pin, QString());
    }
  }
}

TEST_F(AuthPinSyncTest, OfflineTheAgeOfTheLastPullDecidesBetweenTheErrorAndTheMinimumVersion) {
  struct Case {
    const char* name;
    int daysSincePull;
    const char* minVersion;  // account-wide "min_version_date"
    bool showErrors;
    SyncStatus last;
    int needUpdates;
  };
  // A pull four days old counts as too old: it gives an error if errors are shown and otherwise a
  // quiet return to "initial". At two days the minimum is compared with the build of 2026-01-10
  // 09:30: 2026-02-01 is later and asks for an update once, 2025-12-01 is earlier and does not,
  // and "soon" is no date and asks for nothing.
  const Case cases[] = {
      {"four days, errors shown", 4, nullptr, true, SyncStatus::error, 0},
      {"four days, quiet", 4, nullptr, false, SyncStatus::initial, 0},
      {"two days, newer build required", 2, "2026-02-01 10:00", false, SyncStatus::loading, 1},
      {"two days, older minimum", 2, "2025-12-01 10:00", false, SyncStatus::loading, 0},
      {"two days, unreadable minimum", 2, "soon", false, SyncStatus::loading, 0},
  };
  server.kill();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lastPulledDaysAgo(c.daysSincePull);
    // Removes what the case before has left, so a case without a minimum really has none.
    sql(QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'min_version_date'"));
    if (c.minVersion) setting("7201", "min_version_date", c.minVersion, "0", "0");
    states.clear();
    warnings.clear();
    needUpdates = 0;
    makeSyncing();
    bloc->add(EventSynced{c.showErrors});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !warnings.isEmpty(); }, 10'000));
    EXPECT_EQ(warnings, QStringList{QStringLiteral("No internet connection")});
    EXPECT_EQ(bloc->state().status, SyncStatus::loading);
    EXPECT_FALSE(bloc->state().ongoingFullDataSync);
    // The warning comes before a pause that runs on the test's clock, so the outcome cannot show
    // until that clock moves. The short real wait then lets the event loop deliver it.
    clock->advance(2000);
    QTest::qWait(50);
    if (c.last == SyncStatus::error) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == SyncStatus::error; }, 5'000));
      EXPECT_EQ(lastException(), QStringLiteral("Please connect to the internet and sync"));
    } else {
      // Checked directly, not waited for: "loading" was the status before the pause too, so a wait
      // for it would succeed at once and prove nothing.
      EXPECT_EQ(bloc->state().status, c.last);
    }
    EXPECT_EQ(needUpdates, c.needUpdates);
    EXPECT_EQ(restarts, 0);
  }
}

TEST_F(AuthPinSyncTest, TheMinimumVersionIsReadAtTheWorkplaceItsPairAndTheAccount) {
  // This terminal: sales point 1, workplace 7.
  struct Case {
    const char* name;
    const char* ap;
    const char* wp;
    bool found;
  };
  // A row counts when its workplace is 7, whatever its sales point, or when both ids are "0". The
  // swapped pair 7 and 1 must not match, which catches arguments passed in the wrong order, and
  // sales point 1 without a workplace is not a level that is read.
  const Case cases[] = {
      {"workplace", "3", "7", true},
      {"sales point and workplace", "1", "7", true},
      {"the ids the other way round", "7", "1", false},
      {"account", "0", "0", true},
      {"another sales point only", "1", "0", false},
  };
  auto settings = ServiceRegistry::instance().get<GetLocalSettings>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One row exists at a time, so a value found can come from this case's row alone.
    sql(QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'min_version_date'"));
    setting("7301", "min_version_date", "2026-02-01 10:00", c.ap, c.wp);
    const LayeredSetting read = run(LayeredSetting::read(*settings, QStringLiteral("min_version_date"),
                                                         QStringLiteral("1"), QStringLiteral("7")));
    EXPECT_EQ(read.firstValue().has_value(), c.found);
  }
}

TEST(CodePushSwitch, TheWorkplaceAndItsPairDecideBeforeTheAccount) {
  // A null pointer stands for a missing row, which is not the same as a row holding "0". The
  // return type is spelled out because the two returns differ in type.
  auto row = [](const char* value) -> std::optional<CBaseConfig> {
    if (!value) return std::nullopt;
    CBaseConfig config;
    config.keyValue = QString::fromLatin1(value);
    return config;
  };
  struct Case {
    const char* workplace;
    const char* pair;
    const char* account;
    bool on;
  };
  // The pair stands in for a missing workplace row. If the one that exists says "1" the switch is
  // on, if it says "0" the account decides, and anything else turns it off. So "0", "1" and no
  // account row gives off: the workplace row exists, the pair is not asked, and the account has
  // nothing to say.
  const Case cases[] = {
      {"0", nullptr, "1", true},   // a workplace "0" counts as not set
      {"2", nullptr, "1", false},  // set to something else: no check
      {"1", nullptr, "0", true},   {nullptr, "1", nullptr, true}, {"0", "1", nullptr, false},
      {nullptr, nullptr, nullptr, false}, {nullptr, "0", "1", true}, {nullptr, nullptr, "2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.workplace ? c.workplace : "-") + "/" + (c.pair ? c.pair : "-") + "/" +
                 (c.account ? c.account : "-"));
    EXPECT_EQ(codePushSwitchOn({row(c.workplace), row(c.pair), row(c.account)}), c.on);
  }
}

TEST_F(AuthPinSyncTest, ThemeOnlyOnNextSyncAppliesTheThemeAndPullsNothing) {
  makeSyncing();
  bloc->synchronisationStarted();
  bloc->themeOnlyOnNextSync = true;
  // Forgets earlier requests, so the emptiness checked below concerns this event alone.
  server.clearRequests();
  bloc->add(EventSynced{false});
  ASSERT_TRUE(QTest::qWaitFor([&] { return sawStatus(SyncStatus::applyTheme); }, 5'000));
  QTest::qWait(50);
  // The flag serves one event and is taken back by it; left set, it would keep later events from
  // pulling too.
  EXPECT_FALSE(bloc->themeOnlyOnNextSync);
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(restarts, 0);
}

TEST_F(AuthPinSyncTest, AFullResynchronisationOfflineKeepsEveryTableOnlineReplacesThem) {
  plantLocalOnlyEmployee();
  server.kill();
  makeSyncing();
  bloc->add(EventFullSynced{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !warnings.isEmpty() && !bloc->state().ongoingFullDataSync; }, 10'000));
  // The full-pull flag goes up before the connection is found missing, so the order to keep is:
  // check the server first, empty the tables after.
  EXPECT_TRUE(states.front().ongoingFullDataSync);
  EXPECT_EQ(warnings, QStringList{QStringLiteral("No internet connection")});
  EXPECT_EQ(localCount("s_employee", "id='9999'"), 1);
  // More than the planted row is left, so the employees from before the event are still there as
  // well.
  EXPECT_GT(localCount("s_employee"), 1);

  ASSERT_TRUE(server.restart());
  states.clear();
  bloc->add(EventFullSynced{});
  // Right after add() the flag is still down from the offline attempt, and the wait would end
  // before anything ran. Asking for a second state makes sure that the pull has begun.
  ASSERT_TRUE(QTest::qWaitFor([&] { return states.size() > 1 && !bloc->state().ongoingFullDataSync; }, kSyncBoundMs));
  EXPECT_EQ(localCount("s_employee", "id='9999'"), 0);
  EXPECT_GT(localCount("s_employee"), 0);
  // A full resynchronisation leaves the timers alone, which is why this test cannot use
  // syncOnline(): that waits for a restart.
  EXPECT_EQ(restarts, 0);
}

// A terminal started during an outage synchronised offline only: it has
// read nothing of the venue in this run and runs no periodic work. The
// server's return brings the synchronisation it owes, once; a run that has
// reached the server already asks for none.
TEST_F(AuthPinSyncTest, AServerThatAnswersAgainBringsTheSynchronisationAnOfflineStartOwes) {
  server.kill();
  makeSyncing();
  bloc->pinScreenOpened();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !warnings.isEmpty(); }, 10'000));
  // The offline synchronisation's pause, then its end.
  clock->advance(2000);
  ASSERT_TRUE(waitUntilHolds([&] { return bloc->isIdle(); }));
  // No restart means that the offline run did not count as a synchronisation, so one is still
  // owed.
  EXPECT_EQ(restarts, 0);

  ASSERT_TRUE(server.restart());
  bloc->serverAnswersAgain();
  ASSERT_TRUE(QTest::qWaitFor([&] { return restarts == 1 && !bloc->state().ongoingFullDataSync; }, kSyncBoundMs));
  EXPECT_EQ(bloc->salesPointId(), QStringLiteral("1"));

  // The second answer is given after the first run has ended, so it is judged by that run's result
  // and not dropped because one was under way.
  ASSERT_TRUE(waitUntilHolds([&] { return bloc->isIdle(); }));
  bloc->serverAnswersAgain();
  ASSERT_TRUE(waitUntilHolds([&] { return bloc->isIdle(); }));
  EXPECT_EQ(restarts, 1);
}

TEST_F(AuthPinSyncTest, TheFirstOpeningOfThePinScreenAsksForTheSynchronisationOnlyWhileOneIsOwed) {
  struct Case {
    const char* name;
    const char* apid;
    const char* firstLaunch;
    bool syncedInThisRun;
    bool asks;
    // The PIN screen opened and synchronised, then the account logged out
    // and signed in again on the same machine.
    bool loggedOutSince = false;
  };
  const Case cases[] = {
      {"freshly signed in", "1", "true", false, true},
      {"no sales point yet", "", "false", false, true},
      {"started with a stored sign-in", "1", "false", false, true},
      {"synchronised in this run", "1", "false", true, false},
      {"signed in again after a log-out", "1", "true", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setPref(QStringLiteral("apid"), QString::fromLatin1(c.apid));
    setPref(QStringLiteral("first_launch"), QString::fromLatin1(c.firstLaunch));
    states.clear();
    makeSyncing();
    if (c.syncedInThisRun) syncOnline();
    if (c.loggedOutSince) {
      bloc->pinScreenOpened();
      // The stop hook is the sign that the log-out was handled. The count is taken first because
      // the counter runs on through the cases.
      const int stopped = stops;
      bloc->add(AuthPinLogout{});
      ASSERT_TRUE(QTest::qWaitFor([&] { return stops == stopped + 1; }, 2'000));
      // The synchronisation above stored "false"; signing in again is imitated by putting the
      // case's value back.
      setPref(QStringLiteral("first_launch"), QString::fromLatin1(c.firstLaunch));
    }
    // Taken after the preparation, so just the openings below are measured. The screen is opened
    // twice, yet at most one synchronisation may follow.
    const int before = restarts;
    bloc->pinScreenOpened();
    bloc->pinScreenOpened();
    // Every synchronisation asked for has run to its end, the timers'
    // restart included, however slow it was.
    ASSERT_TRUE(waitUntilHolds([&] { return bloc->isIdle(); }));
    EXPECT_EQ(restarts, before + (c.asks ? 1 : 0));
    // Both counters cover the cases so far, so this holds if each finished synchronisation read
    // the tap bar once.
    EXPECT_EQ(tapBarReads, restarts);
  }
}

// A log-out has to stop the timers even if no synchronisation ever started them.
TEST_F(AuthPinSyncTest, ALogoutStopsTheTimers) {
  makeSyncing();
  bloc->add(AuthPinLogout{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return stops == 1; }, 2'000));
}

}  // namespace
