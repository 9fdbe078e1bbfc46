#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "domain/payment/terminal_data.h"
#include "domain/payment/terminal_result.h"

// One card-terminal operation as the payment flow runs it. Failures never
// leave send() as exceptions; they come back as error results. The flow keeps
// the operation while send() runs so that a cancel from another task can
// stop it.
class TerminalOperation {
 public:
  virtual ~TerminalOperation() = default;
  virtual QCoro::Task<TerminalResult> send() = 0;
  // True when the running operation was stopped, false when the provider
  // refuses to stop it now.
  virtual QCoro::Task<bool> disconnection() = 0;
};

// Makes the operation of one request on the device the request names; the
// shell hands in the card terminals that this build drives.
using TerminalOperations = std::function<std::shared_ptr<TerminalOperation>(TerminalData)>;
