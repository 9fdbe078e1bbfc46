/*
 * Signs employees and workplaces in at the venue's local server over its HTTP routes and checks
 * when the tokens it hands out open a request and when they stop doing so. Tests of a token's life
 * follow one path: sign in, put the reply's token into the fixture's token field, then post to
 * /getSyncListByDate, where "[]" means accepted and error 102 refused. The steps of a test share
 * one database, one set of preferences and one clock, so failures counted and time passed in an
 * early step decide what later ones see. Waits and lifetimes are reached by moving that clock, not
 * by sleeping.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/status/bottom_status_bar_stream.h"
#include "data/db/shared_db.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/repositories/sync_repository.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/sync_local_source.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/settings_remote_source.h"
#include "data/sources/remote/upload_remote_source.h"
#include "domain/rights/pin_encoding.h"
#include "domain/usecases/sync/sync_tables.h"
#include "server/local_server_fixture.h"
#include "server/local_server_tokens.h"
#include "server/token/local_server_token_maker.h"
#include "server/token/sign_in_throttle.h"

namespace {

// Adds to the base fixture rows that differ in one point each: a name outside ASCII, an employee
// who may not sign in, a deleted workplace, and an employee and a workplace with the same name and
// PIN. The tests rely on these ids and PINs, so a changed row changes what several of them prove.
class TokenRoutesTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the inserts need its open database.
    LocalServerFixture::SetUp();
    insert(QStringLiteral("s_employee"),
           Json::array({employee("6", "Касса", "9", "1"), employee("7", "Idle", "1234", "0"),
                        employee("8", "Shared", "55", "1")}));
    insert(QStringLiteral("t_workplace"),
           Json::array({workplace("3", "Bar", "77", "0"), workplace("4", "Old", "77", "1"),
                        workplace("9", "Shared", "55", "0")}));
  }

  static Json employee(const char* id, const char* name, const char* password, const char* isuser) {
    Json row = Json::object();
    row["id"] = id;
    row["name"] = name;
    // The row holds the encoded PIN while login() sends the plain one, so a sign-in passes only if
    // the server encodes what it receives in the same way.
    row["password"] = json::utf8(PinEncoding::encodePin(QString::fromUtf8(password)));
    row["isuser"] = isuser;
    row["mark_deleted"] = "0";
    return row;
  }
  static Json workplace(const char* id, const char* login, const char* password, const char* deleted) {
    Json row = Json::object();
    row["id"] = id;
    row["login"] = login;
    row["password"] = json::utf8(PinEncoding::encodePin(QString::fromUtf8(password)));
    row["apid"] = "1";
    row["mark_deleted"] = deleted;
    return row;
  }

  // Sends no bearer header, as a terminal that signs in has no token yet. The password is a Json
  // value so that a case can send an empty string or null as well as text.
  Answer login(const QString& name, const Json& password) {
    Json body = Json::object();
    body["login"] = json::utf8(name);
    // A default Json() is sent as null: the key is present in the body but holds no text.
    body["password"] = password;
    return call("POST", QStringLiteral("/api/v1.9/getToken"), json::dump(body).toUtf8(), {});
  }

  // Reads the token straight from the row, past the server. The table name is joined into the SQL,
  // so pass only literals; the row must exist, because front() on an empty result is undefined.
  QString storedToken(const char* table, const char* id) {
    Json args = Json::array();
    args.push_back(id);
    return json::text(query(QStringLiteral("SELECT cookie_key FROM ") + QLatin1String(table) +
                                QStringLiteral(" WHERE id = ?"),
                            args)
                          .front(),
                      "cookie_key");
  }
  // A cleared token may read back as empty text or as the word null, and both count as none.
  bool holdsNoToken(const char* table, const char* id) {
    const QString stored = storedToken(table, id);
    return stored.isEmpty() || stored == QLatin1String("null");
  }
};

// Compares the raw reply text, because parsing would hide the order of the keys, the spaces and
// whether a number is quoted. The token in the reply must also be the one stored in the row that
// signed in.
TEST_F(TokenRoutesTest, ASignInAnswersTheExactReplyTextAndStoresTheTokenOfTheRow) {
  struct Case {
    const char* name;
    const char* login;
    const char* password;
    const char* table;
    const char* id;
    const char* tail;
  };
  // An employee's reply has null for apid and wpid and a bare number for employeeid, while a
  // workplace's has bare numbers for the first two and the string "0" for the last. shared.cafe
  // with 55 fits employee 8 and workplace 9, and the employee wins.
  const Case cases[] = {
      {"employee", "waiter.cafe", "1234", "s_employee", "5", R"("apid": null, "wpid": null, "employeeid": 5})"},
      {"workplace", "bar.cafe", "77", "t_workplace", "3", R"("apid": 1, "wpid": 3, "employeeid": "0"})"},
      {"employee over workplace", "shared.cafe", "55", "s_employee", "8",
       R"("apid": null, "wpid": null, "employeeid": 8})"},
      {"account in any case", "waiter.CAFE", "1234", "s_employee", "5",
       R"("apid": null, "wpid": null, "employeeid": 5})"},
      {"unicode lower case", "касса.cafe", "9", "s_employee", "6", R"("apid": null, "wpid": null, "employeeid": 6})"},
      {"unicode upper case", "КАССА.cafe", "9", "s_employee", "6", R"("apid": null, "wpid": null, "employeeid": 6})"},
  };
  // Group 1 is the token up to its closing quote, group 2 the rest of the reply with its closing
  // brace, which is compared with the case's tail.
  const QRegularExpression form(QStringLiteral("^\\{\"token\": \"([^\"]+)\", \"accid\": \"1\", (.*)$"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = login(QString::fromUtf8(c.login), Json(c.password));
    EXPECT_EQ(answer.status, 200);
    const QRegularExpressionMatch match = form.match(QString::fromUtf8(answer.body));
    ASSERT_TRUE(match.hasMatch()) << answer.body.toStdString();
    EXPECT_EQ(match.captured(2), QString::fromUtf8(c.tail));
    const QString token = match.captured(1);
    EXPECT_EQ(storedToken(c.table, c.id), token);
    // Exactly one bar, so the section after it is the whole second part of the token.
    EXPECT_EQ(token.count(QLatin1Char('|')), 1);
    // Sixteen bytes make 24 Base64 characters, the last two of them padding, which is why the next
    // check expects "==".
    EXPECT_EQ(token.section(QLatin1Char('|'), 1).size(), 24);
    EXPECT_TRUE(token.endsWith(QStringLiteral("==")));
    // These two characters belong to the standard Base64 alphabet but must not appear in a token.
    EXPECT_FALSE(token.contains(QLatin1Char('+')) || token.contains(QLatin1Char('/')));
    EXPECT_TRUE(LocalServerTokens::hasIssuedForm(token));
    EXPECT_FALSE(answer.json().is_null());
  }
}

// A refusal is a 200 reply with a message alone. A wrong PIN, a deleted workplace and a foreign
// account get the same text, so the reply does not tell which part was wrong.
TEST_F(TokenRoutesTest, RefusedSignInsAnswerTheirMessageWithoutAnErrorKey) {
  struct Case {
    const char* name;
    const char* login;
    // Held as Json and not as text, so that the "no password" case can send null.
    Json password;
    const char* body;
  };
  const Case cases[] = {
      {"no workplace name", "waiter", Json("1234"), R"({"message":"incorrect login, no workplace name"})"},
      {"empty name", ".cafe", Json("1234"), R"({"message":"Incorrect login or password"})"},
      {"wrong password", "waiter.cafe", Json("4321"), R"({"message":"Incorrect login or password"})"},
      {"empty password", "waiter.cafe", Json(""), R"({"message":"Incorrect login or password"})"},
      {"no password", "waiter.cafe", Json(), R"({"message":"Incorrect login or password"})"},
      {"employee who may not sign in", "idle.cafe", Json("1234"), R"({"message":"Incorrect login or password"})"},
      {"deleted workplace", "old.cafe", Json("77"), R"({"message":"Incorrect login or password"})"},
      {"another account", "waiter.bistro", Json("1234"), R"({"message":"Incorrect login or password"})"},
      {"more after the account", "waiter.cafe.extra", Json("1234"),
       R"({"message":"Incorrect login or password"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = login(QString::fromUtf8(c.login), c.password);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, QByteArray(c.body));
  }
  // The text stops inside the password string, so the decoder fails with the password as the last
  // thing it read. Unlike a refused sign-in, this reply does carry an error key.
  const Answer broken = call("POST", QStringLiteral("/api/v1.9/getToken"), R"({"login":"waiter.cafe","password":"hunter2)", {});
  EXPECT_EQ(broken.json()["error"], "400");
  // The failure is logged without what the decoder last read.
  EXPECT_FALSE(broken.body.contains("hunter2"));
}

TEST_F(TokenRoutesTest, ANewSignInOfTheSameEmployeeRetiresTheOldTokenAndTheKeyIsDrawnOnce) {
  const Answer first = login(QStringLiteral("waiter.cafe"), Json("1234"));
  const QString firstToken = json::text(first.json(), "token");
  const QString key = pref(QLatin1String(LocalServerTokenMaker::kKeyPreference));
  // The preference holds the key as Base64 text; decoded, it must be 32 bytes long.
  EXPECT_EQ(QByteArray::fromBase64(key.toLatin1()).size(), 32);
  // Later posts send this token. It stays the first one after the second sign-in, so the same
  // request shows it accepted and then refused.
  token = firstToken;
  EXPECT_EQ(post(QStringLiteral("/getSyncListByDate"), Json::object()).body, "[]");

  const Answer second = login(QStringLiteral("waiter.cafe"), Json("1234"));
  EXPECT_NE(json::text(second.json(), "token"), firstToken);
  // The second sign-in must reuse the stored key and not draw another.
  EXPECT_EQ(pref(QLatin1String(LocalServerTokenMaker::kKeyPreference)), key);
  EXPECT_EQ(post(QStringLiteral("/getSyncListByDate"), Json::object()).body,
            R"({"error":"102","message":"Token is invalid"})");
  // The token names the row, never the password typed.
  EXPECT_NE(LocalServerTokenMaker::payloadFor(QStringLiteral("employee"), QStringLiteral("5")),
            LocalServerTokenMaker::payloadFor(QStringLiteral("employee"), QStringLiteral("5")));
  const QByteArray fixedKey(32, 'x');
  // With key and text both fixed, the results must still differ, so encryption adds a fresh part
  // of its own on each call.
  EXPECT_NE(LocalServerTokenMaker::encrypt(fixedKey, QStringLiteral("employee:5:a")),
            LocalServerTokenMaker::encrypt(fixedKey, QStringLiteral("employee:5:a")));
}

// Goes from refusal to issue to renewal on workplace 3, and the order matters: the first requests
// are made with the waiter's token and must leave the row without one, the last with the token
// just issued.
TEST_F(TokenRoutesTest, AWorkplaceTokenIsIssuedOnlyForALiveWorkplace) {
  struct Case {
    const char* name;
    QByteArray body;
    const char* reply;
  };
  // An unknown, a deleted and an absent id give one and the same reply.
  const Case cases[] = {
      {"unknown id", R"({"id":"99"})", R"({"error":"400","message":".id is invalid"})"},
      {"deleted workplace", R"({"id":"4"})", R"({"error":"400","message":".id is invalid"})"},
      {"no id", R"({})", R"({"error":"400","message":".id is invalid"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = call("POST", QStringLiteral("/api/v1.9/getWorkplaceToken"), c.body, bearer());
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, QByteArray(c.reply));
  }
  const Answer broken = call("POST", QStringLiteral("/api/v1.9/getWorkplaceToken"), "{broken", bearer());
  EXPECT_EQ(broken.status, 200);
  EXPECT_EQ(broken.json()["error"], "400");

  // Another terminal's token ends with a new one: the waiter, who may not
  // change the settings, needs the workplace's password.
  EXPECT_EQ(
      call("POST", QStringLiteral("/api/v1.9/getWorkplaceToken"), R"({"id":3})", bearer()).json()["message"],
      "Bad Request no right to sign in the workplace");
  // A wrong password is an error 400, just as giving none is refused.
  EXPECT_EQ(
      call("POST", QStringLiteral("/api/v1.9/getWorkplaceToken"), R"({"id":3,"password":"78"})", bearer())
          .json()["error"],
      "400");
  // Neither refused request may have stored a token.
  EXPECT_TRUE(storedToken("t_workplace", "3").isEmpty() ||
              storedToken("t_workplace", "3") == QLatin1String("null"));
  // The right password is enough here because workplace 3 holds no token yet; with one stored, the
  // same request is refused, as the test of password guesses shows.
  const Answer issued =
      call("POST", QStringLiteral("/api/v1.9/getWorkplaceToken"), R"({"id":3,"password":"77"})", bearer());
  const Json reply = issued.json();
  ASSERT_TRUE(reply.is_object()) << issued.body.toStdString();
  EXPECT_EQ(reply["accid"], "1");
  // This route answers the ids as strings, whereas a workplace's sign-in through getToken writes
  // apid and wpid as bare numbers.
  EXPECT_EQ(reply["apid"], "1");
  EXPECT_EQ(reply["wpid"], "3");
  EXPECT_EQ(reply["employeeid"], "0");
  EXPECT_EQ(storedToken("t_workplace", "3"), json::text(reply, "token"));
  // The token comes first and no space follows the colon, unlike in the getToken reply. The ten
  // bytes are the brace, the quoted key, the colon and the opening quote.
  EXPECT_EQ(issued.body.left(10), QByteArray(R"({"token":")"));
  // The workplace's own terminal renews its token with the one it holds.
  token = json::text(reply, "token");
  // No password is sent: the bearer token is now the workplace's own, which is what allows the
  // renewal.
  const Answer renewed = call("POST", QStringLiteral("/api/v1.9/getWorkplaceToken"), R"({"id":3})", bearer());
  EXPECT_FALSE(json::text(renewed.json(), "token").isEmpty()) << renewed.body.toStdString();
}

TEST_F(TokenRoutesTest, FailedSignInsWaitLongerEachTimeAndASuccessClearsTheWait) {
  const char* refused = R"({"message":"Incorrect login or password"})";
  // Four guesses are free; the fifth starts a wait of 1 s, doubling.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(login(QStringLiteral("waiter.cafe"), Json("0000")).body, refused) << i;
  struct Step {
    const char* name;
    // Counted from the previous step, not from the start of the test.
    qint64 advanceMs;
    const char* password;
    bool signsIn;
  };
  // An attempt refused during the wait must not lengthen it. The right PIN at 999 ms is refused,
  // yet the guess at 1000 ms is still checked, and as the sixth failure it starts a wait of 2000
  // ms. The success then clears the count: without that, the next wrong PIN would be the seventh
  // failure and the last step would be refused.
  const Step steps[] = {
      {"the right PIN while the wait runs", 999, "1234", false},
      {"a guess once the wait ran out", 1, "0000", false},
      {"within the doubled wait", 1999, "1234", false},
      {"the right PIN after it", 1, "1234", true},
      {"a fresh count after the success", 0, "0000", false},
      {"still free", 0, "1234", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    clock->advance(step.advanceMs);
    const Answer answer = login(QStringLiteral("waiter.cafe"), Json(step.password));
    EXPECT_EQ(answer.json().contains("token"), step.signsIn) << answer.body.toStdString();
  }
}

TEST_F(TokenRoutesTest, TheWaitHoldsTheAddressForOtherLoginsAndNeverPassesFiveMinutes) {
  constexpr qint64 kFiveMinutes = 5 * 60 * 1000;
  for (int i = 0; i < 30; ++i) {
    // Moving the clock before each guess lets the previous wait run out, so all 30 guesses are
    // checked and counted. With doubling from 1 s at the fifth failure, the thirteenth waits 256 s
    // and the fourteenth would wait 512 s, past the limit of 300 s.
    clock->advance(kFiveMinutes);
    login(QStringLiteral("Kasse.cafe"), Json("0000"));
  }
  // The address waits too: another login from it is refused for now.
  EXPECT_FALSE(login(QStringLiteral("shared.cafe"), Json("55")).json().contains("token"));
  // The last guess was made at the present clock time, so the capped wait ends exactly five
  // minutes later: refused one millisecond before, accepted on it.
  clock->advance(kFiveMinutes - 1);
  EXPECT_FALSE(login(QStringLiteral("shared.cafe"), Json("55")).json().contains("token"));
  clock->advance(1);
  EXPECT_TRUE(login(QStringLiteral("shared.cafe"), Json("55")).json().contains("token"));
}

TEST_F(TokenRoutesTest, AnEmployeesTokenEndsWithTheEmployee) {
  struct Case {
    const char* name;
    const char* change;
    // Whether the right PIN still opens a new session after the change; only clearing the token
    // leaves the employee able to sign in.
    bool signsInAgain;
  };
  // The order matters: the dropped table cannot be restored by the reset at the top of the loop,
  // so that case has to stay last.
  const Case cases[] = {
      {"marked deleted", "UPDATE s_employee SET mark_deleted = 1 WHERE id = '6'", false},
      {"no longer a user", "UPDATE s_employee SET isuser = 0 WHERE id = '6'", false},
      {"its token cleared", "UPDATE s_employee SET cookie_key = NULL WHERE id = '6'", true},
      // No row changes: only the schema does. Last, the table is gone.
      {"the employees dropped", "DROP TABLE s_employee", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the previous case's deletion or loss of user status, or the sign-in below would fail.
    exec(QStringLiteral("UPDATE s_employee SET mark_deleted = 0, isuser = 1 WHERE id = '6'"));
    token = json::text(login(QStringLiteral("касса.cafe"), Json("9")).json(), "token");
    ASSERT_FALSE(token.isEmpty());
    // Shows that the token worked before the change, so the refusal after it is due to the change
    // alone.
    EXPECT_EQ(post(QStringLiteral("/getSyncListByDate"), Json::object()).body, "[]");
    // The change goes straight to the database and through no route, so the server has to notice
    // it when the token is next checked.
    exec(QString::fromLatin1(c.change));
    EXPECT_EQ(post(QStringLiteral("/getSyncListByDate"), Json::object()).body,
              R"({"error":"102","message":"Token is invalid"})");
    EXPECT_EQ(login(QStringLiteral("касса.cafe"), Json("9")).json().contains("token"), c.signsInAgain);
  }
}

// A token ends once it is older than its lifetime, whatever it was issued
// to, and stays ended when the lifetime is made longer after; one issued
// before the server noted issue times counts from its first check.
TEST_F(TokenRoutesTest, ATokenEndsOnceOlderThanItsLifetimeAndStaysEnded) {
  const QByteArray invalid = R"({"error":"102","message":"Token is invalid"})";
  // Sends whatever the token field holds at the time of the call, so one lambda serves the three
  // tokens tried below.
  const auto answer = [this]() { return post(QStringLiteral("/getSyncListByDate"), Json::object()).body; };
  constexpr qint64 kHour = 3600LL * 1000;

  token = json::text(login(QStringLiteral("waiter.cafe"), Json("1234")).json(), "token");
  ASSERT_FALSE(token.isEmpty());
  // Stops one second short of the lifetime; the 2000 ms that follow end one second past it.
  clock->advance(LocalServerTokens::kDefaultLifetimeHours * kHour - 1000);
  EXPECT_EQ(answer(), "[]");
  clock->advance(2000);
  EXPECT_EQ(answer(), invalid);
  // The refusal also wipes the token from the row, so the longer lifetime set next has nothing to
  // revive.
  EXPECT_TRUE(holdsNoToken("s_employee", "5"));
  setPref(QLatin1String(LocalServerTokens::kLifetimePreference), QStringLiteral("100000"));
  EXPECT_EQ(answer(), invalid);

  // The setting's lifetime, for a workplace's token too.
  setPref(QLatin1String(LocalServerTokens::kLifetimePreference), QStringLiteral("2"));
  token = json::text(login(QStringLiteral("bar.cafe"), Json("77")).json(), "token");
  ASSERT_FALSE(token.isEmpty());
  // The same one second either side, now around the two hours set in the preference.
  clock->advance(2 * kHour - 1000);
  EXPECT_EQ(answer(), "[]");
  clock->advance(2000);
  EXPECT_EQ(answer(), invalid);
  EXPECT_TRUE(holdsNoToken("t_workplace", "3"));

  // A token whose issue was never noted.
  token = json::text(login(QStringLiteral("waiter.cafe"), Json("1234")).json(), "token");
  // Deletes the noted issue time, whose key is made of the table and the row id, while the token
  // itself stays in the row.
  run(SharedDB::instance().remove(QStringLiteral("local_server.token_issued.s_employee.5")));
  // An hour passes before the first check, which then starts the count. The next check falls 2 h
  // 59 min 59 s after the sign-in, yet is accepted, because only 1 h 59 min 59 s have passed since
  // that first check.
  clock->advance(kHour);
  EXPECT_EQ(answer(), "[]");
  clock->advance(2 * kHour - 1000);
  EXPECT_EQ(answer(), "[]");
  clock->advance(2000);
  EXPECT_EQ(answer(), invalid);
}

// The pull of the staff and workplaces from the back office brings no token
// and ends the token of a row whose PIN, sign-in or deletion changed there;
// the tokens of rows that changed in nothing of it go on.
TEST_F(TokenRoutesTest, APullThatChangesAPinEndsItsTokenAndBringsNone) {
  pointSyncAtBackOffice(pref(QStringLiteral("token")));
  const QString waiter = json::text(login(QStringLiteral("waiter.cafe"), Json("1234")).json(), "token");
  const QString shared = json::text(login(QStringLiteral("shared.cafe"), Json("55")).json(), "token");
  const QString cashier = json::text(login(QStringLiteral("касса.cafe"), Json("9")).json(), "token");
  const QString bar = json::text(login(QStringLiteral("bar.cafe"), Json("77")).json(), "token");
  for (const QString& issued : {waiter, shared, cashier, bar}) ASSERT_FALSE(issued.isEmpty());
  // A token in the server's own form for employee 7, but made with a key other than the server's
  // and sent in the pulled row.
  const QString planted =
      LocalServerTokenMaker::encrypt(QByteArray(32, 'b'), QStringLiteral("employee:7:office"));

  // Takes the row by value, so the caller's copy keeps no dtedit; employee() and workplace() do
  // not set one.
  const auto pulled = [](Json row, const char* dtedit) {
    row["dtedit"] = dtedit;
    return row;
  };
  Json staff = Json::array();
  Json newPin = employee("5", "Waiter", "4321", "1");
  staff.push_back(pulled(newPin, "2030-01-01 00:00:00"));
  Json renamed = employee("8", "Shared", "55", "1");
  renamed["fio"] = "Shared Till";
  // The name changes, but not the PIN or the right to sign in. The pulled "0" must not replace the
  // token stored here, which is checked at the end.
  renamed["cookie_key"] = "0";
  staff.push_back(pulled(renamed, "2030-01-01 00:00:00"));
  // Same PIN as before, but no longer a user, which alone must end the token.
  staff.push_back(pulled(employee("6", "Касса", "9", "0"), "2030-01-01 00:00:00"));
  // Gains the right to sign in and arrives with the planted token; the row must still end up
  // holding none.
  Json idle = employee("7", "Idle", "1234", "1");
  idle["cookie_key"] = json::utf8(planted);
  staff.push_back(pulled(idle, "2030-01-01 00:00:00"));
  account->putRows(QStringLiteral("s_employee"), staff);
  Json tills = Json::array();
  Json renamedTill = workplace("3", "Bar", "77", "0");
  renamedTill["name"] = "Bar counter";
  tills.push_back(pulled(renamedTill, "2030-01-01 00:00:00"));
  account->putRows(QStringLiteral("t_workplace"), tills);

  SyncTables tables(
      std::make_shared<LocalSettingsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                    std::make_shared<DBRemoteSourceImpl>()),
      std::make_shared<SyncRepositoryImpl>(std::make_shared<SyncLocalSource>(LocalDB::instance()),
                                           std::make_shared<UploadRemoteSource>()),
      std::make_shared<SettingsRepositoryDeprecatedImpl>(std::make_shared<SettingsRemoteSource>()),
      BottomStatusBarStream::instance());
  // The back office must hold the changed rows before this call, as it is what brings them into
  // the local database.
  run(tables.syncTableByList({QStringLiteral("s_employee"), QStringLiteral("t_workplace")}, false));
  // Proves that the pull reached the local rows. Without it, the cases whose token goes on would
  // also pass if nothing had been pulled.
  ASSERT_EQ(json::text(query(QStringLiteral("SELECT fio FROM s_employee WHERE id = '8'")).front(), "fio"),
            QStringLiteral("Shared Till"));

  const struct {
    const char* name;
    QString token;
    bool opens;
  } cases[] = {
      {"a new PIN", waiter, false},
      {"no longer a user", cashier, false},
      {"a token the back office holds", planted, false},
      {"an employee changed in nothing of its sign-in", shared, true},
      {"a workplace changed in nothing of its sign-in", bar, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    token = c.token;
    // Either outcome is checked by one comparison: only an accepted token gets "[]".
    EXPECT_EQ(post(QStringLiteral("/getSyncListByDate"), Json::object()).body == "[]", c.opens);
  }
  EXPECT_TRUE(holdsNoToken("s_employee", "5"));
  EXPECT_TRUE(holdsNoToken("s_employee", "7"));
  EXPECT_EQ(storedToken("s_employee", "8"), shared);
  // The new PIN signs in.
  EXPECT_TRUE(login(QStringLiteral("waiter.cafe"), Json("4321")).json().contains("token"));
}

// Another device of the venue, holding a waiter's token, guesses the Bar's
// password from ever new addresses: the brake holds after a few guesses,
// and not even the right password retires the token the Bar's own register
// holds.
TEST_F(TokenRoutesTest, WorkplacePasswordGuessesAreBrakedAndNoneRetiresTheRegistersToken) {
  const QString registerToken = json::text(login(QStringLiteral("bar.cafe"), Json("77")).json(), "token");
  ASSERT_FALSE(registerToken.isEmpty());
  const auto guess = [this](int n, const char* password) {
    const QString source = QStringLiteral("127.0.0.%1").arg(2 + n % 100);
    const QByteArray body = json::dump(Json{{"id", "3"}, {"password", password}}).toUtf8();
    return json::text(callFrom(source, "POST", QStringLiteral("/api/v1.9/getWorkplaceToken"), body, bearer()).json(),
                      "message");
  };
  int checked = 0;
  for (int i = 0; i < 120; ++i) {
    // The right password comes at guess 100, long after the brake took hold, and must fare no
    // better than a wrong one.
    const QString message = guess(i, i == 100 ? "77" : "0000");
    ASSERT_FALSE(message.isEmpty()) << i;
    // This message means the password was looked at; a braked guess gets another text. The clock
    // stands still in the loop, so no wait runs out and the count stops at the free failures plus
    // the one that starts the wait.
    if (message.endsWith(QLatin1String("no right to sign in the workplace"))) ++checked;
  }
  EXPECT_EQ(checked, SignInThrottle::kFreeFailures + 1);
  EXPECT_EQ(storedToken("t_workplace", "3"), registerToken);

  // Once the wait has run out, the right password still opens no workplace
  // whose till is signed in.
  clock->advance(SignInThrottle::kLongestWaitMs);
  // The brake is off now, so the refusal has another cause: workplace 3 still holds its register's
  // token.
  EXPECT_EQ(guess(0, "77"), QStringLiteral("Bad Request the workplace is signed in on another terminal"));
  EXPECT_EQ(storedToken("t_workplace", "3"), registerToken);
  token = registerToken;
  EXPECT_EQ(post(QStringLiteral("/getSyncListByDate"), Json::object()).body, "[]");
}

// A device that guesses on a login from elsewhere brakes that login for
// everyone but the address it last signed in from, which keeps a small
// allowance of its own.
TEST_F(TokenRoutesTest, AGuessingDeviceLeavesALoginsOwnTerminalItsAllowance) {
  // Makes the address login() calls from the one waiter.cafe last signed in from; without this
  // there would be no own terminal to favour.
  ASSERT_TRUE(login(QStringLiteral("waiter.cafe"), Json("1234")).json().contains("token"));
  const QByteArray wrong = R"({"login":"waiter.cafe","password":"0000"})";
  const QByteArray right = R"({"login":"waiter.cafe","password":"1234"})";
  const QString path = QStringLiteral("/api/v1.9/getToken");
  for (int i = 0; i < 12; ++i) callFrom(QStringLiteral("127.0.0.%1").arg(20 + i), "POST", path, wrong, {});
  struct Step {
    const char* name;
    const char* source;
    const QByteArray& body;
    bool signsIn;
  };
  const Step steps[] = {
      {"another address", "127.0.0.40", right, false},
      {"the login's own terminal", "127.0.0.1", right, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(callFrom(QLatin1String(step.source), "POST", path, step.body, {}).json().contains("token"),
              step.signsIn);
  }
  // The allowance is small: its own guesses brake it after the free ones.
  for (int i = 0; i <= SignInThrottle::kFreeFailures; ++i) login(QStringLiteral("waiter.cafe"), Json("0000"));
  // Even the right PIN is refused from the login's own terminal once its wrong guesses have passed
  // the free ones.
  EXPECT_FALSE(login(QStringLiteral("waiter.cafe"), Json("1234")).json().contains("token"));
}

}  // namespace
