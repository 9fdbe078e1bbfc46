/*
 * Creates an order on the server while guarding against a second copy after a timeout. handle()
 * settles the guid, asks the server about it if an earlier create with that guid timed out, and
 * only then calls addOrder(). The record of timed-out creates is shared by all instances and lasts
 * as long as the process.
 */
#include "domain/usecases/orders/create_remote_order.h"

#include <QHash>
#include <QSet>

#include "core/errors/exception_utils.h"
#include "data/repositories/orders_repository.h"

namespace {

// The creates of this process whose answer never came.
struct TimedOutCreates {
  QSet<QString> guids;
  QHash<QString, QString> guidOfOrder;  // order id -> guid

  void remember(const QString& orderId, const QString& guid) {
    guids.insert(guid);
    if (!orderId.isEmpty()) guidOfOrder.insert(orderId, guid);
  }
  void forget(const QString& orderId, const QString& guid) {
    guids.remove(guid);
    if (!orderId.isEmpty()) guidOfOrder.remove(orderId);
  }
};

TimedOutCreates& timedOut() {
  static TimedOutCreates creates;
  return creates;
}

}  // namespace

CreateRemoteOrder::CreateRemoteOrder(std::shared_ptr<OrdersRepository> repository)
    : repository_(std::move(repository)) {}

void CreateRemoteOrder::resetForTests() { timedOut() = TimedOutCreates(); }

QCoro::Task<Outcome<AOrder>> CreateRemoteOrder::handle(AddOrderArgs args) {
  TimedOutCreates& pending = timedOut();
  const QString orderId = args.dOrder.id;
  // A retry built afresh may carry only the order id; it takes over the earlier guid so that the
  // lookup below can find it.
  if (args.dOrder.guid.isEmpty() && pending.guidOfOrder.contains(orderId)) {
    args.dOrder.guid = pending.guidOfOrder.value(orderId);
  }
  // Copied before args is moved into addOrder(), as the bookkeeping afterwards needs it.
  const QString guid = args.dOrder.ensureGuid();

  if (pending.guids.contains(guid)) {
    std::optional<AOrder> stored;
    std::exception_ptr error;
    try {
      stored = co_await repository_->findOrderByGuid(guid);
    } catch (...) {
      error = std::current_exception();
    }
    // Without an answer it stays unknown whether the order exists: creating
    // it now could make a second one.
    if (error) co_return Outcome<AOrder>::fail(ExceptionUtils::describe(error));
    if (stored) {
      pending.forget(orderId, guid);
      co_return Outcome<AOrder>::of(std::move(*stored));
    }
  }

  Outcome<AOrder> outcome = co_await repository_->addOrder(std::move(args));
  // Other failures leave the record as it was, so a guid already pending is asked about again next
  // time.
  if (outcome.isFailure() && *outcome.failure == OrdersRepository::timeoutText()) {
    pending.remember(orderId, guid);
  } else if (!outcome.isFailure()) {
    pending.forget(orderId, guid);
  }
  co_return outcome;
}
