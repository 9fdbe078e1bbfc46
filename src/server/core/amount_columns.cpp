#include "server/core/amount_columns.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "server/core/client_sql_reader.h"
#include "server/core/core_server_functions.h"

namespace {

// The columns that the order and delivery records read as numbers.
const QHash<QString, QSet<QString>>& amountColumns() {
  static const QHash<QString, QSet<QString>> tables = {
      {QStringLiteral("d_order"),
       {QStringLiteral("totalsum"), QStringLiteral("subtotal"), QStringLiteral("servicepercent"),
        QStringLiteral("servicesum"), QStringLiteral("handservicepercent"), QStringLiteral("handservicesum"),
        QStringLiteral("discountpercent"), QStringLiteral("discountamount"), QStringLiteral("discountsum"),
        QStringLiteral("svcdiscountsum"), QStringLiteral("sumfromclient")}},
      {QStringLiteral("t_order"),
       {QStringLiteral("quantity"), QStringLiteral("unit_quantity"), QStringLiteral("price"),
        QStringLiteral("sum"), QStringLiteral("servicepercent"), QStringLiteral("servicesum"),
        QStringLiteral("discountpercent"), QStringLiteral("discountamount"), QStringLiteral("discountsum"),
        QStringLiteral("salesum")}},
      {QStringLiteral("t_order_price_type"),
       {QStringLiteral("sum"), QStringLiteral("sum_client"), QStringLiteral("tip_amount")}},
      {QStringLiteral("df_request"),
       {QStringLiteral("totalsum"), QStringLiteral("discountsum"), QStringLiteral("servicesum"),
        QStringLiteral("delivery_sum"), QStringLiteral("tip_amount")}},
  };
  return tables;
}

}  // namespace

namespace AmountColumns {

QString searchSource(ClientSqlReader& reader, const QString& table) {
  const QString name = CoreServerFunctions::quoted(table);
  const auto amounts = amountColumns().constFind(table.toLower());
  if (amounts == amountColumns().constEnd()) return name;
  QStringList select;
  bool anyAmount = false;
  for (const QString& column : reader.columns(table)) {
    const QString quoted = CoreServerFunctions::quoted(column);
    if (amounts->contains(column.toLower())) {
      select << QStringLiteral("CAST(") + quoted + QStringLiteral(" AS REAL) AS ") + quoted;
      anyAmount = true;
    } else {
      select << quoted;
    }
  }
  if (!anyAmount) return name;
  return QStringLiteral("(SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + name +
         QStringLiteral(") AS ") + name;
}

bool isAmount(const QString& table, const QString& column) {
  const auto amounts = amountColumns().constFind(table.toLower());
  return amounts != amountColumns().constEnd() && amounts->contains(column.toLower());
}

}  // namespace AmountColumns
