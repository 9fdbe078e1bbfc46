#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "data/models/s_location.h"
#include "domain/order/order_navigation.h"

// What the Velmar checkout's actions menu opens beyond the checkout engine:
// the dialogs and sheets of the order screen's own menu, the table picker
// and the operations log. The application shell fills what it has; an entry
// whose dialog is not there is not offered.
class VelmarCheckoutPorts {
 public:
  virtual ~VelmarCheckoutPorts() = default;

  // Which of the entries below can be opened.
  enum class Dialog { note, discount, table, employee, client, orderType, taxExempt, autoGratuity, log };
  virtual bool has(Dialog dialog) const = 0;

  // The note dialog; the new note, or none when it was dismissed.
  virtual QCoro::Task<std::optional<QString>> editNote(QString note) = 0;
  // The order operations that store a note or a client on the order.
  virtual QCoro::Task<> updateNote(DOrder header, QString note) = 0;
  virtual QCoro::Task<> changeClient(DOrder header, QString clientId) = 0;

  // The discounts dialog for the whole order, up to `most`.
  struct RemoveDiscount {};
  struct ApplyDiscount {
    bool percent = false;
    double value = 0;
    QString reason;
  };
  using DiscountChoice = std::variant<RemoveDiscount, ApplyDiscount>;
  virtual QCoro::Task<std::optional<DiscountChoice>> orderDiscount(DOrder header,
                                                                   std::vector<TOrderDiscounts> discounts,
                                                                   double most) = 0;

  // The tables screen in its changing-the-table mode; the table chosen.
  virtual QCoro::Task<std::optional<SObjectWithOrderId>> pickTable() = 0;
  // The move-order machine moves the order to `table` and reloads the checkout.
  virtual void moveOrder(SObjectWithOrderId table, DOrder header) = 0;

  // The employee picker, which reassigns the order itself.
  virtual QCoro::Task<> pickEmployee(DOrder header, NavigateTo navigateTo) = 0;
  // The clients sheet; the id of the client chosen.
  virtual QCoro::Task<std::optional<QString>> pickClient(QString clientId) = 0;
  // The order-type sheet; the type chosen.
  virtual QCoro::Task<std::optional<DOrderType>> pickOrderType(DOrderType current) = 0;

  // The tax-exemption dialog with the current exemption id.
  struct ApplyExempt {
    QString id;
  };
  struct EditExempt {
    QString id;
  };
  struct RemoveExempt {};
  using ExemptChoice = std::variant<ApplyExempt, EditExempt, RemoveExempt>;
  virtual QCoro::Task<std::optional<ExemptChoice>> taxExempt(QString currentId) = 0;

  // The auto-gratuity calculator (percent or amount) and then the reason
  // picker headed "AutoGratuity change cause".
  struct GratuityValue {
    QString value;
    bool percent = true;
  };
  virtual QCoro::Task<std::optional<GratuityValue>> autoGratuityValue(QString hint) = 0;
  virtual QCoro::Task<std::optional<QString>> autoGratuityReason() = 0;
  // Writes the order's auto-gratuity change row; false when it was not stored.
  virtual QCoro::Task<bool> writeAutoGratuityChange(QString orderId, QString reason, GratuityValue value,
                                                    std::optional<QString> changeRowId) = 0;

  // The operations log of the order.
  virtual void showLog(QString orderId) = 0;
};
