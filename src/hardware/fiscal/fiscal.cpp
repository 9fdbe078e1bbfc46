#include "hardware/fiscal/fiscal.h"

#include <stdexcept>

#include "domain/usecases/devices/get_local_fiscalization.h"
#include "hardware/fiscal/rekassa_request.h"
#include "hardware/fiscal/webkassa_request.h"

namespace {

const Json& serviceEntry(const Json& services, AppFiscalName name) {
  const auto it = services.find(json::utf8(fiscalNameText(name)));
  if (it == services.end() || !it->is_object()) {
    throw std::invalid_argument("fiscal.settings has no entry for " + json::utf8(fiscalNameText(name)));
  }
  return *it;
}

// A coroutine of its own, so that the operation keeps the context however
// long the caller's function lives.
QCoro::Task<FiscalResult> sendThrough(std::shared_ptr<const FiscalContext> context,
                                      TFiscalOperation operation, std::optional<AOrder> order,
                                      std::optional<Json> paymentData, double amount) {
  Fiscal fiscal(std::move(context), operation, std::move(order), std::move(paymentData), amount);
  co_return co_await fiscal.send();
}

}  // namespace

Fiscal::Fiscal(std::shared_ptr<const FiscalContext> context, TFiscalOperation operation,
               std::optional<AOrder> order, std::optional<Json> paymentData, double amount)
    : operation(operation),
      order(std::move(order)),
      paymentData(std::move(paymentData)),
      amount(amount),
      context_(std::move(context)) {}

FiscalSend Fiscal::sender(std::shared_ptr<const FiscalContext> context) {
  return [context = std::move(context)](TFiscalOperation operation, std::optional<AOrder> order,
                                        std::optional<Json> paymentData, double amount) {
    return sendThrough(context, operation, std::move(order), std::move(paymentData), amount);
  };
}

QCoro::Task<FiscalResult> Fiscal::send() {
  const auto settings = co_await context_->fiscalization->fiscalSettings();
  if (settings && settings->is_object()) {
    const auto chosen = co_await context_->fiscalization->defaultFiscal();
    const auto services = settings->find("services");
    const bool configured = services != settings->end() && services->is_object() && !services->empty();
    if (configured && chosen == AppFiscalName::webKassa) {
      co_return co_await WebkassaRequest(context_, serviceEntry(*services, *chosen), *this).send();
    }
    if (configured && chosen == AppFiscalName::reKassa) {
      co_return co_await RekassaRequest(context_, serviceEntry(*services, *chosen), *this).send();
    }
  }
  FiscalResult result;
  result.result = TransactionKassaResult::success;
  result.data = paymentData;
  result.notConfigured = true;
  co_return result;
}

ApiRequest Fiscal::requestRow(const QString& service, const QString& function, bool withOrder) const {
  ApiRequest r;
  r.apiName = service;
  r.function = function;
  if (withOrder && order) r.orderId = order->dOrder.id;
  return r;
}
