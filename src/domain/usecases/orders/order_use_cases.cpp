/*
 * Runs the small order operations as coroutines that await a repository and hand its answer back.
 * Most pass their arguments straight through; the table reads also turn generic rows into typed
 * records, and the discount and shift checks reduce what they read to a yes or no. Nothing is kept
 * between calls except the shared repositories, and an exception from one of them reaches the
 * awaiting caller.
 */
#include "domain/usecases/orders/order_use_cases.h"

#include "core/errors/logged.h"
#include "data/models/s_item.h"
#include "data/repositories/catalogue_repository.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/orders_repository.h"

QCoro::Task<RemoteOrderRead> GetRemoteOrder::handle(QString orderId) {
  co_return co_await repository_->getOrder(std::move(orderId));
}

QCoro::Task<std::vector<DOrder>> GetRemoteOrder::getByConditionOrder(QString condition) {
  GetTableOptions options;
  options.condition = std::move(condition);
  options.sort = QStringLiteral("idout desc");
  options.returnAllPages = true;
  const Rows rows = co_await tables_->getRemoteTable(QStringLiteral("d_order"), 0, options);
  std::vector<DOrder> headers;
  headers.reserve(rows.size());
  for (const Row& row : rows) headers.push_back(DOrder::fromJson(row));
  co_return headers;
}

QCoro::Task<bool> GetDiscountEnabledByItemId::handle(QString itemId) {
  const std::optional<SItem> item = co_await repository_->getItemById(std::move(itemId));
  // An unknown item, an unset discount and any value other than 1 all answer false; testing the
  // item first keeps an empty optional from being dereferenced.
  co_return item && item->discount.value_or(0) == 1;
}

QCoro::Task<std::vector<RTableDetail>> GetLocalRowDetails::handle(QString tableRowId) {
  // The row id is bound to the "?" of the condition through this array, so quotes in it need no
  // escaping.
  Json args = Json::array();
  args.push_back(json::utf8(tableRowId));
  const Rows rows = co_await repository_->getLocalTable(QStringLiteral("r_table_details"),
                                                        QStringLiteral("table_row_id = ?"), QString(), std::move(args));
  std::vector<RTableDetail> details;
  details.reserve(rows.size());
  for (const Row& row : rows) details.push_back(RTableDetail::fromJson(row));
  co_return details;
}

QCoro::Task<std::vector<AOrder>> GetRemoteOrders::handle(GetOrdersArgs args) {
  co_return co_await repository_->getOrders(std::move(args));
}

QCoro::Task<std::vector<AOrder>> SearchRemoteOrders::handle(QString lineCondition) {
  co_return co_await repository_->searchOrders(std::move(lineCondition));
}

QCoro::Task<Outcome<QString>> SendEmail::handle(QString email, QString message, QString subject) {
  co_return co_await repository_->sendEmail(std::move(email), std::move(message), std::move(subject),
                                            QStringLiteral("text"));
}

QCoro::Task<Outcome<QString>> SendSMS::handle(QString phone, QString text) {
  co_return co_await repository_->sendSMS(std::move(phone), std::move(text));
}

QCoro::Task<Json> GetOrderShortlink::handle(QString orderId) {
  co_return co_await repository_->getOrderShortlink(std::move(orderId));
}

QCoro::Task<std::optional<SStopList>> GetLocalStopList::handle(QString menuItemId) {
  co_return co_await repository_->getStopList(std::move(menuItemId));
}

QCoro::Task<QString> GetLocalOrderService::handle(QString tableId) {
  co_return co_await repository_->getService(std::move(tableId));
}

QCoro::Task<std::vector<SDiscount>> GetLocalDiscounts::handle() { co_return co_await repository_->getDiscounts(); }

// The local setting is read first because it decides how the repository looks the shift up; if
// that read throws, the repository is not asked at all.
QCoro::Task<bool> CheckShiftIsOpen::handle(QString wpId) {
  // A sales point that cannot be read tells nothing of the shift: the failure reaches the caller.
  const bool perWorkplace =
      co_await loggedRethrow(QStringLiteral("OrdersRemoteSourceImpl"), QStringLiteral("checkIsShiftOpen"),
                             [&]() -> QCoro::Task<bool> {
                               // The terminal's sales point is the first local row.
                               const Rows points =
                                   co_await settings_->getLocalTable(QStringLiteral("s_automated_point"));
                               // With no local row this is false and front() is not reached. Text
                               // that is not a number converts to 0, so " 1 " answers true while
                               // an empty text or "2" answers false.
                               co_return !points.empty() &&
                                   json::text(points.front(), "divChangeWorkplace").trimmed().toInt() == 1;
                             });
  co_return co_await repository_->checkIsShiftOpen(std::move(wpId), perWorkplace);
}
