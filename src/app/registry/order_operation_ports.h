#pragma once

#include <QString>

#include <optional>

#include "domain/order/order_rights_gate.h"

// The order operations' rights: the signed-in employee's shared rights, or
// the rights of the employee whose access PIN was confirmed last. A grant is
// used up by the first operation that asks.
class AccessPinOrderRightsGate : public OrderRightsGate {
 public:
  QCoro::Task<bool> allows(const ApplicationRightModel& right) override;

  // The employee of a PIN just confirmed; empty for the settings password.
  void granted(const QString& employeeId) { grant_ = employeeId; }

 private:
  std::optional<QString> grant_;
};
