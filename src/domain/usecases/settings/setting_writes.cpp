/*
 * Writes settings to the back office in two ways that share one kind of row writer. With a scope
 * and key, the row is looked up remotely first, and the answer decides between update and
 * creation. With a known row id, the update goes out at once. Refused updates become exceptions in
 * both.
 */
#include "domain/usecases/settings/setting_writes.h"

#include <stdexcept>

#include "core/json/json.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/db/remote_condition.h"
#include "domain/tables/table_writes.h"

namespace {

const QString kSettingsTable = QStringLiteral("c_base_config");

// A setting's row goes as it is built: its body carries its own change time
// where it sends one.
std::shared_ptr<const TableRows> settingRows(std::shared_ptr<DBRepository> repository) {
  return std::make_shared<const TableRows>(std::move(repository), kSettingsTable, nullptr,
                                           TableBody{.asBuilt = true, .keepLocally = false});
}

std::optional<QString> orPreference(std::optional<QString> given, const char* key) {
  // Only an absent id is replaced: a given "0", or even an empty text, is kept.
  if (given) return given;
  return SharedDB::instance().read(QString::fromLatin1(key));
}

// The condition does not filter on "mark_deleted", so a deleted row is found too and gets revived
// instead of gaining a duplicate.
GetTableOptions scopeRead(const QString& key, const QString& apid, const QString& wpid) {
  GetTableOptions options;
  options.condition = RemoteCondition::allOf({RemoteCondition::equals(QStringLiteral("ap_id"), apid),
                                              RemoteCondition::equals(QStringLiteral("wp_id"), wpid),
                                              RemoteCondition::equals(QStringLiteral("key_name"), key)});
  options.limit = 1;
  return options;
}

Row revived(const QString& key, const QString& value) {
  Row row = Json::object();
  row["mark_deleted"] = 0;
  row["key_name"] = json::utf8(key);
  row["key_value"] = json::utf8(value);
  return row;
}

}  // namespace

// `repository` is copied into its member first and moved into the row writer afterwards. This
// relies on `repository_` being declared before `rows_`.
ScopedSettingWrite::ScopedSettingWrite(std::shared_ptr<SettingsRepositoryDeprecated> settings,
                                       std::shared_ptr<DBRepository> repository)
    : settings_(std::move(settings)), repository_(repository), rows_(settingRows(std::move(repository))) {}

QCoro::Task<> ScopedSettingWrite::handle(QString key, QString value) {
  return handle(std::move(key), std::move(value), std::nullopt, std::nullopt);
}

QCoro::Task<> ScopedSettingWrite::handle(QString key, QString value, std::optional<QString> apid,
                                          std::optional<QString> wpid) {
  apid = orPreference(std::move(apid), "apid");
  wpid = orPreference(std::move(wpid), "wpid");
  if (!apid || !wpid) co_return;
  const Rows existing = co_await repository_->getRemoteTable(kSettingsTable, 0, scopeRead(key, *apid, *wpid));
  if (!existing.empty()) {
    const QString id = json::text(existing.front(), "id");
    // A refusal comes back as a result whose `ok` is false, not as an exception, so it is turned
    // into one here. `key` is passed without a move because the message still needs it.
    if (!(co_await rows_->change(revived(key, value), id, QString())).ok) {
      throw std::runtime_error("The back office did not update the setting " + key.toStdString());
    }
    co_return;
  }
  co_await settings_->createSetting(std::move(key), std::move(value), std::move(*apid), std::move(*wpid));
}

SettingRowChange::SettingRowChange(std::shared_ptr<DBRepository> repository)
    : rows_(settingRows(std::move(repository))) {}

QCoro::Task<> SettingRowChange::handle(Json columns, QString id) {
  columns["mark_deleted"] = "0";
  columns["dtedit"] = "now()";
  // The result must go through storedOrThrow, or a refused update would pass unnoticed.
  storedOrThrow(co_await rows_->change(std::move(columns), std::move(id), QString()));
}
