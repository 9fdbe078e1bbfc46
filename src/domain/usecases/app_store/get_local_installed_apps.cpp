#include "domain/usecases/app_store/get_local_installed_apps.h"

#include <QDateTime>
#include <QLoggingCategory>

#include "core/json/json.h"
#include "data/repositories/db_repository.h"

namespace {

QString installedAppText(const Row& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return {};
  if (found->is_string()) return QString::fromStdString(found->get<std::string>());
  return QString::fromStdString(found->dump());
}

Q_LOGGING_CATEGORY(lcInstalledApps, "velmar.domain.installed_apps")

// The back office stamps every installed row; a row without a readable
// time of creation is damaged and is left out on its own.
bool hasCreationTime(const Row& row) {
  const QString text = installedAppText(row, "dtcreate").trimmed();
  if (text.isEmpty()) return false;
  QString iso = text;
  if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
  return QDateTime::fromString(iso, Qt::ISODate).isValid();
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
    if (!hasCreationTime(row)) {
      qCWarning(lcInstalledApps) << "An installed application without its time of creation is left out:"
                                 << installedAppText(row, "id") << installedAppText(row, "app_id");
      continue;
    }
    apps.push_back({installedAppText(row, "id"), installedAppText(row, "app_id"), installedAppText(row, "name")});
  }
  co_return apps;
}
