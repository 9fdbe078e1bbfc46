/*
 * Prepares the local SQLite database for the log tests and lets them fill, drop and read its
 * z_logs table; SetUp comes first, since the other helpers use the LocalDB singleton it
 * initialises and the table it creates.
 */
#include "display/logs/z_logs_fixture.h"

#include "data/db/local_db.h"
#include "data/models/z_log.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "domain/usecases/settings/dump_usecases.h"

void ZLogsFixture::SetUp() {
  TempProfile::SetUp();
  run(LocalDB::instance().init(QStringLiteral("demo.bistro")));
  run(LocalDB::instance().rawUpdate(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS z_logs (id TEXT PRIMARY KEY, \"desc\" TEXT, ip TEXT, userid TEXT, usertype TEXT, "
      "idlink TEXT, mark_deleted TEXT, date TEXT)")));
}

void ZLogsFixture::addLog(const QString& id, const std::optional<QString>& date, const QString& idlink,
                          const QString& desc) {
  ZLog log;
  log.id = id;
  log.desc = desc;
  log.idlink = idlink;
  log.date = date;
  Json row = log.toJson();
  // Puts an explicit null under the date key, whatever toJson gives for an absent date.
  if (!date) row["date"] = nullptr;
  run(LocalDB::instance().insert(QString::fromLatin1(ZLog::table), row));
}

void ZLogsFixture::dropTable() { run(LocalDB::instance().rawUpdate(QStringLiteral("DROP TABLE z_logs"))); }

std::shared_ptr<GetLocalZLogs> ZLogsFixture::getLocalZLogs() const {
  return std::make_shared<GetLocalZLogs>(std::make_shared<SettingsRepositoryDeprecatedImpl>(nullptr));
}
