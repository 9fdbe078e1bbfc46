#pragma once

#include <functional>
#include <memory>

#include "data/models/api_request.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/provider_dialogs.h"
#include "hardware/terminal/terminal_source.h"

class CancelToken;

// A payment by a QR code that the customer scans with the bank's app: the
// back office gives the order's QR text and is asked every 5 s whether the
// order is paid.
class HalykQrRequest : public TerminalSource {
 public:
  static constexpr int kPolls = 24;
  static constexpr qint64 kPollPauseMs = 5'000;

  HalykQrRequest(TerminalData& data, std::shared_ptr<const PaymentGatewayContext> context,
                 std::shared_ptr<QrPaymentDialog> dialog);

  QCoro::Task<TerminalResult> send() override;
  QCoro::Task<std::optional<QString>> getQr();
  QCoro::Task<> getStatus();
  void cancelRequest();

 private:
  QCoro::Task<Json> post(const QString& path);

  TerminalData& data_;
  std::shared_ptr<const PaymentGatewayContext> context_;
  std::shared_ptr<QrPaymentDialog> dialog_;
  ApiRequest row_;
  TerminalResult result_ = TerminalResult::failure(AppTerminalTypeProvider::halykQr);
  int counter_ = 0;
  std::shared_ptr<CancelToken> cancel_;
};
