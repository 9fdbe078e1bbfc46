#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "domain/payment/fiscal_types.h"

namespace FiscalFunctions {

// {"bills": the whole part as text, "coins": the hundredths}; the coins
// never reach 100 (12.999 is 13 bills and 0 coins).
Json convertToBillCoins(double amount);
// The amount in its shortest text that reads back the same ("12.0", "7.05").
QString billsCoinsToString(const Json& money);

// Adds the service's answer as "fiscal" -> service -> operation to the
// payment data (changed in place) or to a new map when there is none. Other
// operations already in the block stay, so a return sits beside its sale.
Json addPaymentData(const QString& serviceName, TFiscalOperation operation, std::optional<Json>& paymentData,
                    Json answer);

// The login's account part: what follows its last "." (all of it without one).
QString accountPart(const std::optional<QString>& login);

// Runs `work`; a failure is logged under the class and method and answered
// as an error result of `service` carrying the failure's text.
template <typename Work>
QCoro::Task<FiscalResult> failureAsResult(AppFiscalName service, QString className, QString method,
                                          Work work) {
  std::exception_ptr error;
  try {
    co_return co_await work();
  } catch (...) {
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), className, method);
  co_return FiscalResult::failure(service, ExceptionUtils::describe(error));
}

// A text entry of a service's settings ("" when absent).
QString entryText(const Json& entry, const char* key);

}  // namespace FiscalFunctions
