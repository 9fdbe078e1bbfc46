#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/clock.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/screens/checkout/kiosk_checkout_rules.h"
#include "display/kiosk/screens/checkout/kiosk_checkout_steps.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class KioskCancelPaymentDialog;
class Navigator;

// One line of the order summary, as shown.
struct KioskCheckoutLineRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(QStringList modifiers MEMBER modifiers)
  Q_PROPERTY(QStringList modifierSums MEMBER modifierSums)
  Q_PROPERTY(QString note MEMBER note)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(QString total MEMBER total)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(bool minusRemoves MEMBER minusRemoves)
  Q_PROPERTY(bool plusEnabled MEMBER plusEnabled)

 public:
  QString title;
  QString price;  // empty when not shown
  QStringList modifiers;
  QStringList modifierSums;  // one per modifier, empty when not shown
  QString note;
  QString quantity;
  QString total;  // empty when not shown
  QString picture;
  bool minusRemoves = false;
  bool plusEnabled = true;
  friend bool operator==(const KioskCheckoutLineRow&, const KioskCheckoutLineRow&) = default;
};

// One amount row: a message key, or the fee's own name.
struct KioskCheckoutAmountRow {
  Q_GADGET
  Q_PROPERTY(QString labelKey MEMBER labelKey)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString amount MEMBER amount)
  Q_PROPERTY(bool isTotal MEMBER isTotal)

 public:
  QString labelKey;
  QString label;
  QString amount;
  bool isTotal = false;
  friend bool operator==(const KioskCheckoutAmountRow&, const KioskCheckoutAmountRow&) = default;
};

// One card of the suggested items.
struct KioskCheckoutSuggestionRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(QString price MEMBER price)

 public:
  QString name;
  QString picture;
  QString price;
  friend bool operator==(const KioskCheckoutSuggestionRow&, const KioskCheckoutSuggestionRow&) = default;
};

// The kiosk's order summary ("/kioskCheckout") and the payment views it
// shows over itself: progress, the wait on the card device with its cancel
// question, the card failure with its ways on, order complete, printing,
// printed and the failures, each as the kiosk machine's state says.
//
// Made by the route table for each showing of the page; the state machine
// is the application's one.
class KioskCheckoutController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the route table for the kiosk checkout page")
  Q_PROPERTY(View view READ view NOTIFY viewChanged)
  Q_PROPERTY(bool voiceShown READ voiceShown CONSTANT)
  // The summary: rows of KioskCheckoutLineRow, KioskCheckoutAmountRow and
  // KioskCheckoutSuggestionRow.
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
  Q_PROPERTY(QAbstractItemModel* amounts READ amounts CONSTANT)
  Q_PROPERTY(QAbstractItemModel* suggestions READ suggestions CONSTANT)
  // -1 when the heading shows no count.
  Q_PROPERTY(int itemCount READ itemCount NOTIFY checkoutChanged)
  Q_PROPERTY(QString note READ note NOTIFY noteChanged)
  Q_PROPERTY(bool dineInShown READ dineInShown NOTIFY checkoutChanged)
  Q_PROPERTY(bool takeOutShown READ takeOutShown NOTIFY checkoutChanged)
  Q_PROPERTY(bool dineInChosen READ dineInChosen NOTIFY checkoutChanged)
  Q_PROPERTY(bool payHereShown READ payHereShown NOTIFY checkoutChanged)
  Q_PROPERTY(bool payAtCounterShown READ payAtCounterShown NOTIFY checkoutChanged)
  // The payment views: "#<number>", the failure's message, whether the
  // customer pays at the counter.
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY paymentChanged)
  Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY paymentChanged)
  Q_PROPERTY(bool atCounter READ atCounter NOTIFY paymentChanged)

 public:
  // As KioskCheckoutRules::KioskCheckoutView, value for value.
  enum class View {
    None,
    Progress,
    Checkout,
    Selector,
    Wait,
    OrderComplete,
    Printing,
    Printed,
    Failure,
    Retry,
    PaymentFailure,
    ReceiptOptions
  };
  Q_ENUM(View)

  struct Services {
    std::shared_ptr<KioskMenuSelectedBloc> bloc;
    Navigator* navigator = nullptr;
    std::shared_ptr<KioskCheckoutSteps> steps;
    // A price with the venue's currency.
    std::function<QString(double)> formatPrice;
    // Voids the whole order, every line selected, with the reason given.
    std::function<QCoro::Task<>(AOrder order, QString reason)> voidOrder;
    // The card devices of the kiosk's card payment type ("slipid").
    std::function<QCoro::Task<std::vector<SPaymentDevice>>()> cardDevices;
    KitDialogHostLookup dialogHost;
  };

  static constexpr qint64 kReturnMs = 5'000;

  KioskCheckoutController(Services services, bool voiceAvailable, QObject* parent = nullptr);
  ~KioskCheckoutController() override;

  View view() const { return view_; }
  bool voiceShown() const { return voice_; }
  QAbstractItemModel* lines() { return &lineRows_; }
  QAbstractItemModel* amounts() { return &amountRows_; }
  QAbstractItemModel* suggestions() { return &suggestionRows_; }
  const std::vector<KioskCheckoutLineRow>& lineRows() const { return lineRows_.records(); }
  const std::vector<KioskCheckoutAmountRow>& amountRows() const { return amountRows_.records(); }
  int itemCount() const { return itemCount_; }
  QString note() const { return note_; }
  bool dineInShown() const { return dining_.dineIn; }
  bool takeOutShown() const { return dining_.takeOut; }
  bool dineInChosen() const;
  bool payHereShown() const { return tiles_.payHere; }
  bool payAtCounterShown() const { return tiles_.payAtCounter; }
  QString orderNumber() const;
  QString failureMessage() const { return failure_; }
  bool atCounter() const { return atCounter_; }
  // The cancel question while it is up.
  KioskCancelPaymentDialog* cancelDialog() const { return cancelDialog_.get(); }

  Q_INVOKABLE void touched();  // any touch: the session goes on
  Q_INVOKABLE void back();     // to the menu
  Q_INVOKABLE void increase(int row);
  Q_INVOKABLE void decrease(int row);
  Q_INVOKABLE void editLine(int row);
  Q_INVOKABLE void editNote(const QString& text);
  Q_INVOKABLE void chooseDining(bool dineIn);
  Q_INVOKABLE void addSuggestion(int row);
  Q_INVOKABLE void payAtCounter();
  Q_INVOKABLE void payHere();
  Q_INVOKABLE void listen();
  // The wait view's cancel: the question over it.
  Q_INVOKABLE void cancelPayment();
  // The card failure's ways on.
  Q_INVOKABLE void retryPayment();
  Q_INVOKABLE void retryAtCounter();
  Q_INVOKABLE void cancelOrder();

  // The same, for whoever must know when they have gone as far as they go.
  QCoro::Task<> submitCancel();
  QCoro::Task<> retry();
  QCoro::Task<> voidAndLeave();

 signals:
  void viewChanged();
  void checkoutChanged();
  void noteChanged();
  void paymentChanged();
  // The order has no lines left: the page closes itself.
  void emptied();

 private:
  // The tips page is on top of the summary.
  bool covered() const;
  void onState(const KioskMenuState& state);
  void showReady(const KioskCheckoutScreenReadyState& ready);
  void priceCheckout(bool showProgress);
  void startReturn();
  // Back to the start screen: the session's order, contacts and client go
  // with the cancel event first.
  void leaveToStart();
  const TOrder* blocLine(int row) const;
  void sendChange(int row, OrderChangeType type);

  Services services_;
  Subscription watching_;
  bool voice_ = false;
  View view_ = View::Progress;
  QString note_;
  QString number_ = QStringLiteral("0");
  QString failure_;
  bool atCounter_ = false;
  bool mayGoBack_ = true;
  bool closing_ = false;
  bool retryCancelled_ = false;  // the retry view's cancel ran since it was drawn
  bool retryRunning_ = false;
  int itemCount_ = -1;
  KioskCheckoutRules::KioskDiningChoices dining_;
  KioskCheckoutRules::KioskPayTiles tiles_;
  std::optional<KioskCheckoutScreenReadyState> ready_;
  std::vector<TOrder> shownLines_;  // oldest first
  std::optional<KioskWaitingForPaymentState> waiting_;
  std::optional<KioskPaymentFailureByCardState> declined_;
  std::shared_ptr<KioskCancelPaymentDialog> cancelDialog_;
  std::unique_ptr<Clock::Alarm> returnAlarm_;
  RecordListModel<KioskCheckoutLineRow> lineRows_;
  RecordListModel<KioskCheckoutAmountRow> amountRows_;
  RecordListModel<KioskCheckoutSuggestionRow> suggestionRows_;
};
