#include "display/kiosk/screens/tips/kiosk_tips_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/kiosk/engine/kiosk_setup.h"
#include "display/kiosk/kiosk_logging.h"
#include "display/kiosk/screens/checkout/kiosk_checkout_pending_steps.h"
#include "display/kiosk/screens/checkout/kiosk_checkout_rules.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/route.h"
#include "domain/navigation/work_routes.h"
#include "domain/settings/kiosk_interface_settings.h"

namespace {

QString kioskTipsNumberOf(const AOrder& order, const char* none) {
  const QString number = order.dOrder.idout.value_or(QString());
  return number.isEmpty() ? QLatin1String(none) : number;
}

}  // namespace

KioskTipsController::KioskTipsController(Services services, std::vector<TOrder> lines, AOrder order,
                                         QString note, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      lines_(std::move(lines)),
      order_(std::move(order)),
      note_(std::move(note)) {
  mode_ = services_.currencySymbol;
  if (services_.bloc) {
    watching_ = services_.bloc->onState([this](const KioskMenuState& state) { onState(state); });
    spawnGuarded([this] { return open(); }, lcDisplayKiosk(), QStringLiteral("KioskCheckoutTipsScreen"),
                 QStringLiteral("initState"));
  }
}

KioskTipsController::~KioskTipsController() {
  watching_.cancel();
  if (calculator_) calculator_->close();
  // The page's view may outlive its controller by a moment.
  if (receipt_) receipt_.release()->deleteLater();
  cancelTimer();
}

QCoro::Task<> KioskTipsController::open() {
  QPointer<KioskTipsController> self(this);
  const bool withTaxes = services_.tipsWithTaxes ? co_await services_.tipsWithTaxes() : false;
  if (!self) co_return;
  withTaxes_ = withTaxes;
  // The machine prices the chosen tip into the order of the same base.
  services_.bloc->tipsWithTaxes = withTaxes;
  const bool tipUse = services_.tipUse && services_.tipUse();
  co_await services_.bloc->tipsScreenOpened(lines_, order_, tipUse, services_.chooseDevice);
}

QString KioskTipsController::money(double amount) const {
  return services_.formatPrice ? services_.formatPrice(amount) : QString::number(amount, 'f', 2);
}

double KioskTipsController::tipBase() const {
  if (!ready_) return 0;
  return KioskTipsRules::tipBase(ready_->order.dOrder.subtotal, ready_->taxAmount, withTaxes_);
}

double KioskTipsController::chargedTip() const {
  return KioskTipsRules::chargedTip(choice_, tipBase());
}

QString KioskTipsController::totalText() const {
  if (!ready_ || !choice_.chosen) return {};
  const KioskTipsRules::KioskTipTotals totals{ready_->order.dOrder.subtotal, ready_->taxAmount,
                                              ready_->serviceAmount, ready_->feesAmount, ready_->feesName};
  return money(KioskTipsRules::grandTotal(totals, choice_, tipBase()));
}

QString KioskTipsController::totalsLine() const {
  if (!ready_ || !choice_.chosen) return {};
  const KioskTipsRules::KioskTipTotals totals{ready_->order.dOrder.subtotal, ready_->taxAmount,
                                              ready_->serviceAmount, ready_->feesAmount, ready_->feesName};
  return KioskTipsRules::totalsLine(
      totals, chargedTip(), [this](double v) { return money(v); },
      [](const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); });
}

void KioskTipsController::cancelTimer() {
  if (services_.bloc) services_.bloc->sessionTimer.reset();
}

void KioskTipsController::restartTimer() {
  if (services_.bloc) services_.bloc->startSessionTimer();
}

void KioskTipsController::touched() {
  restartTimer();
}

void KioskTipsController::show(View view, QString message) {
  // The view may still hold the panel: it goes after the view has moved on.
  if (receipt_) receipt_.release()->deleteLater();
  view_ = view;
  message_ = std::move(message);
  emit viewChanged();
}

void KioskTipsController::onState(const KioskMenuState& state) {
  // The calculator belongs to the tip question: it goes with it, once.
  if (calculator_ && !state.is<KioskCheckoutScreenReadyState>()) {
    calculator_->close();
    calculator_.reset();
  }
  if (const auto* ready = state.as<KioskCheckoutScreenReadyState>()) {
    ready_ = *ready;
    paying_ = false;
    restartTimer();
    rebuildTiles();
    const bool asks = services_.tipUse && services_.tipUse() && !ready->tips.empty();
    show(asks ? View::Tips : View::Empty);
    return;
  }
  if (state.is<KioskMenuInProgressState>()) {
    cancelTimer();
    show(View::Progress);
    return;
  }
  if (const auto* waiting = state.as<KioskWaitingForPaymentState>()) {
    cancelTimer();
    orderNumber_ = kioskTipsNumberOf(waiting->order, "0");
    show(View::WaitingForPayment);
    return;
  }
  if (const auto* retry = state.as<KioskPaymentFailureByCardState>()) {
    restartTimer();
    declined_ = *retry;
    retryCancelled_ = false;  // a new drawing of the retry view
    show(View::PaymentRetry, retry->message);
    return;
  }
  if (const auto* failure = state.as<KioskPaymentFailureState>()) {
    show(View::PaymentFailure, failure->message);
    goBack();
    return;
  }
  if (const auto* failure = state.as<KioskMenuFailureState>()) {
    show(View::Failure, failure->message);
    goBack();
    return;
  }
  if (const auto* submitted = state.as<KioskOrderSubmittedState>()) {
    orderNumber_ = kioskTipsNumberOf(submitted->order, "1");
    show(View::OrderComplete);
    if (submitted->type == OrderSubmitType::payCard || submitted->isPayAtCounter) {
      KioskOrderPrintEvent print;
      print.order = submitted->order;
      print.type = submitted->type;
      services_.bloc->add(std::move(print));
    }
    return;
  }
  if (const auto* printing = state.as<KioskOrderPrintingInProgressState>()) {
    restartTimer();
    orderNumber_ = kioskTipsNumberOf(printing->order, "0");
    show(View::Printing);
    return;
  }
  if (const auto* printed = state.as<KioskOrderPrintedState>()) {
    orderNumber_ = kioskTipsNumberOf(printed->order, "0");
    show(View::Printed);
    // The page on top ends the session: the thank-you stays five seconds.
    goBack();
    return;
  }
  if (const auto* paid = state.as<KioskOrderPaymentSuccessState>()) {
    restartTimer();
    orderNumber_ = kioskTipsNumberOf(paid->order, "0");
    KioskReceiptOptionsController::Services s;
    s.bloc = services_.bloc;
    s.navigator = services_.navigator;
    s.phoneMask = services_.phoneMask;
    const std::optional<QString> paymentId =
        paid->paymentId.isEmpty() ? std::nullopt : std::optional<QString>(paid->paymentId);
    if (receipt_) receipt_.release()->deleteLater();
    receipt_ = std::make_unique<KioskReceiptOptionsController>(std::move(s), paid->order, paymentId);
    view_ = View::ReceiptOptions;
    message_.clear();
    emit viewChanged();
    return;
  }
  // Shown first: the machine may answer the event below at once.
  show(View::Empty);
  if (state.is<KioskMenuLoadedState>()) {
    // The menu reloaded under the page: the tip question is asked again.
    KioskOrderSubmittedEvent checkout;
    checkout.tOrders = lines_;
    checkout.type = OrderSubmitType::checkout;
    checkout.isTipAmount = false;
    checkout.showProgress = true;
    services_.bloc->add(std::move(checkout));
  }
}

void KioskTipsController::rebuildTiles() {
  std::vector<KioskTipTileRow> rows;
  const double base = tipBase();
  for (size_t i = 0; i < ready_->tips.size(); ++i) {
    const STip& preset = ready_->tips[i];
    KioskTipTileRow row;
    row.name = KioskTipsRules::tileName(preset.name, preset.percent, [](const char* key) {
                 return AppLocalizations::instance().text(QString::fromLatin1(key));
               }).toUpper();
    if (const std::optional<double> amount = KioskTipsRules::tileAmount(preset.percent, base))
      row.amount = money(*amount);
    row.selected = static_cast<int>(i) == selected_;
    rows.push_back(std::move(row));
  }
  tileRows_.setRecords(std::move(rows));
  emit tipsChanged();
}

void KioskTipsController::tapTile(int row) {
  restartTimer();
  if (!ready_ || row < 0 || static_cast<size_t>(row) >= ready_->tips.size()) return;
  const STip& preset = ready_->tips[static_cast<size_t>(row)];
  const bool custom = preset.percent == KioskTipsRules::kCustomPercent;
  if (custom) openCalculator();
  selected_ = row;
  choice_.chosen = true;
  choice_.custom = custom;
  choice_.presetPercent = custom ? 0 : preset.percent;
  if (custom) choice_.customValue = 0;
  rebuildTiles();
  KioskTipSelected selectedTip;
  selectedTip.type = OrderSubmitType::checkout;
  selectedTip.order = ready_->order;
  selectedTip.tip = preset.percent;
  selectedTip.tipId = preset.id;
  selectedTip.isTipAmount = false;
  services_.bloc->add(std::move(selectedTip));
}

void KioskTipsController::openCalculator() {
  const QString given = mode_;
  // The page's mode is the currency again until a key of the calculator
  // hands its own back.
  mode_ = services_.currencySymbol;
  choice_.percentMode = false;
  KioskTipCalculatorDialog::Hooks hooks;
  hooks.touched = [this] { restartTimer(); };
  hooks.modeKept = [this](QString mode) {
    mode_ = mode;
    choice_.percentMode = mode_ == QLatin1String(KioskTipCalculator::kPercent);
  };
  hooks.chosen = [this](KioskTipCalculator::Tip tip) {
    if (!ready_) return;
    choice_.customValue = tip.value;
    rebuildTiles();
    KioskTipSelected typed;
    typed.type = OrderSubmitType::checkout;
    typed.order = ready_->order;
    typed.tip = tip.value;
    typed.isTipAmount = tip.isAmount;
    services_.bloc->add(std::move(typed));
  };
  if (calculator_) calculator_->close();
  calculator_ = std::make_shared<KioskTipCalculatorDialog>(
      KioskTipCalculator(services_.currencySymbol, given, tipBase()), std::move(hooks));
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host || !host->raise(calculator_)) qCWarning(lcDisplayKiosk) << "no window for the tip calculator";
}

void KioskTipsController::next() {
  spawnGuarded([this] { return payWithTip(); }, lcDisplayKiosk(), QStringLiteral("KioskCheckoutBackButton"),
               QStringLiteral("next"));
}

QCoro::Task<> KioskTipsController::payWithTip() {
  if (!ready_ || !choice_.chosen || !services_.bloc || paying_) co_return;
  paying_ = true;
  const AOrder order = ready_->order;
  co_await services_.bloc->choosePayment(lines_, order, services_.chooseDevice, chargedTip());
}

void KioskTipsController::back() {
  if (services_.navigator) services_.navigator->pop();
}

void KioskTipsController::goBack() {
  if (!goBackArmed_) return;
  goBackArmed_ = false;
  goBackAlarm_ = Clock::instance().alarm(kGoBackMs, [this] {
    if (services_.bloc) services_.bloc->add(KioskOrderCancelEvent{});
    if (services_.navigator) services_.navigator->replaceAll(KioskNewStartRouteArgs{});
  });
}

bool KioskTipsController::payAtCounterShown() const {
  return KioskCheckoutRules::payTiles(KioskInterfaceSettings::payOptions).payAtCounter;
}

QCoro::Task<> KioskTipsController::retry() {
  if (view_ != View::PaymentRetry || !declined_ || !services_.bloc || retryRunning_) co_return;
  QPointer<KioskTipsController> self(this);
  std::shared_ptr<KioskMenuSelectedBloc> bloc = services_.bloc;
  retryRunning_ = true;
  cancelTimer();
  const KioskPaymentFailureByCardState declined = *declined_;
  std::vector<SPaymentDevice> devices;
  if (services_.cardDevices) devices = co_await services_.cardDevices();
  std::optional<SPaymentDevice> device;
  if (self && KioskSetup::mustChooseDevice(devices) && services_.chooseDevice)
    device = co_await services_.chooseDevice(devices);
  if (!self) co_return;
  retryRunning_ = false;
  bloc->add(RepayOrder{declined.order, declined.tip, device});
}

void KioskTipsController::retryPayment() {
  spawnGuarded([this] { return retry(); }, lcDisplayKiosk(), QStringLiteral("KioskPaymentRetryWidget"),
               QStringLiteral("retry"));
}

void KioskTipsController::retryAtCounter() {
  if (view_ != View::PaymentRetry || !declined_ || !services_.bloc || !payAtCounterShown()) return;
  cancelTimer();
  restartTimer();
  services_.bloc->add(PayAtCounter{declined_->order});
}

QCoro::Task<> KioskTipsController::voidAndLeave() {
  // Once per drawing of the retry view: set before the void starts.
  if (view_ != View::PaymentRetry || !declined_ || retryCancelled_) co_return;
  retryCancelled_ = true;
  QPointer<KioskTipsController> self(this);
  const AOrder order = declined_->order;
  co_await voidKioskOrderQuietly(services_.voidOrder, order);
  if (!self) co_return;
  cancelTimer();
  if (services_.bloc) services_.bloc->add(KioskOrderCancelEvent{});
  if (services_.navigator) services_.navigator->replaceAll(KioskNewStartRouteArgs{});
}

void KioskTipsController::cancelOrder() {
  spawnGuarded([this] { return voidAndLeave(); }, lcDisplayKiosk(), QStringLiteral("KioskPaymentRetryWidget"),
               QStringLiteral("cancelOrder"));
}
