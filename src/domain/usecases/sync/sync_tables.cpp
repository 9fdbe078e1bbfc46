#include "domain/usecases/sync/sync_tables.h"

#include <QDebug>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "data/models/c_base_config.h"
#include "data/repositories/local_settings_repository.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/repositories/sync_repository.h"
#include "data/db/remote_db_constants.h"
#include "domain/usecases/settings/setting_writes.h"
#include "domain/usecases/sync/create_structure.h"
#include "domain/usecases/sync/get_structure.h"
#include "domain/usecases/sync/pull_watermark.h"
#include "domain/usecases/sync/pulled_rows.h"
#include "domain/usecases/sync/sync_status.h"

namespace {

bool& fullPullRunning() {
  static bool running = false;
  return running;
}

// Clears the single-flight flag however the pull ends.
struct FullPullFlag {
  FullPullFlag() { fullPullRunning() = true; }
  ~FullPullFlag() { fullPullRunning() = false; }
  FullPullFlag(const FullPullFlag&) = delete;
  FullPullFlag& operator=(const FullPullFlag&) = delete;
};

const QStringList& baseSkipList() {
  static const QStringList skip = {
      QStringLiteral("d_order"),       QStringLiteral("d_order_delivery"),   QStringLiteral("t_order"),
      QStringLiteral("t_order_price_type"), QStringLiteral("t_order_tax"), QStringLiteral("t_order_cookingtime"),
      QStringLiteral("d_changes"),     QStringLiteral("t_order_discount"),   QStringLiteral("print_queue"),
      QStringLiteral("Ping")};
  return skip;
}

bool skipped(const QStringList& skip, const QString& table) {
  for (const QString& entry : skip) {
    if (entry.contains(table)) return true;
  }
  return false;
}

std::optional<QString> pref(const char* key) { return SharedDB::instance().read(QString::fromLatin1(key)); }

bool localServerOn() { return pref("is_server_on").value_or(QStringLiteral("false")) == QLatin1String("true"); }

Json oneArg(const QString& value) {
  Json args = Json::array();
  args.push_back(json::utf8(value));
  return args;
}

// Awaits `work`; its failure lands in `failure` instead of being thrown.
QCoro::Task<> capture(QCoro::Task<> work, std::exception_ptr& failure) {
  try {
    co_await std::move(work);
  } catch (...) {
    failure = std::current_exception();
  }
}

QCoro::Task<> runFullPull(std::shared_ptr<LocalSettingsRepository> repository,
                          std::shared_ptr<SyncRepository> sync,
                          std::shared_ptr<SettingsRepositoryDeprecated> settings,
                          BottomStatusBarStream* statusBar, bool clearFirst) {
  SyncTables tables(std::move(repository), std::move(sync), std::move(settings), *statusBar);
  co_await tables.handle(clearFirst);
}

}  // namespace

SyncTables::SyncTables(std::shared_ptr<LocalSettingsRepository> repository,
                       std::shared_ptr<SyncRepository> sync,
                       std::shared_ptr<SettingsRepositoryDeprecated> settings,
                       BottomStatusBarStream& statusBar, SettingsPulledHooks hooks)
    : repository_(std::move(repository)),
      sync_(std::move(sync)),
      settings_(std::move(settings)),
      statusBar_(statusBar),
      hooks_(std::move(hooks)) {}

const QStringList& SyncTables::syncedTables() {
  static const QStringList tables = {
      QStringLiteral("c_base_config"),         QStringLiteral("z_rights_category"),
      QStringLiteral("z_rights"),              QStringLiteral("t_workplace"),
      QStringLiteral("s_automated_point"),     QStringLiteral("s_employee"),
      QStringLiteral("s_clients"),             QStringLiteral("s_location"),
      QStringLiteral("s_units_of_measurement"), QStringLiteral("s_notifications"),
      QStringLiteral("s_objects"),             QStringLiteral("s_menu"),
      QStringLiteral("s_tips"),                QStringLiteral("s_items"),
      QStringLiteral("s_items_recommends"),    QStringLiteral("s_shtrih"),
      QStringLiteral("s_nds_type"),            QStringLiteral("t_tax"),
      QStringLiteral("t_tax_relations"),       QStringLiteral("s_discount"),
      QStringLiteral("t_discount_ap"),         QStringLiteral("s_pictures"),
      QStringLiteral("s_note"),                QStringLiteral("s_addresses"),
      QStringLiteral("s_types_of_payment"),    QStringLiteral("s_modifier"),
      QStringLiteral("s_modificator_s_items"), QStringLiteral("s_subdivision"),
      QStringLiteral("s_printers"),            QStringLiteral("t_employee_interface"),
      QStringLiteral("s_time_price"),          QStringLiteral("t_time_price_items"),
      QStringLiteral("t_menu_items"),          QStringLiteral("t_time_price_ap"),
      QStringLiteral("s_stop_list"),           QStringLiteral("s_role"),
      QStringLiteral("t_employee_role"),       QStringLiteral("t_employee_popup"),
      QStringLiteral("t_employee_workplace"),  QStringLiteral("s_position"),
      QStringLiteral("r_table_details"),       QStringLiteral("t_menu_schedule"),
      QStringLiteral("t_tax_location"),        QStringLiteral("s_payment_devices"),
      QStringLiteral("t_items_printers"),      QStringLiteral("s_automated_point"),
      QStringLiteral("apps")};
  return tables;
}

bool SyncTables::isFullPullRunning() { return fullPullRunning(); }

QCoro::Task<> SyncTables::handle(bool clearFirst, bool display) {
  if (fullPullRunning()) {
    const SyncStatus busy = SyncStatus::of(SyncStatusType::alreadyInProgress, true);
    co_await busy.post(statusBar_, *sync_, QStringLiteral("red"), 5000, true);
    co_await Clock::instance().sleep(3000);
    co_return;
  }
  {
    FullPullFlag flag;
    const QString startedAt = Clock::instance().nowText();
    QStringList tables = syncedTables();
    bool pulled = false;
    if (!pref("apid")) {
      tables.removeOne(QStringLiteral("c_base_config"));
      tables.removeOne(QStringLiteral("s_automated_point"));
    }
    if (clearFirst) {
      if (localServerOn()) {
        tables.removeAll(QStringLiteral("s_employee"));
        tables.removeAll(QStringLiteral("t_workplace"));
      }
      pulled = co_await pullList(tables, Mode::replace, display);
    } else {
      QStringList changed = co_await repository_->getSyncListByDate(tables);
      PullWatermark watermarks(repository_, sync_);
      for (const QString& table : tables) {
        if (!changed.contains(table) && co_await watermarks.misleads(table)) changed << table;
      }
      qDebug().noquote() << "tables available for synchronization" << QStringLiteral("%1/%2").arg(changed.size()).arg(tables.size());
      pulled = co_await pullList(changed, Mode::watermark, display);
    }
    co_await sync_->pruneDeletionMarks();
    // Only a pull that reached its end moves the watermark of the next one.
    if (pulled) co_await SharedDB::instance().write(QStringLiteral("last_sync_time"), startedAt);
  }
  co_await ensureAccountSetting(QStringLiteral("api.url"), RemoteDBConstants::releaseRemoteDBEndpoint());
  co_await ensureAccountSetting(QStringLiteral("websocket.url"), RemoteDBConstants::releaseSocketEndpoint());
}

QCoro::Task<> SyncTables::syncTableByList(QStringList tables, bool pullInFull, bool display) {
  co_await pullList(std::move(tables), pullInFull ? Mode::full : Mode::watermark, display);
}

QCoro::Task<bool> SyncTables::pullList(QStringList tables, Mode mode, bool display) {
  QStringList skip = baseSkipList();
  if (!pref("apid")) {
    skip.prepend(QStringLiteral("c_base_config"));
    skip.append(QStringLiteral("s_automated_point"));
  }
  if (co_await sync_->schemaObjectCount() < 5) {
    qDebug() << "database not structure";
    CreateStructure structure(std::make_shared<GetStructure>(repository_), sync_, statusBar_);
    co_await structure.handle();
    const bool clearFirst = mode != Mode::watermark;
    auto repository = repository_;
    auto sync = sync_;
    auto settings = settings_;
    BottomStatusBarStream* statusBar = &statusBar_;
    spawnGuarded([repository, sync, settings, statusBar,
                  clearFirst]() { return runFullPull(repository, sync, settings, statusBar, clearFirst); },
                 QStringLiteral("SyncTables"), QStringLiteral("syncTableByList"));
    co_return false;
  }
  PullWatermark watermarks(repository_, sync_);
  std::exception_ptr firstFailure;
  for (const QString& table : tables) {
    std::exception_ptr failure;
    co_await capture(pullOne(table, mode, display, skip, watermarks), failure);
    if (!failure) continue;
    // The first failure is the pull's own and is logged by whoever awaits it.
    if (!firstFailure) firstFailure = failure;
    else co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("SyncTables"), QStringLiteral("pullOne"));
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
  const SyncStatus completed = SyncStatus::of(SyncStatusType::syncCompleted, display);
  co_await completed.post(statusBar_, *sync_, std::nullopt, 2000, true);
  co_return true;
}

QCoro::Task<> SyncTables::pullOne(QString table, Mode mode, bool display, QStringList skip,
                                  PullWatermark& watermarks) {
  if (skipped(skip, table) || !syncedTables().contains(table)) co_return;
  const SyncStatus progress = SyncStatus::of(SyncStatusType::message, display, table + QStringLiteral(" is updated."));
  co_await progress.post(statusBar_, *sync_);

  QString condition = table == QLatin1String("r_table_details") ? QStringLiteral("key_name='delete_row'") : QString();
  const bool fallsBack = table == QLatin1String("s_notifications") || table == QLatin1String("r_table_details");
  std::optional<QString> watermark;
  if (mode == Mode::watermark && co_await sync_->tableExists(table)) {
    watermark = co_await watermarks.of(table);
    if (!watermark && fallsBack) watermark = pref("last_sync_time");
  } else if (mode == Mode::replace && fallsBack) {
    watermark = pref("last_sync_time");
  }
  const std::optional<QString> since = pull_watermark::condition(QStringLiteral("dtedit"), watermark);
  if (since) condition = condition.isEmpty() ? *since : condition + QStringLiteral(" and ") + *since;

  GetTableOptions options;
  if (!condition.isEmpty()) options.condition = condition;
  options.limit = 1000;
  // Pages cut through rows that share a change time; the id makes the order
  // total, so that no row falls between two pages.
  options.sort = QStringLiteral("dtedit asc, id asc");
  options.inSync = true;
  options.returnAllPages = true;
  RowBatch rows = co_await repository_->getRemoteRows(table, options);
  qDebug().noquote() << table + QStringLiteral(" is updated (0;") + QString::number(rows.size()) + QLatin1Char(')');
  rows = co_await pulled_rows::withIds(table, std::move(rows), QStringLiteral("SyncTables"), QStringLiteral("pullOne"));
  // Rows fetched from a watermark are only the table's newer part: they
  // replace their own keys and leave the older rows standing.
  if (mode == Mode::replace && !since) co_await sync_->replaceTable(table, std::move(rows));
  else co_await repository_->updateLocalRows(table, std::move(rows));

  if (table == QLatin1String("c_base_config")) {
    if (hooks_.pinScreenOptions) hooks_.pinScreenOptions();
    co_await sync_->chooseEndpoint();
  } else if (table == QLatin1String("s_automated_point")) {
    const Rows points = co_await repository_->getLocalTable(table, QStringLiteral("id = ?"), QString(),
                                                            oneArg(pref("apid").value_or(QString())));
    if (!points.empty()) {
      co_await SharedDB::instance().write(QStringLiteral("default_cash_client_id"),
                                          json::text(points.front(), "cashclientid"));
      co_await SharedDB::instance().write(QStringLiteral("ask_quantity"), json::text(points.front(), "askCount"));
    }
  } else if (table == QLatin1String("s_employee")) {
    const std::optional<QString> employeeId = hooks_.employeeToReload ? hooks_.employeeToReload() : std::nullopt;
    if (employeeId) co_await sync_->loadEmployee(employeeId);
  }
}

QCoro::Task<> SyncTables::clearTableByList(QStringList& tables) {
  if (localServerOn()) {
    tables.removeAll(QStringLiteral("s_employee"));
    tables.removeAll(QStringLiteral("t_workplace"));
  }
  const QStringList names = tables;
  for (const QString& table : names) co_await sync_->clearTable(table);
}

QCoro::Task<> SyncTables::checkSyncDate() {
  const QString last = pref("last_sync_time").value_or(QString());
  if (last.isEmpty()) co_return;
  const QDateTime at = QDateTime::fromString(last, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!at.isValid()) co_return;
  const qint64 days = at.msecsTo(Clock::instance().now()) / (24LL * 3600 * 1000);
  // The text itself is the failure, as the PIN screen shows it.
  if (days > 3) throw AppLocalizations::instance().text(u"authPinErrorNoSync");
}

// Creates or revives the setting `key` of this terminal's sales point and
// workplace on the back office when the account has no row of it locally.
QCoro::Task<> SyncTables::ensureAccountSetting(QString key, QString value) {
  const auto existing = co_await repository_->getSettingByApidAndName(QStringLiteral("0"), key, QStringLiteral("0"));
  if (!existing.empty()) co_return;
  // Only a default that the server may keep as it is: a venue server takes
  // the addresses from the back office alone and refuses them from its
  // clients, and the pull that went before must still count.
  std::exception_ptr refused;
  try {
    ScopedSettingWrite create(settings_, repository_);
    co_await create.handle(key, std::move(value));
  } catch (...) {
    refused = std::current_exception();
  }
  if (refused) {
    qWarning().noquote() << "the server keeps its own" << key << ":" << ExceptionUtils::describe(refused);
  }
}
