/*
 * Connects the order list's page to its OrderListBloc, which holds the list state and takes
 * events. The constructor obtains a bloc, builds the actions and the layout the edition asks for,
 * then turns the state into cards; start() sends the first events unless the bloc was resumed.
 * Taps, dialogs and change notices become events, and refresh() rebuilds the cards from the
 * resulting state. When another page covers the list, the destructor parks the bloc in a shared
 * slot for the next controller at that stack position. Callbacks that may outlive the controller
 * hold weak or guarded pointers.
 */
#include "display/order_list/order_list_screen_controller.h"

#include "core/utils/old_utils.h"

#include "core/async/guarded.h"
#include "core/clock.h"
#include "display/order_list/dravon/dravon_order_list.h"
#include "display/order_list/order_functions.h"
#include "display/order_list/order_list_deletion_screens.h"
#include "display/order_list/order_list_dialogs.h"
#include "display/order_list/order_list_filters_dialog.h"
#include "display/order_list/order_list_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/side_drawer.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

// Ten days each way of the moment the Yorv list opens.
constexpr qint64 kOrderListYorvSpanSeconds = 864'000;

// Gathers what decides a card's buttons: state flags, the card payment type and the current
// rights. The rights are read anew on each call, so refresh() notices a changed right as a changed
// bar.
OrderListBarContext orderListScreenBarContext(const OrderListState& state, const QString& cardType) {
  OrderListBarContext c;
  c.isFiscal = state.isFiscal;
  c.useTips = state.useTips;
  c.cardPaymentTypeId = cardType;
  c.viewReopen = ApplicationRights::posOrderReopen.view;
  c.viewReorder = ApplicationRights::posOrderReorder.view;
  c.viewRefund = ApplicationRights::posOrderRefundPayment.view;
  c.viewVoid = ApplicationRights::posOrderVoidPayment.view;
  c.viewAdjustTips = ApplicationRights::posOrderAdjustTips.view;
  c.viewChangeTips = ApplicationRights::posOrderAllowChangeTips.view;
  c.viewRemoveAll = ApplicationRights::posOrderAllowRemoveAllItemsWithoutPay.view;
  return c;
}

}  // namespace

std::vector<OrderListEvent> OrderListScreenController::firstEvents(const OrderListRouteArgs& args,
                                                                   const Edition& edition,
                                                                   const QDateTime& now) {
  std::vector<OrderListEvent> events;
  // Queued ahead of the load, so the employee filter is already sent when the first list is asked
  // for.
  if (args.employeeId) events.emplace_back(OrderListEmployeeFilterSelected{*args.employeeId});
  switch (edition.orderList.firstLoad) {
    case OrderListFirstLoad::byFilter:
      events.emplace_back(OrderListLoad{args.typeFiter, std::nullopt, std::nullopt});
      break;
    case OrderListFirstLoad::onShow:
      break;
    case OrderListFirstLoad::aroundNow:
      // Without a requested type all orders are asked for. The span of 864,000 seconds is 10 x
      // 86,400: opened at noon on the 15th, the list runs from noon on the 5th to noon on the
      // 25th.
      events.emplace_back(OrderListLoad{args.typeFiter.value_or(OrderListType::all),
                                        now.addSecs(-kOrderListYorvSpanSeconds),
                                        now.addSecs(kOrderListYorvSpanSeconds)});
      break;
  }
  return events;
}

std::pair<std::shared_ptr<OrderListBloc>, bool> OrderListScreenController::machineFor(
    const OrderListScreenServices& s) {
  // A parked bloc is taken over only by a list at the stack position it was parked from; a list
  // opened elsewhere must not inherit its filters. The flag in the result tells start() whether
  // the first events are still needed.
  if (s.kept && s.kept->bloc && s.listPosition && s.kept->position == s.listPosition()) {
    std::shared_ptr<OrderListBloc> kept = std::move(s.kept->bloc);
    // The slot is left empty, so one parked bloc serves one controller.
    s.kept->bloc.reset();
    return {std::move(kept), true};
  }
  // A bloc parked for another position is let go before a new one is made.
  if (s.kept) s.kept->bloc.reset();
  return {s.makeBloc(), false};
}

OrderListScreenController::OrderListScreenController(OrderListScreenServices services, OrderListRouteArgs args,
                                                     QObject* parent)
    : OrderListScreenController(services, std::move(args), machineFor(services), parent) {}

OrderListScreenController::OrderListScreenController(OrderListScreenServices services, OrderListRouteArgs args,
                                                     std::pair<std::shared_ptr<OrderListBloc>, bool> bloc,
                                                     QObject* parent)
    : BlocController(*bloc.first, parent),
      s_(std::move(services)),
      args_(std::move(args)),
      bloc_(std::move(bloc.first)),
      drawer_(s_.drawer),
      resumed_(bloc.second) {
  OrderListActions::Services a;
  a.accessPin = s_.accessPin;
  a.navigator = s_.navigator;
  // Fetched once, so that the actions and the Quenda layout work with the same object.
  const std::shared_ptr<OrderFunctions> functions = s_.functions ? s_.functions() : nullptr;
  a.functions = functions;
  // The actions can live on in a running button press. A weak pointer keeps them from holding the
  // bloc alive after the page and the slot have dropped it.
  std::weak_ptr<OrderListBloc> weak = bloc_;
  a.send = [weak](OrderListEvent event) {
    if (const std::shared_ptr<OrderListBloc> bloc = weak.lock()) bloc->add(std::move(event));
  };
  // A press that outlasts the bloc still gets a state to read: the one from when this controller
  // was built.
  OrderListState fallback = bloc_->state();
  a.state = [weak, fallback] {
    const std::shared_ptr<OrderListBloc> bloc = weak.lock();
    return bloc ? bloc->state() : fallback;
  };
  a.signedInEmployeeId = s_.signedInEmployeeId;
  a.cardTypeId = s_.cardTypeId;
  a.tipsInUse = s_.tipsInUse;
  a.batchOpen = s_.batchOpen;
  a.reprint = s_.reprint;
  a.snack = s_.snack;
  // An action that ends after the page has gone finds this pointer null and raises no dialog.
  QPointer<OrderListScreenController> self(this);
  a.alert = [self](QString title, QString text, QString button) {
    if (self) self->raise(std::make_shared<KitAlertDialog>(title, text, button, false));
  };
  a.voidDialog = [self](AOrder order, OrderListType listType, bool paymentMode) {
    if (self) self->showVoidDialog(std::move(order), listType, paymentMode);
  };
  const EditionOrderListPage page = (s_.edition ? s_.edition() : mainEdition()).orderList.page;
  if (page == EditionOrderListPage::vantor && s_.vantor) {
    std::shared_ptr<VantorOrderListView> kept = resumed_ && s_.kept ? s_.kept->vantorView : nullptr;
    // The layout takes a copy of the services, so this has to come before they are moved into
    // actions_. A kept view is passed on only together with a resumed bloc.
    vantor_ = std::make_unique<VantorOrderListController>(bloc_, a, s_.vantor(), args_.typeFiter, std::move(kept));
  }
  actions_ = std::make_shared<OrderListActions>(std::move(a));
  if (page == EditionOrderListPage::dravon) {
    layout_ = Layout::Dravon;
    DravonOrderListController::Services d;
    d.bloc = bloc_;
    d.navigator = s_.navigator;
    d.timePattern = s_.timePattern;
    d.locale = s_.locale;
    d.formatPrice = s_.formatPrice;
    d.dialogHost = s_.dialogHost;
    const std::shared_ptr<Clock> clock = s_.clock;
    // The clock is asked at each call, so the layout sees the current time and not the time it was
    // built.
    d.now = [clock] { return clock ? clock->now() : Clock::instance().now(); };
    d.datePattern = s_.datePattern;
    d.openDrawer = [self] { if (self) self->openDrawer(); };
    dravon_ = std::make_unique<DravonOrderListController>(std::move(d));
  }
  if (page == EditionOrderListPage::quenda) {
    layout_ = Layout::Quenda;
    QuendaOrderListController::Services q;
    q.bloc = bloc_;
    q.navigator = s_.navigator;
    q.accessPin = s_.accessPin;
    q.functions = functions;
    q.views = s_.quendaViews ? s_.quendaViews() : nullptr;
    // This layout gets its own reprint callback, not the one given to the actions.
    q.reprint = s_.reprintBill;
    q.dialogHost = s_.dialogHost;
    q.timePattern = s_.timePattern;
    q.datePattern = s_.datePattern;
    q.locale = s_.locale;
    q.version = s_.appVersion;
    quenda_ = std::make_unique<QuendaOrderListController>(std::move(q));
  }
  followOrderChanges();
  // A resumed bloc may already hold a loaded list, so the cards are built at once. This needs
  // actions_, which the cards' press handlers copy.
  refresh();
}

void OrderListScreenController::followOrderChanges() {
  if (!s_.changes) return;
  // An order taken or paid on another terminal of the venue shows here
  // without a tap on refresh; the machine's debounce makes one load of a
  // burst of notices.
  std::weak_ptr<OrderListBloc> weak = bloc_;
  const auto reload = [weak] {
    if (const std::shared_ptr<OrderListBloc> bloc = weak.lock()) bloc->add(OrderListLoad{});
  };
  // Two kinds of notice lead to the same reload: a text that begins with "TableService", and a
  // table list that names "d_order". With this controller as the context, both connections end
  // when it is destroyed.
  connect(s_.changes, &ChangeStreams::changed, this, [reload](const QString& notice) {
    if (notice.startsWith(QLatin1String("TableService"))) reload();
  });
  connect(s_.changes, &ChangeStreams::tablesChanged, this, [reload](const QStringList& tables) {
    if (tables.contains(QStringLiteral("d_order"))) reload();
  });
}

OrderListScreenController::~OrderListScreenController() {
  // Covered by another page: the machine waits for the list to show again.
  if (!s_.kept || !s_.listPosition || !s_.stackDepth) return;
  const int position = s_.listPosition();
  // A position below 0 means the list is no longer on the stack, and the last position means
  // nothing covers it. With 3 pages, position 1 is parked, while position 2, the top, is not.
  if (position < 0 || position >= s_.stackDepth() - 1) return;
  s_.kept->bloc = bloc_;
  s_.kept->position = position;
  s_.kept->vantorView = vantor_ ? vantor_->view() : nullptr;
  // Without a navigator the bloc stays parked until machineFor() takes or clears it.
  if (!s_.navigator) return;
  // The list's page may go without showing again: its machine goes with it.
  std::weak_ptr<OrderListKeptMachine> kept = s_.kept;
  std::weak_ptr<OrderListBloc> bloc = bloc_;
  Navigator* navigator = s_.navigator;
  const std::function<int()> listPosition = s_.listPosition;
  // This object is being destroyed, so the coroutine works on copies and never on members. Its
  // weak pointers let the slot and the bloc go earlier if their owners drop them.
  spawnGuarded(
      [kept, bloc, navigator, listPosition]() -> QCoro::Task<> {
        co_await navigator->closed(QString::fromLatin1(OrderListRouteArgs::kRoute));
        const std::shared_ptr<OrderListKeptMachine> held = kept.lock();
        // After the wait the slot may be empty or hold the bloc of a later list. It is cleared
        // only if it still holds this bloc and no list page is left on the stack.
        if (held && held->bloc && held->bloc == bloc.lock() && listPosition() < 0) held->bloc.reset();
      },
      lcDisplayOrderList(), QStringLiteral("OrderListScreen"), QStringLiteral("keep"));
}

void OrderListScreenController::start() {
  // A resumed bloc keeps its list and filters; sending the first events again would load anew and
  // could change the employee filter.
  if (!resumed_) {
    const Edition& edition = s_.edition ? s_.edition() : mainEdition();
    const QDateTime now = s_.clock ? s_.clock->now() : Clock::instance().now();
    for (OrderListEvent& event : firstEvents(args_, edition, now)) bloc_->add(std::move(event));
  }
  // The Vantor layout loads its tab each time the page shows.
  if (vantor_) vantor_->shown();
}

OrderListScreenController::Status OrderListScreenController::status() const {
  switch (bloc_->state().status) {
    case OrderListBlocStatus::initial: return Status::Initial;
    case OrderListBlocStatus::loading: return Status::Loading;
    case OrderListBlocStatus::completed: return Status::Completed;
    case OrderListBlocStatus::error: return Status::Failed;
  }
  // Reached only for a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new status is not handled.
  return Status::Initial;
}

int OrderListScreenController::tabIndex() const {
  const OrderListState& state = bloc_->state();
  // Until the first load starts the tabs stand at the list asked for.
  if (state.status == OrderListBlocStatus::initial && state.tabsCount.empty() && args_.typeFiter) {
    return OrderListTypes::tabPosition(*args_.typeFiter).value_or(0);
  }
  // A list type without a tab of its own falls back to the first tab.
  return OrderListTypes::tabPosition(state.activeOrderListType).value_or(0);
}

bool OrderListScreenController::useTips() const { return bloc_->state().useTips; }

int OrderListScreenController::count(int position) const {
  const std::vector<int>& counts = bloc_->state().tabsCount;
  // Until all three counts are there, each tab shows 0. `position` has to be an index into the
  // counts.
  if (counts.size() < 3) return 0;
  return counts[static_cast<size_t>(position)];
}

bool OrderListScreenController::showDelete() const {
  return !args_.isTableService && ApplicationRights::posOrdersAllowClearMarkDeletedOrders.view;
}

QString OrderListScreenController::listKey() const {
  // Each tab gets its own key: tab 2 gives "keys.order_list.scroll2".
  return QStringLiteral("keys.order_list.scroll") + QString::number(tabIndex());
}

OrderListCardItem* OrderListScreenController::card(int index) const {
  // Gives null outside the list. The card stays owned by items_, so the pointer holds only until
  // refresh() next replaces the cards.
  if (index < 0 || index >= cardCount()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

void OrderListScreenController::refresh() {
  // The Vantor layout keeps its own view, so no cards are built for it.
  if (vantor_) return;
  const OrderListState& state = bloc_->state();
  // The bars follow the state's flags; the rest of a card only its entry.
  if (state.sOrderList == shownEntries_ && !items_.empty()) {
    const OrderListBarContext context = orderListScreenBarContext(state, s_.cardTypeId ? s_.cardTypeId() : QString());
    bool same = true;
    for (size_t i = 0; i < items_.size() && same; ++i) {
      // The list is unchanged at this point, so the bars that the current flags and rights would
      // give are compared with the bars on the cards. The first difference ends the loop and leads
      // to a full rebuild.
      same = items_[i]->bar() == OrderListCards::buttons((*state.sOrderList)[i], context);
    }
    if (same) return;
  }
  shownEntries_ = state.sOrderList;
  const QString cardType = s_.cardTypeId ? s_.cardTypeId() : QString();
  const OrderListBarContext context = orderListScreenBarContext(state, cardType);
  const QDateTime now = s_.clock ? s_.clock->now() : Clock::instance().now();
  const QString pattern = s_.timePattern ? s_.timePattern() : QString();
  const QString locale = s_.locale ? s_.locale() : QStringLiteral("en");
  std::vector<std::unique_ptr<OrderListCardItem>> items;
  std::vector<OrderListCardRow> rows;
  const std::shared_ptr<OrderListActions> actions = actions_;
  for (const SOrderList& entry : *state.sOrderList) {
    std::vector<OrderListBarButton> bar;
    if (OrderListCards::showsToolBar(entry, true)) bar = OrderListCards::buttons(entry, context);
    // The handler owns a copy of the entry and a share of the actions, so a press still running is
    // not cut off when a rebuild deletes its card.
    auto press = [actions, entry](OrderListButton button) {
      spawnGuarded([actions, entry, button] { return actions->run(button, entry); }, lcDisplayOrderList(),
                   QStringLiteral("OrderListToolBar"), QStringLiteral("press"));
    };
    auto item = std::make_unique<OrderListCardItem>(OrderListCards::view(entry, now, pattern, locale), std::move(bar),
                                                    std::move(press));
    // The row only borrows the card; `items` owns it. Moving the unique_ptr afterwards leaves the
    // card at the same address.
    rows.push_back({item.get()});
    items.push_back(std::move(item));
  }
  // From here on the model points at the new cards, which are still owned by the local vector
  // until the swap below.
  cards_.setRecords(std::move(rows));
  // The old cards go after the model no longer shows them.
  items_.swap(items);
}

void OrderListScreenController::tapTab(int position) {
  // A tap on the list already active sends nothing. A list type without a tab matches no position,
  // so from there a tap on any tab loads.
  if (OrderListTypes::tabPosition(bloc_->state().activeOrderListType) == position) return;
  OrderListLoad load;
  load.orderListType = OrderListTypes::fromTabPosition(position);
  bloc_->add(std::move(load));
}

void OrderListScreenController::resetFilters() { bloc_->add(OrderResetFilters{}); }

void OrderListScreenController::openFilters() {
  // Table service mode has no filter sheet; checking here covers a call from the page as well.
  if (args_.isTableService) return;
  OrderListFiltersDialog::Services f;
  f.accessPin = s_.accessPin;
  std::weak_ptr<OrderListBloc> weak = bloc_;
  f.apply = [weak](OrderListFiltersChanged filters) {
    if (const std::shared_ptr<OrderListBloc> bloc = weak.lock()) bloc->add(std::move(filters));
  };
  const std::shared_ptr<Clock> clock = s_.clock;
  f.now = [clock] { return clock ? clock->now() : Clock::instance().now(); };
  f.datePattern = s_.datePattern ? s_.datePattern() : QStringLiteral("MM/dd/yyyy");
  f.timePattern = s_.timePattern ? s_.timePattern() : QStringLiteral("hh:mm a");
  // A configured but empty time pattern also gets the default, or the sheet's dates would show no
  // time.
  if (f.timePattern.isEmpty()) f.timePattern = QStringLiteral("hh:mm a");
  f.locale = s_.locale ? s_.locale() : QStringLiteral("en");
  // The dialog copies what it needs from the state, so later loads do not change a sheet that is
  // open.
  raise(std::make_shared<OrderListFiltersDialog>(bloc_->state(), std::move(f)));
}

void OrderListScreenController::openDeletionMenu() {
  if (!showDelete()) return;
  // The tab on screen is the one reloaded when the mark page closes.
  const OrderListType shown = OrderListTypes::fromTabPosition(tabIndex());
  auto menu = std::make_shared<OrderListDeletionMenuDialog>();
  std::weak_ptr<OrderListBloc> weak = bloc_;
  Navigator* navigator = s_.navigator;
  OrderListDeletionMenuDialog* raw = menu.get();
  // Connected before the menu is raised, so its closing cannot be missed. The menu is the sender,
  // so `raw` is valid while the handler runs.
  connect(raw, &KitOverlayDialog::closed, this, [raw, weak, navigator, shown] {
    if (!navigator) return;
    switch (raw->choice()) {
      case OrderListDeletionMenuDialog::Choice::markOrders:
        // The mark page covers the list, which may destroy this controller, so the coroutine
        // captures no `this`. The bloc can survive in the kept slot and then still receives the
        // reload.
        spawnGuarded(
            [weak, navigator, shown]() -> QCoro::Task<> {
              PageRouteInfo route(routeTo(OrderListMarkOrdersDeletedPage{}));
              const bool opened = co_await navigator->open(std::move(route));
              // A page that did not open changed nothing, so there is no closing to wait for and
              // no reload.
              if (!opened) co_return;
              co_await navigator->closed(QString::fromLatin1(OrderListMarkOrdersDeletedPage::kRoute));
              OrderListLoad reload;
              reload.orderListType = shown;
              if (const std::shared_ptr<OrderListBloc> bloc = weak.lock()) bloc->add(std::move(reload));
            },
            lcDisplayOrderList(), QStringLiteral("OrderDeletionMenuDialog"), QStringLiteral("markOrdersDeleted"));
        return;
      case OrderListDeletionMenuDialog::Choice::deleteOrders:
        navigator->push(OrderListDeleteOrdersPage{});
        return;
      case OrderListDeletionMenuDialog::Choice::none:
        return;
    }
  });
  raise(std::move(menu));
}

void OrderListScreenController::openDrawer() {
  if (showDrawer()) drawer_->open();
}

void OrderListScreenController::back() {
  if (s_.navigator) s_.navigator->pop();
}

void OrderListScreenController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  // Without a host the dialog is simply released unseen.
  if (host) host->raise(std::move(dialog));
}

void OrderListScreenController::showVoidDialog(AOrder order, OrderListType listType, bool paymentMode) {
  std::weak_ptr<OrderListBloc> weak = bloc_;
  const auto voidPayment = s_.voidPayment;
  // The return value tells OrderListVoidDialog whether to close. The order is captured by value,
  // since the list may be reloaded while the note is being typed.
  auto apply = [weak, voidPayment, order, listType, paymentMode](QString note) {
    if (paymentMode) {
      // Only the first payment is voided; an order without payments passes an empty record.
      const TOrderPriceType first = order.tOrderPriceTypes.empty() ? TOrderPriceType{} : order.tOrderPriceTypes.front();
      spawnGuarded(
          [weak, voidPayment, order, first, note]() -> QCoro::Task<> {
            if (voidPayment) co_await voidPayment(order, first, note);
            // The reload waits for the void to end, so the list is read after the change. If the
            // void throws, this line is not reached.
            if (const std::shared_ptr<OrderListBloc> bloc = weak.lock()) bloc->add(OrderListLoad{});
          },
          lcDisplayOrderList(), QStringLiteral("OrderListVoidDialog"), QStringLiteral("voidPayment"));
      // The terminal screen follows: the dialog must not stay over it.
      return true;
    }
    OrderListRemoveEvent remove;
    remove.order = order;
    remove.reason = note.trimmed();
    if (const std::shared_ptr<OrderListBloc> bloc = weak.lock()) bloc->add(std::move(remove));
    // Removing from the open list closes the dialog at once; for any other list the answer is
    // false and the dialog stays up.
    return listType == OrderListType::open;
  };
  raise(std::make_shared<OrderListVoidDialog>(std::move(apply)));
}
