#pragma once

#include <memory>
#include <vector>

#include "data/repositories/orders_repository.h"
#include "data/models/s_types_payment.h"

class CatalogueRepository;
class DBRepository;
class OrdersRepository;

// The small order operations of the order engine, the order list and the
// receipt options; each forwards to the order repository.

class GetRemoteOrder {
 public:
  GetRemoteOrder(std::shared_ptr<OrdersRepository> repository, std::shared_ptr<DBRepository> tables)
      : repository_(std::move(repository)), tables_(std::move(tables)) {}
  // The stored order, none when the server has no such order, or the
  // failure of a request that got no answer.
  QCoro::Task<RemoteOrderRead> handle(QString orderId);
  // Every stored header matching `condition` (built by the caller from its
  // own constant text and stored ids), newest "idout" first, all pages.
  QCoro::Task<std::vector<DOrder>> getByConditionOrder(QString condition);

 private:
  std::shared_ptr<OrdersRepository> repository_;
  std::shared_ptr<DBRepository> tables_;
};

class GetRemoteOrders {
 public:
  explicit GetRemoteOrders(std::shared_ptr<OrdersRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<std::vector<AOrder>> handle(GetOrdersArgs args);

 private:
  std::shared_ptr<OrdersRepository> repository_;
};

class SearchRemoteOrders {
 public:
  explicit SearchRemoteOrders(std::shared_ptr<OrdersRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<std::vector<AOrder>> handle(QString lineCondition);

 private:
  std::shared_ptr<OrdersRepository> repository_;
};

// A receipt by e-mail, always as text.
class SendEmail {
 public:
  explicit SendEmail(std::shared_ptr<OrdersRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Outcome<QString>> handle(QString email, QString message, QString subject);

 private:
  std::shared_ptr<OrdersRepository> repository_;
};

class SendSMS {
 public:
  explicit SendSMS(std::shared_ptr<OrdersRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Outcome<QString>> handle(QString phone, QString text);

 private:
  std::shared_ptr<OrdersRepository> repository_;
};

class GetOrderShortlink {
 public:
  explicit GetOrderShortlink(std::shared_ptr<OrdersRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Json> handle(QString orderId);

 private:
  std::shared_ptr<OrdersRepository> repository_;
};

class GetLocalStopList {
 public:
  explicit GetLocalStopList(std::shared_ptr<OrdersRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<std::optional<SStopList>> handle(QString menuItemId);

 private:
  std::shared_ptr<OrdersRepository> repository_;
};

class GetLocalOrderService {
 public:
  explicit GetLocalOrderService(std::shared_ptr<OrdersRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<QString> handle(QString tableId);

 private:
  std::shared_ptr<OrdersRepository> repository_;
};

// The discounts that this sales point offers.
class GetLocalDiscounts {
 public:
  explicit GetLocalDiscounts(std::shared_ptr<OrdersRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<std::vector<SDiscount>> handle();

 private:
  std::shared_ptr<OrdersRepository> repository_;
};

// Whether an item may be discounted: its local `discount` is 1.
class GetDiscountEnabledByItemId {
 public:
  explicit GetDiscountEnabledByItemId(std::shared_ptr<CatalogueRepository> repository)
      : repository_(std::move(repository)) {}
  QCoro::Task<bool> handle(QString itemId);

 private:
  std::shared_ptr<CatalogueRepository> repository_;
};

// The audit rows of the local `r_table_details` about one row (a line).
class GetLocalRowDetails {
 public:
  explicit GetLocalRowDetails(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<std::vector<RTableDetail>> handle(QString tableRowId);

 private:
  std::shared_ptr<DBRepository> repository_;
};

// Whether a shift is open for this sales point, or for this workplace when
// the sales point keeps shifts per workplace (its `divChangeWorkplace` is 1).
class CheckShiftIsOpen {
 public:
  CheckShiftIsOpen(std::shared_ptr<OrdersRepository> repository, std::shared_ptr<DBRepository> settings)
      : repository_(std::move(repository)), settings_(std::move(settings)) {}
  QCoro::Task<bool> handle(QString wpId);

 private:
  std::shared_ptr<OrdersRepository> repository_;
  std::shared_ptr<DBRepository> settings_;
};
