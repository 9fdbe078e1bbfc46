#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "core/layout/app_interface.h"
#include "data/models/order_line.h"
#include "data/models/s_item.h"

// What the order engine reads of the device and of whoever is signed in.
// The composition root answers from the preference store, the signed-in
// employee, the access rights and the interface state.
class OrderSession {
 public:
  virtual ~OrderSession() = default;
  virtual std::optional<QString> preference(const QString& key) const = 0;
  virtual std::optional<QString> employeeId() const = 0;
  // The signed-in employee's full name, "" when nobody is signed in.
  virtual QString employeeName() const = 0;
  // The view flag of "pos.orders.allow_edit_other_employees_orders".
  virtual bool mayEditOtherEmployeesOrders() const = 0;
  virtual AppInterface edition() const = 0;
  virtual QString newId() = 0;
  // "print_kitchen_reciept_before_pay" of the order interface settings.
  virtual bool printKitchenReceiptBeforePay() const = 0;
};

// The menu list that the order screen shows; the reload brings its stock
// figures up to date in place.
class OrderMenuItems {
 public:
  virtual ~OrderMenuItems() = default;
  virtual std::vector<SItem>& items() { return items_; }
  // Asks the menu to read its items and their stock anew.
  virtual void reload() {}

 private:
  std::vector<SItem> items_;
};

// The customer display beside the till, fed by socket messages.
class CustomerScreenChannel {
 public:
  virtual ~CustomerScreenChannel() = default;
  // Not waited for: a failed send never fails the caller.
  virtual void send(QStringList receivers, QString status, Json details) = 0;
};
