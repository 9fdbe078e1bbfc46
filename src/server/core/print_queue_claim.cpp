#include "server/core/print_queue_claim.h"

#include "core/clock.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "data/models/print_queue.h"
#include "server/core/core_server_functions.h"
#include "server/core/server_writes.h"
#include "server/core/socket_notice.h"
#include "server/local_server_tokens.h"

namespace PrintQueueClaim {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A job is taken when nobody holds it or its claim went stale. Its holder
// taking it again keeps the claim's time: only a new claim dates it, so no
// terminal holds a job for good by claiming it over and over.
QString condition() {
  const QString by = CoreServerFunctions::quoted(QLatin1String(PrintQueue::claimedByColumn));
  const QString at = CoreServerFunctions::quoted(QLatin1String(PrintQueue::claimedAtColumn));
  return QStringLiteral("id = ? AND printed_dt IS NULL AND (") + by + QStringLiteral(" IS NULL OR ") + by +
         QStringLiteral(" = '' OR ") + at + QStringLiteral(" IS NULL OR ") + at + QStringLiteral(" < ?)");
}

QString heldBy(const Row& row) {
  const QString holder = json::text(row, PrintQueue::claimedByColumn);
  return holder == QLatin1String("null") ? QString() : holder;
}

bool emptyText(const Json& value) {
  const QString text = value.is_null() ? QString() : json::textForm(value);
  return text.isEmpty() || text == QLatin1String("null");
}

// What a print result writes; the rest of a job is its content, written
// when the job is made.
bool resultColumn(const std::string& column) {
  return column == "printed_dt" || column == "attempt_count" || column == "last_result" ||
         column == "start_print_dt";
}
bool contentColumn(const std::string& column) {
  return column == "print_data_text" || column == "print_data_img" || column == "printer_id" ||
         column == "document_type" || column == "document_number" || column == "drawer_need_open" ||
         column == "wp_id" || column == "device_sn" || column == "is_print_server";
}

[[noreturn]] void jobRefused(const QString& table, const QString& why) {
  throw LocalException(table + QStringLiteral(": ") + why, QStringLiteral("update"));
}

}  // namespace

QCoro::Task<QString> claimantOf(LocalDB& db, QString token, QString device) {
  const QString employee = co_await LocalServerTokens::employeeOf(db, token);
  if (!employee.isEmpty()) co_return QStringLiteral("employee ") + employee + QLatin1Char('/') + device;
  const QString workplace = co_await LocalServerTokens::workplaceOf(db, token);
  if (!workplace.isEmpty()) co_return QStringLiteral("workplace ") + workplace + QLatin1Char('/') + device;
  co_return QString();
}

QCoro::Task<> checkJobWrite(LocalDB& db, QString table, Rows rows, bool creating, QString token) {
  if (table.compare(QLatin1String(PrintQueue::table), Qt::CaseInsensitive) != 0) co_return;
  for (const Row& row : rows) {
    if (!row.is_object()) continue;
    if (row.contains(PrintQueue::claimedByColumn) || row.contains(PrintQueue::claimedAtColumn))
      jobRefused(table, QStringLiteral("a claim is taken only by claiming the job"));
    if (creating) continue;
    Json args = Json::array();
    args.push_back(json::utf8(json::textForm(row.value("id", Json()))));
    const Rows held = co_await db.rawQuery(QStringLiteral("SELECT * FROM print_queue WHERE id = ?"), args);
    if (held.empty()) continue;
    const Row& stored = held.front();
    bool writesResult = false;
    for (auto it = row.begin(); it != row.end(); ++it) {
      const bool same = emptyText(*it) ? emptyText(stored.value(it.key(), Json()))
                                       : json::textForm(*it) == json::text(stored, it.key().c_str());
      if (same) continue;
      if (contentColumn(it.key()) && !emptyText(*it))
        jobRefused(table, QStringLiteral("a print job's content is written only when the job is made"));
      if (resultColumn(it.key())) writesResult = true;
    }
    if (!writesResult) continue;
    const QString holder = heldBy(stored);
    // Only the terminal that claimed a job writes its print result: its
    // claim names the token it claimed with.
    const QString caller = co_await claimantOf(db, token, QString());
    if (holder.isEmpty() || caller.isEmpty() || !holder.startsWith(caller))
      jobRefused(table, QStringLiteral("only the terminal that claimed a job marks it printed"));
  }
}

bool isClaim(const QString& table, const Rows& rows) {
  return table == QLatin1String(PrintQueue::table) && rows.size() == 1 && rows.front().is_object() &&
         rows.front().contains(PrintQueue::claimedByColumn);
}

QCoro::Task<LocalServerReply> handle(LocalDB& db, Row row, QSet<QString> columns, QString token) {
  const QString table = QLatin1String(PrintQueue::table);
  const Json id = row.value("id", Json());
  const QString device = json::textForm(row.value(PrintQueue::claimedByColumn, Json()));
  if (id.is_null() || device.isEmpty() || row.size() != 2) {
    throw LocalException(table + QStringLiteral(": a claim names the job and the terminal only"),
                         QStringLiteral("update"));
  }
  // The claim is stamped with who claims it, as the token says.
  const QString claimant = co_await claimantOf(db, token, device);
  if (claimant.isEmpty()) jobRefused(table, QStringLiteral("a claim needs a terminal's sign-in"));
  const QDateTime now = Clock::instance().now();
  Row values = Json::object();
  values[PrintQueue::claimedByColumn] = json::utf8(claimant);
  values[PrintQueue::claimedAtColumn] = json::utf8(now.toString(kTimeFormat));
  Json args = Json::array();
  args.push_back(json::utf8(json::textForm(id)));
  args.push_back(json::utf8(now.addSecs(-kTimeoutSeconds).toString(kTimeFormat)));
  const Rows before = co_await db.rawQuery(
      QStringLiteral("SELECT * FROM print_queue WHERE id = ? AND printed_dt IS NULL"), Json::array({args[0]}));
  if (!before.empty() && heldBy(before.front()) == claimant) {
    // Its holder takes it again, to retry a print that failed.
    Json reply = Json::object();
    reply["message"] = "success";
    reply["data"] = CoreServerFunctions::dataQueryConvert(before).front();
    co_return LocalServerReply::json(reply);
  }

  const Rows claimed = co_await db.transaction<Rows>([&](LocalTransaction& txn) -> QCoro::Task<Rows> {
    SocketNotice unsent;
    if (ServerWrites::customUpdate(txn, unsent, table, values, condition(), args, columns) == 0)
      co_return Rows{};
    co_return txn.rawQuery(
        QStringLiteral("SELECT * FROM ") + CoreServerFunctions::quoted(table) + QStringLiteral(" WHERE id=?"),
        Json::array({args[0]}));
  });

  Json reply = Json::object();
  reply["message"] = "success";
  reply["data"] = claimed.empty() ? Json::array() : CoreServerFunctions::dataQueryConvert(claimed).front();
  co_return LocalServerReply::json(reply);
}

}  // namespace PrintQueueClaim
