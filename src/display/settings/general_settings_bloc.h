#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/async/async_mutex.h"
#include "core/bloc/bloc.h"
#include "core/layout/app_brightness.h"
#include "core/layout/edition/edition.h"
#include "data/models/c_base_config.h"
#include "domain/settings/ui_bloc.h"

class CodePushUpdater;
class ScopedSettingWrite;
class GetLocalSettings;
class SyncTable;
class SettingRowChange;

// The general settings of one workplace (the one chosen in the settings
// screen, this terminal's while none is) and the writes of their changes:
// the back office first, then the pull of `c_base_config`, then whatever
// reads the setting in memory, then a reload. One instance lives as long as
// the application; the settings screens and the appearance pages share it.
//
//   intitial ──load──> completed
//   a change ──(loading)──> write, pull, follow-up ──> completed | failure
//
// The handlers run one at a time in the order their events arrived, so two
// quick changes never interleave their writes, pulls and reloads.
enum class GeneralSettingsBlocStatus { intitial, loading, completed, failure };

// The code-push service as this build has it.
struct PatchInfo {
  bool available = false;
  int patch = 0;
  QString track;  // "stable" or "beta"; empty while unavailable
  bool operator==(const PatchInfo&) const = default;
};

struct GeneralSettingsState {
  GeneralSettingsBlocStatus status = GeneralSettingsBlocStatus::intitial;
  std::optional<CBaseConfig> dateFormatConfig;
  std::optional<CBaseConfig> timeFormatConfig;
  std::optional<CBaseConfig> modeInterfaceConfig;
  std::optional<AppBrightness> appBrightness;
  std::optional<CBaseConfig> phoneFormatConfig;
  std::optional<CBaseConfig> localeConfig;
  std::optional<CBaseConfig> currencySymbolConfig;
  std::optional<CBaseConfig> currencySymbolSecondConfig;
  std::optional<CBaseConfig> currencyPositionConfig;
  std::optional<CBaseConfig> checkoutTaxesAndFeesConfig;
  std::optional<CBaseConfig> exitToPinConfig;
  std::optional<CBaseConfig> serverPingConfig;
  std::optional<CBaseConfig> useDUrvTransactionToFormReports;
  std::optional<CBaseConfig> inactivityTimer;
  std::optional<CBaseConfig> backgroundImage;
  std::optional<CBaseConfig> waiterClockTimeStamp;
  std::optional<CBaseConfig> tipUse;
  std::optional<CBaseConfig> cashDiscountPercent;
  std::optional<CBaseConfig> increasePricePercent;
  std::optional<CBaseConfig> codePush;
  std::optional<PatchInfo> patchInfo;
  QString apid;  // empty: this terminal's sales point
  QString wpid;  // empty: this terminal's workplace

  bool operator==(const GeneralSettingsState&) const = default;
};

enum class GeneralSettingsAppLanguage { en, ru, es, kk, uz, zh };

struct GeneralSettingsLoadEvent {};
struct GeneralSettingsChangeWpId {
  QString apid;
  QString wpid;
};
// A sales-point setting: its one live row is updated (the row given is used
// only while the local copy holds none of the key, even after a pull),
// created only when none.
struct GeneralSettingsUpdateSetting {
  std::optional<CBaseConfig> row;
  QString key;
  QString value;
};
struct GeneralSettingsThemeSettingsUpdate {
  AppInterface edition = mainEdition().id;
};
struct GeneralSettingsChangeAppBrightness {
  AppBrightness brightness = AppBrightness::light;
};
struct GeneralSettingsChangeAppLanguage {
  GeneralSettingsAppLanguage language = GeneralSettingsAppLanguage::en;
};
struct GeneralSettingsCurrencySymbolChange {
  QString symbol;
};
struct GeneralSettingsCurrencySymbolSecondChange {
  QString symbol;
  QString ratio;
};
struct GeneralSettingsCurrencySymbolPosition {
  QString value;
};
// The taxes-and-fees sheet stored the workplace's "checkout.taxesandfees"
// row itself: the state holds it as stored.
struct GeneralSettingsTaxesAndFeesStored {
  CBaseConfig row;
};
struct GeneralSettingsExitToPin {
  QString value;
};
struct GeneralSettingsImageBackground {
  QString url;
};
struct GeneralSettingsPhoneFormatChange {
  QString mask;
};
struct GeneralSettingsServerPingChange {
  int ms = 0;
};
struct GeneralSettingsInactivityTimer {
  QString seconds;
};
struct GeneralSettingsCodePush {
  QString value;
};
struct GeneralSettingsCodePushManualUpdate {
  QString track;
};

using GeneralSettingsEvent =
    std::variant<GeneralSettingsLoadEvent, GeneralSettingsChangeWpId, GeneralSettingsUpdateSetting,
                 GeneralSettingsThemeSettingsUpdate, GeneralSettingsChangeAppBrightness,
                 GeneralSettingsChangeAppLanguage, GeneralSettingsCurrencySymbolChange,
                 GeneralSettingsCurrencySymbolSecondChange, GeneralSettingsCurrencySymbolPosition,
                 GeneralSettingsTaxesAndFeesStored, GeneralSettingsExitToPin, GeneralSettingsImageBackground,
                 GeneralSettingsPhoneFormatChange, GeneralSettingsServerPingChange, GeneralSettingsInactivityTimer,
                 GeneralSettingsCodePush, GeneralSettingsCodePushManualUpdate>;

// What a manual code-push check ends with, for the screen to tell.
enum class GeneralSettingsNotice { latestVersion, updateInstalled };

class GeneralSettingsBloc : public Bloc<GeneralSettingsEvent, GeneralSettingsState, GeneralSettingsNotice> {
 public:
  // The row key of the automatic code-push switch.
  static constexpr const char* kCodePushKey = "app.code_push";

  struct Services {
    std::shared_ptr<GetLocalSettings> settings;
    std::shared_ptr<SettingRowChange> update;
    std::shared_ptr<ScopedSettingWrite> create;
    std::shared_ptr<SyncTable> sync;
    // The code-push service; asked for once, at its first need.
    std::function<std::shared_ptr<CodePushUpdater>()> codePush;
    // The holder that keeps `key` in memory reads it again ("dateFormat",
    // "timeFormat", "tip_use", "reports.use_d_urv_transactions",
    // "currency.symbol", "phone_format", "app.pop_hide",
    // "app.inactivity_timer").
    std::function<QCoro::Task<>(QString key)> refreshHolder;
    // The price-increase factor of the orders.
    std::function<void(double)> priceFactor;
    // The slow-ping threshold of the back-office pinger, in ms.
    std::function<void(int)> pingThreshold;
    // The workplace language held for the interface.
    std::function<void(QString)> workplaceLanguage;
    // The interface state machine.
    std::function<void(UIEventLoaded)> interfaceState;
    std::function<void(std::optional<CBaseConfig>)> currencyPosition;
    // The inactivity countdown starts again with the held seconds.
    std::function<void()> restartInactivity;
    // Has the status bar offer the restart from now on: an update is installed.
    std::function<void()> restartRequired;
  };

  explicit GeneralSettingsBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("GeneralSettingsBloc"); }
  // Whether a handler runs or waits for its turn.
  bool busy() const { return serial_->isLocked(); }

  // 1 + value / 100; an unreadable value counts as 0.
  static double priceFactorOf(const QString& percent);
  static QString languageCode(GeneralSettingsAppLanguage language);
  static std::optional<GeneralSettingsAppLanguage> languageOf(const QString& code);

  // The shown sales point and workplace, this terminal's when none is chosen.
  QString shownSalesPoint(const GeneralSettingsState& state) const;
  QString shownWorkplace(const GeneralSettingsState& state) const;

 private:
  using Handler = std::function<QCoro::Task<>(Emit&)>;
  // Runs `work` behind the one lock; a failure is logged under `method` and
  // shown as `failure`.
  QCoro::Task<> serially(Emit& emitter, QString method, Handler work);

  QCoro::Task<> load(const GeneralSettingsLoadEvent& event, Emit& emitter);
  QCoro::Task<> loadNow(Emit& emitter);
  QCoro::Task<> changeWpId(const GeneralSettingsChangeWpId& event, Emit& emitter);
  QCoro::Task<> update(const GeneralSettingsUpdateSetting& event, Emit& emitter);
  QCoro::Task<> themeUpdate(const GeneralSettingsThemeSettingsUpdate& event, Emit& emitter);
  QCoro::Task<> changeBrightness(const GeneralSettingsChangeAppBrightness& event, Emit& emitter);
  QCoro::Task<> changeLanguage(const GeneralSettingsChangeAppLanguage& event, Emit& emitter);
  QCoro::Task<> changeSymbol(const GeneralSettingsCurrencySymbolChange& event, Emit& emitter);
  QCoro::Task<> changeSymbolSecond(const GeneralSettingsCurrencySymbolSecondChange& event, Emit& emitter);
  QCoro::Task<> symbolPosition(const GeneralSettingsCurrencySymbolPosition& event, Emit& emitter);
  QCoro::Task<> taxesAndFeesStored(const GeneralSettingsTaxesAndFeesStored& event, Emit& emitter);
  QCoro::Task<> exitToPin(const GeneralSettingsExitToPin& event, Emit& emitter);
  QCoro::Task<> imageBackground(const GeneralSettingsImageBackground& event, Emit& emitter);
  QCoro::Task<> changePhoneFormat(const GeneralSettingsPhoneFormatChange& event, Emit& emitter);
  QCoro::Task<> changeServerPing(const GeneralSettingsServerPingChange& event, Emit& emitter);
  QCoro::Task<> changeInactivityTimer(const GeneralSettingsInactivityTimer& event, Emit& emitter);
  QCoro::Task<> updateCodePush(const GeneralSettingsCodePush& event, Emit& emitter);
  QCoro::Task<> checkCodePushManualUpdate(const GeneralSettingsCodePushManualUpdate& event, Emit& emitter);

  QCoro::Task<std::optional<CBaseConfig>> bySalesPoint(QString key, QString apid);
  QCoro::Task<std::optional<CBaseConfig>> byWorkplace(QString key, QString wpid);
  // Updates `row` when there is one, else creates the key for the shown
  // sales point and workplace; then pulls `c_base_config`.
  QCoro::Task<> write(std::optional<CBaseConfig> row, QString key, QString value, const GeneralSettingsState& state);
  QCoro::Task<> pull();
  QCoro::Task<> refresh(QString key);
  std::shared_ptr<CodePushUpdater> codePushService();
  static void emitStatus(Emit& emitter, GeneralSettingsBlocStatus status);

  Services services_;
  std::shared_ptr<AsyncMutex> serial_ = std::make_shared<AsyncMutex>();
  std::shared_ptr<CodePushUpdater> codePush_;
};
