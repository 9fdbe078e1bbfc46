#include "server/general/create_handler.h"

#include "core/clock.h"

#include <QDebug>

#include <stdexcept>

#include "core/errors/exception_utils.h"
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
#include "server/general/back_office_shift.h"
#include "server/order/closed_orders.h"

namespace {

Rows rowsOf(const Json& data) {
  if (data.is_object()) return Rows(1, data);
  if (!data.is_array()) throw std::invalid_argument("data must be a row or a list of rows");
  return Rows(data.begin(), data.end());
}

// An open shift of the same sales point (of the same workplace when the
// point keeps shifts per workplace), other than the row itself.
const char* const kOpenShiftQuery =
    "SELECT c.id FROM d_changes c WHERE c.idautomated_point = ? AND c.id <> ? "
    "AND coalesce(c.mark_deleted, '0') <> '1' AND (c.dtclosed IS NULL OR c.dtclosed IN ('', 'null')) "
    "AND (coalesce(CAST((SELECT p.divChangeWorkplace FROM s_automated_point p WHERE p.id = c.idautomated_point) "
    "AS INTEGER), 0) <> 1 OR c.idworkplace = ?) LIMIT 1";

bool opensShift(const Row& row) {
  const auto closedAt = row.find("dtclosed");
  if (closedAt == row.end() || closedAt->is_null()) return true;
  const QString text = json::textForm(*closedAt);
  return text.isEmpty() || text == QLatin1String("null");
}

// One sales point has one open shift: a second one would take the floor's
// open orders out of sight.
bool secondOpenShift(LocalTransaction& txn, const Row& row) {
  if (!opensShift(row)) return false;
  Json args = Json::array();
  args.push_back(json::text(row, "idautomated_point").toStdString());
  args.push_back(json::text(row, "id").toStdString());
  args.push_back(json::text(row, "idworkplace").toStdString());
  return !txn.rawQuery(QString::fromLatin1(kOpenShiftQuery), args).empty();
}

// The back office's open shift of the sales point becomes the server's
// before it opens one: the check below then refuses a second one. Without
// an answer from the back office the server opens its own, as it must to
// trade through an outage.
QCoro::Task<> takeBackOfficeShift(const LocalServerServices& services, Row row) {
  std::exception_ptr failed;
  try {
    co_await BackOfficeShift::takeOpenOne(services, std::move(row));
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) qWarning().noquote() << "the back office's open shift could not be read:" << ExceptionUtils::describe(failed);
}

}  // namespace

QCoro::Task<LocalServerReply> CreateHandler::handle(const LocalServerServices& services,
                                                    LocalServerRequest request) {
  CoreServerFunctions::requireBody(request.body);
  const QString text = CoreServerFunctions::replaceNowToDate(QString::fromUtf8(request.body));
  const Json body = CoreServerFunctions::decode(text);
  if (!body.is_object()) throw std::invalid_argument("the body must be an object");
  const QString asked = CoreServerFunctions::tableName(body);
  const QString table = co_await CoreServerFunctions::requireTable(services.db(), asked);
  Rows rows = rowsOf(body.value("data", Json()));
  co_await WriteRights::require(services, request.bearerToken(), table, WriteRights::Operation::create, rows);
  const ClosedOrders::Change closing = co_await ClosedOrders::ofRows(services.db(), table, rows, false);
  co_await ClosedOrders::require(services, request.bearerToken(), closing, QString());
  SocketNotice notice;
  notice.seal.grant = co_await ClosedOrders::grantOf(services, request.bearerToken(), closing);
  notice.writer = co_await WriterClaims::of(services, request.bearerToken());
  if (ClosedOrderSeal::orderColumn(table))
    notice.seal.tableRoute = co_await WriteRights::mayChangePrices(services, request.bearerToken());
  rows = co_await PrintQueueClaim::checkJobWrite(services.db(), table, rows, true, request.bearerToken());
  const QSet<QString> columns = co_await CoreServerFunctions::tableColumns(services.db(), table);
  const bool hasIdout = columns.contains(QStringLiteral("idout"));
  const bool hasMark = columns.contains(QStringLiteral("mark_deleted"));
  if (static_cast<int>(rows.size()) > kMaxRows) co_return badResponse(BadResponseType::maxRecords, table);
  if (rows.empty()) co_return badResponse(BadResponseType::badRequest);

  const bool upload = CoreServerFunctions::isUploadTable(table);
  // A new row's version is the time this server stored it: a client's clock
  // (or a far future it names) never decides which later change is stale.
  const bool stamped = columns.contains(QStringLiteral("dtedit"));
  const std::string now = json::utf8(Clock::instance().nowText());
  for (Row& row : rows) {
    if (!row.is_object() || !row.contains("id")) {
      throw LocalException(table + QStringLiteral(". id is invalid"), QStringLiteral("transaction"));
    }
    if (upload) row["idlink"] = "0";
    if (stamped) row["dtedit"] = now;
    if (hasIdout) row["idout"] = nullptr;  // numbered inside the transaction
    // Readers (the order engine's totals among them) ask `mark_deleted = 0`,
    // which a missing mark never meets: a new row is live, as the back
    // office stores it.
    if (hasMark && !row.contains("mark_deleted")) row["mark_deleted"] = "0";
    ServerWrites::checkRow(table, row, columns);
  }

  if (table == QLatin1String("d_changes")) {
    for (const Row& row : rows) {
      if (opensShift(row)) co_await takeBackOfficeShift(services, row);
    }
  }

  const QString quotedTable = CoreServerFunctions::quoted(table);
  Row first;
  bool shiftRefused = false;
  std::exception_ptr failed;
  try {
    first = co_await services.db().transaction<Row>([&](LocalTransaction& txn) -> QCoro::Task<Row> {
      std::optional<Row> firstRow;
      for (Row& row : rows) {
        if (table == QLatin1String("d_changes") && secondOpenShift(txn, row)) {
          shiftRefused = true;
          throw LocalException(QStringLiteral("a second open shift"), QStringLiteral("transaction"));
        }
        if (hasIdout) {
          // An empty table starts at 1.
          const Rows next =
              txn.rawQuery(QStringLiteral("SELECT coalesce(max(idout)+1, 1) as idout FROM ") + quotedTable);
          row["idout"] = json::utf8(json::textForm(next.front()["idout"]));
        }
        const std::optional<qint64> rowId = ServerWrites::customInsert(txn, notice, table, row, columns);
        Json args = Json::array();
        args.push_back(rowId.value_or(0));
        const Rows back = txn.rawQuery(
            QStringLiteral("SELECT * FROM ") + quotedTable + QStringLiteral(" where rowid=?"), args);
        if (back.empty())
          throw LocalException(table + QStringLiteral(": the created row was not found"),
                               QStringLiteral("transaction"));
        if (!firstRow) firstRow = CoreServerFunctions::dataQueryConvert(back).front();
      }
      ServerWrites::finish(txn, notice);
      co_return Row(*firstRow);
    });
  } catch (...) {
    failed = std::current_exception();
  }
  if (shiftRefused) co_return badResponse(BadResponseType::exception, QStringLiteral("A shift is already open for this sales point"));
  if (failed) {
    ServerWrites::throwIfRefused(notice);
    std::rethrow_exception(failed);
  }

  co_await services.notify(notice.dataSocket, QStringLiteral("created"), notice.detailSocket);
  Json reply = Json::object();
  reply["message"] = "success";
  reply["data"] = SecretColumns::withoutSecrets(table, std::move(first));
  co_return LocalServerReply::json(reply);
}
