/*
 * Reads loosely typed request input into checked values and builds the pieces that replies have in
 * common. The functions keep no request state; those that ask about the schema are handed the
 * database and await it. An absent or malformed table name becomes an empty text in tableName,
 * which requireTable refuses with the same error as an unknown table. Refused input leaves as an
 * exception, so a caller needs a catch around it that makes the reply.
 */
#include "server/core/core_server_functions.h"

#include <QNetworkInterface>
#include <QRegularExpression>

#include <exception>
#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "domain/usecases/sync/sync_local_server.h"
#include "server/core/bad_response.h"

namespace CoreServerFunctions {

Rows dataQueryConvert(Rows rows) {
  for (Row& row : rows) {
    for (auto& [key, value] : row.items()) {
      // Null stays null, so that a column without a value still differs from an empty text; 5
      // becomes "5" and 2.0 becomes "2.0".
      if (!value.is_null() && !value.is_string()) value = json::utf8(json::textForm(value));
    }
  }
  return rows;
}

QString replaceNowToDate(QString text, bool currentFunction) {
  const QString replacement = currentFunction
                                  ? QStringLiteral("datetime('now')")
                                  : Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // Just these three spellings match; "nOW()" stays as it is. The time goes in without quotes of
  // its own, fixed once for the whole text, whereas SQLite evaluates datetime('now') when the
  // statement runs, and in UTC.
  text.replace(QLatin1String("now()"), replacement);
  text.replace(QLatin1String("Now()"), replacement);
  text.replace(QLatin1String("NOW()"), replacement);
  return text;
}

QStringList requestInjection(const QString& text) {
  static const char* const words[] = {
      "add",    "delete",  "constraint", "alter",     "column", "table",    "backup", "database", "create",
      "index",  "replace", "view",       "procedure", "unique", "default",  "drop",   "exec",     "foreign",
      "insert", "primary", "rownum",     "into",      "set",    "truncate", "update", "values"};
  const QString lower = text.toLower();
  QStringList found;
  for (const char* word : words) {
    // Digits and underscores count as parts of a word, so "offset" and "mark_deleted" yield
    // nothing while "SET x" yields "set". Each word is reported once, however often it occurs.
    const QRegularExpression pattern(QStringLiteral("(?<![A-Za-z0-9_])") + QLatin1String(word) +
                                     QStringLiteral("(?![A-Za-z0-9_])"));
    if (pattern.match(lower).hasMatch()) found << QLatin1String(word);
  }
  return found;
}

QCoro::Task<bool> checkTableExistence(LocalDB& db, QString table) {
  if (table.isEmpty()) co_return false;
  co_return co_await db.checkTableIsExist(table);
}

QCoro::Task<QSet<QString>> tableColumns(LocalDB& db, QString table) {
  QSet<QString> columns;
  // The failure is kept for after the handler, because C++ allows no co_await inside a catch
  // block. The set is then still empty, so checkFieldExistence answers false for a failed read
  // too.
  std::exception_ptr error;
  try {
    if (co_await checkTableExistence(db, table)) columns = co_await db.getTableColumns(table);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("CoreServerFunctions"),
                                        QStringLiteral("checkFieldExistence"));
  }
  co_return columns;
}

QCoro::Task<bool> checkFieldExistence(LocalDB& db, QString table, QString column) {
  const QSet<QString> columns = co_await tableColumns(db, std::move(table));
  co_return columns.contains(column);
}

QString tableName(const Json& body) {
  if (!body.is_object()) return QString();
  const auto table = body.find("table");
  if (table == body.end() || !table->is_string()) return QString();
  return json::qs(table->get<std::string>());
}

QCoro::Task<QString> requireTable(LocalDB& db, QString name) {
  // Named before the test: g++ 12 loses the frame of a coroutine that awaits
  // in a condition and declares no variable (docs/coroutines.md).
  const bool exists = !name.isEmpty() && co_await checkTableExistence(db, name);
  if (!exists) {
    throw BadResponseError{BadResponseType::checkTableName, QString()};
  }
  co_return name;
}

void requireBody(const QByteArray& body) {
  // A body of nothing but whitespace counts as empty; one that is not JSON passes here and fails
  // in decode.
  if (body.trimmed().isEmpty()) throw BadResponseError{BadResponseType::checkTableName, QString()};
}

bool isUploadTable(const QString& table) {
  return SyncLocalServer::tableNamesToServerSync().contains(table);
}

QString quoted(const QString& name) {
  QString inner = name;
  // The name a"b comes out as "a""b", which SQL reads as one identifier.
  inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString replyDateTime(const QDateTime& time) {
  // Hours, minutes and seconds carry no leading zero: 09:05:03 is written 9:5:3.
  return time.toString(QStringLiteral("yyyy-MM-dd H:m:s"));
}

Json pageReply(qint64 lastPage, const QDateTime& now, Json data) {
  Json reply = Json::object();
  reply["lastPage"] = lastPage;
  reply["datetime"] = json::utf8(replyDateTime(now));
  reply["timestamp"] = now.toSecsSinceEpoch();
  reply["data"] = std::move(data);
  return reply;
}

std::optional<qint64> wholeNumber(const Json& value) {
  if (value.is_null()) return std::nullopt;
  // Anything but a JSON integer goes through its text: " 12 " gives 12, while "1.5" and the real
  // 1.0 (text "1.0") give none.
  if (value.is_number_integer()) return value.get<qint64>();
  bool ok = false;
  const qint64 number = json::textForm(value).trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return number;
}

qint64 pageOffset(qint64 limit, qint64 page) {
  qint64 offset = 0;
  // Pages count from zero: with a limit of 50, page 0 starts at 0 and page 2 at 100.
  if (__builtin_mul_overflow(limit, page, &offset)) throw std::invalid_argument("page * limit is out of range");
  return offset;
}

bool checkInternet() {
  const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
  for (const QNetworkInterface& interface : interfaces) {
    const QNetworkInterface::InterfaceFlags flags = interface.flags();
    // The loopback is left out because it is normally up without any network. True tells of a
    // running interface, not that a remote host answers.
    if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
        !flags.testFlag(QNetworkInterface::IsLoopBack)) {
      return true;
    }
  }
  return false;
}

Json idArgs(const QString& id) {
  Json args = Json::array();
  args.push_back(json::utf8(id));
  return args;
}

Json decode(const QByteArray& body) {
  return Json::parse(body.constBegin(), body.constEnd());
}

Json decode(const QString& body) {
  const QByteArray bytes = body.toUtf8();
  return decode(bytes);
}

}  // namespace CoreServerFunctions
