/*
 * Takes businesses through pre-registration, registration and sign-in against the simulated back
 * office. Each request goes through accountFor, so the choice of the account that answers is
 * tested along with the answer. The tests then look into the accounts directly to see which rows,
 * settings and tokens each one holds. Registrations build up on the server, so the order of the
 * calls matters. The second test brings up a new server over the same folders to see what was
 * kept.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "support/back_office_account.h"
#include "support/simulated_back_office.h"

// A business that signs up in the demo is an account of its own beside Demo
// Bistro: its login is free only once, and the demo's back office serves it
// again after a restart, as it does the venue's kept day.

namespace {

// Without a token the authorization header is left out altogether, as for the calls made before a
// business has signed in.
RecordedRequest signUpCall(const char* endpoint, const Json& body, const QString& token = {}) {
  RecordedRequest request;
  request.method = QStringLiteral("POST");
  request.path = QStringLiteral("/api/v1.9/") + QString::fromLatin1(endpoint);
  request.body = QByteArray::fromStdString(body.dump());
  if (!token.isEmpty()) request.headers.insert(QStringLiteral("authorization"), QStringLiteral("Bearer ") + token);
  return request;
}

// Gives a null Json when the account has no reply, and a discarded one when the body is no JSON,
// as parsing is told not to throw. Calling value() on either throws, so a test that reads a field
// from a missing answer fails there.
Json signUpAnswer(SimulatedBackOffice& server, const RecordedRequest& request) {
  const auto reply = server.accountFor(request)->handle(request);
  if (!reply) return Json();
  return Json::parse(reply->body.constData(), nullptr, false);
}

// Registers `login` with a key of its own; the back office's answer.
std::string registerBusiness(SimulatedBackOffice& server, const std::string& login,
                             const std::string& key = {}) {
  // A key passed in skips the pre-registration, which lets a test offer one that the server never
  // gave out.
  std::string hashkey = key;
  if (hashkey.empty()) {
    const Json pre = signUpAnswer(
        server, signUpCall("preregistration", {{"name", "Ana Lopez"}, {"phone", "+15125550100"}, {"email", "ana@x.test"}}));
    hashkey = pre.value("hashkey", std::string());
  }
  // The password is the same for each business; the sign-in further down relies on it.
  const Json done = signUpAnswer(server, signUpCall("registration", {{"hashkey", hashkey},
                                                                      {"cityId", 4401},
                                                                      {"login", login},
                                                                      {"password", "pass-1"},
                                                                      {"timezone", "America/Chicago"},
                                                                      {"lang", "en"}}));
  return done.value("message", std::string());
}

// The rows run in order on one server, and businesses is the total after each: 0, 0, 1, 1, 2. The
// fourth row is refused only because the third took the login, and a refused call must leave the
// total as it was.
TEST(DemoSignUpTest, EachLoginRegistersOneBusinessOfItsOwnAndNoneOfTheVenues) {
  SimulatedBackOffice server;
  BackOfficeAccount& venue = server.serveAccount();
  const struct {
    const char* what;
    std::string login;
    std::string key;  // empty: a fresh key
    std::string answer;
    size_t businesses;
  } cases[] = {
      {"the venue's own login", "demo.bistro", {}, "Login is taken", 0},
      {"a key no pre-registration gave", "ana.bistro", "hk-unknown", "Invalid hash key", 0},
      {"a new login", "ana.bistro", {}, "success", 1},
      {"the same login again", "ana.bistro", {}, "Login is taken", 1},
      {"a second business", "ben.cafe", {}, "success", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registerBusiness(server, c.login, c.key), c.answer) << c.what;
    EXPECT_EQ(server.signedUp().size(), c.businesses) << c.what;
  }
  EXPECT_FALSE(venue.holdsLogin(QStringLiteral("ana.bistro")));
  ASSERT_NE(server.signedUpAs(QStringLiteral("ana.bistro")), server.signedUpAs(QStringLiteral("ben.cafe")));

  // The new login signs in to its own account, with an account id of its own.
  const RecordedRequest signIn = signUpCall("getToken", {{"login", "ana.bistro"}, {"password", "pass-1"}});
  const Json token = signUpAnswer(server, signIn);
  BackOfficeAccount* ana = server.signedUpAs(QStringLiteral("ana.bistro"));
  ASSERT_TRUE(token.contains("token"));
  // The token has to be known to the new business's own account, which shows that the sign-in was
  // answered there and not by the venue.
  EXPECT_TRUE(ana->isValidToken(QString::fromStdString(token["token"].get<std::string>())));
  EXPECT_NE(token.value("accid", std::string()), "1");
  // Its data holds the reference lists and nothing of the venue's.
  EXPECT_EQ(ana->count(QStringLiteral("s_role")), venue.count(QStringLiteral("s_role")));
  EXPECT_EQ(ana->count(QStringLiteral("s_items")), 0);
  EXPECT_EQ(ana->count(QStringLiteral("s_employee")), 0);
  // It shows money, phones, dates and times as the venue's region does, not
  // as a terminal with no such settings would.
  const struct {
    const char* key;
    const char* value;
  } formats[] = {{"currency.symbol", "$"},
                 {"phone_format", "+1 ### ### ####"},
                 {"dateFormat", "MM/dd/yyyy"},
                 {"timeFormat", "hh:mm a"}};
  for (const auto& f : formats) {
    const Json held = ana->rows(QStringLiteral("c_base_config"),
                                QStringLiteral("key_name = '%1'").arg(QLatin1String(f.key)));
    // Exactly one row for each key, checked before held[0] is read. Both ids are "0" in that row,
    // which makes the format account-wide and not one of a sales point or a workplace.
    ASSERT_EQ(held.size(), 1u) << f.key;
    EXPECT_EQ(held[0].value("key_value", std::string()), f.value) << f.key;
    EXPECT_EQ(held[0].value("ap_id", std::string()), "0") << f.key;
    EXPECT_EQ(held[0].value("wp_id", std::string()), "0") << f.key;
  }
  const QString anaToken = QString::fromStdString(token["token"].get<std::string>());
  // No sales point exists yet, so point 700 below is the account's first.
  const Json tables = signUpAnswer(server, signUpCall("get", {{"table", "s_automated_point"}}, anaToken));
  EXPECT_TRUE(tables.value("data", Json::array()).empty()) << tables.dump();

  // Its first sales point takes those formats as its own, which is where a
  // terminal reads them; one it already holds stays.
  ASSERT_EQ(signUpAnswer(server, signUpCall("create", {{"table", "c_base_config"},
                                                       {"data", {{"id", "501"},
                                                                 {"key_name", "timeFormat"},
                                                                 {"key_value", "HH:mm"},
                                                                 {"ap_id", "700"},
                                                                 {"wp_id", "0"},
                                                                 {"mark_deleted", "0"}}}},
                                           anaToken))
                .value("message", std::string()),
            "success");
  // Point 700 already has a timeFormat, written before the point itself. Creating the point must
  // therefore add the other three formats and leave "HH:mm" alone, though the account-wide value
  // is "hh:mm a".
  ASSERT_EQ(signUpAnswer(server, signUpCall("create", {{"table", "s_automated_point"},
                                                       {"data", {{"id", "700"}, {"name", "Ana's"}, {"mark_deleted", "0"}}}},
                                           anaToken))
                .value("message", std::string()),
            "success");
  QStringList pointHolds;
  // The filter text carries the ORDER BY too; the list is compared in order, so the rows need a
  // fixed one. A second timeFormat row would show up as a fifth entry.
  for (const Json& row : ana->rows(QStringLiteral("c_base_config"), QStringLiteral("ap_id = '700' ORDER BY key_name")))
    pointHolds << json::textForm(row["key_name"]) + QLatin1Char('=') + json::textForm(row["key_value"]);
  EXPECT_EQ(pointHolds, (QStringList{"currency.symbol=$", "dateFormat=MM/dd/yyyy", "phone_format=+1 ### ### ####",
                                     "timeFormat=HH:mm"}));
  // The venue's own new sales points are as before: it holds no account-wide formats.
  const int venueSettings = venue.count(QStringLiteral("c_base_config"));
  // Handed to the venue's account directly, with a token that it issued itself.
  venue.handle(signUpCall("create", {{"table", "s_automated_point"},
                                     {"data", {{"id", "701"}, {"name", "Patio"}, {"mark_deleted", "0"}}}},
                          venue.issueToken()));
  EXPECT_EQ(venue.count(QStringLiteral("c_base_config")), venueSettings);
}

// The first server lives in an inner block, so that it is gone before the second one opens the
// same folders. Whatever the second knows of the business can then only come from disk.
TEST(DemoSignUpTest, AKeptBusinessIsServedAgainAfterARestart) {
  QTemporaryDir data;
  const QString signUps = data.path() + QStringLiteral("/signups");
  QString token;
  {
    SimulatedBackOffice server;
    server.serveAccount(std::make_shared<BackOfficeAccount>(QStringLiteral(":/support/fixtures/demo"), data.path()));
    server.keepSignUpsIn(signUps);
    ASSERT_EQ(registerBusiness(server, "ana.bistro"), "success");
    // Issued before the restart and checked after it, so tokens have to be kept along with the
    // account's rows.
    token = server.signedUpAs(QStringLiteral("ana.bistro"))->issueToken();
    // Put in after the registration, so keeping only the state at sign-up would not be enough.
    server.signedUpAs(QStringLiteral("ana.bistro"))
        ->putRows(QStringLiteral("s_location"), Json::array({{{"id", "77"}, {"name", "Hall"}, {"mark_deleted", "0"}}}));
  }
  SimulatedBackOffice server;
  server.serveAccount(std::make_shared<BackOfficeAccount>(QStringLiteral(":/support/fixtures/demo"), data.path()));
  server.keepSignUpsIn(signUps);
  BackOfficeAccount* ana = server.signedUpAs(QStringLiteral("ana.bistro"));
  // Stops here if the business was not loaded, since the lines below go through this pointer. It
  // is used once more after another business registers, so a later sign-up must not move or
  // replace the account.
  ASSERT_NE(ana, nullptr);
  EXPECT_TRUE(ana->isValidToken(token));
  EXPECT_EQ(ana->count(QStringLiteral("s_location")), 1);
  EXPECT_EQ(registerBusiness(server, "ana.bistro"), "Login is taken");
  // The next business takes the next account id.
  ASSERT_EQ(registerBusiness(server, "ben.cafe"), "success");
  // Numbering has to go on past the accounts loaded from disk; a count begun anew could give the
  // second business the id that the first one holds.
  EXPECT_NE(server.signedUpAs(QStringLiteral("ben.cafe"))->entry()["logins"][0]["accid"],
            ana->entry()["logins"][0]["accid"]);
}

}  // namespace
