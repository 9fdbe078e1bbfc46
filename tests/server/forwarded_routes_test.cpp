/*
 * Checks how the local server passes requests on to the back office: which callers it lets
 * through, how it rewrites a body and what it answers when the back office fails. A test sets the
 * back office's reply with server.reply, posts to the local route as some caller, then looks at
 * the requests recorded on the other side. A refusal shows twice, as an error answer and as no new
 * recorded request. The tests lean on the rows that SetUp inserts, so changing one of them can
 * turn expectations in several tests. The last test covers a route that is answered without
 * forwarding.
 */
#include <gtest/gtest.h>

#include "app/registry/register_local_server.h"
#include "app/startup/local_servers.h"
#include "server/app_local_server.h"
#include "server/core/local_server_services.h"
#include "server/local_server_fixture.h"
#include "server/local_server_router.h"
#include "server/token/local_server_token_maker.h"

namespace {

// Differs from the tokens of the callers, so a test can tell from the forwarded Authorization
// header whose token was used.
const char* kSyncToken = "server-sync-token-0123456789";

// The waiter (employee 5) holds no rights; the manager (employee 8) holds
// the settings and the assistant's rights. The till (workplace 3) runs the
// card device "dev1"; the kiosk (workplace 4) runs none. The venue knows the
// customer "guest@mail.test" (+7 701 555 0101) and the cook's address.
class ForwardedRoutesTest : public LocalServerFixture {
 protected:
  // The tokens are made before the rows because each one is also written to its row's cookie_key:
  // the string a test sends as Bearer is the one the table holds. The waiter's token is taken over
  // from the base fixture after its own SetUp has run.
  void SetUp() override {
    LocalServerFixture::SetUp();
    pointSyncAtBackOffice(QLatin1String(kSyncToken));
    waiterToken = token;
    managerToken = issued("employee:8:fixture");
    tillToken = issued("workplace:3:fixture");
    kioskToken = issued("workplace:4:fixture");
    // The cook's field is untidy on purpose of the matching tests: a leading space, capitals and
    // two addresses split by a comma. The row marked deleted has an address too, and a message to
    // it has to be refused.
    insert(QStringLiteral("s_employee"),
           Json::array({Json{{"id", "8"}, {"name", "Manager"}, {"isuser", "1"}, {"mark_deleted", "0"},
                             {"cookie_key", json::utf8(managerToken)}},
                        Json{{"id", "9"}, {"name", "Cook"}, {"email", " Cook@Venue.test, chef@venue.test"}, {"mark_deleted", "0"}},
                        Json{{"id", "10"}, {"name", "Gone"}, {"email", "gone@venue.test"}, {"mark_deleted", "1"}}}));
    // The first right goes with installing and deleting applications, the second with the
    // assistant's upload. Without them the manager's rows in the tables below would be refused
    // like the waiter's.
    grantRights(QStringLiteral("8"), {"pos.interface.settings", "pos.interface.ai_assistant"});
    insert(QStringLiteral("t_workplace"),
           Json::array({Json{{"id", "3"}, {"login", "till"}, {"cookie_key", json::utf8(tillToken)}, {"mark_deleted", "0"}},
                        Json{{"id", "4"}, {"login", "kiosk"}, {"cookie_key", json::utf8(kioskToken)}, {"mark_deleted", "0"}}}));
    // key_value is JSON kept as text inside the row. Its wp_id ties the device to workplace 3, and
    // payment_device_id is what a request's paymentId is compared with.
    insert(QStringLiteral("c_base_config"),
           Json::array({Json{{"id", "ps3"}, {"key_name", "payment.settings"}, {"ap_id", "1"}, {"wp_id", "3"},
                             {"mark_deleted", "0"},
                             {"key_value", R"({"paymentSettings":[{"type_of_payment_id":"2","payment_device_id":"dev1"}]})"}}}));
    // The phone is stored with brackets, spaces and dashes while the tests send it as plain
    // digits, with or without a plus, so a match has to go by the digits.
    insert(QStringLiteral("s_clients"), Json::array({Json{{"id", "c1"}, {"name", "Guest"}, {"email", "guest@mail.test"},
                                                          {"phone", "+7 (701) 555-0101"}, {"mark_deleted", "0"}}}));
  }

  // The payload names the kind of caller and the id of its row: "workplace:3:fixture" goes with
  // the t_workplace row whose id is 3.
  static QString issued(const char* payload) {
    return LocalServerTokenMaker::encrypt(QByteArray(32, 'k'), QLatin1String(payload));
  }
  // The recorded requests pile up over a whole test and are not reset between cases, so a loop
  // that uses a route more than once has to compare the count before and after its call.
  QList<RecordedRequest> sentTo(const char* path) { return server.requestsTo(QStringLiteral("/api/v1.9") + QLatin1String(path)); }
  // Takes the body as raw bytes, not as Json, so that a case can send something that does not
  // parse, and sends it under the token of the given caller.
  Answer postAs(const QString& as, const char* route, const QByteArray& body) {
    return call("POST", QStringLiteral("/api/v1.9") + QLatin1String(route), body, QByteArray("Bearer ") + as.toUtf8());
  }

  // The case tables keep pointers to these members, so they must be filled by SetUp before a table
  // is read.
  QString waiterToken, managerToken, tillToken, kioskToken;
};

// The forwarded request carries the server's own credentials, and its body is built anew from
// known fields: "extra" is dropped and the type "html" arrives as "text".
TEST_F(ForwardedRoutesTest, AnEmailGoesToTheBackOfficeUnderTheServersOwnToken) {
  server.reply(QStringLiteral("/api/v1.9/sendEmail"), Json::parse(R"({"result":"ok"})"));
  const Answer answer =
      post(QStringLiteral("/sendEmail"), Json::parse(R"({"email":"guest@mail.test","subject":"Receipt","type":"html","message":"Hi","extra":1})"));
  EXPECT_EQ(answer.body, R"({"result":"ok"})");
  const auto sent = sentTo("/sendEmail");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].header(QStringLiteral("authorization")), QStringLiteral("Bearer ") + QLatin1String(kSyncToken));
  EXPECT_EQ(sent[0].body, R"({"email":"guest@mail.test","subject":"Receipt","type":"text","message":"Hi"})");
  // Looks through all recorded requests, not just the e-mail, since the caller's token must not
  // leave the server in any header or body.
  for (const RecordedRequest& request : server.requests()) {
    for (const QString& value : request.headers) EXPECT_FALSE(value.contains(token));
    EXPECT_FALSE(request.body.contains(token.toUtf8()));
  }

  // With no address the request is refused locally, so the count stays at 1 from the first e-mail.
  // The space at the end of the message is part of the exact answer.
  EXPECT_EQ(post(QStringLiteral("/sendEmail"), Json::parse(R"({"subject":"none"})")).body, R"({"error":"400","message":"Bad Request "})");
  EXPECT_EQ(sentTo("/sendEmail").size(), 1);
}

TEST_F(ForwardedRoutesTest, EachFamilyMemberForwardsItsOwnBody) {
  // `forwarded` is compared byte for byte, so the order of the fields and the quoting of numbers
  // count as well as the values.
  struct Case {
    const char* route;
    QByteArray body;
    QByteArray forwarded;
    const QString* as;
  };
  // The bodies are treated differently: a missing chat message becomes the text "null", the number
  // 7 in app_id becomes "7", a numeric barcode stays a number, and push loses the unknown "x" even
  // inside its message. A payment keeps its nested fields, and the upload is forwarded with an
  // empty body whatever came in. The last two rows need the till and the manager, as other callers
  // are refused there.
  const Case cases[] = {
      {"/AIChat", "{}", R"({"message":"null"})", &waiterToken},
      {"/getApp", R"({"app_id":7})", R"({"app_id":"7"})", &waiterToken},
      {"/searchGDBI", R"({"barcode":4600})", R"({"barcode":4600})", &waiterToken},
      {"/push", R"({"ap_id":"1","wp_id":"2","message":{"title":"T","body":"B","x":1}})",
       R"({"ap_id":"1","wp_id":"2","message":{"title":"T","body":"B"}})", &waiterToken},
      {"/sendSMS", R"({"phone":"+77015550101","text":"code"})", R"({"phone":"+77015550101","text":"code"})",
       &waiterToken},
      {"/paymentGateway", R"({"paymentId":"dev1","amount":5,"nested":{"a":[1]}})",
       R"({"paymentId":"dev1","amount":5,"nested":{"a":[1]}})", &tillToken},
      {"/AIDataUpload", "not json at all", "", &managerToken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    server.reply(QStringLiteral("/api/v1.9") + QLatin1String(c.route), Json::parse(R"({"result":"ok"})"));
    const Answer answer = postAs(*c.as, c.route, c.body);
    EXPECT_EQ(answer.body, R"({"result":"ok"})");
    const auto sent = sentTo(c.route);
    // Exactly one holds because each route stands in the table once; a second row for the same
    // route would need a count taken before the call.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].body, c.forwarded);
  }
  // A null barcode counts as missing: it is refused before anything is sent, and the count stays
  // at 1.
  EXPECT_EQ(post(QStringLiteral("/searchGDBI"), Json::parse(R"({"barcode":null})")).body, R"({"error":"400","message":"Bad Request "})");
  EXPECT_EQ(sentTo("/searchGDBI").size(), 1);
}

// Three outcomes are told apart. Status 500 becomes the server's own 400 answer, and so does 201,
// though it is a success code with a usable body. An error inside a reply with the default status
// is handed to the caller unchanged.
TEST_F(ForwardedRoutesTest, FailedForwardsAnswerByTheirKind) {
  server.reply(QStringLiteral("/api/v1.9/appList"), Json::parse(R"({"error":"boom"})"), 500);
  server.reply(QStringLiteral("/api/v1.9/getApp"), Json::parse(R"({"apps":[]})"), 201);
  server.reply(QStringLiteral("/api/v1.9/account/apps"), Json::parse(R"({"error":"7","message":"own error"})"));
  EXPECT_EQ(post(QStringLiteral("/appList"), Json::object()).body, R"({"error":"400","message":"Bad Request "})");
  EXPECT_EQ(post(QStringLiteral("/getApp"), Json::object()).body, R"({"error":"400","message":"Bad Request "})");
  EXPECT_EQ(post(QStringLiteral("/account/apps"), Json::object()).body, R"({"error":"7","message":"own error"})");
  server.reply(QStringLiteral("/api/v1.9/sendSMS"), Json::parse(R"({"error":"boom"})"), 500);
  EXPECT_EQ(post(QStringLiteral("/sendSMS"), Json::parse(R"({"phone":"+77015550101"})")).json()["error"], "400");
}

// Every forwarded route against every kind of caller: the lookups are open
// to all, the daily calls of a terminal to employees and workplaces, the
// account's applications and the assistant's upload only to an employee
// with their right, a card payment only to the workplace of its device.
TEST_F(ForwardedRoutesTest, EachForwardedRouteIsMadeOnlyForTheCallersItsRuleNames) {
  struct Case {
    const char* route;
    QByteArray body;
    // Made for the waiter, the manager, the till, the kiosk.
    bool made[4];
  };
  // Each row has at least one caller who gets through with the same body, so a refusal in that row
  // comes from who is calling and not from what was sent.
  const Case cases[] = {
      {"/searchGDBI", R"({"barcode":"4600"})", {true, true, true, true}},
      {"/appList", "{}", {true, true, true, true}},
      {"/getApp", R"({"app_id":"7"})", {true, true, true, true}},
      {"/account/apps", "{}", {true, true, true, true}},
      {"/AIChat", R"({"message":"sales today?"})", {true, true, true, true}},
      {"/push", R"({"ap_id":"1","wp_id":"3","message":{"title":"KDS","body":"ready"}})", {true, true, true, true}},
      {"/sendEmail", R"({"email":"guest@mail.test","subject":"s","message":"m"})", {true, true, true, true}},
      {"/sendSMS", R"({"phone":"+77015550101","text":"t"})", {true, true, true, true}},
      {"/account/apps/install", R"({"app_id":"7"})", {false, true, false, false}},
      {"/account/apps/delete", R"({"app_id":"7"})", {false, true, false, false}},
      {"/AIDataUpload", "", {false, true, false, false}},
      {"/paymentGateway", R"({"paymentSystem":"netevia","paymentId":"dev1","url":"process","payload":{}})",
       {false, false, true, false}},
  };
  // The order here has to match `made` and `names`, since one index reads all three.
  const QString* callers[] = {&waiterToken, &managerToken, &tillToken, &kioskToken};
  const char* names[] = {"waiter", "manager", "till", "kiosk"};
  for (const Case& c : cases) {
    server.reply(QStringLiteral("/api/v1.9") + QLatin1String(c.route), Json::parse(R"({"result":"ok"})"));
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(c.route) + " by the " + names[i]);
      // Earlier callers have already added to the count. For the applications' install the manager
      // moves it from 0 to 1, and the till then starts from 1 and must leave it there.
      const qsizetype before = sentTo(c.route).size();
      const Json answer = postAs(*callers[i], c.route, c.body).json();
      EXPECT_EQ(sentTo(c.route).size() - before, c.made[i] ? 1 : 0);
      if (c.made[i]) {
        EXPECT_EQ(answer, Json::parse(R"({"result":"ok"})"));
      } else {
        EXPECT_EQ(answer["error"], "400");
        // Only the beginning is compared, which leaves room for a refusal that says more after it.
        EXPECT_TRUE(answer["message"].get<std::string>().starts_with("Bad Request ")) << answer.dump();
      }
    }
  }
}

// A message goes to the venue's own people: its staff, its customers, the
// phones of its delivery orders. To any other address only a receipt goes,
// the link that the server handed out for one of the venue's orders.
TEST_F(ForwardedRoutesTest, MessagesGoToTheVenuesStaffAndCustomersOrCarryOneOfItsReceipts) {
  // Works on a copy, so replacing `online` does not touch the services that are registered for the
  // rest of the program.
  auto services = std::make_shared<LocalServerServices>(*RegisterLocalServer::services());
  services->online = []() { return true; };
  // The HTTP server is shared, so the routes it already has are cleared before init adds them
  // again with the changed services.
  LocalServers::httpServer().routes().clear();
  LocalServerRouter::init(LocalServers::httpServer(), services);
  // Stored with dashes, while the case below sends a plus and spaces; both come down to the digits
  // 87770001122.
  insert(QStringLiteral("d_order_delivery"), Json::array({Json{{"id", "dl1"}, {"tel", "8-777-000-11-22"}, {"mark_deleted", "0"}}}));
  server.reply(QStringLiteral("/api/v1.9/getOrderShortlink"), Json::parse(R"({"url":"https://v.example/r/abc"})"));
  // Has to come before the cases: the link returned here is the one the server has handed out, and
  // the receipt cases depend on it. The link ending in "zzz" never passes this way and is refused.
  ASSERT_EQ(postAs(kioskToken, "/getOrderShortlink", R"({"id":"o1"})").json()["url"], "https://v.example/r/abc");
  // Filler put after a valid link: 400 more characters turn an accepted receipt into a letter that
  // is refused.
  const std::string lines(400, 'x');
  struct Case {
    const char* name;
    const char* route;
    std::string body;
    bool made;
  };
  // Addresses match whole, ignoring case and outer spaces, and a list may be split by a comma or a
  // semicolon. Every address in it has to be known, so one outsider stops the whole message. Known
  // people may get any text. For others the link may have a short text before it or a parameter
  // after it, but no second link.
  const Case cases[] = {
      {"a customer", "/sendEmail", R"({"email":" GUEST@mail.test","message":"any text"})", true},
      {"a member of staff", "/sendEmail", R"({"email":"cook@venue.test","message":"<br>report"})", true},
      {"both addresses of a member of staff", "/sendEmail",
       R"({"email":"chef@venue.test; cook@venue.test","message":"report"})", true},
      {"a member of staff and an outsider", "/sendEmail", R"({"email":"chef@venue.test, x@evil.test","message":"report"})",
       false},
      {"a part of a staff address", "/sendEmail", R"({"email":"venue.test","message":"report"})", false},
      {"a deleted member of staff", "/sendEmail", R"({"email":"gone@venue.test","message":"report"})", false},
      {"an outsider", "/sendEmail", R"({"email":"x@evil.test","message":"win at http://evil.test"})", false},
      {"an outsider's receipt", "/sendEmail", R"({"email":"x@guest.test","message":"https://v.example/r/abc&ptid=5"})",
       true},
      {"a receipt with another link", "/sendEmail",
       R"({"email":"x@guest.test","message":"https://v.example/r/abc see http://evil.test"})", false},
      {"a receipt inside a letter", "/sendEmail",
       R"({"email":"x@guest.test","message":"https://v.example/r/abc )" + lines + R"("})", false},
      {"a link never handed out", "/sendEmail", R"({"email":"x@guest.test","message":"https://v.example/r/zzz"})",
       false},
      {"a customer's phone", "/sendSMS", R"({"phone":"77015550101","text":"any text"})", true},
      {"a delivery's phone", "/sendSMS", R"({"phone":"+8 777 000 1122","text":"on the way"})", true},
      {"an outsider's phone", "/sendSMS", R"({"phone":"+1 555 0199","text":"code 1234"})", false},
      {"an outsider's receipt by text", "/sendSMS", R"({"phone":"+1 555 0199","text":"Cafe #12: https://v.example/r/abc"})",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply(QStringLiteral("/api/v1.9") + QLatin1String(c.route), Json::parse(R"({"result":"ok"})"));
    const qsizetype before = sentTo(c.route).size();
    // The kiosk may use both routes, so a refusal here comes from the recipient or the text and
    // not from the caller.
    const Json answer = postAs(kioskToken, c.route, QByteArray::fromStdString(c.body)).json();
    EXPECT_EQ(sentTo(c.route).size() - before, c.made ? 1 : 0);
    if (!c.made) EXPECT_EQ(answer["error"], "400") << answer.dump();
  }
}

// A card payment is made only for the workplace whose payment settings name
// its device; an envelope that names nothing runs nothing and passes.
TEST_F(ForwardedRoutesTest, ACardPaymentRunsOnlyOnTheDeviceOfTheCallingWorkplace) {
  // "Status" comes from the back office's reply, so finding it in an answer shows that the payment
  // was really passed on.
  server.reply(QStringLiteral("/api/v1.9/paymentGateway"), Json::parse(R"({"Status":"success"})"));
  struct Case {
    const char* name;
    const QString* as;
    QByteArray body;
    bool made;
  };
  // An empty envelope passes, but a payload without a paymentId is refused, as there is no device
  // to check. The manager's rights do not help: an employee is not the workplace that the device
  // belongs to.
  const Case cases[] = {
      {"the till's device", &tillToken, R"({"paymentId":"dev1","payload":{"TransType":"Refund"}})", true},
      {"another device", &tillToken, R"({"paymentId":"dev2","payload":{"TransType":"Sale"}})", false},
      {"no device named", &tillToken, R"({"payload":{"TransType":"Sale"}})", false},
      {"nothing at all", &tillToken, "{}", true},
      {"the till's device from the kiosk", &kioskToken, R"({"paymentId":"dev1","payload":{"TransType":"Void"}})",
       false},
      {"the till's device from an employee", &managerToken, R"({"paymentId":"dev1","payload":{}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype before = sentTo("/paymentGateway").size();
    const Json answer = postAs(*c.as, "/paymentGateway", c.body).json();
    EXPECT_EQ(sentTo("/paymentGateway").size() - before, c.made ? 1 : 0);
    EXPECT_EQ(answer.contains("Status"), c.made) << answer.dump();
  }
}

// The back office answers with an error about the token itself. The caller does not see that
// error, unlike the "own error" passed through in the test of failed forwards, and the row with
// idlink 0 must still be there afterwards.
TEST_F(ForwardedRoutesTest, ARejectedSyncTokenLeavesRowsAwaitingUploadInPlace) {
  Json guest = Json::object();
  guest["id"] = "g1";
  guest["idlink"] = "0";
  insert(QStringLiteral("s_clients"), Json::array({guest}));
  server.reply(QStringLiteral("/api/v1.9/searchGDBI"), Json::parse(R"({"error":"102","message":"Token is invalid"})"));
  server.reply(QStringLiteral("/api/v1.9/AIChat"), Json::parse(R"({"error":"103","message":"Token is empty"})"));
  // The same kind of failure reads differently by route: the barcode search answers a bare null,
  // the chat answers the usual 400.
  EXPECT_EQ(post(QStringLiteral("/searchGDBI"), Json::parse(R"({"barcode":"1"})")).body, "null");
  EXPECT_EQ(post(QStringLiteral("/AIChat"), Json::parse(R"({"message":"hi"})")).body,
            R"({"error":"400","message":"Bad Request "})");
  EXPECT_EQ(query(QStringLiteral("SELECT id FROM s_clients WHERE idlink = '0'")).size(), 1u);
}

TEST_F(ForwardedRoutesTest, TheAccountInformationIsTheServersOwn) {
  Json point = Json::object();
  point["id"] = "1";
  point["timezone"] = "Asia/Almaty";
  insert(QStringLiteral("s_automated_point"), Json::array({point}));
  setPref(QStringLiteral("country"), QStringLiteral("KZ"));
  // The clock is fixed before the call because the answer contains the current time. The 3 seconds
  // set here drop out, as the time is given to the minute.
  clock->setNow(QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3)));
  // Preferences that are not set come out as null instead of being left out, and the timezone is
  // the one from the row inserted above.
  EXPECT_EQ(post(QStringLiteral("/account/info"), Json::object()).body,
            R"({"phone":null,"email":null,"country":"KZ","lang":null,"login":"cafe","apid":0,"wpid":0,"timezone":"Asia/Almaty","time":"02.03.2025 09:05"})");
  // Changed between two calls to show that the login is read anew for each answer.
  setPref(QStringLiteral("login"), QStringLiteral("solo"));
  EXPECT_EQ(post(QStringLiteral("/account/info"), Json::object()).json()["login"], "solo");
  // Checks for no requests at all, not just none to this route: the answer is put together without
  // the back office.
  EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
