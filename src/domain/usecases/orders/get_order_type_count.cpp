/*
 * Turns the screen's filter choices into one OrderCountFilter and reduces the report's answer to
 * three numbers. handle() fills in the signed-in employee, shift and card type from the services,
 * checks that the values are plain digits, and only then sends the request. An empty vector means
 * there are no counts, which differs from three zeros.
 */
#include "domain/usecases/orders/get_order_type_count.h"

#include <QStringList>

#include "data/repositories/reports_repository.h"

namespace {

// Only ASCII digits pass, so "", "-1" and "1.5" are all rejected.
bool isDigits(const QString& value) {
  if (value.isEmpty()) return false;
  for (const QChar c : value) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

// Counts come back as text, or as numbers from some servers.
int countOf(const Json& rows) {
  if (rows.empty()) return 0;
  const Json& first = rows.front();
  if (!first.is_object() || !first.contains("count")) return 0;
  const Json& count = first["count"];
  if (count.is_number_integer()) return count.get<int>();
  if (count.is_number()) return static_cast<int>(count.get<double>());
  // Text that is not a whole number counts as 0: " 12 " gives 12, "1.5" gives 0.
  bool ok = false;
  const int value = QString::fromStdString(count.get<std::string>()).trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

QCoro::Task<std::vector<int>> GetOrderTypeCount::handle(Args args) {
  const QDateTime now = services_.now();

  QString employeeId = args.employeeId;
  if (!args.allEmployees && employeeId == QLatin1String("0")) {
    employeeId = services_.signedInEmployeeId().value_or(QString());
  }
  // With nobody signed in, the id is empty but byEmployee stays true; the digit check then stops
  // the request instead of counting everyone's orders.
  const bool byEmployee =
      !args.allEmployees || (employeeId != QLatin1String("0") && !employeeId.isEmpty());
  const QString shiftId = services_.preference(QStringLiteral("changeid")).value_or(QString());
  QString cardTypeId = services_.preference(QStringLiteral("slipid")).value_or(QString());
  if (cardTypeId.isEmpty()) cardTypeId = QStringLiteral("0");

  // "-1" is no payment type but asks for zeroTotal below. It must stay out of the placed values,
  // where its minus sign would fail the digit check.
  const bool byPaymentType = args.priceTypeId != QLatin1String("0") && args.priceTypeId != QLatin1String("-1") &&
                             !args.priceTypeId.isEmpty();
  const bool byTable = args.tableId != QLatin1String("0") && !args.tableId.isEmpty();

  // The report queries carry each value in their text, so one that is not a
  // plain number sends nothing.
  QStringList placed{args.pointId, cardTypeId};
  if (byEmployee) placed << employeeId;
  if (byTable) placed << args.tableId;
  if (byPaymentType) placed << args.priceTypeId;
  if (!args.idout.isEmpty()) placed << args.idout;
  if (!shiftId.isEmpty()) placed << shiftId;
  for (const QString& value : placed) {
    if (!isDigits(value)) co_return std::vector<int>{};
  }

  OrderCountFilter filter;
  filter.pointId = args.pointId;
  filter.cardTypeId = cardTypeId;
  if (byEmployee) filter.employeeId = employeeId;
  if (byTable) filter.tableId = args.tableId;
  if (byPaymentType) filter.priceTypeId = args.priceTypeId;
  filter.zeroTotal = args.priceTypeId == QLatin1String("-1");
  filter.owingOnly = args.owingOnly;
  if (!args.idout.isEmpty()) filter.idout = args.idout;
  filter.orderType = args.orderType;
  if (!shiftId.isEmpty()) filter.shiftId = shiftId;
  // Without given dates the period is the whole current day, 00:00:00.000 to 23:59:59.999. Both
  // ends use the one reading of now, so they cannot fall on different days around midnight.
  filter.closedFrom = args.startDate.value_or(QDateTime(now.date(), QTime(0, 0, 0, 0)));
  filter.closedTo = args.endDate.value_or(QDateTime(now.date(), QTime(23, 59, 59, 999)));
  const std::optional<OrderCountRows> rows = co_await services_.reports->getOrderCounts(std::move(filter));
  if (!rows) co_return std::vector<int>{};
  co_return std::vector<int>{countOf(rows->open), static_cast<int>(rows->awaitingTip.size()),
                             countOf(rows->closed)};
}
