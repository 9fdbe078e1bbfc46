#include "domain/usecases/orders/get_local_orders.h"

namespace {

// Built outside the coroutines: g++ 12 rejects braced lists inside them.
QueryOptions unsentHeaders() {
  QueryOptions options;
  options.where = QStringLiteral("idlink = ? or idlink=?");
  options.whereArgs.push_back("0");
  options.whereArgs.push_back("-1");
  return options;
}

QueryOptions linesOf(const QString& orderId) {
  QueryOptions options;
  options.where = QStringLiteral("orderid = ?");
  options.whereArgs.push_back(json::utf8(orderId));
  return options;
}

QueryOptions everyRow() { return QueryOptions(); }

}  // namespace

QCoro::Task<Rows> GetLocalOrders::dOrdersSync() {
  co_return co_await LocalDB::instance().query(QStringLiteral("d_order"),
                                               unsentHeaders());
}

QCoro::Task<Rows> GetLocalOrders::tOrdersSync(QString orderId) {
  co_return co_await LocalDB::instance().query(QStringLiteral("t_order"),
                                               linesOf(orderId));
}

QCoro::Task<Rows> GetLocalOrders::allDOrdersDump() {
  co_return co_await LocalDB::instance().query(QStringLiteral("d_order"), everyRow());
}

QCoro::Task<Rows> GetLocalOrders::allDChangesDump() {
  co_return co_await LocalDB::instance().query(QStringLiteral("d_changes"), everyRow());
}
