#include <gtest/gtest.h>

#include <QTest>

#include "platform/channels/local_socket_messenger.h"
#include "platform/channels/method_channel.h"
#include "platform/channels/platform_exception.h"
#include "support/scripted_channel_peer.h"

namespace {

const QString kLocalSocketMessengerChannel = QStringLiteral("halyk_sdk");

// The outcome of one awaited call: its value or the failure's text.
struct CallOutcome {
  std::optional<ChannelValue> value;
  QString failure;
  bool done = false;
};

ChannelValue named(const QString& method) {
  return channelMap({{"n", method}});
}

QCoro::Task<> call(MethodChannel& channel, QString method, CallOutcome* out) {
  try {
    ChannelValue arguments = named(method);
    out->value = co_await channel.invokeMethod(method, std::move(arguments));
  } catch (const std::exception& e) {
    out->failure = QString::fromUtf8(e.what());
  }
  out->done = true;
}

TEST(LocalSocketMessenger, CallsArriveInTheOrderMadeAndEachGetsItsOwnReply) {
  ScriptedChannelPeer peer;
  for (const char* method : {"setPackageName", "startSale"})
    peer.onMethod(kLocalSocketMessengerChannel, QString::fromLatin1(method),
                  [](const ScriptedChannelPeer::Call& c) {
                    return ScriptedChannelPeer::Reply::of(c.arguments.at("n"));
                  });
  MethodChannel channel(kLocalSocketMessengerChannel,
                        std::make_shared<LocalSocketMessenger>(peer.serverName()), 10'000);
  CallOutcome first, second;
  auto a = call(channel, QStringLiteral("setPackageName"), &first);
  auto b = call(channel, QStringLiteral("startSale"), &second);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.done && second.done; }, 10'000));
  EXPECT_EQ(peer.methodNames(), (std::vector<QString>{"setPackageName", "startSale"}));
  EXPECT_EQ(first.value, ChannelValue("setPackageName"));
  EXPECT_EQ(second.value, ChannelValue("startSale"));
}

TEST(LocalSocketMessenger, AbsentHostsMissingHandlersSilentSdksAndErrorsEachFailTheirWay) {
  ScriptedChannelPeer peer;
  peer.onMethod(kLocalSocketMessengerChannel, QStringLiteral("silent"),
                [](const auto&) { return ScriptedChannelPeer::Reply::silence(); });
  peer.onMethod(kLocalSocketMessengerChannel, QStringLiteral("broken"), [](const auto&) {
    return ScriptedChannelPeer::Reply::failure(QStringLiteral("E9"), QStringLiteral("jam"));
  });
  struct Case {
    const char* what;
    QString server;
    const char* method;
    const char* failure;
  };
  const std::vector<Case> cases = {
      {"no host listens", QStringLiteral("velmar-nobody-listens-here"), "startSale",
       "MissingPluginException"},
      {"no handler", peer.serverName(), "startSale", "MissingPluginException"},
      {"never answers", peer.serverName(), "silent", "PlatformException(timeout"},
      {"platform error", peer.serverName(), "broken", "PlatformException(E9, jam)"},
  };
  for (const Case& c : cases) {
    // A short bound: the SDK that never answers must not hold the caller.
    MethodChannel channel(kLocalSocketMessengerChannel, std::make_shared<LocalSocketMessenger>(c.server),
                          200);
    CallOutcome outcome;
    auto task = call(channel, QString::fromLatin1(c.method), &outcome);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.done; }, 10'000)) << c.what;
    EXPECT_FALSE(outcome.value) << c.what;
    EXPECT_TRUE(outcome.failure.startsWith(QLatin1String(c.failure)))
        << c.what << ": " << outcome.failure.toStdString();
  }
}

}  // namespace
