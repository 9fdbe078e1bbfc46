#pragma once

#include <memory>

class ReceiptPayment;
struct ReceiptPaymentArgs;

// Makes the guest check or payment receipt of an order, wired with the
// terminal's print services. The shell registers the one the screens print
// through.
class ReceiptPaymentMaker {
 public:
  virtual ~ReceiptPaymentMaker() = default;
  virtual std::shared_ptr<ReceiptPayment> make(const ReceiptPaymentArgs& args) const = 0;
};
