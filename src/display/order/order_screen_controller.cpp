/*
 * Turns the order engine's and the menu's states into what the order page shows, and the page's
 * taps into events for both. listen() takes an order state, fills page_, the seat tabs and the
 * line rows, then starts the errands that state asks for; refreshMenu() builds the tiles from the
 * menu. A tap seldom changes the shown data itself: it adds an event, and the change comes back
 * with the next state. Work that waits runs in guarded coroutines holding alive_ weakly, which
 * must be checked before the page is touched again.
 */
#include "display/order/order_screen_controller.h"

#include <QSet>

#include <qcoro/qcorotimer.h>

#include "core/async/guarded.h"
#include "core/async/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_dialogs.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_logging.h"
#include "display/order/order_panel_actions.h"
#include "display/order/order_price_change.h"
#include "display/order/order_screen_rules.h"
#include "display/order/order_tile_ports.h"
#include "display/order/order_tile_rules.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/scanner_routes.h"
#include "domain/navigation/side_drawer.h"
#include "domain/order/order_bloc.h"
#include "domain/order/item_sale_price.h"
#include "domain/settings/order_info.h"

namespace {

// The row the panel moves to when the engine asks for its newest line: the
// added line's own row (a stored order's later lines may come after it),
// else the last line row that was not there before, else -1 for the end.
int orderScreenRowToShow(const std::vector<OrderLineRow>& before, const std::vector<OrderLineRow>& after,
                         const std::optional<TOrder>& added) {
  // The line the engine names is looked for first: the rows shown before
  // are only gathered when it is not among them.
  if (added) {
    for (std::size_t i = 0; i < after.size(); ++i) {
      const OrderLineRow& row = after[i];
      // A course band carries the id of the line under it, so the kind is checked as well; the id
      // alone would stop at the band, one row too early.
      if (row.kind == OrderLineRowKind::Line && row.lineId == added->id) return static_cast<int>(i);
    }
  }
  QSet<QString> known;
  for (const OrderLineRow& row : before) {
    if (row.kind == OrderLineRowKind::Line) known.insert(row.lineId);
  }
  // The last new line wins: with a, b before and a, c, b, d after, fresh becomes 1 at c and then 3
  // at d. With no new line it stays -1.
  int fresh = -1;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const OrderLineRow& row = after[i];
    if (row.kind != OrderLineRowKind::Line) continue;
    if (!known.contains(row.lineId)) fresh = static_cast<int>(i);
  }
  return fresh;
}

QString orderScreenText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// The lines' tool bars over the page's engine.
OrderLineTools::Services orderScreenLineTools(const OrderScreenServices& s) {
  OrderLineTools::Services tools = s.lineTools;
  // The hooks hold the engine weakly, so the tools do not keep it alive: once it is gone, loaded
  // answers null and events are dropped. Hooks that the services already carry are left as they
  // are, and only empty ones are filled.
  std::weak_ptr<OrderBloc> order = s.order;
  if (!tools.loaded) {
    tools.loaded = [order]() -> const OrderLoaded* {
      // The pointer leads into the engine's current state, so it is to be used at once and not
      // kept across a wait or a later state.
      auto engine = order.lock();
      return engine ? engine->state().as<OrderLoaded>() : nullptr;
    };
  }
  if (!tools.toOrder) {
    tools.toOrder = [order](OrderEvent event) {
      if (auto engine = order.lock()) engine->add(std::move(event));
    };
  }
  if (!tools.dialogHost) tools.dialogHost = s.dialogHost;
  return tools;
}

// The order kind entry: the kind sheet, whose Apply changes the engine's order kind.
std::function<QCoro::Task<>(OrderLoaded)> orderScreenKindSheet(const OrderScreenServices& s) {
  return [host = s.dialogHost, order = std::weak_ptr<OrderBloc>(s.order)](OrderLoaded state) -> QCoro::Task<> {
    KitDialogHost* shown = host ? host() : nullptr;
    // The coroutine does not wait for the choice. It ends once the sheet is raised, and the chosen
    // kind reaches the engine later as an event, if the engine still exists then.
    const bool raised = shown && shown->raise(std::make_shared<OrderTypeModalSheet>(
                                     state.dOrder.order_type, [order](DOrderType kind) {
                                       if (auto engine = order.lock()) engine->add(OrderEventChangeOrderType{kind});
                                     }));
    if (!raised) qCWarning(lcDisplayOrder) << "no window for the order kind sheet";
    co_return;
  };
}

bool orderScreenQuickKind(DOrderType kind) { return kind == DOrderType::quickOrder || kind == DOrderType::togo; }

QString orderScreenQuantity(double quantity) { return DecimalExtension::formatQuantityInt(quantity); }

// The header of a seat in the all-seats list.
QString orderScreenSeatHeader(const QString& label) {
  if (label == QLatin1String("center")) return orderScreenText(u"orderScreenCenterSeat");
  return orderScreenText(u"orderOrderScreenTableSeatTitle") + QStringLiteral(" # ") + label;
}

OrderLineRow orderScreenLineRow(const TOrder& line, bool expanded, DecimalExtension::MarkedAmounts& prices) {
  OrderLineRow row;
  row.kind = OrderLineRowKind::Line;
  row.text = line.name;
  row.lineId = line.id;
  row.quantity = orderScreenQuantity(line.quantity);
  row.amount = prices(line.sumWithModifiers);
  row.expanded = expanded;
  row.stored = line.isDisabled;
  return row;
}

// What a tile shows of its item; the seat's count comes from the order.
// What the page shares with every order page: the closed order's and the
// shift's pages, and its question in the page's own dialog.
OrderPageCore::Hooks velmarOrderPageHooks(const OrderScreenServices& s, std::function<DOrderType()> kind) {
  OrderPageCore::Hooks hooks = OrderPageCore::Hooks::of(s, QStringLiteral("VelmarOrderScreen"));
  hooks.pages.closed = true;
  hooks.pages.shiftClosed = true;
  // The kind is passed as a function, not a value, because kind_ changes with the order shown and
  // the shared core has to read the present one.
  hooks.kind = std::move(kind);
  hooks.shiftQuestion = [](std::function<void()> accepted) -> std::shared_ptr<KitOverlayDialog> {
    return std::make_shared<OrderQuestionDialog>(
        orderScreenText(u"orderOrderScreenButtonsOpenShift"), orderScreenText(u"orderOrderScreenHintsOpenShiftQuestion"),
        orderScreenText(u"buttonCancel"), orderScreenText(u"orderOrderScreenButtonsOpenShift"),
        [accepted = std::move(accepted)](bool yes) {
          if (yes) accepted();
        });
  };
  return hooks;
}

OrderMenuTileRow orderScreenTileRow(const SItem& item) {
  OrderMenuTileRow row;
  row.name = item.name;
  // The two tests on isgroup are separate: "0" gives a priced tile that is no category, "1" a
  // category without a price, and another value a category that also shows a price.
  row.category = item.isgroup != QLatin1String("0");
  if (item.isgroup != QLatin1String("1")) {
    const double shown = itemSalePrice(item);
    // A sale price of exactly -1 marks an item whose price is asked at the tap, so the tile shows
    // a text in place of an amount.
    row.price = shown == -1 ? orderScreenText(u"reportsContentOpenPrice") : DecimalExtension::correctWithMark(shown);
  }
  row.picture = item.picture.value_or(QString());
  if (item.color_button && !item.color_button->isEmpty()) {
    QString hex = item.color_button->trimmed();
    // Both spellings are accepted: "ff8800" becomes "#ff8800" before it is read. A text that is no
    // colour leaves hasColour false, and the row's colour is not touched.
    if (!hex.startsWith(u'#')) hex.prepend(u'#');
    const QColor colour = QColor::fromString(hex);
    row.hasColour = colour.isValid();
    if (row.hasColour) row.colour = colour;
  }
  switch (OrderTileRules::stockTag(item)) {
    case OrderTileRules::StockTag::none:
      row.stock = OrderTileStock::None;
      break;
    case OrderTileRules::StockTag::outOfStock:
      row.stock = OrderTileStock::OutOfStock;
      row.stockText = orderScreenText(u"orderOrderScreenStopListOutStock");
      break;
    case OrderTileRules::StockTag::stockCount:
      row.stock = OrderTileStock::StockCount;
      row.stockText = AppLocalizations::instance().format(u"orderOrderScreenStopListStockCount",
                                                          {{QStringLiteral("count"), item.stock_quantity.value_or(0)}});
      break;
  }
  return row;
}

}  // namespace

// The base class is initialised before the members, so *services.order is read before services is
// moved into s_. The hook given to core_ reads kind_ through this, which ties it to the
// controller's lifetime.
OrderScreenController::OrderScreenController(OrderScreenServices services, OrderRouteArgs args, QObject* parent)
    : BlocController(*services.order, parent),
      s_(std::move(services)),
      args_(args),
      kind_(args.dOrderType),
      core_(args, velmarOrderPageHooks(s_, [this] { return kind_; })) {
  lineTools_ = new OrderLineTools(orderScreenLineTools(s_), this);
  if (s_.dravonDialogs) dravonDialogs_ = s_.dravonDialogs(this);
  orderStates_ = s_.order->onState([this](const OrderState& state) { listen(state); });
  // menuShown_ is renewed here too, so that listen() later compares with what the bindings last
  // read and does not announce the same menu twice.
  itemStates_ = s_.items->onState([this](const OrderItemsState&) {
    refreshMenu();
    menuShown_ = menuShown();
    emit menuChanged();
  });
  // The engine outlives its pages: the state it holds now may be the one
  // that led the last page away (a Send's way to the tables), which is no
  // errand of this page, so it is only shown.
  listen(s_.order->state(), false);
  // This comes after listen(), so that page_ is already filled for a loaded order and the first
  // tiles carry its seat counts.
  refreshMenu();

  OrderActionsController::Services actions = s_.actions;
  actions.dialogHost = s_.dialogHost;
  // The wrapper takes the services' own context from s_.actions and calls it first, then sets the
  // tax flag on its answer. The flag is read from the engine whenever the menu asks, so defaults
  // loaded later are seen.
  actions.context = [engine = s_.order, context = s_.actions.context] {
    OrderActionsRules::MenuContext menu = context ? context() : OrderActionsRules::MenuContext{};
    menu.hasDefaultTaxTypes = !engine->addedOrder.defaultTaxes.empty();
    return menu;
  };
  auto& changeKind = actions.actions[OrderActionsRules::OrderAction::changeOrderType];
  // An edition's own handler for the order kind is kept; the sheet only fills an empty place.
  if (!changeKind) changeKind = orderScreenKindSheet(s_);
  actions_ = std::make_unique<OrderActionsController>(std::move(actions));
}

void OrderScreenController::openActions() {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state) return;
  if (!actions_->open(*state)) qCWarning(lcDisplayOrder) << "no window for the order actions menu";
}

bool OrderScreenController::priceTappable() const { return s_.changePrice && OrderPriceChange::tappable(); }

void OrderScreenController::changePrice(const QString& lineId) {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  // The right is asked again at the tap, because it may have changed since the view was drawn. An
  // id that the loaded order no longer holds falls through the loop and nothing happens.
  if (!state || !priceTappable()) return;
  for (const TOrder& line : state->tOrders) {
    if (line.id != lineId) continue;
    s_.changePrice(line);
    return;
  }
}

OrderScreenController::~OrderScreenController() {
  // Both subscriptions end before the event below is added; otherwise the engine's answer to it
  // could call listen() on a controller that is being destroyed.
  orderStates_.cancel();
  itemStates_.cancel();
  // A quick order has no back arrow to ask on: left by the drawer or the
  // lock, its unsent lines wait for its next opening.
  if (kind_ == DOrderType::quickOrder && s_.order) s_.order->add(OrderEventPageLeft{});
}

void OrderScreenController::start() { core_.start(); }

void OrderScreenController::resume() { core_.resume(s_.order->state().is<OrderLoaded>()); }

void OrderScreenController::argumentsChanged(OrderRouteArgs args) {
  args_ = args;
  // The route's kind holds only until an order is shown: listen() then replaces it with the kind
  // of the order itself.
  kind_ = args.dOrderType;
  core_.argumentsChanged(std::move(args));
}

const std::vector<TOrder>& OrderScreenController::seatLines() const {
  // The shared empty list lets a reference be returned when no seat is shown. Otherwise the
  // reference leads into the state that page_ holds, so it ends when page_ is replaced, and a
  // caller that waits or defers needs a copy.
  static const std::vector<TOrder> none;
  return page_ && page_->seatLines ? *page_->seatLines : none;
}

// Nothing is done here because listen() fills the page from the state it is handed.
void OrderScreenController::refresh() {}

void OrderScreenController::listen(const OrderState& state, bool follow) {
  // Two parts follow. The first shows the state and is skipped when core_.show() declines it; the
  // second runs the state's errands whether or not it was shown, unless follow is false.
  const OrderLoaded* order = state.as<OrderLoaded>();
  // The page stays as it was while the engine leads to the checkout.
  if (core_.show(state)) {
    if (order) {
      if (order->dOrder.order_type != kind_) kind_ = order->dOrder.order_type;
      PageView page;
      page.caption = OrderScreenRules::caption(order->dOrder, order->tableName);
      // The table's name is kept outside page_, because page_ is dropped when a state without an
      // order is shown, while the checkout may still need the name.
      tableName_ = order->tableName;
      page.total = DecimalExtension::correctWithMark(order->total) + QLatin1Char(' ');
      if (!order->dOrder.note.isEmpty()) page.note = QLatin1Char('(') + order->dOrder.note + QLatin1Char(')');
      page.taxExempt = !order->taxExemptId.isEmpty();
      page.keys = OrderScreenRules::actionKeys(*order, kind_);
      page.currentTab = order->currentTab;
      // The first entry of tabOrders decides whether a further quick order may be started:
      // createNewEnabled() stays false until it holds a line.
      page.firstSeatHolds = !order->tabOrders.empty() && !order->tabOrders.begin()->second.empty();
      page.quickOrders = static_cast<int>(order->quickOrders.size());
      const auto seat = order->tabOrders.find(order->currentTab);
      if (seat != order->tabOrders.end()) {
        // The engine's current state is the one heard here; should it have
        // moved on meanwhile, the page keeps a copy of this one.
        std::shared_ptr<const OrderState> current = s_.order->stateHandle();
        page.state = current.get() == &state ? std::move(current) : std::make_shared<const OrderState>(state);
        // The tab is looked up again in the held state because seat belongs to the state passed
        // in, which may end after this call. The entry is there, as both hold the same order. A
        // current tab without an entry leaves seatLines null, and seatLines() then answers the
        // empty list.
        const auto kept = page.state->as<OrderLoaded>()->tabOrders.find(order->currentTab);
        page.seatLines = &kept->second;
      }
      page_ = std::move(page);
      std::vector<OrderSeatTabRow> tabs;
      const std::vector<OrderScreenRules::SeatTab> seatTabs = OrderScreenRules::seatTabs(
          order->seatLabels, order->seatTotals, orderScreenText(u"orderOrderScreenActionsAllSeats"));
      for (std::size_t i = 0; i < seatTabs.size(); ++i) {
        tabs.push_back({seatTabs[i].label, seatTabs[i].amount, static_cast<int>(i) == order->currentTab});
      }
      seatTabs_.updateRecords(std::move(tabs));
      std::vector<OrderLineRow> rows = lineRowsOf(*order);
      // The row to show is worked out while lines_ still holds the old rows, since a new line is
      // found by comparing the two lists. After the update below they would be equal.
      const int shownRow =
          order->animateToLast ? orderScreenRowToShow(lines_.records(), rows, order->addedTOrder) : -1;
      lines_.updateRecords(std::move(rows));
      // The signal follows the update, so the row it names already exists in the list the view
      // scrolls.
      if (order->animateToLast) emit showLine(shownRow);
    } else if (const OrderStateCannotUpdate* closed = state.as<OrderStateCannotUpdate>()) {
      // The view may still be bound to the one it replaces until the next frame.
      if (closedOrder_) closedOrder_.release()->deleteLater();
      closedOrder_ = std::make_unique<VelmarClosedOrder>(s_.closed, *closed);
    }
    // A shown state without an order empties the page: texts go blank and the save, send, print
    // and pay keys turn off. The seat counts come next because they read the lines through page_.
    if (!order) page_.reset();
    refreshSeatCounts();
    emit stateChanged();
    // Most states leave the menu side and the portrait switch as they were:
    // their bindings are only re-read when what they show changed.
    if (MenuShown menu = menuShown(); menu != menuShown_) {
      menuShown_ = std::move(menu);
      emit menuChanged();
    }
    if (const std::pair switchShown{linesShown_, badgeCount()}; switchShown != switchShown_) {
      switchShown_ = switchShown;
      emit linesShownChanged();
    }
  }
  if (!follow) return;
  std::weak_ptr<bool> alive = alive_;
  if (order) {
    // The reaction holds copies, not pointers into the state: the coroutine waits for printing and
    // dialogs, and by then the engine may have replaced the state that order leads into.
    LoadedReaction reaction;
    if (order->printBill.value_or(false) && order->aOrder) reaction.receiptOrderId = order->aOrder->dOrder.id;
    reaction.navigateTo = order->navigateTo;
    const bool toGoWithoutClient =
        order->dOrder.order_type == DOrderType::togo && order->dOrder.clientid.isEmpty();
    // These three targets are the only ones that listenLoaded() acts on; another navigateTo by
    // itself starts nothing.
    const bool leads = order->navigateTo == NavigateTo::checkout || order->navigateTo == NavigateTo::tables ||
                       order->navigateTo == NavigateTo::delivery;
    // Most reloads ask nothing more of the page.
    if (!reaction.receiptOrderId && !leads && !toGoWithoutClient) return;
    reaction.header = order->dOrder;
    // The state that leads to the checkout carries the header alone: the
    // table is the one the page showed.
    reaction.tableName = order->tableName.isEmpty() ? tableName_ : order->tableName;
    spawnGuarded([this, alive, reaction]() -> QCoro::Task<> {
      if (alive.expired()) co_return;
      co_await listenLoaded(reaction);
    }, lcDisplayOrder(), QStringLiteral("VelmarOrderScreen"), QStringLiteral("listener"));
    return;
  }
  if (const OrderNavigateToTables* tables = state.as<OrderNavigateToTables>()) {
    if (tables->printBill && s_.printReceipt) {
      // The print hook and the order id are captured by value and this is left out, so the receipt
      // can go on printing after popToTables() has taken the page away.
      spawnGuarded([print = s_.printReceipt, id = tables->aOrder.dOrder.id]() { return print(id); }, lcDisplayOrder(),
                   QStringLiteral("VelmarOrderScreen"), QStringLiteral("printReceipt"));
    }
    if (s_.popToTables) s_.popToTables();
    return;
  }
  if (const OrderNavigateToDelivery* delivery = state.as<OrderNavigateToDelivery>()) {
    if (delivery->printBill && s_.printReceipt) {
      spawnGuarded([print = s_.printReceipt, id = delivery->aOrder.dOrder.id]() { return print(id); },
                   lcDisplayOrder(), QStringLiteral("VelmarOrderScreen"), QStringLiteral("printReceipt"));
    }
    if (s_.popToDelivery) s_.popToDelivery();
    return;
  }
  core_.follow(state);
}

QCoro::Task<> OrderScreenController::listenLoaded(LoadedReaction reaction) {
  std::weak_ptr<bool> alive = alive_;
  // The receipt is awaited before the page leads anywhere, so a slow printer also holds back the
  // way to the checkout or the tables.
  if (reaction.receiptOrderId && s_.printReceipt) {
    co_await s_.printReceipt(*reaction.receiptOrderId);
    if (alive.expired()) co_return;
  }
  if (reaction.navigateTo == NavigateTo::checkout) {
    // The portrait page shows the goods when it is next built.
    linesShown_ = false;
    co_await openCheckout(reaction.header, reaction.tableName);
    if (alive.expired()) co_return;
  } else if (reaction.navigateTo == NavigateTo::tables) {
    if (s_.popToTables) s_.popToTables();
  }
  if (reaction.navigateTo == NavigateTo::delivery && s_.popToDelivery) s_.popToDelivery();
  const DOrder& header = reaction.header;
  if (header.order_type != DOrderType::togo || !header.clientid.isEmpty() || !s_.tiles) co_return;
  // Each reload of a to-go order without a client comes here, so the flag keeps a second client
  // sheet from opening over the first. It is cleared only after the alive check, as it belongs to
  // the page.
  if (clientSheetOpen_) co_return;
  clientSheetOpen_ = true;
  const std::optional<bool> picked = co_await s_.tiles->toGoClient(header.clientid);
  if (alive.expired()) co_return;
  clientSheetOpen_ = false;
  // The sheet has three answers: none leaves the page as it is, false goes back to the tables, and
  // true reloads the order.
  if (!picked) co_return;
  const OrderLoaded* now = s_.order->state().as<OrderLoaded>();
  // The state is read anew, because a client may have been set while the sheet was open; the
  // answer then no longer matters. An engine without a loaded order counts as still lacking a
  // client.
  const bool stillWithout = !now || now->dOrder.clientid.isEmpty();
  if (!stillWithout) co_return;
  if (!*picked) {
    if (s_.popToTables) s_.popToTables();
    co_return;
  }
  if (!s_.signedIn || s_.signedIn()) toOrder(OrderEventReloaded{});
}

QCoro::Task<> OrderScreenController::openCheckout(DOrder header, QString tableName) {
  co_await core_.openCheckout(core_.checkoutOf(header, kind_, tableName));
}

std::vector<OrderLineRow> OrderScreenController::lineRowsOf(const OrderLoaded& state) const {
  const int tab = state.currentTab;
  // The tab labelled "center" stands for all seats. The range check comes first, so a tab number
  // outside the labels is treated as a plain tab and, without an entry in tabOrders, gives no
  // rows.
  const bool allSeats = tab >= 0 && tab < state.seatLabels.size() && state.seatLabels.at(tab) == QLatin1String("center");
  // One tab's lines are read where they are; all seats are joined.
  std::vector<TOrder> joined;
  const std::vector<TOrder>* shown = &joined;
  if (allSeats) {
    if (state.seatLabels.size() > 1) {
      for (const auto& [seat, seatLines] : state.tabOrders) joined.insert(joined.end(), seatLines.begin(), seatLines.end());
    }
  } else {
    const auto it = state.tabOrders.find(tab);
    if (it != state.tabOrders.end()) shown = &it->second;
  }
  const std::vector<TOrder>& lines = *shown;
  int positive = 0;
  for (const TOrder& line : lines) {
    // Only lines with a quantity above zero and no parent line are counted, a parentid of "0"
    // meaning none. The count runs down in the loop below to find the line that is opened by
    // itself.
    if (line.quantity > 0 && line.parentid == QLatin1String("0")) ++positive;
  }
  const QStringList courses = OrderScreenRules::courseDividers(lines);
  std::vector<OrderLineRow> rows;
  // A row per shown line, and now and then a seat's or a course's band.
  rows.reserve(lines.size() + static_cast<std::size_t>(state.seatLabels.size()) + 4);
  QSet<QString> seen;
  const TOrder* previous = nullptr;
  bool anyExpanded = false;
  // The lines' amounts and their modifiers' prices repeat.
  DecimalExtension::MarkedAmounts prices;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TOrder& line = lines[i];
    const bool shown = OrderScreenRules::lineShown(line);
    // After the first line, a seat begins only at a shown line whose label differs from that of
    // the last shown one. Labels 1, 1, 2 give headers above the first and third lines, and seen
    // prevents a second header when label 1 turns up again later.
    const bool newSeat = i == 0 || (shown && previous && previous->label != line.label);
    if (allSeats && newSeat && !seen.contains(line.label)) {
      seen.insert(line.label);
      OrderLineRow header;
      header.kind = OrderLineRowKind::SeatHeader;
      header.text = orderScreenSeatHeader(line.label);
      rows.push_back(header);
    }
    if (!shown) continue;
    previous = &line;
    if (line.isWrapped) anyExpanded = true;
    // courses is read with the line's index i, not the row's, since headers and bands make rows
    // longer than lines. It must therefore hold an entry for hidden lines too.
    if (!courses.at(static_cast<qsizetype>(i)).isEmpty()) {
      OrderLineRow course;
      course.kind = OrderLineRowKind::Course;
      course.lineId = line.id;
      course.text = AppLocalizations::instance().format(u"orderScreenCourse",
                                                         {{QStringLiteral("course"), line.cooking_priority}});
      rows.push_back(course);
    }
    // A wrapped line is expanded; if none came before, so is the line at which the count reaches
    // 1. With three counted lines, all shown and none wrapped, positive is 3, 2, 1 and the third
    // opens. If the second is wrapped, anyExpanded is already true at the third, which stays
    // closed.
    OrderLineRow made = orderScreenLineRow(line, line.isWrapped || (positive == 1 && !anyExpanded), prices);
    OrderLineTools::describe(made, line, kind_, state.rTableDetails, &prices);
    made.kept = state.keptLineIds.contains(line.id);
    rows.push_back(std::move(made));
    --positive;
  }
  return rows;
}

void OrderScreenController::refreshMenu() {
  const OrderItemsState& menu = s_.items->state();
  // The focus signal goes out only when the search field appears or goes, so typing, which also
  // brings new menu states, does not move the focus each time.
  if (menu.showSearch != previousShowSearch_) {
    previousShowSearch_ = menu.showSearch;
    emit searchFocus(menu.showSearch);
  }
  tileBase_.clear();
  tileBase_.reserve(menu.items.size());
  // An item can have several tiles, so each id keeps a list of positions: items a, b, a give a the
  // positions 0 and 2 and b the position 1.
  tilesOfItem_.clear();
  for (const SItem& item : menu.items) {
    tilesOfItem_[item.id].push_back(static_cast<int>(tileBase_.size()));
    tileBase_.push_back(orderScreenTileRow(item));
  }
  // The full rebuild is asked for because names, prices or stock may differ even when the number
  // of tiles is the same, and the short way in refreshSeatCounts() changes nothing but counts.
  refreshSeatCounts(true);
}

void OrderScreenController::refreshSeatCounts(bool menuChanged) {
  const auto& items = s_.items->state().items;
  std::vector<OrderMenuTileRow> rows;
  // Counts are joined to tiles by index, so the menu and tileBase_ must be of equal length. When
  // they differ, or no order is shown, rows stays empty and the tiles are cleared.
  if (page_ && items.size() == tileBase_.size()) {
    QHash<QString, int> counts = OrderTileRules::seatCounts(seatLines());
    // The tiles already show this menu: only the tiles of the items whose
    // count moved change (a tap moves one), found through the items rather
    // than by visiting every tile.
    const std::vector<OrderMenuTileRow>& shown = tiles_.records();
    if (!menuChanged && tileCountsShown_ && shown.size() == tileBase_.size()) {
      const auto show = [&](const QString& itemId, int count) {
        const auto tiles = tilesOfItem_.constFind(itemId);
        if (tiles == tilesOfItem_.constEnd()) return;
        for (const int i : *tiles) {
          if (shown[static_cast<std::size_t>(i)].seatCount == count) continue;
          OrderMenuTileRow row = shown[static_cast<std::size_t>(i)];
          row.seatCount = count;
          tiles_.updateRecord(i, std::move(row));
        }
      };
      // Items that left the seat are only found in the old counts, so they are set to 0 first.
      // With a:2, b:1 before and a:3 now, this loop clears b and the next one sets a to 3.
      for (auto was = tileCounts_.cbegin(); was != tileCounts_.cend(); ++was) {
        if (!counts.contains(was.key())) show(was.key(), 0);
      }
      for (auto now = counts.cbegin(); now != counts.cend(); ++now) {
        if (tileCounts_.value(now.key(), 0) != now.value()) show(now.key(), now.value());
      }
      tileCounts_ = std::move(counts);
      return;
    }
    rows = tileBase_;
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].seatCount = counts.value(items[i].id, 0);
    tileCounts_ = std::move(counts);
  }
  // The flag tells whether the tiles shown match the menu, an empty menu included. When they were
  // cleared although tiles exist, it turns false and the next call builds all rows again.
  tileCountsShown_ = !rows.empty() || tileBase_.empty();
  if (rows.empty()) tileCounts_.clear();
  tiles_.updateRecords(std::move(rows));
}

// This and the other getters that read page_ answer with an empty text, false or 0 while no order
// is shown, so the view needs no check of its own.
QString OrderScreenController::caption() const { return page_ ? page_->caption : QString(); }

QString OrderScreenController::totalText() const { return page_ ? page_->total : QString(); }

QString OrderScreenController::noteText() const { return page_ ? page_->note : QString(); }

bool OrderScreenController::taxExempt() const { return page_ && page_->taxExempt; }

bool OrderScreenController::showBackArrow() const {
  // The arrow depends on where the route came from, not on the order, so it is there before an
  // order has loaded. back() asks this again and does nothing without it.
  return args_.navigateTo == NavigateTo::tables || args_.navigateTo == NavigateTo::delivery ||
         args_.navigateTo == NavigateTo::orderList;
}

bool OrderScreenController::saveShown() const { return page_ && page_->keys.saveShown; }
bool OrderScreenController::sendShown() const { return page_ && page_->keys.sendShown; }
bool OrderScreenController::saveEnabled() const { return page_ && page_->keys.save; }
bool OrderScreenController::sendEnabled() const { return page_ && page_->keys.send; }
bool OrderScreenController::printEnabled() const { return page_ && page_->keys.print; }
bool OrderScreenController::payEnabled() const { return page_ && page_->keys.pay; }

int OrderScreenController::currentTab() const { return page_ ? page_->currentTab : 0; }

bool OrderScreenController::showAddSeat() const { return page_ && !orderScreenQuickKind(kind_); }

bool OrderScreenController::showCreateNew() const { return page_ && orderScreenQuickKind(kind_); }

bool OrderScreenController::createNewEnabled() const { return page_ && page_->firstSeatHolds; }

int OrderScreenController::quickOrderCount() const { return page_ ? page_->quickOrders : 0; }

int OrderScreenController::columns() const {
  OrderInterfaceSettings settings;
  const Json section = s_.orderSettings ? s_.orderSettings() : Json();
  if (section.is_object() && section.contains("menu_columns_number")) {
    // A value that the setter refuses leaves the settings' default in place. The floor of 1 below
    // keeps the grid from being told to use no columns, so a count of 0 would become 1.
    try {
      settings.setMenuColumnsNumber(section["menu_columns_number"]);
    } catch (const std::invalid_argument&) {
    }
  }
  return std::max(1, settings.menuColumnsNumber());
}

bool OrderScreenController::showSearch() const { return s_.items->state().showSearch; }

QString OrderScreenController::searchText() const { return s_.items->state().searchText; }

QString OrderScreenController::pathTitle() const {
  const auto& path = s_.items->state().menuOrderListLink;
  return path.empty() ? orderScreenText(u"orderOrderScreenOrderGoodsMenu") : path.back().name;
}

bool OrderScreenController::showHome() const {
  return OrderScreenRules::pathKeys(static_cast<int>(s_.items->state().menuOrderListLink.size())).home;
}

bool OrderScreenController::showMenuBack() const {
  return OrderScreenRules::pathKeys(static_cast<int>(s_.items->state().menuOrderListLink.size())).back;
}

OrderScreenController::MenuShown OrderScreenController::menuShown() const {
  // listen() compares this snapshot as a whole to decide on menuChanged(). A new property tied to
  // that signal has to be added here, or its change with an order state goes unannounced.
  return {columns(), showSearch(), searchText(), pathTitle(), showHome(), showMenuBack(), noItems()};
}

int OrderScreenController::badgeCount() const {
  // The badge is for the side showing the goods: with the lines in view, or no order, it is 0.
  if (linesShown_ || !page_) return 0;
  return OrderScreenRules::badgeCount(seatLines());
}

void OrderScreenController::toOrder(OrderEvent event) { s_.order->add(std::move(event)); }

void OrderScreenController::toItems(OrderItemsEvent event) { s_.items->add(std::move(event)); }

void OrderScreenController::scanned(const QString& text) {
  const std::optional<QString> scan = OrderScreenRules::scannedText(text, s_.order->state().is<OrderLoaded>());
  if (scan) toItems(OrderItemsShtrikhScanned{*scan});
}

void OrderScreenController::scanWithCamera() {
  if (!s_.navigator) return;
  // The page goes over this screen, whose controller is gone by the time a
  // code comes back: the scan goes to the machines, which stay.
  SimpleBarcodeScannerRouteArgs args;
  // The lambda holds the navigator and both machines by shared handle and never this. An empty
  // list of codes is passed on as an empty text through value(0), so no index is read out of
  // range.
  args.onScan = [navigator = s_.navigator, order = s_.order, items = s_.items](const QStringList& codes) {
    navigator->pop();
    const std::optional<QString> scan =
        OrderScreenRules::scannedText(codes.value(0), order && order->state().is<OrderLoaded>());
    if (scan && items) items->add(OrderItemsShtrikhScanned{*scan});
  };
  s_.navigator->push(std::move(args));
}

void OrderScreenController::tapTile(int index) {
  const auto& items = s_.items->state().items;
  if (!page_ || index < 0 || index >= static_cast<int>(items.size())) return;
  // The item is copied because the coroutine can wait for a price or for modifiers while a new
  // menu state replaces the list.
  const SItem item = items[static_cast<std::size_t>(index)];
  spawnGuarded([this, item, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
    if (alive.expired()) co_return;
    co_await tapItem(item);
  }, lcDisplayOrder(), QStringLiteral("OrderMenuItem"), QStringLiteral("onBodyTap"));
}

QCoro::Task<> OrderScreenController::tapItem(SItem item) {
  std::weak_ptr<bool> alive = alive_;
  // The first check runs without knowing the modifiers, since loading them takes a wait that a
  // refused item, a category or an open price does not need first.
  OrderTileRules::TileAction action = OrderTileRules::tap(item, false);
  if (action == OrderTileRules::TileAction::refuseOutOfStock) {
    alert(orderScreenText(u"orderScreenOutOfStock"));
    co_return;
  }
  if (action == OrderTileRules::TileAction::openCategory) {
    if (!s_.items->state().searchText.isEmpty()) toItems(OrderItemsClearSearchText{});
    toItems(OrderItemsMenuTapped{item, false, false});
    co_return;
  }
  if (action == OrderTileRules::TileAction::askPrice) {
    if (!s_.tiles) co_return;
    // A text that is no number keeps the calculator open.
    std::optional<double> price;
    while (!price) {
      const std::optional<QString> entered = co_await s_.tiles->openPrice(item);
      if (alive.expired() || !entered) co_return;
      price = OrderTileRules::openPrice(*entered);
    }
    // The price is set on this copy of the item, so the menu's own item keeps its open price and
    // the next tap asks again.
    item.price = *price;
    item.temp_price.reset();
    item.isOpenPrice = true;
  }
  std::vector<SModifier> modifiers;
  if (s_.modifiersOf) modifiers = co_await s_.modifiersOf(item);
  if (alive.expired()) co_return;
  action = OrderTileRules::tap(item, !modifiers.empty());
  // Read before the tap reaches the engine, whose next state replaces them.
  const std::vector<TOrder>& lines = seatLines();
  // Weight comes before modifiers: a weighed item that also has modifiers gets the weight dialog
  // and not the modifier chooser.
  if (item.weight) {
    const QString title = orderScreenText(u"orderOrderScreenOrderItemItemWeight");
    std::weak_ptr<OrderBloc> engine = s_.order;
    std::shared_ptr<OrderTilePorts> tiles = s_.tiles;
    // Capturing the reference lines by value copies the whole list. The dialog answers later, when
    // the state behind the reference may be gone, so the weight is judged against the lines as
    // they were at the tap.
    raise(std::make_shared<OrderWeightDialog>(title, [engine, tiles, item, lines](QString text) {
      const std::optional<OrderTileRules::WeightEntry> entry = OrderTileRules::weightEntry(text, item, lines);
      if (!entry) return;
      // The entry names a line when the weight is to be added to one already on the seat; without
      // a name a new line is made.
      if (entry->incrementLineId) {
        if (tiles) tiles->incrementLine(*entry->incrementLineId, entry->weight);
        return;
      }
      if (auto order = engine.lock()) order->add(EventTOrderAdded{item, {}, entry->weight});
    }));
  } else if (!modifiers.empty()) {
    std::vector<TOrder> same;
    // Only the current seat's lines of this item are passed on, because seatLines() covers just
    // the open tab.
    for (const TOrder& line : lines) {
      if (line.itemid == item.id) same.push_back(line);
    }
    if (s_.tiles) s_.tiles->chooseModifiers(item, OrderTileRules::sortedModifiers(std::move(modifiers)), same);
  } else {
    toOrder(EventTOrderAdded{item, {}, std::nullopt});
  }
  // The search is cleared as soon as a dialog is up or the line was added, without waiting for the
  // dialog's answer.
  if (!s_.items->state().searchText.isEmpty()) toItems(OrderItemsClearSearchText{});
}

void OrderScreenController::longTapTile(int index) {
  const auto& items = s_.items->state().items;
  if (!page_ || index < 0 || index >= static_cast<int>(items.size())) return;
  const SItem& item = items[static_cast<std::size_t>(index)];
  if (OrderTileRules::longTapOpensDetails(item) && s_.tiles) s_.tiles->itemDetails(item);
}

void OrderScreenController::tapTab(int index) {
  // The engine and the menu each follow the tab with an event of their own, so both are told; with
  // one left out, the lines and the goods would stand at different seats.
  toOrder(OrderEventTabUpdated{index});
  toItems(OrderItemsTabUpdated{index});
}

void OrderScreenController::addSeat() {
  if (!showAddSeat()) return;
  toOrder(OrderEventTabAdded{});
  toItems(OrderItemsTabAdded{});
}

void OrderScreenController::tapLine(const QString& lineId) { toOrder(OrderEventTOrderWrapped{lineId}); }

void OrderScreenController::saveOrSend(bool send) {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state) return;
  OrderRouteArgs args = args_;
  // The route's arguments are used with the present kind, since the order may have changed its
  // kind after the page was opened. The rules may answer with no event, and then nothing is sent.
  args.dOrderType = kind_;
  if (std::optional<OrderEvent> event = OrderScreenRules::saveHook(*state, args, send, false, false)) {
    toOrder(std::move(*event));
  }
}

void OrderScreenController::save() {
  if (saveEnabled()) saveOrSend(false);
}

void OrderScreenController::send() {
  if (sendEnabled()) saveOrSend(true);
}

void OrderScreenController::print() {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state || !printEnabled()) return;
  OrderRouteArgs args = args_;
  args.dOrderType = kind_;
  // Printing takes the same way as sending, with send set to true and two further flags that the
  // Save and Send keys leave false.
  if (std::optional<OrderEvent> event = OrderScreenRules::saveHook(*state, args, true, true, true)) {
    toOrder(std::move(*event));
  }
}

void OrderScreenController::pay() {
  if (!payEnabled()) return;
  OrderEventSubmitted event;
  event.tableId = args_.objectId.value_or(QString());
  event.orderType = kind_;
  event.note = args_.note.value_or(QString());
  // The checkout is not opened here. The engine handles the event first, and the page follows when
  // a loaded state with this target reaches listenLoaded().
  event.navigateTo = NavigateTo::checkout;
  toOrder(std::move(event));
}

void OrderScreenController::back() {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!showBackArrow()) return;
  // With nothing changed, or no order loaded, there is nothing to save and the page leaves without
  // a question.
  if (!state || !state->isChanged) {
    spawnGuarded([this, alive = std::weak_ptr<bool>(alive_)]() -> QCoro::Task<> {
      if (!alive.expired()) co_await leave(false);
    }, lcDisplayOrder(), QStringLiteral("VelmarOrderScreen"), QStringLiteral("back"));
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  // Both answers leave the page: yes saves first, no goes without saving. The answer starts its
  // own coroutine because the dialog's callback cannot wait.
  raise(std::make_shared<OrderQuestionDialog>(
      orderScreenText(u"orderSaveDialogTitle"), orderScreenText(u"orderSaveDialogText"),
      orderScreenText(u"kioskButtonsNo"), orderScreenText(u"kioskButtonsYes"), [this, alive](bool yes) {
        spawnGuarded([this, alive, yes]() -> QCoro::Task<> {
          if (!alive.expired()) co_await leave(yes);
        }, lcDisplayOrder(), QStringLiteral("VelmarOrderScreen"), QStringLiteral("back"));
      }));
}

QCoro::Task<> OrderScreenController::leave(bool saveFirst) {
  std::weak_ptr<bool> alive = alive_;
  // The origin is copied before the waits, because argumentsChanged() may replace args_ while the
  // save is running.
  const NavigateTo from = args_.navigateTo;
  if (saveFirst) {
    const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
    OrderRouteArgs args = args_;
    args.dOrderType = kind_;
    std::optional<OrderEvent> event =
        state ? OrderScreenRules::saveHook(*state, args, false, false, false) : std::nullopt;
    if (event) {
      // The save has answered once the engine leaves its progress. Heard
      // directly, once: a queued awaiter is called again for every state
      // the engine says before it runs, by then on a wait that has ended.
      QPointer<OrderScreenController> self(this);
      toOrder(std::move(*event));
      // The order of the conditions matters: after a wait the controller may be gone, so self and
      // alive are tested before s_ is read. An engine that is not in progress ends the loop at
      // once.
      while (self && !alive.expired() && s_.order->state().is<OrderInProgress>()) {
        co_await nextEmission(this, &OrderScreenController::stateChanged);
      }
      if (!self || alive.expired()) co_return;
    }
  }
  // The page goes from the event loop, not from inside the question's
  // answer or the engine's word, which both still run on it.
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  if (alive.expired()) co_return;
  // The reset is sent before the hooks below, since they may take the page away and this with it.
  if (OrderScreenRules::backResets(from, saveFirst)) toOrder(OrderEventDOrderLastActionChanged{true});
  // from is a local and is tested first in each line, so at most one hook runs, and once it has
  // removed the page the other conditions do not read s_.
  if (from == NavigateTo::tables && s_.pushToTables) s_.pushToTables();
  if (from == NavigateTo::delivery && s_.backToDelivery) s_.backToDelivery();
  if (from == NavigateTo::orderList && s_.backToOrderList) s_.backToOrderList();
}

void OrderScreenController::openDrawer() {
  // The shift page offers the drawer beside its back key; the order page
  // shows its drawer key only where it has no back arrow.
  if (s_.drawer) s_.drawer->open();
}

void OrderScreenController::createNewQuickOrder() {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state || !orderScreenQuickKind(kind_) || !createNewEnabled()) return;
  if (state->isChanged) {
    // The current order is stored with its lines still unsent, and the
    // engine then starts the new one.
    OrderScreenRules::SaveOptions options;
    options.createNewQuickOrder = true;
    options.isSend = true;
    options.savingOrderWithoutSending = true;
    const Edition& edition = s_.edition ? s_.edition() : mainEdition();
    toOrder(OrderScreenRules::onTapSave(args_.objectId.value_or(QString()), *state, options, edition));
    return;
  }
  // With nothing to save, the engine is first told that the last action is over and then asked to
  // load. No orderId is set, which sets this load apart from the one for an order picked from the
  // sheet.
  toOrder(OrderEventDOrderLastActionChanged{true});
  OrderEventLoaded load;
  load.firstLoad = true;
  load.navigateTo = args_.navigateTo;
  load.dOrderType = kind_;
  load.createNewQuickOrder = true;
  toOrder(std::move(load));
}

void OrderScreenController::toggleLines() {
  linesShown_ = !linesShown_;
  // switchShown_ is brought up to date with the badge, which falls to 0 when the lines are shown,
  // so that the next state in listen() does not announce this same switch again.
  switchShown_ = std::pair{linesShown_, badgeCount()};
  emit linesShownChanged();
}

void OrderScreenController::menuBack() {
  const auto& path = s_.items->state().menuOrderListLink;
  const OrderScreenRules::PathKeys keys = OrderScreenRules::pathKeys(static_cast<int>(path.size()));
  if (!keys.back) return;
  // When the step back leads to the top of the menu there is no earlier category to open, so the
  // path is cleared instead.
  if (keys.backClears) {
    toItems(OrderItemsMenuCleared{});
    return;
  }
  // The category before the last is opened again: in a path of three, 3 - 2 gives index 1. This
  // relies on pathKeys() setting backClears for a single entry, as the unsigned index would wrap.
  // The item is copied because the events below can replace the path.
  const SItem before = path[path.size() - 2];
  if (!s_.items->state().searchText.isEmpty()) toItems(OrderItemsClearSearchText{});
  toItems(OrderItemsMenuTapped{before, false, false});
}

void OrderScreenController::menuHome() {
  if (!s_.items->state().searchText.isEmpty()) toItems(OrderItemsClearSearchText{});
  toItems(OrderItemsMenuCleared{});
}

void OrderScreenController::toggleSearch() {
  const bool shown = s_.items->state().showSearch;
  // Closing the field first searches for an empty text, so the goods do not stay filtered by a
  // text that is no longer visible.
  if (shown) toItems(OrderItemsSearched{QString()});
  toItems(OrderItemsSearchShowed{!shown});
}

void OrderScreenController::search(const QString& text) { toItems(OrderItemsSearched{text}); }

void OrderScreenController::clearSearch() { toItems(OrderItemsClearSearchText{}); }

void OrderScreenController::askToOpenShift() { core_.askToOpenShift(); }

// --- the seat strip's long press and the quick-orders sheet ---

void OrderScreenController::removeSeatAt(int index) {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state) return;
  std::weak_ptr<bool> alive = alive_;
  // The seats, payments and labels are copied at the press, because the question may stay open
  // while the engine moves on. The index therefore keeps its meaning against the labels it was
  // pressed on.
  spawnGuarded([this, alive, index, seats = state->tabOrders, origin = state->orderType,
                payments = state->tOrderPriceTypes, labels = state->seatLabels]() -> QCoro::Task<> {
    // The dialogs object lives in the coroutine's frame, so it stays valid through the whole wait
    // for removeSeat(), which uses it by reference.
    OrderSeatRemovalDialogs dialogs(s_.dialogHost);
    co_await OrderUtils::removeSeat(dialogs, seats, origin, payments, index, labels, [this, alive](int tab) {
      if (!alive.expired()) toOrder(OrderTabRemove{tab});
    });
  }, lcDisplayOrder(), QStringLiteral("OrderData"), QStringLiteral("removeSeat"));
}

void OrderScreenController::openQuickOrders() {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state || state->quickOrders.empty()) return;
  // The present time is read once for the whole sort, so all orders with an unreadable time
  // compare equal and keep the engine's sequence among themselves.
  std::vector<DOrder> orders = OrderQuickOrders::newestFirst(state->quickOrders, QDateTime::currentDateTime());
  QStringList rows;
  for (const DOrder& order : orders) rows << OrderQuickOrders::rowText(order, s_.quickOrderTime);
  std::weak_ptr<bool> alive = alive_;
  // The callback keeps the sorted orders from which the rows were made, so index 0 is the newest
  // one. The sheet has already checked the range, and a later change to the engine's list does not
  // shift the choice.
  raise(std::make_shared<OrderQuickOrdersDialog>(
      orderScreenText(u"tableServiceTableQuickOrders"), std::move(rows), [this, alive, orders](int index) {
        if (!alive.expired()) pickQuickOrder(orders[static_cast<std::size_t>(index)]);
      }));
}

void OrderScreenController::pickQuickOrder(const DOrder& chosen) {
  const OrderLoaded* state = s_.order->state().as<OrderLoaded>();
  if (!state) return;
  // A changed order is saved first and stays open.
  if (state->isChanged) {
    OrderScreenRules::SaveOptions options;
    options.savingOrderWithoutSending = true;
    const Edition& edition = s_.edition ? s_.edition() : mainEdition();
    toOrder(OrderScreenRules::onTapSave(args_.objectId.value_or(QString()), *state, options, edition));
    return;
  }
  toOrder(OrderEventDOrderLastActionChanged{true});
  OrderEventLoaded load;
  // The chosen header supplies the id, kind, guests and place, while the way back stays that of
  // this page, so the arrow still leads where it led before.
  load.orderId = chosen.id;
  load.firstLoad = true;
  load.navigateTo = args_.navigateTo;
  load.dOrderType = chosen.order_type;
  load.numberOfGuests = static_cast<int>(chosen.guestcount);
  load.objectId = chosen.objectid;
  load.createNewQuickOrder = true;
  toOrder(std::move(load));
}
