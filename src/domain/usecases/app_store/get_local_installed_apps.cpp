#include "domain/usecases/app_store/get_local_installed_apps.h"

#include "core/json/json.h"
#include "data/repositories/db_repository.h"

namespace {

QString installedAppText(const Row& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return {};
  if (found->is_string()) return QString::fromStdString(found->get<std::string>());
  return QString::fromStdString(found->dump());
}

}  // namespace

GetLocalInstalledApps::GetLocalInstalledApps(std::shared_ptr<DBRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<std::vector<LocalInstalledApp>> GetLocalInstalledApps::handle() {
  const Rows rows = co_await repository_->getLocalTable(
      QStringLiteral("apps"), QStringLiteral("CAST(IFNULL(mark_deleted, 0) AS INTEGER) != 1"), QStringLiteral("CAST(id AS INTEGER)"));
  std::vector<LocalInstalledApp> apps;
  apps.reserve(rows.size());
  for (const Row& row : rows) {
    apps.push_back({installedAppText(row, "id"), installedAppText(row, "app_id"), installedAppText(row, "name")});
  }
  co_return apps;
}
