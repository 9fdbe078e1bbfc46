#include "display/terminal/terminal_screen_controller.h"

#include <QPointer>
#include <QTimer>

#include <utility>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/terminal_provider.h"
#include "data/models/s_payment_device.h"
#include "display/terminal/terminal_logging.h"
#include "domain/settings/app_settings.h"

namespace {

using S = TerminalBlocStatus;
using Exit = TerminalScreenExit::Kind;

// How long a failure page stays before the screen closes by itself.
constexpr qint64 kFailureCloseMs = 5000;
// The customer copy follows the merchant copy after this long.
constexpr qint64 kCustomerCopyMs = 10000;

bool hasTip(const TerminalPaymentInfo& request) { return request.tipAmount.has_value(); }

// The payment flow names a device's provider by its stored key while it
// waits ("neteviaPinPad") and by its display name once the device answered;
// the page shows the display name either way, in the interface's language
// where it is a word rather than a brand.
QString shownTerminalType(const QString& type) {
  const std::optional<AppTerminalTypeProvider> provider = terminalProviderByName(type);
  if (!provider) return type;
  switch (*provider) {
    case AppTerminalTypeProvider::noDevice:
      return AppLocalizations::instance().text(u"terminalScreenProviderNoDevice");
    case AppTerminalTypeProvider::virtualTerminal:
      return AppLocalizations::instance().text(u"terminalScreenProviderVirtual");
    default:
      return ParseToString::toName(*provider);
  }
}

// The copies the payment flow's order settings hold now, when it holds
// some; else the ones the screen was opened with.
std::pair<ReceiptPrintOption, ReceiptPrintOption> terminalCopyOptions(const TerminalBloc& bloc,
                                                                      const TerminalScreenSettings& opened) {
  const std::shared_ptr<SettingsOrder>& order = bloc.orderSettings();
  if (!order || !order->merchantCopy || !order->customerCopy) return {opened.merchantCopy, opened.customerCopy};
  return {order->merchantCopy->state().value, order->customerCopy->state().value};
}

}  // namespace

ReceiptPrintOption receiptPrintOptionByName(const QString& name) {
  if (name == QStringLiteral("alwaysPrint")) return ReceiptPrintOption::alwaysPrint;
  if (name == QStringLiteral("alwaysAsk")) return ReceiptPrintOption::alwaysAsk;
  return ReceiptPrintOption::doNotPrint;
}

QStringList printCopyChoices(ReceiptPrintOption merchant, ReceiptPrintOption customer) {
  const bool askMerchant = merchant == ReceiptPrintOption::alwaysAsk;
  const bool askCustomer = customer == ReceiptPrintOption::alwaysAsk;
  QStringList choices;
  if (askMerchant && askCustomer) choices << QStringLiteral("both");
  if (askMerchant) choices << QStringLiteral("merchant");
  if (askCustomer) choices << QStringLiteral("customer");
  return choices;
}

TerminalScreenController::TerminalScreenController(std::shared_ptr<TerminalBloc> bloc, TerminalRouteArgs request,
                                                   Services services, QObject* parent)
    : BlocController(*bloc, parent), bloc_(std::move(bloc)), request_(std::move(request)), services_(std::move(services)) {
  if (!services_.clock) services_.clock = Clock::shared();
  if (!services_.runner) services_.runner = std::make_shared<TerminalPaymentRunner>(bloc_);
  // Until the run begins the flow's state is an earlier operation's.
  view_ = viewOf(TerminalState{});
  subscription_ = bloc_->onState([this](const TerminalState& state) { react(state); });
}

TerminalScreenController::~TerminalScreenController() {
  *alive_ = false;
  subscription_.cancel();
  services_.runner->abandon();
}

TerminalScreenController::View TerminalScreenController::viewOf(const TerminalState& state) {
  View view;
  switch (state.status) {
    case S::initial:
    case S::loading:
      view.page = LoadingPage;
      view.mark = ProgressMark;
      view.text = state.loadingText.value_or(AppLocalizations::instance().text(u"terminalScreenContentLoading"));
      break;
    case S::success:
      view.page = SuccessPage;
      view.mark = SuccessMark;
      view.text = state.error.value_or(QString());
      break;
    case S::failed:
      view.page = FailedPage;
      view.mark = FailureMark;
      view.text = state.error.value_or(QString());
      view.errorMessage = state.errorMessage.value_or(QString());
      view.canSkip = state.skipTerminal || state.skipFiscal;
      break;
    case S::waitCustomerScreen:
      view.page = WaitCustomerPage;
      view.mark = ProgressMark;
      break;
    case S::dialog:
      view.page = QuestionPage;
      view.mark = FailureMark;
      break;
    case S::warningDialog:
      view.page = WarningPage;
      view.mark = WarningMark;
      break;
    default:
      view.page = NoPage;
  }
  if (view.page != LoadingPage && view.page != SuccessPage && view.page != FailedPage) {
    if (view.page != NoPage) view.text = state.loadingText.value_or(QString());
    return view;
  }
  const QString name = state.terminalName.value_or(QString());
  view.title = view.page == SuccessPage ? name.toUpper() : name;
  view.terminalType = shownTerminalType(state.terminalType.value_or(QString()));
  return view;
}

void TerminalScreenController::refresh() {
  const View next = viewOf(begun_ ? bloc_->state() : TerminalState{});
  const bool pageMoved = next.page != view_.page || next.mark != view_.mark || next.canSkip != view_.canSkip;
  const bool textsMoved = next.title != view_.title || next.text != view_.text ||
                          next.errorMessage != view_.errorMessage || next.terminalType != view_.terminalType;
  view_ = next;
  if (pageMoved) emit pageChanged();
  if (textsMoved) emit textsChanged();
}

TerminalEvent TerminalScreenController::eventOf(const TerminalRouteArgs& request,
                                                const std::vector<SPaymentDevice>& skipList) {
  const std::optional<SPaymentDevice>& device = request.paymentDevice;
  if (request.paymentData) return terminalPaymentEvent({*request.paymentData, device, request.isPayHere});
  if (request.reportData) {
    switch (request.reportData->reportType) {
      case TerminalReportType::reportX:
        return TerminalReportX{};
      case TerminalReportType::reportZ:
        return TerminalReportZ{};
      case TerminalReportType::closeShift:
        return TerminalCloseShift{false, skipList};
      case TerminalReportType::closeBatch:
        return TerminalCloseBatch{device};
    }
  }
  return TerminalInit{};
}

TerminalScreenExit TerminalScreenController::exitOf(const TerminalPaymentInfo& request, const TerminalState& state,
                                                    const TerminalScreenSettings& settings) {
  TerminalScreenExit exit;
  exit.navigateTo = request.navigateTo;
  // The order as the payment stored it: the request's copy was taken before
  // the payment and holds none of its rows, so whatever follows would judge
  // the check still open.
  exit.order = state.order ? state.order : std::optional<AOrder>(request.aOrderReference);
  exit.paymentId = state.paymendId;
  exit.last = request.last;
  exit.autoPrint = state.autoPrintCheck;
  exit.isFiscalization = state.isFiscalization;
  exit.isCash = request.isCash;
  exit.needToShelterPrinting = request.isFullyPaid;
  exit.label = request.splitCheck ? request.splitCheck->label() : QString();
  const NavigateTo to = request.navigateTo;

  if (state.fromRefund) {
    switch (to) {
      case NavigateTo::orderList: exit.kind = Exit::orderList; break;
      case NavigateTo::reports: exit.kind = Exit::reports; break;
      case NavigateTo::tables: exit.kind = Exit::tablesWithTransactions; break;
      case NavigateTo::transactions: exit.kind = Exit::backToTransactions; break;
      case NavigateTo::endOfDay: exit.kind = Exit::backToEndOfDay; break;
      default: exit.kind = Exit::backToFirst;
    }
    return exit;
  }
  // A cash request never leads to the tips screen.
  const bool toTips = !request.isCash && !hasTip(request) && state.withRouteToTips;
  if (!settings.yorvEdition || settings.withCustomerDisplay) {
    if (state.withRouteToTips || request.isFullyPaid) {
      if (toTips) {
        exit.kind = Exit::tips;
      } else if (to != NavigateTo::reports && to != NavigateTo::transactions && to != NavigateTo::endOfDay &&
                 request.isFullyPaid) {
        exit.kind = Exit::receiptOptions;
      } else {
        exit.kind = Exit::noReceipt;
      }
      return exit;
    }
    switch (to) {
      case NavigateTo::orderList: exit.kind = Exit::orderList; break;
      case NavigateTo::transactions: exit.kind = Exit::tablesWithTransactions; break;
      case NavigateTo::reports: exit.kind = Exit::reports; break;
      case NavigateTo::endOfDay: exit.kind = Exit::endOfDay; break;
      case NavigateTo::closedOrder: exit.kind = Exit::closedOrder; break;
      default:
        exit.kind = Exit::noReceipt;
    }
    return exit;
  }
  if (toTips) {
    exit.kind = Exit::tips;
    return exit;
  }
  exit.reloadFirst = true;
  if (request.isRefund || request.isVoid) {
    exit.kind = to == NavigateTo::transactions ? Exit::backToTransactions : Exit::replaceWithOrderList;
  } else if (to == NavigateTo::transactions) {
    exit.kind = Exit::backToTransactions;
  } else if (to != NavigateTo::reports && to != NavigateTo::endOfDay) {
    exit.kind = Exit::yorvReceipt;
  } else {
    exit.kind = Exit::none;
  }
  return exit;
}

void TerminalScreenController::start() {
  if (started_) return;
  started_ = true;
  if (request_.paymentData) {
    spawnGuarded([this]() { return runPayment(); }, lcDisplayTerminal(), QStringLiteral("TerminalScreen"),
                 QStringLiteral("run"));
    return;
  }
  begun_ = true;
  bloc_->add(TerminalInit{});
  bloc_->add(eventOf(request_, skipList_));
}

QCoro::Task<> TerminalScreenController::runPayment() {
  std::shared_ptr<bool> alive = alive_;
  std::shared_ptr<TerminalBloc> bloc = bloc_;
  if (services_.orderSettings) {
    std::function<QCoro::Task<std::shared_ptr<SettingsOrder>>()> read = services_.orderSettings;
    std::shared_ptr<SettingsOrder> order;
    std::exception_ptr error;
    try {
      order = co_await read();
    } catch (...) {
      error = std::current_exception();
    }
    // Money is not held back for the copies: they follow what the flow holds.
    if (error) {
      qCWarning(lcDisplayTerminal).noquote() << "the order settings did not load:" << ExceptionUtils::describe(error);
    }
    if (order) bloc->setOrderSettings(std::move(order));
    if (!*alive || left_) co_return;
  }
  begun_ = true;
  std::shared_ptr<PaymentRunner> runner = services_.runner;
  const PaymentOutcome outcome =
      co_await runner->run({*request_.paymentData, request_.paymentDevice, request_.isPayHere});
  if (!*alive) co_return;
  finish(outcome);
}

void TerminalScreenController::finish(const PaymentOutcome& outcome) {
  if (left_) return;
  if (outcome.onCustomerDisplay) {
    if (outcome.stored()) {
      if (!outcome.order) return;
      TerminalScreenExit exit;
      exit.kind = Exit::noReceipt;
      exit.navigateTo = request_.paymentData->navigateTo;
      exit.order = outcome.order;
      services_.shell->go(std::move(exit));
      return;
    }
    bloc_->add(TerminalCancel{});
    leaveAndReload();
    return;
  }
  if (outcome.stored()) {
    complete(bloc_->state());
    return;
  }
  // A cancel goes straight back; any other failure stays on its page, whose
  // Cancel (or the time-out) goes back to the checkout.
  if (outcome.failure->kind == PaymentFailureKind::cancelled) {
    leave();
    return;
  }
  startFailureTimer();
}

QCoro::Task<std::shared_ptr<SettingsOrder>> TerminalScreenController::readOrderSettings(
    std::shared_ptr<SettingsRepository> repository) {
  SettingsOrder read = co_await SettingsOrder::create(std::move(repository));
  co_return std::shared_ptr<SettingsOrder>(new SettingsOrder(std::move(read)), [](SettingsOrder* order) {
    order->close();
    delete order;
  });
}

void TerminalScreenController::cancel() { leaveAndReload(); }

void TerminalScreenController::skip() {
  const TerminalState& state = bloc_->state();
  if (state.status != S::failed || !(state.skipTerminal || state.skipFiscal)) return;
  if (state.skipTerminal && state.paymentDevice) skipList_.push_back(*state.paymentDevice);
  bloc_->add(TerminalCloseShift{state.skipFiscal, skipList_});
}

void TerminalScreenController::payHere() {
  if (bloc_->state().status != S::waitCustomerScreen || !request_.paymentData) return;
  TerminalPaymentCard card = terminalEventFor<TerminalPaymentCard>(*request_.paymentData, request_.paymentDevice);
  card.isPayHere = true;
  bloc_->add(std::move(card));
}

void TerminalScreenController::dismiss() {
  if (bloc_->state().status == S::waitCustomerScreen) {
    leaveAndReload();
    return;
  }
  leave();
}

void TerminalScreenController::confirm() {
  if (bloc_->state().status != S::dialog || !request_.paymentData) return;
  const TerminalPaymentInfo& r = *request_.paymentData;
  if (r.isVoid) {
    TerminalVoid e = terminalEventFor<TerminalVoid>(r, request_.paymentDevice);
    e.isDialogSuccess = true;
    bloc_->add(std::move(e));
  } else if (r.isRefund) {
    TerminalRefund e = terminalEventFor<TerminalRefund>(r, request_.paymentDevice);
    e.isDialogSuccess = true;
    bloc_->add(std::move(e));
  }
}

void TerminalScreenController::skipWarning() {
  if (bloc_->state().status != S::warningDialog || !request_.paymentData) return;
  const TerminalPaymentInfo& r = *request_.paymentData;
  // Going past a closed batch or shift moves money outside the day it
  // belongs to: a void or tip change needs its right confirmed by PIN.
  if (r.isVoid) {
    TerminalVoid e = terminalEventFor<TerminalVoid>(r, request_.paymentDevice);
    e.isDialogSuccess = true;
    e.isDialogSkip = true;
    RightRefs rights{&ApplicationRights::posOrderVoidPayment};
    spawnGuarded([this, event = TerminalEvent(std::move(e)), rights]() { return skipWarningAfterAccess(event, rights); },
                 lcDisplayTerminal(), QStringLiteral("TerminalScreenWarningDialog"), QStringLiteral("skip"));
  } else if (r.isRefund) {
    TerminalRefund e = terminalEventFor<TerminalRefund>(r, request_.paymentDevice);
    e.isDialogSuccess = true;
    bloc_->add(std::move(e));
  } else if (r.tipAmount && r.tipId) {
    TerminalTips e = terminalTipsFor(r, request_.paymentDevice);
    e.isDialogSkip = true;
    RightRefs rights{&ApplicationRights::posOrderAdjustTips};
    spawnGuarded([this, event = TerminalEvent(std::move(e)), rights]() { return skipWarningAfterAccess(event, rights); },
                 lcDisplayTerminal(), QStringLiteral("TerminalScreenWarningDialog"), QStringLiteral("skip"));
  }
}

QCoro::Task<> TerminalScreenController::skipWarningAfterAccess(TerminalEvent event, RightRefs rights) {
  std::shared_ptr<bool> alive = alive_;
  std::shared_ptr<TerminalScreenShell> shell = services_.shell;
  const bool granted = co_await shell->askAccess(rights);
  if (!*alive || !granted || left_) co_return;
  if (bloc_->state().status != S::warningDialog) co_return;
  bloc_->add(std::move(event));
}

// A report's flow; a payment's ends through its run.
void TerminalScreenController::react(const TerminalState& state) {
  if (request_.paymentData || !begun_) return;
  switch (state.status) {
    case S::failed:
      startFailureTimer();
      return;
    case S::cancel:
      leave();
      return;
    case S::completed:
      break;
    default:
      return;
  }
  if (left_) return;
  QPointer<TerminalScreenController> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->leave();
  });
}

void TerminalScreenController::complete(const TerminalState& state) {
  QPointer<TerminalScreenController> self(this);
  if (state.order && !state.fromRefund && state.pricetypeid == services_.settings.cardPaymentType) {
    AOrder order = *state.order;
    std::shared_ptr<TerminalScreenShell> shell = services_.shell;
    const std::pair<ReceiptPrintOption, ReceiptPrintOption> copies = terminalCopyOptions(*bloc_, services_.settings);
    const ReceiptPrintOption m = copies.first;
    const ReceiptPrintOption c = copies.second;
    // The pause does not hold the clock: a clock that goes (a test's) ends
    // its sleepers, which a sleeper holding it would keep from ever going.
    std::weak_ptr<Clock> clock = services_.clock;
    // Runs beside the navigation and outlives the screen.
    spawnGuarded(
        [shell, m, c, clock, order]() -> QCoro::Task<> {
          if (m == ReceiptPrintOption::alwaysPrint) co_await shell->printCopy(order, false);
          std::shared_ptr<Clock> held = clock.lock();
          if (held) {
            QCoro::Task<> pause = held->sleep(kCustomerCopyMs);
            held.reset();
            co_await std::move(pause);
          }
          if (c == ReceiptPrintOption::alwaysPrint) co_await shell->printCopy(order, true);
          if (m == ReceiptPrintOption::alwaysAsk || c == ReceiptPrintOption::alwaysAsk) shell->askPrintCopy(order, m, c);
        },
        lcDisplayTerminal(), QStringLiteral("TerminalScreen"), QStringLiteral("handleAutomaticPrinting"));
  }
  TerminalScreenExit exit = exitOf(*request_.paymentData, state, services_.settings);
  QTimer::singleShot(0, this, [self, exit] {
    if (!self || self->left_) return;
    self->left_ = true;
    self->services_.shell->go(exit);
  });
}

void TerminalScreenController::leave() {
  if (left_) return;
  left_ = true;
  services_.shell->leave();
}

void TerminalScreenController::leaveAndReload() {
  if (left_) return;
  leave();
  if (request_.paymentData) services_.shell->reloadCheckout(request_.paymentData->aOrderReference.dOrder.id);
}

void TerminalScreenController::startFailureTimer() {
  const int page = ++failures_;
  std::shared_ptr<bool> alive = alive_;
  // Held only to start the wait, as the copies' pause above: a clock that
  // goes ends its sleepers, and one held by its own sleeper never goes.
  std::weak_ptr<Clock> clock = services_.clock;
  spawnGuarded(
      [this, alive, clock, page]() -> QCoro::Task<> {
        std::shared_ptr<Clock> held = clock.lock();
        if (!held) co_return;
        QCoro::Task<> pause = held->sleep(kFailureCloseMs);
        held.reset();
        co_await std::move(pause);
        if (!*alive || left_ || page != failures_ || bloc_->state().status != S::failed) co_return;
        bloc_->add(TerminalCancel{});
        leaveAndReload();
      },
      lcDisplayTerminal(), QStringLiteral("TerminalScreenFailed"), QStringLiteral("timer"));
}
