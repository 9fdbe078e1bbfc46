#pragma once

#include <memory>

#include "data/models/api_request.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/terminal_source.h"

class CancelToken;

// One operation of a Netevia terminal driven through the back office's
// payment gateway. The call can be abandoned only once it has run 120 s:
// before that the customer may still be at the terminal.
class NeteviaRequest : public TerminalSource {
 public:
  static constexpr qint64 kCancelAfterMs = 120'000;

  NeteviaRequest(TerminalData& data, std::shared_ptr<const PaymentGatewayContext> context);

  QCoro::Task<TerminalResult> send() override;
  QCoro::Task<bool> disconnection() override;

  static bool checkResponseData(TransactionType type, const Json& answer);

  const ApiRequest& logRow() const { return row_; }

 private:
  QCoro::Task<> handle(TerminalResult& result, const GatewayAnswer& answer);
  QCoro::Task<> handleError(TerminalResult& result, QString text, std::optional<QString> errorMessage = {});

  TerminalData& data_;
  PaymentGateway gateway_;
  ApiRequest row_;
  std::shared_ptr<bool> canCancel_ = std::make_shared<bool>(false);
  std::shared_ptr<CancelToken> cancel_;
};
