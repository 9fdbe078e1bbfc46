#include "domain/payment/order_out_api.h"

#include <exception>

#include "core/errors/exception_utils.h"
#include "domain/usecases/orders/create_order_for_orderout.h"

OrderOutApi::OrderOutApi(std::shared_ptr<CreateOrderForOrderout> createOrder, QString className)
    : createOrder_(std::move(createOrder)), className_(std::move(className)) {}

QCoro::Task<> OrderOutApi::create(AOrder order, std::optional<SClient> client) {
  const QString method = QStringLiteral("orderOutApi");
  std::optional<RemoteException> refusal;
  std::exception_ptr error;
  try {
    refusal = co_await createOrder_->create(std::move(order), std::move(client));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), className_, method);
  } else if (refusal) {
    co_await ExceptionUtils::logRuntime(refusal->toString(), QString(), className_, method);
  }
}
