#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/registry/service_registry.h"
#include "core/bloc/bloc_base.h"
#include "core/status/status_notifier.h"
#include "data/db/local_db.h"
#include "display/settings/general_settings_bloc.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "platform/code_push/code_push_updater.h"
#include "support/order_settings_store.h"
#include "support/registered_terminal.h"

// A code-push service that answers as told and counts what it was asked.
class ScriptedCodePush : public CodePushUpdater {
 public:
  bool isAvailable() const override { return available; }
  int installedPatch() const override { return patch; }
  QCoro::Task<bool> isOutdated(QString track) override {
    asked << track;
    co_return outdated;
  }
  QCoro::Task<bool> downloadUpdate(QString track) override {
    downloaded << track;
    co_return installs;
  }
  bool available = true;
  int patch = 3;
  bool outdated = false;
  bool installs = true;
  QStringList asked;
  QStringList downloaded;
};

// The general settings machine over the simulated back office and the local
// database of the demo terminal (sales point 1, workplace 1). What it hands
// to the holders, the pinger and the interface state is recorded, with the
// number of pulls of `c_base_config` made at that moment.
class GeneralSettingsFixture : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    // The cases seed the venue's currency and phone format themselves.
    account->removeRows(QStringLiteral("c_base_config"),
                        QStringLiteral("key_name IN ('currency.symbol', 'phone_format')"));
    bloc = std::make_shared<GeneralSettingsBloc>(services());
    following = bloc->onState([this](const GeneralSettingsState& s) { statuses.push_back(s.status); });
    notices = bloc->onEffect([this](const GeneralSettingsNotice& n) { told.push_back(n); });
  }
  void TearDown() override {
    following.cancel();
    notices.cancel();
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  GeneralSettingsBloc::Services services() {
    GeneralSettingsBloc::Services s;
    s.settings = sl<GetLocalSettings>();
    s.update = sl<SettingRowChange>();
    s.create = sl<ScopedSettingWrite>();
    s.sync = sl<SyncTable>();
    s.codePush = [this] { return codePush; };
    s.refreshHolder = [this](QString key) -> QCoro::Task<> {
      refreshed << key;
      co_return;
    };
    s.priceFactor = [this](double factor) { factors.push_back(factor); };
    s.pingThreshold = [this](int ms) { thresholds.push_back({ms, pulls()}); };
    s.workplaceLanguage = [this](QString code) { languages << code; };
    s.interfaceState = [this](UIEventLoaded event) { interface.push_back(event); };
    s.currencyPosition = [this](std::optional<CBaseConfig> row) { positions.push_back(row); };
    s.restartInactivity = [this] { ++inactivityRestarts; };
    s.restartRequired = [] { StatusNotifierRestart::instance().setRestartRequired(); };
    return s;
  }

  int pulls() const {
    int n = 0;
    for (const RecordedRequest& r : server.requestsTo(QStringLiteral("/api/v1.9/get"))) {
      if (r.json().value("table", Json()) == "c_base_config") ++n;
    }
    return n;
  }

  // Sends the events one after the other, at once, and waits until the
  // machine has done with them, moving its clock on meanwhile.
  void send(std::vector<GeneralSettingsEvent> events) {
    statuses.clear();
    for (GeneralSettingsEvent& event : events) bloc->add(std::move(event));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          clock->advance(250);
          return !bloc->busy();
        },
        20'000));
  }
  void send(GeneralSettingsEvent event) { send(std::vector<GeneralSettingsEvent>{std::move(event)}); }

  void seed(const char* id, const char* key, const char* value, const char* ap, const char* wp) {
    seedSettingRow(*account, id, key, value, ap, wp);
  }
  // The back office's live rows of a key, of one sales point and workplace
  // when given.
  Json backOfficeRows(const char* key, const char* ap = nullptr, const char* wp = nullptr) {
    QString where = QStringLiteral("key_name = '%1' AND mark_deleted = '0'").arg(QLatin1String(key));
    if (ap) where += QStringLiteral(" AND ap_id = '%1' AND wp_id = '%2'").arg(QLatin1String(ap), QLatin1String(wp));
    return account->rows(QStringLiteral("c_base_config"), where);
  }

  std::shared_ptr<GeneralSettingsBloc> bloc;
  std::shared_ptr<ScriptedCodePush> codePush = std::make_shared<ScriptedCodePush>();
  Subscription following;
  Subscription notices;
  std::vector<GeneralSettingsBlocStatus> statuses;
  std::vector<GeneralSettingsNotice> told;
  QStringList refreshed;
  std::vector<double> factors;
  std::vector<std::pair<int, int>> thresholds;  // ms, pulls made by then
  QStringList languages;
  std::vector<UIEventLoaded> interface;
  std::vector<std::optional<CBaseConfig>> positions;
  int inactivityRestarts = 0;
};
