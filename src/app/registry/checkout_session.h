#pragma once

#include <QString>

#include <optional>

#include "domain/checkout/checkout_ports.h"

// The checkout's view of this device and of the signed-in employee.
class AppCheckoutSession : public CheckoutSession {
 public:
  std::optional<QString> preference(const QString& key) const override;
  std::optional<QString> employeeId() const override;
  std::optional<QString> approverId() const override;
  bool tipUse() const override;
  AppInterface edition() const override { return AppInterface::velmarpos; }
  QString newId() override;
};

// The signed-in employee's `edit` flag of a right, or one access PIN
// confirmed since the last check: a grant is spent by the operation it
// was asked for.
class AppCheckoutRights : public CheckoutRights {
 public:
  // Listens to the access-PIN dialog's grants.
  static void install();
  bool allows(const ApplicationRightModel& right) override;

  static std::optional<QString> lastApprover();
};
