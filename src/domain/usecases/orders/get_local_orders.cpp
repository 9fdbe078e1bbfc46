/*
 * Passes the upload and dump reads to the shared SyncRepository without filtering or converting
 * the rows; each task awaits the repository, so an exception from it reaches the caller.
 */
#include "domain/usecases/orders/get_local_orders.h"

#include "data/repositories/sync_repository.h"

GetLocalOrders::GetLocalOrders(std::shared_ptr<SyncRepository> sync) : sync_(std::move(sync)) {}

QCoro::Task<Rows> GetLocalOrders::dOrdersSync() { co_return co_await sync_->unsentRows(QStringLiteral("d_order")); }

QCoro::Task<Rows> GetLocalOrders::tOrdersSync(QString orderId) { co_return co_await sync_->orderLines(orderId); }

QCoro::Task<Rows> GetLocalOrders::allDOrdersDump() { co_return co_await sync_->allRows(QStringLiteral("d_order")); }

QCoro::Task<Rows> GetLocalOrders::allDChangesDump() { co_return co_await sync_->allRows(QStringLiteral("d_changes")); }
