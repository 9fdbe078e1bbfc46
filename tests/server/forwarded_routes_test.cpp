#include <gtest/gtest.h>

#include "server/local_server_fixture.h"

namespace {

const char* kSyncToken = "server-sync-token-0123456789";

class ForwardedRoutesTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    pointSyncAtBackOffice(QLatin1String(kSyncToken));
  }

  QList<RecordedRequest> sentTo(const char* path) { return server.requestsTo(QStringLiteral("/api/v1.9") + QLatin1String(path)); }
};

TEST_F(ForwardedRoutesTest, AnEmailGoesToTheBackOfficeUnderTheServersOwnToken) {
  server.reply(QStringLiteral("/api/v1.9/sendEmail"), Json::parse(R"({"result":"ok"})"));
  const Answer answer =
      post(QStringLiteral("/sendEmail"), Json::parse(R"({"email":"a@b.c","subject":"Receipt","type":"html","message":"Hi","extra":1})"));
  EXPECT_EQ(answer.body, R"({"result":"ok"})");
  const auto sent = sentTo("/sendEmail");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].header(QStringLiteral("authorization")), QStringLiteral("Bearer ") + QLatin1String(kSyncToken));
  EXPECT_EQ(sent[0].body, R"({"email":"a@b.c","subject":"Receipt","type":"text","message":"Hi"})");
  for (const RecordedRequest& request : server.requests()) {
    for (const QString& value : request.headers) EXPECT_FALSE(value.contains(token));
    EXPECT_FALSE(request.body.contains(token.toUtf8()));
  }

  EXPECT_EQ(post(QStringLiteral("/sendEmail"), Json::parse(R"({"subject":"none"})")).body, R"({"error":"400","message":"Bad Request "})");
  EXPECT_EQ(sentTo("/sendEmail").size(), 1);
}

TEST_F(ForwardedRoutesTest, EachFamilyMemberForwardsItsOwnBody) {
  struct Case {
    const char* route;
    QByteArray body;
    QByteArray forwarded;
  };
  const Case cases[] = {
      {"/AIChat", "{}", R"({"message":"null"})"},
      {"/getApp", R"({"app_id":7})", R"({"app_id":"7"})"},
      {"/searchGDBI", R"({"barcode":4600})", R"({"barcode":4600})"},
      {"/push", R"({"ap_id":"1","wp_id":"2","message":{"title":"T","body":"B","x":1}})",
       R"({"ap_id":"1","wp_id":"2","message":{"title":"T","body":"B"}})"},
      {"/sendSMS", R"({"phone":"+7","text":"code"})", R"({"phone":"+7","text":"code"})"},
      {"/paymentGateway", R"({"amount":5,"nested":{"a":[1]}})", R"({"amount":5,"nested":{"a":[1]}})"},
      {"/AIDataUpload", "not json at all", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    server.reply(QStringLiteral("/api/v1.9") + QLatin1String(c.route), Json::parse(R"({"result":"ok"})"));
    const Answer answer = call("POST", QStringLiteral("/api/v1.9") + QLatin1String(c.route), c.body, bearer());
    EXPECT_EQ(answer.body, R"({"result":"ok"})");
    const auto sent = sentTo(c.route);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].body, c.forwarded);
  }
  EXPECT_EQ(post(QStringLiteral("/searchGDBI"), Json::parse(R"({"barcode":null})")).body, R"({"error":"400","message":"Bad Request "})");
  EXPECT_EQ(sentTo("/searchGDBI").size(), 1);
}

TEST_F(ForwardedRoutesTest, FailedForwardsAnswerByTheirKind) {
  server.reply(QStringLiteral("/api/v1.9/appList"), Json::parse(R"({"error":"boom"})"), 500);
  server.reply(QStringLiteral("/api/v1.9/getApp"), Json::parse(R"({"apps":[]})"), 201);
  server.reply(QStringLiteral("/api/v1.9/account/apps"), Json::parse(R"({"error":"7","message":"own error"})"));
  EXPECT_EQ(post(QStringLiteral("/appList"), Json::object()).body, R"({"error":"400","message":"Bad Request "})");
  EXPECT_EQ(post(QStringLiteral("/getApp"), Json::object()).body, R"({"error":"400","message":"Bad Request "})");
  EXPECT_EQ(post(QStringLiteral("/account/apps"), Json::object()).body, R"({"error":"7","message":"own error"})");
  server.reply(QStringLiteral("/api/v1.9/sendSMS"), Json::parse(R"({"error":"boom"})"), 500);
  EXPECT_EQ(post(QStringLiteral("/sendSMS"), Json::parse(R"({"phone":"1"})")).json()["error"], "400");
}

TEST_F(ForwardedRoutesTest, ARejectedSyncTokenLeavesRowsAwaitingUploadInPlace) {
  Json guest = Json::object();
  guest["id"] = "g1";
  guest["idlink"] = "0";
  insert(QStringLiteral("s_clients"), Json::array({guest}));
  server.reply(QStringLiteral("/api/v1.9/searchGDBI"), Json::parse(R"({"error":"102","message":"Token is invalid"})"));
  server.reply(QStringLiteral("/api/v1.9/AIChat"), Json::parse(R"({"error":"103","message":"Token is empty"})"));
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
  clock->setNow(QDateTime(QDate(2025, 3, 2), QTime(9, 5, 3)));
  EXPECT_EQ(post(QStringLiteral("/account/info"), Json::object()).body,
            R"({"phone":null,"email":null,"country":"KZ","lang":null,"login":"cafe","apid":0,"wpid":0,"timezone":"Asia/Almaty","time":"02.03.2025 09:05"})");
  setPref(QStringLiteral("login"), QStringLiteral("solo"));
  EXPECT_EQ(post(QStringLiteral("/account/info"), Json::object()).json()["login"], "solo");
  EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
