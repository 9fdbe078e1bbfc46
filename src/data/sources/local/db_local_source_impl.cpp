#include "data/sources/local/db_local_source_impl.h"

#include <QRegularExpression>

#include <unordered_set>

#include "core/errors/exceptions.h"
#include "core/errors/logged.h"
#include "data/db/shared_db.h"
#include "data/models/c_base_config.h"

namespace {

const QString kClass = QStringLiteral("DBLocalSourceImpl");

const char* kSettingsColumns =
    "SELECT id, key_name, key_value, dtedit, ap_id, wp_id, input_type, mark_deleted, name FROM c_base_config";

void checkTable(const QString& table, const QString& operation) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!identifier.match(table).hasMatch()) {
    throw LocalException(QStringLiteral("Invalid table name: ") + table, operation);
  }
}

std::vector<CBaseConfig> toConfigs(const Rows& rows) {
  std::vector<CBaseConfig> list;
  list.reserve(rows.size());
  for (const Row& row : rows) list.push_back(CBaseConfig::fromJson(row));
  return list;
}

// Built outside the awaiting expression: g++ 12 rejects braced lists there.
Json bound(std::initializer_list<Json> values) {
  Json args = Json::array();
  for (const Json& v : values) args.push_back(v);
  return args;
}

Json nullableText(const std::optional<QString>& value) {
  return value ? Json(json::utf8(*value)) : Json();
}

// Drops the fields that the back office sends and the local schema lacks.
// Rows that hold only known columns (nearly all) are left untouched.
void keepKnownColumns(Rows& rows, const QSet<QString>& columns) {
  std::unordered_set<std::string> known;
  for (const QString& c : columns) known.insert(c.toStdString());
  // Rows of one pull share their key list, so a list that was checked once
  // is recognised by a cheap comparison instead of a lookup per key.
  std::vector<std::string> checked;
  auto sameAsChecked = [&checked](const Row& row) {
    if (row.size() != checked.size()) return false;
    size_t i = 0;
    for (auto it = row.begin(); it != row.end(); ++it, ++i) {
      if (it.key() != checked[i]) return false;
    }
    return true;
  };
  for (Row& row : rows) {
    if (!row.is_object() || sameAsChecked(row)) continue;
    bool allKnown = true;
    for (auto it = row.begin(); it != row.end(); ++it) {
      if (!known.count(it.key())) {
        allKnown = false;
        break;
      }
    }
    if (!allKnown) {
      Row filtered = Json::object();
      for (auto it = row.begin(); it != row.end(); ++it) {
        if (known.count(it.key())) filtered[it.key()] = std::move(*it);
      }
      row = std::move(filtered);
    }
    checked.clear();
    for (auto it = row.begin(); it != row.end(); ++it) checked.push_back(it.key());
  }
}

// The columns of a table whose rows people sign in with that decide
// whether a sign-in still holds: the PIN or password, and whether the row
// may sign in at all. Empty for every other table.
QStringList signInColumns(const QString& table, const QSet<QString>& columns) {
  QStringList secrets;
  if (table != QLatin1String("s_employee") && table != QLatin1String("t_workplace")) return secrets;
  if (!columns.contains(QStringLiteral("cookie_key"))) return secrets;
  for (const char* column : {"password", "isuser", "mark_deleted"}) {
    if (columns.contains(QLatin1String(column))) secrets << QLatin1String(column);
  }
  return secrets;
}

}  // namespace

const QStringList& DBLocalSourceImpl::tablesWithReader() {
  static const QStringList tables = {
      QStringLiteral("t_workplace"), QStringLiteral("s_employee"), QStringLiteral("s_location"),
      QStringLiteral("s_objects"),   QStringLiteral("s_items"),    QStringLiteral("s_menu"),
      QStringLiteral("s_modifier")};
  return tables;
}

QCoro::Task<Rows> DBLocalSourceImpl::getLocalTable(QString table, QString condition, QString order, Json args) {
  co_return co_await loggedRethrow(kClass, QStringLiteral("getTable"), [&]() -> QCoro::Task<Rows> {
    checkTable(table, QStringLiteral("rawQuery"));
    QString where;
    if (!condition.isEmpty()) {
      where = QStringLiteral("WHERE ") + condition;
    } else if (table == QLatin1String("s_payment_devices") || table == QLatin1String("s_printers") ||
               table == QLatin1String("s_pictures")) {
      where = QStringLiteral("WHERE mark_deleted = 0");
    }
    const QString orderPart = order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order;
    co_return co_await LocalDB::instance().rawQuery(
        QStringLiteral("SELECT * FROM ") + table + QLatin1Char(' ') + where + QLatin1Char(' ') + orderPart, args);
  });
}

QCoro::Task<std::optional<Row>> DBLocalSourceImpl::getRowById(QString id, QString table) {
  co_return co_await loggedRethrow(kClass, QStringLiteral("getRowById"), [&]() -> QCoro::Task<std::optional<Row>> {
    checkTable(table, QStringLiteral("rawQuery"));
    const QString sql =
        QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + table + QStringLiteral(".id=?");
    Json args = Json::array();
    args.push_back(json::utf8(id));
    const Rows rows = co_await LocalDB::instance().rawQuery(sql, args);
    if (rows.size() > 1) {
      throw LocalException(QStringLiteral("More than one row of ") + table + QStringLiteral(" has the id ") + id,
                           QStringLiteral("getRowById"));
    }
    if (rows.size() == 1 && tablesWithReader().contains(table)) co_return rows.front();
    co_return std::nullopt;
  });
}

QCoro::Task<> DBLocalSourceImpl::updateTable(QString table, Rows rows) {
  co_await loggedRethrow(kClass, QStringLiteral("updateTable"), [&]() -> QCoro::Task<> {
    const QSet<QString> columns = co_await LocalDB::instance().getTableColumns(table);
    keepKnownColumns(rows, columns);
    co_await LocalDB::instance().insertManyBatch(table, std::move(rows));
  });
}

QCoro::Task<> DBLocalSourceImpl::updateTable(QString table, RowBatch rows) {
  co_await loggedRethrow(kClass, QStringLiteral("updateTable"), [&]() -> QCoro::Task<> {
    LocalDB& db = LocalDB::instance();
    const QSet<QString> columns = co_await db.getTableColumns(table);
    std::vector<bool> stored = rows.keysAmong(columns);
    const QStringList secrets = signInColumns(table, columns);
    if (secrets.isEmpty()) {
      co_await db.insertBatch(table, std::move(rows), std::move(stored));
      co_return;
    }
    // The tokens of the rows people sign in with are this terminal's own, as
    // the venue's server issues them: a pulled row never brings one (a
    // token the back office holds opens nothing here), and it keeps the one
    // it has only while what it signs in with stays as it was. A PIN
    // changed on the back office, an employee deleted or no longer a user
    // there, ends the token with the pull that brings the change.
    for (size_t key = 0; key < rows.keyCount(); ++key) {
      if (rows.keyName(static_cast<std::uint32_t>(key)) == "cookie_key") stored[key] = false;
    }
    co_await db.transaction<void>([&](LocalTransaction& txn) -> QCoro::Task<> {
      const Rows holders =
          txn.rawQuery(QStringLiteral("SELECT id, cookie_key, ") + secrets.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE cookie_key IS NOT NULL"));
      co_await txn.insertBatchInSlices(table, rows, stored, BatchInto::existingRows);
      QString keep = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET cookie_key = ? WHERE id = ?");
      for (const QString& column : secrets)
        keep += QStringLiteral(" AND ") + column + QStringLiteral(" IS ?");
      for (const Row& holder : holders) {
        Json args = Json::array();
        args.push_back(holder.value("cookie_key", Json()));
        args.push_back(holder.value("id", Json()));
        for (const QString& column : secrets) args.push_back(holder.value(json::utf8(column), Json()));
        txn.rawUpdate(keep, args);
      }
      co_return;
    });
  });
}

// A failed write is passed on: the caller must not go on as if it was stored.
QCoro::Task<> DBLocalSourceImpl::updateRow(Row values, QString id, QString table) {
  co_await loggedRethrow(kClass, QStringLiteral("updateRow"), [&]() -> QCoro::Task<> {
    if (!LocalDB::instance().isOpen()) {
      throw LocalException(QStringLiteral("database is not open"), QStringLiteral("update"));
    }
    Json args = Json::array();
    args.push_back(json::utf8(id));
    co_await LocalDB::instance().update(table, std::move(values), args);
  });
}

QCoro::Task<> DBLocalSourceImpl::deleteRow(QString id, QString table) {
  co_await loggedRethrow(kClass, QStringLiteral("deleteRow"), [&]() -> QCoro::Task<> {
    if (!LocalDB::instance().isOpen()) {
      throw LocalException(QStringLiteral("database is not open"), QStringLiteral("delete"));
    }
    Json args = Json::array();
    args.push_back(json::utf8(id));
    co_await LocalDB::instance().deleteRows(table, QStringLiteral("id = ?"), args);
  });
}

// Callers fall back to their defaults when the read fails.
QCoro::Task<std::vector<CBaseConfig>> DBLocalSourceImpl::getSettingByName(QString key,
                                                                          std::optional<QString> apid,
                                                                          bool withoutWpId,
                                                                          std::optional<QString> wpId) {
  co_return co_await logged(
      kClass, QStringLiteral("getSettingByName"), std::vector<CBaseConfig>{},
      [&]() -> QCoro::Task<std::vector<CBaseConfig>> {
        const SharedDB& prefs = SharedDB::instance();
        if (withoutWpId) {
          const QString salesPoint = apid ? *apid : prefs.read(QStringLiteral("apid")).value_or(QString());
          const Json args = bound({json::utf8(key), json::utf8(salesPoint)});
          co_return toConfigs(co_await LocalDB::instance().rawQuery(
              QString::fromLatin1(kSettingsColumns) + QStringLiteral(" WHERE key_name=? AND ap_id=? AND mark_deleted=0"
                                                               " ORDER BY CASE WHEN wp_id='0' THEN 0 ELSE 1 END, rowid"),
              args));
        }
        // No workplace stored binds null, which matches no row.
        const std::optional<QString> workplace = wpId ? wpId : prefs.read(QStringLiteral("wpid"));
        const Json args = bound({json::utf8(key), nullableText(workplace)});
        co_return toConfigs(co_await LocalDB::instance().rawQuery(
            QString::fromLatin1(kSettingsColumns) + QStringLiteral(" WHERE key_name=? AND wp_id=? AND mark_deleted=0"),
            args));
      });
}

QCoro::Task<std::vector<CBaseConfig>> DBLocalSourceImpl::getSettingByApidAndName(QString wpId, QString key,
                                                                                 QString apid) {
  co_return co_await loggedRethrow(
      kClass, QStringLiteral("getSettingByApidAndName"), [&]() -> QCoro::Task<std::vector<CBaseConfig>> {
        const Json args = bound({json::utf8(key), json::utf8(apid), json::utf8(wpId)});
        co_return toConfigs(co_await LocalDB::instance().rawQuery(
            QString::fromLatin1(kSettingsColumns) +
                QStringLiteral(" WHERE key_name=? AND ap_id=? AND wp_id=? AND mark_deleted=0"),
            args));
      });
}

QCoro::Task<std::vector<CBaseConfig>> DBLocalSourceImpl::getAllLocalSettingsByName(QString key) {
  co_return co_await logged(kClass, QStringLiteral("getAllLocalSettingsByName"), std::vector<CBaseConfig>{},
                            [&]() -> QCoro::Task<std::vector<CBaseConfig>> {
                              const Json args = bound({json::utf8(key)});
                              co_return toConfigs(co_await LocalDB::instance().rawQuery(
                                  QString::fromLatin1(kSettingsColumns) +
                                      QStringLiteral(" WHERE key_name=? AND mark_deleted=0"),
                                  args));
                            });
}
