#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <stdexcept>

#include <qcoro/qcoronetworkreply.h>

#include "app/startup/local_servers.h"
#include "core/fake_clock.h"
#include "core/json/json.h"
#include "server/app_local_server.h"
#include "support/temp_profile.h"

namespace {

const char* kIssuedToken = "issued-token";

struct Answer {
  int status = 0;
  QByteArray contentType;
  QByteArray body;
};

QCoro::Task<Answer> call(quint16 port, QByteArray method, QString path, QByteArray authorization) {
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
  if (!authorization.isEmpty()) request.setRawHeader("Authorization", authorization);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  // A custom HEAD would wait for the body that the length announces.
  QNetworkReply* reply =
      co_await (method == "HEAD" ? network.head(request)
                                 : network.sendCustomRequest(request, method, QByteArray("{}")));
  Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
  reply->deleteLater();
  co_return answer;
}

LocalServerRoute::Handler answering(Json body) {
  return
      [body](LocalServerRequest) -> QCoro::Task<LocalServerReply> { co_return LocalServerReply::json(body); };
}

// The local server with a few rows of the kinds the venue's routes have.
// Each connection's time limit runs on a fake clock, whose end lets the
// limits still running finish when the test is over.
class LocalServerRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::install(limitsClock);
    server.routes().clear();
    server.routes().add({"GET", "/api/v1.9/getStatus", answering(Json{{"status", "ok"}}), false});
    server.routes().add({"POST", "/api/v1.9/create", answering(Json{{"created", true}}), true});
    server.routes().add({"POST", "/api/v1.9/create", answering(Json{{"second", true}}), true});
    server.routes().add({"POST", "/api/v1.9/failing",
                         [](LocalServerRequest) -> QCoro::Task<LocalServerReply> {
                           throw std::runtime_error("the handler failed");
                           co_return LocalServerReply{};
                         },
                         false});
    server.routes().add(
        {"POST", "/api/v1.9/echoToken",
         [](LocalServerRequest request) -> QCoro::Task<LocalServerReply> {
           co_return LocalServerReply::json(Json{{"token", request.bearerToken().toStdString()}});
         },
         false});
    server.setTokenValidator(
        [](QString token) -> QCoro::Task<bool> { co_return token == QLatin1String(kIssuedToken); });
    ASSERT_TRUE(run(server.init(0, QHostAddress::LocalHost)));
  }
  void TearDown() override {
    server.stop();
    server.routes().clear();
    server.setTokenValidator(nullptr);
    Clock::install(nullptr);
  }

  std::shared_ptr<FakeClock> limitsClock = std::make_shared<FakeClock>();
  AppLocalServer& server = LocalServers::httpServer();
};

TEST_F(LocalServerRoutesTest, EachRequestIsServedByTheFirstRowOfItsMethodAndPath) {
  struct Case {
    const char* name;
    QByteArray method;
    const char* path;
    QByteArray authorization;
    int status;
    QByteArray body;
  };
  const QByteArray bearer = QByteArray("Bearer ") + kIssuedToken;
  const Case cases[] = {
      {"open route", "GET", "/api/v1.9/getStatus", {}, 200, R"({"status":"ok"})"},
      {"HEAD of a GET route", "HEAD", "/api/v1.9/getStatus", {}, 200, ""},
      {"wrong method", "POST", "/api/v1.9/getStatus", {}, 404, "Route not found"},
      {"trailing slash", "GET", "/api/v1.9/getStatus/", {}, 404, "Route not found"},
      {"unknown path", "POST", "/api/v1.9/nothing", bearer, 404, "Route not found"},
      {"no token", "POST", "/api/v1.9/create", {}, 200, R"({"error":"103","message":"Token is empty"})"},
      {"token not issued", "POST", "/api/v1.9/create", "Bearer forged", 200,
       R"({"error":"102","message":"Token is invalid"})"},
      {"issued token, first row serves", "POST", "/api/v1.9/create", bearer, 200, R"({"created":true})"},
      {"handler failure", "POST", "/api/v1.9/failing", {}, 500, "Internal Server Error"},
      {"only the first Bearer goes", "POST", "/api/v1.9/echoToken", "Bearer Bearer x", 200,
       R"({"token":"Bearer x"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = run(call(server.port(), c.method, QString::fromLatin1(c.path), c.authorization));
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.body, c.body);
    if (c.status == 200) {
      EXPECT_EQ(answer.contentType, "application/json; charset=utf-8");
    }
  }
}

TEST_F(LocalServerRoutesTest, RowsStayAcrossARestart) {
  server.stop();
  ASSERT_TRUE(run(server.init(0, QHostAddress::LocalHost)));
  const Answer answer = run(call(server.port(), "GET", QStringLiteral("/api/v1.9/getStatus"), {}));
  EXPECT_EQ(answer.body, R"({"status":"ok"})");
}

}  // namespace
