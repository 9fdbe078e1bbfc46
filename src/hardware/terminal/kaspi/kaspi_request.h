#pragma once

#include <memory>

#include "data/models/api_request.h"
#include "hardware/terminal/lan_device_context.h"
#include "hardware/terminal/terminal_source.h"

class CancelToken;

// One operation of a Kaspi terminal on the venue's network: a payment or
// refund starts a process on the terminal, whose status is then polled once
// a second until it succeeds or fails. Batch operations stay local.
class KaspiRequest : public TerminalSource {
 public:
  static constexpr int kPolls = 200;
  static constexpr qint64 kPollPauseMs = 1'000;

  KaspiRequest(TerminalData& data, std::shared_ptr<const LanDeviceContext> context);

  QCoro::Task<TerminalResult> send() override;
  // Stops this operation's request in flight and its polling.
  QCoro::Task<bool> disconnection() override;

  // The address that starts the operation. Throws for a device without a
  // usable address, an amount that is not whole, missing payment data and an
  // operation the terminal has no process for.
  QString getUrl() const;
  // The final status answer, or an empty object when none came.
  QCoro::Task<Json> getStatus(QString processId);

 private:
  QString base() const;
  ApiRequest newRow(const QString& address, const QString& function) const;
  QCoro::Task<Json> post(const QString& address, ApiRequest& row);

  TerminalData& data_;
  std::shared_ptr<const LanDeviceContext> context_;
  std::shared_ptr<CancelToken> cancel_;
};
