#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/order/order_navigation.h"
#include "ui_kit/bloc_controller.h"

class ApplicationRightModel;
class CheckoutDialogs;
class Navigator;
class CheckoutTerminal;
class OrderCheckoutInterface;
class OtherPaymentController;

// The plain checkout page of every edition until the edition's own layout
// exists: the amount due, card, cash with the quick-cash amounts, the other
// payment types, the payment rows with void, tip adjustment and refund, and
// the manual close, all through the shared checkout actions.
class CheckoutPageController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the checkout engine")
  Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
  Q_PROPERTY(QString cardDueText READ cardDueText NOTIFY stateChanged)
  Q_PROPERTY(QString cashDueText READ cashDueText NOTIFY stateChanged)
  // Per amount: {"amount", "text"}; empty when the amounts cannot be had.
  Q_PROPERTY(QVariantList quickCash READ quickCash NOTIFY quickCashChanged)
  Q_PROPERTY(bool hasOtherPayments READ hasOtherPayments NOTIFY stateChanged)
  // Per payment row: {"name", "amountText", "tipText", "cancelled"}.
  Q_PROPERTY(QVariantList payments READ payments NOTIFY stateChanged)
  // The other payment types dialog while it is open, else null.
  Q_PROPERTY(QObject* otherPayments READ otherPayments NOTIFY otherPaymentsChanged)

 public:
  struct Services {
    CheckoutTerminal* terminal = nullptr;
    CheckoutDialogs* dialogs = nullptr;
    Navigator* navigator = nullptr;
    // True when the right is held or an access PIN granted it just now.
    std::function<QCoro::Task<bool>(const ApplicationRightModel&)> allows;
    // The quick-cash amounts for a cash amount due; throws when the
    // setting cannot give them.
    std::function<QCoro::Task<std::vector<double>>(double)> quickCash;
    std::function<AppInterface()> edition;
    std::function<QString(double)> formatPrice;
  };

  CheckoutPageController(std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine,
                         NavigateTo navigateTo, Services services, QObject* parent = nullptr);
  ~CheckoutPageController() override;

  bool loaded() const { return state().aOrderReference.has_value(); }
  QString cardDueText() const;
  QString cashDueText() const;
  QVariantList quickCash() const;
  bool hasOtherPayments() const { return !otherTypes().empty(); }
  QVariantList payments() const;
  QObject* otherPayments() const;

  // The amounts the taps use: of the active split check when the order is split.
  double cardDue() const;
  double cashDue() const;

  Q_INVOKABLE void payCard();
  Q_INVOKABLE void payCash(double tendered);
  Q_INVOKABLE void openOtherPayments();
  Q_INVOKABLE void closeOtherPayments();
  Q_INVOKABLE void voidPayment(int row);
  Q_INVOKABLE void adjustTip(int row);
  Q_INVOKABLE void refundPayment(int row);
  Q_INVOKABLE void closeOrder();

 signals:
  void quickCashChanged();
  void otherPaymentsChanged();

 protected:
  void refresh() override;

 private:
  const NewOrderCheckoutState& state() const { return engine_->state(); }
  OrderCheckoutInterface actions() const;
  std::optional<SplitCheck> activeCheck() const;
  std::vector<STypesPayment> otherTypes() const;
  // The payment row shown at `row`, when it offers actions.
  std::optional<TOrderPriceType> actionable(int row) const;
  QCoro::Task<> loadQuickCash(double amount);
  // The payment actions that ask for their right first.
  enum class PaymentAction { voidPayment, adjustTip };
  void spawnUnderRight(int row, PaymentAction action);
  QCoro::Task<> underRight(TOrderPriceType payment, PaymentAction action);

  std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine_;
  NavigateTo navigateTo_;
  Services services_;
  std::optional<double> quickCashFor_;
  std::vector<double> quickCash_;
  std::unique_ptr<OtherPaymentController> otherPayments_;
};
