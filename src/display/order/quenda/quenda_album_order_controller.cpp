/*
 * Connects the order engine and the menu engine to one order page: their states come in through
 * two subscriptions and become rows, buttons and signals, while taps go back as events. An order
 * state first refreshes what is shown (listen, showLoaded) and then, unless it was already there
 * when the page opened, triggers navigation and dialogs (followLoaded). The view modes live here
 * and not in the engine, so the buttons are worked out from both. Work that waits runs in
 * coroutines, which test a weak pointer to alive_ before touching the page again.
 */
#include "display/order/quenda/quenda_album_order_controller.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>


#include <cmath>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_logging.h"
#include "display/order/order_panel_actions.h"
#include "display/order/order_screen_rules.h"
#include "display/order/quenda/quenda_closed_order.h"
#include "display/order/quenda/quenda_portrait_order.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/delivery_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/side_drawer.h"
#include "domain/order/order_bloc.h"
#include "domain/order/order_operations.h"
#include "domain/order/seat_removal.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_action_sheet_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"

namespace {

QString quendaAlbumText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

QuendaCategoryRow quendaCategoryRow(const SItem& item, bool dropDown, bool selected) {
  QuendaCategoryRow row;
  row.id = item.id;
  row.name = item.name;
  row.picture = item.picture.value_or(QString());
  row.dropDown = dropDown;
  row.selected = selected;
  return row;
}

// An invalid, null, unconvertible or infinite value reads as no limit, so QML can pass an infinity
// where a modifier has no minimum or maximum.
std::optional<double> quendaLimit(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok || std::isinf(number)) return std::nullopt;
  return number;
}

// What the page shares with every order page: the closed order's and the
// shift's pages, and its question in the edition's confirmation.
OrderPageCore::Hooks quendaAlbumPageHooks(const QuendaAlbumServices& s) {
  OrderPageCore::Hooks hooks = OrderPageCore::Hooks::of(s, QStringLiteral("QuendaAlbumOrderScreen"));
  hooks.pages.closed = true;
  hooks.pages.shiftClosed = true;
  hooks.shiftQuestion = [](std::function<void()> accepted) -> std::shared_ptr<KitOverlayDialog> {
    return std::make_shared<KitConfirmDialog>(
        quendaAlbumText(u"quendaOrderOpenShiftTitle"), quendaAlbumText(u"orderOrderScreenHintsOpenShiftQuestion"),
        quendaAlbumText(u"dialogButtonAccept"), quendaAlbumText(u"quendaOrderCancel"), std::move(accepted));
  };
  return hooks;
}

}  // namespace

void QuendaAlbumNoParts::openCustomDish(std::optional<SItem>, std::function<void()>) {
  qCWarning(lcDisplayOrder) << "the custom dish form is not part of this terminal yet";
}

// The order of initialisation matters: the base reads services.order before s_ takes the services
// over, and core_ is built from args_ and s_, which are declared ahead of it.
QuendaAlbumOrderController::QuendaAlbumOrderController(QuendaAlbumServices services, OrderRouteArgs args,
                                                       QObject* parent)
    : BlocController(*services.order, parent),
      s_(std::move(services)),
      args_(std::move(args)),
      core_(args_, quendaAlbumPageHooks(s_)) {
  // The fallback has to stand before the next two lines, which call parts without a null check.
  if (!s_.parts) s_.parts = std::make_shared<QuendaAlbumNoParts>();
  lineList_ = s_.parts->lineList(*this);
  menuGrid_ = s_.parts->menuGrid(*this);
  orderStates_ = s_.order->onState([this](const OrderState& state) { listen(state, true); });
  itemStates_ = s_.items->onState([this](const OrderItemsState& state) { refreshMenu(state); });
  // The engine outlives its pages: the state it holds now may be the one
  // that led the last page away, which is no errand of this page.
  listen(s_.order->state(), false);
  refreshMenu(s_.items->state());
  // Made after the first listen and refreshMenu, so the portrait controller receives a page whose
  // modes, buttons and menu lists are already filled.
  portrait_ = std::make_unique<QuendaPortraitOrderController>(*this);
}

// The portrait controller goes first because it works on this page; then both subscriptions end,
// so no engine state can call into members that are being destroyed.
QuendaAlbumOrderController::~QuendaAlbumOrderController() {
  portrait_.reset();
  orderStates_.cancel();
  itemStates_.cancel();
}

void QuendaAlbumOrderController::start() {
  core_.start();
}

void QuendaAlbumOrderController::resume() {
  // Tells the core whether the engine still holds a loaded order at the moment of return.
  core_.resume(loaded() != nullptr);
}

QObject* QuendaAlbumOrderController::portrait() const {
  return portrait_.get();
}

// The pointer leads into the engine's current state. Code that waits must ask again afterwards, as
// confirmReorder does, and not keep the old pointer.
const OrderLoaded* QuendaAlbumOrderController::loaded() const {
  return s_.order->state().as<OrderLoaded>();
}

const Edition& QuendaAlbumOrderController::edition() const {
  return s_.edition ? s_.edition() : mainEdition();
}

QString QuendaAlbumOrderController::price(double amount) const {
  return s_.formatPrice ? s_.formatPrice(amount) : DecimalExtension::correctWithMark(amount);
}

// --- what the page shows ---

void QuendaAlbumOrderController::listen(const OrderState& state, bool follow) {
  const OrderLoaded* order = state.as<OrderLoaded>();
  // The page stays as it was while the engine leads to the checkout.
  if (core_.show(state)) {
    if (order) {
      showLoaded(*order);
    } else if (const OrderStateCannotUpdate* closed = state.as<OrderStateCannotUpdate>()) {
      // The view may still be bound to the one it replaces until the next frame.
      if (closedOrder_) closedOrder_.release()->deleteLater();
      closedOrder_ = s_.parts->closedOrder(*closed, args_.navigateTo);
    }
    // Emitted after the rows, buttons and closed view are in place, so bindings read the new
    // values. For a loaded order, orderChanged has already gone out from showLoaded.
    emit stateChanged();
  }
  // This stands outside the show() branch on purpose: a state that leaves the page unchanged, such
  // as one leading to the checkout, must still be acted on.
  if (!follow) return;
  if (order) {
    followLoaded(*order);
    return;
  }
  core_.follow(state);
}

void QuendaAlbumOrderController::showLoaded(const OrderLoaded& state) {
  std::vector<QuendaSeatTabRow> tabs;
  allSeats_.reset();
  for (int i = 0; i < state.seatLabels.size(); ++i) {
    QuendaSeatTabRow tab;
    // The index is the position in seatLabels, not in the strip. Labels "1", "center", "2" give
    // strip rows with indexes 0 and 2 and an "All Seats" tab with index 1, which keeps them
    // comparable with currentTab.
    tab.index = i;
    tab.selected = i == state.currentTab;
    if (state.seatLabels.at(i) == QLatin1String("center")) {
      tab.label = quendaAlbumText(u"quendaOrderAllSeats");
      tab.allSeats = true;
      allSeats_ = tab;
    } else {
      tab.label = state.seatLabels.at(i);
      tabs.push_back(std::move(tab));
    }
  }
  seatTabs_.updateRecords(std::move(tabs));
  shownTable_ = state.tableName;
  // Depends on the modes as well as the state, which is why setModes weighs the buttons again when
  // only the modes change.
  buttons_ = QuendaOrderRules::buttons(state, modes_);
  emit orderChanged();
}

void QuendaAlbumOrderController::followLoaded(const OrderLoaded& state) {
  // Expires when the page is destroyed. A coroutine holding it can tell that this is gone without
  // keeping the page alive.
  std::weak_ptr<bool> alive = alive_;
  // A closed order ordered anew opens this page with its lines: they join
  // the new order once, when it has loaded.
  if (args_.localTOrders && !std::exchange(localLinesAdded_, true)) {
    // The condition has already set the flag, so the loaded state that this event brings about
    // does not add the lines a second time. The flag stays set even if the route's list yields no
    // lines.
    std::vector<TOrder> lines = QuendaClosedOrderRules::linesOfRoute(*args_.localTOrders);
    if (!lines.empty()) toOrder(OrderEventReorderAdded{std::move(lines), true});
  }
  if (state.failure) {
    const QString title = *state.failure;
    // Deferred to the next turn of the event loop, so the dialog opens after this state has been
    // handled. The title is copied because the state may be gone by then, and a destroyed page
    // cancels the shot as its context object.
    QTimer::singleShot(0, this, [this, title] {
      raise(std::make_shared<NewQuendaDialog>(
          title, quendaAlbumText(u"quendaOrderTryLater"),
          QList<NewQuendaDialog::Action>{NewQuendaDialog::closing(quendaAlbumText(u"quendaOrderClose"))},
          true));
    });
  }
  if (state.navigateTo == NavigateTo::checkout) {
    // Further states may name the checkout while it is being opened; they must not open a second
    // one.
    if (core_.checkoutOpening()) return;
    // Header and table are copied into the capture because the state may be replaced before the
    // coroutine ends. Outside the portrait layout the table is passed as an empty text.
    spawnGuarded(
        [this, alive, header = state.dOrder,
         table = portraitShown_ ? shownTable_ : QString()]() -> QCoro::Task<> {
          if (!alive.expired()) co_await openCheckout(header, table);
        },
        lcDisplayOrder(), QStringLiteral("QuendaAlbumOrderScreen"), QStringLiteral("checkout"));
    return;
  }
  // The engine's reload after a send names the tables for every order
  // kind; a delivery or pick-up order goes back to the delivery board.
  if (state.navigateTo == NavigateTo::tables && std::exchange(sendingToDelivery_, false)) {
    // Testing the flag has also cleared it, so the next reload that names the tables leads to the
    // tables again.
    if (s_.pushToDelivery) s_.pushToDelivery();
    return;
  }
  if (state.navigateTo == NavigateTo::tables) {
    if (s_.popToTables) s_.popToTables();
  } else if (state.navigateTo == NavigateTo::delivery) {
    // The engine named the delivery board itself, so the remembered send is settled. Left set, the
    // flag would turn a later return to the tables into one to the delivery board.
    sendingToDelivery_ = false;
    if (s_.pushToDelivery) s_.pushToDelivery();
  }
}

// The parameters are taken by value because a coroutine that suspends would outlive references to
// the caller's arguments.
QCoro::Task<> QuendaAlbumOrderController::openCheckout(DOrder header, QString tableName) {
  co_await core_.openCheckout(core_.checkoutOf(header, header.order_type, tableName));
}

void QuendaAlbumOrderController::refreshMenu(const OrderItemsState& state) {
  // The three lists are kept beside the rows because taps come back as bare indexes;
  // tapTopCategory, pickMenu and tapBottomCategory look the item up in them. Lists and rows must
  // therefore change together, in the same order.
  topItems_ = state.topMenuItems;
  bottomItems_ = state.bottomMenuItems;
  menus_ = state.menuItemsList;
  std::vector<QuendaCategoryRow> top;
  for (const SItem& item : topItems_) {
    top.push_back(quendaCategoryRow(item, QuendaOrderRules::topHasDropDown(item, state),
                                    QuendaOrderRules::topSelected(item, state)));
  }
  std::vector<QuendaCategoryRow> bottom;
  for (const SItem& item : bottomItems_) {
    bottom.push_back(quendaCategoryRow(item, false, QuendaOrderRules::bottomSelected(item, state)));
  }
  top_.updateRecords(std::move(top));
  bottom_.updateRecords(std::move(bottom));
  emit menuChanged();
}

QString QuendaAlbumOrderController::employeeName() const {
  const OrderLoaded* state = loaded();
  return state ? state->employeeName : QString();
}

QString QuendaAlbumOrderController::orderKindText() const {
  const OrderLoaded* state = loaded();
  // Until an order is loaded, the kind comes from the route's arguments, so the header can name it
  // during loading. quickOrder falls back in the same way.
  return OrderOperations::typeName(state ? state->dOrder.order_type : args_.dOrderType);
}

QString QuendaAlbumOrderController::tableName() const {
  const OrderLoaded* state = loaded();
  return state ? state->tableName : QString();
}

bool QuendaAlbumOrderController::quickOrder() const {
  const OrderLoaded* state = loaded();
  return (state ? state->dOrder.order_type : args_.dOrderType) == DOrderType::quickOrder;
}

bool QuendaAlbumOrderController::hasSeatLabels() const {
  const OrderLoaded* state = loaded();
  return state && !state->seatLabels.isEmpty();
}

int QuendaAlbumOrderController::currentSeat() const {
  const OrderLoaded* state = loaded();
  return state ? state->currentTab : 0;
}

QString QuendaAlbumOrderController::grandTotalText() const {
  const OrderLoaded* state = loaded();
  return price(state ? QuendaOrderRules::grandTotal(state->dOrder) : 0);
}

QString QuendaAlbumOrderController::totalText() const {
  const OrderLoaded* state = loaded();
  return price(state ? state->dOrder.subtotal : 0);
}

QString QuendaAlbumOrderController::saveCaption() const {
  return quendaAlbumText(buttons_.saveIsCreateNew ? u"quendaOrderCreateNew" : u"quendaOrderSave");
}

bool QuendaAlbumOrderController::customDishShown() const {
  // Without a lookup from the services, the employee's view right for custom items decides.
  return s_.customDishVisible ? s_.customDishVisible() : ApplicationRights::posOrderCustomItem.view;
}

QStringList QuendaAlbumOrderController::selectedLineIds() const {
  QStringList ids;
  for (const TOrder& line : modes_.selected) ids << line.id;
  return ids;
}

QString QuendaAlbumOrderController::reorderCaption() const {
  return quendaAlbumText(QuendaOrderRules::reorderCaptionKey(modes_));
}

QStringList QuendaAlbumOrderController::dropDownMenus() const {
  QStringList names;
  // The names keep the order of menus_, since pickMenu receives the position of the chosen name.
  for (const SItem& menu : menus_) names << menu.name;
  return names;
}

QString QuendaAlbumOrderController::counterLimits(const QVariant& minimum, const QVariant& maximum) const {
  return QuendaOrderRules::counterLimits(quendaLimit(minimum), quendaLimit(maximum));
}

// --- events ---

void QuendaAlbumOrderController::toOrder(OrderEvent event) {
  s_.order->add(std::move(event));
}

void QuendaAlbumOrderController::toItems(OrderItemsEvent event) {
  s_.items->add(std::move(event));
}

void QuendaAlbumOrderController::setModes(QuendaOrderRules::Modes modes) {
  // Equal modes send no signal, so bindings are not evaluated again for nothing.
  if (modes == modes_) return;
  modes_ = std::move(modes);
  if (const OrderLoaded* state = loaded()) {
    const QuendaOrderRules::Buttons next = QuendaOrderRules::buttons(*state, modes_);
    // movePlatesShown is the value compared here; when it differs, the whole set is replaced and
    // orderChanged is sent, because the button properties notify through that signal and not
    // through modesChanged.
    if (next.movePlatesShown != buttons_.movePlatesShown) {
      buttons_ = next;
      emit orderChanged();
    }
  }
  emit modesChanged();
}

void QuendaAlbumOrderController::tapSeat(int index) {
  // The order engine and the menu side each keep their own current seat, so both are told; with
  // one event missing, the menu would work for a different seat than the order column.
  toOrder(OrderEventTabUpdated{index});
  toItems(OrderItemsTabUpdated{index});
}

void QuendaAlbumOrderController::addSeat() {
  if (!loaded()) return;
  toOrder(OrderEventTabAdded{});
  toItems(OrderItemsTabAdded{});
}

void QuendaAlbumOrderController::removeSeat() {
  const OrderLoaded* state = loaded();
  if (!state) return;
  std::weak_ptr<bool> alive = alive_;
  // The seats, payments, index and labels are copied at the tap, so the questions are asked about
  // the order as it was then, even if the engine moves on while a dialog is open.
  spawnGuarded(
      [this, alive, seats = state->tabOrders, origin = state->orderType, payments = state->tOrderPriceTypes,
       index = state->currentTab, labels = state->seatLabels]() -> QCoro::Task<> {
        OrderSeatRemovalDialogs dialogs(s_.dialogHost);
        co_await OrderUtils::removeSeat(dialogs, seats, origin, payments, index, labels,
                                        [this, alive](int tab) {
                                          // The answer may come after the page has closed, so the
                                          // callback makes its own check before it sends the
                                          // removal.
                                          if (!alive.expired()) toOrder(OrderTabRemove{tab});
                                        });
      },
      lcDisplayOrder(), QStringLiteral("QuendaAddRemoveSeat"), QStringLiteral("removeSeat"));
}

void QuendaAlbumOrderController::toggleInfo() {
  setModes(QuendaOrderRules::toggledInfo(modes_));
}

void QuendaAlbumOrderController::toggleMovePlates() {
  setModes(QuendaOrderRules::toggledMovePlates(modes_));
}

void QuendaAlbumOrderController::customDish() {
  if (!customDishShown()) return;
  std::weak_ptr<bool> alive = alive_;
  spawnGuarded(
      [this, alive]() -> QCoro::Task<> {
        // Without an access port the answer is no, and the form stays closed.
        const bool granted = s_.accessPin && co_await s_.accessPin->showAccessToFeatureDialog(
                                                 RightRefs{&ApplicationRights::posOrderCustomItem});
        if (!granted || alive.expired()) co_return;
        // The selected menu is read after the access dialog, so it is the current one. The
        // callback holds a copy of dispose instead of the page, so it still works if the form
        // closes after the page has gone.
        s_.parts->openCustomDish(s_.items->state().selectedMenu, [dispose = s_.disposeCustomDish] {
          if (dispose) dispose();
        });
      },
      lcDisplayOrder(), QStringLiteral("QuendaAlbumOrderScreen"), QStringLiteral("customDish"));
}

void QuendaAlbumOrderController::tapReorder() {
  if (!buttons_.reorderEnabled) return;
  // Starting and cancelling only change the modes and finish at once; confirming has to wait for
  // stock figures and therefore runs as a coroutine.
  switch (QuendaOrderRules::reorderStep(modes_)) {
    case QuendaOrderRules::ReorderStep::start:
      setModes(QuendaOrderRules::startedReorder(modes_));
      return;
    case QuendaOrderRules::ReorderStep::cancel:
      setModes(QuendaOrderRules::endedReorder(modes_));
      return;
    case QuendaOrderRules::ReorderStep::confirm: {
      std::weak_ptr<bool> alive = alive_;
      spawnGuarded(
          [this, alive]() -> QCoro::Task<> {
            if (!alive.expired()) co_await confirmReorder();
          },
          lcDisplayOrder(), QStringLiteral("QuendaAlbumOrderScreen"), QStringLiteral("reorder"));
      return;
    }
  }
}

QCoro::Task<> QuendaAlbumOrderController::confirmReorder() {
  // A second tap while the stock is read is the same confirm.
  if (reorderChecking_ || !modes_.hasSelection()) co_return;
  // Set before the first wait, since a second tap can come in as soon as this coroutine suspends.
  reorderChecking_ = true;
  std::weak_ptr<bool> alive = alive_;
  // A failed read must not leave the button deaf.
  const auto checked = qScopeGuard([this, alive] {
    // The guard also runs when the coroutine ends after the page was destroyed, so it checks
    // before writing to the member.
    if (!alive.expired()) reorderChecking_ = false;
  });
  // A copy, so the lines that were checked are the lines that are sent, even if the selection
  // changes during the stock reads.
  const std::vector<TOrder> selected = modes_.selected;
  std::map<QString, std::optional<double>> stocks;
  for (const TOrder& line : selected) {
    // Several selected lines can share an item; its stock is read once and used for all of them.
    if (stocks.contains(line.itemid)) continue;
    // With no stock lookup each item counts as not counted, the same answer the lookup gives for
    // an item without a figure.
    stocks[line.itemid] = s_.stockOf ? co_await s_.stockOf(line.itemid) : std::nullopt;
    if (alive.expired()) co_return;
  }
  // Read after the waits, so the refusal is judged against the seats as they are now. If the
  // engine is no longer in a loaded state, nothing is sent and the selection stays.
  const OrderLoaded* state = loaded();
  if (!state) co_return;
  const auto refused = QuendaOrderRules::reorderRefusal(
      selected, state->tabOrders, [&stocks](const QString& item) { return stocks[item]; });
  if (refused) {
    // A refusal leaves re-order mode and its selection as they were, so the employee can unselect
    // a line and confirm again.
    alert(quendaAlbumText(u"orderScreenOutOfStock"));
    co_return;
  }
  toOrder(OrderEventReorderAdded{selected});
  setModes(QuendaOrderRules::endedReorder(modes_));
}

void QuendaAlbumOrderController::tapLine(const QString& lineId) {
  if (!modes_.reorder) return;
  const OrderLoaded* state = loaded();
  if (!state) return;
  // The line goes with its modifier lines, which a re-order copies.
  std::vector<TOrder> lines;
  for (const auto& [seat, seatLines] : state->tabOrders)
    lines.insert(lines.end(), seatLines.begin(), seatLines.end());
  // Works on a joined copy of all seats' lines, so the engine's own state is not altered. It has
  // to run before the search, because the line found is the one that goes into the selection.
  OrderScreenRules::buildModifier(lines);
  for (const TOrder& line : lines) {
    if (line.id != lineId) continue;
    setModes(QuendaOrderRules::tappedLine(modes_, line));
    return;
  }
}

void QuendaAlbumOrderController::save() {
  const OrderLoaded* state = loaded();
  if (!state || !buttons_.saveEnabled) return;
  const QString table = args_.objectId.value_or(QString());
  OrderScreenRules::SaveOptions options;
  options.note = args_.note;
  if (state->dOrder.order_type == DOrderType::quickOrder) {
    // A quick order takes one of three ways: a changed one is saved and a new one asked for; an
    // unchanged one with lines on its first seat is left for a new one; an unchanged one whose
    // first seat is empty does nothing.
    if (state->isChanged) {
      options.createNewQuickOrder = true;
      options.isSend = true;
      options.savingOrderWithoutSending = true;
      toOrder(OrderScreenRules::onTapSave(table, *state, options, edition()));
      return;
    }
    const auto first = state->tabOrders.begin();
    if (first == state->tabOrders.end() || first->second.empty()) return;
    // Sent ahead of the load, while the order it concerns is still the one the engine holds.
    toOrder(OrderEventDOrderLastActionChanged{true});
    toOrder(QuendaOrderRules::newQuickOrderLoad(args_.navigateTo));
    return;
  }
  // Orders of the other kinds are saved with the close option, whether or not they were changed.
  options.close = true;
  toOrder(OrderScreenRules::onTapSave(table, *state, options, edition()));
}

void QuendaAlbumOrderController::openQuickOrders() {
  const OrderLoaded* state = loaded();
  if (!state || state->quickOrders.empty()) return;
  // The time is taken once, so the sorting and the row texts work from the same moment.
  const QDateTime now = s_.clock ? s_.clock->now() : Clock::instance().now();
  const std::vector<DOrder> orders = QuendaOrderRules::quickOrdersNewestFirst(state->quickOrders, now);
  QList<KitActionSheetDialog::Action> actions;
  std::weak_ptr<bool> alive = alive_;
  for (const DOrder& order : orders) {
    // The action keeps its own copy of the order, since the engine's list may have changed by the
    // time a row is tapped.
    actions.push_back({QuendaOrderRules::quickOrderRow(order, now, s_.quickOrderTime), [this, alive, order] {
                         if (alive.expired()) return;
                         toOrder(OrderEventDOrderLastActionChanged{true});
                         toOrder(QuendaOrderRules::quickOrderLoad(order, args_.navigateTo));
                       }});
  }
  raise(std::make_shared<KitActionSheetDialog>(quendaAlbumText(u"quendaOrderQuickOrders"), std::move(actions),
                                               quendaAlbumText(u"quendaOrderCancel")));
}

void QuendaAlbumOrderController::send() {
  const OrderLoaded* state = loaded();
  if (!state || !buttons_.sendEnabled) return;
  OrderEventSubmitted event =
      QuendaOrderRules::sendEvent(*state, args_.objectId.value_or(QString()), args_.note, edition());
  // Stored before the event goes out, because the engine's answer is what reads it. A send with
  // another target sets it to false and so clears an earlier one.
  sendingToDelivery_ = event.navigateTo == NavigateTo::delivery;
  toOrder(std::move(event));
}

void QuendaAlbumOrderController::processPayment() {
  const OrderLoaded* state = loaded();
  if (!state) return;
  // No event comes back when the rules find nothing to pay with, and the tap then has no effect.
  // The id is taken from the loaded order here, where save and send use the route's.
  std::optional<OrderEventSubmitted> event =
      QuendaOrderRules::paymentEvent(*state, state->dOrder.objectid, args_.note);
  if (event) toOrder(std::move(*event));
}

void QuendaAlbumOrderController::back() {
  const OrderLoaded* state = loaded();
  // With no order loaded or no changes there is nothing to lose, so the page leaves without
  // asking.
  if (!state || !state->isChanged) {
    if (s_.popToTables) s_.popToTables();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  QList<NewQuendaDialog::Action> actions{
      NewQuendaDialog::closing(quendaAlbumText(u"dialogButtonDeny")),
      NewQuendaDialog::closing(quendaAlbumText(u"dialogButtonAccept"), [this, alive] {
        if (!alive.expired() && s_.popToTables) s_.popToTables();
      })};
  raise(std::make_shared<NewQuendaDialog>(quendaAlbumText(u"orderBackButtonTitle"),
                                          quendaAlbumText(u"orderBackButtonText"), std::move(actions), true,
                                          true));
}

void QuendaAlbumOrderController::tapTopCategory(int index) {
  // An index can come from a row drawn before the last refreshMenu, so it is checked against the
  // present list.
  if (index < 0 || index >= static_cast<int>(topItems_.size())) return;
  const SItem& item = topItems_[static_cast<std::size_t>(index)];
  // A menu entry with menus to offer opens its drop-down (QML) instead.
  if (QuendaOrderRules::topHasDropDown(item, s_.items->state())) return;
  toItems(QuendaOrderRules::topTapped(item));
}

void QuendaAlbumOrderController::pickMenu(int index) {
  if (index < 0 || index >= static_cast<int>(menus_.size())) return;
  // A menu chosen in the drop-down is sent just like a tapped header category, but without the
  // drop-down test that would stop it in tapTopCategory.
  toItems(QuendaOrderRules::topTapped(menus_[static_cast<std::size_t>(index)]));
}

void QuendaAlbumOrderController::tapBottomCategory(int index) {
  if (index < 0 || index >= static_cast<int>(bottomItems_.size())) return;
  toItems(QuendaOrderRules::bottomTapped(bottomItems_[static_cast<std::size_t>(index)]));
}

void QuendaAlbumOrderController::search(const QString& text) {
  if (searchText_ != text) {
    searchText_ = text;
    emit searchTextChanged();
  }
  // The event is sent even for an unchanged text, so the same search can be run again; only the
  // signal depends on a change.
  toItems(OrderItemsSearched{text});
}

void QuendaAlbumOrderController::clearSearch() {
  // Clearing has its own event and does not go through search with an empty text. The signal
  // follows in any case, so a bound field is reset even when searchText_ was already empty.
  toItems(OrderItemsClearSearchText{});
  searchText_.clear();
  emit searchTextChanged();
}

void QuendaAlbumOrderController::askToOpenShift() {
  core_.askToOpenShift();
}

void QuendaAlbumOrderController::openDrawer() {
  if (s_.drawer) s_.drawer->open();
}
