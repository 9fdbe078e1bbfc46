#pragma once

#include <functional>
#include <map>
#include <memory>

#include <qcoro/qcorotask.h>

#include "domain/payment/terminal_data.h"
#include "domain/payment/terminal_result.h"

// The request of one provider for one operation.
class TerminalSource {
 public:
  virtual ~TerminalSource() = default;
  virtual QCoro::Task<TerminalResult> send() = 0;
  // True when the running operation was stopped, false when the provider
  // refuses to stop it now.
  virtual QCoro::Task<bool> disconnection() { co_return true; }
};

// The answer of a device kind whose SDK this terminal does not drive.
class UnknownSource : public TerminalSource {
 public:
  QCoro::Task<TerminalResult> send() override {
    co_return TerminalResult::failure(AppTerminalTypeProvider::valorTerminal);
  }
};

// What the machine is: some providers run only on their own payment device.
struct TerminalDeviceFacts {
  bool isSunmi = false;
  bool isValor = false;
  bool isPax = false;
};

// The providers this build can drive, each with the factory of its request.
// The request reads and may change the operation's data while it runs. A
// provider without a factory answers "terminal is inaccessible".
struct TerminalProviders {
  using Factory = std::function<std::unique_ptr<TerminalSource>(TerminalData&)>;

  std::map<AppTerminalTypeProvider, Factory> sources;
  TerminalDeviceFacts facts;
};
