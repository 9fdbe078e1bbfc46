/*
 * Resolves layered settings from the local `c_base_config` table and sends changes of single rows
 * to the back office. Reads go straight to the database, while writes go through the table
 * repository and answer the row it returns. Those writes do not touch the local table here: the
 * caller passes the answered row to `updateLocalSettingsForSync`, and until then local reads still
 * give the old value.
 */
#include "data/repositories/settings_data_source.h"

#include <stdexcept>

#include "data/db/local_db.h"
#include "data/repositories/db_repository.h"

namespace {

const QString kSettingsSourceTable = QStringLiteral("c_base_config");

// Candidates at the workplace, at its sales point and at the account; the
// most specific first (ids are compared as numbers).
const char* const kSettingsSourceResolve =
    "SELECT id, key_name, key_value, ap_id, wp_id, input_type, name, mark_deleted, dtedit FROM c_base_config "
    "WHERE key_name = ?%1 AND ((wp_id = ? AND ap_id = ?) OR (wp_id = '0' AND ap_id = ?) "
    "OR (wp_id = '0' AND ap_id = '0')) "
    "ORDER BY CAST(wp_id AS INTEGER) DESC, CAST(ap_id AS INTEGER) DESC%2 LIMIT 1";

CBaseConfig settingsSourceRow(const Row& row) {
  CBaseConfig config = CBaseConfig::fromJson(row);
  // The local column may hold a number.
  const auto deleted = row.find("mark_deleted");
  // A numeric mark overrides what `fromJson` made of it: 0 means live, any other number deleted. A
  // mark in another form stays as `fromJson` read it.
  if (deleted != row.end() && deleted->is_number()) config.markDeleted = deleted->get<double>() != 0;
  return config;
}

}  // namespace

SettingsDataSourceImpl::SettingsDataSourceImpl(std::shared_ptr<DBRepository> tables, LocalDB& db)
    : tables_(std::move(tables)), db_(db) {}

// For sales point 5 and workplace 12 the candidates sort as (wp 12, ap 5), (wp 0, ap 5), (wp 0, ap
// 0), and the first one present wins. With deleted rows included, the mark is only the last sort
// key, so a deleted row of the workplace still comes before a live row of the account.
QCoro::Task<std::optional<CBaseConfig>> SettingsDataSourceImpl::resolve(QString keyName, QString apId, QString wpId,
                                                                         bool withDeleted) {
  if (keyName.isEmpty()) throw FieldCannotBeEmpty(QStringLiteral("Key name"));
  const QString sql = QString::fromLatin1(kSettingsSourceResolve)
                          .arg(withDeleted ? QString() : QStringLiteral(" AND CAST(mark_deleted AS INTEGER) = 0"),
                               withDeleted ? QStringLiteral(", CAST(mark_deleted AS INTEGER) ASC") : QString());
  // The order of the values must follow the placeholders: key, workplace, sales point for the
  // workplace's row, then sales point again for its own row.
  const Rows rows = co_await db_.rawQuery(
      sql, Json::array({json::utf8(keyName), json::utf8(wpId), json::utf8(apId), json::utf8(apId)}));
  if (rows.empty()) co_return std::nullopt;
  co_return settingsSourceRow(rows.front());
}

QCoro::Task<std::optional<CBaseConfig>> SettingsDataSourceImpl::getSettingByKeyName(QString keyName, QString apId,
                                                                                     QString wpId) {
  co_return co_await resolve(std::move(keyName), std::move(apId), std::move(wpId), false);
}

QCoro::Task<std::optional<CBaseConfig>> SettingsDataSourceImpl::getSettingByKeyNameIncludeDeleted(QString keyName,
                                                                                                  QString apId,
                                                                                                  QString wpId) {
  co_return co_await resolve(std::move(keyName), std::move(apId), std::move(wpId), true);
}

QCoro::Task<CBaseConfig> SettingsDataSourceImpl::getSettingById(QString id) {
  const Rows rows = co_await db_.rawQuery(
      QStringLiteral("SELECT id, key_name, key_value, ap_id, wp_id, input_type, name, mark_deleted, dtedit "
                     "FROM c_base_config WHERE id = ? AND CAST(mark_deleted AS INTEGER) = 0 LIMIT 1"),
      Json::array({json::utf8(id)}));
  // Here a missing row is an error, unlike the lookup by key, which answers none.
  if (rows.empty()) throw std::out_of_range("No element: no live setting with id " + id.toStdString());
  co_return settingsSourceRow(rows.front());
}

QCoro::Task<CBaseConfig> SettingsDataSourceImpl::createSetting(CreateSettingsDto dto) {
  co_return settingsSourceRow(co_await tables_->createRemote(dto.toJson(), kSettingsSourceTable));
}

QCoro::Task<CBaseConfig> SettingsDataSourceImpl::updateSettings(QString id, UpdateSettingsDto dto) {
  co_return settingsSourceRow(co_await tables_->updateRemoteRowNew(dto.toJson(), std::move(id), kSettingsSourceTable));
}

QCoro::Task<CBaseConfig> SettingsDataSourceImpl::deleteSettingById(QString id) {
  // Deleting is an update that sets only the mark; the row keeps its id and value, so it can be
  // revived later.
  Row deleted = Json::object();
  deleted["mark_deleted"] = "1";
  co_return settingsSourceRow(co_await tables_->updateRemoteRowNew(std::move(deleted), std::move(id),
                                                                   kSettingsSourceTable));
}

QCoro::Task<> SettingsDataSourceImpl::updateLocalSettingsForSync(std::vector<CBaseConfig> rows) {
  Rows local;
  local.reserve(rows.size());
  // Rows are stored in their local form, which is separate from the DTO form sent to the back
  // office.
  for (const CBaseConfig& row : rows) local.push_back(row.toJsonLocal());
  co_await tables_->updateLocalTable(kSettingsSourceTable, std::move(local));
}
