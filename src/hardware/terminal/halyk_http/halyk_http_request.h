#pragma once

#include <memory>

#include "data/models/api_request.h"
#include "hardware/terminal/lan_device_context.h"
#include "hardware/terminal/terminal_source.h"

class CancelToken;

// One operation of a Halyk card terminal on the venue's network: one JSON
// task posted to the terminal, which answers once the card is processed. An
// abort cancels this operation's call only and tells the terminal to give
// the card up.
class HalykHttpRequest : public TerminalSource {
 public:
  HalykHttpRequest(TerminalData& data, std::shared_ptr<const LanDeviceContext> context);

  QCoro::Task<TerminalResult> send() override;
  QCoro::Task<bool> disconnection() override;

  const ApiRequest& logRow() const { return row_; }

 private:
  QCoro::Task<TerminalResult> sendRequest();
  QCoro::Task<> handleError(TerminalResult& result, std::optional<QString> message);
  QString address() const;

  TerminalData& data_;
  std::shared_ptr<const LanDeviceContext> context_;
  ApiRequest row_;
  std::shared_ptr<CancelToken> cancel_;
};
