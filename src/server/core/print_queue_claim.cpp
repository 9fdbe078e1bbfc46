#include "server/core/print_queue_claim.h"

#include <optional>

#include "core/clock.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "data/models/print_queue.h"
#include "server/core/bad_response.h"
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

bool serverColumn(const std::string& column) {
  return column == PrintQueue::claimedByColumn || column == PrintQueue::claimedAtColumn ||
         column == PrintQueue::madeByColumn || column == PrintQueue::claimRenewalsColumn;
}

// The sign-in a token is: "employee 5", "workplace 3"; empty for a token
// that nobody holds.
QCoro::Task<QString> signInOf(LocalDB& db, QString token) {
  const QString employee = co_await LocalServerTokens::employeeOf(db, token);
  if (!employee.isEmpty()) co_return QStringLiteral("employee ") + employee;
  const QString workplace = co_await LocalServerTokens::workplaceOf(db, token);
  if (!workplace.isEmpty()) co_return QStringLiteral("workplace ") + workplace;
  co_return QString();
}

// Whether the workplace prints the venue's queue: its "print_queue_config"
// says so, or it has none (printing is the default).
QCoro::Task<bool> printsTheQueue(LocalDB& db, QString workplace) {
  Json args = Json::array();
  args.push_back(json::utf8(workplace));
  const Rows rows = co_await db.rawQuery(
      QStringLiteral(
          "SELECT key_value FROM c_base_config WHERE key_name = 'print_queue_config' AND wp_id = ? "
          "AND CAST(mark_deleted AS TEXT) IN ('0', '') ORDER BY rowid LIMIT 1"),
      args);
  if (rows.empty()) co_return true;
  const Json value = Json::parse(json::utf8(json::text(rows.front(), "key_value")), nullptr, false);
  if (!value.is_object()) co_return true;
  const auto found = value.find("this_wp_print_queue");
  co_return found == value.end() || (found->is_string() && found->get<std::string>() == "1");
}

// Why the caller may not claim the job; none when it may.
QCoro::Task<std::optional<QString>> claimRefusal(LocalDB& db, Row job, QString signIn, QString token) {
  const QString maker = json::text(job, PrintQueue::madeByColumn);
  const QString workplace = co_await LocalServerTokens::workplaceOf(db, token);
  if (json::text(job, "is_print_server") == QLatin1String("1")) {
    const bool known = !maker.isEmpty() && maker != QLatin1String("null");
    const bool itsMaker =
        known ? maker == signIn : !workplace.isEmpty() && json::text(job, "wp_id") == workplace;
    if (itsMaker) co_return std::nullopt;
    co_return QStringLiteral("a job printed at once is claimed only by the terminal that made it");
  }
  if (!workplace.isEmpty() && co_await printsTheQueue(db, workplace)) co_return std::nullopt;
  co_return QStringLiteral("only a workplace that prints the queue claims its jobs");
}

}  // namespace

QCoro::Task<QString> claimantOf(LocalDB& db, QString token, QString device) {
  const QString signIn = co_await signInOf(db, token);
  co_return signIn.isEmpty() ? QString() : signIn + QLatin1Char('/') + device;
}

QCoro::Task<Rows> checkJobWrite(LocalDB& db, QString table, Rows rows, bool creating, QString token) {
  if (table.compare(QLatin1String(PrintQueue::table), Qt::CaseInsensitive) != 0) co_return rows;
  const QSet<QString> columns = co_await CoreServerFunctions::tableColumns(db, table);
  const bool kept = columns.contains(QLatin1String(PrintQueue::madeByColumn)) &&
                    columns.contains(QLatin1String(PrintQueue::claimRenewalsColumn));
  const QString signIn = co_await signInOf(db, token);
  const bool employee = signIn.startsWith(QLatin1String("employee "));
  const QString now = Clock::instance().now().toString(kTimeFormat);
  for (Row& row : rows) {
    if (!row.is_object()) continue;
    for (auto it = row.begin(); it != row.end(); ++it) {
      if (serverColumn(it.key()))
        jobRefused(table, QStringLiteral("a claim is taken only by claiming the job"));
    }
    if (creating) {
      // A job is printed by the terminal that claims it; one stored as
      // printed already tells of a print no claim covered.
      if (row.contains("printed_dt") && !emptyText(row["printed_dt"])) {
        if (employee) jobRefused(table, QStringLiteral("a job is marked printed only by its print result"));
        row["printed_dt"] = json::utf8(now);
      }
      if (kept && !signIn.isEmpty()) row[PrintQueue::madeByColumn] = json::utf8(signIn);
      continue;
    }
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
    // claim names the sign-in it claimed with.
    if (holder.isEmpty() || signIn.isEmpty() || !holder.startsWith(signIn + QLatin1Char('/')))
      jobRefused(table, QStringLiteral("only the terminal that claimed a job marks it printed"));
    if (row.contains("printed_dt") && !emptyText(row["printed_dt"])) {
      row["printed_dt"] = json::utf8(now);
      continue;
    }
    // A failed attempt keeps the job with its holder for the next one, a
    // few times; then the claim runs out and another print server may try.
    if (!kept) continue;
    bool counted = false;
    const int renewals = json::text(stored, PrintQueue::claimRenewalsColumn).toInt(&counted);
    if (counted && renewals >= kMaxRenewals) continue;
    row[PrintQueue::claimedAtColumn] = json::utf8(now);
    row[PrintQueue::claimRenewalsColumn] = json::utf8(QString::number(counted ? renewals + 1 : 1));
  }
  co_return rows;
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
  if (!before.empty()) {
    const QString signIn = co_await signInOf(db, token);
    const std::optional<QString> refusal = co_await claimRefusal(db, before.front(), signIn, token);
    if (refusal) {
      throw BadResponseError{BadResponseType::badRequest, table + QStringLiteral(" ") + json::textForm(id) +
                                                              QStringLiteral(": ") + *refusal};
    }
  }
  if (columns.contains(QLatin1String(PrintQueue::claimRenewalsColumn)))
    values[PrintQueue::claimRenewalsColumn] = "0";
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
