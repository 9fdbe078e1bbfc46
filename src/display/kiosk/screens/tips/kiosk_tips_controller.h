#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/clock.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/screens/receipt/kiosk_receipt_options_controller.h"
#include "display/kiosk/screens/tips/kiosk_tip_calculator_dialog.h"
#include "display/kiosk/screens/tips/kiosk_tips_rows.h"
#include "display/kiosk/screens/tips/kiosk_tips_rules.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class Navigator;

// The kiosk's tips page ("/kioskCheckoutTips"), opened by the checkout's
// pay-here choice: it asks for a tip (or goes straight to the card), pays
// by card with it, and then shows whatever the machine reports of the
// payment, up to the receipt options and the thank-you view.
//
//   opening --tips used and defined--> Tips --Next--> Progress --> Waiting
//   opening --otherwise--> card payment --> Progress --> Waiting
//   Waiting --> PaymentRetry | ReceiptOptions --> Printing --> Printed
//   PaymentFailure, Failure --5 s--> the start page, the session cancelled
//
// Made by the route table for each showing of the page; the state machine
// is the application's one.
class KioskTipsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the route table for the kiosk tips page")
  Q_PROPERTY(View view READ view NOTIFY viewChanged)
  Q_PROPERTY(QString message READ message NOTIFY viewChanged)
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY viewChanged)
  Q_PROPERTY(KioskReceiptOptionsController* receiptOptions READ receiptOptions NOTIFY viewChanged)
  // Rows of KioskTipTileRow.
  Q_PROPERTY(QAbstractItemModel* tips READ tips CONSTANT)
  Q_PROPERTY(int tipCount READ tipCount NOTIFY tipsChanged)
  Q_PROPERTY(bool tipChosen READ tipChosen NOTIFY tipsChanged)
  Q_PROPERTY(QString totalText READ totalText NOTIFY tipsChanged)
  Q_PROPERTY(QString totalsLine READ totalsLine NOTIFY tipsChanged)
  // The retry view offers paying at the counter.
  Q_PROPERTY(bool payAtCounterShown READ payAtCounterShown CONSTANT)

 public:
  enum class View {
    Empty,
    Tips,
    Progress,
    WaitingForPayment,
    PaymentRetry,
    PaymentFailure,
    Failure,
    OrderComplete,
    Printing,
    Printed,
    ReceiptOptions
  };
  Q_ENUM(View)

  struct Services {
    std::shared_ptr<KioskMenuSelectedBloc> bloc;
    Navigator* navigator = nullptr;
    KitDialogHostLookup dialogHost;
    std::function<QString(double)> formatPrice;
    // "tip_use" is "1".
    std::function<bool()> tipUse;
    // "print_tips_suggestion": the tips are taken of the subtotal and taxes.
    std::function<QCoro::Task<bool>()> tipsWithTaxes;
    QString currencySymbol = QStringLiteral("$");
    // The customer's choice among two or more card devices.
    KioskMenuSelectedBloc::DeviceChooser chooseDevice;
    QString phoneMask;
    // The retry view's ways on: the card devices of the kiosk's card
    // payment type, and the void of the whole order with its reason.
    std::function<QCoro::Task<std::vector<SPaymentDevice>>()> cardDevices;
    std::function<QCoro::Task<>(AOrder order, QString reason)> voidOrder;
  };

  static constexpr qint64 kGoBackMs = 5'000;

  KioskTipsController(Services services, std::vector<TOrder> lines, AOrder order, QString note,
                      QObject* parent = nullptr);
  ~KioskTipsController() override;

  View view() const { return view_; }
  QString message() const { return message_; }
  QString orderNumber() const { return QStringLiteral("#") + orderNumber_; }
  KioskReceiptOptionsController* receiptOptions() const { return receipt_.get(); }
  QAbstractItemModel* tips() { return &tileRows_; }
  const std::vector<KioskTipTileRow>& tileRows() const { return tileRows_.records(); }
  int tipCount() const { return static_cast<int>(tileRows_.records().size()); }
  bool tipChosen() const { return choice_.chosen; }
  QString totalText() const;
  QString totalsLine() const;
  bool payAtCounterShown() const;

  // The base every tip amount is taken of, and the tip Next charges.
  double tipBase() const;
  double chargedTip() const;
  // The calculator while it is open.
  KioskTipCalculatorDialog* calculator() const { return calculator_.get(); }

  Q_INVOKABLE void tapTile(int row);
  // Pays by card with the chosen tip.
  Q_INVOKABLE void next();
  Q_INVOKABLE void back();
  Q_INVOKABLE void touched();
  // The card failure's ways on.
  Q_INVOKABLE void retryPayment();
  Q_INVOKABLE void retryAtCounter();
  Q_INVOKABLE void cancelOrder();

  QCoro::Task<> payWithTip();
  QCoro::Task<> retry();
  QCoro::Task<> voidAndLeave();

 signals:
  void viewChanged();
  void tipsChanged();

 private:
  QCoro::Task<> open();
  void onState(const KioskMenuState& state);
  void show(View view, QString message = {});
  void rebuildTiles();
  void openCalculator();
  void goBack();
  void cancelTimer();
  void restartTimer();
  QString money(double amount) const;

  Services services_;
  std::vector<TOrder> lines_;
  AOrder order_;
  QString note_;
  Subscription watching_;
  View view_ = View::Empty;
  QString message_;
  QString orderNumber_ = QStringLiteral("0");
  std::optional<KioskCheckoutScreenReadyState> ready_;
  KioskTipsRules::KioskTipChoice choice_;
  int selected_ = -1;
  // The custom tip's mode: the currency symbol or "%".
  QString mode_;
  bool withTaxes_ = false;
  bool goBackArmed_ = true;
  // Next was pressed for the tip question shown: a second press never
  // starts a second payment.
  bool paying_ = false;
  // The declined payment the retry view offers ways on from; each drawing
  // of the view takes one retry or one cancel at a time.
  std::optional<KioskPaymentFailureByCardState> declined_;
  bool retryRunning_ = false;
  bool retryCancelled_ = false;
  std::unique_ptr<Clock::Alarm> goBackAlarm_;
  std::shared_ptr<KioskTipCalculatorDialog> calculator_;
  std::unique_ptr<KioskReceiptOptionsController> receipt_;
  RecordListModel<KioskTipTileRow> tileRows_;
};
