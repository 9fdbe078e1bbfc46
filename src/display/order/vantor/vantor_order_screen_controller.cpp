#include "display/order/vantor/vantor_order_screen_controller.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QRectF>


#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/order_logging.h"
#include "display/order/order_screen_rules.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/side_drawer.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_operations.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

QString vantorOrderText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

QString vantorRouteOrderId(const OrderRouteArgs& args) {
  return OrderScreenRules::firstLoad(args).orderId;
}

}  // namespace

VantorOrderScreenController::VantorOrderScreenController(VantorOrderServices services, OrderRouteArgs args,
                                                         QObject* parent)
    : BlocController(*services.order, parent),
      s_(std::move(services)),
      args_(std::move(args)),
      kind_(args_.dOrderType),
      core_(args_, pageHooks()) {
  if (!s_.view) s_.view = std::make_shared<VantorOrderCubit>();
  if (!s_.panels) s_.panels = std::make_shared<VantorOrderPanels>();
  if (!s_.checkoutReturn) s_.checkoutReturn = std::make_shared<VantorCheckoutReturn>();
  // The lines chosen on the last order mean nothing on this one.
  s_.view->resetForOrder();
  orderData_ = s_.panels->orderData(*this);
  header_ = s_.panels->header(*this);
  goods_ = s_.panels->goods(*this);
  modifiers_ = s_.panels->modifiers(*this);
  discount_ = s_.panels->discount(*this);
  // The middle sheet rises by the on-screen keyboard's height.
  if (QInputMethod* keyboard = QGuiApplication::inputMethod()) {
    connect(keyboard, &QInputMethod::keyboardRectangleChanged, this,
            [this, keyboard] { setKeyboard(keyboard->keyboardRectangle().height()); });
  }
  orderStates_ = s_.order->onState([this](const OrderState& state) { listen(state, true); });
  viewStates_ = s_.view->onState([this](const VantorOrderState& state) { followView(state); });
  // The engine outlives its pages: the state it holds now may be the one
  // that led the last page away, which is no errand of this page.
  listen(s_.order->state(), false);
  // The view state outlives the page too: a cover left open shows again.
  followView(s_.view->lastShowing());
}

VantorOrderScreenController::~VantorOrderScreenController() {
  orderStates_.cancel();
  viewStates_.cancel();
}

OrderPageCore::Hooks VantorOrderScreenController::pageHooks() {
  OrderPageCore::Hooks hooks = OrderPageCore::Hooks::of(s_, QStringLiteral("VantorOrderScreen"));
  hooks.pages.progress = true;
  hooks.pages.shiftClosed = true;
  hooks.kind = [this] { return kind_; };
  // The lines chosen on the order go with the last page.
  hooks.lastPageClosing = [this] {
    if (s_.view) s_.view->resetForOrder();
  };
  return hooks;
}

void VantorOrderScreenController::start() {
  core_.start();
}

void VantorOrderScreenController::resume() {
  core_.resume(loaded() != nullptr);
}

void VantorOrderScreenController::returnFromCheckout(OrderEventLoaded reload) {
  core_.shell().resume();
  toOrder(std::move(reload));
}

void VantorOrderScreenController::comeBack(bool paid, bool fromSplit) {
  VantorCheckoutReturn& back = *s_.checkoutReturn;
  if (paid) {
    // The page owes no reload of the paid order, whether or not it is still
    // pending: the way back to the checkout after a part payment spends it
    // before the rest is paid, and a first load would open the paid order.
    back.pending.reset();
    if (s_.pageReturn) s_.pageReturn->oweKeptOrder();
    start();
  } else if (back.pending) {
    OrderEventLoaded reload = std::move(*back.pending);
    back.pending.reset();
    returnFromCheckout(std::move(reload));
  } else if (fromSplit) {
    resume();
  } else {
    start();
  }
}

const OrderLoaded* VantorOrderScreenController::loaded() const {
  return s_.order->state().as<OrderLoaded>();
}

// --- what the page shows ---

void VantorOrderScreenController::listen(const OrderState& state, bool follow) {
  const OrderLoaded* order = state.as<OrderLoaded>();
  // The state that leads to the checkout carries the header alone: the page
  // stays as it was.
  if (core_.show(state)) {
    if (order) showLoaded(*order);
    emit stateChanged();
  }
  if (!follow) return;
  if (state.is<OrderScreenInitial>()) {
    mayOpenCheckout_ = true;
    return;
  }
  if (order) {
    followLoaded(*order);
    return;
  }
  if (core_.follow(state)) return;
  if (const OrderStateCannotUpdate* closed = state.as<OrderStateCannotUpdate>()) {
    raise(std::make_shared<KitAlertDialog>(vantorOrderText(u"vantorOrderClosedTitle"), closed->message,
                                           vantorOrderText(u"dialogButtonAccept"), true));
  }
}

void VantorOrderScreenController::showLoaded(const OrderLoaded& state) {
  kind_ = state.dOrder.order_type;
  footer_ = VantorOrderRules::footer(state, args_.navigateTo == NavigateTo::order, kind_, !sideBySide(),
                                     s_.formatPrice);
  // The checkout engine carries the stored order's header and discounts,
  // which the discount pieces read; once per page.
  const QString stored = vantorRouteOrderId(args_);
  if (!checkoutLoaded_ && !stored.isEmpty() && s_.loadCheckout) {
    checkoutLoaded_ = true;
    s_.loadCheckout(stored);
  }
  emit orderChanged();
  emit footerChanged();
}

void VantorOrderScreenController::followLoaded(const OrderLoaded& state) {
  std::optional<QString> bill;
  if (state.printBill.value_or(false) && state.aOrder) bill = state.aOrder->dOrder.id;
  const bool toCheckout = state.navigateTo == NavigateTo::checkout && mayOpenCheckout_;
  if (toCheckout) mayOpenCheckout_ = false;
  const bool toTables = !toCheckout && state.navigateTo == NavigateTo::tables;
  if (!bill) {
    if (toCheckout) openCheckout(state);
    if (toTables && s_.popToTables) s_.popToTables();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  auto leading = std::make_shared<const OrderLoaded>(state);
  spawnGuarded(
      [this, alive, leading, id = *bill, toCheckout, toTables]() -> QCoro::Task<> {
        if (s_.printBill) co_await s_.printBill(id);
        if (alive.expired()) co_return;
        if (toCheckout) openCheckout(*leading);
        if (toTables && s_.popToTables) s_.popToTables();
      },
      lcDisplayOrder(), QStringLiteral("VantorOrderScreen"), QStringLiteral("printBill"));
}

void VantorOrderScreenController::openCheckout(const OrderLoaded& state) {
  if (!s_.navigator) return;
  const DOrder& header = state.dOrder;
  OrderCheckoutRouteArgs args = core_.checkoutOf(header, kind_);
  // A new order has its id once it was submitted: the reload reads that
  // order, not a fresh one.
  const QString reloaded = header.id.isEmpty() ? vantorRouteOrderId(args_) : header.id;
  OrderEventLoaded reload =
      VantorOrderRules::checkoutReturn(reloaded, kind_, args_.objectId.value_or(QString()), state.aOrder);
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<OrderBloc> engine = s_.order;
  spawnGuarded(
      [this, alive, engine, navigator = s_.navigator, back = s_.checkoutReturn, fresh = s_.freshOrderAsked, args,
       reload = std::move(reload)]() mutable -> QCoro::Task<> {
        // The reload is owed from just before the checkout opens.
        bool reloadOwed = false;
        const bool opened = co_await core_.openCheckout(std::move(args), [back, &reloadOwed, &reload] {
          back->pending = std::move(reload);
          reloadOwed = true;
        });
        if (!opened) {
          if (reloadOwed) back->pending.reset();
          if (!alive.expired()) mayOpenCheckout_ = true;
          co_return;
        }
        co_await navigator->closed(QString::fromLatin1(OrderCheckoutRouteArgs::kRoute));
        // The page made again when the checkout closed has taken it; when
        // the checkout led elsewhere there is no page to reload for.
        if (!back->pending) co_return;
        OrderEventLoaded owed = std::move(*back->pending);
        back->pending.reset();
        if (alive.expired()) co_return;
        // The order was paid and the engine asked for a fresh one on the way
        // back: the reload would open the paid order over it.
        if (fresh && fresh()) co_return;
        if (auto order = engine.lock()) order->add(std::move(owed));
      },
      lcDisplayOrder(), QStringLiteral("VantorOrderScreen"), QStringLiteral("checkout"));
}

void VantorOrderScreenController::followView(const VantorOrderState& state) {
  if (!VantorOrderRules::goodsFollow(state)) return;
  if (const auto* modifiers = std::get_if<VantorOrderStates::ShowingVantorItemModifiersState>(&state)) {
    cover_ = modifiers->show ? Cover::Modifiers : Cover::None;
  } else if (const auto* discount = std::get_if<VantorOrderStates::ShowingDiscountState>(&state)) {
    cover_ = discount->show ? Cover::Discount : Cover::None;
  }
  emit goodsChanged();
}

QString VantorOrderScreenController::caption() const {
  const OrderLoaded* state = loaded();
  if (!state) return QString();
  const QString caption = OrderScreenRules::caption(state->dOrder, state->tableName);
  // An order with neither table nor number goes by its kind.
  return caption.isEmpty() ? OrderOperations::typeName(state->dOrder.order_type) : caption;
}

int VantorOrderScreenController::lineCount() const {
  const OrderLoaded* state = loaded();
  if (!state) return 0;
  int count = 0;
  for (const auto& [seat, lines] : state->tabOrders) {
    for (const TOrder& line : lines) {
      if (line.parentid == QLatin1String("0")) ++count;
    }
  }
  return count;
}

double VantorOrderScreenController::sheetHeight() const {
  return VantorOrderRules::sheetHeight(panel_, window_, topInset_, bottomInset_);
}

VantorOrderScreenController::Panel VantorOrderScreenController::panel() const {
  switch (panel_) {
    case VantorOrderRules::PanelState::open:
      return Panel::Open;
    case VantorOrderRules::PanelState::mid:
      return Panel::Mid;
    case VantorOrderRules::PanelState::close:
      break;
  }
  return Panel::Close;
}

// --- events ---

void VantorOrderScreenController::toOrder(OrderEvent event) {
  s_.order->add(std::move(event));
}

void VantorOrderScreenController::setKeyboard(double height) {
  if (height == bottomInset_) return;
  bottomInset_ = height;
  emit layoutChanged();
}

void VantorOrderScreenController::setWindow(double width, double height, double topInset) {
  const QSizeF window(width, height);
  if (window == window_ && topInset == topInset_) return;
  const bool wasSideBySide = sideBySide();
  window_ = window;
  topInset_ = topInset;
  emit layoutChanged();
  // The Pay label drops its count on a phone.
  if (wasSideBySide != sideBySide()) {
    if (const OrderLoaded* state = loaded(); state && status() == Status::Order) showLoaded(*state);
  }
}

void VantorOrderScreenController::tapHandle() {
  panel_ = VantorOrderRules::tapped(panel_);
  emit layoutChanged();
}

void VantorOrderScreenController::flingHandle(double velocity) {
  const VantorOrderRules::Fling fling = VantorOrderRules::flung(panel_, velocity);
  if (fling.hidesSearch) s_.items->add(OrderItemsSearchShowed{false});
  if (fling.next == panel_) return;
  panel_ = fling.next;
  emit layoutChanged();
}

void VantorOrderScreenController::holdOrStay(bool hold) {
  if (!loaded()) return;
  // The chosen lines stay on the order: only the choice goes.
  s_.view->clearSelectedOrderItems();
  // The engine stores the order and answers with the tables (followed as
  // every reload is) or a failure (shown): the page leaves only once the
  // save has answered.
  toOrder(VantorOrderRules::holdOrStay(args_.objectId.value_or(QString()), kind_, hold));
}

void VantorOrderScreenController::hold() {
  if (footer_.holdStayShown) holdOrStay(true);
}

void VantorOrderScreenController::stay() {
  if (footer_.holdStayShown) holdOrStay(false);
}

void VantorOrderScreenController::send() {
  const OrderLoaded* state = loaded();
  if (!state || !footer_.sendEnabled) return;
  // Send is the kitchen's: its lines print at once, not with a later step.
  OrderScreenRules::SaveOptions options;
  options.close = true;
  options.isSend = true;
  toOrder(OrderScreenRules::onTapSave(args_.objectId.value_or(QString()), *state, options,
                                      s_.edition ? s_.edition() : mainEdition()));
}

void VantorOrderScreenController::discount() {
  if (loaded()) s_.view->discountComponent(true);
}

void VantorOrderScreenController::pay() {
  const OrderLoaded* state = loaded();
  if (!state) return;
  s_.items->add(OrderItemsSearched{QString()});
  if (auto event = VantorOrderRules::pay(*state, args_.objectId.value_or(QString()), kind_))
    toOrder(std::move(*event));
}

void VantorOrderScreenController::closeCover() {
  if (cover_ == Cover::Modifiers) {
    s_.view->cancelPending();
    s_.view->hideVantorItemModifier();
  } else if (cover_ == Cover::Discount) {
    s_.view->discountComponent(false);
  }
}

void VantorOrderScreenController::openMenu() {
  if (s_.drawer) s_.drawer->open();
}

void VantorOrderScreenController::askToOpenShift() {
  core_.askToOpenShift();
}

void VantorOrderScreenController::leaveShiftPage() {
  // Only the shift page and the page waiting for the server have this key;
  // a loaded order leaves by its own ways.
  if (!loaded() && s_.popToTables) s_.popToTables();
}
