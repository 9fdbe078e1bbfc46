#include "domain/usecases/orders/get_order_type_count.h"

#include <QStringList>

namespace {

bool isDigits(const QString& value) {
  if (value.isEmpty()) return false;
  for (const QChar c : value) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

QString stamp(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

// Counts come back as text, or as numbers from some servers.
int countOf(const Json& rows) {
  if (rows.empty()) return 0;
  const Json& first = rows.front();
  if (!first.is_object() || !first.contains("count")) return 0;
  const Json& count = first["count"];
  if (count.is_number_integer()) return count.get<int>();
  if (count.is_number()) return static_cast<int>(count.get<double>());
  bool ok = false;
  const int value = QString::fromStdString(count.get<std::string>()).trimmed().toInt(&ok);
  return ok ? value : 0;
}

struct Conditions {
  QString paymentType;
  QString zeroTotal;
  QString employee;
  QString table;
  QString orderNumber;
  QString orderType;
  QString shift;
};

QString joined(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    text += line;
    text += QLatin1Char('\n');
  }
  return text;
}

}  // namespace

QCoro::Task<std::vector<int>> GetOrderTypeCount::handle(Args args) {
  const QDateTime now = services_.now();
  const QString start = stamp(args.startDate.value_or(QDateTime(now.date(), QTime(0, 0, 0, 0))));
  const QString end = stamp(args.endDate.value_or(QDateTime(now.date(), QTime(23, 59, 59, 999))));

  QString employeeId = args.employeeId;
  if (!args.allEmployees && employeeId == QLatin1String("0")) {
    employeeId = services_.signedInEmployeeId().value_or(QString());
  }
  const bool byEmployee =
      !args.allEmployees || (employeeId != QLatin1String("0") && !employeeId.isEmpty());
  const QString shiftId = services_.preference(QStringLiteral("changeid")).value_or(QString());
  QString cardTypeId = services_.preference(QStringLiteral("slipid")).value_or(QString());
  if (cardTypeId.isEmpty()) cardTypeId = QStringLiteral("0");

  const bool byPaymentType = args.priceTypeId != QLatin1String("0") && args.priceTypeId != QLatin1String("-1") &&
                             !args.priceTypeId.isEmpty();
  const bool byTable = args.tableId != QLatin1String("0") && !args.tableId.isEmpty();

  // Every value placed into the queries must be a plain number: anything else
  // could change what they do.
  QStringList placed{args.pointId, cardTypeId};
  if (byEmployee) placed << employeeId;
  if (byTable) placed << args.tableId;
  if (byPaymentType) placed << args.priceTypeId;
  if (!args.idout.isEmpty()) placed << args.idout;
  if (!shiftId.isEmpty()) placed << shiftId;
  for (const QString& value : placed) {
    if (!isDigits(value)) co_return std::vector<int>{};
  }

  Conditions c;
  if (byPaymentType) c.paymentType = QStringLiteral("AND t_order_price_type.pricetypeid = ") + args.priceTypeId;
  if (args.priceTypeId == QLatin1String("-1")) c.zeroTotal = QStringLiteral("AND d_order.totalsum <= 0");
  if (byEmployee) c.employee = QStringLiteral("AND d_order.employeeid = ") + employeeId;
  if (byTable) c.table = QStringLiteral("AND d_order.objectid  = ") + args.tableId;
  if (!args.idout.isEmpty()) c.orderNumber = QStringLiteral("AND d_order.idout = ") + args.idout;
  if (args.orderType != DOrderType::allTypes) {
    c.orderType = QStringLiteral("AND d_order.order_type = ") + QString::number(DOrderTypes::code(args.orderType));
  }
  if (!shiftId.isEmpty()) c.shift = QStringLiteral("AND d_order.changeid = ") + shiftId;
  const QString point = QStringLiteral("AND d_order.idautomated_point = ") + args.pointId;

  const QString query0 = joined({QStringLiteral("SELECT COUNT(DISTINCT d_order.id) AS count"),
                                 QStringLiteral("FROM d_order"), QStringLiteral("LEFT JOIN t_order_price_type"),
                                 QStringLiteral("ON t_order_price_type.orderid = d_order.id"),
                                 QStringLiteral("WHERE d_order.closed = 0"), c.paymentType, c.zeroTotal, point,
                                 QStringLiteral("AND d_order.mark_deleted != 1"), c.employee, c.table, c.orderNumber,
                                 c.orderType, c.shift});
  const QString query1 = joined({QStringLiteral("SELECT"),
                                 QStringLiteral("d_order.id AS orderid,"),
                                 QStringLiteral("d_order.idout as idout"),
                                 QStringLiteral("FROM d_order"),
                                 QStringLiteral("JOIN t_order_price_type ON t_order_price_type.orderid = d_order.id"),
                                 QStringLiteral("AND t_order_price_type.pricetypeid = ") + cardTypeId,
                                 c.paymentType,
                                 QStringLiteral("AND t_order_price_type.tip_id = 0"),
                                 QStringLiteral("AND t_order_price_type.parentid = 0"),
                                 QStringLiteral("AND NOT EXISTS ("),
                                 QStringLiteral("SELECT"),
                                 QStringLiteral("1"),
                                 QStringLiteral("FROM t_order_price_type t2"),
                                 QStringLiteral("WHERE t2.orderid = d_order.id"),
                                 QStringLiteral("AND t2.parentid = t_order_price_type.id"),
                                 QStringLiteral("AND t2.sum + t_order_price_type.sum = 0"),
                                 QStringLiteral("AND t2.tip_amount + t_order_price_type.tip_amount = 0"),
                                 QStringLiteral(")"),
                                 QStringLiteral("WHERE d_order.closed = 1"),
                                 QStringLiteral("AND d_order.totalsum > 0"),
                                 point,
                                 QStringLiteral("AND d_order.mark_deleted = 0"),
                                 c.zeroTotal,
                                 c.employee,
                                 c.table,
                                 c.orderNumber,
                                 c.orderType,
                                 c.shift,
                                 QStringLiteral("GROUP BY d_order.id")});
  const QString query2 = joined({QStringLiteral("SELECT COUNT(DISTINCT d_order.id) AS count"),
                                 QStringLiteral("FROM d_order"), QStringLiteral("LEFT JOIN t_order_price_type"),
                                 QStringLiteral("ON t_order_price_type.orderid = d_order.id"),
                                 QStringLiteral("WHERE d_order.closed = 1"), c.paymentType, c.zeroTotal, point,
                                 QStringLiteral("AND d_order.dtclose  >= '") + start + QLatin1Char('\''),
                                 QStringLiteral("AND d_order.dtclose  <= '") + end + QLatin1Char('\''),
                                 QStringLiteral("AND d_order.mark_deleted != 1"), c.employee, c.table, c.orderNumber,
                                 c.orderType, c.shift});

  Json queries = Json::object();
  queries["query0"] = query0.toStdString();
  queries["query1"] = query1.toStdString();
  queries["query2"] = query2.toStdString();
  const Json data = co_await services_.getReports(std::move(queries));
  if (!data.is_object()) co_return std::vector<int>{};
  for (const char* key : {"query0", "query1", "query2"}) {
    if (!data.contains(key) || !data[key].is_array()) co_return std::vector<int>{};
  }
  co_return std::vector<int>{countOf(data["query0"]), static_cast<int>(data["query1"].size()),
                             countOf(data["query2"])};
}
