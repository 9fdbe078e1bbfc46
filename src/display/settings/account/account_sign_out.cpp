/*
 * Carries out the sign-out as a chain of named steps, awaited one after another, with the
 * collaborators supplied by the caller in Steps. Each step goes through signOutStep, which turns
 * an exception into a log entry so that a throwing step does not end the chain. Plain callbacks
 * are wrapped by signOutNow to take the same awaitable form. A callback or pointer left empty in
 * Steps is skipped.
 */
#include "display/settings/account/account_sign_out.h"

#include "core/errors/exception_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/session_reset.h"
#include "domain/usecases/sync/sync_tables.h"

namespace {

const QString kSignOutClass = QStringLiteral("AccountSettingsExitButton");

// Runs one step; its failure is logged and does not stop the sign-out.
QCoro::Task<> signOutStep(QString step, std::function<QCoro::Task<>()> work) {
  // C++ allows no co_await inside a catch handler, so the exception is kept here and logged once
  // the handler has ended.
  std::exception_ptr error;
  try {
    co_await work();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kSignOutClass, step);
}

QCoro::Task<> signOutNow(std::function<void()> action) {
  if (action) action();
  co_return;
}

}  // namespace

// Keeps the order of syncedTables() and drops repeats, so a table listed there twice is emptied
// once.
QStringList AccountSignOut::clearedTables() {
  QStringList tables;
  for (const QString& table : SyncTables::syncedTables()) {
    if (table == QLatin1String("c_base_config") || table == QLatin1String("s_automated_point")) continue;
    if (!tables.contains(table)) tables << table;
  }
  return tables;
}

// `steps` is taken by value and lives in the coroutine frame, which lets the step lambdas capture
// it by reference across suspensions. sessionReset and database are borrowed and must outlive the
// task.
QCoro::Task<> AccountSignOut::run(Steps steps) {
  co_await signOutStep(QStringLiteral("deletePreferences"), []() -> QCoro::Task<> {
    co_await SharedDB::instance().remove(QStringLiteral("last_sync_time"));
    co_await SharedDB::instance().remove(QStringLiteral("firebaseToken"));
  });
  co_await signOutStep(QStringLiteral("resetEmployee"), [&] { return signOutNow(steps.forgetEmployee); });
  co_await signOutStep(QStringLiteral("stopDeliveryTimer"), [&] { return signOutNow(steps.stopDeliveryTimer); });
  // These calls form one step: if one throws, those after it are skipped and the sign-out goes on
  // with the tables.
  co_await signOutStep(QStringLiteral("disposeMachines"), [&] {
    return signOutNow([&] {
      SessionReset* reset = steps.sessionReset;
      if (reset) reset->send<AuthPinLogout>();
      if (reset) reset->send<OtherSettingsDispose>();
      if (steps.clearCustomItemDefault) steps.clearCustomItemDefault();
      if (reset) reset->send<AppearanceSettingsDispose>();
    });
  });
  co_await signOutStep(QStringLiteral("clearTableByList"), [&]() -> QCoro::Task<> {
    if (steps.clearTables) co_await steps.clearTables(clearedTables());
  });
  co_await signOutStep(QStringLiteral("resetMachines"), [&] {
    return signOutNow([reset = steps.sessionReset] {
      if (!reset) return;
      reset->send<AuthReset>();
      reset->send<TablesDisposeEvent>();
      reset->send<OrderEventDisposed>();
    });
  });
  co_await signOutStep(QStringLiteral("restartApp"), [&] { return signOutNow(steps.restartViews); });
  co_await signOutStep(QStringLiteral("popToAuth"), [&]() -> QCoro::Task<> {
    if (steps.popToAuth) co_await steps.popToAuth();
  });
  co_await signOutStep(QStringLiteral("deleteDatabase"), [&]() -> QCoro::Task<> {
    if (steps.database) co_await steps.database->deleteDatabase(true);
  });
}
