#include "display/order/order_page_core.h"

#include <QTimer>

#include <algorithm>
#include <utility>

#include <qcoro/qcorotimer.h>

#include "core/async/growing_delay.h"
#include "core/async/guarded.h"
#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_logging.h"
#include "display/order/order_screen_rules.h"
#include "domain/navigation/custom_status_route.h"
#include "domain/navigation/navigator.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// The order pages alive, of every edition: a page rebuilt with new arguments
// has its new core before the old one goes, and the old one must not close it.
int orderPageLiveCount = 0;

QString orderPageText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// The current frame ends before the page steps on.
QCoro::Task<> orderPageNextFrame() {
  QTimer frame;
  frame.setSingleShot(true);
  frame.start(0);
  co_await frame;
}

}  // namespace

OrderRouteArgs OrderPageReturn::pageArgs(OrderRouteArgs args) {
  if (!owed_) return args;
  Json header = args.dOrder && args.dOrder->is_object() ? *args.dOrder : Json::object();
  header["id"] = std::exchange(owed_, std::nullopt)->toStdString();
  args.dOrder = std::move(header);
  args.createNewQuickOrder.reset();
  return args;
}

OrderPageCore::OrderPageCore(OrderRouteArgs args, Hooks hooks)
    : args_(std::move(args)), hooks_(std::move(hooks)), shell_(args_, hooks_.shell) {
  ++orderPageLiveCount;
  if (hooks_.move) {
    moves_ = hooks_.move->onState([this](const MoveOrderState& state) { shell_.moveStateChanged(state); });
  }
}

OrderPageCore::~OrderPageCore() {
  moves_.cancel();
  if (--orderPageLiveCount > 0) return;
  if (hooks_.lastPageClosing) hooks_.lastPageClosing();
  OrderScreenShell shell = shell_;
  spawnGuarded([shell]() mutable -> QCoro::Task<> { co_await shell.close(); }, lcDisplayOrder(), hooks_.screen,
               QStringLiteral("dispose"));
}

void OrderPageCore::argumentsChanged(OrderRouteArgs args) {
  args_ = args;
  shell_.argumentsChanged(std::move(args));
}

void OrderPageCore::start() {
  // Back from the failure of a store: the engine's order is the one to show,
  // with the lines that were not sent; a read would need the server that did
  // not answer. The failure page's close reloads it.
  if (hooks_.pageReturn && hooks_.pageReturn->takeKeptOrder()) {
    shell_.resume();
    return;
  }
  shell_.firstShow();
}

void OrderPageCore::resume(bool loaded) {
  if (loaded) shell_.resume();
  else start();
}

bool OrderPageCore::leadsToCheckout(const OrderState& state) {
  const OrderLoaded* order = state.as<OrderLoaded>();
  return order && order->navigateTo == NavigateTo::checkout && order->tabOrders.empty();
}

bool OrderPageCore::show(const OrderState& state) {
  if (leadsToCheckout(state)) return false;
  message_.clear();
  if (state.is<OrderLoaded>()) {
    status_ = Status::order;
  } else if (const OrderInProgress* progress = state.as<OrderInProgress>()) {
    status_ = hooks_.pages.progress ? Status::progress : Status::loading;
    message_ = progress->message;
  } else if (const OrderStateCannotUpdate* closed = state.as<OrderStateCannotUpdate>()) {
    status_ = hooks_.pages.closed ? Status::closed : Status::loading;
    if (hooks_.pages.closed) message_ = closed->message;
  } else if (state.is<ShiftIsClosedState>()) {
    status_ = hooks_.pages.shiftClosed ? Status::shiftClosed : Status::loading;
  } else if (const OrderServerUnreachable* unreachable = state.as<OrderServerUnreachable>()) {
    status_ = hooks_.pages.progress ? Status::progress : Status::loading;
    message_ = unreachable->message;
    retryLater();
    return true;
  } else {
    status_ = Status::loading;
  }
  if (!state.is<OrderInProgress>()) {
    unanswered_ = 0;
    retry_.clear();
  }
  return true;
}

qint64 OrderPageCore::retryDelayMs(int failures) { return growingDelayMs(failures, 2000, 30'000); }

void OrderPageCore::retryLater() {
  ++unanswered_;
  retry_.set(Clock::instance(), retryDelayMs(unanswered_), [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    // Only while the page still shows the failure: the waiter may have moved on.
    if (status_ != Status::loading && status_ != Status::progress) return;
    reload();
  });
}

bool OrderPageCore::follow(const OrderState& state) {
  const OrderFailure* failure = state.as<OrderFailure>();
  if (!failure) return false;
  showFailure(*failure);
  return true;
}

void OrderPageCore::showFailure(const OrderFailure& failure) {
  Navigator* navigator = hooks_.navigator;
  if (!navigator) return;
  CustomStatusRouteArgs status;
  status.status = failure.status;
  status.data = failure.message;
  // The reload goes to the engine, which outlives the page.
  std::function<void(OrderEvent)> toOrder = hooks_.shell.toOrder;
  const std::shared_ptr<OrderPageReturn> back = failure.orderKept ? hooks_.pageReturn : nullptr;
  spawnGuarded(
      [navigator, toOrder, status, back, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
        // The page draws its own state first, and a page gone meanwhile opens nothing.
        co_await orderPageNextFrame();
        if (alive.expired()) co_return;
        if (back) back->oweKeptOrder();
        if (!co_await navigator->open(routeTo(status))) {
          if (back) back->takeKeptOrder();
          co_return;
        }
        co_await navigator->closed(QString::fromLatin1(CustomStatusRouteArgs::kRoute));
        // Owed to the page made as the failure page closed, and to no later one.
        if (back) back->takeKeptOrder();
        if (toOrder) toOrder(OrderEventReloaded{});
      },
      lcDisplayOrder(), hooks_.screen, QStringLiteral("failure"));
}

bool OrderPageCore::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = hooks_.dialogHost ? hooks_.dialogHost() : nullptr;
  if (host && host->raise(std::move(dialog))) return true;
  qCWarning(lcDisplayOrder) << "no window for the dialog of" << hooks_.screen;
  return false;
}

void OrderPageCore::alert(const QString& message) {
  if (hooks_.alertDialog) {
    raise(hooks_.alertDialog(message));
    return;
  }
  raise(std::make_shared<KitAlertDialog>(orderPageText(u"orderScreenErrorTitle"), message,
                                         orderPageText(u"orderScreenOk"), true));
}

void OrderPageCore::askToOpenShift() {
  // Accepting closes the question alone; the order loads once the shift exists.
  auto accepted = [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    spawnGuarded(
        [this, alive]() -> QCoro::Task<> {
          if (!alive.expired()) co_await openShiftAndReload();
        },
        lcDisplayOrder(), hooks_.screen, QStringLiteral("openShift"));
  };
  if (hooks_.shiftQuestion) {
    raise(hooks_.shiftQuestion(std::move(accepted)));
    return;
  }
  raise(std::make_shared<KitConfirmDialog>(
      orderPageText(u"orderOrderScreenButtonsOpenShift"), orderPageText(u"orderOrderScreenHintsOpenShiftQuestion"),
      orderPageText(u"dialogButtonAccept"), orderPageText(u"buttonCancel"), std::move(accepted)));
}

QCoro::Task<> OrderPageCore::openShiftAndReload() {
  std::weak_ptr<bool> alive = alive_;
  bool opened = false;
  QString why;
  try {
    opened = hooks_.openShift ? co_await hooks_.openShift() : false;
  } catch (const AppException& e) {
    why = e.operatorText();
  } catch (const std::exception& e) {
    why = QString::fromUtf8(e.what());
  }
  if (alive.expired()) co_return;
  if (!opened) {
    const QString notOpened = orderPageText(u"orderScreenShiftNotOpened");
    alert(why.isEmpty() ? notOpened : notOpened + QLatin1Char('\n') + why);
    co_return;
  }
  reload();
}

void OrderPageCore::reload() {
  OrderRouteArgs current = args_;
  current.dOrderType = kind();
  OrderEventLoaded load = OrderScreenRules::firstLoad(current);
  // The page's own order again, never a fresh quick order beside it.
  load.createNewQuickOrder.reset();
  if (hooks_.shell.toOrder) hooks_.shell.toOrder(std::move(load));
}

OrderCheckoutRouteArgs OrderPageCore::checkoutOf(const DOrder& header, DOrderType kind,
                                                 const QString& tableName) const {
  OrderCheckoutRouteArgs args;
  const QString idout = header.idout.value_or(QString());
  args.idout = idout.isEmpty() ? QStringLiteral("0") : idout;
  args.orderId = header.id;
  args.navigateTo = args_.navigateTo;
  args.dOrderType = kind;
  if (!tableName.isEmpty()) args.tableName = tableName;
  return args;
}

QCoro::Task<bool> OrderPageCore::openCheckout(OrderCheckoutRouteArgs args, std::function<void()> opening) {
  if (checkoutOpening_ || !hooks_.navigator) co_return false;
  checkoutOpening_ = true;
  std::weak_ptr<bool> alive = alive_;
  Navigator* navigator = hooks_.navigator;
  co_await orderPageNextFrame();
  if (alive.expired()) co_return false;
  if (opening) opening();
  // Owed from before the checkout opens: the page goes as it opens.
  const std::shared_ptr<OrderPageReturn> back = hooks_.pageReturn;
  const bool owes = back && !args.orderId.isEmpty();
  if (owes) back->owe(args.orderId);
  const QString screen = hooks_.screen;
  // The page may go while the checkout opens over it.
  const bool opened = co_await navigator->open(routeTo(std::move(args)));
  if (!alive.expired()) checkoutOpening_ = false;
  if (!owes) co_return opened;
  if (!opened) {
    back->drop();
    co_return false;
  }
  // A checkout that led elsewhere (the tables after a payment) leaves no
  // page to take the order: the next order page is a new one again.
  spawnGuarded(
      [navigator, back]() -> QCoro::Task<> {
        co_await navigator->closed(QString::fromLatin1(OrderCheckoutRouteArgs::kRoute));
        back->drop();
      },
      lcDisplayOrder(), screen, QStringLiteral("checkoutClosed"));
  co_return true;
}
