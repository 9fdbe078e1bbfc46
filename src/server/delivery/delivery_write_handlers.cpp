/*
 * Creates and updates delivery requests with their lines. Both handlers go the same way: check the
 * delivery right, parse the whole body, check the rows against the table columns, establish the
 * writer, write everything in one transaction, then read the record back, notify and reply. They
 * differ in what they write: creation inserts normalised rows, while an update takes the request
 * as sent and decides line by line between insert and update. One SocketNotice runs through it
 * all, carrying the writer into the writes and the sockets to the notification.
 */
#include "server/delivery/delivery_write_handlers.h"

#include <stdexcept>

#include "core/json/json.h"
#include "data/db/local_db.h"
#include "server/core/bad_response.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/core/server_writes.h"
#include "server/core/write_rights.h"
#include "server/delivery/delivery_data.h"
#include "server/model/delivery_records.h"

namespace {

const QString kRequests = QStringLiteral("df_request");
const QString kTfLines = QStringLiteral("tf_request");

// `lines` and `sentLines` run in parallel: index i is the same line in both, and the update relies
// on this to see which fields the caller really sent.
struct DeliveryWrite {
  Json request;  // the row to write
  QString id;
  std::vector<Json> lines;      // normalised, each with its request
  std::vector<Json> sentLines;  // as sent
};

// Parses and checks without touching the database. The id is taken from the normalised request
// even when `asSent` keeps the original for writing. A tf_request that is missing or not a list is
// an error, whereas an empty list is accepted.
QCoro::Task<DeliveryWrite> readWrite(LocalServerRequest request, bool asSent) {
  CoreServerFunctions::requireBody(request.body);
  const Json body =
      CoreServerFunctions::decode(CoreServerFunctions::replaceNowToDate(QString::fromUtf8(request.body)));
  if (!body.is_object()) throw std::invalid_argument("the body must be an object");
  const Json sent = body.value("df_request", Json());
  const Json normalised = DfRequestRemote::fromJson(sent);
  DeliveryWrite write;
  write.id = json::text(normalised, "id");
  if (write.id.isEmpty()) throw BadResponseError{BadResponseType::idIsInvalid, kRequests};
  write.request = asSent ? sent : normalised;
  const Json lines = body.value("tf_request", Json());
  if (!lines.is_array()) throw std::invalid_argument("tf_request must be a list");
  // Every line is checked before anything is written: a bad line stores nothing.
  for (const Json& sentLine : lines) {
    Json line = TfRequestRemote::fromJson(sentLine);
    if (json::text(line, "id").isEmpty()) throw BadResponseError{BadResponseType::idIsInvalid, kTfLines};
    write.lines.push_back(std::move(line));
    write.sentLines.push_back(sentLine);
  }
  co_return write;
}

// Runs after the transaction, so the reply shows the rows as stored, not as sent. The record is
// read before the notice goes out: if that read throws, nobody is notified.
QCoro::Task<LocalServerReply> answer(const LocalServerServices& services, const SocketNotice& notice,
                                     QString id, QString status) {
  const Json record = co_await getDeliveryData(services.db(), id);
  co_await services.notify(notice.dataSocket, status, notice.detailSocket);
  co_return LocalServerReply::json(record);
}

}  // namespace

QCoro::Task<LocalServerReply> AddDeliveryHandler::handle(const LocalServerServices& services,
                                                         LocalServerRequest request) {
  // The token is taken out first, because the request is moved into readWrite below and the writer
  // is established only after that.
  const QString token = request.bearerToken();
  co_await WriteRights::requireDeliveryRight(services, token, kRequests);
  DeliveryWrite write = co_await readWrite(std::move(request), false);
  const QSet<QString> requestColumns = co_await CoreServerFunctions::tableColumns(services.db(), kRequests);
  const QSet<QString> lineColumns = co_await CoreServerFunctions::tableColumns(services.db(), kTfLines);
  ServerWrites::checkRow(kRequests, write.request, requestColumns);
  for (Json& line : write.lines) {
    // Every line is tied to the request being created, whatever request_id it came with, and this
    // comes before the check so that the row checked is the row written.
    line["request_id"] = json::utf8(write.id);
    ServerWrites::checkRow(kTfLines, line, lineColumns);
  }
  SocketNotice notice;
  // Establishing the writer needs its own database reads, so it is done before the transaction
  // opens.
  notice.writer = co_await WriterClaims::of(services, token);
  // Request and lines are stored together: an exception from any insert ends the transaction for
  // all of them.
  co_await services.db().transaction<void>([&](LocalTransaction& txn) -> QCoro::Task<> {
    ServerWrites::customInsert(txn, notice, kRequests, write.request, requestColumns);
    for (const Json& line : write.lines) ServerWrites::customInsert(txn, notice, kTfLines, line, lineColumns);
    co_return;
  });
  co_return co_await answer(services, notice, write.id, QStringLiteral("created"));
}

QCoro::Task<LocalServerReply> UpdateDeliveryHandler::handle(const LocalServerServices& services,
                                                            LocalServerRequest request) {
  const QString token = request.bearerToken();
  co_await WriteRights::requireDeliveryRight(services, token, kRequests);
  DeliveryWrite write = co_await readWrite(std::move(request), true);
  const QSet<QString> requestColumns = co_await CoreServerFunctions::tableColumns(services.db(), kRequests);
  const QSet<QString> lineColumns = co_await CoreServerFunctions::tableColumns(services.db(), kTfLines);
  ServerWrites::checkRow(kRequests, write.request, requestColumns);
  for (Json& line : write.lines) ServerWrites::checkRow(kTfLines, line, lineColumns);
  SocketNotice notice;
  notice.writer = co_await WriterClaims::of(services, token);
  co_await services.db().transaction<void>([&](LocalTransaction& txn) -> QCoro::Task<> {
    ServerWrites::customUpdate(txn, notice, kRequests, write.request, QStringLiteral("id = ?"),
                               CoreServerFunctions::idArgs(write.id), requestColumns);
    for (size_t i = 0; i < write.lines.size(); ++i) {
      Json line = write.lines[i];
      const QString lineId = json::text(line, "id");
      // Looked up inside the transaction, line by line, so a line id repeated in the body is
      // inserted the first time and updated the second.
      const bool exists =
          !txn.rawQuery(QStringLiteral("select id from tf_request where tf_request.id=? limit 1"),
                        CoreServerFunctions::idArgs(lineId))
               .empty();
      if (!exists) {
        // A new line joins the request being updated, even if it names another.
        line["request_id"] = json::utf8(write.id);
        ServerWrites::customInsert(txn, notice, kTfLines, line, lineColumns);
        continue;
      }
      // The sent form is consulted because the normalised line does not show whether request_id
      // was given. A line sent with a request_id that is not null is written with it.
      const Json& sent = write.sentLines[i];
      // A line sent without its request stays with the one it has.
      if (!sent.contains("request_id") || sent["request_id"].is_null()) line.erase("request_id");
      ServerWrites::customUpdate(txn, notice, kTfLines, line, QStringLiteral("id = ?"),
                                 CoreServerFunctions::idArgs(lineId), lineColumns);
    }
    co_return;
  });
  co_return co_await answer(services, notice, write.id, QStringLiteral("updated"));
}
