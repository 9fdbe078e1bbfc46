#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/formats/venue_date_time_format.h"
#include "core/values/reason_type.h"
#include "data/models/order_aggregate.h"
#include "display/checkout/checkout_effects.h"
#include "display/checkout/quenda/quenda_checkout_rows.h"
#include "display/checkout/quenda/quenda_checkout_rules.h"
#include "display/checkout/split_by_seat_checks.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/order_navigation.h"
#include "domain/payment/payment_requests.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/timed_message.h"

struct ApplicationRightModel;
class CheckoutTerminal;
class Clock;
class Navigator;
class NewQuendaDialog;
class QuendaNumberDialog;
struct TerminalPaymentInfo;

// The second edition's checkout screen: the check with its selection modes,
// the top panels, the right payment panel and the portrait options. It
// keeps no order data of its own: it shows the checkout engine's last state
// with an order, sends the engine its events, hands payments to the
// terminal flow and raises its dialogs through the dialog host.
//
// Lives per screen: the checkout shell makes it when the checkout opens in
// this edition. The engine lives per employee session and outlives it.
class QuendaCheckoutController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the checkout engine")
  Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY shownChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  // The invisible barrier while the way out waits after the close.
  Q_PROPERTY(bool closing READ closing NOTIFY loadingChanged)
  Q_PROPERTY(QString title READ title NOTIFY shownChanged)
  Q_PROPERTY(QString subtitle READ subtitle CONSTANT)

  Q_PROPERTY(bool settled READ settled NOTIFY shownChanged)
  Q_PROPERTY(bool closeShown READ closeShown NOTIFY shownChanged)
  Q_PROPERTY(bool payDisabled READ payDisabled NOTIFY shownChanged)
  Q_PROPERTY(bool adjustServiceDisabled READ adjustServiceDisabled NOTIFY shownChanged)
  Q_PROPERTY(bool cashDrawerDisabled READ cashDrawerDisabled NOTIFY shownChanged)
  Q_PROPERTY(bool taxExemptDisabled READ taxExemptDisabled NOTIFY shownChanged)
  Q_PROPERTY(bool quickCashShown READ quickCashShown NOTIFY shownChanged)
  Q_PROPERTY(QAbstractItemModel* quickCash READ quickCashModel CONSTANT)

  // A selection mode of the engine, its prompt.
  Q_PROPERTY(bool selecting READ selecting NOTIFY shownChanged)
  Q_PROPERTY(QString prompt READ prompt NOTIFY shownChanged)
  Q_PROPERTY(bool discountDisabled READ discountDisabled NOTIFY shownChanged)
  Q_PROPERTY(bool billGreen READ billGreen NOTIFY shownChanged)
  Q_PROPERTY(bool splitBySeatsShown READ splitBySeatsShown NOTIFY shownChanged)
  Q_PROPERTY(bool splitBySeatsGreen READ splitBySeatsGreen NOTIFY shownChanged)
  Q_PROPERTY(bool splitCheckGreen READ splitCheckGreen NOTIFY shownChanged)

  Q_PROPERTY(QString headerLeft READ headerLeft NOTIFY shownChanged)
  Q_PROPERTY(QString headerRight READ headerRight NOTIFY shownChanged)
  Q_PROPERTY(QAbstractItemModel* check READ checkModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* footer READ footerModel CONSTANT)
  // The portrait strip of split checks.
  Q_PROPERTY(QAbstractItemModel* splitCards READ splitCardsModel CONSTANT)
  // The landscape split-by-seat strip.
  Q_PROPERTY(SplitBySeatChecks* seatChecks READ seatChecksStrip CONSTANT)
  // A refused line tap, for four seconds.
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)

 public:
  struct Services {
    CheckoutTerminal* terminal = nullptr;
    Navigator* navigator = nullptr;
    KitDialogHostLookup dialogs;
    // True when the right is held or an access PIN granted it just now.
    std::function<QCoro::Task<bool>(const ApplicationRightModel&)> allows;
    // The reason picker of a kind; none when it was dismissed.
    std::function<QCoro::Task<std::optional<QString>>(ReasonType)> pickReason;
    // The quick-cash sums for a cash amount due.
    std::function<QCoro::Task<std::vector<double>>(double)> quickCashList;
    std::function<QString(double)> formatPrice;
    std::function<QString()> currency;
    std::function<void()> openCashDrawer;
    // The order engine's first load of the order (the order screen below).
    std::function<void(QString orderId)> reloadOrder;
    // The checkout shell's back, which reloads the order below and closes
    // the page; unset: the reload and a pop of this page.
    std::function<void()> back;
    // Whether the item's stock is counted on the stop list, and the return
    // of a voided line's quantity to that stock.
    std::function<QCoro::Task<bool>(QString itemId)> countedItem;
    std::function<QCoro::Task<>(TOrder line)> returnToStock;
    std::shared_ptr<Clock> clock;
    // The venue's date and time forms; unset: the US forms.
    std::function<VenueDateTimeFormat()> dateTimeFormat;
  };

  QuendaCheckoutController(std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine, QString orderId,
                           QString tableName, NavigateTo navigateTo, DOrderType orderType, Services services,
                           QObject* parent = nullptr);
  ~QuendaCheckoutController() override;

  bool hasOrder() const { return shown_.aOrderReference.has_value(); }
  bool loading() const { return effects_.loading(); }
  bool closing() const { return closing_; }
  QString title() const;
  QString subtitle() const;
  bool settled() const { return QuendaCheckoutRules::settled(shown_); }
  bool closeShown() const { return panel().closeShown; }
  bool payDisabled() const { return panel().payDisabled; }
  bool adjustServiceDisabled() const { return panel().adjustServiceDisabled; }
  bool cashDrawerDisabled() const { return panel().cashDrawerDisabled; }
  bool taxExemptDisabled() const { return panel().taxExemptDisabled; }
  bool quickCashShown() const { return panel().quickCashShown; }
  bool selecting() const { return QuendaCheckoutRules::inSelection(shown_.builder); }
  QString prompt() const { return QuendaCheckoutRules::selectionPrompt(shown_.builder); }
  bool discountDisabled() const;
  bool billGreen() const { return shown_.splitChecks.empty(); }
  bool splitBySeatsShown() const;
  bool splitBySeatsGreen() const;
  bool splitCheckGreen() const;
  QString headerLeft() const;
  QString headerRight() const;
  QString message() const { return message_.text(); }
  QAbstractItemModel* quickCashModel() { return &quickCash_; }
  QAbstractItemModel* checkModel() { return &check_; }
  QAbstractItemModel* footerModel() { return &footer_; }
  QAbstractItemModel* splitCardsModel() { return &splitCards_; }
  SplitBySeatChecks* seatChecksStrip() { return &seatChecks_; }
  const std::vector<QuendaCheckRow>& checkRows() const { return check_.records(); }
  const std::vector<QuendaFooterRow>& footerRows() const { return footer_.records(); }
  const std::vector<QuendaQuickCashRow>& quickCashRows() const { return quickCash_.records(); }
  const NewOrderCheckoutState& shown() const { return shown_; }

  Q_INVOKABLE void back();
  Q_INVOKABLE void openOptions();
  // The right panel and the portrait bottom row.
  Q_INVOKABLE void closeCheck();
  Q_INVOKABLE void cash();
  Q_INVOKABLE void credit();
  Q_INVOKABLE void otherPayment();
  Q_INVOKABLE void adjustService();
  Q_INVOKABLE void cashDrawer();
  Q_INVOKABLE void taxExempt();
  Q_INVOKABLE void payQuickCash(int index);
  // The portrait bottom row: 0 Cash, 1 Card, 2 Other payment.
  Q_INVOKABLE void portraitPay(int kind);
  // The top panels.
  Q_INVOKABLE void discount();
  Q_INVOKABLE void voidTap();
  Q_INVOKABLE void comp();
  Q_INVOKABLE void printCheck();
  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void cancelSelection();
  Q_INVOKABLE void confirmSelection();
  Q_INVOKABLE void tapLine(const QString& lineId);
  Q_INVOKABLE void bill();
  Q_INVOKABLE void splitBySeats();
  Q_INVOKABLE void splitCheck();
  Q_INVOKABLE void selectCheck(int index);

 signals:
  void shownChanged();
  void loadingChanged();
  void messageChanged();

 protected:
  void refresh() override;

 private:
  QuendaCheckoutRules::RightPanel panel() const;
  const NewOrderCheckoutState& live() const { return engine_->state(); }
  void handleEffect();
  void publish();
  void send(NewOrderCheckoutEvent event) { engine_->add(std::move(event)); }
  bool raise(std::shared_ptr<KitOverlayDialog> dialog);
  std::shared_ptr<NewQuendaDialog> alert(QString title, std::optional<QString> text);
  std::shared_ptr<NewQuendaDialog> card(QString title, std::optional<QString> text, QList<QString> labels,
                                        std::vector<std::function<void()>> actions);
  QCoro::Task<> notice(QString title, QString text);
  // The discount or the service calculator's answer; none when dismissed.
  struct Value {
    double value = 0;
    bool percent = false;
  };
  QCoro::Task<std::optional<Value>> askValue(bool discount, QString title);
  QCoro::Task<bool> granted(const ApplicationRightModel* right);
  void handPayment(const TerminalPaymentInfo& request);
  QString money(double amount) const;
  AOrder orderOrEmpty() const;
  static PaymentRequests::For paymentFor(AOrder order, const NewOrderCheckoutState& checks,
                                         NavigateTo navigateTo);

  QCoro::Task<> leave(NewOrderCheckoutState state);
  QCoro::Task<> cashPayment(double owed, QString field, std::weak_ptr<QuendaNumberDialog> dialog);
  QCoro::Task<> quickCashPayment(double sum);
  void openCashDialog(double amount);
  void openCardDialog(double maximum, std::optional<STypesPayment> type);
  QCoro::Task<> cardPayment(std::shared_ptr<QuendaNumberDialog> dialog, double maximum, QString pricetypeid,
                            QString field);
  QCoro::Task<> runTaxExempt();
  QCoro::Task<> runAdjustService();
  QCoro::Task<> runAction(QuendaCheckoutRules::CheckoutActionType action);
  // A tap handler that runs `action` once its right is granted.
  std::function<void()> actionRun(QuendaCheckoutRules::CheckoutActionType action);
  QCoro::Task<> runComp();
  QCoro::Task<> runConfirm();
  QCoro::Task<> yourReason(bool discountForOrder, bool voidForOrder);
  QCoro::Task<> stopListWarning(QString reason, bool voidForOrder);
  void removeDiscount();

  std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine_;
  QString orderId_;
  QString tableName_;
  NavigateTo navigateTo_;
  DOrderType orderType_;
  Services services_;
  NewOrderCheckoutState shown_;
  bool opened_ = false;
  bool closing_ = false;
  RecordListModel<QuendaQuickCashRow> quickCash_;
  RecordListModel<QuendaCheckRow> check_;
  RecordListModel<QuendaFooterRow> footer_;
  RecordListModel<QuendaSplitCardRow> splitCards_;
  SplitBySeatChecks seatChecks_;
  TimedMessage message_;
  CheckoutEffects effects_;
  // The card dialog follows the engine: each new state resets its field.
  std::weak_ptr<QuendaNumberDialog> cardDialog_;
  double cardMaximum_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
