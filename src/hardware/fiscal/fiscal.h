#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/api_request.h"
#include "data/models/order_aggregate.h"
#include "domain/payment/fiscal_types.h"
#include "hardware/fiscal/fiscal_context.h"

// One fiscal operation: a receipt (sale, return, void) or a shift report,
// sent to the service that "fiscal.settings" names as its default. With none
// configured it answers a success marked notConfigured that carries the
// payment data unchanged. Service failures come back as error results; a
// setting that is not JSON, or a default without its service entry, throws.
class Fiscal {
 public:
  Fiscal(std::shared_ptr<const FiscalContext> context, TFiscalOperation operation,
         std::optional<AOrder> order = std::nullopt, std::optional<Json> paymentData = std::nullopt,
         double amount = 0);

  // The payment flow's fiscal operations, each sent through `context`.
  static FiscalSend sender(std::shared_ptr<const FiscalContext> context);

  QCoro::Task<FiscalResult> send();

  // A request-log row of this operation's exchange with `service`, carrying
  // the order's id when asked and there is an order.
  ApiRequest requestRow(const QString& service, const QString& function, bool withOrder) const;

  TFiscalOperation operation;
  std::optional<AOrder> order;
  std::optional<Json> paymentData;
  double amount;

 private:
  std::shared_ptr<const FiscalContext> context_;
};
