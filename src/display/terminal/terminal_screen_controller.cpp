#include "display/terminal/terminal_screen_controller.h"

#include <QPointer>
#include <QTimer>

#include <utility>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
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

// The event of a request: its fields, and the event's own flags as they start.
template <typename Event>
Event eventFor(const TerminalPaymentInfo& r, const std::optional<SPaymentDevice>& device) {
  Event e;
  static_cast<TerminalPaymentRequest&>(e) = r.request(device);
  return e;
}

TerminalTips tipsOf(const TerminalPaymentInfo& r, const std::optional<SPaymentDevice>& device) {
  TerminalTips e = eventFor<TerminalTips>(r, device);
  // A tip for a payment not stored yet: the placeholders the state machine expects.
  if (e.paymentId.isEmpty()) e.paymentId = QStringLiteral("0");
  if (e.paymentData.value_or(QString()).isEmpty()) e.paymentData = QStringLiteral("{}");
  return e;
}

TerminalPaymentCard cardOf(const TerminalPaymentInfo& r, const std::optional<SPaymentDevice>& device,
                           bool isPayHere) {
  TerminalPaymentCard e = eventFor<TerminalPaymentCard>(r, device);
  e.isPayHere = isPayHere;
  return e;
}

// The copies the payment flow's order settings hold now, when a settings
// provider handed it some; else the ones the screen was opened with.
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
  if (!services_.clock) services_.clock = std::shared_ptr<Clock>(&Clock::instance(), [](Clock*) {});
  view_ = viewOf(bloc_->state());
  subscription_ = bloc_->onState([this](const TerminalState& state) { react(state); });
}

TerminalScreenController::~TerminalScreenController() {
  *alive_ = false;
  subscription_.cancel();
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
  view.terminalType = state.terminalType.value_or(QString());
  return view;
}

void TerminalScreenController::refresh() {
  const View next = viewOf(bloc_->state());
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
  if (request.paymentData) {
    const TerminalPaymentInfo& r = *request.paymentData;
    if (r.isRefund) return eventFor<TerminalRefund>(r, device);
    if (r.isPartRefund) return eventFor<TerminalPartRefund>(r, device);
    if (r.isVoid) return eventFor<TerminalVoid>(r, device);
    if (r.tipAmount && r.tipId) return tipsOf(r, device);
    if (r.isCash) return eventFor<TerminalPaymentCash>(r, device);
    return cardOf(r, device, request.isPayHere);
  }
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
  bloc_->add(TerminalInit{});
  bloc_->add(eventOf(request_, skipList_));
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
  bloc_->add(cardOf(*request_.paymentData, request_.paymentDevice, true));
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
    TerminalVoid e = eventFor<TerminalVoid>(r, request_.paymentDevice);
    e.isDialogSuccess = true;
    bloc_->add(std::move(e));
  } else if (r.isRefund) {
    TerminalRefund e = eventFor<TerminalRefund>(r, request_.paymentDevice);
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
    TerminalVoid e = eventFor<TerminalVoid>(r, request_.paymentDevice);
    e.isDialogSuccess = true;
    e.isDialogSkip = true;
    RightRefs rights{&ApplicationRights::posOrderVoidPayment};
    spawnGuarded([this, event = TerminalEvent(std::move(e)), rights]() { return skipWarningAfterAccess(event, rights); },
                 lcDisplayTerminal(), QStringLiteral("TerminalScreenWarningDialog"), QStringLiteral("skip"));
  } else if (r.isRefund) {
    TerminalRefund e = eventFor<TerminalRefund>(r, request_.paymentDevice);
    e.isDialogSuccess = true;
    bloc_->add(std::move(e));
  } else if (r.tipAmount && r.tipId) {
    TerminalTips e = tipsOf(r, request_.paymentDevice);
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

void TerminalScreenController::react(const TerminalState& state) {
  switch (state.status) {
    case S::failed:
      startFailureTimer();
      return;
    case S::cancel:
      leave();
      return;
    case S::customerScreenPayCompleted:
      if (state.order && request_.paymentData) {
        TerminalScreenExit exit;
        exit.kind = Exit::noReceipt;
        exit.navigateTo = request_.paymentData->navigateTo;
        exit.order = state.order;
        services_.shell->go(std::move(exit));
      }
      return;
    case S::customerScreenPaymentFailed:
      if (left_) return;
      bloc_->add(TerminalCancel{});
      leaveAndReload();
      return;
    case S::completed:
      break;
    default:
      return;
  }
  if (left_) return;
  QPointer<TerminalScreenController> self(this);
  if (!request_.paymentData) {
    QTimer::singleShot(0, this, [self] {
      if (self) self->leave();
    });
    return;
  }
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
  std::shared_ptr<Clock> clock = services_.clock;
  spawnGuarded(
      [this, alive, clock, page]() -> QCoro::Task<> {
        co_await clock->sleep(kFailureCloseMs);
        if (!*alive || left_ || page != failures_ || bloc_->state().status != S::failed) co_return;
        bloc_->add(TerminalCancel{});
        leaveAndReload();
      },
      lcDisplayTerminal(), QStringLiteral("TerminalScreenFailed"), QStringLiteral("timer"));
}
