#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/order/closed_order_rules.h"
#include "domain/order/order_states.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

// One row of the closed order's lines: a seat header or a line.
struct ClosedOrderLineRow {
  Q_GADGET
  Q_PROPERTY(bool isHeader MEMBER isHeader)
  Q_PROPERTY(QString header MEMBER header)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString note MEMBER note)
  Q_PROPERTY(QString total MEMBER total)
  Q_PROPERTY(bool struck MEMBER struck)

 public:
  bool isHeader = false;
  QString header;
  QString quantity;  // "2* "
  QString name;
  QString note;  // " (note)" or empty
  QString total;
  bool struck = false;

  bool operator==(const ClosedOrderLineRow&) const = default;
};

// One row of the summary above the total.
struct ClosedOrderSummaryRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool heading MEMBER heading)

 public:
  QString title;
  QString amount;
  bool heading = false;

  bool operator==(const ClosedOrderSummaryRow&) const = default;
};

// One payment card.
struct ClosedOrderPaymentRow {
  Q_GADGET
  Q_PROPERTY(QString typeName MEMBER typeName)
  Q_PROPERTY(QString cardTail MEMBER cardTail)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool refund MEMBER refund)
  Q_PROPERTY(bool reversed MEMBER reversed)
  Q_PROPERTY(QStringList entries MEMBER entries)

 public:
  QString typeName;
  QString cardTail;
  QString amount;  // the sum, and " + " the tip when there is one
  bool refund = false;
  bool reversed = false;
  QStringList entries;  // the menu's entries; none, no menu

  bool operator==(const ClosedOrderPaymentRow&) const = default;
};

// The checkout operations a closed order's payments hand their work to.
struct ClosedOrderCheckout {
  std::function<void(const AOrder&, const TOrderPriceType&)> voidPayment;
  std::function<void(const AOrder&, const TOrderPriceType&, double amount)> refund;
  std::function<void(const AOrder&, const TOrderPriceType&)> adjustTips;
};

// What the closed order view needs of the terminal.
struct ClosedOrderServices {
  std::shared_ptr<AccessPinPort> accessPin;
  ClosedOrderCheckout checkout;
  // The signed-in employee's view rights and the venue's settings.
  std::function<ClosedOrderRules::PaymentContext()> context;
  std::function<QString()> currency;
};

// The read-only view of a closed order: its lines by seat, its totals and its
// payments, each payment with what may still be done to it, behind the
// access PIN of its right.
class VelmarClosedOrder : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order page for a closed order")
  Q_PROPERTY(QString number READ number CONSTANT)
  Q_PROPERTY(QString total READ total CONSTANT)
  Q_PROPERTY(QString note READ note CONSTANT)
  Q_PROPERTY(QString info READ info CONSTANT)
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
  Q_PROPERTY(QAbstractItemModel* summary READ summary CONSTANT)
  Q_PROPERTY(QAbstractItemModel* payments READ payments CONSTANT)
  Q_PROPERTY(bool divider READ divider CONSTANT)
  Q_PROPERTY(int lineCount READ lineCount CONSTANT)
  Q_PROPERTY(bool paymentsShown READ paymentsShown NOTIFY paymentsShownChanged)

 public:
  VelmarClosedOrder(ClosedOrderServices services, const OrderStateCannotUpdate& state, QObject* parent = nullptr);
  ~VelmarClosedOrder() override;

  QString number() const { return title_.number; }
  QString total() const { return total_; }
  QString note() const { return title_.note; }
  QString info() const { return info_; }
  QAbstractItemModel* lines() { return &lines_; }
  QAbstractItemModel* summary() { return &summary_; }
  QAbstractItemModel* payments() { return &payments_; }
  bool divider() const { return divider_; }
  int lineCount() const { return static_cast<int>(order_.tOrders.size()); }
  bool paymentsShown() const { return paymentsShown_; }

  Q_INVOKABLE void togglePanel();
  // The entry `entry` of payment `payment`'s menu.
  Q_INVOKABLE void choose(int payment, int entry);

 signals:
  void paymentsShownChanged();

 private:
  QCoro::Task<> run(TOrderPriceType payment, ClosedOrderRules::PaymentAction action, double remaining);

  ClosedOrderServices services_;
  AOrder order_;
  ClosedOrderRules::Title title_;
  QString total_;
  QString info_;
  bool divider_ = false;
  bool paymentsShown_ = false;
  std::vector<ClosedOrderRules::PaymentCard> cards_;
  RecordListModel<ClosedOrderLineRow> lines_;
  RecordListModel<ClosedOrderSummaryRow> summary_;
  RecordListModel<ClosedOrderPaymentRow> payments_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
