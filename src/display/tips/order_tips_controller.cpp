#include "display/tips/order_tips_controller.h"

#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"

#include <QPointer>

#include <tuple>
#include <utility>

#include "core/async/guarded.h"
#include "core/formats/calculator_action_functions.h"
#include "core/money/decimal_extension.h"
#include "display/tips/order_tips_layout.h"
#include "display/tips/tips_logging.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/navigation/checkout_navigation.h"
#include "domain/payment/checkout_terminal.h"

OrderTipsController::OrderTipsController(std::shared_ptr<OrderTipsBloc> bloc, Screen screen,
                                         CheckoutTerminal& terminal, Navigator& navigator,
                                         QObject* parent)
    : BlocController(*bloc, parent),
      bloc_(std::move(bloc)),
      screen_(std::move(screen)),
      terminal_(terminal),
      navigator_(navigator) {
  shown_ = shownNow();
}

OrderTipsController::~OrderTipsController() = default;

OrderTipsController::Status OrderTipsController::status() const {
  switch (bloc_->state().status) {
    case OrderTipsStatus::loaded:
      return Status::Loaded;
    case OrderTipsStatus::failure:
      return Status::Failure;
    default:
      return Status::Loading;
  }
}

QString OrderTipsController::mark(double amount) const {
  return DecimalExtension::correctWithMark(amount);
}

QString OrderTipsController::totalText() const {
  return mark(bloc_->state().amount + DecimalExtension::correct(tipAmount_));
}

QString OrderTipsController::breakdownText() const {
  return mark(bloc_->state().amount) + QStringLiteral(" + ") + mark(DecimalExtension::correct(tipAmount_)) +
         QStringLiteral(" tip");
}

std::optional<STip> OrderTipsController::preset(int kind) const {
  for (const STip& tip : bloc_->state().tips) {
    if ((kind < 0 && tip.percent < 0) || (kind == 0 && tip.percent == 0)) return tip;
  }
  return std::nullopt;
}

std::optional<STip> OrderTipsController::selected() const {
  if (!selectedId_) return std::nullopt;
  for (const STip& tip : bloc_->state().tips)
    if (tip.id == *selectedId_) return tip;
  return std::nullopt;
}

std::vector<TipPresetRow> OrderTipsController::presetRowsNow() const {
  std::vector<TipPresetRow> rows;
  const double amount = bloc_->state().amount;
  for (const STip& tip : bloc_->state().tips) {
    if (tip.percent <= 0) continue;
    const double tipOf = DecimalExtension::percentOf(amount, tip.percent);
    rows.push_back({tip.id, tip.name, mark(tipOf), selectedId_ == tip.id});
  }
  return rows;
}

OrderTipsController::Shown OrderTipsController::shownNow() const {
  return {.status = status(),
          .message = message(),
          .totalText = totalText(),
          .breakdownText = breakdownText(),
          .hasCustom = hasCustom(),
          .hasNoTips = hasNoTips(),
          .customText = customText(),
          .customSelected = customSelected(),
          .noTipsSelected = noTipsSelected(),
          .continueEnabled = continueEnabled(),
          .signatureEnabled = signatureEnabled(),
          .signatureShown = signatureShown(),
          .padText = padText_};
}

void OrderTipsController::publish() {
  std::vector<TipPresetRow> rows = presetRowsNow();
  // A reset rebuilds every delegate: only a real change is worth one.
  if (rows != presets_.records()) presets_.setRecords(std::move(rows));
  const Shown now = shownNow();
  const Shown was = std::exchange(shown_, now);
  if (std::tie(now.status, now.message) != std::tie(was.status, was.message)) emit statusChanged();
  if (std::tie(now.totalText, now.breakdownText) != std::tie(was.totalText, was.breakdownText))
    emit totalsChanged();
  if (std::tie(now.hasCustom, now.hasNoTips) != std::tie(was.hasCustom, was.hasNoTips)) emit offerChanged();
  if (std::tie(now.customText, now.customSelected, now.noTipsSelected, now.continueEnabled,
               now.signatureEnabled) != std::tie(was.customText, was.customSelected, was.noTipsSelected,
                                                 was.continueEnabled, was.signatureEnabled))
    emit choiceChanged();
  if (now.signatureShown != was.signatureShown) emit signatureShownChanged();
  if (now.padText != was.padText) emit padTextChanged();
}

QString OrderTipsController::customText() const {
  return customSelected() ? mark(tipAmount_) : QString();
}

bool OrderTipsController::customSelected() const {
  const std::optional<STip> custom = preset(-1);
  return custom && selectedId_ == custom->id;
}

bool OrderTipsController::noTipsSelected() const {
  const std::optional<STip> none = preset(0);
  return none && selectedId_ == none->id;
}

bool OrderTipsController::continueEnabled() const {
  if (screen_.isFromTransactions) return true;
  if (!selected()) return false;
  return !screen_.askSignature || !signatureEmpty_;
}

bool OrderTipsController::signatureShown() const {
  return screen_.askSignature && (!screen_.isFromTransactions || !screen_.orderHasSignature);
}

void OrderTipsController::setSignatureEmpty(bool empty) {
  if (signatureEmpty_ == empty) return;
  signatureEmpty_ = empty;
  publish();
}

QVariantMap OrderTipsController::layoutFor(double width, double height) const {
  const OrderTipsLayout layout = OrderTipsLayout::of(width, height);
  return {{QStringLiteral("vertical"), layout.vertical},
          {QStringLiteral("gap"), layout.gap},
          {QStringLiteral("largeButtons"), layout.largeButtons},
          {QStringLiteral("twoColumnGrid"), layout.twoColumnGrid},
          {QStringLiteral("largePad"), layout.largePad}};
}

void OrderTipsController::load() {
  const std::shared_ptr<SettingsOrder> order = screen_.orderSettings ? screen_.orderSettings() : nullptr;
  if (order && order->tipAskSignature) {
    heldOrderSettings_ = order;
    followAskSignature(*order->tipAskSignature);
  } else if (screen_.readAskSignature) {
    QPointer<OrderTipsController> self(this);
    spawnGuarded(
        [self]() -> QCoro::Task<> {
          if (self) co_await self->readAskSignature();
        },
        lcDisplayTips(), QStringLiteral("OrderTipsScreen"), QStringLiteral("askSignature"));
  }
  bloc_->add(OrderTipsLoad{screen_.payment.tOrderPriceTypeId});
}

QCoro::Task<> OrderTipsController::readAskSignature() {
  QPointer<OrderTipsController> self(this);
  const std::function<QCoro::Task<bool>()> read = screen_.readAskSignature;
  const bool ask = co_await read();
  if (!self) co_return;
  self->screen_.askSignature = ask;
  self->publish();
}

void OrderTipsController::followAskSignature(SettingsEntryBloc<bool>& entry) {
  screen_.askSignature = entry.state().value;
  QPointer<OrderTipsController> self(this);
  askSignatureWatch_ = entry.onState([self](const SettingsEntryState<bool>& state) {
    if (!self || state.kind != SettingsEntryState<bool>::Kind::loaded) return;
    self->screen_.askSignature = state.value;
    self->publish();
  });
  publish();
}

void OrderTipsController::selectPreset(const QString& id) {
  for (const STip& tip : bloc_->state().tips) {
    if (tip.id != id || tip.percent < 0) continue;
    selectedId_ = tip.id;
    const double sum = bloc_->state().payment ? bloc_->state().payment->sum.value_or(0) : 0;
    tipAmount_ = DecimalExtension::percentOf(sum, tip.percent);
    publish();
    return;
  }
}

void OrderTipsController::chooseNoTips() {
  if (const std::optional<STip> none = preset(0)) selectPreset(none->id);
}

void OrderTipsController::openCustom() {
  padText_ = QStringLiteral("0.00");
  padFresh_ = true;
  publish();
}

void OrderTipsController::pressPadKey(const QString& key) {
  using namespace CalculatorActionFunctions;
  std::optional<CalculatorButtonAction> action;
  DecimalFormattingOptions options;
  if (key == QStringLiteral("X")) action = CalculatorButtonAction::delete_;
  if (key == QStringLiteral("C")) action = CalculatorButtonAction::deleteAll;
  if (key == QStringLiteral(".00")) action = CalculatorButtonAction::decimal;
  if (key.size() == 1 && key.at(0).isDigit()) {
    action = CalculatorButtonAction::number;
    options.value = key.toInt();
  }
  if (!action) return;
  onCalculatorButtonTappedDecimalFormatting(
      *action, padText_, [this] { padFresh_ = false; }, padFresh_, options);
  publish();
}

bool OrderTipsController::confirmCustom() {
  bool ok = false;
  const double amount = padText_.toDouble(&ok);
  const std::optional<STip> custom = preset(-1);
  if (!ok || amount == 0 || !custom) {
    emit shake();
    return false;
  }
  selectedId_ = custom->id;
  tipAmount_ = amount;
  publish();
  return true;
}

void OrderTipsController::continueTapped(const QByteArray& png) {
  const std::optional<TOrderPriceType> payment = bloc_->state().payment;
  if (!payment) return;
  OrderTipsContinueTapped event;
  if (signatureShown() && !png.isEmpty()) event.signature = png;
  event.tipId = selectedId_;
  event.tipAmount = tipAmount_;
  event.payment = *payment;
  bloc_->add(std::move(event));
}

void OrderTipsController::close() {
  const std::optional<TOrderPriceType> payment = bloc_->state().payment;
  const bool hadTip = payment && payment->tip_amount.value_or(0) > 0;
  if (bloc_->state().status == OrderTipsStatus::loaded && !hadTip && !screen_.isFromTransactions) {
    // A payment left without a tip still records tip 0.
    OrderTipsSave save;
    save.order = screen_.payment.order;
    save.tipAmount = 0;
    save.tOrderPriceTypeId = screen_.payment.tOrderPriceTypeId;
    save.paymentData = payment ? payment->payment_data : std::nullopt;
    bloc_->add(std::move(save));
    return;
  }
  navigator_.popUntilRouteWithName(QStringLiteral("OrderCheckoutRoute"));
}

void OrderTipsController::refresh() {
  const OrderTipsState& state = bloc_->state();
  if (state.status == OrderTipsStatus::loaded && !started_) {
    started_ = true;
    selectedId_ = state.selectedTipId;
    tipAmount_ = state.payment ? state.payment->tip_amount.value_or(0) : 0;
  }
  publish();
  if (state.status != seen_) {
    seen_ = state.status;
    onStatus(state.status);
  }
}

void OrderTipsController::onStatus(OrderTipsStatus status) {
  QPointer<OrderTipsController> self(this);
  if (status == OrderTipsStatus::pay) {
    const OrderTipsState pay = bloc_->state();
    spawnGuarded(
        [self, pay]() -> QCoro::Task<> {
          if (self) co_await self->runPayStep(pay);
        },
        lcDisplayTips(), QStringLiteral("OrderTipsScreen"), QStringLiteral("pay"));
  } else if (status == OrderTipsStatus::success) {
    spawnGuarded(
        [self]() -> QCoro::Task<> {
          if (self) co_await self->leave();
        },
        lcDisplayTips(), QStringLiteral("OrderTipsScreen"), QStringLiteral("success"));
  }
}

QCoro::Task<> OrderTipsController::runPayStep(OrderTipsState pay) {
  std::shared_ptr<OrderTipsBloc> bloc = bloc_;
  const OrderTipsScreen screen = screen_.payment;
  CheckoutTerminal& terminal = terminal_;
  const OrderTipsPayStep step = co_await bloc->payStep(std::move(pay), screen);
  if (const auto* save = std::get_if<OrderTipsSave>(&step)) {
    bloc->add(*save);
  } else {
    terminal.handle(std::get<TerminalPaymentInfo>(step), false);
  }
}

QCoro::Task<> OrderTipsController::leave() {
  const NavigateTo to = screen_.payment.navigateTo;
  Navigator& navigator = navigator_;
  if (screen_.isAdjust) {
    if (to == NavigateTo::orderList || to == NavigateTo::reports || to == NavigateTo::transactions ||
        to == NavigateTo::endOfDay) {
      co_await CheckoutFunctions::navigate(navigator, to);
    } else {
      navigator.popUntilRouteWithName(QStringLiteral("OrderCheckoutRoute"));
    }
    co_return;
  }
  const AOrder saved = bloc_->state().order.value_or(screen_.payment.order);
  if (screen_.edition.checkout.receipt == EditionReceipt::yorvReceipt && to != NavigateTo::customerScreen) {
    YorvReceiptRouteArgs args;
    args.navigateTo = to;
    args.order = CheckoutOrderJson::write(saved);
    navigator.push(std::move(args));
    co_return;
  }
  if (screen_.payment.needToShelterPrinting) {
    ReceiptOptionsRouteArgs args;
    args.orderNew = CheckoutOrderJson::write(saved);
    args.last = screen_.payment.last;
    args.navigateTo = to;
    args.autoPrint = screen_.autoPrint;
    args.paymentId = screen_.payment.tOrderPriceTypeId;
    navigator.push(std::move(args));
    co_return;
  }
  navigator.popUntilRouteWithName(QStringLiteral("OrderCheckoutRoute"));
}
