#pragma once

#include <memory>

#include "domain/usecases/sync/order_uploader.h"

class CreateRemoteOrder;
class UpdateRemoteOrder;

// The upload's order calls through the order engine's use cases: a new
// order goes through "/addOrder", a changed one through "/updateOrder", both
// as synchronisation calls (on the venue's server: the back office with the
// sync token).
class RemoteOrderUploader : public OrderUploader {
 public:
  RemoteOrderUploader(std::shared_ptr<CreateRemoteOrder> create, std::shared_ptr<UpdateRemoteOrder> update);
  ~RemoteOrderUploader() override;

  QCoro::Task<CreateResult> create(std::vector<TOrder> lines, DOrder header,
                                   std::vector<TOrderPriceType> payments) override;
  QCoro::Task<std::optional<QString>> update(DOrder header, std::vector<TOrderPriceType> payments,
                                             std::vector<TOrder> lines) override;

 private:
  std::shared_ptr<CreateRemoteOrder> create_;
  std::shared_ptr<UpdateRemoteOrder> update_;
};
