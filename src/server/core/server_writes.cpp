#include "server/core/server_writes.h"

#include <cmath>

#include "server/core/amount_columns.h"

#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "server/core/core_server_functions.h"

namespace {

// An amount is a finite number, as a number or as its text; null and the
// empty text stand for none.
bool finiteAmount(const Json& value) {
  if (value.is_null()) return true;
  if (value.is_number()) return std::isfinite(value.get<double>());
  if (!value.is_string()) return false;
  const QString text = json::qs(value.get<std::string>()).trimmed();
  if (text.isEmpty()) return true;
  bool ok = false;
  const double number = text.toDouble(&ok);
  return ok && std::isfinite(number);
}

}  // namespace

namespace ServerWrites {

void checkRow(const QString& table, const Row& row, const QSet<QString>& columns) {
  if (table.compare(QLatin1String("s_structure"), Qt::CaseInsensitive) == 0) {
    throw LocalException(QStringLiteral("the table s_structure is written only by the synchronisation"),
                         QStringLiteral("transaction"));
  }
  if (!row.is_object()) {
    throw LocalException(table + QStringLiteral(": a row must be an object"), QStringLiteral("transaction"));
  }
  for (auto it = row.begin(); it != row.end(); ++it) {
    const QString key = json::qs(it.key());
    if (key.compare(QLatin1String("cookie_key"), Qt::CaseInsensitive) == 0) {
      throw LocalException(QStringLiteral("the column cookie_key is written only by the login"),
                           QStringLiteral("transaction"));
    }
    if (!columns.contains(key)) {
      throw LocalException(QStringLiteral("no such column: ") + key + QStringLiteral(" of ") + table,
                           QStringLiteral("transaction"));
    }
    if (AmountColumns::isAmount(table, key) && !finiteAmount(*it)) {
      throw LocalException(table + QStringLiteral(": ") + key + QStringLiteral(" must be a finite number"),
                           QStringLiteral("transaction"));
    }
  }
}

std::optional<qint64> customInsert(LocalTransaction& txn, SocketNotice& notice, const QString& table,
                                   const Row& row, const QSet<QString>& columns,
                                   std::optional<ConflictAlgorithm> conflict, const char* idKey) {
  checkRow(table, row, columns);
  notice.seal.checkInsert(txn, table, row);
  const std::optional<qint64> rowId = txn.insert(table, row, conflict);
  notice.record(table, QStringLiteral("insert"), row.contains(idKey) ? json::textForm(row[idKey]) : QString());
  return rowId;
}

int customUpdate(LocalTransaction& txn, SocketNotice& notice, const QString& table, const Row& values,
                 const QString& condition, const Json& args, const QSet<QString>& columns, const char* idKey) {
  checkRow(table, values, columns);
  if (values.empty()) return 0;
  notice.seal.checkUpdate(txn, table, values, condition, args);
  QString sql = QStringLiteral("UPDATE ") + CoreServerFunctions::quoted(table) + QStringLiteral(" SET ");
  Json bound = Json::array();
  bool first = true;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (!first) sql += QStringLiteral(", ");
    first = false;
    sql += CoreServerFunctions::quoted(json::qs(it.key())) + QStringLiteral(" = ?");
    bound.push_back(*it);
  }
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  if (args.is_array()) {
    for (const Json& arg : args) bound.push_back(arg);
  }
  txn.rawUpdate(sql, bound);
  const Rows changed = txn.rawQuery(QStringLiteral("SELECT changes() AS changed"));
  notice.record(table, QStringLiteral("update"), values.contains(idKey) ? json::textForm(values[idKey]) : QString());
  return changed.empty() ? 0 : static_cast<int>(changed.front().value("changed", 0));
}

void throwIfRefused(const SocketNotice& notice) {
  if (notice.seal.refused) throw *notice.seal.refused;
}

}  // namespace ServerWrites
