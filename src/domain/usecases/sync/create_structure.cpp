#include "domain/usecases/sync/create_structure.h"

#include "core/errors/exceptions.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/schema_statement_guard.h"
#include "domain/usecases/sync/get_structure.h"
#include "domain/usecases/sync/local_indexes.h"
#include "domain/usecases/sync/sync_status.h"

namespace {

Json recordArgs(const QString& statement, const QString& version) {
  Json args = Json::array();
  args.push_back(json::utf8(statement));
  bool isNumber = false;
  const qint64 number = version.toLongLong(&isNumber);
  if (isNumber) args.push_back(number);
  else args.push_back(json::utf8(version));
  return args;
}

QStringList localSchema(LocalTransaction& txn) {
  QStringList schema;
  const Rows rows = txn.rawQuery(QStringLiteral(
      "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
  for (const Row& row : rows) schema << json::textForm(row["sql"]);
  return schema;
}

QCoro::Task<> apply(LocalTransaction& txn, QStringList statements, QString version) {
  const QList<QStringList> checked = SchemaStatementGuard::check(localSchema(txn), statements);
  for (qsizetype i = 0; i < statements.size(); ++i) {
    try {
      for (const QString& part : checked.at(i)) txn.rawUpdate(part);
      txn.rawUpdate(QStringLiteral("INSERT INTO s_structure (request, version) values (?, ?)"),
                    recordArgs(statements.at(i), version));
    } catch (const LocalException& e) {
      throw LocalException(e.message() + QStringLiteral(" (statement: ") + statements.at(i) + QLatin1Char(')'),
                           QStringLiteral("transaction"));
    }
  }
  co_return;
}

}  // namespace

CreateStructure::CreateStructure(std::shared_ptr<GetStructure> getStructure)
    : getStructure_(std::move(getStructure)) {}

QCoro::Task<> CreateStructure::handle() {
  LocalDB& db = LocalDB::instance();
  const Rows master = co_await db.rawQuery(QStringLiteral("SELECT * from sqlite_master"));
  if (master.size() < 2) co_await db.execute();
  const Rows local =
      co_await db.rawQuery(QStringLiteral("SELECT COALESCE(max(s_structure.version), 0 ) AS version FROM s_structure"));
  const QString localVersion = local.empty() ? QStringLiteral("0") : json::textForm(local.front()["version"]);
  const QStringList statements = co_await getStructure_->handle(localVersion);
  const QString version = SharedDB::instance().read(QStringLiteral("remoteDBVersion")).value_or(QStringLiteral("0"));
  if (!statements.isEmpty()) {
    const SyncStatus updating = SyncStatus::of(SyncStatusType::updatingStructure, true);
    co_await updating.post(std::nullopt, 5000, true);
    // A named action: g++ 12 mishandles a temporary of a co_await that throws.
    std::function<QCoro::Task<>(LocalTransaction&)> action = [statements, version](LocalTransaction& txn) {
      return apply(txn, statements, version);
    };
    co_await db.transaction<void>(std::move(action));
  }
  // After the delivery, also for a schema that is already up to date.
  co_await LocalIndexes::ensure();
}
