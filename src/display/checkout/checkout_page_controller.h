#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/layout/edition/edition.h"
#include "display/checkout/checkout_effects.h"
#include "display/checkout/checkout_list_rows.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/order/order_navigation.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/timed_message.h"

struct ApplicationRightModel;
class CheckoutDialogs;
class Clock;
class Navigator;
class CheckoutTerminal;
class OrderCheckoutInterface;
class OtherPaymentController;

// The plain checkout page of every edition until the edition's own layout
// exists: the amount due, card, cash with the quick-cash amounts, the other
// payment types, the payment rows with void, tip adjustment and refund, and
// the manual close, all through the shared checkout actions. Once the engine
// has closed the check the page leads on (see CheckoutClosing).
//
// Lives per screen: the checkout shell's controller owns it and drops it when
// the checkout page closes. The checkout engine it shows lives per employee
// session (the application shell holds it while the employee is signed in),
// so the page reads the engine's state as it finds it and leaves it behind.
class CheckoutPageController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the checkout engine")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  // Why the order could not be loaded, while the status is Failure.
  Q_PROPERTY(QString failureText READ failureText NOTIFY statusChanged)
  Q_PROPERTY(QString cardDueText READ cardDueText NOTIFY dueChanged)
  Q_PROPERTY(QString cashDueText READ cashDueText NOTIFY dueChanged)
  // Rows of QuickCashRow; empty when the amounts cannot be had.
  Q_PROPERTY(QAbstractItemModel* quickCash READ quickCashModel CONSTANT)
  Q_PROPERTY(bool hasOtherPayments READ hasOtherPayments NOTIFY otherTypesChanged)
  // Rows of CheckoutPaymentRow, one per payment shown.
  Q_PROPERTY(QAbstractItemModel* payments READ paymentsModel CONSTANT)
  // The other payment types dialog while it is open, else null.
  Q_PROPERTY(QObject* otherPayments READ otherPayments NOTIFY otherPaymentsChanged)
  // What went wrong with the operator's last action, until kErrorMs have
  // passed on the clock; empty when nothing is to be shown.
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)

 public:
  // What the page shows: the indicator, the order, or why it could not be had.
  enum class Status { Loading, Loaded, Failure };
  Q_ENUM(Status)

  // How long an error stays on the page.
  static constexpr qint64 kErrorMs = 5000;

  struct Services {
    CheckoutTerminal* terminal = nullptr;
    CheckoutDialogs* dialogs = nullptr;
    Navigator* navigator = nullptr;
    // True when the right is held or an access PIN granted it just now.
    std::function<QCoro::Task<bool>(const ApplicationRightModel&)> allows;
    // The quick-cash amounts for a cash amount due; throws when the
    // setting cannot give them.
    std::function<QCoro::Task<std::vector<double>>(double)> quickCash;
    EditionLookup edition;
    std::function<QString(double)> formatPrice;
    // Times the errors; the process clock without one.
    std::shared_ptr<Clock> clock;
  };

  CheckoutPageController(std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine,
                         NavigateTo navigateTo, Services services, QObject* parent = nullptr);
  ~CheckoutPageController() override;

  Status status() const;
  bool loaded() const { return state().aOrderReference.has_value(); }
  QString failureText() const;
  QString cardDueText() const;
  QString cashDueText() const;
  QAbstractItemModel* quickCashModel() { return &quickCash_; }
  const std::vector<QuickCashRow>& quickCash() const { return quickCash_.records(); }
  bool hasOtherPayments() const { return !otherTypes().empty(); }
  QAbstractItemModel* paymentsModel() { return &payments_; }
  const std::vector<CheckoutPaymentRow>& payments() const { return payments_.records(); }
  QObject* otherPayments() const;
  QString error() const { return error_.text(); }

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
  Q_INVOKABLE void dismissError();

 signals:
  void statusChanged();
  void dueChanged();
  void otherTypesChanged();
  void otherPaymentsChanged();
  void errorChanged();

 protected:
  void refresh() override;

 private:
  // What the properties last announced, so that each group notifies only
  // when one of its values moved.
  struct Shown {
    Status status = Status::Loading;
    QString failureText;
    QString cardDueText;
    QString cashDueText;
    bool hasOtherPayments = false;
  };

  const NewOrderCheckoutState& state() const { return engine_->state(); }
  Shown shownNow() const;
  std::vector<CheckoutPaymentRow> paymentRowsNow() const;
  // Brings the rows up to date and notifies the groups that changed.
  void publish();
  // Shows `text` for kErrorMs from now; an empty text hides it.
  void showError(const QString& text);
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
  RecordListModel<QuickCashRow> quickCash_;
  RecordListModel<CheckoutPaymentRow> payments_;
  std::unique_ptr<OtherPaymentController> otherPayments_;
  Shown shown_;
  TimedMessage error_;
  CheckoutEffects effects_;
  // The page has read the state it opened on: later states are the engine's
  // answers to this page.
  bool opened_ = false;
};
