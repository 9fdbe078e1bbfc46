#include "server/general/update_handler.h"

#include <stdexcept>

#include "core/clock.h"
#include "core/values/change_time.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "data/db/local_db.h"
#include "server/core/bad_response.h"
#include "server/core/core_server_functions.h"
#include "server/core/secret_columns.h"
#include "server/core/local_server_services.h"
#include "server/core/print_queue_claim.h"
#include "server/core/server_writes.h"
#include "server/core/socket_notice.h"
#include "server/core/write_rights.h"
#include "server/order/closed_orders.h"


namespace {

// Per row of the sent "data" (one row or a list), whether its `dtedit` is a
// spelling of "now()", which the body's decoding turns into the server's
// time.
std::vector<bool> versionsNamedNow(const QString& sentText) {
  std::vector<bool> named;
  if (!sentText.contains(QLatin1String("now()"), Qt::CaseInsensitive)) return named;
  const Json sent = CoreServerFunctions::decode(sentText);
  const Json data = sent.is_object() ? sent.value("data", Json()) : Json();
  const auto isNow = [](const Json& row) {
    const Json at = row.is_object() ? row.value("dtedit", Json()) : Json();
    return at.is_string() &&
           json::qs(at.get<std::string>()).trimmed().compare(QLatin1String("now()"), Qt::CaseInsensitive) == 0;
  };
  if (data.is_object()) named.push_back(isNow(data));
  if (data.is_array()) {
    for (const Json& row : data) named.push_back(isNow(row));
  }
  return named;
}

// The changes that terminals make to rows they read from this server and
// keep no copy of, an order's deletion mark and a shift's close, name no
// version yet: they are taken without one. Any other change of those rows
// names the version it was made to.
bool takenWithoutVersion(const QString& table, const Row& row) {
  static const QSet<QString> mark = {QStringLiteral("id"), QStringLiteral("mark_deleted"), QStringLiteral("dtedit")};
  static const QSet<QString> close = {QStringLiteral("id"),      QStringLiteral("idlink"),
                                      QStringLiteral("closed"),  QStringLiteral("dtclosed"),
                                      QStringLiteral("dtedit"),  QStringLiteral("idautomated_point")};
  const QSet<QString>* shape = table.compare(QLatin1String("d_order"), Qt::CaseInsensitive) == 0     ? &mark
                               : table.compare(QLatin1String("d_changes"), Qt::CaseInsensitive) == 0 ? &close
                                                                                                     : nullptr;
  if (!shape || !row.is_object()) return false;
  for (auto it = row.begin(); it != row.end(); ++it) {
    if (!shape->contains(json::qs(it.key()))) return false;
  }
  return true;
}

[[noreturn]] void refuseStale(SocketNotice& notice, const QString& table, const Row& row) {
  notice.seal.refused = BadResponseError{
      BadResponseType::badRequest,
      table + QStringLiteral(" ") + json::textForm(row["id"]) + QStringLiteral(" changed since it was read")};
  throw LocalException(notice.seal.refused->text, QStringLiteral("update"));
}

}  // namespace

QCoro::Task<LocalServerReply> UpdateHandler::handle(const LocalServerServices& services,
                                                    LocalServerRequest request) {
  CoreServerFunctions::requireBody(request.body);
  const QString sentText = QString::fromUtf8(request.body);
  const Json body = CoreServerFunctions::decode(CoreServerFunctions::replaceNowToDate(sentText));
  if (!body.is_object()) throw std::invalid_argument("the body must be an object");
  const QString asked = CoreServerFunctions::tableName(body);
  const QString table = co_await CoreServerFunctions::requireTable(services.db(), asked);
  const Json data = body.value("data", Json());
  Rows rows;
  if (data.is_object())
    rows.push_back(data);
  else if (data.is_array())
    rows.assign(data.begin(), data.end());
  else
    throw std::invalid_argument("data must be a row or a list of rows");
  if (rows.empty())
    throw LocalException(table + QStringLiteral(": nothing to update"), QStringLiteral("update"));
  co_await WriteRights::require(services, request.bearerToken(), table, WriteRights::Operation::update, rows);
  const ClosedOrders::Change closing = co_await ClosedOrders::ofRows(services.db(), table, rows, false);
  co_await ClosedOrders::require(services, request.bearerToken(), closing, QString());
  SocketNotice notice;
  notice.seal.grant = co_await ClosedOrders::grantOf(services, request.bearerToken(), closing);
  notice.writer = co_await WriterClaims::of(services, request.bearerToken());
  if (ClosedOrderSeal::orderColumn(table))
    notice.seal.tableRoute = co_await WriteRights::mayChangePrices(services, request.bearerToken());

  const QSet<QString> columns = co_await CoreServerFunctions::tableColumns(services.db(), table);
  if (PrintQueueClaim::isClaim(table, rows))
    co_return co_await PrintQueueClaim::handle(services.db(), rows.front(), columns, request.bearerToken());
  rows = co_await PrintQueueClaim::checkJobWrite(services.db(), table, rows, false, request.bearerToken());
  const bool upload = CoreServerFunctions::isUploadTable(table);
  const bool stamped = columns.contains(QStringLiteral("dtedit"));
  // A print job's writes are held to its claim, which only the claim's
  // holder renews and ends, not to a version; a printer's report of when it
  // last answered overwrites nothing anyone wrote, and each terminal's
  // report would be stale after another's.
  const bool versioned = stamped && table.compare(QLatin1String("print_queue"), Qt::CaseInsensitive) != 0 &&
                         !WriteRights::onlyStampsPrinterOnline(table.toLower(), rows);
  const std::vector<bool> nowNamed = stamped ? versionsNamedNow(sentText) : std::vector<bool>();
  const QString now = Clock::instance().nowText();
  // The version each row was read at: a change made to an older one than
  // the server holds would undo what another client wrote since.
  std::vector<QString> readAt;
  const Rows sentRows = rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (!row.is_object() || !row.contains("id") || row["id"].is_null()) {
      throw LocalException(table + QStringLiteral(". id is invalid"), QStringLiteral("update"));
    }
    SecretColumns::dropNullSecrets(table, row);
    const Json sentVersion = row.value("dtedit", Json());
    // "now()" names no version the row was read at: it would pass any.
    const bool named = sentVersion.is_string() && !(i < nowNamed.size() && nowNamed[i]);
    const QString version = named ? json::qs(sentVersion.get<std::string>()).trimmed() : QString();
    // The version the row was read at decides whether the change may be
    // made: one that reads as no time cannot, and is refused.
    if (stamped && !version.isEmpty() && !ChangeTime::parse(version)) {
      co_return badResponse(BadResponseType::badRequest,
                            table + QStringLiteral(" ") + json::textForm(row["id"]) +
                                QStringLiteral(": the change time the row was read at is no time"));
    }
    readAt.push_back(version);
    if (upload) row["idlink"] = "-1";
    if (stamped) row["dtedit"] = json::utf8(now);
    ServerWrites::checkRow(table, row, columns);
  }

  const bool endsTokens = table.compare(QLatin1String("s_employee"), Qt::CaseInsensitive) == 0;
  // Every row changes, or none does and nobody hears of it.
  const QString quotedTable = CoreServerFunctions::quoted(table);
  Row first;
  std::exception_ptr failed;
  try {
    first = co_await services.db().transaction<Row>([&](LocalTransaction& txn) -> QCoro::Task<Row> {
      std::optional<Row> firstRow;
      std::optional<Row> staleRow;
      for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        Json args = Json::array();
        args.push_back(json::utf8(json::textForm(row["id"])));
        bool stale = false;
        if (versioned) {
          const Rows held = txn.rawQuery(
              QStringLiteral("SELECT dtedit FROM ") + quotedTable + QStringLiteral(" WHERE id = ?"), args);
          const std::optional<QDateTime> stored =
              held.empty() ? std::nullopt : ChangeTime::parse(json::text(held.front(), "dtedit"));
          const std::optional<QDateTime> read = ChangeTime::parse(readAt[i]);
          // A change that names no version is made to an unknown one, as
          // stale as an older one. It is refused once the request's other
          // checks have had their say, so that a change refused for what it
          // writes is told why.
          stale = stored && (read ? *read < *stored : !takenWithoutVersion(table, sentRows[i]));
        }
        if (endsTokens && row.contains("password")) {
          // A new password or PIN ends the token issued with the old one.
          Json ending = args;
          ending.push_back(row["password"]);
          txn.rawUpdate(
              QStringLiteral("UPDATE s_employee SET cookie_key = NULL WHERE id = ? AND password IS NOT ?"),
              ending);
        }
        // A deleted employee, or one no longer a user, holds no token: being
        // restored later does not bring the old one back.
        const auto flag = [&row](const char* key) {
          return row.contains(key) ? json::textForm(row[key]).trimmed() : QString();
        };
        if (endsTokens && (flag("mark_deleted") == QLatin1String("1") ||
                           (row.contains("isuser") && flag("isuser") != QLatin1String("1")))) {
          txn.rawUpdate(QStringLiteral("UPDATE s_employee SET cookie_key = NULL WHERE id = ?"), args);
        }
        ServerWrites::customUpdate(txn, notice, table, row, QStringLiteral("id = ?"), args, columns);
        if (stale && !staleRow) staleRow = row;
        const Rows back = txn.rawQuery(
            QStringLiteral("SELECT * FROM ") + quotedTable + QStringLiteral(" where id=?"), args);
        if (!firstRow) {
          if (back.empty()) {
            throw LocalException(table + QStringLiteral(": no row with the id ") + json::textForm(row["id"]),
                                 QStringLiteral("update"));
          }
          firstRow = CoreServerFunctions::dataQueryConvert(back).front();
        }
      }
      ServerWrites::finish(txn, notice);
      if (staleRow) refuseStale(notice, table, *staleRow);
      co_return Row(*firstRow);
    });
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) {
    ServerWrites::throwIfRefused(notice);
    std::rethrow_exception(failed);
  }

  co_await services.notify(notice.dataSocket, QStringLiteral("updated"), notice.detailSocket);
  Json reply = Json::object();
  reply["message"] = "success";
  reply["data"] = SecretColumns::withoutSecrets(table, std::move(first));
  co_return LocalServerReply::json(reply);
}
