#include "app/startup/account_database.h"

#include "app/startup/startup_logging.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"

namespace AccountDatabase {

QCoro::Task<> open(QString login) {
  LocalDB& db = LocalDB::instance();
  const QString path = LocalDB::dataDir() + QLatin1Char('/') + LocalDB::fileNameForLogin(login);
  if (db.isOpen() && db.openPath() == path) co_return;
  co_await db.init(login);
  qCInfo(lcAppStartup).noquote() << "the local database" << db.openPath() << "is open";
}

QCoro::Task<> openStored() {
  const QString login = SharedDB::instance().read(QStringLiteral("login")).value_or(QString());
  if (login.isEmpty()) co_return;
  co_await open(login);
}

}  // namespace AccountDatabase
