#include "server/core/print_queue_claim.h"

#include "core/clock.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "data/models/print_queue.h"
#include "server/core/core_server_functions.h"
#include "server/core/server_writes.h"
#include "server/core/socket_notice.h"

namespace PrintQueueClaim {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString condition() {
  const QString by = CoreServerFunctions::quoted(QLatin1String(PrintQueue::claimedByColumn));
  const QString at = CoreServerFunctions::quoted(QLatin1String(PrintQueue::claimedAtColumn));
  // The claimant may take its own claim again: its next drain retries a job
  // whose print failed.
  return QStringLiteral("id = ? AND printed_dt IS NULL AND (") + by + QStringLiteral(" IS NULL OR ") + by +
         QStringLiteral(" = '' OR ") + by + QStringLiteral(" = ? OR ") + at + QStringLiteral(" IS NULL OR ") +
         at + QStringLiteral(" < ?)");
}

}  // namespace

QCoro::Task<> checkJobWrite(LocalDB& db, QString table, Rows rows, bool creating) {
  if (table.compare(QLatin1String(PrintQueue::table), Qt::CaseInsensitive) != 0) co_return;
  for (const Row& row : rows) {
    if (!row.is_object()) continue;
    if (row.contains(PrintQueue::claimedByColumn) || row.contains(PrintQueue::claimedAtColumn)) {
      throw LocalException(table + QStringLiteral(": a claim is taken only by claiming the job"),
                           QStringLiteral("update"));
    }
    const Json printed = row.value("printed_dt", Json());
    if (creating || printed.is_null() || json::textForm(printed).isEmpty() ||
        json::textForm(printed) == QLatin1String("null"))
      continue;
    Json args = Json::array();
    args.push_back(json::utf8(json::textForm(row.value("id", Json()))));
    const Rows held = co_await db.rawQuery(
        QStringLiteral("SELECT ") + CoreServerFunctions::quoted(QLatin1String(PrintQueue::claimedByColumn)) +
            QStringLiteral(" AS claimant FROM print_queue WHERE id = ?"),
        args);
    if (held.empty() || json::text(held.front(), "claimant").isEmpty() ||
        json::text(held.front(), "claimant") == QLatin1String("null")) {
      throw LocalException(table + QStringLiteral(": only the terminal that claimed a job marks it printed"),
                           QStringLiteral("update"));
    }
  }
}

bool isClaim(const QString& table, const Rows& rows) {
  return table == QLatin1String(PrintQueue::table) && rows.size() == 1 && rows.front().is_object() &&
         rows.front().contains(PrintQueue::claimedByColumn);
}

QCoro::Task<LocalServerReply> handle(LocalDB& db, Row row, QSet<QString> columns) {
  const QString table = QLatin1String(PrintQueue::table);
  const Json id = row.value("id", Json());
  const QString claimant = json::textForm(row.value(PrintQueue::claimedByColumn, Json()));
  if (id.is_null() || claimant.isEmpty() || row.size() != 2) {
    throw LocalException(table + QStringLiteral(": a claim names the job and the terminal only"),
                         QStringLiteral("update"));
  }
  const QDateTime now = Clock::instance().now();
  Row values = Json::object();
  values[PrintQueue::claimedByColumn] = json::utf8(claimant);
  values[PrintQueue::claimedAtColumn] = json::utf8(now.toString(kTimeFormat));
  Json args = Json::array();
  args.push_back(json::utf8(json::textForm(id)));
  args.push_back(json::utf8(claimant));
  args.push_back(json::utf8(now.addSecs(-kTimeoutSeconds).toString(kTimeFormat)));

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
