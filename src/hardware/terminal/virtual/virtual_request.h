#pragma once

#include "hardware/terminal/terminal_source.h"

// A payment device that only records what the operator typed on the payment
// screen: the card type and number travel in the payment data.
class VirtualRequest : public TerminalSource {
 public:
  explicit VirtualRequest(TerminalData& data) : data_(data) {}

  QCoro::Task<TerminalResult> send() override;

 private:
  TerminalData& data_;
};
