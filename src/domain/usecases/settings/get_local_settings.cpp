/*
 * Answers settings questions from the local tables through one repository. The lookups by key
 * differ in the scope they pass on, and most cut the rows they get down to the first. Nothing is
 * cached here, so each call asks the repository again.
 */
#include "domain/usecases/settings/get_local_settings.h"

#include "data/repositories/local_settings_repository.h"

namespace {
// Returns a copy, so the result stays valid after the row list is gone. The order the repository
// gives decides which of several rows wins.
std::optional<CBaseConfig> first(const std::vector<CBaseConfig>& rows) {
  if (rows.empty()) return std::nullopt;
  return rows.front();
}
}  // namespace

GetLocalSettings::GetLocalSettings(std::shared_ptr<LocalSettingsRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<CBaseConfigs> GetLocalSettings::handle() {
  const Rows rows = co_await repository_->getLocalTable(QString::fromLatin1(CBaseConfig::table));
  CBaseConfigs result;
  result.list.reserve(rows.size());
  for (const Row& row : rows) result.list.push_back(CBaseConfig::fromJson(row));
  co_return result;
}

// A row holding an empty value and no row at all look the same here; getSettingByNameConfig tells
// them apart.
QCoro::Task<QString> GetLocalSettings::getSettingByName(QString key) {
  const auto rows = co_await repository_->getSettingByName(std::move(key));
  co_return rows.empty() ? QString() : rows.front().keyValue;
}

QCoro::Task<std::optional<CBaseConfig>> GetLocalSettings::getSettingByNameConfig(QString key,
                                                                                 std::optional<QString> wpId) {
  // No sales point is named, and the flag stays false so that the workplace counts in the lookup.
  co_return first(co_await repository_->getSettingByName(std::move(key), std::nullopt, false, std::move(wpId)));
}

QCoro::Task<std::optional<CBaseConfig>> GetLocalSettings::getSettingByNameConfigWithoutWpId(
    QString key, std::optional<QString> apid) {
  // The true flag is what leaves the workplace out.
  co_return first(co_await repository_->getSettingByName(std::move(key), std::move(apid), true));
}

QCoro::Task<std::optional<CBaseConfig>> GetLocalSettings::getSettingByApidAndNameConfig(QString wpId, QString key,
                                                                                        QString apid) {
  co_return first(co_await repository_->getSettingByApidAndName(std::move(wpId), std::move(key), std::move(apid)));
}

QCoro::Task<QStringList> GetLocalSettings::getAllLocalSettingsByName(QStringList fallback) {
  const auto rows = co_await repository_->getAllLocalSettingsByName(QStringLiteral("interface.customer_screen"));
  // Only a complete lack of rows selects the fallback; a row with an empty value still adds an
  // entry.
  if (rows.empty()) co_return fallback;
  QStringList values;
  for (const CBaseConfig& row : rows) values << row.keyValue;
  co_return values;
}

QCoro::Task<std::optional<SAutomatedPoint>> GetLocalSettings::getAP() {
  const Rows rows = co_await repository_->getLocalTable(QString::fromLatin1(SAutomatedPoint::table));
  if (rows.empty()) co_return std::nullopt;
  co_return SAutomatedPoint::fromJson(rows.front());
}
