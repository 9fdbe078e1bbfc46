#pragma once

#include <memory>

#include "data/models/api_request.h"
#include "hardware/terminal/lan_device_context.h"
#include "hardware/terminal/terminal_source.h"

class TerminalSocketConnect;

// One operation of a Netevia pin pad on the venue's network: one
// connection, one message out, then the device's answers in until one
// settles the operation, the device closes, or the wait runs out.
//
//   connect -> send -> answers ... -> settled | device closed | 300 s | stopped
//
// A tip adjustment cannot be stopped in its first 60 s without an answer.
class NeteviaPinPadRequest : public TerminalSource {
 public:
  static constexpr qint64 kAnswerLimitMs = 300'000;
  static constexpr qint64 kTipGuardMs = 60'000;

  NeteviaPinPadRequest(TerminalData& data, std::shared_ptr<const LanDeviceContext> context);
  ~NeteviaPinPadRequest() override;

  QCoro::Task<TerminalResult> send() override;
  QCoro::Task<bool> disconnection() override;

  // The connection of the device's address, opened when it can be reached.
  QCoro::Task<std::shared_ptr<TerminalSocketConnect>> connectSocket();
  QCoro::Task<> handleResponse(Json answer, TerminalResult& result, ApiRequest& row);

 private:
  QCoro::Task<> handlePayment(const Json& answer, TerminalResult& result);
  QCoro::Task<> handleSettlement(Json answer, TerminalResult& result);
  QCoro::Task<> closeWithError(TerminalResult& result, QString text, const char* logPrefix);

  TerminalData& data_;
  std::shared_ptr<const LanDeviceContext> context_;
  std::shared_ptr<TerminalSocketConnect> connection_;
  std::shared_ptr<int> state_ = std::make_shared<int>(-1);
};
