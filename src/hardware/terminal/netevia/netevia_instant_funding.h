#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/api_request.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/provider_dialogs.h"

struct InstantFundingContext {
  std::shared_ptr<const PaymentGatewayContext> backOffice;
  // The sales point's "netevia_mid"; none or empty: no deposit is offered.
  std::function<QCoro::Task<std::optional<QString>>()> merchantId;
  // None: the operator cannot be asked, so nothing is transferred.
  std::shared_ptr<InstantFundingDialog> dialog;
};

// After a batch close of a Netevia merchant: asks the back office how much
// of the batch can be deposited at once, offers it to the operator and, when
// accepted, has it transferred.
class NeteviaInstantFunding {
 public:
  explicit NeteviaInstantFunding(std::shared_ptr<const InstantFundingContext> context);

  // The amount transferred as text, or none. Throws the back office's
  // refusal.
  QCoro::Task<std::optional<QString>> handle(double amount);
  // `word` follows ".../transfers/": "verify", or empty for the transfer.
  QCoro::Task<Json> sendInstant(QString word, double amount);
  // True for a success; otherwise throws the answer's error, its message or
  // the whole answer.
  static bool checkInstantResult(const Json& answer);
  QCoro::Task<bool> showDialog(QString text);

  // The offer of `context` as the batch-closing providers take it.
  static QCoro::Task<std::optional<QString>> offer(std::shared_ptr<const InstantFundingContext> context,
                                                  double amount);

 private:
  std::shared_ptr<const InstantFundingContext> context_;
  ApiRequest row_;
};
