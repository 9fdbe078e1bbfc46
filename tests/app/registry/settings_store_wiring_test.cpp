#include <QTest>

#include <gtest/gtest.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/socket/socket_data.h"
#include "data/db/local_db.h"
#include "data/repositories/settings_repository.h"
#include "domain/settings/app_settings.h"
#include "support/registered_terminal.h"

namespace {

// The settings store as the composition root makes it, on the demo terminal
// (workplace 1 of sales point 1), fed by the socket dispatcher.
class SettingsStoreWiringTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    SocketData::instance().resetForTests();
  }
  void TearDown() override {
    SocketData::instance().resetForTests();
    RegisteredTerminal::TearDown();
  }

  void announce(const char* wpid, const char* id) {
    const QString notice =
        QStringLiteral(R"({"accid":"1","apid":"1","wpid":"%1","data":["c_base_config"],)"
                       R"("details":{"c_base_config":{"insert":[{"id":"%2"}]}},"status":"updated"})")
            .arg(QLatin1String(wpid), QLatin1String(id));
    run(SocketData::instance().onDataSocket(notice, QStringLiteral("wss://ws.velmarpos.com/ws")));
  }
};

TEST_F(SettingsStoreWiringTest, ASettingChangedElsewhereReachesTheOpenEntriesOfItsKey) {
  const std::shared_ptr<SettingsRepository> store = sl<SettingsRepository>();
  EXPECT_EQ(store.get(), sl<SettingsRepository>().get());  // one store for the terminal
  auto entry = run(SettingsEntryBloc<ReceiptPrintOption>::fromKeyName(
      store, QStringLiteral("print.merchant_copy"), receiptPrintOptionCodec(),
      ReceiptPrintOption::doNotPrint));
  ASSERT_EQ(entry->state().level, SettingsLevel::account());

  // The back office holds a newer row for this sales point, announced by
  // another workplace: the dispatcher pulls it home and the entry reloads.
  account->putRows(QStringLiteral("c_base_config"), Json::array({Json{{"id", "s1"},
                                                                      {"key_name", "print.merchant_copy"},
                                                                      {"key_value", "2"},
                                                                      {"ap_id", "1"},
                                                                      {"wp_id", "0"},
                                                                      {"mark_deleted", "0"},
                                                                      {"dtedit", "2099-01-01 00:00:00"}}}));
  announce("2", "s1");
  ASSERT_TRUE(QTest::qWaitFor([&] { return entry->state().id == "s1"; }, 10'000));
  EXPECT_EQ(entry->state().value, ReceiptPrintOption::alwaysAsk);
  EXPECT_EQ(entry->state().level, SettingsLevel::salesPoint("1"));

  // This workplace's own announcement is its own write: nothing reloads.
  QList<SettingsEntryState<ReceiptPrintOption>> states;
  Subscription following = entry->onState([&](const auto& s) { states << s; });
  announce("1", "s1");
  QTest::qWait(50);
  EXPECT_TRUE(states.isEmpty());
}

}  // namespace
