/*
 * Drives the socket dispatcher with raw message texts and checks what follows: tables pulled from
 * a fake back office, change events, published messages, sign-outs to the PIN screen, print runs
 * and the failure count. The fixture replaces the dispatcher's surroundings with hooks that read
 * and write its own members, so a test sets the path or the active routes, dispatches, then looks
 * at the recorded lists. The preferences is_client_on and is_server_on switch the role of the
 * terminal, and with it whose word on the sender counts and whether messages are relayed.
 * Dispatcher, streams and socket client are shared by the whole process, so their state has to be
 * cleared between tests.
 */
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

#include "app/registry/app_settings.h"
#include "app/socket/socket_data.h"
#include "app/startup/local_servers.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/sources/remote/back_office_link.h"
#include "data/sources/socket/socket_client.h"
#include "data/sources/socket/socket_failures.h"
#include "server/socket_server.h"
#include "support/back_office_fixture.h"

namespace {

// Signs in and opens the local database before the dispatcher gets its hooks, as handling a
// message uses the stored account, the workplace and the t_workplace table.
class SocketDataTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
    SocketFailures::resetForTests();
    dispatcher.resetForTests();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The hooks capture the fixture and read its members at each call, so a test can change path
    // or activeRoutes between two dispatches without installing them again.
    SocketData::Environment env;
    env.currentPath = [this]() { return path; };
    env.isRouteActive = [this](const QString& name) { return activeRoutes.contains(name); };
    env.showWarning = [this](const QString& text, int ms) { warnings << text; };
    env.popToAuthPin = [this]() { ++popsToPin; };
    env.runSocketPrintQueue = [this]() { ++printRuns; };
    dispatcher.setEnvironment(env);
    // The dispatcher is the context object of this connection and the next, which lets TearDown
    // cut both by naming it. They must be cut because both ends outlive the fixture that the
    // lambdas capture.
    QObject::connect(&ChangeStreams::instance(), &ChangeStreams::changed, &dispatcher,
                     [this](const QString& c) { changes << c; });
    QObject::connect(&dispatcher, &SocketData::received, &dispatcher,
                     [this](const MesSocket& m) { published.push_back(m.toJson()); });
    // Only workplace 2 has a row, so a sign-in there is reported by the name Bar, and one at
    // workplace 3 as an unknown workplace.
    Json bar = Json{{"id", "2"}, {"name", "Bar"}, {"mark_deleted", "0"}};
    run(LocalDB::instance().insert(QStringLiteral("t_workplace"), bar));
  }
  void TearDown() override {
    QObject::disconnect(&ChangeStreams::instance(), nullptr, &dispatcher, nullptr);
    QObject::disconnect(&dispatcher, nullptr, &dispatcher, nullptr);
    dispatcher.resetForTests();
    SocketFailures::resetForTests();
    BackOfficeFixture::TearDown();
  }

  // The source address tells the dispatcher which channel a text came by. The default is the back
  // office's; tests of the venue server and its clients pass their own.
  void dispatch(const std::string& text,
                const QString& source = QStringLiteral("wss://ws.velmarpos.com/ws")) {
    run(dispatcher.onDataSocket(QString::fromStdString(text), source));
  }

  // One entry per recorded request, in order of arrival and with repeats kept, so the result shows
  // how often a table was read as well as which ones.
  QStringList pulledTables() const {
    QStringList tables;
    for (const RecordedRequest& r : server.requestsTo("/api/v1.9/get"))
      tables << json::qs(r.json().value("table", ""));
    return tables;
  }

  SocketData& dispatcher = SocketData::instance();
  QString path = QStringLiteral("/table-service");
  QStringList activeRoutes, warnings, changes;
  std::vector<Json> published;
  int popsToPin = 0;
  int printRuns = 0;
};

// The two raw strings join into one JSON text. It names two tables but gives a row id for d_order
// only, and that id 77 comes back in the change event "TableService,77".
const std::string kOrderNotice =
    R"({"accid":"1","apid":"1","wpid":"2","employeeid":"5","data":["s_items","d_order"],)"
    R"("details":{"d_order":{"update":[{"id":"77"}]}},"status":"updated"})";

TEST_F(SocketDataTest, AChangeNoticeFromAnotherWorkplacePullsItsTablesAndAnnouncesTheOrder) {
  dispatch(kOrderNotice);
  EXPECT_EQ(pulledTables(), QStringList({"s_items"}));  // the order table is passed over
  EXPECT_EQ(changes, QStringList({"TableService,77"}));
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published.front()["wpid"], "2");
  EXPECT_EQ(SocketFailures::current(), 0);
}

// The tables event comes in all four cases; the kitchen event is dropped only when from_wpid is
// the text "1", this workplace. A missing from_wpid or the bare number 1 does not count as this
// workplace.
TEST_F(SocketDataTest, TheKitchenDisplayHearsOfOrdersOfOtherWorkplacesOnly) {
  struct Case {
    std::string fromWpid;  // "" leaves it out
    QStringList expected;
  };
  path = QStringLiteral("/kds");
  for (const Case& c : std::vector<Case>{{"", {"KDS", "TableService"}},
                                         {R"(,"from_wpid":"2")", {"KDS", "TableService"}},
                                         {R"(,"from_wpid":1)", {"KDS", "TableService"}},
                                         {R"(,"from_wpid":"1")", {"TableService"}}}) {
    // The list gathers over the whole test, so it is emptied before each case to compare that case
    // alone.
    changes.clear();
    dispatch(R"({"accid":"1","wpid":"2","data":["d_order"],"details":{},"status":"created")" + c.fromWpid +
             "}");
    EXPECT_EQ(changes, c.expected) << c.fromWpid;
  }
}

// The notices of orders changed while the channel was down never come: once
// it is open again the lists and the floor read the orders again, and the
// kitchen display its tickets.
TEST_F(SocketDataTest, AReconnectedChannelHasTheOrdersReadAgain) {
  // Connects the socket client's signals to the dispatcher's reactions; without it the
  // reconnected() emitted below would reach nothing here.
  SocketData::install(AppSettings::customerScreen(), AppSettings::device());
  QStringList tables;
  QObject::connect(&ChangeStreams::instance(), &ChangeStreams::tablesChanged, &dispatcher,
                   [&tables](const QStringList& named) { tables << named; });
  const struct {
    const char* path;
    QStringList changes;
  } cases[] = {
      {"/table-service", {"TableService"}},
      {"/kds", {"KDS", "TableService"}},
      {"/settings", {}},
  };
  for (const auto& c : cases) {
    path = QString::fromLatin1(c.path);
    changes.clear();
    tables.clear();
    // Emitting the signal by hand stands for the channel opening again, so no real connection is
    // needed. The d_order tables event comes on each path, while the change events depend on the
    // screen shown: none on "/settings".
    Q_EMIT SocketClient::instance().reconnected();
    EXPECT_EQ(changes, c.changes) << c.path;
    EXPECT_EQ(tables, QStringList({"d_order"})) << c.path;
  }
  SocketClient::instance().resetForTests();
}

// A client terminal's venue server goes: its push channel drops before any
// request fails, and the terminal is offline at once, naming the server.
// The channel open again brings it back and the orders are read once more.
TEST_F(SocketDataTest, AClientTerminalIsOfflineWhileItsChannelToTheVenueServerIsDown) {
  SocketData::install(AppSettings::customerScreen(), AppSettings::device());
  setPref("is_client_on", "true");
  setPref("host", "127.0.0.1");
  setPref("port", "36500");
  BackOfficeLink& link = BackOfficeLink::instance();
  link.resetForTests();
  Q_EMIT SocketClient::instance().lost(QAbstractSocket::RemoteHostClosedError, QStringLiteral("closed"));
  ASSERT_TRUE(link.offline());
  EXPECT_TRUE(link.venueServer());
  EXPECT_EQ(link.address(), QStringLiteral("127.0.0.1:36500"));
  EXPECT_EQ(link.failure(), TransportFailure::closed);
  // A second loss while already offline replaces the reason: closed becomes refused, and the link
  // stays offline.
  Q_EMIT SocketClient::instance().lost(QAbstractSocket::ConnectionRefusedError, QStringLiteral("refused"));
  EXPECT_EQ(link.failure(), TransportFailure::refused);
  // Empties the list so that only the events of the reconnection are compared. The path is still
  // "/table-service", hence the single TableService event.
  changes.clear();
  Q_EMIT SocketClient::instance().reconnected();
  EXPECT_FALSE(link.offline());
  EXPECT_EQ(changes, QStringList({"TableService"}));

  // The back office's channel is no venue server.
  setPref("is_client_on", "false");
  Q_EMIT SocketClient::instance().lost(QAbstractSocket::ConnectionRefusedError, QStringLiteral("refused"));
  EXPECT_FALSE(link.offline());
  link.resetForTests();
  SocketClient::instance().resetForTests();
}

// The wpid equals this terminal's own, so the pull and the change events are skipped although both
// tables would cause them from elsewhere. Listeners of received() still get the message.
TEST_F(SocketDataTest, ANoticeOfThisWorkplaceIsPublishedButChangesNothing) {
  dispatch(R"({"accid":"1","wpid":"1","data":["s_items","c_base_config"],"details":{},"status":"updated"})");
  EXPECT_TRUE(pulledTables().isEmpty());
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_EQ(published.size(), 1u);
}

// The account is compared before anything else takes effect: with accid 9 not even the publishing
// happens, unlike a notice of this terminal's own workplace.
TEST_F(SocketDataTest, MessagesOfAnotherAccountAreIgnored) {
  dispatch(
      R"({"accid":"9","wpid":"2","data":["s_items","d_order","print_queue"],"details":{},"status":"updated"})");
  EXPECT_TRUE(pulledTables().isEmpty());
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(printRuns, 0);
}

TEST_F(SocketDataTest, TheSignedInEmployeeLoggingInElsewhereReturnsThisTerminalToThePinScreen) {
  EmployeeUtils::instance().setEmployee(QStringLiteral("5"));
  // Ids written as bare numbers decode after the repair.
  const std::string login =
      R"({"accid":1,"apid":1,"wpid":2,"employeeid":5,"data":["id:5"],"details":{},"status":"login"})";
  // The bare 5 and 2 in the text have to become texts first, since employee and workplace are
  // compared and looked up as texts. The stored employee is "5", the item is "id:5", the sender is
  // workplace 2, so the terminal goes to the PIN screen.
  dispatch(login);
  EXPECT_EQ(warnings, QStringList({"Employee logged in on Bar workplace!"}));
  EXPECT_EQ(popsToPin, 1);

  dispatch(R"({"accid":1,"wpid":3,"data":["id:5"],"details":{},"status":"login"})");
  EXPECT_EQ(warnings.last(), "Employee logged in on unknown workplace!");
  dispatch(R"({"accid":1,"wpid":2,"data":["id:6"],"details":{},"status":"login"})");  // someone else
  dispatch(R"({"accid":1,"wpid":1,"data":["id:5"],"details":{},"status":"login"})");  // this workplace
  // Two, not four: the sign-ins at workplaces 2 and 3 each counted once, while employee 6 and this
  // terminal's own workplace added nothing.
  EXPECT_EQ(popsToPin, 2);

  // With either of these routes active the same sign-in notice no longer moves the terminal, so
  // the count stays where it was.
  for (const char* route : {"AuthRoute", "CustomerRoute"}) {
    activeRoutes = QStringList({route});
    dispatch(login);
    EXPECT_EQ(popsToPin, 2) << route;
  }
}

// On a client terminal of a venue's server, a message speaks for the sender
// that the server stamped, whatever its envelope says: a notice claiming to
// come from this workplace is another's when the stamp says so, and one
// without a stamp or from an employee's token names no workplace.
TEST_F(SocketDataTest, ThroughAVenueServerReceiversTakeTheSenderFromTheServersStamp) {
  // The client switch is what makes the stamp count. The host is the same as in the source address
  // passed below.
  setPref("is_client_on", "true");
  setPref("host", "192.168.1.10");
  EmployeeUtils::instance().setEmployee(QStringLiteral("5"));
  struct Case {
    const char* name;
    const char* envelope;
    const char* workplace;  // as the receivers read it
    const char* warning;    // none: stays signed in
  };
  // In the first row the envelope says 1 and the stamp says 2, so receivers read "2" and the
  // employee is signed out. The second row is the reverse and reads as this workplace, so no
  // warning comes. In the last two no workplace is known: wpid becomes "" although the envelope
  // says "2", and the sign-out still happens.
  const Case cases[] = {
      {"this workplace by its envelope, the bar by the stamp",
       R"({"accid":"1","wpid":"1","data":["id:5"],"status":"login","sender":{"token_kind":"workplace","wpid":"2","employeeid":""}})",
       "2", "Employee logged in on Bar workplace!"},
      {"the bar by its envelope, this workplace by the stamp",
       R"({"accid":"1","wpid":"2","data":["id:5"],"status":"login","sender":{"token_kind":"workplace","wpid":"1","employeeid":""}})",
       "1", nullptr},
      {"an employee's token", R"({"accid":"1","wpid":"2","employeeid":"9","data":["id:5"],"status":"login","sender":{"token_kind":"employee","wpid":"","employeeid":"5"}})",
       "", "Employee logged in on unknown workplace!"},
      {"no stamp", R"({"accid":"1","wpid":"2","data":["id:5"],"status":"login"})", "", "Employee logged in on unknown workplace!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists gather over the whole test; emptied here, the size check and the warnings below
    // speak of this case alone.
    published.clear();
    warnings.clear();
    dispatch(c.envelope, QStringLiteral("ws://192.168.1.10:36501"));
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published.front()["wpid"], c.workplace);
    EXPECT_EQ(warnings, c.warning ? QStringList({QString::fromLatin1(c.warning)}) : QStringList());
  }
}

TEST_F(SocketDataTest, OnTheLocalServerALoginFromTheBackOfficeIsNoSignOutButOneFromAClientIs) {
  EmployeeUtils::instance().setEmployee(QStringLiteral("5"));
  setPref("is_server_on", "true");
  const std::string login = R"({"accid":"1","wpid":"2","data":["id:5"],"details":{},"status":"login"})";
  dispatch(login, QStringLiteral("wss://ws.velmarpos.com/ws/?accid=1"));
  EXPECT_EQ(popsToPin, 0);
  dispatch(login, QStringLiteral("0.0.0.0"));
  EXPECT_EQ(popsToPin, 1);
}

// The envelope's bare accid 1 arrives as the text "1", while the numbers inside details keep their
// type: 12.5 and 3 are compared as numbers.
TEST_F(SocketDataTest, TheSignInRepairTouchesOnlyTheEnvelopeIds) {
  dispatch(R"({"accid":1,"wpid":1,"data":["id:5"],"details":{"sum":12.5,"count":3},"status":"login"})");
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published.front()["accid"], "1");
  EXPECT_EQ(published.front()["details"]["sum"], 12.5);
  EXPECT_EQ(published.front()["details"]["count"], 3);
}

// Statuses "102" and "103" sent by another workplace are published like other messages, but the
// stored token and account stay and no screen changes.
TEST_F(SocketDataTest, ARejectedTokenCodeFromAPeerIsNoSignOut) {
  const QString token = pref("token");
  for (const char* code : {"102", "103"}) {
    dispatch(std::string(R"({"accid":"1","wpid":"2","data":[],"details":{},"status":")") + code +
             R"(","error":")" + code + R"("})");
  }
  EXPECT_EQ(pref("token"), token);
  EXPECT_EQ(pref("accid"), "1");
  EXPECT_EQ(popsToPin, 0);
  EXPECT_EQ(published.size(), 2u);
}

TEST_F(SocketDataTest, BrokenMessagesAreCountedAndPrintJobsStartThePrintQueue) {
  dispatch("not json");
  dispatch(R"({"accid":"1","wpid":"2","status":"updated"})");  // no data list
  // Text that does not parse and a message without its data list each add one to the count, and
  // neither is published.
  EXPECT_EQ(SocketFailures::current(), 2);
  EXPECT_TRUE(published.empty());

  dispatch(R"({"accid":"1","wpid":"2","data":["print_queue"],"details":{},"status":"created"})");
  EXPECT_EQ(printRuns, 1);
  // One message handled to its end sets the count back from 2 to 0.
  EXPECT_EQ(SocketFailures::current(), 0);
}

TEST_F(SocketDataTest, DeliveryAndSettingsNoticesRaiseTheirChangeEvents) {
  struct Case {
    std::string data, details;
    QStringList expected;
  };
  // On this path a d_order notice raises no TableService event, so the expected lists hold only
  // the delivery and settings events under test.
  path = QStringLiteral("/delivery");  // no table announcements here
  // A delivery event needs d_order_delivery next to another table in the data list; alone it
  // raises nothing. An insert in either table gives DeliveryNew and wins over an update in the
  // same notice. Without an insert, an update of d_order_delivery gives DeliveryUpdate, and an
  // update of d_order alone gives nothing.
  const std::vector<Case> cases = {
      {R"(["d_order","d_order_delivery"])", R"({"d_order":{"insert":[{"id":"1"}]}})", {"DeliveryNew"}},
      {R"(["d_order","d_order_delivery"])",
       R"({"d_order_delivery":{"insert":[{"id":"1"}]}})",
       {"DeliveryNew"}},
      {R"(["d_order","d_order_delivery"])",
       R"({"d_order":{"insert":[{"id":"1"}]},"d_order_delivery":{"update":[{"id":"1"}]}})",
       {"DeliveryNew"}},
      {R"(["d_order","d_order_delivery"])",
       R"({"d_order_delivery":{"update":[{"id":"1"}]}})",
       {"DeliveryUpdate"}},
      {R"(["d_order","d_order_delivery"])", R"({"d_order":{"update":[{"id":"1"}]}})", {}},
      {R"(["s_objects","d_order_delivery"])",
       R"({"d_order_delivery":{"update":[{"id":"1"}]}})",
       {"DeliveryUpdate"}},
      {R"(["d_order_delivery"])", R"({"d_order_delivery":{"insert":[{"id":"1"}]}})", {}},
      {R"(["d_order"])", R"({"d_order":{"insert":[{"id":"1"}]}})", {}},
      {R"(["c_base_config"])", R"({})", {"HardwareSettings"}},
  };
  for (const Case& c : cases) {
    changes.clear();
    dispatch(R"({"accid":"1","wpid":"2","data":)" + c.data + R"(,"details":)" + c.details +
             R"(,"status":"updated"})");
    EXPECT_EQ(changes, c.expected) << c.data << " " << c.details;
  }
  EXPECT_EQ(SocketFailures::current(), 0);
  EXPECT_EQ(published.size(), cases.size());
}

TEST_F(SocketDataTest, OnTheLocalServerEveryHandledMessageReachesTheClientTerminals) {
  setPref("is_server_on", "true");
  // The server role has a token of its own for synchronising; here it is set to the signed-in one.
  // The api.url row points to the fake back office, where the pull checked below arrives.
  setPref("tokenSync", pref("token"));
  Json apiUrl = Json{{"id", "api1"}, {"key_name", "api.url"}, {"key_value", server.apiBase().toStdString()},
                     {"ap_id", "0"}, {"wp_id", "0"},          {"mark_deleted", "0"}};
  run(LocalDB::instance().insert(QStringLiteral("c_base_config"), apiUrl));

  SocketServer& push = LocalServers::pushServer();
  // Stops the shared push server at the end of the scope, also when an ASSERT leaves the test
  // early. It is declared before the terminal socket, so it is destroyed after it.
  struct StopPush {
    ~StopPush() {
      LocalServers::pushServer().stopServer();
      LocalServers::pushServer().setTokenValidator(nullptr);
    }
  } stopPush;
  push.setTokenValidator(
      [](QString token) -> QCoro::Task<bool> { co_return token == QLatin1String("venue"); });
  push.setMessageHandler(nullptr);
  // Port 0 lets the system pick a free port; push.port() gives the real one for the address below.
  ASSERT_TRUE(run(push.startServer(0, QHostAddress::LocalHost)));
  QWebSocket terminal;
  QStringList heard;
  QObject::connect(&terminal, &QWebSocket::textMessageReceived, [&](const QString& text) { heard << text; });
  QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(push.port())));
  // The validator above accepts exactly the token "venue", so the terminal has to present it to be
  // taken in as a client.
  request.setRawHeader("Authorization", "Bearer venue");
  terminal.open(request);
  // Until the server counts the client, a relay would have nobody to reach, so the dispatch must
  // wait for this.
  ASSERT_TRUE(QTest::qWaitFor([&] { return push.clientCount() == 1; }, 5000));

  // A notice of the back office: pulled, published, then relayed as decoded,
  // stamped as the back office's with the sender it names.
  dispatch(kOrderNotice);
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 1; }, 5000));
  // The expected text is the notice as received plus one sender object: workplace 2 and employee 5
  // come from its envelope, the token kind from the channel it arrived by.
  Json relayed = Json::parse(kOrderNotice);
  relayed["sender"] = Json{{"token_kind", "back_office"}, {"wpid", "2"}, {"employeeid", "5"}};
  EXPECT_EQ(json::parseOrNull(heard.front()), relayed);
  EXPECT_EQ(pulledTables(), QStringList({"s_items"}));
  // "TableService,77" is the event of the notice itself, as on a plain terminal; the three events
  // without an id come on top in the server role.
  EXPECT_EQ(changes, QStringList({"TableService,77", "TableService", "Delivery", "CustomerScreen"}));

  // A sign-in notice of a client terminal goes back to every client, the
  // sender included, with its bare-number ids as texts.
  dispatch(R"({"accid":1,"wpid":1,"data":["id:9"],"details":{},"status":"login"})",
           QStringLiteral("0.0.0.0"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == 2; }, 5000));
  EXPECT_EQ(json::parseOrNull(heard.back())["accid"], "1");

  // A pull that fails ends the handling: not published, not relayed, counted
  // on arrival and for the failure.
  server.kill();
  const std::size_t publishedBefore = published.size();
  dispatch(kOrderNotice);
  // Nothing signals that a relay did not happen, so a short wait gives a wrongly sent text time to
  // arrive before the count is checked.
  QTest::qWait(50);
  EXPECT_EQ(heard.size(), 2);
  EXPECT_EQ(published.size(), publishedBefore);
  EXPECT_EQ(SocketFailures::current(), 2);

  // The fake back office is brought up again before the fixture takes it down.
  ASSERT_TRUE(server.restart());
}

}  // namespace

namespace {

// A flood of notices naming the same tables, all arriving while the first
// pull runs: the pulls merge, so the back office hears a bounded number of
// reads instead of one per notice.
TEST_F(SocketDataTest, AFloodOfNoticesWhileAPullRunsMergesIntoOneMorePull) {
  // A task starts running when the function is called and goes on until it first has to wait, so
  // all notices are under way before the loop below finishes any of them.
  std::vector<QCoro::Task<>> pending;
  constexpr int kNotices = 200;
  for (int i = 0; i < kNotices; ++i)
    pending.push_back(dispatcher.onDataSocket(QString::fromStdString(kOrderNotice),
                                              QStringLiteral("wss://ws.velmarpos.com/ws")));
  for (QCoro::Task<>& task : pending) run(std::move(task));
  const QStringList pulled = pulledTables();
  EXPECT_GE(pulled.count(QStringLiteral("s_items")), 1);
  // How many notices fall into each pull depends on timing, so the test sets a bound and no exact
  // count. Merged pulls must not lose messages: all 200 are still published.
  EXPECT_LE(pulled.count(QStringLiteral("s_items")), 4);
  EXPECT_EQ(published.size(), static_cast<size_t>(kNotices));
}

}  // namespace
