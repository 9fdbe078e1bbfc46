#pragma once

#include <memory>

#include "data/models/api_request.h"
#include "hardware/terminal/chargeanywhere/chargeanywhere.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/terminal_source.h"

class CancelToken;

// One ChargeAnywhere operation on the back office's payment gateway. A sale
// is an authorisation followed, when there is a tip, by a tip addition. A
// transaction left open by a failure is cleared on the gateway.
class ChargeAnyWhereRequest : public TerminalSource {
 public:
  static constexpr qint64 kTipDelayMs = 5'000;
  static constexpr qint64 kReceiveTimeoutMs = 60'000;

  ChargeAnyWhereRequest(TerminalData& data, std::shared_ptr<const PaymentGatewayContext> context);

  QCoro::Task<TerminalResult> send() override;
  // Posts one envelope and reads its answer.
  QCoro::Task<TerminalResult> sendRequest(Json envelope);
  // False while the operation's first call runs (it is never abandoned) and
  // when the gateway did not confirm the clear; true once it did.
  QCoro::Task<bool> clearTransaction();
  QCoro::Task<bool> disconnection() override { return clearTransaction(); }

 private:
  QCoro::Task<TerminalResult> sale();
  QCoro::Task<> readAnswer(TerminalResult& result, const GatewayAnswer& answer);
  ApiRequest newRow(const QString& function) const;
  QCoro::Task<> logRefusal(const QString& text, const char* method);

  TerminalData& data_;
  PaymentGateway gateway_;
  Chargeanywhere builder_;
  bool inFlight_ = false;
  std::shared_ptr<CancelToken> cancel_;
};
