#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "display/checkout/checkout_effects.h"
#include "display/checkout/dravon/dravon_pay_controller.h"
#include "display/checkout/dravon/dravon_receipt_rules.h"
#include "hardware/printing/receipts/receipt_payment.h"

// The Yorv receipt page after a payment, or after a void or refund from the
// transaction details: the change or the balance left, the four ways to a
// receipt, and the way on (the next payment of a split, back to the order,
// or where the payment was started from once the check is done). It shows
// the checkout engine's state and keeps nothing of its own; the price panel
// is the pay screen's.
//
// Lives per screen: the route table makes it when the page opens. The
// engines live per employee session.
class DravonReceiptController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the checkout engine")
  Q_PROPERTY(DravonPayController::Status status READ status NOTIFY shownChanged)
  Q_PROPERTY(DravonPayController* panel READ panel CONSTANT)
  Q_PROPERTY(bool voided READ voided CONSTANT)
  Q_PROPERTY(bool refunded READ refunded CONSTANT)
  // Empty when there is no change, or nothing remains.
  Q_PROPERTY(QString changeText READ changeText NOTIFY shownChanged)
  Q_PROPERTY(QString remainingText READ remainingText NOTIFY shownChanged)
  // "Done" alone, or "Pay more later" beside "Next Payment".
  Q_PROPERTY(bool doneShown READ doneShown NOTIFY shownChanged)
  Q_PROPERTY(bool backShown READ backShown CONSTANT)

 public:
  struct Args {
    NavigateTo navigateTo = NavigateTo::orderList;
    AOrder order;
    QString splitLabel;
    bool isVoided = false;
    bool isRefunded = false;
  };
  struct Services {
    DravonPayController::Services pay;
    // The order engine forgets its working order.
    std::function<void()> disposeOrder;
    // The order engine starts a fresh quick order on the order page shown.
    std::function<void()> startQuickOrder;
    std::function<void(const AOrder&)> loadReceiptOptions;
    std::function<QCoro::Task<bool>(QString email, QString phone)> sendReceipt;
    std::function<QString()> phoneMask;
    std::function<void(QString)> snackBar;
    std::function<QCoro::Task<>(ReceiptPaymentArgs)> print;
    // The customer display's channel, and its answer once the page leaves.
    std::function<void(QStringList receivers, QString status, Json details)> toCustomerScreen;
    std::function<void(const AOrder&)> checkOrderClosed;
    std::function<QStringList()> stackNames;
  };

  DravonReceiptController(std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine,
                          Args args, Services services, QObject* parent = nullptr);
  // The page is gone: the checkout engine forgets the order, unless the
  // next payment's screen took it over.
  ~DravonReceiptController() override;

  DravonPayController::Status status() const;
  DravonPayController* panel() { return &panel_; }
  bool voided() const { return args_.isVoided; }
  bool refunded() const { return args_.isRefunded; }
  QString changeText() const;
  QString remainingText() const;
  bool doneShown() const;
  bool backShown() const { return backShown_; }

  // Both print buttons print the same receipt.
  Q_INVOKABLE void print();
  Q_INVOKABLE void sendByEmail() { openSend(false); }
  Q_INVOKABLE void sendByText() { openSend(true); }
  Q_INVOKABLE void done();
  Q_INVOKABLE void payLater();
  Q_INVOKABLE void nextPayment();
  Q_INVOKABLE void back();
  // The header menu's only entry.
  Q_INVOKABLE void help();

 signals:
  void shownChanged();

 protected:
  void refresh() override;

 private:
  const NewOrderCheckoutState& live() const { return engine_->state(); }
  void openSend(bool phone);
  QString money(double amount) const;
  // Back to the register at the root with a fresh order.
  void toNewOrder(Navigator& navigator);

  std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine_;
  Args args_;
  Services services_;
  DravonPayController panel_;
  // The engine's progress only: a failure or a closing is the pay page's,
  // which opened this one.
  CheckoutEffects effects_;
  NewOrderCheckoutState shown_;
  bool backShown_ = true;
  bool handedOver_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
