#pragma once

#include "domain/order/order_bloc_ports.h"
#include "domain/order/order_operation_ports.h"

// The order engine's view of this device and of the signed-in employee:
// the preference store, the employee holder and the access rights.
class AppOrderSession : public OrderSession {
 public:
  std::optional<QString> preference(const QString& key) const override;
  std::optional<QString> employeeId() const override;
  QString employeeName() const override;
  bool mayEditOtherEmployeesOrders() const override;
  // The Velmar edition until the interface state is held application-wide.
  AppInterface edition() const override { return AppInterface::velmarpos; }
  QString newId() override;
  bool printKitchenReceiptBeforePay() const override;
};

// The customer display through the socket channel; a failed send is logged.
class SocketCustomerScreen : public CustomerScreenChannel {
 public:
  void send(QStringList receivers, QString status, Json details) override;
};

// The order screen's messages and access checks: the bottom status stream
// and the access-PIN dialog.
class AppOrderScreenDialogs : public OrderScreenDialogs {
 public:
  void showSnackBar(QString message, int milliseconds) override;
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights) override;
};
