/*
 * Keeps the terminal's context as one state and changes it through four event handlers. Each
 * handler first emits loading, then builds its next state from a copy of the current one, except
 * dispose, which starts from an empty state. Loading pulls the settings table before reading it
 * locally; creating a setting writes, pulls and then queues a load so the new row reaches the
 * state. Errors caught in load and createSetting end in failed, which publishes the text and logs
 * it.
 */
#include "domain/settings/other_settings_bloc.h"

#include <QDebug>

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "data/db/shared_db.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"

namespace {

// Takes the state by value and changes only the status, so all data already held travels through
// loading, completed and failed.
OtherSettingsState otherSettingsWith(OtherSettingsState state, OtherSettingsBlocStatus status) {
  state.status = status;
  return state;
}

}  // namespace

// The use cases are shared, but `preferences` is kept as a reference and must outlive the bloc.
OtherSettingsBloc::OtherSettingsBloc(std::shared_ptr<GetLocalSettings> settings,
                                     std::shared_ptr<ScopedSettingWrite> createSetting,
                                     std::shared_ptr<SyncTable> syncTable,
                                     std::shared_ptr<GetLocalSAutomatedPoint> salesPoint,
                                     std::shared_ptr<GetLocalWorkplace> workplace, SharedDB& preferences,
                                     QObject* parent)
    : Bloc(OtherSettingsState{}, parent),
      settings_(std::move(settings)),
      createSetting_(std::move(createSetting)),
      syncTable_(std::move(syncTable)),
      salesPoint_(std::move(salesPoint)),
      workplace_(std::move(workplace)),
      preferences_(preferences) {
  on<OtherSettingsLoad>(&OtherSettingsBloc::load);
  on<OtherSettingsDefineEmployee>(&OtherSettingsBloc::defineEmployee);
  on<OtherSettingsCreateSetting>(&OtherSettingsBloc::createSetting);
  on<OtherSettingsDispose>(&OtherSettingsBloc::dispose);
}

// The flag is tested before the base class closes, so closing an already closed bloc logs nothing.
void OtherSettingsBloc::close() {
  if (!isClosed()) qInfo().noquote() << "I am closing!";
  Bloc::close();
}

// The match is exact: "1", "True" or an empty text throws, which makes load end as failed rather
// than guess the terminal's role.
bool OtherSettingsBloc::flagOf(const std::optional<QString>& text, const char* key) {
  if (!text || *text == QLatin1String("false")) return false;
  if (*text == QLatin1String("true")) return true;
  throw std::invalid_argument(
      QStringLiteral("\"%1\" is neither true nor false: %2").arg(QLatin1String(key), *text).toStdString());
}

// The state is emitted only while the emitter is active, but the error is logged either way. Data
// loaded earlier stays in the state beside the error text.
QCoro::Task<> OtherSettingsBloc::failed(std::exception_ptr error, Emit& emitter, QString method) {
  if (emitter.isActive()) {
    OtherSettingsState next = otherSettingsWith(emitter.state(), OtherSettingsBlocStatus::failed);
    next.error = ExceptionUtils::describe(error);
    emitter(std::move(next));
  }
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("OtherSettingsBloc"),
                                      std::move(method));
}

QCoro::Task<> OtherSettingsBloc::pullSettings() {
  // Without a sync use case the pull is skipped, and load works from the rows already stored
  // locally.
  if (syncTable_) co_await syncTable_->handle(QString::fromLatin1(CBaseConfig::table));
}

// Gathers everything before touching the state: pull, preferences, sales point, workplace, then
// rows. A throw on the way therefore leaves the held data as it was and changes only status and
// error.
QCoro::Task<> OtherSettingsBloc::load(const OtherSettingsLoad&, Emit& emitter) {
  // C++ forbids co_await inside a catch handler, so the exception is kept here and handled after
  // the try block.
  std::exception_ptr error;
  try {
    emitter(otherSettingsWith(emitter.state(), OtherSettingsBlocStatus::loading));
    co_await pullSettings();
    // The emitter can become inactive while the coroutine is suspended, so it is tested again
    // after each await before going on.
    if (!emitter.isActive()) co_return;
    const std::optional<QString> apid = preferences_.read(QStringLiteral("apid"));
    const std::optional<QString> accountName = preferences_.read(QStringLiteral("accountName"));
    const bool isServer = flagOf(preferences_.read(QStringLiteral("is_server_on")), "is_server_on");
    const bool isClient = flagOf(preferences_.read(QStringLiteral("is_client_on")), "is_client_on");
    std::optional<SAutomatedPoint> ap;
    if (apid) ap = co_await salesPoint_->handle(*apid);
    if (!emitter.isActive()) co_return;
    // A terminal with no stored workplace id uses "0" both for this lookup and for the row filter
    // below.
    const QString wpid = preferences_.read(QStringLiteral("wpid")).value_or(QStringLiteral("0"));
    std::optional<TWorkplace> wp = co_await workplace_->handle(wpid);
    if (!emitter.isActive()) co_return;

    std::exception_ptr rowsError;
    try {
      const CBaseConfigs rows = co_await settings_->handle();
      if (!emitter.isActive()) co_return;
      // Copied after the last await, so the changes below are laid over the current state and not
      // over one from before the suspensions.
      OtherSettingsState next = emitter.state();
      // An empty table leaves the held rows untouched. A table with rows, none of them for this
      // workplace, does replace the list with an empty one.
      if (!rows.list.empty()) {
        std::vector<CBaseConfig> kept;
        std::optional<CBaseConfig> tipUse;
        std::optional<CBaseConfig> tipAsk;
        for (const CBaseConfig& row : rows.list) {
          // Only live rows with exactly this workplace id pass; with wpid "5", a row of workplace
          // "0" is dropped.
          if (row.markDeleted || row.wpId != wpid) continue;
          kept.push_back(row);
          // If several live rows share the key, the last one in the list wins.
          if (row.keyName == QLatin1String("tip.use")) tipUse = row;
          if (row.keyName == QLatin1String("tip.ask")) tipAsk = row;
        }
        next.settings = std::move(kept);
        // A workplace without one of the tip rows keeps the one held.
        if (tipUse) next.tipUse = std::move(tipUse);
        if (tipAsk) next.tipAsk = std::move(tipAsk);
      }
      // A lookup that found nothing keeps the workplace or sales point already held, whereas the
      // account name is overwritten, with an empty text if none is stored.
      if (wp) next.wp = std::move(wp);
      if (ap) next.ap = std::move(ap);
      next.accountName = accountName.value_or(QString());
      next.isServerConnect = isServer;
      next.isClientConnect = isClient;
      // This state still carries the loading status; completed follows as a separate emission once
      // the rows are in.
      emitter(std::move(next));
    } catch (...) {
      rowsError = std::current_exception();
    }
    // Returning here keeps the completed emission below from covering the failure.
    if (rowsError) {
      // The rows could not be read: the load stays failed.
      co_await failed(rowsError, emitter, QStringLiteral("_load"));
      co_return;
    }
    if (emitter.isActive()) emitter(otherSettingsWith(emitter.state(), OtherSettingsBlocStatus::completed));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await failed(error, emitter, QStringLiteral("_load"));
}

// Nothing is awaited or read: both values come from the event, and the rest of the state is kept.
QCoro::Task<> OtherSettingsBloc::defineEmployee(const OtherSettingsDefineEmployee& event, Emit& emitter) {
  emitter(otherSettingsWith(emitter.state(), OtherSettingsBlocStatus::loading));
  OtherSettingsState next = otherSettingsWith(emitter.state(), OtherSettingsBlocStatus::completed);
  next.workplace = event.workplace;
  next.employee = event.employee;
  emitter(std::move(next));
  co_return;
}

// The steps depend on their order: the pull can bring the row home only after the write, and the
// queued load then puts it into the state.
QCoro::Task<> OtherSettingsBloc::createSetting(const OtherSettingsCreateSetting& event, Emit& emitter) {
  std::exception_ptr error;
  try {
    emitter(otherSettingsWith(emitter.state(), OtherSettingsBlocStatus::loading));
    const QString apid = preferences_.read(QStringLiteral("apid")).value_or(QString());
    const QString wpid = preferences_.read(QStringLiteral("wpid")).value_or(QString());
    // Without both ids the back office is not written: that is a failure,
    // not a success.
    if (apid.isEmpty() || wpid.isEmpty()) {
      throw std::runtime_error(
          QStringLiteral("The setting %1 was not created: this terminal has no sales point or workplace")
              .arg(event.keyName)
              .toStdString());
    }
    // Once this returns the write is done, even if an inactive emitter stops the handler before
    // the pull.
    co_await createSetting_->handle(event.keyName, event.value);
    if (!emitter.isActive()) co_return;
    co_await pullSettings();
    if (!emitter.isActive()) co_return;
    // The new row is not added to the state here; the completed status below may precede the load
    // that shows it.
    add(OtherSettingsLoad{});
    emitter(otherSettingsWith(emitter.state(), OtherSettingsBlocStatus::completed));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await failed(error, emitter, QStringLiteral("_createSetting"));
}

QCoro::Task<> OtherSettingsBloc::dispose(const OtherSettingsDispose&, Emit& emitter) {
  emitter(otherSettingsWith(emitter.state(), OtherSettingsBlocStatus::loading));
  OtherSettingsState cleared;
  cleared.status = OtherSettingsBlocStatus::completed;
  // An empty text, not an absent value, so the cleared state does not equal a freshly constructed
  // one.
  cleared.lastSyncDate = QString();
  emitter(std::move(cleared));
  co_return;
}
