#include "display/kiosk/screens/checkout/kiosk_checkout_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "display/kiosk/engine/kiosk_setup.h"
#include "display/kiosk/kiosk_logging.h"
#include "display/kiosk/screens/checkout/kiosk_cancel_payment_dialog.h"
#include "display/kiosk/screens/checkout/kiosk_checkout_pending_steps.h"
#include "display/kiosk/screens/kiosk_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"
#include "domain/settings/kiosk_interface_settings.h"

namespace {

const SItem* kioskCheckoutItemOf(const SharedItems& items, const QString& itemId) {
  if (!items) return nullptr;
  for (const SItem& item : *items)
    if (item.id == itemId) return &item;
  return nullptr;
}

}  // namespace

KioskCheckoutController::KioskCheckoutController(Services services, bool voiceAvailable, QObject* parent)
    : QObject(parent), services_(std::move(services)), voice_(voiceAvailable) {
  KioskMenuSelectedBloc* bloc = services_.bloc.get();
  if (!bloc) return;
  dining_ = KioskCheckoutRules::diningChoices(KioskInterfaceSettings::orderOptions);
  tiles_ = KioskCheckoutRules::payTiles(KioskInterfaceSettings::payOptions);
  watching_ = bloc->onState([this](const KioskMenuState& state) { onState(state); });
  note_ = bloc->checkoutScreenOpened();
}

KioskCheckoutController::~KioskCheckoutController() {
  watching_.cancel();
  if (cancelDialog_) cancelDialog_->close();
  if (!services_.bloc) return;
  // Back on the menu the session goes on and may still time out; any other
  // way out leaves the session to the page that follows.
  if (closing_) {
    services_.bloc->startSessionTimer();
  } else {
    services_.bloc->sessionTimer.reset();
  }
}

bool KioskCheckoutController::dineInChosen() const {
  return !services_.bloc || services_.bloc->orderType == kiosk::OrderType::dineIn;
}

QString KioskCheckoutController::orderNumber() const {
  return KioskCheckoutRules::orderNumberText(number_);
}

bool KioskCheckoutController::covered() const {
  return services_.navigator &&
         services_.navigator->currentName() == QLatin1String(KioskCheckoutTipsRouteArgs::kRoute);
}

void KioskCheckoutController::onState(const KioskMenuState& state) {
  using KioskCheckoutRules::KioskCheckoutView;
  if (covered()) {
    // The tips page above owns the payment and everything it leads to: one
    // receipt, one return, one cancel. The summary only keeps its lines for
    // the customer who comes back to it.
    if (const auto* ready = state.as<KioskCheckoutScreenReadyState>()) showReady(*ready);
    return;
  }
  const KioskCheckoutRules::KioskViewChoice choice = KioskCheckoutRules::viewFor(state);
  KioskMenuSelectedBloc* bloc = services_.bloc.get();
  if (choice.stopsTimer && bloc) bloc->sessionTimer.reset();
  if (choice.restartsTimer && bloc) bloc->startSessionTimer();
  if (choice.orderNumber) number_ = *choice.orderNumber;

  if (const auto* waiting = state.as<KioskWaitingForPaymentState>()) {
    waiting_ = *waiting;
  } else if (cancelDialog_ && !cancelDialog_->busy()) {
    // The payment ended while the customer was asked: the question goes and
    // the screen shows how it ended.
    cancelDialog_->close();
    cancelDialog_.reset();
  }
  if (!state.is<KioskWaitingForPaymentState>() && !(cancelDialog_ && cancelDialog_->busy())) waiting_.reset();

  if (const auto* ready = state.as<KioskCheckoutScreenReadyState>()) showReady(*ready);
  if (const auto* declined = state.as<KioskPaymentFailureByCardState>()) {
    declined_ = *declined;
    failure_ = declined->message;
    retryCancelled_ = false;  // a new drawing of the retry view
  }
  if (const auto* failed = state.as<KioskMenuFailureState>()) failure_ = failed->message;
  if (const auto* failed = state.as<KioskPaymentFailureState>()) failure_ = failed->message;
  if (const auto* submitted = state.as<KioskOrderSubmittedState>()) {
    // A card failure paid at the counter owes the counter what a counter
    // order does, unless its card payment was stored after all.
    const bool unpaid = submitted->order.tOrderPriceTypes.empty();
    atCounter_ = submitted->type == OrderSubmitType::payCash || (submitted->isPayAtCounter && unpaid);
    if (choice.printsBill && bloc) {
      KioskOrderPrintEvent print;
      print.order = submitted->order;
      print.type = atCounter_ ? OrderSubmitType::payCash : submitted->type;
      bloc->add(std::move(print));
    }
  }
  if (const auto* printed = state.as<KioskOrderPrintedState>()) {
    atCounter_ = atCounter_ || printed->type == OrderSubmitType::payCash;
  }
  if (const auto* paid = state.as<KioskOrderPaymentSuccessState>()) {
    if (services_.steps) {
      std::shared_ptr<KioskCheckoutSteps> steps = services_.steps;
      AOrder order = paid->order;
      std::optional<QString> paymentId;
      if (!paid->paymentId.isEmpty()) paymentId = paid->paymentId;
      spawnGuarded([steps, order, paymentId] { return steps->openReceiptOptions(order, paymentId); },
                   lcDisplayKiosk(), QStringLiteral("KioskCheckoutScreen"), QStringLiteral("receiptOptions"));
    }
  }
  emit paymentChanged();

  const View shown = static_cast<View>(choice.view);
  if (choice.view != KioskCheckoutView::Selector && shown != view_) {
    view_ = shown;
    emit viewChanged();
  }
  if (choice.pricesCheckout) priceCheckout(true);
  if (choice.startsReturn) startReturn();
}

void KioskCheckoutController::showReady(const KioskCheckoutScreenReadyState& ready) {
  ready_ = ready;
  shownLines_ = KioskCheckoutRules::oldestFirst(ready.order.tOrders);
  const auto price = [this](double amount) {
    return services_.formatPrice ? services_.formatPrice(amount) : QString::number(amount, 'f', 2);
  };
  std::vector<KioskCheckoutLineRow> rows;
  for (const TOrder& line : shownLines_) {
    const KioskCheckoutRules::KioskShownLine shown =
        KioskCheckoutRules::shownLine(line, kioskCheckoutItemOf(ready.allItems, line.itemid));
    KioskCheckoutLineRow row;
    row.title = shown.title;
    if (shown.showsPrice) row.price = price(shown.price);
    for (const auto& modifier : shown.modifiers) {
      row.modifiers << modifier.title;
      row.modifierSums << (modifier.showsSum ? price(modifier.sum) : QString());
    }
    row.note = line.note;
    row.quantity = QString::number(line.quantity, 'f', 0);
    if (shown.showsTotal) row.total = price(shown.total);
    row.picture = line.picture.value_or(QString());
    row.minusRemoves = shown.minusRemoves;
    row.plusEnabled = shown.plusEnabled;
    rows.push_back(std::move(row));
  }
  lineRows_.updateRecords(std::move(rows));
  std::vector<KioskCheckoutAmountRow> amounts;
  for (const KioskCheckoutRules::KioskTotalLine& line : KioskCheckoutRules::totalLines(ready))
    amounts.push_back({line.labelKey, line.label, price(line.amount), line.isTotal});
  amountRows_.updateRecords(std::move(amounts));
  std::vector<KioskCheckoutSuggestionRow> suggestions;
  for (const SItem& item : ready.recommendedItems)
    suggestions.push_back({item.name, item.picture.value_or(QString()), price(item.price)});
  suggestionRows_.updateRecords(std::move(suggestions));
  const std::optional<int> count = KioskCheckoutRules::headingItemCount(ready.order.tOrders);
  itemCount_ = count.value_or(-1);
  dining_ = KioskCheckoutRules::diningChoices(KioskInterfaceSettings::orderOptions);
  tiles_ = KioskCheckoutRules::payTiles(KioskInterfaceSettings::payOptions);
  emit checkoutChanged();
  if (ready.order.tOrders.empty() && !closing_) {
    // Nothing left to pay: back to the menu.
    closing_ = true;
    emit emptied();
    if (services_.navigator) services_.navigator->pop();
  }
}

void KioskCheckoutController::priceCheckout(bool showProgress) {
  KioskMenuSelectedBloc* bloc = services_.bloc.get();
  if (!bloc) return;
  KioskOrderSubmittedEvent submission;
  submission.tOrders = bloc->tOrders;
  submission.type = OrderSubmitType::checkout;
  submission.showProgress = showProgress;
  bloc->add(std::move(submission));
}

void KioskCheckoutController::startReturn() {
  // However often a printed order or a failure is drawn, one return runs.
  if (!mayGoBack_) return;
  mayGoBack_ = false;
  returnAlarm_ = Clock::instance().alarm(kReturnMs, [this] { leaveToStart(); });
}

void KioskCheckoutController::leaveToStart() {
  if (services_.bloc) services_.bloc->add(KioskOrderCancelEvent{});
  if (services_.navigator) services_.navigator->replaceAll(KioskNewStartRouteArgs{});
}

void KioskCheckoutController::touched() {
  if (services_.bloc && view_ == View::Checkout) services_.bloc->startSessionTimer();
}

void KioskCheckoutController::back() {
  if (closing_) return;
  closing_ = true;
  if (services_.navigator) services_.navigator->pop();
}

const TOrder* KioskCheckoutController::blocLine(int row) const {
  if (row < 0 || row >= static_cast<int>(shownLines_.size()) || !services_.bloc) return nullptr;
  const QString& id = shownLines_[static_cast<size_t>(row)].id;
  for (const TOrder& line : services_.bloc->tOrders)
    if (line.id == id) return &line;
  return nullptr;
}

void KioskCheckoutController::sendChange(int row, OrderChangeType type) {
  const TOrder* line = blocLine(row);
  if (!line || view_ != View::Checkout) return;
  KioskOrderChangeEvent change;
  change.tOrders = services_.bloc->tOrders;
  change.tOrder = *line;
  change.type = type;
  change.fromCheckout = type != OrderChangeType::edit;
  services_.bloc->add(std::move(change));
}

void KioskCheckoutController::increase(int row) {
  if (row < 0 || row >= static_cast<int>(lineRows_.records().size())) return;
  if (!lineRows_.records()[static_cast<size_t>(row)].plusEnabled) return;
  sendChange(row, OrderChangeType::increase);
}

void KioskCheckoutController::decrease(int row) {
  sendChange(row, OrderChangeType::decrease);
}

void KioskCheckoutController::editLine(int row) {
  sendChange(row, OrderChangeType::edit);
}

void KioskCheckoutController::editNote(const QString& text) {
  if (text == note_) return;
  note_ = text;
  if (services_.bloc) {
    services_.bloc->orderNote = text;
    services_.bloc->startSessionTimer();
  }
  emit noteChanged();
}

void KioskCheckoutController::chooseDining(bool dineIn) {
  if (!services_.bloc || view_ != View::Checkout) return;
  services_.bloc->orderType = dineIn ? kiosk::OrderType::dineIn : kiosk::OrderType::takeOut;
  emit checkoutChanged();
  priceCheckout(false);
}

void KioskCheckoutController::addSuggestion(int row) {
  if (!ready_ || !services_.bloc || row < 0 || row >= static_cast<int>(ready_->recommendedItems.size()))
    return;
  KioskItemSelectEvent select;
  select.item = ready_->recommendedItems[static_cast<size_t>(row)];
  services_.bloc->add(std::move(select));
}

void KioskCheckoutController::payAtCounter() {
  if (!ready_ || !services_.bloc || view_ != View::Checkout || !tiles_.payAtCounter) return;
  KioskOrderSubmittedEvent submission;
  submission.tOrders = services_.bloc->tOrders;
  submission.type = OrderSubmitType::payCash;
  submission.order = ready_->order;
  submission.showProgress = true;
  services_.bloc->add(std::move(submission));
}

void KioskCheckoutController::payHere() {
  if (!ready_ || !services_.bloc || !services_.steps || view_ != View::Checkout || !tiles_.payHere) return;
  std::shared_ptr<KioskCheckoutSteps> steps = services_.steps;
  std::vector<TOrder> lines = ready_->order.tOrders;
  AOrder order = ready_->order;
  QString note = note_.trimmed();
  spawnGuarded([steps, lines, order, note] { return steps->openTips(lines, order, note); }, lcDisplayKiosk(),
               QStringLiteral("KioskCheckoutScreen"), QStringLiteral("payHere"));
}

void KioskCheckoutController::listen() {
  if (!services_.bloc || !voice_) return;
  AIStartVoiceListeningEvent event;
  event.listening = false;
  event.languageCode = services_.bloc->locale.value_or(QStringLiteral("en"));
  services_.bloc->add(std::move(event));
}

void KioskCheckoutController::cancelPayment() {
  if (view_ != View::Wait || cancelDialog_) return;
  auto dialog = std::make_shared<KioskCancelPaymentDialog>([this] {
    spawnGuarded([this] { return submitCancel(); }, lcDisplayKiosk(),
                 QStringLiteral("CancelOrderPaymentDialog"), QStringLiteral("submit"));
  });
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) return;
  cancelDialog_ = dialog;
  connect(dialog.get(), &KitOverlayDialog::closed, this, [this, raw = dialog.get()] {
    if (cancelDialog_.get() == raw) cancelDialog_.reset();
  });
  if (!host->raise(dialog)) cancelDialog_.reset();
}

QCoro::Task<> KioskCheckoutController::submitCancel() {
  const std::shared_ptr<KioskCancelPaymentDialog> dialog = cancelDialog_;
  if (!dialog || !waiting_ || !services_.bloc) co_return;
  QPointer<KioskCheckoutController> self(this);
  std::shared_ptr<KioskMenuSelectedBloc> bloc = services_.bloc;
  const KioskWaitingForPaymentState waiting = *waiting_;
  dialog->setBusy(true);
  const bool stopped = waiting.terminal ? co_await waiting.terminal->disconnection() : true;
  if (!self) co_return;
  // Still waiting on that terminal: a result that came meanwhile (paid,
  // declined) is shown instead, and a paid order is never voided.
  const bool stillWaiting = view_ == View::Wait && waiting_ && waiting_->terminal == waiting.terminal;
  if (!stopped || !stillWaiting) {
    dialog->setBusy(false);
    dialog->close();
    if (!stillWaiting) waiting_.reset();
    co_return;
  }
  if (!bloc->isPaymentCanceled) {
    // Set before the void: a second press voids nothing.
    bloc->isPaymentCanceled = true;
    co_await voidKioskOrderQuietly(services_.voidOrder, waiting.order);
    if (!self) co_return;
  }
  dialog->setBusy(false);
  dialog->close();
  leaveToStart();
}

QCoro::Task<> KioskCheckoutController::retry() {
  if (view_ != View::Retry || !declined_ || !services_.bloc || retryRunning_) co_return;
  QPointer<KioskCheckoutController> self(this);
  std::shared_ptr<KioskMenuSelectedBloc> bloc = services_.bloc;
  retryRunning_ = true;
  bloc->sessionTimer.reset();
  const KioskPaymentFailureByCardState declined = *declined_;
  std::vector<SPaymentDevice> devices;
  if (services_.cardDevices) devices = co_await services_.cardDevices();
  std::optional<SPaymentDevice> device;
  if (self && KioskSetup::mustChooseDevice(devices) && services_.steps) {
    std::shared_ptr<KioskCheckoutSteps> steps = services_.steps;
    device = co_await steps->chooseDevice(devices);
  }
  if (!self) co_return;
  retryRunning_ = false;
  bloc->add(RepayOrder{declined.order, declined.tip, device});
}

void KioskCheckoutController::retryPayment() {
  spawnGuarded([this] { return retry(); }, lcDisplayKiosk(), QStringLiteral("KioskPaymentRetryWidget"),
               QStringLiteral("retry"));
}

void KioskCheckoutController::retryAtCounter() {
  if (view_ != View::Retry || !declined_ || !services_.bloc || !tiles_.payAtCounter) return;
  services_.bloc->sessionTimer.reset();
  services_.bloc->startSessionTimer();
  services_.bloc->add(PayAtCounter{declined_->order});
}

QCoro::Task<> KioskCheckoutController::voidAndLeave() {
  // Once per drawing of the retry view: set before the void starts.
  if (view_ != View::Retry || !declined_ || retryCancelled_) co_return;
  retryCancelled_ = true;
  QPointer<KioskCheckoutController> self(this);
  const AOrder order = declined_->order;
  co_await voidKioskOrderQuietly(services_.voidOrder, order);
  if (!self) co_return;
  if (services_.bloc) services_.bloc->sessionTimer.reset();
  leaveToStart();
}

void KioskCheckoutController::cancelOrder() {
  spawnGuarded([this] { return voidAndLeave(); }, lcDisplayKiosk(), QStringLiteral("KioskPaymentRetryWidget"),
               QStringLiteral("cancelOrder"));
}
