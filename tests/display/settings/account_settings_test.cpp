/*
 * Drives the account settings logic, its page and the sign-out against a registered demo terminal
 * made of a simulated back office, a local SQLite database and stored preferences. The first
 * fixture sends events to one bloc and collects the states it emits, and the page fixture puts the
 * same bloc behind a controller whose outside effects land in plain members. The sign-out fixture
 * instead appends steps and reset events to one shared log, so that their order can be compared.
 * Work is asynchronous throughout, so a test has to let an event finish before it reads states,
 * preferences or rows. Results are then checked on the side that keeps them: the back office's
 * rows, the preferences or the database file.
 */
#include <QDir>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "../screen_window.h"
#include "../window_dialog_host.h"
#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/session_reset.h"
#include "display/settings/account/account_settings_controller.h"
#include "display/settings/account/account_sign_out.h"
#include "display/settings/settings_screen_controller.h"
#include "asked_pin.h"
#include "domain/rights/access_pin_port.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/sync/sync_tables.h"
#include "support/registered_terminal.h"

namespace {

// Used twice: loaded directly into a window by the page test, and handed to the settings frame as
// the URL of its account page.
constexpr const char* kAccountQml = "qrc:/qt/qml/Velmar/Display/Settings/account/AccountSettingsScreen.qml";

using Entries = std::vector<std::pair<QString, QString>>;

// The account machine over the simulated back office and the demo
// terminal's local database (sales point 1, workplace 1, login demo.bistro).
class AccountSettingsTest : public RegisteredTerminal {
 protected:
  // The base fixture runs first because the lines after it already use the preferences and the
  // service registry. English is loaded since the tests compare message texts word for word.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("login"), QStringLiteral("demo.bistro"));
    bloc = std::make_shared<AccountSettingsBloc>(services());
    // The callback captures this fixture, so the subscription has to be cancelled before the
    // fixture's members go away.
    following = bloc->onState([this](const AccountSettingsState& s) { states.push_back(s); });
  }
  // Undoes SetUp backwards: the callback stops first, then the bloc goes, and the terminal it
  // works on comes down last.
  void TearDown() override {
    following.cancel();
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  // The use cases come from the registry, so an event travels all the way to the simulated back
  // office. Only the sign-in check is replaced, by a counter. The database is a plain pointer to
  // the process-wide instance and is not owned.
  AccountSettingsBloc::Services services() {
    AccountSettingsBloc::Services s;
    s.settings = sl<GetLocalSettings>();
    s.update = sl<SettingRowChange>();
    s.create = sl<ScopedSettingWrite>();
    s.sync = sl<SyncTable>();
    s.addDump = sl<AddRemoteDump>();
    s.dumpList = sl<GetRemoteDumpList>();
    s.getDump = sl<GetRemoteDump>();
    s.verifySignIn = [this] { ++verified; };
    s.database = &LocalDB::instance();
    return s;
  }

  // Sends the event and waits for the state that ends its handling: loaded
  // with an effect, or loaded at all when `effect` is false.
  void send(AccountSettingsEvent event, bool effect = true) {
    // Cleared before the event is added, so that a loaded state left over from an earlier send
    // cannot end this wait at once.
    states.clear();
    bloc->add(std::move(event));
    // A timeout is reported as a failure here, but ASSERT returns from this helper only, so the
    // calling test goes on to its next line.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // Delays measured on the simulated clock only pass when it is advanced, so each poll
          // moves it on; the 20 second limit is real time.
          clock->advance(100);
          for (const AccountSettingsState& s : states) {
            // The whole recording is searched, not just the newest state, so a loaded state with
            // an effect still counts when another state follows it within the same poll.
            if (s.builder == AccountSettingsBuilder::loaded && (!effect || s.listener)) return true;
          }
          return false;
        },
        20'000));
  }
  // Reads the bloc itself, so it also works before the first send and is not affected by clearing
  // the recording.
  const AccountSettingsState& last() const { return bloc->state(); }

  // Asks the back office, not the local database, and leaves out rows marked deleted. A size of 1
  // therefore means exactly one live row.
  Json sentryRows() {
    return account->rows(QStringLiteral("c_base_config"),
                         QStringLiteral("key_name = 'log.sentry.enabled' AND mark_deleted = '0'"));
  }
  // COUNT(*) yields a row even for an empty table, so 0 means empty while -1 means the query gave
  // no result at all.
  static int rowCount(const char* table) {
    const Rows rows = run(LocalDB::instance().rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table));
    return rows.empty() ? -1 : std::stoi(json::textForm(rows.front()["n"]).toStdString());
  }
  // Writes straight into the local table, past the back office, so the item can reach a backup
  // only through the database file.
  static void insertItem(const char* id, const char* name) {
    run(LocalDB::instance().insert(QStringLiteral("s_items"), Json{{"id", id}, {"name", name}}));
  }
  // All three values contain the word "secret", which lets the export test search the complete
  // text for that single word.
  void setSecrets() {
    setPref(QStringLiteral("tokenSync"), QStringLiteral("sync-secret"));
    setPref(QStringLiteral("authentication.partner.token"), QStringLiteral("partner-secret"));
    setPref(QStringLiteral("firebaseToken"), QStringLiteral("push-secret"));
  }

  std::shared_ptr<AccountSettingsBloc> bloc;
  Subscription following;
  // Holds the states since the last send, as that helper empties it first.
  std::vector<AccountSettingsState> states;
  // Counts the sign-in checks; the import tests read it to tell whether an import got as far as
  // that check.
  int verified = 0;
};

// Walks the switch through no row, on, and off again. Comparing the ids shows that the second
// write changed the first row in place and did not replace it with a new one.
TEST_F(AccountSettingsTest, TheCrashReportSwitchCreatesItsRowOnceAndThenWritesThatRow) {
  send(AccountSettingsInitializeSentry{}, false);
  EXPECT_FALSE(last().sentryEnabled);
  ASSERT_EQ(sentryRows().size(), 0u);

  send(AccountSettingsUpdateSentryConfig{true}, false);
  EXPECT_TRUE(last().sentryEnabled);
  const Json created = sentryRows();
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]["key_value"], "1");
  // The row belongs to workplace 1, the demo terminal's own.
  EXPECT_EQ(created[0]["wp_id"], "1");
  // The local preference follows the switch too, but in another form: "true" and "false" here
  // against "1" and "0" in the row.
  EXPECT_EQ(pref("is_logging"), "true");

  send(AccountSettingsUpdateSentryConfig{false}, false);
  EXPECT_FALSE(last().sentryEnabled);
  const Json updated = sentryRows();
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_EQ(updated[0]["id"], created[0]["id"]);
  EXPECT_EQ(updated[0]["key_value"], "0");
  EXPECT_EQ(pref("is_logging"), "false");
}

// Follows one export from the preferences and the local table to the two rows the back office
// receives, then reads both rows back as an import would need them.
TEST_F(AccountSettingsTest, ExportSendsThePreferencesWithoutSecretsThenTheWholeDatabase) {
  setSecrets();
  setPref(QStringLiteral("open_time"), QStringLiteral("10:30"));
  insertItem("7", "Exported tea");

  send(AccountSettingsExportData{});
  EXPECT_EQ(last().listener, AccountSettingsListener::showSuccess);
  EXPECT_EQ(last().message, "Exporting data is successful");
  const Json& dumps = account->dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["typeData"], "SharedDB");
  EXPECT_EQ(dumps[1]["typeData"], "SQLite");
  // Both rows carry the same moment because that is what later joins them into one backup; their
  // ids must still differ to stay two rows.
  EXPECT_EQ(dumps[0]["dt"], dumps[1]["dt"]);
  EXPECT_NE(dumps[0]["id"], dumps[1]["id"]);
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/addDump")).first().header("authorization"),
            QStringLiteral("Bearer ") + pref("token"));

  const QString text = json::qs(dumps[0]["data"].get<std::string>());
  EXPECT_TRUE(text.startsWith("{") && text.endsWith("}")) << text.toStdString();
  EXPECT_TRUE(text.contains("login: demo.bistro")) << text.toStdString();
  QHash<QString, QString> restored;
  // Reading the text back with the import's own reader checks the values themselves, for example
  // that "10:30" was not cut at its colon.
  for (const auto& [key, value] : AccountBackupText::read(text)) restored.insert(key, value);
  EXPECT_EQ(restored.value("open_time"), "10:30");
  for (const QString& secret : AccountSettingsBloc::secretKeys()) {
    EXPECT_FALSE(restored.contains(secret)) << secret.toStdString();
  }
  // Goes further than the key check above: it would also catch a secret value that was written
  // under some other key.
  EXPECT_FALSE(text.contains("secret"));

  // The database row opens as a database holding what was written.
  const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(dumps[1]["data"].get<std::string>()));
  // The process id in the name keeps test programs that run side by side from overwriting each
  // other's copy.
  const QString copy = QDir::tempPath() + QStringLiteral("/velmar-exported-%1.db").arg(QCoreApplication::applicationPid());
  QFile out(copy);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  sqlite3* db = nullptr;
  // SQLite reads the file lazily, so opening alone proves little; the prepare below is the first
  // call that would fail on bytes that are no database.
  ASSERT_EQ(sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM s_items WHERE id = '7'", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "Exported tea");
  // The text pointer above is only valid until the statement is finalized, and sqlite3_close
  // refuses while a statement is still open, so the order matters.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  QFile::remove(copy);
}

// Covers a refusal that comes from outside and one that arises before anything is sent.
TEST_F(AccountSettingsTest, ExportFailsWhenTheBackOfficeRefusesItOrNoDatabaseIsOpen) {
  server.reply(QStringLiteral("/api/v1.9/addDump"), Json{{"error", "500"}, {"message", "Storage is full"}});
  send(AccountSettingsExportData{});
  EXPECT_EQ(last().listener, AccountSettingsListener::showFailure);
  EXPECT_EQ(last().message, "Storage is full");
  // The second row is not sent after the first was refused.
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/addDump")).size(), 1);

  // Takes the scripted refusal and its recorded request away, so that the count at the end
  // concerns the second export alone. With the database closed not even the preferences row goes
  // out.
  server.removeHandler(QStringLiteral("/api/v1.9/addDump"));
  server.clearRequests();
  LocalDB::instance().closeForTests();
  send(AccountSettingsExportData{});
  EXPECT_EQ(last().listener, AccountSettingsListener::showFailure);
  EXPECT_EQ(last().message, "Database is empty");
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/addDump")).isEmpty());
}

// Calls the static grouping directly on handmade rows, without a server.
TEST_F(AccountSettingsTest, BackupsAreGroupedByMomentNewestFirstAndLabelledByTheirReference) {
  const auto row = [](const char* dt, const char* type, const char* data) {
    SDeviceData r;
    r.dt = dt;
    r.typeData = type;
    r.data = data;
    return r;
  };
  // Four rows with two distinct moments become two backups, 2 December before 1 December. The name
  // is the third dash-separated part of the reference, so "dumps-acc1-morning-a" gives "morning".
  // The second evening row has the reference "short", and its backup is still labelled "evening".
  const std::vector<AccountBackup> backups = AccountSettingsBloc::group(
      {row("2026-12-01T09:00:00.000", "SharedDB", "dumps-acc1-morning-a"),
       row("2026-12-02T18:30:00.250", "SharedDB", "dumps-acc1-evening-b"),
       row("2026-12-01T09:00:00.000", "SQLite", "dumps-acc1-morning-c"),
       row("2026-12-02T18:30:00.250", "SQLite", "short")});
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(backups[0].label, "evening at 2026-12-02 18:30:00.250");
  EXPECT_EQ(backups[1].label, "morning at 2026-12-01 09:00:00.000");
  ASSERT_EQ(backups[1].rows.size(), 2u);
  // Within a backup the rows keep the order in which they were passed in.
  EXPECT_EQ(backups[1].rows[0].typeData, "SharedDB");
  // A reference of fewer than three parts names nothing.
  EXPECT_EQ(AccountSettingsBloc::group({row("2026-12-03T10:00:00", "SQLite", "dumps/17")})[0].label,
            " at 2026-12-03 10:00:00.000");
  // A moment that cannot be read as a date throws, since the backup could be neither sorted nor
  // labelled.
  EXPECT_THROW(AccountSettingsBloc::group({row("yesterday", "SQLite", "x")}), std::exception);
}

// Writes a list and expects the reader to return the same entries in the same order, the empty
// value included. Splitting at each comma would break "tea, coffee" in two, and splitting at each
// colon would cut the address.
TEST_F(AccountSettingsTest, ThePreferenceTextKeepsTheColonsAndCommasOfItsValues) {
  const Entries entries{{"login", "cafe1"},
                        {"open_time", "10:30"},
                        {"api.url", "https://pos.example:8443/api"},
                        {"note", "tea, coffee"},
                        {"empty", ""}};
  const QString text = AccountBackupText::write(entries);
  EXPECT_EQ(AccountBackupText::write({{"login", "cafe1"}, {"accid", "12"}}), "{login: cafe1, accid: 12}");
  EXPECT_EQ(AccountBackupText::read(text), entries);
  EXPECT_TRUE(AccountBackupText::read("{}").empty());
  // These lack the braces, are a web page instead of a backup, start with a separator, or hold an
  // entry without a key and value. Each has to throw, so that an import never treats such a text
  // as an empty backup.
  for (const char* bad : {"login: cafe1", "<html>not found</html>", "{, login: cafe1}", "{tail only}"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(AccountBackupText::read(QString::fromUtf8(bad)), std::exception);
  }
}

// Makes two backups, changes the device, and imports the newer one. Since values differ on the two
// sides, each check afterwards shows which side won.
TEST_F(AccountSettingsTest, AnImportRestoresTheBackupButKeepsThisDevicesConnectionAndSecrets) {
  setSecrets();
  setPref(QStringLiteral("open_time"), QStringLiteral("10:30"));
  insertItem("7", "Backed up");
  send(AccountSettingsExportData{});
  // Gives the second export a moment of its own; with the same moment all four rows would fall
  // into one backup.
  clock->advance(60'000);
  send(AccountSettingsExportData{});

  // The device moves on after its backup.
  const QString host = pref("host");
  const QString port = pref("port");
  const QString token = pref("token");
  setPref(QStringLiteral("open_time"), QStringLiteral("12:00"));
  setPref(QStringLiteral("tokenSync"), QStringLiteral("newer-sync"));
  setPref(QStringLiteral("firebaseToken"), QStringLiteral("newer-push"));
  insertItem("8", "After the backup");

  send(AccountSettingsGetData{});
  ASSERT_EQ(last().listener, AccountSettingsListener::showDumps);
  ASSERT_TRUE(last().dumps.has_value());
  ASSERT_EQ(last().dumps->size(), 2u);
  const std::vector<SDeviceData> newest = last().dumps->front().rows;
  ASSERT_EQ(newest.size(), 2u);
  // Each export adds two rows, so index 2 is the first row of the second export.
  EXPECT_EQ(newest[0].dt, json::qs(account->dumps()[2]["dt"].get<std::string>()));

  send(AccountSettingsImportData{newest});
  EXPECT_EQ(last().listener, AccountSettingsListener::showSuccessfulImport);
  EXPECT_EQ(last().message, "Importing data is successful");
  EXPECT_EQ(verified, 1);
  // Back from "12:00" to the backed-up value, whereas the secrets below keep the values set after
  // the backup.
  EXPECT_EQ(pref("open_time"), "10:30");
  EXPECT_EQ(pref("login"), "demo.bistro");
  EXPECT_EQ(pref("host"), host);
  EXPECT_EQ(pref("port"), port);
  EXPECT_EQ(pref("token"), token);
  EXPECT_EQ(pref("tokenSync"), "newer-sync");
  EXPECT_EQ(pref("firebaseToken"), "newer-push");
  // The backup holds no secrets, so this value survives only because an import leaves preferences
  // alone that the text does not mention.
  EXPECT_EQ(pref("authentication.partner.token"), "partner-secret");
  // The database is the backed-up one, under the restored login's name.
  EXPECT_EQ(LocalDB::instance().openPath(), LocalDB::dataDir() + "/bistro.db");
  // Item 8 was added after the backup and is gone, which shows that the database was replaced and
  // not merged.
  EXPECT_EQ(rowCount("s_items"), 1);
}

// Each case breaks a different part of the backup, and after each one the preferences, the table
// and the open database must be as before.
TEST_F(AccountSettingsTest, AnImportChecksBothRowsBeforeItWritesAnything) {
  insertItem("7", "Kept");
  // Taken from the open database, so that where this content is used the import can only fail
  // because of the other row.
  const QByteArray database = run(LocalDB::instance().sqliteDataBytes()).value();
  struct Case {
    const char* name;
    QString preferences;  // the "SharedDB" row's content; empty: no such row
    QString sqlite;       // the "SQLite" row's content; empty: no such row
    const char* message;
    // Expected sign-in checks: 1 where a row is missing altogether, 0 where a row is there but its
    // content cannot be used.
    int verified;
  };
  // Its 09:15 differs from the 12:00 set before each case, so a preference written too early would
  // be noticed.
  const QString good = QStringLiteral("{login: demo.bistro, open_time: 09:15}");
  const QString base64 = QString::fromLatin1(database.toBase64());
  const std::vector<Case> cases{
      {"no database row", good, {}, "One of databases is empty", 1},
      {"no preference row", {}, base64, "One of databases is empty", 1},
      {"unreadable preferences", QStringLiteral("<html>gone</html>"), base64,
       "The backup's preferences cannot be read", 0},
      {"not a database", good, QString::fromLatin1(QByteArray("<html>not found</html>").toBase64()),
       "The backup's database is not an SQLite file", 0},
      {"not Base64", good, QStringLiteral("@@@"), "The backup's database cannot be decoded", 0},
      {"a login outside the data folder", QStringLiteral("{login: ../../elsewhere, open_time: 09:15}"), base64,
       "The login \"../../elsewhere\" cannot name a database file", 0},
  };
  // The server's handler captures this pointer by reference, so one handler serves all cases. It
  // is null until the loop sets it, which has to happen before the event is sent.
  const Case* shown = nullptr;
  // Each row's reference names its kind; the answer is the case's content.
  server.on(QStringLiteral("/api/v1.9/getDump"), [&](const RecordedRequest& request) {
    const QString url = json::qs(request.json()["url"].get<std::string>());
    const QString content = url.endsWith(QLatin1String("SharedDB")) ? shown->preferences : shown->sqlite;
    return ScriptedReply::ofJson(Json{{"data", json::utf8(content)}});
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown = &c;
    verified = 0;
    setPref(QStringLiteral("open_time"), QStringLiteral("12:00"));
    std::vector<SDeviceData> rows;
    for (const auto& [type, content] : {std::pair{"SharedDB", c.preferences}, std::pair{"SQLite", c.sqlite}}) {
      // An empty content leaves the row out altogether; the first case therefore sends a single
      // "SharedDB" row.
      if (content.isEmpty()) continue;
      SDeviceData row;
      row.typeData = QString::fromLatin1(type);
      row.data = QStringLiteral("scripted/") + row.typeData;
      rows.push_back(row);
    }
    send(AccountSettingsImportData{rows});
    EXPECT_EQ(last().listener, AccountSettingsListener::showFailure);
    // Checks for the expected part only, so the message may say more around it.
    EXPECT_TRUE(last().message.value_or(QString()).contains(QString::fromUtf8(c.message)))
        << last().message.value_or(QString()).toStdString();
    EXPECT_EQ(verified, c.verified);
    EXPECT_EQ(pref("open_time"), "12:00");
    EXPECT_EQ(rowCount("s_items"), 1);
    // The login demo.bistro belongs to bistro.db; the same path as before means that no other file
    // was opened.
    EXPECT_EQ(LocalDB::instance().openPath(), LocalDB::dataDir() + "/bistro.db");
  }
}

// --- the page ---

class AccountSettingsPageTest : public AccountSettingsTest {
 protected:
  // Wires the page to the fixture's bloc and turns what would leave the page into members: the
  // opened server mode is appended to a list and restarts are counted.
  AccountSettingsScreenServices pageServices(bool fromLogin = false) {
    AccountSettingsScreenServices s;
    s.bloc = bloc;
    s.accessPin = pin;
    s.fromLogin = fromLogin;
    // Looked up at the time of the call, because the page test creates the host only after the
    // controller and the window exist. Until then the answer is null.
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.clock = clock;
    // Differs from the stored login demo.bistro, so the backup sheet's text shows which of the two
    // it uses.
    s.signedInLogin = [] { return QStringLiteral("cafe1"); };
    s.viewsLocalServer = [this] { return views; };
    s.holdsEmployees = [this]() -> QCoro::Task<bool> { co_return employees; };
    s.openLocalServer = [this](bool client) { opened << (client ? "client" : "server"); };
    s.restartViews = [this] { ++restarts; };
    return s;
  }

  std::shared_ptr<AskedPin> pin = std::make_shared<AskedPin>();
  std::unique_ptr<WindowDialogHost> host;
  // The defaults describe a device that holds employees and whose signed-in employee may see the
  // local server row.
  bool views = true;
  bool employees = true;
  QStringList opened;
  int restarts = 0;
};

// Plays one visit to the page: load, export by a tap, then import through the sheet. The export
// comes first because it creates the only backup the sheet can offer.
TEST_F(AccountSettingsPageTest, ThePageShowsItsRowsAndImportsTheBackupChosenOnTheSheet) {
  AccountSettingsController controller(pageServices());
  ScreenWindow window(kAccountQml, &controller, QSize(800, 900));
  ASSERT_TRUE(window.loaded());
  host = std::make_unique<WindowDialogHost>(window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return last().builder == AccountSettingsBuilder::loaded; }, 5000));
  EXPECT_FALSE(window.shows(QStringLiteral("accountSettingsProgress")));
  const QStringList order{"accountSettingsReportsSwitch", "accountSettingsExportDataButton",
                          "accountSettingsImportDataButton", "accountSettingsLocalServerButton"};
  // Starts below zero so that a first row at y = 0 passes; each later row must then lie strictly
  // lower than the one before.
  double below = -1;
  for (const QString& name : order) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_TRUE(window.shows(name));
    EXPECT_GT(window.item(name)->y(), below);
    below = window.item(name)->y();
  }

  window.tap(QStringLiteral("accountSettingsExportDataButton"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.message() == "Exporting data is successful"; }, 10'000));
  EXPECT_TRUE(window.shows(QStringLiteral("accountSettingsMessage")));
  EXPECT_FALSE(controller.messageIsError());

  window.tap(QStringLiteral("accountSettingsImportDataButton"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !host->raised.empty(); }, 10'000));
  auto* sheet = dynamic_cast<AccountBackupsSheet*>(host->raised.back().get());
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->actionRows().size(), 1u);
  // The two spaces come from the grouping: this backup's reference yields no name, so the label
  // itself begins with " at ".
  EXPECT_TRUE(sheet->actionRows()[0].text.startsWith("Backup from cafe1:  at ")) << sheet->actionRows()[0].text.toStdString();
  QQuickItem* action = nullptr;
  // The sheet object exists before its QML item does, so the item is polled for. The assignment
  // inside the condition is meant, as it keeps the item once found.
  ASSERT_TRUE(QTest::qWaitFor([&] { return (action = window.raisedItem(QStringLiteral("accountBackup0"))); }, 2000));
  EXPECT_EQ(action->property("text").toString(), sheet->actionRows()[0].text);
  sheet->choose(0);
  EXPECT_FALSE(sheet->isOpen());
  // The restart is awaited first, and the message and the sign-in count are read only after it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return restarts == 1; }, 10'000));
  EXPECT_EQ(controller.message(), "Importing data is successful");
  EXPECT_EQ(verified, 1);
}

// Runs the button's flow over a table of situations. An employee is asked by rights, the sign-in
// page asks whatever the rights, and a device without employees asks nobody and opens at once.
// "is_client_on" only decides which mode opens, and a refusal opens nothing.
TEST_F(AccountSettingsPageTest, TheLocalServerButtonAsksTheServerSettingsPinWhereThereIsSomeoneToAsk) {
  struct Case {
    const char* name;
    bool fromLogin;
    bool views;      // the signed-in employee's view flag
    bool employees;  // the device holds the account's employees
    bool grant;
    const char* client;  // "is_client_on"
    bool shown;
    std::vector<bool> demanded;  // the PINs asked, each whether asked whatever the rights
    QStringList opened;
  };
  const std::vector<Case> cases{
      {"employee", false, true, true, true, "false", true, {false}, {"server"}},
      {"employee of a client", false, true, true, true, "true", true, {false}, {"client"}},
      {"refused", false, true, true, false, "false", true, {false}, {}},
      {"without the view flag", false, false, true, true, "false", false, {false}, {"server"}},
      {"sign-in with employees", true, false, true, true, "true", true, {true}, {"client"}},
      {"sign-in refused", true, false, true, false, "false", true, {true}, {}},
      {"sign-in of a fresh device", true, false, false, true, "false", true, {}, {"server"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    views = c.views;
    employees = c.employees;
    pin->grant = c.grant;
    // The PIN port and the lists belong to the fixture and live through all cases, so they are
    // emptied before each one.
    pin->asked.clear();
    pin->demanded.clear();
    opened.clear();
    setPref(QStringLiteral("is_client_on"), QString::fromLatin1(c.client));
    AccountSettingsController controller(pageServices(c.fromLogin));
    // Visibility is checked apart from the flow: without the view flag the button is hidden, yet
    // the flow called directly still goes by the PIN alone.
    EXPECT_EQ(controller.showLocalServer(), c.shown);
    EXPECT_EQ(run(controller.openLocalServerFlow()), !c.opened.isEmpty());
    EXPECT_EQ(pin->demanded, c.demanded);
    // Where nobody was asked there is no right to compare, hence the condition.
    if (!c.demanded.empty()) EXPECT_EQ(pin->asked, QStringList{"pos.interface.server_settings"});
    EXPECT_EQ(opened, c.opened);
  }
}

// Puts the account page into the settings frame and checks that signing out works only while that
// section is open.
TEST_F(AccountSettingsPageTest, TheFrameListsTheAccountSectionAndShowsItsSignOutThereOnly) {
  auto appearance = std::make_shared<AppearanceSettingsBloc>();
  SettingsScreenServices s;
  s.appearance = appearance;
  s.wpid = QStringLiteral("1");
  s.workplace = [](QString id) -> QCoro::Task<std::optional<TWorkplace>> {
    TWorkplace w;
    w.id = id;
    w.apid = QStringLiteral("1");
    co_return w;
  };
  int signOuts = 0;
  s.signOut = [&] { ++signOuts; };
  s.pages.push_back({AppearanceSettings::general, QUrl(), nullptr});
  // The frame receives a factory, not a controller, so pageController() stays null until the
  // section has been chosen.
  s.pages.push_back({AppearanceSettings::account, QUrl(QString::fromLatin1(kAccountQml)), [this] {
                       return std::unique_ptr<QObject>(std::make_unique<AccountSettingsController>(pageServices()));
                     }});
  SettingsScreenController frame(s);
  run(frame.startFlow());
  const auto* sections = frame.sections();
  // Every section is listed, the account third.
  ASSERT_EQ(sections->rowCount(), 13);
  EXPECT_EQ(sections->index(2, 0).data(sections->roleNames().key("name")).toString(), "Account");
  EXPECT_FALSE(frame.showSignOut());
  // Called although the button is not shown: the frame itself ignores it, so the rule does not
  // depend on the button being hidden.
  frame.signOut();
  EXPECT_EQ(signOuts, 0);

  frame.chooseSection(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.pageController() != nullptr; }, 5000));
  EXPECT_TRUE(frame.showSignOut());
  EXPECT_NE(qobject_cast<AccountSettingsController*>(frame.pageController()), nullptr);
  frame.signOut();
  EXPECT_EQ(signOuts, 1);
}

// --- the sign-out ---

template <typename Event>
class RecordedReset : public ResetEventReceiver<Event> {
 public:
  // Keeps a reference to the fixture's log, so a receiver must not be called after the fixture is
  // gone.
  RecordedReset(QStringList& log, QString name) : log_(log), name_(std::move(name)) {}
  void receive(const Event&) override { log_ << name_; }

 private:
  QStringList& log_;
  QString name_;
};

// Lets receivers and step functions write to one log, so that a single list comparison proves the
// order of a sign-out.
class AccountSignOutTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    attach<AuthReset>("AuthReset");
    attach<AuthPinLogout>("AuthPinLogout");
    attach<OtherSettingsDispose>("OtherSettingsDispose");
    attach<AppearanceSettingsDispose>("AppearanceSettingsDispose");
    attach<TablesDisposeEvent>("TablesDisposeEvent");
    attach<OrderEventDisposed>("OrderEventDisposed");
    // Row 901 marks each of these tables: three that a sign-out may empty, and two, c_base_config
    // and s_automated_point, that it has to leave alone.
    for (const char* table : {"s_items", "s_employee", "t_workplace", "c_base_config", "s_automated_point"}) {
      run(LocalDB::instance().insert(QString::fromLatin1(table), Json{{"id", "901"}}));
    }
    setPref(QStringLiteral("last_sync_time"), QStringLiteral("2026-12-17 10:00:00"));
    setPref(QStringLiteral("firebaseToken"), QStringLiteral("push"));
  }

  template <typename Event>
  void attach(const char* name) {
    auto receiver = std::make_shared<RecordedReset<Event>>(log, QString::fromLatin1(name));
    // A shared_ptr<void> lets receivers of different event types share one vector while each still
    // keeps its proper deleter.
    receivers.push_back(receiver);
    SessionReset::instance().attach<Event>(receiver);
  }

  // Most steps only log their name, but clearing really empties tables and forgetting the employee
  // really resets it. With clearingFails the clearing throws before it touches a table, so "tables
  // cleared" is not logged.
  AccountSignOut::Steps steps(bool clearingFails = false) {
    AccountSignOut::Steps s;
    s.stopDeliveryTimer = [this] { log << "stopDeliveryTimer"; };
    s.clearCustomItemDefault = [this] { log << "OrderCustomItemClearDefault"; };
    s.clearTables = [this, clearingFails](QStringList tables) -> QCoro::Task<> {
      cleared = tables;
      if (clearingFails) throw std::runtime_error("disk I/O error");
      co_await sl<SyncTables>()->clearTableByList(tables);
      log << "tables cleared";
    };
    s.restartViews = [this] { log << "restartApp"; };
    s.popToAuth = [this]() -> QCoro::Task<> {
      log << "popToAuth";
      co_return;
    };
    s.forgetEmployee = [] { EmployeeUtils::instance().reset(); };
    s.sessionReset = &SessionReset::instance();
    s.database = &LocalDB::instance();
    return s;
  }

  static bool has(const char* table) {
    return !run(LocalDB::instance().rawQuery(QStringLiteral("SELECT id FROM ") + table + " WHERE id = '901'")).empty();
  }

  QStringList log;
  QStringList cleared;
  std::vector<std::shared_ptr<void>> receivers;
};

TEST_F(AccountSignOutTest, SignOutEmptiesTheAccountsTablesAfterItsEventsAndEndsAtTheSignIn) {
  struct Case {
    const char* name;
    bool server;
  };
  for (const Case& c : std::vector<Case>{{"terminal", false}, {"local server", true}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    setPref(QStringLiteral("is_server_on"), c.server ? QStringLiteral("true") : QStringLiteral("false"));
    for (const char* table : {"s_items", "s_employee", "t_workplace"}) {
      // On the first turn the rows from SetUp are still there and on the second they may have been
      // cleared; replacing covers both, where a plain insert could meet an existing id.
      run(LocalDB::instance().insert(QString::fromLatin1(table), Json{{"id", "901"}}, ConflictAlgorithm::replace));
    }
    run(AccountSignOut::run(steps()));
    // Four events and resets come before the tables are cleared, three after, and the restart
    // precedes the return to the sign-in.
    EXPECT_EQ(log, (QStringList{"stopDeliveryTimer", "AuthPinLogout", "OtherSettingsDispose",
                                "OrderCustomItemClearDefault", "AppearanceSettingsDispose", "tables cleared",
                                "AuthReset", "TablesDisposeEvent", "OrderEventDisposed", "restartApp", "popToAuth"}));
    EXPECT_FALSE(hasPref(QStringLiteral("last_sync_time")));
    EXPECT_FALSE(hasPref(QStringLiteral("firebaseToken")));
    EXPECT_FALSE(cleared.contains("c_base_config"));
    EXPECT_FALSE(cleared.contains("s_automated_point"));
    EXPECT_EQ(cleared.size(), 44);
    EXPECT_FALSE(has("s_items"));
    // A local server keeps its employees and workplaces for the terminals around it, while the
    // items go in both modes.
    EXPECT_EQ(has("s_employee"), c.server);
    EXPECT_EQ(has("t_workplace"), c.server);
    EXPECT_TRUE(has("c_base_config"));
    EXPECT_TRUE(has("s_automated_point"));
  }
}

// Makes the clearing throw and expects the steps behind it to run all the same, with the error
// handed to the report sink.
TEST_F(AccountSignOutTest, AFailingStepIsLoggedAndTheSignOutStillReachesTheSignIn) {
  auto reports = std::make_shared<ReportRecorder>();
  ExceptionUtils::setSink(reports);
  run(AccountSignOut::run(steps(true)));
  EXPECT_FALSE(log.contains("tables cleared"));
  ASSERT_GE(log.size(), 3);
  // Compares the last five entries, which are exactly the steps that follow the clearing in a
  // normal sign-out.
  EXPECT_EQ(log.mid(log.size() - 5), (QStringList{"AuthReset", "TablesDisposeEvent", "OrderEventDisposed",
                                                  "restartApp", "popToAuth"}));
  EXPECT_TRUE(reports->reports.join("\n").contains("disk I/O error")) << reports->reports.join("\n").toStdString();
}

}  // namespace
