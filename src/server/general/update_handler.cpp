#include "server/general/update_handler.h"

#include <stdexcept>

#include "core/clock.h"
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

// A change time as the clients and the back office write it ("2026-01-15
// 08:00:00", with or without a "T" and fractions); none for anything else.
std::optional<QDateTime> updateChangeTimeOf(const QString& text) {
  QString iso = text.trimmed();
  if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
  QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
  if (!at.isValid()) at = QDateTime::fromString(iso, Qt::ISODate);
  if (!at.isValid()) return std::nullopt;
  return at;
}

}  // namespace

QCoro::Task<LocalServerReply> UpdateHandler::handle(const LocalServerServices& services,
                                                    LocalServerRequest request) {
  CoreServerFunctions::requireBody(request.body);
  const Json body =
      CoreServerFunctions::decode(CoreServerFunctions::replaceNowToDate(QString::fromUtf8(request.body)));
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
  const QString now = Clock::instance().nowText();
  // The version each row was read at: a change made to an older one than
  // the server holds would undo what another client wrote since.
  std::vector<QString> readAt;
  for (Row& row : rows) {
    if (!row.is_object() || !row.contains("id") || row["id"].is_null()) {
      throw LocalException(table + QStringLiteral(". id is invalid"), QStringLiteral("update"));
    }
    SecretColumns::dropNullSecrets(table, row);
    const Json sentVersion = row.value("dtedit", Json());
    const QString version = sentVersion.is_string() ? json::qs(sentVersion.get<std::string>()).trimmed()
                                                    : QString();
    // The version the row was read at decides whether the change may be
    // made: one that reads as no time cannot, and is refused.
    if (stamped && !version.isEmpty() && !updateChangeTimeOf(version)) {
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
      for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        Json args = Json::array();
        args.push_back(json::utf8(json::textForm(row["id"])));
        if (stamped && !readAt[i].isEmpty()) {
          const Rows held = txn.rawQuery(
              QStringLiteral("SELECT dtedit FROM ") + quotedTable + QStringLiteral(" WHERE id = ?"), args);
          const std::optional<QDateTime> stored =
              held.empty() ? std::nullopt : updateChangeTimeOf(json::text(held.front(), "dtedit"));
          const std::optional<QDateTime> read = updateChangeTimeOf(readAt[i]);
          if (stored && read && *read < *stored) {
            notice.seal.refused = BadResponseError{BadResponseType::badRequest,
                                                   table + QStringLiteral(" ") + json::textForm(row["id"]) +
                                                       QStringLiteral(" changed since it was read")};
            throw LocalException(notice.seal.refused->text, QStringLiteral("update"));
          }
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
