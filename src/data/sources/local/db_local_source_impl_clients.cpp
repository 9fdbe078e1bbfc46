/*
 * Reads clients, notifications and payment types from the local SQLite database and turns the rows
 * into records. The SQL text and its bound arguments grow side by side, so each placeholder must
 * get its argument in the same order. Reads of lists go through loggedQuery, where a failed read
 * gives an empty list that looks just like no match. The lookup of a single client asks LocalDB
 * directly, so its failure goes on to the caller.
 */
#include "data/sources/local/db_local_source_impl.h"

#include "core/errors/logged.h"
#include "data/models/s_client.h"
#include "data/models/s_notification.h"
#include "data/models/s_types_payment.h"
#include "data/models/local_rows.h"

// Clients, notifications and payment types.

namespace {

using local_rows::oneArg;
using local_rows::recordsOf;

// Runs a read whose failure the caller only logs: no rows then.
QCoro::Task<Rows> loggedQuery(QString sql, Json args, QString method) {
  // The lambda refers to sql and args, which are taken by value so that they live in this
  // coroutine until the read is done.
  co_return co_await logged(QStringLiteral("DBLocalSourceImpl"), method, Rows{}, [&]() -> QCoro::Task<Rows> {
    co_return co_await LocalDB::instance().rawQuery(sql, args);
  });
}

// A column condition for one addressee: the row names it, or names nobody.
void addAddressee(QString& sql, Json& args, const char* column, const std::optional<QString>& value) {
  // Without a value no condition is added, so rows for every addressee in this column pass.
  if (!value) return;
  const QString name = QString::fromLatin1(column);
  // A column name cannot be bound, so it is pasted into the text and must be a fixed name from the
  // code. For to_ap_id and "7" a row passes with '7', null, '', '0' or 'null' in that column, but
  // not with '8'.
  sql += QStringLiteral(" AND (") + name + QStringLiteral(" = ? OR IFNULL(") + name +
         QStringLiteral(", '') IN ('', '0', 'null'))");
  args.push_back(json::utf8(*value));
}

}  // namespace

QCoro::Task<std::vector<SClient>> DBLocalSourceImpl::getClientsWithCondition(std::optional<QString> phone,
                                                                              std::optional<QString> email) {
  QString sql = QStringLiteral("SELECT * FROM s_clients AS cl WHERE cl.mark_deleted = 0 ");
  Json args = Json::array();
  // An empty string that is present still filters; only a missing optional leaves the condition
  // out. With neither given, every client not marked deleted is returned.
  if (phone) {
    sql += QStringLiteral(" AND cl.phone = ? ");
    args.push_back(json::utf8(*phone));
  }
  if (email) {
    sql += QStringLiteral(" AND cl.email = ? ");
    args.push_back(json::utf8(*email));
  }
  const Rows rows = co_await loggedQuery(sql, args, QStringLiteral("getClientsWithCondition"));
  co_return recordsOf<SClient>(rows);
}

QCoro::Task<std::optional<SClient>> DBLocalSourceImpl::getClientById(QString id) {
  // The deletion mark is not tested, so a client marked deleted is still found by id.
  const Rows rows = co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_clients WHERE id = ?"),
                                                          oneArg(id));
  if (rows.empty()) co_return std::nullopt;
  co_return SClient::fromJson(rows.front());
}

QCoro::Task<std::vector<SNotification>> DBLocalSourceImpl::getLocalNotifications(NotificationFilter filter) {
  QString sql = QStringLiteral(
      "SELECT id, table_name, table_row_id, idout, idlink, parentid, isgroup, name, from_ap_id, to_ap_id, "
      "from_wp_id, to_wp_id, from_employee_id, to_employee_id, msg, dt, dtedit, mark_deleted "
      "FROM s_notifications WHERE 1 = 1");
  Json args = Json::array();
  addAddressee(sql, args, "to_ap_id", filter.apId);
  addAddressee(sql, args, "to_wp_id", filter.wpId);
  addAddressee(sql, args, "to_employee_id", filter.employeeId);
  // A null mark counts as '0' and the row stays. Without IFNULL the comparison would give null and
  // drop it.
  if (filter.unreadOnly) sql += QStringLiteral(" AND IFNULL(mark_deleted, '0') <> '1'");
  // Notifications of the same dt are ordered by the later rowid first, so the limit cuts them in a
  // fixed order. The limit's placeholder is last in the text, so its argument must be pushed after
  // those of the addressees.
  sql += QStringLiteral(" ORDER BY dt DESC, rowid DESC LIMIT ?");
  args.push_back(filter.limit);
  const Rows rows = co_await loggedQuery(sql, args, QStringLiteral("getLocalNotifications"));
  co_return recordsOf<SNotification>(rows);
}

QCoro::Task<std::vector<STypesPayment>> DBLocalSourceImpl::getSTypesPaymentById(QString id) {
  const Rows rows = co_await loggedQuery(
      QStringLiteral("SELECT types.* FROM s_types_of_payment AS types WHERE types.id = ? "), oneArg(id),
      QStringLiteral("getSTypesPaymentById"));
  co_return recordsOf<STypesPayment>(rows);
}
