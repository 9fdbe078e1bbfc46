#include <QSignalSpy>
#include <QTest>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/back_office_link.h"
#include "data/sources/remote/link_probe.h"
#include "data/sources/remote/remote_db.h"
#include "support/back_office_fixture.h"

namespace {

class BackOfficeLinkTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    server.reply("/api/v1.9/get", Json{{"data", Json::array()}});
  }

  BackOfficeLink& link() { return BackOfficeLink::instance(); }

  // One call to the server; whether it threw.
  bool call() {
    try {
      run(RemoteDB::instance().post(QStringLiteral("/get"), Json::object()));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
};

// The state names the venue server when this terminal is its client, else
// the back office.
TEST_F(BackOfficeLinkTest, AServerThatStopsAnsweringMakesTheLinkOfflineUntilItsFirstAnswer) {
  struct Case {
    const char* name;
    bool client;
    QString headline;
  };
  run(RemoteDB::setEndpoint());
  const QString address = QStringLiteral("127.0.0.1:%1").arg(server.port());
  const Case cases[] = {
      {"the venue server, as its client", true, "Cannot reach the venue server (" + address + ")"},
      {"the stored server of a plain terminal", false, "Cannot reach the back office"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setPref(QStringLiteral("is_client_on"), c.client ? QStringLiteral("true") : QStringLiteral("false"));
    QSignalSpy wentOffline(&link(), &BackOfficeLink::wentOffline);
    QSignalSpy cameBack(&link(), &BackOfficeLink::cameBack);
    ASSERT_TRUE(call());
    EXPECT_FALSE(link().offline());

    clock->advance(1000);
    const QDateTime cut = clock->now();
    server.kill();
    EXPECT_FALSE(call());
    EXPECT_FALSE(call());
    EXPECT_TRUE(link().offline());
    EXPECT_EQ(wentOffline.count(), 1);
    EXPECT_EQ(link().since(), cut);
    EXPECT_EQ(link().venueServer(), c.client);
    EXPECT_EQ(link().headline(), c.headline);
    EXPECT_EQ(link().cause(), "the server refused the connection");
    EXPECT_TRUE(link().sinceText().startsWith(QStringLiteral("Offline since 12:00"))) << link().sinceText().toStdString();
    EXPECT_FALSE(link().limits().isEmpty());

    ASSERT_TRUE(server.restart());
    EXPECT_TRUE(call());
    EXPECT_FALSE(link().offline());
    EXPECT_EQ(cameBack.count(), 1);
    EXPECT_TRUE(link().headline().isEmpty());
  }
}

// A server that holds its answers, rather than refusing, shows as away once
// a request of the ordinary time limit has waited a few seconds, long before
// that request's own time-out; the answer it then gives shows it back.
TEST_F(BackOfficeLinkTest, AServerThatHoldsItsAnswerShowsAsAwayLongBeforeTheTimeOut) {
  run(RemoteDB::setEndpoint());
  server.on(QStringLiteral("/api/v1.9/get"), [](const RecordedRequest&) {
    ScriptedReply late = ScriptedReply::ofJson(Json{{"data", Json::array()}});
    late.delayMs = 1500;
    return late;
  });
  std::optional<bool> answered;
  QCoro::Task<> pending = [](std::optional<bool>& out) -> QCoro::Task<> {
    try {
      co_await RemoteDB::instance().post(QStringLiteral("/get"), Json::object());
      out = true;
    } catch (const std::exception&) {
      out = false;
    }
  }(answered);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !server.requestsTo(QStringLiteral("/api/v1.9/get")).isEmpty(); }, 1000));
  clock->advance(DioClient::kSilenceMs - 1);
  EXPECT_FALSE(link().offline());
  clock->advance(1);
  EXPECT_TRUE(link().offline());
  EXPECT_EQ(link().cause(), "the server did not answer in time");
  EXPECT_FALSE(answered.has_value());

  ASSERT_TRUE(QTest::qWaitFor([&] { return answered.has_value(); }, 5000));
  EXPECT_TRUE(*answered);
  EXPECT_FALSE(link().offline());
}

// A terminal started again during an outage says since when the server has
// not answered, not since when it runs; the server's answer ends that time.
TEST_F(BackOfficeLinkTest, TheOutagesStartOutlivesARestartUntilTheServerAnswers) {
  const auto restartTerminal = [this] {
    restart();
    run(SharedDB::instance().init());
    RemoteDB::resetForTests();
    run(RemoteDB::setEndpoint());
    link().resetForTests();
  };
  run(RemoteDB::setEndpoint());
  ASSERT_TRUE(call());
  clock->advance(60 * 1000);
  const QDateTime cut = clock->now();
  server.kill();
  EXPECT_FALSE(call());
  ASSERT_EQ(link().since(), cut);

  restartTerminal();
  clock->advance(10 * 60 * 1000);
  EXPECT_FALSE(link().offline());
  EXPECT_FALSE(call());
  EXPECT_TRUE(link().offline());
  EXPECT_EQ(link().since(), cut);
  EXPECT_TRUE(link().sinceText().startsWith(QStringLiteral("Offline since 12:01"))) << link().sinceText().toStdString();

  ASSERT_TRUE(server.restart());
  EXPECT_TRUE(call());
  EXPECT_FALSE(link().offline());
  restartTerminal();
  clock->advance(5 * 60 * 1000);
  const QDateTime second = clock->now();
  server.kill();
  EXPECT_FALSE(call());
  EXPECT_EQ(link().since(), second);
}

// The venue's server terminal reaches the back office for its own
// synchronisation and its own local server for everything else. The local
// server runs in the terminal and answers all along an outage of the back
// office: its answers (and its silence) say nothing about the back office.
TEST_F(BackOfficeLinkTest, OnTheVenuesServerTerminalOnlyTheBackOfficeEndsItsOutage) {
  SimulatedBackOffice ownServer;
  ASSERT_TRUE(ownServer.start());
  ownServer.reply("/api/v1.9/get", Json{{"data", Json::array()}});
  openLocalDb();
  createLocalSchema();
  run(LocalDB::instance().insert(
      "c_base_config", Json{{"id", "1"}, {"key_name", "api.url"},
                            {"key_value", QStringLiteral("http://127.0.0.1:%1/api/v1.9").arg(server.port()).toStdString()},
                            {"ap_id", "0"}, {"wp_id", "0"}, {"mark_deleted", "0"}}));
  setPref(QStringLiteral("port"), QString::number(ownServer.port()));
  setPref(QStringLiteral("is_server_on"), QStringLiteral("true"));
  const auto toBackOffice = [] { run(RemoteDB::setEndpointSync()); };
  const auto toOwnServer = [] { run(RemoteDB::setEndpoint()); };
  QSignalSpy cameBack(&link(), &BackOfficeLink::cameBack);

  server.kill();
  toBackOffice();
  EXPECT_FALSE(call());
  ASSERT_TRUE(link().offline());
  EXPECT_EQ(link().headline(), QStringLiteral("Cannot reach the back office"));

  toOwnServer();
  EXPECT_TRUE(call());
  EXPECT_TRUE(call());
  EXPECT_TRUE(link().offline()) << "the terminal's own local server answered for the back office";
  EXPECT_EQ(cameBack.count(), 0);
  ownServer.kill();
  EXPECT_FALSE(call());
  EXPECT_EQ(link().headline(), QStringLiteral("Cannot reach the back office"));

  ASSERT_TRUE(server.restart());
  toBackOffice();
  EXPECT_TRUE(call());
  EXPECT_FALSE(link().offline());
  EXPECT_EQ(cameBack.count(), 1);
  // Online, the own server's silence starts no outage either.
  toOwnServer();
  EXPECT_FALSE(call());
  EXPECT_FALSE(link().offline());
}

// The banner's second line opens with the cause as a sentence of its own,
// in the language's own punctuation, and says that the terminal tries
// again only while it does.
TEST_F(BackOfficeLinkTest, TheDetailsOpenWithTheCauseAsASentenceAndSayWhetherTheTerminalKeepsTrying) {
  struct Case {
    const char* language;
    bool retrying;
    QString details;
  };
  const Case cases[] = {
      {"en", true,
       "The server refused the connection. Orders cannot be opened, sent or paid and shifts cannot be opened until "
       "it answers. The terminal keeps trying by itself."},
      {"en", false,
       "The server refused the connection. Orders cannot be opened, sent or paid and shifts cannot be opened until "
       "it answers."},
      {"ru", true,
       "Сервер отклонил соединение. Пока сервер не ответит, нельзя открывать, отправлять и оплачивать заказы и "
       "открывать смены. Терминал повторяет попытки сам."},
      {"zh", false, "服务器拒绝了连接。在服务器响应之前，无法打开、发送或支付订单，也无法开班。"},
  };
  link().report(BackOfficeLink::Target::backOffice, QString(), TransportFailure::refused);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    link().setRetrying(c.retrying);
    EXPECT_EQ(link().details(), c.details);
  }
  // The server's return ends the stop: the next outage is tried again.
  link().setRetrying(false);
  link().report(BackOfficeLink::Target::backOffice, QString(), TransportFailure::none);
  EXPECT_TRUE(link().details().isEmpty());
  EXPECT_TRUE(link().retrying());
}

TEST_F(BackOfficeLinkTest, AnErrorAnswerIsAnAnswerAndAnotherHostsSilenceIsNotTheServers) {
  run(RemoteDB::setEndpoint());
  server.kill();
  EXPECT_FALSE(call());
  ASSERT_TRUE(link().offline());
  ASSERT_TRUE(server.restart());
  server.reply("/api/v1.9/get", Json{{"error", "1"}, {"message", "Shift table is locked"}});
  call();
  EXPECT_FALSE(link().offline()) << "a refusal with an error body came from a server that answers";

  server.on("/api/v1.9/get", [](const RecordedRequest&) { return ScriptedReply::ofJson(Json{{"message", "boom"}}, 500); });
  EXPECT_FALSE(call());
  EXPECT_FALSE(link().offline());

  // A printer or card terminal at another address that does not answer.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QString elsewhere = QStringLiteral("http://127.0.0.1:%1/status").arg(closed.serverPort());
  closed.close();
  EXPECT_THROW(run(RemoteDB::instance().get(elsewhere)), DioException);
  EXPECT_FALSE(link().offline());
}

TEST_F(BackOfficeLinkTest, ATransportFailureReadsAsWhichServerAndWhy) {
  setPref(QStringLiteral("is_client_on"), QStringLiteral("true"));
  run(RemoteDB::setEndpoint());
  server.kill();
  try {
    run(RemoteDB::instance().post(QStringLiteral("/addOrder"), Json::object()));
    FAIL() << "no answer expected";
  } catch (const DioException& error) {
    EXPECT_EQ(BackOfficeLink::transportFailureOf(error), TransportFailure::refused);
    const QString sentence = link().sentenceFor(error);
    EXPECT_EQ(sentence, QStringLiteral("Cannot reach the venue server (127.0.0.1:%1): the server refused the connection.")
                            .arg(server.port()));
    EXPECT_FALSE(sentence.contains("DioException"));
    const auto unreachable = link().unreachableOf(error);
    ASSERT_TRUE(unreachable.has_value());
    EXPECT_EQ(unreachable->operatorText(), sentence);
    EXPECT_TRUE(unreachable->toString().contains(error.toString())) << "the log keeps the transport's text";
    EXPECT_TRUE(BackOfficeLink::isUnreachable(*unreachable));
  }
  const DioException answered(DioException::Kind::badResponse, "invalid status", "/addOrder", 500);
  EXPECT_FALSE(BackOfficeLink::transportFailureOf(answered).has_value());
  EXPECT_TRUE(link().sentenceFor(answered).isEmpty());
  EXPECT_FALSE(link().unreachableOf(answered).has_value());
  EXPECT_FALSE(BackOfficeLink::isUnreachable(RequestCancelledException("/get")));
  EXPECT_EQ(BackOfficeLink::transportFailureOf(RequestTimeoutException("/get")), TransportFailure::timedOut);
}

// While offline the terminal asks the server again by itself, one ask at a
// time, a second after the failure and then twice as late each time up to
// eight seconds apart: the state ends within seconds of the server's return,
// with no storm of asks meanwhile, and no ask is made while a user stopped
// the retries or once the server answered.
TEST_F(BackOfficeLinkTest, WhileOfflineTheServerIsAskedAgainUntilItAnswers) {
  run(RemoteDB::setEndpoint());
  QList<qint64> askedAt;
  const qint64 start = clock->nowMicros();
  LinkProbe probe(link(), [&]() -> QCoro::Task<> {
    askedAt << (clock->nowMicros() - start) / 1000;
    call();
    co_return;
  });
  const auto waitAsks = [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !probe.asking(); }, 5000)); };
  const auto pass = [&](qint64 ms) {
    for (qint64 step = 0; step < ms; step += 500) {
      clock->advance(500);
      waitAsks();
    }
  };
  server.kill();
  EXPECT_FALSE(call());
  ASSERT_TRUE(link().offline());
  pass(31000);
  EXPECT_EQ(askedAt, (QList<qint64>{1000, 3000, 7000, 15000, 23000, 31000}));

  link().setRetrying(false);
  pass(20000);
  EXPECT_EQ(askedAt.size(), 6);
  link().setRetrying(true);
  pass(8000);
  EXPECT_EQ(askedAt.size(), 7);

  ASSERT_TRUE(server.restart());
  pass(8000);
  EXPECT_FALSE(link().offline());
  EXPECT_EQ(askedAt.size(), 8);
  pass(60000);
  EXPECT_EQ(askedAt.size(), 8);

  // A later outage starts again from the short delay.
  server.kill();
  EXPECT_FALSE(call());
  const qint64 cut = (clock->nowMicros() - start) / 1000;
  pass(1000);
  ASSERT_EQ(askedAt.size(), 9);
  EXPECT_EQ(askedAt.last() - cut, 1000);
}

}  // namespace
