#include "hardware/terminal/instant_funding_offer.h"

#include "core/errors/exception_utils.h"

QCoro::Task<std::optional<QString>> offerClosedBatch(const InstantFundingOffer& offer, double amount, Json& batch) {
  batch["instantFundingAmount"] = nullptr;
  if (!offer) co_return std::nullopt;
  std::exception_ptr failure;
  try {
    const std::optional<QString> funded = co_await offer(amount);
    if (funded) batch["instantFundingAmount"] = json::utf8(*funded);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return std::nullopt;
  co_return QStringLiteral("instant funding: ") + ExceptionUtils::describe(failure);
}
