// The synchronisation handlers of the PIN sign-in machine.

#include <QPointer>

#include <chrono>
#include <exception>
#include <stdexcept>

#include "core/async/guarded.h"
#include "core/build/build_utils.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/forms/row_write.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "domain/auth_pin/auth_pin_emit.h"
#include "domain/auth_pin/auth_pin_logging.h"
#include "domain/settings/layered_setting.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"

namespace {

using SyncEmit = AuthPinBloc::Emit;

const QString kAuthPinSyncClass = QStringLiteral("AuthPinBloc");
// The pause between the no-connection message and the age check.
constexpr qint64 kAuthPinOfflinePauseMs = 2000;

QString authPinSyncText(const char16_t* key) { return AppLocalizations::instance().text(key); }

void authPinSyncLoading(SyncEmit& emitter, bool full) {
  AuthPinState next = emitter.state();
  next.status = AuthPinStatus::loading;
  next.ongoingFullDataSync = full;
  emitter(std::move(next));
}

// Every synchronisation ends with the full-synchronisation flag cleared.
void authPinSyncFinish(SyncEmit& emitter) {
  if (!emitter.isActive()) return;
  AuthPinState next = emitter.state();
  next.ongoingFullDataSync = false;
  emitter(std::move(next));
}

// The PIN screen's background: "image_url" of the options, none for
// "no_image", a missing field or options that do not parse.
QString authPinBackgroundOf(const std::optional<CBaseConfig>& options) {
  if (!options) return QString();
  const Json parsed = json::parseOrNull(options->keyValue);
  if (!parsed.is_object()) return QString();
  const QString url = json::text(parsed, "image_url");
  return url == QLatin1String("no_image") ? QString() : url;
}

template <class F>
void authPinSyncCall(const F& f) {
  if (f) f();
}

}  // namespace

void AuthPinBloc::pinScreenOpened() {
  if (firstSyncAsked_) return;
  firstSyncAsked_ = true;
  // A terminal started with a stored sign-in has its ids but this run has
  // not synchronised yet: without that run nothing knows the sales point
  // and no periodic work starts.
  const bool owed = !salesPointId_ || readText("apid").isEmpty() ||
                    readText("first_launch") == QLatin1String("true");
  if (owed) add(EventSynced{true});
}

void AuthPinBloc::serverAnswersAgain() {
  if (firstSyncAsked_ && !syncedOnline_) add(EventSynced{false});
}

std::vector<std::pair<QString, QString>> AuthPinBloc::versionRecord() {
  const QString version = BuildUtils::buildVersion();
  return {{QStringLiteral("version_code"), version},
          {QStringLiteral("version_date"), version.isEmpty() ? QString() : BuildUtils::buildDate()},
          // The back office tells the terminal's builds apart by this value.
          {QStringLiteral("platform"), QStringLiteral("windows")}};
}

std::optional<QDateTime> AuthPinBloc::minimumVersionDate(const QString& value) {
  const QDateTime parsed = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm"));
  if (!parsed.isValid()) return std::nullopt;
  return parsed;
}

QCoro::Task<> AuthPinBloc::onSynced(const EventSynced& event, Emit& emitter) {
  if (themeOnlyOnNextSync) {
    themeOnlyOnNextSync = false;
    add(AuthPinApplyAppThemeEvent{});
    authPinSyncFinish(emitter);
    co_return;
  }
  QPointer<AuthPinBloc> self(this);
  std::exception_ptr error;
  try {
    co_await synchronise(event, emitter);
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  if (error) {
    qCWarning(lcDisplayPin).noquote() << "synchronisation failed:" << ExceptionUtils::describe(error);
    if (emitter.isActive()) {
      AuthPinState next = emitter.state();
      next.status = event.showErrors ? AuthPinStatus::error : AuthPinStatus::initial;
      if (event.showErrors) next.exception = ExceptionUtils::describe(error);
      // The failure shows at once: its log entry goes up to the back office
      // too, and may wait as long as the back office holds it.
      next.ongoingFullDataSync = false;
      emitter(std::move(next));
    }
    // The log entry goes on its own: "Try again" waits for no back office
    // that holds it.
    spawnGuarded(
        [error]() { return ExceptionUtils::logRuntime(error, QString(), kAuthPinSyncClass, QStringLiteral("onSynced()")); },
        kAuthPinSyncClass, QStringLiteral("onSynced()"));
  }
  authPinSyncFinish(emitter);
}

QCoro::Task<> AuthPinBloc::synchronise(EventSynced, Emit& emitter) {
  QPointer<AuthPinBloc> self(this);
  const Sync& sync = services_.sync;
  synchronisationStarted();
  const QString lastNavigate = readText("lastNavigate");
  const bool firstLaunch = readText("first_launch") == QLatin1String("true");
  const bool kiosk = lastNavigate == QLatin1String("KIOSK") && !readText("token").isEmpty();
  if (kiosk) {
    emitAuthPinStatus(emitter, AuthPinStatus::showKiosk);
  } else if (firstLaunch) {
    authPinSyncLoading(emitter, true);
    co_await services_.write(QStringLiteral("first_launch"), QStringLiteral("false"));
    if (!self || !emitter.isActive()) co_return;
  } else {
    emitAuthPinStatus(emitter, AuthPinStatus::loading);
  }
  authPinSyncCall(sync.tapBarChanged);
  const bool online = sync.isOnline ? co_await sync.isOnline() : false;
  if (!self || !emitter.isActive()) co_return;
  if (!online) {
    co_await syncOffline(emitter);
    co_return;
  }
  co_await syncOnline(firstLaunch, kiosk, emitter);
}

QCoro::Task<> AuthPinBloc::syncOnline(bool firstLaunch, bool kiosk, Emit& emitter) {
  QPointer<AuthPinBloc> self(this);
  const Sync& sync = services_.sync;
#define AUTH_PIN_SYNC_ALIVE() \
  if (!self || !emitter.isActive()) co_return
  if (sync.migrateSchema) co_await sync.migrateSchema();
  AUTH_PIN_SYNC_ALIVE();
  // The rows made here go up before any pull replaces a table: a row that
  // this terminal acknowledged (a client's, when it serves the venue) is on
  // the back office before the back office's copy of the table comes down.
  if (sync.pushLocalRows) co_await sync.pushLocalRows();
  AUTH_PIN_SYNC_ALIVE();
  if (sync.pullTables) co_await sync.pullTables(firstLaunch);
  AUTH_PIN_SYNC_ALIVE();
  // The kiosk goes on without the loading state: its first full pull is
  // recorded here, so that later synchronisations do not empty the tables.
  if (kiosk && firstLaunch) co_await services_.write(QStringLiteral("first_launch"), QStringLiteral("false"));
  AUTH_PIN_SYNC_ALIVE();
  add(AuthPinApplyAppThemeEvent{});
  // And what was made during the pull.
  if (sync.pushLocalRows) co_await sync.pushLocalRows();
  AUTH_PIN_SYNC_ALIVE();
  if (sync.checkReferences) co_await sync.checkReferences();
  AUTH_PIN_SYNC_ALIVE();
  if (sync.openSocket) co_await sync.openSocket(readText("accid"));
  AUTH_PIN_SYNC_ALIVE();
  if (sync.isCustomerDisplay && sync.isCustomerDisplay()) {
    emitAuthPinStatus(emitter, AuthPinStatus::showCustomerScreen);
  } else if (readText("lastNavigate") == QLatin1String("READY_SCREEN")) {
    emitAuthPinStatus(emitter, AuthPinStatus::showReadyScreen);
  }
  if (sync.loadUtilities) {
    // The holders create the settings they miss on the back office: one
    // that holds those writes past the forms' wait fails the
    // synchronisation with the time-out's message (its "Try again" follows),
    // and the writes go on to their end. A later synchronisation waits for
    // them first, within the same bound, so that no setting is created twice.
    const auto deadline = std::chrono::steady_clock::now() + FormWrites::answerWait;
    bool answered = !utilitiesWork_ || co_await BoundedWork::awaitUntil(utilitiesWork_, deadline);
    AUTH_PIN_SYNC_ALIVE();
    if (answered) {
      utilitiesWork_ = std::make_shared<BoundedWork>();
      BoundedWork::start(utilitiesWork_, sync.loadUtilities, kAuthPinSyncClass, QStringLiteral("onSynced()"));
      answered = co_await BoundedWork::awaitUntil(utilitiesWork_, deadline);
      AUTH_PIN_SYNC_ALIVE();
    }
    if (!answered) {
      utilitiesWork_->abandoned = true;
      throw std::runtime_error(rowWriteTimedOutText().toStdString());
    }
    if (utilitiesWork_->error) std::rethrow_exception(utilitiesWork_->error);
  }
  if (sync.reloadRights) co_await sync.reloadRights();
  AUTH_PIN_SYNC_ALIVE();
  if (sync.serverTimeDifference) {
    const QString difference = co_await sync.serverTimeDifference();
    AUTH_PIN_SYNC_ALIVE();
    if (!difference.isEmpty()) {
      AuthPinState next = emitter.state();
      next.status = AuthPinStatus::serverDifferenceTime;
      next.exception = difference;
      emitter(std::move(next));
    }
  }
  authPinSyncCall(sync.restartTimers);
  syncedOnline_ = true;
  if (firstLaunch) co_await checkCBaseVersion();
  AUTH_PIN_SYNC_ALIVE();
  co_await showPlace(emitter);
#undef AUTH_PIN_SYNC_ALIVE
}

// The workplace and sales point this terminal works for, the PIN screen's
// background, and, for an account without a workplace, the held employee.
QCoro::Task<> AuthPinBloc::showPlace(Emit& emitter) {
  QPointer<AuthPinBloc> self(this);
  const Sync& sync = services_.sync;
  const QString wpid = readText("wpid");
  const QString apid = readText("apid");
  if (!wpid.isEmpty()) {
    const std::optional<TWorkplace> workplace = co_await services_.workplace->handle(wpid);
    if (!self || !emitter.isActive()) co_return;
    if (workplace && sync.showWorkplace) sync.showWorkplace(*workplace);
  }
  std::optional<SAutomatedPoint> point;
  if (!apid.isEmpty()) {
    point = co_await services_.salesPoint->handle(apid);
    if (!self || !emitter.isActive()) co_return;
  }
  if (point) {
    co_await services_.write(QStringLiteral("cashid"), point->cashid);
    co_await services_.write(QStringLiteral("slipid"), point->slipid);
    if (!self || !emitter.isActive()) co_return;
    if (!point->logo_image_url.isEmpty() && sync.saveLogo) {
      QPointer<AuthPinBloc> guard(this);
      Emit* out = &emitter;
      co_await sync.saveLogo(point->logo_image_url, [guard, out](QString message) {
        if (!guard || !out->isActive()) return;
        AuthPinState next = out->state();
        next.status = AuthPinStatus::failure;
        next.exception = message;
        (*out)(std::move(next));
      });
      if (!self || !emitter.isActive()) co_return;
    }
  }
  if (sync.showSalesPoint) sync.showSalesPoint(point);
  const std::optional<CBaseConfig> options =
      co_await services_.settings->getSettingByNameConfig(QStringLiteral("interface.pinScreen"), wpid);
  if (!self || !emitter.isActive()) co_return;
  add(AuthPinsInitializePrintersEvent{});
  add(AuthPinInitializePaymentDevicesEvent{});
  {
    AuthPinState next = emitter.state();
    next.status = AuthPinStatus::initial;
    next.backgroundUrl = authPinBackgroundOf(options);
    next.ongoingFullDataSync = false;
    if (point) {
      next.sPoint = point;
      next.sAPName = point->name;
    }
    emitter(std::move(next));
  }
  const std::optional<QString> held = services_.currentEmployeeId ? services_.currentEmployeeId() : std::nullopt;
  const QString path = sync.currentRoutePath ? sync.currentRoutePath() : QString();
  if (!apid.isEmpty() || !wpid.isEmpty() || !held || held->isEmpty() || path == QLatin1String("/settings")) {
    co_return;
  }
  const std::vector<SEmployee> all = co_await services_.employees->handle();
  if (!self || !emitter.isActive()) co_return;
  std::optional<SEmployee> employee;
  for (const SEmployee& e : all) {
    if (e.id == *held) employee = e;
  }
  if (employee && services_.showEmployee) services_.showEmployee(*employee);
  AuthPinState next = emitter.state();
  next.status = AuthPinStatus::login;
  next.pin = QString();
  next.sEmployee = employee;
  emitter(std::move(next));
}

// The build this workplace runs, recorded at its first synchronisation.
QCoro::Task<> AuthPinBloc::checkCBaseVersion() {
  QPointer<AuthPinBloc> self(this);
  const QString wpid = readText("wpid");
  for (const auto& [key, expected] : versionRecord()) {
    const std::optional<CBaseConfig> row = co_await services_.settings->getSettingByNameConfig(key, wpid);
    if (!self) co_return;
    if (row && row->keyValue == expected) continue;
    if (!row) {
      if (services_.sync.createSetting) co_await services_.sync.createSetting(key, expected);
    } else if (services_.sync.updateSetting) {
      co_await services_.sync.updateSetting(row->copyWith(expected));
    }
    if (!self) co_return;
  }
}

QCoro::Task<> AuthPinBloc::syncOffline(Emit& emitter) {
  QPointer<AuthPinBloc> self(this);
  authPinSyncLoading(emitter, false);
  if (services_.sync.warn) services_.sync.warn(authPinSyncText(u"authPinErrorNoConnection"));
  co_await Clock::instance().sleep(kAuthPinOfflinePauseMs);
  if (!self || !emitter.isActive()) co_return;
  if (services_.sync.checkSyncDate) co_await services_.sync.checkSyncDate();
  if (!self || !emitter.isActive()) co_return;
  co_await checkForMinVersion();
}

QCoro::Task<> AuthPinBloc::checkForMinVersion() {
  QPointer<AuthPinBloc> self(this);
  const LayeredSetting setting = co_await LayeredSetting::read(*services_.settings, QStringLiteral("min_version_date"),
                                                               readText("apid"), readText("wpid"));
  if (!self) co_return;
  const std::optional<QString> value = setting.firstValue();
  if (!value) co_return;
  const std::optional<QDateTime> required = minimumVersionDate(*value);
  if (!required) {
    qCWarning(lcDisplayPin).noquote() << "checkForMinVersion: not a date:" << *value;
    co_return;
  }
  if (*required > BuildUtils::buildDateTime()) authPinSyncCall(services_.sync.needUpdate);
}

// Offline the tables keep their rows: the pull empties them only once the
// back office answers.
QCoro::Task<> AuthPinBloc::onFullSynced(const EventFullSynced&, Emit& emitter) {
  QPointer<AuthPinBloc> self(this);
  const Sync& sync = services_.sync;
  authPinSyncLoading(emitter, true);
  std::exception_ptr error;
  try {
    const bool online = sync.isOnline ? co_await sync.isOnline() : false;
    if (!self || !emitter.isActive()) co_return;
    if (!online) {
      if (sync.warn) sync.warn(authPinSyncText(u"authPinErrorNoConnection"));
    } else {
      if (sync.pushLocalRows) co_await sync.pushLocalRows();
      if (!self || !emitter.isActive()) co_return;
      if (sync.pullTables) co_await sync.pullTables(true);
      if (!self || !emitter.isActive()) co_return;
      if (sync.pushLocalRows) co_await sync.pushLocalRows();
      if (!self || !emitter.isActive()) co_return;
      if (sync.checkReferences) co_await sync.checkReferences();
      if (!self || !emitter.isActive()) co_return;
      if (sync.reloadRights) co_await sync.reloadRights();
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  if (error) {
    if (emitter.isActive()) {
      AuthPinState next = emitter.state();
      next.status = AuthPinStatus::failure;
      next.exception = ExceptionUtils::describe(error);
      emitter(std::move(next));
    }
    co_await ExceptionUtils::logRuntime(error, QString(), kAuthPinSyncClass, QStringLiteral("_onFullSynced"));
    if (!self) co_return;
  }
  authPinSyncFinish(emitter);
}
