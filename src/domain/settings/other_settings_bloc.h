#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/bloc/reset_events.h"
#include "data/models/c_base_config.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_employee.h"
#include "data/models/t_workplace.h"

class ScopedSettingWrite;
class GetLocalSAutomatedPoint;
class GetLocalSettings;
class GetLocalWorkplace;
class SharedDB;
class SyncTable;

// A small picture of the terminal's context for the rest of the
// application: the employee signed in with a PIN and that employee's
// workplace, the account, this terminal's sales point and workplace, its
// local-server role, this workplace's live settings rows with the two tip
// rows, and one write: a settings row created (or revived) on the back
// office, then pulled home.
//
//   initial ──any event──> loading ──> completed | failed
//   OtherSettingsDispose ──> loading ──> completed with everything cleared
enum class OtherSettingsBlocStatus { initial, loading, completed, failed };

struct OtherSettingsState {
  OtherSettingsBlocStatus status = OtherSettingsBlocStatus::initial;
  std::optional<QString> error;
  std::optional<TWorkplace> workplace;  // of the employee signed in with a PIN
  std::optional<SEmployee> employee;
  std::optional<QString> lastSyncDate;
  std::vector<CBaseConfig> settings;  // this workplace's live rows
  std::optional<CBaseConfig> tipUse;
  std::optional<CBaseConfig> tipAsk;
  std::optional<SAutomatedPoint> ap;  // this terminal's
  std::optional<TWorkplace> wp;       // this terminal's
  std::optional<QString> accountName;
  std::optional<bool> isServerConnect;
  std::optional<bool> isClientConnect;

  bool operator==(const OtherSettingsState&) const = default;
};

struct OtherSettingsLoad {};
struct OtherSettingsDefineEmployee {
  TWorkplace workplace;
  SEmployee employee;
};
struct OtherSettingsCreateSetting {
  QString keyName;
  QString value;
};
using OtherSettingsEvent = std::variant<OtherSettingsLoad, OtherSettingsDefineEmployee,
                                        OtherSettingsCreateSetting, OtherSettingsDispose>;

class OtherSettingsBloc : public Bloc<OtherSettingsEvent, OtherSettingsState> {
 public:
  OtherSettingsBloc(std::shared_ptr<GetLocalSettings> settings,
                    std::shared_ptr<ScopedSettingWrite> createSetting, std::shared_ptr<SyncTable> syncTable,
                    std::shared_ptr<GetLocalSAutomatedPoint> salesPoint,
                    std::shared_ptr<GetLocalWorkplace> workplace, SharedDB& preferences,
                    QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("OtherSettingsBloc"); }
  void close() override;

  // "true" or "false"; a missing value is false, any other text throws.
  static bool flagOf(const std::optional<QString>& text, const char* key);

 private:
  QCoro::Task<> load(const OtherSettingsLoad& event, Emit& emitter);
  QCoro::Task<> defineEmployee(const OtherSettingsDefineEmployee& event, Emit& emitter);
  QCoro::Task<> createSetting(const OtherSettingsCreateSetting& event, Emit& emitter);
  QCoro::Task<> dispose(const OtherSettingsDispose& event, Emit& emitter);
  QCoro::Task<> failed(std::exception_ptr error, Emit& emitter, QString method);
  QCoro::Task<> pullSettings();

  std::shared_ptr<GetLocalSettings> settings_;
  std::shared_ptr<ScopedSettingWrite> createSetting_;
  std::shared_ptr<SyncTable> syncTable_;
  std::shared_ptr<GetLocalSAutomatedPoint> salesPoint_;
  std::shared_ptr<GetLocalWorkplace> workplace_;
  SharedDB& preferences_;
};
