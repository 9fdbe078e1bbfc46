/*
 * Forwards the checkout's voids and its order-type change to the two operation objects it shares
 * ownership of, adding no checks or state of its own. The removal results come back unchanged,
 * while a failure text from the type change is turned into an exception.
 */
#include "domain/checkout/checkout_order_changes.h"

#include <utility>

#include "core/errors/exceptions.h"
#include "domain/order/order_operations.h"
#include "domain/order/remove_operations.h"

CheckoutOrderChanges::CheckoutOrderChanges(std::shared_ptr<RemoveOperations> removeOperations,
                                           std::shared_ptr<OrderOperations> orderOperations)
    : removeOperations_(std::move(removeOperations)), orderOperations_(std::move(orderOperations)) {}

QCoro::Task<bool> CheckoutOrderChanges::removeItems(DOrder header, std::vector<TOrderTax> taxes,
                                                    std::vector<TOrder> lines, QString reason,
                                                    std::optional<RTableDetail> autoGratuityChange,
                                                    Callback refused) {
  // Header, taxes and lines are passed on from this coroutine's own by-value parameters, which
  // stay alive in its frame until the awaited removal has finished.
  co_return co_await removeOperations_->removeItems(header, taxes, lines, std::move(reason),
                                                    std::move(autoGratuityChange), std::move(refused));
}

QCoro::Task<std::vector<TOrder>> CheckoutOrderChanges::removeDOrder(DOrder header, std::vector<TOrder> lines,
                                                                    QString reason,
                                                                    std::vector<TOrderTax> dOrderTaxes,
                                                                    std::optional<RTableDetail> customGratuity) {
  // The taxes and the gratuity row travel in the options; every other option keeps its default.
  RemoveDOrderOptions options;
  options.dOrderTaxes = std::move(dOrderTaxes);
  options.customGratuity = std::move(customGratuity);
  co_return co_await removeOperations_->removeDOrder(header, lines, std::move(reason), std::move(options));
}

QCoro::Task<> CheckoutOrderChanges::changeOrderType(DOrder header, DOrderType orderType) {
  // A returned text means failure and an empty optional success, so a caller whose await ends
  // without an exception knows that none was reported.
  const std::optional<QString> failure = co_await orderOperations_->sendOrderType(std::move(header), orderType);
  if (failure) throw RuntimeException(*failure, QStringLiteral("CheckoutOrderChanges"), QStringLiteral("changeOrderType"));
}
