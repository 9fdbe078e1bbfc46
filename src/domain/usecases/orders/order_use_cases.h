#pragma once

#include <memory>
#include <vector>

#include "data/repositories/orders_repository.h"
#include "data/models/s_types_payment.h"

class DBRepository;
class OrdersRepository;

// The small order operations of the order engine, the order list and the
// receipt options; each forwards to the order repository.

class GetRemoteOrder {
 public:
  explicit GetRemoteOrder(std::shared_ptr<OrdersRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<std::optional<AOrder>> handle(QString orderId);

 private:
  std::shared_ptr<OrdersRepository> repository_;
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
