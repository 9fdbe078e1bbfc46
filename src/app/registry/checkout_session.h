#pragma once

#include <QString>

#include <optional>

#include "domain/checkout/checkout_ports.h"

// The checkout's view of this device and of the signed-in employee.
class AppCheckoutSession : public CheckoutSession {
 public:
  std::optional<QString> preference(const QString& key) const override;
  std::optional<QString> employeeId() const override;
  // None until the access-PIN state names the employee who confirmed.
  std::optional<QString> approverId() const override { return std::nullopt; }
  bool tipUse() const override;
  AppInterface edition() const override { return AppInterface::velmarpos; }
  QString newId() override;
};
