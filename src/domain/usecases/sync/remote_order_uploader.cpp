/*
 * Adapts the two order use cases to the OrderUploader interface. Each call packs its parts into
 * the argument struct of its use case, marks it as a synchronisation call, and reduces the answer
 * to what the upload needs: an error text or a header id.
 */
#include "domain/usecases/sync/remote_order_uploader.h"

#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/update_remote_order.h"

namespace {

// Built outside the coroutines: g++ 12 mishandles aggregates built inside them.
AddOrderArgs newOrder(std::vector<TOrder> lines, DOrder header, std::vector<TOrderPriceType> payments) {
  AddOrderArgs args;
  args.tOrders = std::move(lines);
  args.dOrder = std::move(header);
  args.tOrderPriceTypes = std::move(payments);
  args.inSync = true;
  return args;
}

// The parts come in a different order here than in newOrder(), matching update() and create() of
// the interface.
UpdateOrderArgs changedOrder(DOrder header, std::vector<TOrderPriceType> payments, std::vector<TOrder> lines) {
  UpdateOrderArgs args;
  args.dOrder = std::move(header);
  args.tOrderPriceTypes = std::move(payments);
  args.tOrders = std::move(lines);
  args.inSync = true;
  return args;
}

// Gives one of three results: a failure sets only the error, a saved order with an id sets only
// headerId, and a success without an order or id leaves both empty. The caller must therefore not
// read a missing error as a saved id.
OrderUploader::CreateResult resultOf(const Outcome<AOrder>& outcome) {
  OrderUploader::CreateResult result;
  if (outcome.isFailure()) {
    result.error = outcome.failure;
  } else if (outcome.value && !outcome.value->dOrder.id.isEmpty()) {
    result.headerId = outcome.value->dOrder.id;
  }
  return result;
}

}  // namespace

RemoteOrderUploader::RemoteOrderUploader(std::shared_ptr<CreateRemoteOrder> create,
                                         std::shared_ptr<UpdateRemoteOrder> update)
    : create_(std::move(create)), update_(std::move(update)) {}

RemoteOrderUploader::~RemoteOrderUploader() = default;

QCoro::Task<OrderUploader::CreateResult> RemoteOrderUploader::create(std::vector<TOrder> lines, DOrder header,
                                                                     std::vector<TOrderPriceType> payments) {
  const Outcome<AOrder> outcome =
      co_await create_->handle(newOrder(std::move(lines), std::move(header), std::move(payments)));
  co_return resultOf(outcome);
}

QCoro::Task<std::optional<QString>> RemoteOrderUploader::update(DOrder header, std::vector<TOrderPriceType> payments,
                                                                std::vector<TOrder> lines) {
  const std::optional<AOrder> saved =
      co_await update_->handle(changedOrder(std::move(header), std::move(payments), std::move(lines)));
  // An update has no error text to return; an order without an id counts as none.
  if (!saved || saved->dOrder.id.isEmpty()) co_return std::nullopt;
  co_return saved->dOrder.id;
}
