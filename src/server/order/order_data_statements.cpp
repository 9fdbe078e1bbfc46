/*
 * Builds the SQL text and bound arguments for reading many orders at once. Each builder takes only
 * a count and numbers its parameters from ?1, so the caller must bind exactly that many values, in
 * the same order.
 */
#include "server/order/order_data_statements.h"

namespace OrderDataStatements {

QString placeholders(qsizetype count) {
  QString list;
  list.reserve(count * 5);
  for (qsizetype i = 1; i <= count; ++i) {
    if (i > 1) list += QStringLiteral(", ");
    list += QLatin1Char('?') + QString::number(i);
  }
  return list;
}

// The table and column names go into the text as they are, since SQL cannot bind names.
QString rowsBy(const char* table, const char* column, qsizetype count) {
  return QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ") +
         QLatin1String(column) + QStringLiteral(" IN (") + placeholders(count) + QLatin1Char(')');
}

Json args(const QStringList& values) {
  Json list = Json::array();
  for (const QString& value : values) list.push_back(json::utf8(value));
  return list;
}

DistinctIds distinctIds(const QStringList& ids) {
  DistinctIds found;
  for (const QString& id : ids) {
    if (found.place.contains(id)) continue;
    // Inserted before the append, so the size is the id's index: a, b, a gives distinct a, b with
    // places 0 and 1.
    found.place.insert(id, found.distinct.size());
    found.distinct << id;
  }
  return found;
}

bool hasLineCondition(const QString& condition) {
  // A blank condition counts as none, as "WHERE ( )" would not parse.
  return !condition.trimmed().isEmpty();
}

QString plainLines(qsizetype count) {
  return QStringLiteral("SELECT * FROM t_order WHERE orderid IN (") + placeholders(count) + QLatin1Char(')');
}

QString conditionLines(const QString& source, qsizetype count, const QString& condition) {
  const QString list = placeholders(count);
  // Both lists reuse the same numbers, so the ids are bound once. The alias lets a condition
  // written as t_order.x resolve against the source.
  return QStringLiteral("SELECT * FROM t_order WHERE orderid IN (") + list +
         QStringLiteral(") AND +id IN (SELECT id FROM (SELECT * FROM ") + source +
         QStringLiteral(" WHERE orderid IN (") + list + QStringLiteral(")) AS t_order WHERE (") + condition +
         QStringLiteral("))");
}

// The order-level taxes are found by their orders: "+t_order_id" keeps
// SQLite from reading every order-level tax of every day by the line index.
QString taxes(qsizetype count) {
  const QString list = placeholders(count);
  return QStringLiteral(
             "SELECT * FROM t_order_tax WHERE t_order_id IN (SELECT id FROM t_order WHERE orderid IN (") +
         list + QStringLiteral(")) OR (d_order_id IN (") + list +
         QStringLiteral(") AND (+t_order_id IS NULL OR +t_order_id = '0'))");
}

QString cooking(qsizetype count) {
  // Covers every line of the orders, even those a condition left out.
  return QStringLiteral(
             "SELECT * FROM t_order_cookingtime WHERE t_order_id IN (SELECT id FROM t_order WHERE orderid IN "
             "(") +
         placeholders(count) + QStringLiteral("))");
}

}  // namespace OrderDataStatements
