/*
 * Pushes one closed order through the channel of each of two callers and checks the request and
 * the log for every kind of answer. The scripted server replies with whatever the fixture's reply
 * holds, and a recording sink collects what the channel logs. Both records are emptied before each
 * push, so the counts belong to one channel and one answer.
 */
#include <gtest/gtest.h>

#include "app/registry/app_settings.h"
#include "app/registry/register_terminal_services.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/router/shell_fakes.h"
#include "app/screens/shell_screen_ports.h"
#include "display/tips/tips_screens.h"
#include "domain/settings/order_info.h"
#include "support/registered_terminal.h"

// The external order channel as the terminal flow and the tips screen are
// wired with it: the order goes to the back office's order-out push, and
// whatever the channel answers, the caller goes on.

namespace {

const QString kPush = QStringLiteral("/api/v1.9/orderOutChannelPushOrder");

class OrderOutApiTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppSettings::orderInfo() = OrderInfo{};
    AppSettings::orderInfo().orderoutId = QStringLiteral("R-77");
    ExceptionUtils::setSink(log);
    // The handler reads the member when a request arrives, so a test changes the answer by
    // assigning reply, without registering again.
    server.on(kPush, [this](const RecordedRequest&) { return reply; });
  }
  void TearDown() override {
    // The sink is shared by the process; it is taken out so that later tests do not log into this
    // one's list.
    ExceptionUtils::setSink(nullptr);
    AppSettings::orderInfo() = OrderInfo{};
    RegisteredTerminal::TearDown();
  }

  static AOrder closedOrder() {
    DOrder header;
    header.id = QStringLiteral("9300");
    header.idout = QStringLiteral("45");
    header.order_type = DOrderType::tableService;
    header.closed = QStringLiteral("1");
    header.totalsum = 20;
    header.subtotal = 20;
    return AOrder::empty(header);
  }

  ScriptedReply reply = ScriptedReply::ofJson(Json{{"success", true}});
  std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
};

TEST_F(OrderOutApiTest, ARefusalOrAFailedPushIsLoggedUnderItsCallerAndNeverThrown) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* logged;  // empty: nothing logged
  };
  // A refusal must log the server's own message. For the failing server only the method's name is
  // asked for, so the wording of that error stays open.
  const std::vector<Case> cases = {
      {"taken", ScriptedReply::ofJson(Json{{"success", true}}), ""},
      {"refused", ScriptedReply::ofJson(Json{{"success", false}, {"message", "Unknown restaurant"}}),
       "Unknown restaurant"},
      {"the server fails", ScriptedReply::ofJson(Json{{"error", "down"}}, 500), "orderOutApi"},
  };
  struct Channel {
    // The name each log entry must start with.
    const char* caller;
    std::shared_ptr<OrderOutChannel> channel;
  };
  AppRouter router([] { return layoutForWidth(1280); });
  ShellScreenPorts ports(ServiceRegistry::instance(), router);
  const TipsScreenServices tips = tipsScreenServices(ports, nullptr);
  const std::vector<Channel> channels = {{"TerminalBloc", terminalBlocServices().orderOut},
                                         {"OrderTipsBloc", tips.machine().orderOut}};
  for (const Channel& wired : channels) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(wired.caller) + ": " + c.name);
      reply = c.reply;
      log->entries.clear();
      server.clearRequests();
      EXPECT_NO_THROW(run(wired.channel->create(closedOrder(), std::nullopt)));
      // Exactly one request, also after a refusal or a 500: the push is not repeated.
      ASSERT_EQ(server.requestsTo(kPush).size(), 1);
      EXPECT_EQ(json::text(server.requestsTo(kPush).front().json()["destination"], "restaurantId"), "R-77");
      if (QByteArray(c.logged).isEmpty()) {
        EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join('\n').toStdString();
        continue;
      }
      ASSERT_EQ(log->entries.size(), 1);
      // For the first channel an entry starts with "TerminalBloc/orderOutApi: ", which tells the
      // two callers apart in the log.
      EXPECT_TRUE(log->entries.front().startsWith(QString::fromLatin1(wired.caller) + "/orderOutApi: "))
          << log->entries.front().toStdString();
      EXPECT_TRUE(log->entries.front().contains(QLatin1String(c.logged)))
          << log->entries.front().toStdString();
    }
  }
}

}  // namespace
