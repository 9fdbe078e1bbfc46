#include <QChildEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <memory>
#include <set>

#include "../recording_access_pin.h"
#include "../screen_window.h"
#include "core/l10n/app_localizations.h"
#include "core/paths.h"
#include "core/utils/old_utils.h"
#include "core/storage/preference_store.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "display/settings/local_server/client_bloc.h"
#include "display/settings/local_server/local_server_controllers.h"
#include "support/finished_reply_watch.h"
#include "display/settings/local_server/server_bloc.h"
#include "domain/usecases/sync/delete_local_data.h"
#include "general_settings_fixture.h"
#include "server/app_local_server.h"
#include "server/socket_server.h"
#include "support/temp_profile.h"

using Net = LocalServerNetwork::InterfaceAddresses;
using Snack = LocalServerScreenServices::Snack;

namespace {

// An HTTP listener on one loopback address that answers every request with
// `body`, or never answers while `silent`; it keeps the request lines.
class StatusListener {
 public:
  explicit StatusListener(const char* address) {
    server_.listen(QHostAddress(QString::fromLatin1(address)), 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          received_ += socket->readAll();
          if (!received_.contains("\r\n\r\n") || silent) return;
          requests << QString::fromLatin1(received_.left(received_.indexOf("\r\n")));
          received_.clear();
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\n\r\n" + body);
          socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }
  quint16 port() const { return server_.serverPort(); }
  bool listening() const { return server_.isListening(); }

  QByteArray body = R"({"dbtype":"sqlite"})";
  bool silent = false;
  QStringList requests;

 private:
  QTcpServer server_;
  QByteArray received_;
};

template <typename T>
std::vector<T> statesOf(const std::vector<ClientState>& states) {
  std::vector<T> found;
  for (const ClientState& s : states) {
    if (const T* kind = std::get_if<T>(&s.value)) found.push_back(*kind);
  }
  return found;
}

// Which kind each state is, by its position in the variant.
std::vector<std::size_t> kinds(const std::vector<ClientState>& states) {
  std::vector<std::size_t> out;
  for (const ClientState& s : states) out.push_back(s.value.index());
  return out;
}

constexpr std::size_t kLoaded = 1, kSuccess = 2, kInSave = 3, kFailure = 4, kSearched = 5, kDeleted = 6;

// The client machine over a fresh device, its network reached only as the
// test arranges: injected interfaces, a counting probe of loopback hosts,
// and the real status probe against loopback listeners.
class ClientBlocTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    // Deleting the data empties the cache folder: this device's own, never the user's.
    run(SharedDB::instance().init());
    AppLocalizations::instance().load(QStringLiteral("en"));
    cacheBefore = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", path(QStringLiteral("cache")).toUtf8());
    make();
  }
  void TearDown() override {
    following = Subscription();
    told = Subscription();
    bloc.reset();
    if (cacheBefore.isEmpty()) qunsetenv("XDG_CACHE_HOME");
    else qputenv("XDG_CACHE_HOME", cacheBefore);
    TempProfile::TearDown();
  }

  void make() {
    ClientBloc::Services s;
    s.interfaces = [this] { return interfaces; };
    s.probe = [this](QString host, quint16 port) -> QCoro::Task<bool> {
      probed.push_back(host);
      ++inFlight;
      mostInFlight = std::max(mostInFlight, inFlight);
      const bool opened = co_await LocalServerNetwork::acceptsConnection(host, port);
      --inFlight;
      co_return opened;
    };
    s.status = [this](QString url) -> QCoro::Task<QByteArray> {
      asked << url;
      if (url.startsWith(QLatin1String("https"))) co_return httpsAnswer;
      co_return co_await LocalServerNetwork::fetchStatus(url);
    };
    s.port = port;
    s.disconnectSocket = [this] { ++socketDisconnects; };
    s.deleteDatabase = [this]() -> QCoro::Task<> {
      steps << QStringLiteral("database");
      if (!databaseFailure.isEmpty()) throw std::runtime_error(databaseFailure.toStdString());
      co_await LocalDB::instance().deleteAccountFile();
    };
    s.deleteFolders = [this]() -> QCoro::Task<> {
      steps << QStringLiteral("folders:") + QString::number(SharedDB::instance().read(QStringLiteral("token")).has_value());
      co_await DeleteLocalData().handle();
    };
    s.codePush = [this] { return codePush; };
    s.restartRequired = [this] { ++restartOffers; };
    bloc = std::make_shared<ClientBloc>(std::move(s));
    following = bloc->onState([this](const ClientState& state) { states.push_back(state); });
    told = bloc->onEffect([this](ClientNotice n) { notices.push_back(n); });
  }

  // Sends the event and waits until a state of `kind` arrived.
  void sendUntil(ClientEvent event, std::size_t kind, int ms = 15000) {
    states.clear();
    bloc->add(std::move(event));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (const ClientState& s : states) {
            if (s.value.index() == kind) return true;
          }
          return false;
        },
        ms));
  }

  void setPref(const char* key, const char* value) {
    run(SharedDB::instance().write(QString::fromLatin1(key), QString::fromLatin1(value)));
  }
  std::optional<QString> pref(const char* key) const { return SharedDB::instance().read(QString::fromLatin1(key)); }

  QByteArray cacheBefore;
  std::vector<Net> interfaces;
  quint16 port = 0;
  std::shared_ptr<ClientBloc> bloc;
  Subscription following;
  Subscription told;
  std::vector<ClientState> states;
  std::vector<ClientNotice> notices;
  std::vector<QString> probed;
  int inFlight = 0;
  int mostInFlight = 0;
  QStringList asked;
  QByteArray httpsAnswer = R"({"dbtype":"sqlite"})";
  int socketDisconnects = 0;
  int restartOffers = 0;
  QStringList steps;
  QString databaseFailure;
  std::shared_ptr<ScriptedCodePush> codePush = std::make_shared<ScriptedCodePush>();
};

}  // namespace

TEST(LocalServerNetworkTest, TheSearchStartsFromTun0ThenWlan0ThenTheFirstOtherInterface) {
  struct Case {
    const char* name;
    std::vector<Net> interfaces;
    std::optional<QString> address;
  };
  const Net lo{QStringLiteral("lo"), {QStringLiteral("127.0.0.1")}, true};
  const Net eth{QStringLiteral("eth0"), {QStringLiteral("10.0.0.7"), QStringLiteral("10.0.0.8")}, false};
  const Net wlan{QStringLiteral("wlan0"), {QStringLiteral("192.168.1.23")}, false};
  const Net tun{QStringLiteral("tun0"), {QStringLiteral("172.16.0.2")}, false};
  const Net bareTun{QStringLiteral("tun0"), {}, false};
  const Case cases[] = {
      {"loopback alone", {lo}, std::nullopt},
      {"nothing", {}, std::nullopt},
      {"tun0 first", {lo, eth, wlan, tun}, QStringLiteral("172.16.0.2")},
      {"wlan0 without tun0", {lo, eth, wlan}, QStringLiteral("192.168.1.23")},
      {"the first other", {lo, eth}, QStringLiteral("10.0.0.7")},
      {"a tun0 without IPv4 ends the choice", {bareTun, wlan, eth}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalServerNetwork::searchAddress(c.interfaces), c.address) << c.name;

  // Groups of two: every host once, in ascending order, the last one alone.
  const std::vector<std::vector<int>> groups = LocalServerNetwork::hostGroups();
  ASSERT_EQ(groups.size(), 128u);
  EXPECT_EQ(groups.front(), (std::vector<int>{1, 2}));
  EXPECT_EQ(groups[120], (std::vector<int>{241, 242}));
  EXPECT_EQ(groups.back(), (std::vector<int>{255}));
  std::vector<int> every;
  for (const std::vector<int>& group : groups) every.insert(every.end(), group.begin(), group.end());
  ASSERT_EQ(every.size(), 255u);
  for (int n = 1; n <= 255; ++n) EXPECT_EQ(every[n - 1], n);
}

TEST(LocalServerNetworkTest, OnlyAnIPv4OrAnHttpsHostIsTakenAndOnlyAKnownDatabaseTypeAnswers) {
  struct HostCase {
    const char* host;
    bool taken;
    const char* status;  // where its status is asked, when taken
  };
  const HostCase hosts[] = {
      {"127.0.0.5", true, "http://127.0.0.5:36500/api/v1.9/getStatus"},
      {"https://venue.example.com", true, "https://venue.example.com/api/v1.9/getStatus"},
      {"https://venue.example.com/", true, "https://venue.example.com/api/v1.9/getStatus"},
      {"localhost", false, nullptr},
      {"127.0.0.5:80", false, nullptr},
      {"http://127.0.0.5", false, nullptr},
      {"999.1.1.1", false, nullptr},
      {"127.0.0.5/x?y", false, nullptr},
      {"https://user@evil.example.com", false, nullptr},
      {"", false, nullptr},
  };
  for (const HostCase& c : hosts) {
    const QString host = QString::fromLatin1(c.host);
    EXPECT_EQ(LocalServerNetwork::acceptableHost(host), c.taken) << c.host;
    if (c.status) EXPECT_EQ(LocalServerNetwork::statusAddress(host), QString::fromLatin1(c.status)) << c.host;
  }
  struct BodyCase {
    const char* body;
    std::optional<QString> type;
  };
  const BodyCase bodies[] = {{R"({"dbtype":"sqlite"})", QStringLiteral("sqlite")},
                             {R"({"dbtype":"mysql"})", QStringLiteral("mysql")},
                             {R"({"dbtype":"oracle"})", std::nullopt},
                             {R"({"dbtype":null})", std::nullopt},
                             {R"({})", std::nullopt},
                             {R"(["dbtype"])", std::nullopt},
                             {"<html>", std::nullopt}};
  for (const BodyCase& c : bodies) EXPECT_EQ(LocalServerNetwork::databaseType(c.body), c.type) << c.body;
}

// The caller of the status probe resumes inside the reply's finished
// signal, and Qt still writes to an aborted reply after that signal: the
// reply has to outlive the caller's resumption and go once the loop runs.
TEST(LocalServerNetworkTest, AStatusReplyOutlivesItsFinishedSignalWhateverTheOutcome) {
  StatusListener listener("127.0.0.5");
  ASSERT_TRUE(listener.listening());
  const QString served = QStringLiteral("http://127.0.0.5:%1/api/v1.9/getStatus").arg(listener.port());
  struct Case {
    const char* name;
    QString url;
    bool silent;
    int timeoutMs;  // generous where the time-out is not what ends the reply
    bool answers;
  };
  const Case cases[] = {
      {"an answer", served, false, 10000, true},
      {"no answer until the time-out aborts it", served, true, 300, false},
      {"a refused connection", QStringLiteral("http://127.0.0.6:%1/api/v1.9/getStatus").arg(listener.port()),
       false, 10000, false}};
  for (const Case& c : cases) {
    listener.silent = c.silent;
    FinishedReplyWatch watch;
    bool threw = false;
    QByteArray body;
    bool aliveOnResume = false;
    run([&]() -> QCoro::Task<> {
      try {
        body = co_await LocalServerNetwork::fetchStatus(c.url, c.timeoutMs);
      } catch (const std::exception&) {
        threw = true;
      }
      aliveOnResume = watch.replies.size() == 1 && !watch.replies.front().isNull();
    }());
    EXPECT_TRUE(aliveOnResume) << c.name;
    EXPECT_EQ(threw, !c.answers) << c.name;
    EXPECT_EQ(body, c.answers ? listener.body : QByteArray()) << c.name;
    ASSERT_EQ(watch.replies.size(), 1u) << c.name;
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.replies.front().isNull(); }, 5000)) << c.name;
  }
}

TEST_F(ClientBlocTest, ASearchFromALoopbackAddressProbesEveryHostOfItsNetworkOnceAndFindsTheListener) {
  // A loopback network of its own: other programs on this machine listen on
  // 127.0.0.1, at times on the very port the listener got.
  StatusListener listener("127.0.77.5");
  ASSERT_TRUE(listener.listening());
  port = listener.port();
  make();
  interfaces = {{QStringLiteral("lo"), {QStringLiteral("127.0.0.1")}, true},
                {QStringLiteral("tun0"), {QStringLiteral("127.0.77.23")}, false}};
  sendUntil(SearchServer{}, kSearched);
  ASSERT_EQ(statesOf<ServerSearched>(states).size(), 1u);
  EXPECT_EQ(statesOf<ServerSearched>(states).front().servers, QStringList{QStringLiteral("127.0.77.5")});
  const std::set<QString> distinct(probed.begin(), probed.end());
  EXPECT_EQ(probed.size(), 255u);
  EXPECT_EQ(distinct.size(), 255u);
  EXPECT_TRUE(distinct.count(QStringLiteral("127.0.77.1")) && distinct.count(QStringLiteral("127.0.77.255")));
  EXPECT_FALSE(distinct.count(QStringLiteral("127.0.77.0")) || distinct.count(QStringLiteral("127.0.77.256")));
  EXPECT_GT(mostInFlight, 1);
  EXPECT_LE(mostInFlight, 128);  // one attempt per group

  // Loopback alone: an empty result at once, nothing probed.
  probed.clear();
  interfaces = {{QStringLiteral("lo"), {QStringLiteral("127.0.0.1")}, true}};
  sendUntil(SearchServer{}, kSearched);
  EXPECT_TRUE(statesOf<ServerSearched>(states).front().servers.isEmpty());
  EXPECT_TRUE(probed.empty());
}

TEST_F(ClientBlocTest, ConnectStoresTheServerOnlyWhenItAnswersAsALocalServer) {
  StatusListener listener("127.0.0.5");
  ASSERT_TRUE(listener.listening());
  port = listener.port();
  make();

  sendUntil(ClientConnect{QStringLiteral("127.0.0.5")}, kInSave);
  EXPECT_EQ(kinds(states), (std::vector<std::size_t>{kLoaded, kSuccess, kInSave}));
  EXPECT_EQ(asked, QStringList{QStringLiteral("http://127.0.0.5:%1/api/v1.9/getStatus").arg(port)});
  EXPECT_EQ(listener.requests, QStringList{QStringLiteral("GET /api/v1.9/getStatus HTTP/1.1")});
  EXPECT_EQ(pref("host"), QStringLiteral("127.0.0.5"));
  EXPECT_EQ(pref("port"), QStringLiteral("36500"));
  EXPECT_EQ(pref("is_client_on"), QStringLiteral("true"));
  EXPECT_EQ(pref("hostDBType"), QStringLiteral("sqlite"));
  EXPECT_EQ(socketDisconnects, 1);

  // An https host is asked at its own address, and the port is still the server's.
  run(SharedDB::instance().deleteAll());
  asked.clear();
  sendUntil(ClientConnect{QStringLiteral("https://venue.example.com")}, kInSave);
  EXPECT_EQ(asked, QStringList{QStringLiteral("https://venue.example.com/api/v1.9/getStatus")});
  EXPECT_EQ(pref("host"), QStringLiteral("https://venue.example.com"));
  EXPECT_EQ(pref("port"), QStringLiteral("36500"));

  // Anything else stores nothing and says so.
  struct Refusal {
    const char* host;
    QByteArray body;
    bool silent;
    bool asks;
  };
  const Refusal refusals[] = {{"127.0.0.5", "{}", false, true},
                              {"127.0.0.5", R"({"dbtype":"oracle"})", false, true},
                              {"127.0.0.5", R"({"dbtype":"sqlite"})", true, true},
                              {"127.0.0.6", R"({"dbtype":"sqlite"})", false, true},
                              {"localhost", R"({"dbtype":"sqlite"})", false, false},
                              {"127.0.0.5:80", R"({"dbtype":"sqlite"})", false, false}};
  for (const Refusal& r : refusals) {
    run(SharedDB::instance().deleteAll());
    asked.clear();
    listener.body = r.body;
    listener.silent = r.silent;
    sendUntil(ClientConnect{QString::fromLatin1(r.host)}, kFailure);
    EXPECT_EQ(kinds(states), std::vector<std::size_t>{kFailure}) << r.host << " " << r.body.constData();
    EXPECT_FALSE(statesOf<ClientFailure>(states).front().message.isEmpty());
    EXPECT_EQ(asked.size(), r.asks ? 1 : 0) << r.host;
    for (const char* key : {"host", "port", "is_client_on", "hostDBType"}) EXPECT_FALSE(pref(key)) << key;
  }
}

TEST_F(ClientBlocTest, DisconnectDeletesTheConnectionKeysAlsoWhenAbsentAndSignsInAgain) {
  for (const bool connected : {true, false}) {
    if (connected) {
      setPref("host", "127.0.0.5");
      setPref("port", "36500");
      setPref("is_client_on", "true");
    }
    setPref("token", "kept");
    socketDisconnects = 0;
    sendUntil(ClientDisconnect{}, kFailure);
    EXPECT_EQ(kinds(states), (std::vector<std::size_t>{kLoaded, kInSave, kFailure})) << connected;
    EXPECT_EQ(statesOf<ClientFailure>(states).front().message,
              AppLocalizations::instance().text(u"localServerClientDisconnected"));
    for (const char* key : {"host", "port", "is_client_on"}) EXPECT_FALSE(pref(key)) << key;
    EXPECT_EQ(pref("token"), QStringLiteral("kept"));
    EXPECT_EQ(socketDisconnects, 1);
  }
}

TEST_F(ClientBlocTest, StoredSettingsLoadStrictlyAndTheReportingSwitchWritesItsPreference) {
  setPref("host", "127.0.0.5");
  setPref("is_client_on", "true");
  sendUntil(EventUpdateIsLogging{true}, kLoaded);
  EXPECT_EQ(pref("is_logging"), QStringLiteral("true"));
  const ClientLoaded loaded = statesOf<ClientLoaded>(states).back();
  EXPECT_EQ(loaded.host, QStringLiteral("127.0.0.5"));
  EXPECT_TRUE(loaded.isClientOn && loaded.isLogging && !loaded.isDataDeleted);

  setPref("is_client_on", "yes");
  sendUntil(ClientVerified{false}, kFailure);
  EXPECT_TRUE(statesOf<ClientFailure>(states).front().message.contains(QLatin1String("yes")));
}

TEST_F(ClientBlocTest, DeleteDataRemovesTheDatabaseAndFoldersBeforeThePreferencesAndStopsAtAFailure) {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  ASSERT_TRUE(cache.startsWith(path(QStringLiteral("cache"))));
  QDir().mkpath(cache + QStringLiteral("/images"));
  QFile(cache + QStringLiteral("/images/a.png")).open(QIODevice::WriteOnly);
  QDir().mkpath(appDataDir() + QStringLiteral("/logs"));
  QFile(appDataDir() + QStringLiteral("/logs/z.log")).open(QIODevice::WriteOnly);
  setPref("login", "demo.bistro");
  setPref("token", "secret");
  run(LocalDB::instance().init(QStringLiteral("demo.bistro")));
  const QString database = LocalDB::instance().openPath();
  ASSERT_TRUE(QFile::exists(database));

  // A failure stops where it happened: the preferences stay.
  databaseFailure = QStringLiteral("disk busy");
  sendUntil(EventDeleteData{}, kFailure);
  EXPECT_EQ(statesOf<ClientFailure>(states).front().message, QStringLiteral("disk busy"));
  EXPECT_EQ(pref("token"), QStringLiteral("secret"));
  EXPECT_TRUE(QFile::exists(database));

  databaseFailure.clear();
  steps.clear();
  sendUntil(EventDeleteData{}, kLoaded);
  EXPECT_EQ(kinds(states), (std::vector<std::size_t>{kDeleted, kLoaded}));
  EXPECT_EQ(steps, (QStringList{QStringLiteral("database"), QStringLiteral("folders:1")}));
  EXPECT_FALSE(QFile::exists(database));
  EXPECT_FALSE(LocalDB::instance().isOpen());
  EXPECT_TRUE(QDir(cache).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  EXPECT_FALSE(QFile::exists(appDataDir() + QStringLiteral("/logs")));
  EXPECT_TRUE(PreferenceStore::instance().keys().isEmpty());
  EXPECT_FALSE(pref("token"));
  const ClientLoaded loaded = statesOf<ClientLoaded>(states).front();
  EXPECT_TRUE(loaded.isDataDeleted && loaded.host.isEmpty() && !loaded.isClientOn);
}

TEST_F(ClientBlocTest, TheCodePushUpdateAsksTheStoredTrackAndInstallsOnlyWhatTheServiceAccepted) {
  struct Case {
    const char* track;  // stored; null: none
    bool outdated;
    bool installs;
    const char* asked;
    std::optional<ClientNotice> notice;  // none: a failure
  };
  const Case cases[] = {{nullptr, false, true, "stable", ClientNotice::latestVersion},
                        {"beta", true, true, "beta", ClientNotice::updateInstalled},
                        {"nightly", true, true, "stable", ClientNotice::updateInstalled},
                        {"stable", true, false, "stable", std::nullopt}};
  for (const Case& c : cases) {
    run(SharedDB::instance().deleteAll());
    if (c.track) setPref("track", c.track);
    codePush = std::make_shared<ScriptedCodePush>();
    codePush->outdated = c.outdated;
    codePush->installs = c.installs;
    notices.clear();
    states.clear();
    restartOffers = 0;
    bloc->add(EventCodePushUpdate{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.empty() || !states.empty(); }, 5000)) << c.asked;
    EXPECT_EQ(codePush->asked, QStringList{QString::fromLatin1(c.asked)});
    EXPECT_EQ(codePush->downloaded.size(), c.outdated ? 1 : 0);
    // Only an installed update has the status bar offer the restart.
    EXPECT_EQ(restartOffers, c.notice == ClientNotice::updateInstalled ? 1 : 0) << c.asked;
    if (c.notice) {
      EXPECT_EQ(notices, std::vector<ClientNotice>{*c.notice}) << c.asked;
    } else {
      EXPECT_TRUE(notices.empty());
      EXPECT_EQ(statesOf<ClientFailure>(states).front().message,
                AppLocalizations::instance().text(u"localServerUpdateRefused"));
    }
    EXPECT_EQ(pref("track"), c.track ? std::optional<QString>(QString::fromLatin1(c.track)) : std::nullopt);
  }
}

namespace {

// The client page over the machine of ClientBlocTest, with its messages
// and ways out recorded.
class ClientScreenTest : public ClientBlocTest {
 protected:
  std::unique_ptr<ServerClientSettingsController> page() {
    ServerClientSettingsController::Services s;
    s.bloc = bloc;
    s.defaultAddress = QStringLiteral("https://");
    s.screen.accessPin = pin;
    s.screen.holdsEmployees = [this]() -> QCoro::Task<bool> { co_return holds; };
    s.screen.snack = [this](QString text, int, Snack kind) { snacks.push_back({text, kind}); };
    s.screen.signInAgain = [this] { ++signIns; };
    return std::make_unique<ServerClientSettingsController>(std::move(s));
  }
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  bool holds = true;
  std::vector<std::pair<QString, Snack>> snacks;
  int signIns = 0;
};

}  // namespace

TEST_F(ClientScreenTest, EveryChangeOfTheRoleAsksTheServerSettingsPinOnceTheDeviceHoldsEmployees) {
  struct Case {
    bool holds;
    bool grant;
    bool asked;
    bool done;
  };
  const Case cases[] = {{true, false, true, false}, {true, true, true, true}, {false, false, false, true}};
  for (const Case& c : cases) {
    const auto controller = page();
    holds = c.holds;
    pin->grant = c.grant;
    pin->asked.clear();
    signIns = 0;
    setPref("is_client_on", "true");
    controller->disconnectServer();
    if (c.done) ASSERT_TRUE(QTest::qWaitFor([&] { return signIns == 1; }, 5000));
    EXPECT_EQ(pin->asked, c.asked ? QStringList{QStringLiteral("pos.interface.server_settings")} : QStringList());
    EXPECT_EQ(signIns, c.done ? 1 : 0);
    EXPECT_EQ(pref("is_client_on").has_value(), !c.done);
  }
}

TEST_F(ClientScreenTest, TheScreenShowsTheStoredHostReplacesTheFoundListAndTellsEachOutcome) {
  StatusListener listener("127.0.77.5");
  port = listener.port();
  make();
  const auto controller = page();
  EXPECT_EQ(controller->host(), QStringLiteral("https://"));
  EXPECT_FALSE(controller->loaded());
  setPref("host", "127.0.0.9");
  controller->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->loaded(); }, 2000));
  EXPECT_EQ(controller->host(), QStringLiteral("127.0.0.9"));
  EXPECT_TRUE(controller->connectActive());
  EXPECT_FALSE(controller->disconnectActive());

  interfaces = {{QStringLiteral("tun0"), {QStringLiteral("127.0.77.23")}, false}};
  for (int search = 0; search < 2; ++search) {
    controller->search();
    EXPECT_TRUE(controller->searching());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->searching(); }, 15000));
    ASSERT_EQ(controller->serverRows().size(), 1u) << search;
  }
  controller->chooseServer(0);
  EXPECT_EQ(controller->host(), QStringLiteral("127.0.77.5"));

  holds = false;
  controller->connectServer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return signIns == 1; }, 5000));
  ASSERT_FALSE(snacks.empty());
  EXPECT_EQ(snacks.back().first, AppLocalizations::instance().format(
                                     u"serverClientSettingsSuccessfulConnection", {{QStringLiteral("address"), QStringLiteral("127.0.77.5")}}));
  EXPECT_EQ(snacks.back().first, QStringLiteral("Connected to 127.0.77.5"));

  snacks.clear();
  listener.body = "{}";
  controller->connectServer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !snacks.empty(); }, 5000));
  EXPECT_EQ(snacks.back(), std::make_pair(AppLocalizations::instance().format(u"localServerConnectFailed",
                                                                              {{QStringLiteral("address"), QStringLiteral("127.0.77.5")}}),
                                          Snack::refusal));

  snacks.clear();
  controller->deleteData();
  ASSERT_TRUE(QTest::qWaitFor([&] { return snacks.size() == 2; }, 5000));
  EXPECT_EQ(snacks[0].first, QStringLiteral("All data is deleted"));
  EXPECT_EQ(snacks[1].first, QStringLiteral("Deleting data is successful."));
  EXPECT_TRUE(controller->host().isEmpty());
}

TEST_F(ClientScreenTest, TheClientScreenLoadsAndItsButtonsReachTheMachine) {
  const auto controller = page();
  holds = false;
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Settings/ServerClientSettingsScreen.qml", controller.get());
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("clientHostField")); }, 2000));
  EXPECT_TRUE(window.shows(QStringLiteral("clientLoggingSwitch")));
  EXPECT_FALSE(window.shows(QStringLiteral("clientServers")));
  ASSERT_TRUE(window.tap(QStringLiteral("clientDisconnect")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return signIns == 1; }, 5000));
}

namespace {

// The server machine with its servers on free loopback ports of this
// process, its back office answers as the test sets them.
class ServerBlocTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    run(SharedDB::instance().init());
    AppLocalizations::instance().load(QStringLiteral("en"));
    ServerBloc::Services s;
    s.clockDifference = [this]() -> QCoro::Task<QString> {
      ++clockChecks;
      if (holdClock) co_await QCoro::sleepFor(std::chrono::milliseconds(50));
      co_return clock;
    };
    s.syncToken = [this]() -> QCoro::Task<QString> { co_return token; };
    s.startHttp = [this]() -> QCoro::Task<bool> { co_return co_await http.init(httpPort, QHostAddress::LocalHost); };
    s.startPush = [this]() -> QCoro::Task<bool> {
      co_return co_await push.startServer(pushPort, QHostAddress::LocalHost);
    };
    s.stopHttp = [this] { http.stop(); };
    s.stopPush = [this] { push.stopServer(); };
    bloc = std::make_shared<ServerBloc>(std::move(s));
    following = bloc->onState([this](const ServerState& state) { states.push_back(state); });
  }
  void TearDown() override {
    following = Subscription();
    bloc.reset();
    http.stop();
    push.stopServer();
    TempProfile::TearDown();
  }

  void sendUntil(ServerEvent event, std::size_t kind) {
    states.clear();
    bloc->add(std::move(event));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (const ServerState& s : states) {
            if (s.value.index() == kind) return true;
          }
          return false;
        },
        5000));
  }
  std::vector<std::size_t> shown() const {
    std::vector<std::size_t> out;
    for (const ServerState& s : states) out.push_back(s.value.index());
    return out;
  }
  QString failure() const {
    for (const ServerState& s : states) {
      if (const auto* f = std::get_if<ServerFailure>(&s.value)) return f->message;
    }
    return {};
  }

  static constexpr std::size_t kVerified = 1, kStarted = 2, kFailed = 3, kLogout = 4;
  AppLocalServer http{LocalDB::instance()};
  SocketServer push{LocalDB::instance(), ChangeStreams::instance()};
  quint16 httpPort = 0;
  quint16 pushPort = 0;
  QString clock;
  bool holdClock = false;
  int clockChecks = 0;
  QString token = QStringLiteral("sync-token-0123456789");
  std::shared_ptr<ServerBloc> bloc;
  Subscription following;
  std::vector<ServerState> states;
};

}  // namespace

TEST_F(ServerBlocTest, StartListensOnBothPortsAndMarksTheDeviceAsItsOwnServer) {
  sendUntil(ServerStarted{QStringLiteral("192.168.1.4")}, kLogout);
  EXPECT_EQ(shown(), (std::vector<std::size_t>{kVerified, kStarted, kLogout}));
  EXPECT_EQ(std::get<ServerSuccess>(states[1].value).address, QStringLiteral("192.168.1.4"));
  EXPECT_TRUE(std::get<SettingsVerified>(states[0].value).isServer);
  EXPECT_TRUE(http.isListening() && push.isListening());
  for (const auto& [key, value] : {std::pair{"host", "127.0.0.1"}, std::pair{"port", "36500"},
                                   std::pair{"is_server_on", "true"}, std::pair{"hostDBType", "sqlite"}}) {
    EXPECT_EQ(SharedDB::instance().read(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
  }

  // Stop ends the role and leaves the device as new.
  sendUntil(ServerStoped{}, kLogout);
  EXPECT_EQ(shown(), (std::vector<std::size_t>{kVerified, kLogout}));
  EXPECT_FALSE(http.isListening() || push.isListening());
  EXPECT_TRUE(PreferenceStore::instance().keys().isEmpty());

  // Stopping servers that are not running still ends the role.
  run(SharedDB::instance().write(QStringLiteral("is_server_on"), QStringLiteral("true")));
  sendUntil(ServerStoped{}, kLogout);
  EXPECT_FALSE(SharedDB::instance().read(QStringLiteral("is_server_on")));
}

TEST_F(ServerBlocTest, AStartThatCannotBeTrustedStartsAndWritesNothing) {
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
  struct Case {
    const char* name;
    QString clock;
    QString token;
    bool pushPortTaken;
    QString failure;
  };
  const QString tokenError = AppLocalizations::instance().text(u"localServerTokenError");
  const Case cases[] = {
      {"clock off", QStringLiteral("The time on your device is incorrect."), token, false,
       QStringLiteral("The time on your device is incorrect.")},
      {"short token", QString(), QStringLiteral("abc"), false, tokenError},
      {"refused token", QString(), QStringLiteral("error: account is locked"), false, tokenError},
      {"push port taken", QString(), token, true,
       AppLocalizations::instance().format(u"localServerStartFailed", {{QStringLiteral("port"), QStringLiteral("36501")}})},
  };
  for (const Case& c : cases) {
    clock = c.clock;
    token = c.token;
    pushPort = c.pushPortTaken ? taken.serverPort() : 0;
    sendUntil(ServerStarted{}, kFailed);
    EXPECT_EQ(shown(), std::vector<std::size_t>{kFailed}) << c.name;
    EXPECT_EQ(failure(), c.failure) << c.name;
    EXPECT_FALSE(http.isListening() || push.isListening()) << c.name;
    EXPECT_TRUE(PreferenceStore::instance().keys().isEmpty()) << c.name;
  }
  EXPECT_EQ(AppLocalizations::instance().format(u"localServerStartFailed", {{QStringLiteral("port"), QStringLiteral("36501")}}),
            QStringLiteral("The local server could not start: port 36501 is not available"));
}

TEST_F(ServerBlocTest, ASecondStartWhileOneRunsIsIgnored) {
  holdClock = true;
  states.clear();
  bloc->add(ServerStarted{});
  bloc->add(ServerStarted{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !states.empty() && states.back().value.index() == kLogout; }, 5000));
  EXPECT_EQ(clockChecks, 1);
  EXPECT_EQ(shown(), (std::vector<std::size_t>{kVerified, kStarted, kLogout}));
}

TEST_F(ServerBlocTest, TheServerScreenWaitsForTheShiftAndTheRightBeforeItActs) {
  auto pin = std::make_shared<RecordingAccessPin>();
  bool closed = false;
  std::vector<std::pair<QString, int>> snacks;
  QStringList alerts;
  int signIns = 0;
  ServerSettingsController::Services s;
  s.bloc = bloc;
  s.screen.accessPin = pin;
  s.screen.holdsEmployees = []() -> QCoro::Task<bool> { co_return true; };
  s.screen.snack = [&](QString text, int ms, Snack) { snacks.push_back({text, ms}); };
  s.screen.alert = [&](QString text) { alerts << text; };
  s.screen.signInAgain = [&] { ++signIns; };
  s.deviceAddresses = [] { return QStringList{QStringLiteral("10.0.0.7"), QStringLiteral("192.168.1.4")}; };
  s.shiftClosed = [&]() -> QCoro::Task<bool> {
    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    co_return closed;
  };
  ServerSettingsController controller(std::move(s));
  controller.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.startActive() && !controller.stopActive(); }, 2000));
  controller.choose(1);

  controller.startServer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !snacks.empty(); }, 2000));
  EXPECT_EQ(snacks.front().first,
            QStringLiteral("Please close the shift before starting the local server, as this may lead to data loss!"));
  EXPECT_TRUE(pin->asked.isEmpty());
  EXPECT_FALSE(http.isListening());

  closed = true;
  snacks.clear();
  pin->grant = false;
  controller.startServer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pin->asked.size() == 1; }, 2000));
  EXPECT_FALSE(http.isListening());

  pin->grant = true;
  controller.startServer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return signIns == 1; }, 5000));
  EXPECT_EQ(snacks.front(),
            std::make_pair(QStringLiteral("Connected to 192.168.1.4. Enter workplace login to enter the system"),
                           ServerSettingsController::kSuccessMs));
  EXPECT_TRUE(controller.stopActive());

  token = QStringLiteral("abc");
  controller.startServer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isEmpty(); }, 5000));
  EXPECT_EQ(alerts.front(), QStringLiteral("error receiving token"));

  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Settings/ServerSettingsScreen.qml", &controller);
  ASSERT_TRUE(window.loaded());
  EXPECT_TRUE(window.shows(QStringLiteral("serverAddresses")));
  EXPECT_TRUE(window.shows(QStringLiteral("serverStop")));
}
