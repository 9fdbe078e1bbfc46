#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <exception>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/async/bounded_work.h"
#include "core/bloc/bloc.h"
#include "core/bloc/reset_events.h"
#include "core/json/json.h"
#include "data/models/c_base_config.h"
#include "data/models/s_nds_type.h"
#include "domain/settings/settings_update_queue.h"

class AddRemoteImage;
class AutoGratuityOperations;
class ScopedSettingWrite;
class GetLocalSettings;
class SyncTable;
class SettingRowChange;
struct SettingHolders;

// The settings sections in their order; each has a localized name. Every
// section after account is the workplace row "interface." and its name.
enum class AppearanceSettings {
  general,
  hardware,
  account,
  kiosk,
  delivery,
  orderready,
  kds,
  order,
  reports,
  pinScreen,
  ai,
  checkout,
  customer_screen,
  theme3
};

// Every section in declaration order.
const std::vector<AppearanceSettings>& appearanceSettingsSections();
// The message key of a section's name.
QString appearanceSettingsNameKey(AppearanceSettings section);
// The section's row key ("interface.kiosk"); empty for general, hardware and
// account, which have no row of their own.
QString appearanceSettingsRowKey(AppearanceSettings section);
// A new object of the section's defaults; empty for the sections without a
// row. The reports section's defaults name its print templates: they are only
// compared with a stored row, never written.
Json appearanceSettingsDefaults(AppearanceSettings section);
// The object a stored section shows: every key of the defaults in their
// order, with the stored value where the stored object has one, and none of
// the keys the defaults lack. Unchanged when the defaults are empty.
Json reconcileWithDefaults(const Json& stored, const Json& defaults);

// The one application-wide machine of the appearance settings: it opens one
// section at a time for the chosen workplace (creating its row from the
// defaults when it is missing, showing a stored row reconciled with them),
// writes a section's whole object through the settings write queue, pulls
// the settings back and re-initialises the holders that read the section.
//
//   initial ──workplace chosen──> completed ──load──> loading ──> completed | failure
//   any ──write──> completed (the written row) | failure (the row as it was,
//                  or past the wait the row with the change still on its way)
//   any ──late refusal of a write past the wait──> failure (the row as stored)
//   completed ──load template──> reportDialog ──apply | default──> loading ──> completed | failure
//   any ──dispose──> initial
enum class AppearanceSettingsStatus { initial, loading, completed, failure, reportDialog };

struct AppearanceSettingsState {
  AppearanceSettingsStatus status = AppearanceSettingsStatus::initial;
  AppearanceSettings screen = AppearanceSettings::general;
  // The open section's row, its value the reconciled object.
  std::optional<CBaseConfig> config;
  // The account-wide "rollover_order_numbers_at_the_start_of_the_day" row.
  std::optional<CBaseConfig> orderNumbersStartDayConfig;
  std::optional<QString> error;
  // How many failures were told so far: a second failure like the one before
  // it is told again.
  int failures = 0;
  // The workplace edited and its sales point; none is this device's own.
  std::optional<QString> wpid;
  std::optional<QString> apid;
  // The print template loaded for the editor, its stored row (none while
  // the built-in text applies) and its position among the templates.
  std::optional<QString> report;
  std::optional<CBaseConfig> htmlConfig;
  std::optional<int> reprortHtmlIndex;
  // The venue's auto-gratuity fee, none while there is none.
  std::optional<SNDSType> autoGratuity;
  // The section whose load completed last: the one whose page shows. None
  // before a load completed and after one failed.
  std::optional<AppearanceSettings> opened;
  bool operator==(const AppearanceSettingsState&) const = default;
};

struct AppearanceSettingsLoad {
  AppearanceSettings screen = AppearanceSettings::general;
};
struct AppearanceSettingsUpdateConfig {
  CBaseConfig config;
  bool isOrderSettings = false;
  bool isCustomerScreenSettings = false;
  // The value stored before this change (a pairing write is checked against it).
  QString storedValue;
};
// A write the machine stopped waiting for was refused afterwards, with the
// back office's words.
struct AppearanceSettingsWriteRefusedLate {
  CBaseConfig config;
  QString refusal;
};
struct AppearanceSettingsChoosedWorkplace {
  QString wpid;
  QString apid;
};
struct AppearanceAddRemoteImage {
  QByteArray bytes;
  QString key;
};
struct AppearanceSettingsChangeOrderNumbersStartDay {
  QString keyValue;
};
struct AppearanceSettingsLoadReport {
  int index = 0;
};
struct AppearanceSettingsApplyReportChanges {
  QString text;
};
struct AppearanceSettingsApplyDefaultReportChanges {};
struct AppearanceSettingsGetAutoGratuity {};
struct AppearanceSettingsAddAutoGratuity {
  QString name;
  QString percent;
  bool enabled = false;
  // The conditions as JSON text {"ordertypes": "1,5,", "minimum_party_size": "6"}.
  QString extra;
};
struct AppearanceSettingsUpdateAutoGratuity {
  QString name;
  QString percent;
  bool enabled = false;
  QString extra;
  QString id;
};
using AppearanceSettingsEvent =
    std::variant<AppearanceSettingsLoad, AppearanceSettingsUpdateConfig, AppearanceSettingsChoosedWorkplace,
                 AppearanceAddRemoteImage, AppearanceSettingsChangeOrderNumbersStartDay, AppearanceSettingsDispose,
                 AppearanceSettingsLoadReport, AppearanceSettingsApplyReportChanges,
                 AppearanceSettingsApplyDefaultReportChanges, AppearanceSettingsGetAutoGratuity,
                 AppearanceSettingsAddAutoGratuity, AppearanceSettingsUpdateAutoGratuity,
                 AppearanceSettingsWriteRefusedLate>;

// The print templates the editor lists, in its order ("payment_receipt_html"
// first); a template's row is "printouts." and its key.
const QStringList& appearanceTemplateKeys();

// Which of a write's follow-ups apply, by the section written.
struct AppearanceSettingsWriteFlags {
  bool isOrderSettings = false;
  bool isCustomerScreenSettings = false;
};

// One section's load as it runs on its own, with what it read.
struct AppearanceLoadWork : BoundedWork {
  std::optional<CBaseConfig> shown;
  std::optional<CBaseConfig> rollover;
};

class AppearanceSettingsBloc : public Bloc<AppearanceSettingsEvent, AppearanceSettingsState> {
 public:
  struct Services {
    std::shared_ptr<AddRemoteImage> addImage;
    std::shared_ptr<SettingRowChange> update;
    std::shared_ptr<GetLocalSettings> settings;
    std::shared_ptr<ScopedSettingWrite> create;
    std::shared_ptr<SyncTable> sync;
    // This device's preference ("apid", "wpid"), empty when unset.
    std::function<QString(QString key)> preference;
    // The holders a write re-initialises, read at each write; none skips them.
    std::function<std::optional<SettingHolders>()> holders;
    // The customer display's message to the other terminals (data, status,
    // details).
    std::function<QCoro::Task<>(QStringList data, QString status, Json details)> socketSend;
    // The options of the PIN screen, the kiosk and the order-ready board,
    // read again after a write of their row.
    std::function<QCoro::Task<>()> pinScreenOptions;
    std::function<QCoro::Task<>()> kioskOptions;
    std::function<QCoro::Task<>()> orderReadyOptions;
    // A chosen workplace is the one the general settings show next.
    std::function<void(const QString& apid, const QString& wpid)> workplaceChosen;
    std::shared_ptr<AutoGratuityOperations> autoGratuity;
    // The built-in text of a print template by its key.
    std::function<QString(const QString& key)> builtInTemplate;
  };

  // Without the reads of `services` a section opens without a row.
  explicit AppearanceSettingsBloc(Services services = {}, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("AppearanceSettingsBloc"); }

  // Writes the open section's object `value` over `row` (a copy keeping every
  // other field); nothing without a row. Returns at once. A write waits for
  // the back office at most FormWrites::answerWait and then fails with the
  // time-out's message, the change kept in the section's object; the write
  // goes on to its end behind the ones before it.
  void saveSetting(const QString& value, const std::optional<CBaseConfig>& row,
                   AppearanceSettingsWriteFlags flags = {});
  // One key of the open section changed: the change joins the section's
  // object as this machine holds it, with every change before it, written
  // or still on its way, and the whole object is written. Nothing while no
  // section row is open.
  void changeSetting(const QString& key, const QString& value, AppearanceSettingsWriteFlags flags = {});
  // The open section's object with the changes made since it was loaded.
  Json sectionObject() const;
  // Loads `section` again when it is the one open (its row written
  // elsewhere); nothing otherwise.
  void reloadIfOpen(AppearanceSettings section);
  // A section's load waits for the back office at most FormWrites::answerWait
  // and then fails with the time-out's message. This stops the wait of the
  // load in flight now (another section was picked): it fails without a
  // message, its reads and writes going on to their end. Nothing when none
  // loads.
  void stopLoading();

  static constexpr const char* kRolloverKey = "rollover_order_numbers_at_the_start_of_the_day";

 private:
  QCoro::Task<> load(const AppearanceSettingsLoad& event, Emit& emitter);
  QCoro::Task<> updateConfig(const AppearanceSettingsUpdateConfig& event, Emit& emitter);
  QCoro::Task<> refusedLate(const AppearanceSettingsWriteRefusedLate& event, Emit& emitter);
  QCoro::Task<> choose(const AppearanceSettingsChoosedWorkplace& event, Emit& emitter);
  QCoro::Task<> addRemoteImage(const AppearanceAddRemoteImage& event, Emit& emitter);
  QCoro::Task<> changeOrderNumbersStartDay(const AppearanceSettingsChangeOrderNumbersStartDay& event,
                                           Emit& emitter);
  QCoro::Task<> dispose(const AppearanceSettingsDispose& event, Emit& emitter);
  QCoro::Task<> loadReport(const AppearanceSettingsLoadReport& event, Emit& emitter);
  QCoro::Task<> applyReport(const AppearanceSettingsApplyReportChanges& event, Emit& emitter);
  QCoro::Task<> applyDefaultReport(const AppearanceSettingsApplyDefaultReportChanges& event, Emit& emitter);
  QCoro::Task<> getAutoGratuity(const AppearanceSettingsGetAutoGratuity& event, Emit& emitter);
  QCoro::Task<> addAutoGratuity(const AppearanceSettingsAddAutoGratuity& event, Emit& emitter);
  QCoro::Task<> updateAutoGratuity(const AppearanceSettingsUpdateAutoGratuity& event, Emit& emitter);
  // The failure of a missing name or percent; none when both are given.
  static std::optional<QString> gratuityRefusal(const QString& name, const QString& percent);
  static void failWith(Emit& emitter, QString text);
  static void loadingNow(Emit& emitter);

  QCoro::Task<> pull();
  QCoro::Task<std::optional<CBaseConfig>> rolloverRow();
  static QCoro::Task<> afterWrite(Services s, AppearanceSettingsUpdateConfig event);
  static void fail(Emit& emitter, const std::exception_ptr& error);
  QString own(const std::optional<QString>& id, const char* key) const;

  Services services_;
  std::shared_ptr<SettingsUpdateQueue> queue_ = std::make_shared<SettingsUpdateQueue>();
  // The open section's object as the pages changed it, by its row's id and
  // key; dropped when a section loads or a write fails.
  struct Draft {
    QString rowId;
    QString keyName;
    Json object;
  };
  std::optional<Draft> draft_;
  // The last section load's work, which a load waits for before its own so
  // that no row is created twice; the stop of the wait in flight.
  std::shared_ptr<AppearanceLoadWork> loadWork_;
  std::shared_ptr<bool> loadStop_ = std::make_shared<bool>(false);
};
