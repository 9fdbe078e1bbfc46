#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "app/startup/local_servers.h"
#include "core/l10n/app_localizations.h"
#include "data/sources/remote/remote_db.h"
#include "domain/rights/access_pin_check.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/pin_encoding.h"
#include "domain/rights/rights_access.h"
#include "server/local_server_fixture.h"
#include "server/socket_server.h"
#include "server/token/pin_sign_ins.h"
#include "server/token/sign_in_throttle.h"

namespace {

// The waiter (employee 5, PIN "1234", the fixture's token), a manager
// (employee 8, PIN "55") with the staff editor's right and a workplace of
// its own token; employee 6 was deleted, employees 9 and 10 share a PIN.
class PinRoutesTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    insert(QStringLiteral("s_employee"),
           Json::array({employee("8", "Manager", "55", "0"), employee("6", "Gone", "66", "1"),
                        employee("9", "Twin", "99", "0"), employee("10", "Twin too", "99", "0")}));
    grantRights(QStringLiteral("8"), {"s_employee", "pos.interface.settings"});
    insert(QStringLiteral("t_workplace"),
           Json::array({Json{{"id", "3"},
                             {"login", "bar"},
                             {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("77")))},
                             {"cookie_key", kWorkplaceToken},
                             {"mark_deleted", "0"}}}));
    waiterToken = token;
    managerToken = signIn("manager.cafe", "55");
    ASSERT_FALSE(managerToken.isEmpty());
  }

  static Json employee(const char* id, const char* name, const char* pin, const char* deleted) {
    return Json{{"id", id},
                {"name", name},
                {"isuser", "1"},
                {"mark_deleted", deleted},
                {"password", json::utf8(PinEncoding::encodePin(QString::fromUtf8(pin)))}};
  }
  QString signIn(const char* login, const char* password) {
    const Json body{{"login", login}, {"password", password}};
    return json::text(call("POST", QStringLiteral("/api/v1.9/getToken"), json::dump(body).toUtf8(), {}).json(),
                      "token");
  }
  Json checkPin(const QString& as, const char* pin) {
    token = as;
    return post(QStringLiteral("/employeeByPin"), Json{{"pin", pin}}).json();
  }
  // The account's settings password, "2468", beside a plain setting.
  void storeSettingsPassword() {
    const auto setting = [](const char* id, const char* key, std::string value) {
      return Json{{"id", id},     {"key_name", key}, {"key_value", std::move(value)},
                  {"ap_id", "0"}, {"wp_id", "0"},    {"mark_deleted", "0"},
                  {"name", key}};
    };
    insert(QStringLiteral("c_base_config"),
           Json::array({setting("sp", "settings_password",
                                json::utf8(PinEncoding::encodePin(QStringLiteral("2468")))),
                        setting("lang", "app.language", "en")}));
  }
  // This terminal as a client of its own server, signed in as the workplace.
  void becomeClientTerminal() {
    setPref(QStringLiteral("is_client_on"), QStringLiteral("true"));
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
    setPref(QStringLiteral("token"), QLatin1String(kWorkplaceToken));
    RemoteDB::resetForTests();
  }

  QString waiterToken;
  QString managerToken;
  static constexpr const char* kWorkplaceToken =
      "zz3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
};

// No route hands out a PIN or password hash or a token, whatever token
// asks: table reads, free reports, the answers of writes and the PIN check.
TEST_F(PinRoutesTest, NoRouteAnswersAHashOrATokenForAnyToken) {
  const QString till = QLatin1String(kWorkplaceToken);
  const QStringList secrets = {PinEncoding::encodePin(QStringLiteral("1234")),
                               PinEncoding::encodePin(QStringLiteral("55")),
                               PinEncoding::encodePin(QStringLiteral("77")),
                               PinEncoding::encodePin(QStringLiteral("42")),
                               waiterToken,
                               managerToken,
                               till};
  struct Route {
    QByteArray method;
    const char* path;
    const char* body;
  };
  const Route routes[] = {
      {"POST", "/get", R"({"table":"s_employee"})"},
      {"POST", "/get", R"({"table":"s_employee","field":"id,password,cookie_key","condition":"password IS NOT NULL"})"},
      {"POST", "/get", R"({"table":"t_workplace"})"},
      {"POST", "/getReport", R"({"q":"SELECT * FROM s_employee"})"},
      {"POST", "/getReport",
       R"({"q":"SELECT (SELECT group_concat(password || cookie_key) FROM s_employee) AS p, (SELECT password FROM t_workplace) AS w"})"},
      {"POST", "/getReports", R"({"a":"SELECT * FROM s_employee","b":"SELECT * FROM t_workplace"})"},
      {"PUT", "/update", R"({"table":"s_employee","data":{"id":"5","name":"Waiter"}})"},
      {"PUT", "/update", R"({"table":"t_workplace","data":{"id":"3","login":"bar"}})"},
      {"POST", "/create", R"({"table":"s_employee","data":{"id":"e42","name":"New","isuser":"1","password":"@42"}})"},
      {"POST", "/employeeByPin", R"({"pin":"1234"})"},
  };
  const std::pair<const char*, QString> tokens[] = {
      {"waiter", waiterToken}, {"manager", managerToken}, {"workplace", till}};
  for (const auto& [kind, as] : tokens) {
    for (const Route& route : routes) {
      SCOPED_TRACE(std::string(kind) + " " + route.path + " " + route.body);
      QByteArray body(route.body);
      body.replace("@42", PinEncoding::encodePin(QStringLiteral("42")).toUtf8());
      const Answer answer =
          call(route.method, QStringLiteral("/api/v1.9") + QLatin1String(route.path), body,
               QByteArray("Bearer ") + as.toUtf8());
      EXPECT_EQ(answer.status, 200);
      for (const QString& secret : secrets)
        EXPECT_FALSE(answer.body.contains(secret.toUtf8())) << answer.body.toStdString();
    }
    // The reads did answer rows, only without their secrets.
    token = as;
    const Json staff = post(QStringLiteral("/get"), Json{{"table", "s_employee"}}).json();
    EXPECT_GE(staff["data"].size(), 5u) << kind;
  }
  // The manager's writes went through and answered their rows.
  token = managerToken;
  const Json created =
      post(QStringLiteral("/create"), Json{{"table", "s_employee"}, {"data", Json{{"id", "e43"}, {"name", "Another"}}}}).json();
  EXPECT_EQ(created["message"], "success");
  EXPECT_EQ(created["data"]["name"], "Another");
  EXPECT_TRUE(created["data"]["password"].is_null());
}

// A client writes back the whole row it read, secrets as null: the stored
// PIN hash and token stay, while what it changed is written.
TEST_F(PinRoutesTest, ARowWrittenBackAsReadKeepsItsHashAndToken) {
  token = managerToken;
  Json waiter = post(QStringLiteral("/get"), Json{{"table", "s_employee"}, {"condition", "id = '5'"}}).json()["data"][0];
  ASSERT_TRUE(waiter["password"].is_null());
  waiter["name"] = "Head waiter";
  EXPECT_EQ(put(QStringLiteral("/update"), Json{{"table", "s_employee"}, {"data", waiter}}).json()["message"],
            "success");
  const Row stored = query(QStringLiteral("SELECT name, password, cookie_key FROM s_employee WHERE id = '5'")).front();
  EXPECT_EQ(json::text(stored, "name"), QStringLiteral("Head waiter"));
  EXPECT_EQ(json::text(stored, "password"), PinEncoding::encodePin(QStringLiteral("1234")));
  EXPECT_EQ(json::text(stored, "cookie_key"), waiterToken);
  // A PIN sent is a change, made to the row as it now stands.
  waiter["password"] = json::utf8(PinEncoding::encodePin(QStringLiteral("4321")));
  waiter.erase("dtedit");
  put(QStringLiteral("/update"), asRead(Json{{"table", "s_employee"}, {"data", waiter}}));
  EXPECT_EQ(checkPin(managerToken, "4321")["employee"]["id"], "5");
}

// A client terminal's PIN names a live employee only by the server's
// check; guesses from a terminal are braked, and a right PIN hands none of
// them back.
TEST_F(PinRoutesTest, TheServerChecksAClientsPinAndBrakesTheGuesses) {
  struct Case {
    const char* pin;
    const char* match;
    const char* id;
  };
  const Case cases[] = {
      {"1234", "one", "5"}, {"55", "one", "8"}, {"66", "none", nullptr},  // deleted
      {"99", "several", nullptr},                                        // shared
      {"", "none", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pin);
    const Json reply = checkPin(QLatin1String(kWorkplaceToken), c.pin);
    EXPECT_EQ(reply["match"], c.match);
    if (c.id) {
      EXPECT_EQ(reply["employee"]["id"], c.id);
      EXPECT_TRUE(reply["employee"]["password"].is_null());
      EXPECT_TRUE(reply["employee"]["cookie_key"].is_null());
    } else {
      EXPECT_FALSE(reply.contains("employee"));
    }
  }
  // Three failures so far; the fifth starts a wait of 1 s, then 2 s.
  for (const char* pin : {"0000", "0001"}) EXPECT_EQ(checkPin(waiterToken, pin)["match"], "none");
  struct Step {
    const char* name;
    qint64 advanceMs;
    const char* pin;
    const char* match;
  };
  const Step steps[] = {
      {"the right PIN while the wait runs", 999, "1234", "wait"},
      {"once it ran out", 1, "1234", "one"},
      {"a wrong PIN after the right one waits longer", 0, "0002", "none"},
      {"within the doubled wait", 1999, "55", "wait"},
      {"after it", 1, "55", "one"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    clock->advance(step.advanceMs);
    EXPECT_EQ(checkPin(waiterToken, step.pin)["match"], step.match);
  }
  // A request without a PIN is refused, not counted.
  token = waiterToken;
  EXPECT_EQ(post(QStringLiteral("/employeeByPin"), Json{{"pin", 1234}}).json()["error"], "400");
}

// The client terminal's own PIN checks (the sign-in and the access PIN of a
// rights prompt) ask the server, whose copy alone holds the hashes; an
// unreachable server is said to be so.
TEST_F(PinRoutesTest, AClientTerminalsPinChecksGoThroughTheServer) {
  becomeClientTerminal();
  EmployeePinLookup& lookup = RightsAccess::pinLookup();
  lookup.reset();
  const PinMatch waiter = run(lookup.find(QStringLiteral("1234")));
  ASSERT_EQ(waiter.kind, PinMatch::Kind::one);
  EXPECT_EQ(waiter.employee->id, QStringLiteral("5"));
  EXPECT_EQ(waiter.employee->name, QStringLiteral("Waiter"));
  EXPECT_EQ(run(lookup.find(QStringLiteral("99"))).kind, PinMatch::Kind::several);
  EXPECT_EQ(run(lookup.find(QStringLiteral("4321"))).kind, PinMatch::Kind::none);

  const AccessPinResult manager =
      run(AccessPinCheck::check(QStringLiteral("55"), {&ApplicationRights::posInterfaceSettings}, false));
  EXPECT_TRUE(manager.allowed) << manager.error.toStdString();
  EXPECT_EQ(manager.employeeId, QStringLiteral("8"));
  const AccessPinResult waiterAsks =
      run(AccessPinCheck::check(QStringLiteral("1234"), {&ApplicationRights::posInterfaceSettings}, false));
  EXPECT_FALSE(waiterAsks.allowed);

  // Braked guesses and a server that is away both come as the operator's text.
  for (const char* pin : {"0000", "0001", "0002"}) run(lookup.find(QLatin1String(pin)));
  lookup.reset();
  const AccessPinResult braked =
      run(AccessPinCheck::check(QStringLiteral("55"), {&ApplicationRights::posInterfaceSettings}, false));
  EXPECT_FALSE(braked.allowed);
  EXPECT_EQ(braked.error, AppLocalizations::instance().text(u"authPinTooManyTries"));
  LocalServers::stop();
  const AccessPinResult away =
      run(AccessPinCheck::check(QStringLiteral("55"), {&ApplicationRights::posInterfaceSettings}, false));
  EXPECT_FALSE(away.allowed);
  EXPECT_EQ(away.error, AppLocalizations::instance().text(u"authPinServerUnreachable"));
  lookup.reset();
}

// The settings password row goes out by no route, to no token: the table's
// name reads every other row, "main." before it is refused, and the answer
// of a write of the row leaves its value out. Its stored value stays.
TEST_F(PinRoutesTest, TheSettingsPasswordNeverLeavesTheServer) {
  storeSettingsPassword();
  const QByteArray secret = PinEncoding::encodePin(QStringLiteral("2468")).toUtf8();
  struct Route {
    QByteArray method;
    const char* path;
    const char* body;
  };
  const Route routes[] = {
      {"POST", "/get", R"({"table":"c_base_config"})"},
      {"POST", "/get",
       R"({"table":"c_base_config","field":"key_value","condition":"key_name = 'settings_password'"})"},
      {"POST", "/getReport", R"({"q":"SELECT * FROM c_base_config"})"},
      {"POST", "/getReport", R"({"q":"SELECT group_concat(key_value) AS v FROM temp.c_base_config"})"},
      {"POST", "/getReport", R"({"q":"SELECT key_value FROM main.c_base_config"})"},
      {"POST", "/getReport",
       R"({"q":"SELECT (SELECT key_value FROM \"main\".\"c_base_config\" WHERE key_name LIKE 'settings%') AS v"})"},
      {"POST", "/getReport",
       R"({"q":"WITH c_base_config AS (SELECT * FROM main.c_base_config) SELECT key_value FROM c_base_config"})"},
      {"POST", "/getReports",
       R"({"a":"SELECT * FROM c_base_config","b":"SELECT * FROM main.c_base_config"})"},
      {"PUT", "/update", R"({"table":"c_base_config","data":{"id":"sp","name":"settings password"}})"},
  };
  const std::pair<const char*, QString> tokens[] = {
      {"waiter", waiterToken}, {"manager", managerToken}, {"workplace", QLatin1String(kWorkplaceToken)}};
  for (const auto& [kind, as] : tokens) {
    for (const Route& route : routes) {
      SCOPED_TRACE(std::string(kind) + " " + route.path + " " + route.body);
      const Answer answer = call(route.method, QStringLiteral("/api/v1.9") + QLatin1String(route.path),
                                 route.body, QByteArray("Bearer ") + as.toUtf8());
      EXPECT_NE(answer.status, 0);
      EXPECT_FALSE(answer.body.contains(secret)) << answer.body.toStdString();
    }
    token = as;
    const Json settings = post(QStringLiteral("/get"), Json{{"table", "c_base_config"}}).json()["data"];
    QStringList ids;
    for (const Json& row : settings) ids << json::text(row, "id");
    EXPECT_TRUE(ids.contains(QStringLiteral("lang"))) << kind;
    EXPECT_FALSE(ids.contains(QStringLiteral("sp"))) << kind;
    const Json direct =
        post(QStringLiteral("/getReport"), Json{{"q", "SELECT key_value FROM main.c_base_config"}}).json();
    EXPECT_FALSE(direct.contains("data") && direct["data"].is_array() && !direct["data"].empty()) << kind;
  }
  // The manager's rename went through; the value stays as it was.
  const Row stored =
      query(QStringLiteral("SELECT name, key_value FROM c_base_config WHERE id = 'sp'")).front();
  EXPECT_EQ(json::text(stored, "name"), QStringLiteral("settings password"));
  EXPECT_EQ(json::text(stored, "key_value").toUtf8(), secret);
}

// The settings password is checked by the server when asked, through the
// same brake as the PINs: a wrong one counts, the right one clears nothing
// and waits like any other once the brake holds.
TEST_F(PinRoutesTest, TheServerChecksTheSettingsPasswordThroughTheBrake) {
  storeSettingsPassword();
  token = QLatin1String(kWorkplaceToken);
  const auto ask = [this](const Json& body) { return post(QStringLiteral("/employeeByPin"), body).json(); };
  struct Case {
    const char* name;
    Json body;
    const char* match;
    Json settingsPassword;  // null: not in the reply
  };
  const Case cases[] = {
      {"the settings password", Json{{"pin", "2468"}, {"settingsPassword", true}}, "none", true},
      {"not asked for", Json{{"pin", "2468"}}, "none", Json()},  // a failure
      {"an employee's PIN", Json{{"pin", "1234"}, {"settingsPassword", true}}, "one", false},
      {"neither", Json{{"pin", "1357"}, {"settingsPassword", true}}, "none", false},  // a failure
      {"asked for as false", Json{{"pin", "2468"}, {"settingsPassword", false}}, "none",
       Json()},  // a failure
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = ask(c.body);
    EXPECT_EQ(reply["match"], c.match);
    EXPECT_EQ(reply.contains("settingsPassword") ? reply["settingsPassword"] : Json(), c.settingsPassword);
  }
  EXPECT_EQ(post(QStringLiteral("/employeeByPin"), Json{{"pin", "2468"}, {"settingsPassword", "yes"}})
                .json()["error"],
            "400");
  // Three failures so far: the fifth starts the wait.
  for (const char* pin : {"0000", "0001"})
    EXPECT_EQ(ask(Json{{"pin", pin}, {"settingsPassword", true}})["match"], "none");
  EXPECT_EQ(ask(Json{{"pin", "2468"}, {"settingsPassword", true}})["match"], "wait");
  clock->advance(1000);
  EXPECT_EQ(ask(Json{{"pin", "2468"}, {"settingsPassword", true}})["settingsPassword"], true);
}

// A client terminal's rights prompt takes the settings password by the
// server's check alone: with the server away it is refused, though this
// test's terminal holds the row itself.
TEST_F(PinRoutesTest, AClientTerminalsSettingsPasswordIsCheckedByTheServer) {
  storeSettingsPassword();
  becomeClientTerminal();
  RightsAccess::pinLookup().reset();
  const RightRefs settings{&ApplicationRights::posInterfaceSettings};
  const AccessPinResult granted = run(AccessPinCheck::check(QStringLiteral("2468"), settings, true));
  EXPECT_TRUE(granted.allowed) << granted.error.toStdString();
  EXPECT_FALSE(granted.employeeId.has_value());
  EXPECT_FALSE(run(AccessPinCheck::check(QStringLiteral("2468"), settings, false)).allowed);
  const AccessPinResult manager = run(AccessPinCheck::check(QStringLiteral("55"), settings, true));
  EXPECT_TRUE(manager.allowed);
  EXPECT_EQ(manager.employeeId, QStringLiteral("8"));
  LocalServers::stop();
  const AccessPinResult away = run(AccessPinCheck::check(QStringLiteral("2468"), settings, true));
  EXPECT_FALSE(away.allowed);
  EXPECT_EQ(away.error, AppLocalizations::instance().text(u"authPinServerUnreachable"));
  RightsAccess::pinLookup().reset();
}

// A workplace's sign-in notice passes the push server only for an employee
// whose PIN that workplace had checked by the server lately.
TEST_F(PinRoutesTest, AWorkplacesSignInNoticePassesOnlyForAnEmployeeItSignedIn) {
  QStringList handed;
  LocalServers::pushServer().setMessageHandler(
      [&handed](QString message, QString, QString) { handed << message; });
  token = QLatin1String(kWorkplaceToken);
  const std::unique_ptr<PushClient> till = connectPushClient();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return till->socket->state() == QAbstractSocket::ConnectedState; }, 5000));
  // Whether the notice for `employee` was handed on: a marker from the same
  // client follows it.
  const auto passes = [&](const char* employee) {
    handed.clear();
    till->socket->sendTextMessage(
        QStringLiteral(R"({"status":"login","wpid":"3","data":["id:%1"]})").arg(QLatin1String(employee)));
    till->socket->sendTextMessage(QStringLiteral(R"({"status":"marker","data":["marker"]})"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !handed.isEmpty() && json::parseOrNull(handed.back())["status"] == "marker"; }, 5000))
        << handed.join(QLatin1Char('|')).toStdString();
    return handed.size() == 2;
  };
  struct Step {
    const char* name;
    QString checkedBy;  // whose token had a PIN checked first; none when empty
    const char* pin;
    qint64 advanceMs;
    const char* notice;
    bool passes;
  };
  const Step steps[] = {
      {"nobody signed in there", {}, nullptr, 0, "5", false},
      {"the waiter signs in at the till", QLatin1String(kWorkplaceToken), "1234", 0, "5", true},
      {"another employee", {}, nullptr, 0, "8", false},
      {"the manager's PIN checked by an employee's token", managerToken, "55", 0, "8", false},
      {"a wrong PIN at the till", QLatin1String(kWorkplaceToken), "0000", 0, "8", false},
      {"the waiter again, within the time", {}, nullptr, PinSignIns::kKeptMs - 1, "5", true},
      {"once the time ran out", {}, nullptr, 1, "5", false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (!step.checkedBy.isEmpty()) checkPin(step.checkedBy, step.pin);
    clock->advance(step.advanceMs);
    EXPECT_EQ(passes(step.notice), step.passes);
  }
  LocalServers::pushServer().setMessageHandler(nullptr);
}

// Another device guesses PINs with the Bar's token: the brake holds the
// token everywhere but at the till it was issued to, whose staff still sign
// in, and whose own guesses are braked after a small allowance.
TEST_F(PinRoutesTest, ATillsStaffStillSignInWhileAnotherDeviceGuessesWithItsToken) {
  const QString till = signIn("bar.cafe", "77");
  ASSERT_FALSE(till.isEmpty());
  const QByteArray bearerOfTill = "Bearer " + till.toUtf8();
  const auto checkFrom = [&](const char* source, const char* pin) {
    const QByteArray body = json::dump(Json{{"pin", pin}}).toUtf8();
    return json::text(
        callFrom(QLatin1String(source), "POST", QStringLiteral("/api/v1.9/employeeByPin"), body, bearerOfTill).json(),
        "match");
  };
  for (int i = 0; i < 10; ++i) checkFrom("127.0.0.9", "0000");
  struct Step {
    const char* name;
    const char* source;
    const char* pin;
    const char* match;
  };
  const Step steps[] = {
      {"the guessing device", "127.0.0.9", "1234", "wait"},
      {"yet another device with the token", "127.0.0.10", "1234", "wait"},
      {"the till itself", "127.0.0.1", "1234", "one"},
      {"the till's own mistake", "127.0.0.1", "0000", "none"},
      {"the till again", "127.0.0.1", "55", "one"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(checkFrom(step.source, step.pin), QLatin1String(step.match));
  }
  for (int i = 1; i < SignInThrottle::kFreeFailures; ++i) EXPECT_EQ(checkFrom("127.0.0.1", "0000"), "none") << i;
  EXPECT_EQ(checkFrom("127.0.0.1", "0000"), "none");
  EXPECT_EQ(checkFrom("127.0.0.1", "1234"), "wait");
}

}  // namespace
