#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "display/checkout/checkout_effects.h"
#include "display/checkout/velmar/velmar_checkout_keypad.h"
#include "display/checkout/velmar/velmar_checkout_rows.h"
#include "display/checkout/velmar/velmar_split_check.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/order_navigation.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

struct ApplicationRightModel;
class CheckoutDialogs;
class CheckoutTerminal;
class Navigator;
class OrderCheckoutInterface;
class OtherPaymentController;
class VelmarCheckoutPorts;

// The Velmar edition's checkout screen: the app bar with the order number
// and the actions menu, the split-check strip and the ordered lines, the
// check details, the payment list and the payment calculator. It keeps no
// order data of its own: it shows the checkout engine's last state that
// carries an order, sends the engine its events, hands payments to the
// terminal flow and turns the engine's effects into the overlay, the
// failure page, the refusal alert and the way out once the check is closed.
//
// Lives per screen: the checkout shell makes it when the checkout opens in
// this edition. The engine lives per employee session and outlives it.
class VelmarCheckoutController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the checkout engine")
  Q_MOC_INCLUDE("display/checkout/other_payment_controller.h")
  // Nothing is drawn before the first state with an order.
  Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY shownChanged)
  Q_PROPERTY(QString title READ title NOTIFY shownChanged)
  // The "PLEASE WAIT" overlay.
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

  Q_PROPERTY(QString amountText READ amountText NOTIFY keypadChanged)
  // The typed amount is 0 or less: the field shows it muted.
  Q_PROPERTY(bool amountMuted READ amountMuted NOTIFY keypadChanged)
  Q_PROPERTY(bool keypadOpen READ keypadOpen NOTIFY keypadChanged)
  Q_PROPERTY(bool cardMode READ cardMode NOTIFY keypadChanged)
  // "Change: 5.00 $" while the typed amount gives change; empty otherwise.
  Q_PROPERTY(QString changeText READ changeText NOTIFY keypadChanged)
  Q_PROPERTY(QString cashSubtitle READ cashSubtitle NOTIFY keypadChanged)
  Q_PROPERTY(QString cardSubtitle READ cardSubtitle NOTIFY keypadChanged)

  // Nothing is left to pay on the whole check: only Close is offered.
  Q_PROPERTY(bool closeOnly READ closeOnly NOTIFY shownChanged)
  // Something is due on the check (or the active split check).
  Q_PROPERTY(bool payEnabled READ payEnabled NOTIFY shownChanged)
  Q_PROPERTY(bool otherEnabled READ otherEnabled NOTIFY shownChanged)
  Q_PROPERTY(bool hasPayments READ hasPayments NOTIFY shownChanged)

  Q_PROPERTY(QAbstractItemModel* quickCash READ quickCashModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* details READ detailsModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* items READ itemsModel CONSTANT)
  Q_PROPERTY(QString waiterText READ waiterText NOTIFY shownChanged)
  Q_PROPERTY(QString guestsText READ guestsText NOTIFY shownChanged)
  Q_PROPERTY(QAbstractItemModel* payments READ paymentsModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* splitCards READ splitCardsModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* actions READ actionsModel CONSTANT)

  // The split dialog and the count entry over it.
  Q_PROPERTY(bool splitOpen READ splitOpen NOTIFY splitChanged)
  // Rows of {label, enabled, selected}, in dialog order.
  Q_PROPERTY(QAbstractItemModel* splitChoices READ splitChoicesModel CONSTANT)
  Q_PROPERTY(bool splitChosen READ splitChosen NOTIFY splitChanged)
  Q_PROPERTY(bool countOpen READ countOpen NOTIFY splitChanged)
  Q_PROPERTY(QString countText READ countText NOTIFY splitChanged)

  // The other payment types dialog while it is open, else null.
  Q_PROPERTY(OtherPaymentController* otherPayments READ otherPayments NOTIFY otherPaymentsChanged)

 public:
  struct Services {
    CheckoutTerminal* terminal = nullptr;
    CheckoutDialogs* dialogs = nullptr;
    Navigator* navigator = nullptr;
    // The dialogs of the actions menu; null: the menu offers none of them.
    VelmarCheckoutPorts* ports = nullptr;
    // True when the right is held or an access PIN granted it just now.
    std::function<QCoro::Task<bool>(const ApplicationRightModel&)> allows;
    // An alert with a title and a text.
    std::function<void(QString title, QString text)> alert;
    // The snack bar of refusals.
    std::function<void(QString text, int milliseconds)> snackBar;
    // The order engine holds default tax types (tax exemption can be done).
    std::function<bool()> defaultTaxes;
    // The waiter's and the client's names, looked up once per order.
    std::function<QCoro::Task<QString>(QString employeeId)> employeeName;
    std::function<QCoro::Task<QString>(QString clientId)> clientName;
    std::function<QString()> currency;
    std::function<QString(double)> formatPrice;
    // The money digits; the configured ones when unset.
    std::optional<int> digits;
    // Leaves for anywhere but the order list (the shell's own back); the
    // navigator's pop without one.
    std::function<void()> back;
  };

  VelmarCheckoutController(std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine,
                           NavigateTo navigateTo, Services services, QObject* parent = nullptr);
  ~VelmarCheckoutController() override;

  bool hasOrder() const { return shown_.aOrderReference.has_value(); }
  QString title() const;
  bool loading() const { return effects_.loading(); }
  QString amountText() const { return keypad_.text(); }
  bool amountMuted() const { return keypad_.entered() <= 0; }
  bool keypadOpen() const { return keypad_.open(); }
  bool cardMode() const { return keypad_.cardMode(); }
  QString changeText() const;
  QString cashSubtitle() const;
  QString cardSubtitle() const;
  bool closeOnly() const { return hasOrder() && shown_.totalDueSum <= 0; }
  bool payEnabled() const { return amounts().due > 0; }
  bool otherEnabled() const { return payEnabled() && !otherTypes().empty(); }
  // The payments the list shows: those of the active split check, so that a
  // check with none of its own gives the details the whole card.
  bool hasPayments() const { return !payments_.records().empty(); }
  QAbstractItemModel* quickCashModel() { return &quickCash_; }
  QAbstractItemModel* detailsModel() { return &details_; }
  QAbstractItemModel* itemsModel() { return &items_; }
  QAbstractItemModel* paymentsModel() { return &payments_; }
  QAbstractItemModel* splitCardsModel() { return &splitCards_; }
  QAbstractItemModel* actionsModel() { return &actions_; }
  const std::vector<VelmarDetailRow>& detailRows() const { return details_.records(); }
  const std::vector<VelmarItemRow>& itemRows() const { return items_.records(); }
  const std::vector<VelmarPaymentRow>& paymentRows() const { return payments_.records(); }
  const std::vector<VelmarSplitCardRow>& splitCardRows() const { return splitCards_.records(); }
  const std::vector<VelmarActionRow>& actionRows() const { return actions_.records(); }
  const std::vector<VelmarQuickCashRow>& quickCashRows() const { return quickCash_.records(); }
  QString waiterText() const;
  QString guestsText() const;
  bool splitOpen() const { return splitOpen_; }
  QAbstractItemModel* splitChoicesModel() { return &splitChoices_; }
  const std::vector<VelmarSplitChoiceRow>& splitChoiceRows() const { return splitChoices_.records(); }
  bool splitChosen() const { return splitChoice_.has_value(); }
  bool countOpen() const { return countOpen_; }
  QString countText() const { return countText_; }
  OtherPaymentController* otherPayments() const { return otherPayments_.get(); }
  VelmarCheckoutAmounts amounts() const { return VelmarCheckoutAmounts::of(shown_); }

  // How the screen arranges itself for the window; see VelmarCheckoutLayout.
  Q_INVOKABLE static int keyTextSize(double width);
  Q_INVOKABLE static bool wideCalculator(bool portrait, double height);
  // {detailsShown, paymentListShown, cardHeight}
  Q_INVOKABLE QVariantMap panel(bool portrait, double height) const;
  Q_INVOKABLE bool quickCashShown(bool wide, double height) const;

  Q_INVOKABLE void back();
  // A key of the keypad: 0 backspace, 1 "C", 2 a digit (with its value), 3 ".00".
  Q_INVOKABLE void key(int action, int digit = 0);
  // 0 cash, 1 card, 2 other payments, 3 close, 4 print the guest check.
  Q_INVOKABLE void pay(int action);
  // The compact layout: the cash tap or the card long press opens the keypad
  // filled with that mode's amount due; Cancel closes it.
  Q_INVOKABLE void openKeypad(bool cardMode);
  Q_INVOKABLE void closeKeypad();
  // A quick-cash chip puts its amount in the field, with its change shown;
  // the cash button pays it, as it pays a typed amount.
  Q_INVOKABLE void enterQuickCash(double amount);
  Q_INVOKABLE void closeOtherPayments();

  // The payment list's menu on the row shown at `row`.
  Q_INVOKABLE void voidPayment(int row);
  Q_INVOKABLE void refundPayment(int row);
  Q_INVOKABLE void adjustTip(int row);

  Q_INVOKABLE void selectCheck(int index);
  Q_INVOKABLE void openSplit();
  Q_INVOKABLE void cancelSplit();
  Q_INVOKABLE void chooseSplit(int index);
  Q_INVOKABLE void splitNext();
  // The count entry's keys, as `key` numbers them.
  Q_INVOKABLE void countKey(int action, int digit = 0);
  Q_INVOKABLE void cancelCount();
  Q_INVOKABLE void confirmCount();

  // The actions menu's entry of VelmarCheckoutActions::Action `action`.
  Q_INVOKABLE void runAction(int action);

 signals:
  void shownChanged();
  void loadingChanged();
  void keypadChanged();
  void splitChanged();
  void otherPaymentsChanged();

 protected:
  void refresh() override;

 private:
  // The split dialog's choices follow every change of the split dialog.
  void refreshSplitChoices();
  const NewOrderCheckoutState& live() const { return engine_->state(); }
  OrderCheckoutInterface checkoutActions() const;
  std::vector<STypesPayment> otherTypes() const;
  void handleEffect();
  void publish();
  void lookUpNames();
  void runStep(const VelmarPaymentStep& step);
  void cash(double amount);
  void send(NewOrderCheckoutEvent event) { engine_->add(std::move(event)); }
  void reload();
  QCoro::Task<> underRight(const ApplicationRightModel& right, std::function<void()> then);
  QCoro::Task<> action(int which);
  QCoro::Task<> changeAutoGratuity(DOrder header);

  std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine_;
  NavigateTo navigateTo_;
  Services services_;
  // The last state with an order: what the screen shows.
  NewOrderCheckoutState shown_;
  VelmarCheckoutKeypad keypad_;
  bool opened_ = false;
  CheckoutEffects effects_;
  RecordListModel<VelmarQuickCashRow> quickCash_;
  RecordListModel<VelmarDetailRow> details_;
  RecordListModel<VelmarItemRow> items_;
  RecordListModel<VelmarPaymentRow> payments_;
  RecordListModel<VelmarSplitCardRow> splitCards_;
  RecordListModel<VelmarSplitChoiceRow> splitChoices_;
  RecordListModel<VelmarActionRow> actions_;
  bool splitOpen_ = false;
  std::optional<SplitVariant> splitChoice_;
  bool countOpen_ = false;
  QString countText_;
  std::unique_ptr<OtherPaymentController> otherPayments_;
  // The names looked up for the menu, and for which order.
  QString namesFor_;
  QString employeeName_;
  QString clientName_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
