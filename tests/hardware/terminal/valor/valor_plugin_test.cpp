#include <gtest/gtest.h>

#include "hardware/terminal/sdk_channel_fixture.h"
#include "hardware/terminal/valor/valor_plugin.h"
#include "platform/valor/method_channel_valor_plugin.h"

namespace {

const QString kValorPluginChannel = QStringLiteral("valor_plugin");

// A Valor terminal's SDK behind the scripted "valor_plugin" channel; every
// method answers nothing unless a test says otherwise.
class ValorPluginTest : public SdkChannelFixture {
 protected:
  void SetUp() override {
    SdkChannelFixture::SetUp();
    platform = std::make_shared<MethodChannelValorPlugin>(messenger);
    for (const char* method : {"startSdkService", "loadConfig", "initializeSdk", "initPrinter", "drawText",
                               "drawTwoText", "drawThreeText", "drawImage", "startPrint"})
      peer.answer(kValorPluginChannel, QString::fromLatin1(method), ChannelValue());
  }
  template <typename Task>
  void await(Task task) {
    bool done = false;
    auto wrapper = [](Task t, bool* out) -> QCoro::Task<> {
      co_await std::move(t);
      *out = true;
    }(std::move(task), &done);
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10'000));
  }
  std::shared_ptr<MethodChannelValorPlugin> platform;
};

TEST_F(ValorPluginTest, ATicketInitialisesTheSdkDrawsEachLineThenClearsTheTearBarAndPrints) {
  ValorPrinter printer(platform);
  await(printer.printTicket(
      {QStringLiteral("%bTOTAL"), QStringLiteral("Tea;2.00;x;y"), QByteArray("\x89PNG", 4)}, 1));
  std::vector<QString> expected = {"initializeSdk", "initPrinter", "drawText", "drawTwoText", "drawImage"};
  for (int i = 0; i < 7; ++i) expected.push_back(QStringLiteral("drawText"));
  expected.push_back(QStringLiteral("startPrint"));
  EXPECT_EQ(peer.methodNames(), expected);
  const auto& calls = peer.calls();
  EXPECT_EQ(calls[0].arguments.at("giftCardType"), ChannelValue(2));
  EXPECT_EQ(calls[2].arguments.at("text"), ChannelValue("TOTAL"));
  EXPECT_EQ(calls[2].arguments.at("bold"), ChannelValue(true));
  EXPECT_EQ(calls[2].arguments.at("textSize"), ChannelValue(1.0));
  EXPECT_EQ(calls[2].arguments.at("align"), ChannelValue("CENTER"));
  EXPECT_EQ(calls[3].arguments.at("rightText"), ChannelValue("2.00"));
  EXPECT_EQ(calls[4].arguments.at("image"), ChannelValue(QByteArray("\x89PNG", 4)));
  EXPECT_EQ(calls[5].arguments.at("text"), ChannelValue(QString(9, u' ')));
  EXPECT_TRUE(rows->empty()) << "printing writes no request-log rows";
}

TEST_F(ValorPluginTest, OnlyTheLineMarkersLeaveTheTextAndBoldMarksTheWholeLine) {
  const struct {
    const char* line;
    const char* drawn;
    bool bold;
  } cases[] = {
      {"%bTOTAL%b", "TOTAL", true},
      {"#hTable 4#b", "Table 4", false},
      {"#rNote#u+ here#u-", "Note here", false},
      {"Discount 10%off", "Discount 10%off", false},
      {"%bSave 5%s today", "Save 5%s today", true},
      {"100%", "100%", false},
  };
  std::vector<ValorPrinter::TicketItem> items;
  for (const auto& c : cases) items.emplace_back(QString::fromUtf8(c.line));
  ValorPrinter printer(platform);
  await(printer.printTicket(items, 1));
  const auto& calls = peer.calls();
  ASSERT_GE(calls.size(), 2 + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    const auto& call = calls[2 + i];
    EXPECT_EQ(call.method, QStringLiteral("drawText"));
    EXPECT_EQ(call.arguments.at("text"), ChannelValue(QString::fromUtf8(cases[i].drawn)));
    EXPECT_EQ(call.arguments.at("bold"), ChannelValue(cases[i].bold));
  }
}

TEST_F(ValorPluginTest, StartUpRunsOnlyOnAValorDeviceAndStopsAtTheFirstFailure) {
  ValorUtils elsewhere(platform, context->log, false);
  await(elsewhere.init());
  EXPECT_TRUE(peer.calls().empty());
  EXPECT_TRUE(rows->empty());

  peer.onMethod(kValorPluginChannel, QStringLiteral("loadConfig"), [](const auto&) {
    return ScriptedChannelPeer::Reply::failure(QStringLiteral("E1"), QStringLiteral("no config"));
  });
  ValorUtils valor(platform, context->log, true);
  await(valor.init());
  EXPECT_EQ(peer.methodNames(), (std::vector<QString>{"initializeSdk", "loadConfig"}));
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(rows->at(0).method, QStringLiteral("initializeSdk"));
  EXPECT_EQ(rows->at(0).request, QStringLiteral("{\"giftCardType\":2}"));
  EXPECT_EQ(rows->at(0).response, "SDK initialized successfully");
  EXPECT_EQ(rows->at(0).status, QStringLiteral("success"));
  EXPECT_EQ(rows->at(1).status, QStringLiteral("error"));
  EXPECT_EQ(rows->at(1).response, "Failed to load configuration: 'no config'.");
}

}  // namespace
