#include "display/checkout/checkout_page_controller.h"

#include "display/checkout/checkout_logging.h"

#include <QPointer>

#include <tuple>
#include <utility>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/checkout_closing.h"
#include "display/checkout/order_checkout_interface.h"
#include "display/checkout/other_payment_controller.h"
#include "domain/checkout/checkout_shown.h"
#include "domain/rights/application_rights.h"

CheckoutPageController::CheckoutPageController(
    std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine, NavigateTo navigateTo,
    Services services, QObject* parent)
    : BlocController(*engine, parent),
      engine_(std::move(engine)),
      navigateTo_(navigateTo),
      services_(std::move(services)),
      error_(
          services_.clock, kErrorMs, [this] { emit errorChanged(); },
          QStringLiteral("CheckoutPageController")),
      effects_({services_.navigator, [] {},
                [this](const NewOrderCheckoutState& closed) {
                  if (!services_.navigator) return false;
                  CheckoutClosing::leave(*services_.navigator, closed, navigateTo_);
                  return true;
                },
                [this](const NewOrderCheckoutState&) {
                  // A failure of an action on the loaded order is the
                  // operator's to read; a failed load is the page's status.
                  if (loaded() && !effects_.failure().isEmpty()) showError(effects_.failure());
                }}) {
  // A failure the engine carried before the page opened is not this page's
  // to show again; without an order it is the page's status.
  effects_.open(state());
  refresh();
  opened_ = true;
}

CheckoutPageController::~CheckoutPageController() = default;

OrderCheckoutInterface CheckoutPageController::actions() const {
  OrderCheckoutInterface::Context context;
  context.terminal = services_.terminal;
  context.dialogs = services_.dialogs;
  context.navigator = services_.navigator;
  context.edition = services_.edition ? services_.edition() : mainEdition();
  context.formatPrice = services_.formatPrice;
  return OrderCheckoutInterface::ofEngine(engine_, state(), std::move(context));
}

std::optional<SplitCheck> CheckoutPageController::activeCheck() const {
  const NewOrderCheckoutState& s = state();
  if (s.splitChecks.empty() || s.activeSplitCheck < 0 || s.activeSplitCheck >= s.splitChecks.size())
    return std::nullopt;
  return s.splitChecks.at(s.activeSplitCheck);
}

double CheckoutPageController::cardDue() const {
  if (const std::optional<SplitCheck> check = activeCheck()) return check->remaining;
  return state().totalCardSum.value_or(state().totalDueSum);
}

double CheckoutPageController::cashDue() const {
  if (const std::optional<SplitCheck> check = activeCheck()) return check->cashTotal;
  return state().totalCashDisplaySum.value_or(state().totalDueSum);
}

CheckoutPageController::Status CheckoutPageController::status() const {
  if (loaded()) return Status::Loaded;
  // Without an order to show, the engine's failure is the page's.
  if (effects_.failed()) return Status::Failure;
  return Status::Loading;
}

QString CheckoutPageController::failureText() const {
  return status() == Status::Failure ? effects_.failure() : QString();
}

QString CheckoutPageController::cardDueText() const {
  return DecimalExtension::correctWithMark(cardDue());
}

QString CheckoutPageController::cashDueText() const {
  return DecimalExtension::correctWithMark(cashDue());
}

std::vector<STypesPayment> CheckoutPageController::otherTypes() const {
  std::vector<STypesPayment> types;
  for (const STypesPayment& type : state().payments) {
    if (type.id != state().cashId && type.id != state().slipId) types.push_back(type);
  }
  return types;
}

std::vector<CheckoutPaymentRow> CheckoutPageController::paymentRowsNow() const {
  std::vector<CheckoutPaymentRow> rows;
  for (const CheckoutShown::ShownPayment& shown : CheckoutShown::tOrderPriceTypesToShow(state())) {
    QString name = shown.row.pricetypeid.value_or(QString());
    for (const STypesPayment& type : state().payments) {
      if (type.id == shown.row.pricetypeid) name = type.name;
    }
    const double tip = shown.row.tip_amount.value_or(0);
    rows.push_back({name, DecimalExtension::correctWithMark(shown.row.sum.value_or(0)),
                    tip > 0 ? DecimalExtension::correctWithMark(tip) : QString(), shown.cancelled});
  }
  return rows;
}

std::optional<TOrderPriceType> CheckoutPageController::actionable(int row) const {
  const std::vector<CheckoutShown::ShownPayment> shown = CheckoutShown::tOrderPriceTypesToShow(state());
  if (!loaded() || row < 0 || row >= static_cast<int>(shown.size())) return std::nullopt;
  // A payment undone by its counter row offers nothing more.
  if (shown[static_cast<size_t>(row)].cancelled) return std::nullopt;
  return shown[static_cast<size_t>(row)].row;
}

QObject* CheckoutPageController::otherPayments() const {
  return otherPayments_.get();
}

CheckoutPageController::Shown CheckoutPageController::shownNow() const {
  return {.status = status(),
          .failureText = failureText(),
          .cardDueText = cardDueText(),
          .cashDueText = cashDueText(),
          .hasOtherPayments = hasOtherPayments()};
}

void CheckoutPageController::publish() {
  std::vector<CheckoutPaymentRow> rows = paymentRowsNow();
  // A reset rebuilds every delegate: only a real change is worth one.
  if (rows != payments_.records()) payments_.setRecords(std::move(rows));
  const Shown now = shownNow();
  const Shown was = std::exchange(shown_, now);
  if (std::tie(now.status, now.failureText) != std::tie(was.status, was.failureText)) emit statusChanged();
  if (std::tie(now.cardDueText, now.cashDueText) != std::tie(was.cardDueText, was.cashDueText))
    emit dueChanged();
  if (now.hasOtherPayments != was.hasOtherPayments) emit otherTypesChanged();
}

void CheckoutPageController::refresh() {
  if (opened_) effects_.take(state().listener.value_or(NewOrderCheckoutListener::none), state());
  publish();
  if (!loaded() || !services_.quickCash) return;
  const double amount = cashDue();
  if (quickCashFor_ == amount) return;
  quickCashFor_ = amount;
  QPointer<CheckoutPageController> self(this);
  spawnGuarded(
      [self, amount]() -> QCoro::Task<> {
        if (self) co_await self->loadQuickCash(amount);
      },
      lcDisplayCheckout(), QStringLiteral("CheckoutPageController"), QStringLiteral("quickCash"));
}

QCoro::Task<> CheckoutPageController::loadQuickCash(double amount) {
  QPointer<CheckoutPageController> self(this);
  std::function<QCoro::Task<std::vector<double>>(double)> load = services_.quickCash;
  std::vector<double> amounts;
  std::exception_ptr failure;
  try {
    amounts = co_await load(amount);
  } catch (...) {
    failure = std::current_exception();
  }
  // Without the setting's amounts the page shows no quick-cash buttons.
  if (failure) {
    amounts.clear();
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("CheckoutPageController"),
                                        QStringLiteral("quickCash"));
  }
  if (!self || self->quickCashFor_ != amount) co_return;
  std::vector<QuickCashRow> rows;
  for (double each : amounts) rows.push_back({each, DecimalExtension::correctWithMark(each)});
  if (rows != self->quickCash_.records()) self->quickCash_.setRecords(std::move(rows));
  if (failure) self->showError(AppLocalizations::instance().text(u"checkoutScreensQuickCashFailed"));
}

void CheckoutPageController::showError(const QString& text) {
  error_.show(text);
}

void CheckoutPageController::dismissError() {
  showError(QString());
}

void CheckoutPageController::payCard() {
  if (!loaded()) return;
  OrderCheckoutInterface::CardTap options;
  options.navigateTo = navigateTo_;
  options.splitCheck = activeCheck();
  actions().onCardTap(*state().aOrderReference, cardDue(), cardDue(), options);
}

void CheckoutPageController::payCash(double tendered) {
  if (!loaded()) return;
  const NewOrderCheckoutState& s = state();
  const double cashTotal = s.totalCashSum.value_or(s.aOrderReference->dOrder.totalsum);
  AOrder order = *s.aOrderReference;
  std::optional<SplitCheck> check = activeCheck();
  // A check of a split is settled by the cash it still owes, as by card.
  const double due = cashDue();
  // The actions live only as long as the tap: the change notice keeps its
  // own copy of what it needs.
  auto cash = [](QPointer<CheckoutPageController> self, OrderCheckoutInterface actions, AOrder order,
                 std::optional<SplitCheck> check, double tendered, double due, double cashTotal,
                 NavigateTo to) -> QCoro::Task<> {
    try {
      co_await actions.onCashTap(std::move(order), std::move(check), tendered, due, cashTotal, to);
    } catch (...) {
      // The operator sees why the cash was not taken; the log gets the rest.
      if (self) self->showError(ExceptionUtils::describe(std::current_exception()));
      throw;
    }
  };
  OrderCheckoutInterface tap = actions();
  const NavigateTo to = navigateTo_;
  QPointer<CheckoutPageController> self(this);
  spawnGuarded([cash, self, tap, order, check, tendered, due, cashTotal,
                to]() { return cash(self, tap, order, check, tendered, due, cashTotal, to); },
               lcDisplayCheckout(), QStringLiteral("CheckoutPageController"), QStringLiteral("payCash"));
}

void CheckoutPageController::openOtherPayments() {
  if (!loaded() || !services_.terminal) return;
  OtherPaymentController::Payment payment;
  payment.order = *state().aOrderReference;
  payment.navigateTo = navigateTo_;
  payment.types = otherTypes();
  payment.splitCheck = activeCheck();
  payment.amount = activeCheck() ? activeCheck()->remaining : state().totalDueSum;
  payment.dueAmount = payment.amount;
  otherPayments_ = std::make_unique<OtherPaymentController>(std::move(payment), *services_.terminal);
  emit otherPaymentsChanged();
}

void CheckoutPageController::closeOtherPayments() {
  if (!otherPayments_) return;
  // The dialog may still be reading it while QML takes it away.
  otherPayments_.release()->deleteLater();
  emit otherPaymentsChanged();
}

QCoro::Task<> CheckoutPageController::underRight(TOrderPriceType payment, PaymentAction action) {
  QPointer<CheckoutPageController> self(this);
  const ApplicationRightModel& right = action == PaymentAction::voidPayment
                                           ? ApplicationRights::posOrderVoidPayment
                                           : ApplicationRights::posOrderAdjustTips;
  const bool allowed = co_await services_.allows(right);
  if (!self) co_return;
  if (!allowed) {
    self->showError(AppLocalizations::instance().text(u"checkoutNoRight"));
    co_return;
  }
  if (!self->loaded()) co_return;
  const AOrder order = *self->state().aOrderReference;
  if (action == PaymentAction::voidPayment) {
    self->actions().onVoidTap(order, self->navigateTo_, payment, std::nullopt, self->activeCheck());
  } else {
    self->actions().onAdjustTap(order, self->navigateTo_, payment);
  }
}

void CheckoutPageController::spawnUnderRight(int row, PaymentAction action) {
  const std::optional<TOrderPriceType> payment = actionable(row);
  if (!payment || !services_.allows) return;
  QPointer<CheckoutPageController> self(this);
  const TOrderPriceType chosen = *payment;
  spawnGuarded(
      [self, chosen, action]() -> QCoro::Task<> {
        if (self) co_await self->underRight(chosen, action);
      },
      lcDisplayCheckout(), QStringLiteral("CheckoutPageController"), QStringLiteral("paymentAction"));
}

void CheckoutPageController::voidPayment(int row) {
  spawnUnderRight(row, PaymentAction::voidPayment);
}

void CheckoutPageController::adjustTip(int row) {
  spawnUnderRight(row, PaymentAction::adjustTip);
}

void CheckoutPageController::refundPayment(int row) {
  const std::optional<TOrderPriceType> payment = actionable(row);
  if (!payment) return;
  // The refund route asks for the refund right itself.
  actions().onRefundTap(*state().aOrderReference, navigateTo_, activeCheck(), *payment,
                        payment->sum.value_or(0));
}

void CheckoutPageController::closeOrder() {
  if (!loaded()) return;
  actions().onCloseTap(*state().aOrderReference);
}
