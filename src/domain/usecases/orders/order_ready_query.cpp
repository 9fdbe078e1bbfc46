#include "domain/usecases/orders/order_ready_query.h"

#include "data/db/sql_value.h"

namespace OrderReadyQuery {

namespace {

QString orderReadyAgeCondition(qint64 windowSeconds, ConnectionType dialect) {
  const QString limit = QString::number(windowSeconds);
  if (dialect == ConnectionType::remoteMysql) {
    return QStringLiteral("TIMESTAMPDIFF(SECOND, d.dtclose, NOW()) < ") + limit;
  }
  // Orders store local time: the venue's server reads now() as its local time.
  return QStringLiteral("CAST((julianday(now()) - julianday(d.dtclose)) * 86400 AS INTEGER) < ") + limit;
}

}  // namespace

QString build(const QString& apid, qint64 windowSeconds, ConnectionType dialect) {
  // Values are stored as texts: sums and statuses are compared as numbers
  // ("+ 0"), and the voided lines' list drops empty references, which would
  // otherwise make NOT IN answer nothing. A line's latest cooking row is one
  // row even when two share its time, so that no line counts twice.
  return QStringLiteral(
             "WITH board_lines AS (SELECT d.id AS orderid, d.order_type AS order_type, d.idout AS "
             "order_idout, "
             "t.id AS line_id, t.refuse_id AS refuse_id, c.name AS client_name, c.id AS client_id, "
             "COALESCE(ct.cooking_status, 0) + 0 AS cooking_status "
             "FROM d_order d "
             "LEFT JOIN t_order t ON t.orderid = d.id "
             "LEFT JOIN s_clients c ON c.id = d.clientid "
             "LEFT JOIN t_order_cookingtime ct ON ct.t_order_id = t.id AND ct.d_order_id = d.id "
             "AND ct.id = (SELECT ct2.id FROM t_order_cookingtime ct2 WHERE ct2.t_order_id = t.id "
             "ORDER BY ct2.dt DESC, ct2.id DESC LIMIT 1) "
             "WHERE t.parentid = 0 AND d.idautomated_point = ") +
         SqlValue::text(apid, dialect) + QStringLiteral(" AND d.closed = 1 AND d.totalsum + 0 > 0 AND ") +
         orderReadyAgeCondition(windowSeconds, dialect) +
         QStringLiteral(
             ") SELECT orderid, order_idout, order_type, client_name, client_id, "
             "SUM(CASE WHEN cooking_status = 0 THEN 1 ELSE 0 END) AS status_0_num, "
             "SUM(CASE WHEN cooking_status = 1 THEN 1 ELSE 0 END) AS status_1_num, "
             "SUM(CASE WHEN cooking_status = 2 THEN 1 ELSE 0 END) AS status_2_num, "
             "SUM(CASE WHEN cooking_status = 3 THEN 1 ELSE 0 END) AS status_3_num "
             "FROM board_lines WHERE (refuse_id IS NULL OR refuse_id = 0) AND line_id NOT IN "
             "(SELECT v.refuse_id FROM board_lines v WHERE v.refuse_id IS NOT NULL) "
             "GROUP BY orderid, order_idout, order_type, client_name, client_id ORDER BY orderid");
}

}  // namespace OrderReadyQuery
