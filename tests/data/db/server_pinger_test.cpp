/*
 * Drives the server pinger with scripted echoes and a test clock, so no network is touched and no
 * real time passes. The fixture hands the echo to the one shared pinger and collects each reading
 * it signals. The tests then check how a reading is rated, where the threshold and the host come
 * from, and when the notifier reports a change. Because the pinger outlives the tests, it is reset
 * before and after each one.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <deque>

#include "data/db/local_db.h"
#include "data/db/server_pinger.h"
#include "data/db/shared_db.h"
#include "support/back_office_fixture.h"

namespace {

// An echo that answers from a script (none: no reply).
class ScriptedEcho : public EchoProbe {
 public:
  QCoro::Task<std::optional<int>> echo(QString host) override {
    ++calls;
    hosts << host;
    // With the script used up, every further echo counts as no reply, so a test that does not care
    // about replies can leave the script empty.
    if (replies.empty()) co_return std::nullopt;
    const std::optional<int> reply = replies.front();
    replies.pop_front();
    co_return reply;
  }
  std::deque<std::optional<int>> replies;
  int calls = 0;
  QStringList hosts;
};

// Needs a signed-in session and a local schema, since the threshold is read from a local table.
// The pinger and the fixture share the echo, so a test can still change the script or read the
// hosts after handing it over.
class ServerPingerTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
    pinger.resetForTests();
    pinger.setProbe(echo);
    // The pinger itself is the context object, so Qt does not drop this connection when the
    // fixture goes away; TearDown has to do it.
    QObject::connect(&pinger, &ServerPinger::reading, &pinger, [this](PingerState s) { readings.push_back(s); });
  }
  void TearDown() override {
    // The connected lambda holds this fixture's address, so it is disconnected before the reset
    // and before the fixture is destroyed. A reading signalled later would otherwise write into a
    // dead vector.
    QObject::disconnect(&pinger, &ServerPinger::reading, nullptr, nullptr);
    pinger.resetForTests();
    BackOfficeFixture::TearDown();
  }

  // Inserts the row under the fixed id sp1, so a test calls it once and changes the value
  // afterwards with an UPDATE on that id.
  void setThresholdSetting(const char* value) {
    Json row = Json{{"id", "sp1"}, {"key_name", "server_ping"}, {"key_value", value}, {"ap_id", "1"},
                    {"wp_id", "1"}, {"mark_deleted", "0"}};
    run(LocalDB::instance().insert(QStringLiteral("c_base_config"), row));
  }

  ServerPinger& pinger = ServerPinger::instance();
  std::shared_ptr<ScriptedEcho> echo = std::make_shared<ScriptedEcho>();
  std::vector<PingerState> readings;
};

TEST(ServerPingerRating, AReadingAtTheThresholdIsGoodAndAboveItBad) {
  struct Case {
    std::optional<int> reading;
    int threshold, time;
    bool bad;
  };
  // The limit itself is still good: 1000 against 1000 passes and 1001 does not. A missing reply is
  // rated as 3000 ms and bad, so callers get a time in either case.
  for (const Case& c : std::vector<Case>{{1000, 1000, 1000, false},
                                         {1001, 1000, 1001, true},
                                         {0, 1000, 0, false},
                                         {1499, 1500, 1499, false},
                                         {std::nullopt, 1000, 3000, true}}) {
    const PingerState state = ServerPinger::rate(c.reading, c.threshold);
    EXPECT_EQ(state.timeMs, c.time);
    EXPECT_EQ(state.bad, c.bad) << c.time;
  }
}

TEST(ServerPingerRating, ThePingProgramsReplyIsReadInWholeMilliseconds) {
  // Fractions are cut off, not rounded: 12.7 gives 12 and 0.041 gives 0. Zero is therefore a real
  // reading and must stay distinct from nullopt, which means that no time was found.
  EXPECT_EQ(SystemEchoProbe::parseReply("64 bytes from 1.2.3.4: icmp_seq=1 ttl=55 time=12.7 ms"), 12);
  EXPECT_EQ(SystemEchoProbe::parseReply("64 bytes from ::1: icmp_seq=1 ttl=64 time=0.041 ms"), 0);
  EXPECT_EQ(SystemEchoProbe::parseReply("1 packets transmitted, 0 received, 100% packet loss"), std::nullopt);
}

TEST_F(ServerPingerTest, TheThresholdComesFromTheSettingOrIs1000) {
  run(pinger.init());
  EXPECT_EQ(pinger.threshold(), 1000);
  setThresholdSetting("not a number");
  run(pinger.init());
  EXPECT_EQ(pinger.threshold(), 1000);
  // Each init reads the setting afresh, so the same pinger moves from the fallback of 1000 to 1500
  // without a reset.
  run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE c_base_config SET key_value='1500' WHERE id='sp1'")));
  run(pinger.init());
  EXPECT_EQ(pinger.threshold(), 1500);
}

TEST_F(ServerPingerTest, ReadingsEvery3sWithOneLoopAndTheNotifierToldOnlyOfChanges) {
  echo->replies = {1000, 1001, std::nullopt, std::nullopt, 20};
  // The spy is attached before init, because the first reading is taken during init, before the
  // clock moves.
  QSignalSpy changes(&PingStateNotifier::instance(), &PingStateNotifier::isNotWellChanged);
  run(pinger.init());
  run(pinger.init());  // a second init starts no second loop
  ASSERT_EQ(readings.size(), 1u);
  // One reading came from init and four come from these steps, which makes five. A second loop
  // would have raised the call count above that.
  for (int i = 0; i < 4; ++i) clock->advance(ServerPinger::kIntervalMs);
  EXPECT_EQ(echo->calls, 5);
  ASSERT_EQ(readings.size(), 5u);
  EXPECT_FALSE(readings[0].bad);
  EXPECT_EQ(readings[0].timeMs, 1000);
  EXPECT_TRUE(readings[1].bad);
  EXPECT_EQ(readings[2].timeMs, 3000);
  EXPECT_TRUE(readings[3].bad);
  EXPECT_FALSE(readings[4].bad);
  // good -> bad (1001) -> good (20): the two silent readings told nobody.
  EXPECT_EQ(changes.count(), 2);
  EXPECT_FALSE(PingStateNotifier::instance().isNotWell());
}

// The reading is of the server the terminal talks to: the venue server when
// the preferences name one, the back office otherwise, and whatever host the
// HTTP client was pointed at last.
TEST_F(ServerPingerTest, ItMeasuresTheServerTheTerminalTalksTo) {
  const struct {
    const char* what;
    const char* host;  // preference "host"; none when null
    const char* port;  // preference "port"; none when null
    const char* pointedAt;
    const char* measured;
  } cases[] = {
      {"a venue server by address", "127.0.0.1", "36510", "", "127.0.0.1"},
      {"a venue server by name", "till-1.local", "36500", "", "till-1.local"},
      {"a venue server written as an address of its own", "https://venue.example.test", "443", "",
       "venue.example.test"},
      {"a host without its port is no venue server", "127.0.0.1", nullptr, "", "api.velmarpos.com"},
      {"no venue server", nullptr, nullptr, "", "api.velmarpos.com"},
      {"the endpoint chosen last", nullptr, nullptr, "https://eu.api.example.test/api/v1.9",
       "eu.api.example.test"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pinger.resetForTests();
    pinger.setProbe(echo);
    // The echo is shared by all the cases, so hosts of the previous case are dropped; otherwise
    // front() below would still return the first case's host.
    echo->hosts.clear();
    // Both preferences are removed because the cases share one profile, and a port left from an
    // earlier case would turn a lone host into a venue server.
    for (const char* key : {"host", "port"}) run(SharedDB::instance().remove(QString::fromLatin1(key)));
    if (c.host) setPref(QStringLiteral("host"), QString::fromLatin1(c.host));
    if (c.port) setPref(QStringLiteral("port"), QString::fromLatin1(c.port));
    // An empty text means that no endpoint is set, which leaves the pinger to choose the host from
    // the preferences.
    if (*c.pointedAt) pinger.setHost(ServerPinger::hostOf(QString::fromLatin1(c.pointedAt)));
    pinger.startPinging();
    ASSERT_FALSE(echo->hosts.isEmpty());
    EXPECT_EQ(echo->hosts.front(), QString::fromLatin1(c.measured));
  }
}

// The scheme, port, path, IPv6 brackets and surrounding spaces all fall away, so "[::1]:36500"
// gives "::1". An address without a scheme is accepted too.
TEST(ServerPingerHost, TheHostOfAServerAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://api.velmarpos.com/api/v1.9", "api.velmarpos.com"},
      {"http://127.0.0.1:36510/api/v1.9", "127.0.0.1"},
      {"192.168.1.4", "192.168.1.4"},
      {"192.168.1.4:36500", "192.168.1.4"},
      {"[::1]:36500", "::1"},
      {" till-1.local ", "till-1.local"},
  };
  for (const auto& [address, host] : cases)
    EXPECT_EQ(ServerPinger::hostOf(QString::fromLatin1(address)), host) << address;
}

}  // namespace
