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
#include "display/checkout/checkout_effects.h"
#include "display/checkout/vantor/vantor_checkout_rows.h"
#include "display/checkout/vantor/vantor_checkout_rules.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/timed_message.h"

class AccessPinPort;
struct ApplicationRightModel;
class CheckoutTerminal;
class Clock;
class Navigator;

// The Tovel edition's checkout: the check with its payment summary, the
// amount key pad with quick cash and split tiles, and (in the wide layout)
// the payment options. It owns the two entered texts (tendered and tip),
// which live as long as the page; the pad's own flags start over whenever
// the engine shows its progress page again or the layout changes.
//
// Lives per screen: the checkout shell makes it when the checkout opens in
// this edition. The engine lives per employee session and outlives it.
class VantorCheckoutController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the checkout engine")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
  // The window's shortest side is under 600: two rows, no options column.
  Q_PROPERTY(bool mobile READ mobile NOTIFY layoutChanged)

  Q_PROPERTY(QString balanceDue READ balanceDue NOTIFY amountsChanged)
  Q_PROPERTY(QString tendered READ tendered NOTIFY amountsChanged)
  Q_PROPERTY(QString tip READ tip NOTIFY amountsChanged)
  Q_PROPERTY(QString total READ total NOTIFY amountsChanged)
  Q_PROPERTY(bool fullyPaid READ fullyPaid NOTIFY amountsChanged)
  Q_PROPERTY(bool tipShown READ tipShown NOTIFY amountsChanged)
  // 1 the tendered field, 2 the tip, 0 none (after full payment the keys
  // edit the tip).
  Q_PROPERTY(int activeField READ activeField NOTIFY amountsChanged)
  Q_PROPERTY(bool veiled READ veiled NOTIFY amountsChanged)
  Q_PROPERTY(bool splitShown READ splitShown NOTIFY amountsChanged)

  Q_PROPERTY(QAbstractItemModel* keys READ keysModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* splits READ splitsModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* paymentTypes READ paymentTypesModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT)

  Q_PROPERTY(QAbstractItemModel* review READ reviewModel CONSTANT)
  Q_PROPERTY(QString reviewTotal READ reviewTotal NOTIFY sectionChanged)
  // The footer's closing actions ("Receipt", "Refund", "Adjust", "Close
  // Check") beside "Done", once the check is paid.
  Q_PROPERTY(bool footerFull READ footerFull NOTIFY sectionChanged)
  Q_PROPERTY(QString waiter READ waiter NOTIFY sectionChanged)
  // The tax-exempt form is open.
  Q_PROPERTY(bool taxExemptOpen READ taxExemptOpen NOTIFY taxExemptChanged)
  Q_PROPERTY(QString checkNumber READ checkNumber NOTIFY sectionChanged)
  Q_PROPERTY(int guests READ guests NOTIFY sectionChanged)
  Q_PROPERTY(QString subtotal READ subtotal NOTIFY sectionChanged)
  Q_PROPERTY(QString tax READ tax NOTIFY sectionChanged)
  Q_PROPERTY(bool taxStruck READ taxStruck NOTIFY sectionChanged)
  // The included taxes and the fees under the tax row.
  Q_PROPERTY(QAbstractItemModel* charges READ chargesModel CONSTANT)
  // Empty when the order has no such discount: the row is left out.
  Q_PROPERTY(QString discount READ discount NOTIFY sectionChanged)
  Q_PROPERTY(QString cashDiscount READ cashDiscount NOTIFY sectionChanged)
  Q_PROPERTY(QString sectionTotal READ sectionTotal NOTIFY sectionChanged)
  Q_PROPERTY(QString sectionBalance READ sectionBalance NOTIFY sectionChanged)
  Q_PROPERTY(QString cashPayment READ cashPayment NOTIFY sectionChanged)
  Q_PROPERTY(QString tipSum READ tipSum NOTIFY sectionChanged)
  Q_PROPERTY(QString tenderedTotal READ tenderedTotal NOTIFY amountsChanged)

  // A refused tap or a failed save, for a few seconds.
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)

 public:
  enum class Status { Loading, Loaded, Failed };
  Q_ENUM(Status)

  struct Services {
    CheckoutTerminal* terminal = nullptr;
    Navigator* navigator = nullptr;
    AccessPinPort* accessPin = nullptr;
    // The quick-cash amounts for a base amount, sorted.
    std::function<QCoro::Task<std::vector<double>>(double)> quickCash;
    std::function<QString(double)> formatPrice;
    // The money digits; 2 when unset.
    std::function<int()> digits;
    // Stores the tip with the payment row; the failure text, none on success.
    std::function<QCoro::Task<std::optional<QString>>(AOrder order, double tip, QString paymentId)> saveTip;
    // Leaves the checkout (the shell's back, which reloads the order below).
    std::function<void()> back;
    // The signed-in employee's name, for an order whose waiter is unknown.
    std::function<QString()> signedInName;
    // The order list that encloses the checkout, when one does: its reopen
    // of a closed order (done once the order is stored open; the failure's
    // text, none on success) and its reload.
    std::function<bool()> insideOrderList;
    std::function<QCoro::Task<std::optional<QString>>(AOrder)> reopen;
    std::function<void()> reloadOrderList;
    // The window's dialog host: the options pop-up, the check review and
    // the tax-exempt sheet are raised there.
    KitDialogHostLookup dialogHost;
    std::shared_ptr<Clock> clock;
  };

  VantorCheckoutController(std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine,
                           QString orderId, Services services, QObject* parent = nullptr);
  ~VantorCheckoutController() override;

  Status status() const { return status_; }
  QString errorText() const;
  bool mobile() const { return mobile_; }
  QString balanceDue() const;
  QString tendered() const { return tendered_; }
  QString tip() const { return tip_; }
  QString total() const;
  bool fullyPaid() const { return figures_.fullyPaid; }
  bool tipShown() const { return shown_.isTipUse && figures_.fullyPaid; }
  int activeField() const { return activeField_; }
  bool veiled() const;
  bool splitShown() const { return splitShown_; }
  QAbstractItemModel* keysModel() { return &keys_; }
  QAbstractItemModel* splitsModel() { return &splits_; }
  QAbstractItemModel* paymentTypesModel() { return &paymentTypes_; }
  QAbstractItemModel* linesModel() { return &lines_; }
  QString checkNumber() const;
  int guests() const;
  QString subtotal() const { return money(section_.subtotal); }
  QString tax() const { return money(section_.tax); }
  bool taxStruck() const { return section_.taxStruck; }
  QString discount() const;
  QString cashDiscount() const;
  QString sectionTotal() const { return money(section_.total); }
  QString sectionBalance() const { return money(section_.balanceDue); }
  QString cashPayment() const { return money(section_.cashPayment); }
  QString tipSum() const { return money(section_.tip); }
  QString tenderedTotal() const { return money(VantorCheckoutRules::tenderedValue(tendered_)); }
  QString message() const { return message_.text(); }
  QAbstractItemModel* reviewModel() { return &review_; }
  QAbstractItemModel* chargesModel() { return &charges_; }
  const std::vector<VantorChargeRow>& chargeRows() const { return charges_.records(); }
  QString reviewTotal() const;
  bool footerFull() const { return VantorCheckoutRules::footerOf(figures_).closeCheck; }
  QString waiter() const;
  bool taxExemptOpen() const { return taxExemptOpen_; }
  const std::vector<VantorReviewRow>& reviewRows() const { return review_.records(); }

  const std::vector<VantorKeyRow>& keyRows() const { return keys_.records(); }
  const std::vector<VantorSplitRow>& splitRows() const { return splits_.records(); }
  const std::vector<VantorPaymentTypeRow>& paymentTypeRows() const { return paymentTypes_.records(); }
  const std::vector<VantorLineRow>& lineRows() const { return lines_.records(); }
  const NewOrderCheckoutState& shown() const { return shown_; }

  // The window's logical size; the layout follows its shortest side.
  Q_INVOKABLE void setWindowSize(double width, double height);
  // A tap on key `index` of `keys`.
  Q_INVOKABLE void key(int index);
  Q_INVOKABLE void tapTendered();
  Q_INVOKABLE void tapTip();
  // "Split evenly": shows the tiles, or hides them when shown.
  Q_INVOKABLE void toggleSplit();
  Q_INVOKABLE void splitTile(int index);
  // The options column.
  Q_INVOKABLE void card();
  Q_INVOKABLE void payType(int index);
  Q_INVOKABLE void update();
  // The error page's retry.
  Q_INVOKABLE void retry();
  Q_INVOKABLE void back();
  // The footer and the options menu.
  Q_INVOKABLE void refund();
  Q_INVOKABLE void adjust();
  Q_INVOKABLE void closeCheck();
  Q_INVOKABLE void taxExempt();
  // The header's options pop-up and the phone layout's check review.
  Q_INVOKABLE void openOptions();
  Q_INVOKABLE void openReview();
  // The open tax-exempt sheet's "Accept" (both fields needed) and "Deny".
  Q_INVOKABLE bool acceptTaxExempt(const QString& name, const QString& id);
  Q_INVOKABLE void denyTaxExempt();

 signals:
  void statusChanged();
  void layoutChanged();
  void amountsChanged();
  void sectionChanged();
  void messageChanged();
  void taxExemptChanged();

 protected:
  void refresh() override;

 private:
  int digits() const;
  QString money(double amount) const;
  AOrder order() const { return shown_.aOrderReference.value_or(AOrder{}); }
  // The pad starts over: flags, quick cash and tiles as when first built.
  void startPad();
  void rebuildKeys();
  void rebuildSplits();
  void rebuildLists();
  void askQuickCash();
  void write(const QString& text);
  void phoneCard();
  void phoneCash();
  void openPartial(const VantorCheckoutRules::CashStep& step);
  QCoro::Task<> runUpdate();
  QCoro::Task<bool> granted(const ApplicationRightModel& right);
  QCoro::Task<> runRefund();
  QCoro::Task<> runAdjust();
  QCoro::Task<> runTaxExempt();
  // Raises `file` over the window; null when no window can show it.
  std::shared_ptr<KitOverlayDialog> raise(const QString& file);
  // The engine's failure: a message over the loaded check, or the failure
  // page of a first load.
  void showFailure(const NewOrderCheckoutState& state);
  // The engine closed the check: an enclosing order list is reloaded and
  // the checkout left.
  bool leaveClosed();

  std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine_;
  QString orderId_;
  Services services_;
  NewOrderCheckoutState shown_;
  VantorCheckoutRules::Figures figures_;
  VantorCheckoutRules::Section section_;
  // "Close Check" sent and not yet answered by the engine.
  bool closing_ = false;
  Status status_ = Status::Loading;
  bool mobile_ = false;
  QString tendered_;
  // What the order had been paid, and which check was being paid, when it
  // was last shown: a payment since then, or another check, leaves nothing
  // of the last amount in the field for the next one.
  struct PaidShown {
    double paid = 0;
    int check = -1;
    bool operator==(const PaidShown&) const = default;
  };
  std::optional<PaidShown> paidShown_;
  QString tip_;
  int activeField_ = 1;
  bool firstTendered_ = true;
  bool firstTip_ = true;
  bool splitShown_ = false;
  bool quickCashPending_ = true;
  bool quickCashAsked_ = false;
  QStringList quickCash_;
  // Counts the pad's rebuilds: a quick-cash answer for an older pad is dropped.
  int padGeneration_ = 0;
  RecordListModel<VantorKeyRow> keys_;
  RecordListModel<VantorSplitRow> splits_;
  RecordListModel<VantorPaymentTypeRow> paymentTypes_;
  RecordListModel<VantorLineRow> lines_;
  RecordListModel<VantorReviewRow> review_;
  RecordListModel<VantorChargeRow> charges_;
  bool taxExemptOpen_ = false;
  std::weak_ptr<KitOverlayDialog> taxExemptSheet_;
  // The dialogs raised and maybe still open: the page closes them as it goes.
  std::vector<std::weak_ptr<KitOverlayDialog>> raised_;
  TimedMessage message_;
  CheckoutEffects effects_;
  // Effects are followed from the first state after the page opened.
  bool opened_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
