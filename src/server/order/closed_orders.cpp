#include "server/order/closed_orders.h"

#include <cmath>

#include "core/json/json.h"
#include "domain/rights/application_rights.h"
#include "server/core/amount_columns.h"
#include "server/core/bad_response.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/core/write_rights.h"
#include "server/local_server_tokens.h"
#include "server/token/pin_vouchers.h"

namespace {

// Whether a sent value of an amount column differs from the stored one.
bool closedOrderAmountChanged(const Json& sent, const Json& stored) {
  const double a = json::textForm(sent).toDouble();
  const double b = stored.is_null() ? 0.0 : json::textForm(stored).toDouble();
  return std::fabs(a - b) > 1e-9;
}

bool closedOrderAmountsChanged(const QString& table, const Json& sent, const Json& stored) {
  if (!sent.is_object()) return false;
  for (auto it = sent.begin(); it != sent.end(); ++it) {
    if (!AmountColumns::isAmount(table, json::qs(it.key()))) continue;
    if (closedOrderAmountChanged(*it, stored.value(it.key(), Json()))) return true;
  }
  return false;
}

QCoro::Task<std::optional<Row>> closedOrderRow(LocalDB& db, QString table, QString id) {
  const Rows rows = co_await db.rawQuery(QStringLiteral("SELECT * FROM ") + CoreServerFunctions::quoted(table) +
                                             QStringLiteral(" WHERE id = ? LIMIT 1"),
                                         CoreServerFunctions::idArgs(id));
  if (rows.empty()) co_return std::nullopt;
  co_return rows.front();
}

QCoro::Task<bool> closedOrderIsClosed(LocalDB& db, QString orderId) {
  if (orderId.isEmpty()) co_return false;
  const std::optional<Row> header = co_await closedOrderRow(db, QStringLiteral("d_order"), orderId);
  co_return header && ClosedOrders::savedClosed(*header);
}

// Whether `sent` changes the held payment's tip and none of its other
// amounts.
bool closedOrderTipOnlyChanged(const Json& sent, const Row& held) {
  if (!sent.is_object() || !sent.contains("tip_amount")) return false;
  for (const char* kept : {"sum", "sum_client"}) {
    if (sent.contains(kept) && closedOrderAmountChanged(sent[kept], held.value(kept, Json()))) return false;
  }
  return closedOrderAmountChanged(sent["tip_amount"], held.value("tip_amount", Json()));
}

bool closedOrderMarkChanged(const Json& sent, const std::optional<Row>& held) {
  return held && sent.contains("mark_deleted") &&
         json::textForm(sent["mark_deleted"]) != json::text(*held, "mark_deleted");
}

// How a write of a held payment of a closed order changes it.
void closedOrderPaymentChange(ClosedOrders::Change& change, const Json& sent, const std::optional<Row>& held, bool deleting) {
  if (deleting || !held || closedOrderMarkChanged(sent, held)) {
    change.changesPayments = true;
  } else if (closedOrderTipOnlyChanged(sent, *held)) {
    change.adjustsTips = true;
  } else if (closedOrderAmountsChanged(QStringLiteral("t_order_price_type"), sent, *held)) {
    change.changesPayments = true;
  }
}

QCoro::Task<bool> holdsTipRight(QString employee) {
  co_return co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderAdjustTips) ||
      co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderAllowChangeTips);
}

}  // namespace

namespace ClosedOrders {

bool savedClosed(const Json& header) {
  const Json closed = header.value("closed", Json());
  return closed == Json("1") || (closed.is_number_integer() && closed.get<qint64>() == 1);
}

QCoro::Task<Change> ofOrder(LocalDB& db, Json body, QString orderId) {
  Change change;
  const std::optional<Row> stored = co_await closedOrderRow(db, QStringLiteral("d_order"), orderId);
  if (!stored || !savedClosed(*stored)) co_return change;
  change.closedOrder = true;
  const Json header = body.value("d_order", Json::object());
  if (header.contains("closed") && !savedClosed(header)) change.reopensOrReprices = true;
  if (closedOrderAmountsChanged(QStringLiteral("d_order"), header, *stored)) change.reopensOrReprices = true;
  Json lines = body.value("t_order", Json::array());
  if (!lines.is_array()) lines = Json::array();
  for (const Json& line : lines) {
    const std::optional<Row> held = co_await closedOrderRow(db, QStringLiteral("t_order"), json::text(line, "id"));
    if (!held || closedOrderAmountsChanged(QStringLiteral("t_order"), line, *held)) change.reopensOrReprices = true;
  }
  Json payments = body.value("t_order_price_type", Json::array());
  if (!payments.is_array()) payments = Json::array();
  for (const Json& payment : payments) {
    const std::optional<Row> held =
        co_await closedOrderRow(db, QStringLiteral("t_order_price_type"), json::text(payment, "id"));
    closedOrderPaymentChange(change, payment, held, false);
  }
  co_return change;
}

QCoro::Task<Change> ofRows(LocalDB& db, QString table, Rows rows, bool deleting) {
  Change change;
  const QString name = table.toLower();
  const bool header = name == QLatin1String("d_order");
  const bool line = name == QLatin1String("t_order");
  const bool payment = name == QLatin1String("t_order_price_type");
  const char* orderColumn = ClosedOrderSeal::orderColumn(name);
  if (!orderColumn) co_return change;
  for (const Row& row : rows) {
    if (!row.is_object()) continue;
    const QString id = json::text(row, "id");
    const std::optional<Row> held = header ? std::nullopt : co_await closedOrderRow(db, name, id);
    QString orderId = header ? id : json::text(held ? *held : row, orderColumn);
    if (name == QLatin1String("r_table_details") &&
        !co_await closedOrderRow(db, QStringLiteral("d_order"), orderId)) {
      const std::optional<Row> ofLine = co_await closedOrderRow(db, QStringLiteral("t_order"), orderId);
      orderId = ofLine ? json::text(*ofLine, "orderid") : QString();
    }
    const bool closed = co_await closedOrderIsClosed(db, orderId) ||
                        (held && co_await closedOrderIsClosed(db, json::text(row, orderColumn)));
    if (!closed) continue;
    change.closedOrder = true;
    if (!header && !line && !payment) continue;
    if (header) {
      const std::optional<Row> stored = co_await closedOrderRow(db, name, id);
      const bool reopens = row.contains("closed") && !savedClosed(row);
      if (deleting || reopens || (stored && closedOrderAmountsChanged(name, row, *stored)))
        change.reopensOrReprices = true;
    } else if (line) {
      if (deleting || !held || closedOrderMarkChanged(row, held) || closedOrderAmountsChanged(name, row, *held))
        change.reopensOrReprices = true;
    } else {
      closedOrderPaymentChange(change, row, held, deleting);
    }
  }
  co_return change;
}

// The employee in whose name the holder of `token` changes a paid order:
// an employee's own token, or, for a workplace's terminal, the employee
// whose PIN it had the server check last (a client terminal asks the PIN of
// whoever refunds or reopens, and writes under its workplace's token).
QCoro::Task<QString> closedOrderActorOf(const LocalServerServices& services, QString token) {
  const QString employee = co_await LocalServerTokens::employeeOf(services.db(), token);
  if (!employee.isEmpty() || !services.pinVouchers) co_return employee;
  const QString workplace = co_await LocalServerTokens::workplaceOf(services.db(), token);
  co_return services.pinVouchers->employeeFor(workplace);
}

QCoro::Task<ClosedOrderGrant> grantOf(const LocalServerServices& services, QString token, Change change) {
  ClosedOrderGrant grant;
  if (!change.closedOrder) co_return grant;
  const QString own = co_await LocalServerTokens::employeeOf(services.db(), token);
  const bool workplace = own.isEmpty() && !(co_await LocalServerTokens::workplaceOf(services.db(), token)).isEmpty();
  const QString employee = co_await closedOrderActorOf(services, token);
  if (employee.isEmpty()) {
    grant.kitchen = workplace;
    co_return grant;
  }
  grant.kitchen = workplace || co_await WriteRights::employeeHolds(employee, &ApplicationRights::posInterfaceKds);
  grant.reopen = co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderReopen);
  grant.payments = co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderRefundPayment) ||
                   co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderVoidPayment);
  grant.tips = grant.payments || co_await holdsTipRight(employee);
  co_return grant;
}

QCoro::Task<> require(const LocalServerServices& services, QString token, Change change, QString what) {
  if (!change.reopensOrReprices && !change.changesPayments && !change.adjustsTips) co_return;
  const QString employee = co_await closedOrderActorOf(services, token);
  bool allowed = true;
  if (change.reopensOrReprices)
    allowed = co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderReopen);
  if (allowed && change.changesPayments) {
    const bool refunds = co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderRefundPayment);
    const bool voids = co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderVoidPayment);
    allowed = refunds || voids;
  }
  if (allowed && change.adjustsTips && !change.changesPayments) {
    allowed = co_await holdsTipRight(employee) ||
              co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderRefundPayment) ||
              co_await WriteRights::employeeHolds(employee, &ApplicationRights::posOrderVoidPayment);
  }
  if (!allowed) {
    const QString text = QStringLiteral("no right to change the closed order");
    throw BadResponseError{BadResponseType::badRequest, what.isEmpty() ? text : text + QLatin1Char(' ') + what};
  }
}

}  // namespace ClosedOrders
