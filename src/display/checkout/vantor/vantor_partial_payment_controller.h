#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "domain/order/split_check.h"
#include "domain/payment/terminal_payment_info.h"

class Navigator;

// The Tovel edition's cash confirmation ("/checkout-partial"): the balance,
// the cash handed over, the rest or the change, and the ways on. The cash
// payment is recorded before the thank-you page follows; a refused payment
// says why and the page stays.
//
// Lives per screen: made by the route table each time the page opens.
class VantorPartialPaymentController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the cash amounts")
  Q_PROPERTY(QString total READ total CONSTANT)
  Q_PROPERTY(QString tendered READ tendered CONSTANT)
  Q_PROPERTY(QString remaining READ remaining CONSTANT)
  Q_PROPERTY(QString change READ change CONSTANT)
  Q_PROPERTY(bool remainingShown READ remainingShown CONSTANT)
  Q_PROPERTY(bool changeShown READ changeShown CONSTANT)
  Q_PROPERTY(bool mobile READ mobile NOTIFY layoutChanged)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString error READ error NOTIFY statusChanged)

 public:
  enum class Status { Ready, Paying, Failed };
  Q_ENUM(Status)

  struct Args {
    double total = 0;
    double tendered = 0;
    double remaining = 0;
    AOrder order;
  };
  // What the payment flow answered: the order with the recorded row, or
  // the failure's text.
  struct CashOutcome {
    std::optional<AOrder> order;
    QString failure;
    // The stored cash payment's id: its receipt is the one printed.
    QString paymentId;
  };
  struct Services {
    Navigator* navigator = nullptr;
    std::function<QCoro::Task<CashOutcome>(TerminalPaymentInfo)> payCash;
    // The sales point's cash payment type; "0" stands in when empty.
    std::function<QString()> cashId;
    // The receipt options for the order's cash payment as the page opens,
    // their submit, and the payment receipt's print (awaited).
    std::function<void(AOrder order, QString paymentId)> loadReceiptOptions;
    std::function<void()> submitReceiptOptions;
    std::function<QCoro::Task<>(AOrder order, std::optional<TOrderPriceType> row,
                                std::optional<SplitCheck> split)>
        printReceipt;
    // The checkout engine's active split check, when it holds split checks.
    std::function<std::optional<SplitCheck>()> activeSplitCheck;
    std::function<QString(double)> formatPrice;
  };

  VantorPartialPaymentController(Args args, Services services, QObject* parent = nullptr);
  ~VantorPartialPaymentController() override;

  QString total() const { return money(args_.total); }
  QString tendered() const { return money(args_.tendered); }
  QString remaining() const { return money(args_.remaining); }
  QString change() const;
  bool remainingShown() const;
  bool changeShown() const;
  bool mobile() const { return mobile_; }
  Status status() const { return status_; }
  QString error() const { return error_; }
  // The payment this page records.
  TerminalPaymentInfo payment() const;

  Q_INVOKABLE void setWindowSize(double width, double height);
  Q_INVOKABLE void noReceipt();
  Q_INVOKABLE void printReceipt();
  // Back to the checkout; nothing is recorded.
  Q_INVOKABLE void voidTap();

 signals:
  void layoutChanged();
  void statusChanged();

 private:
  QString money(double amount) const;
  QString cashType() const;
  QCoro::Task<> pay(bool print);

  Args args_;
  Services services_;
  bool mobile_ = false;
  Status status_ = Status::Ready;
  QString error_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
