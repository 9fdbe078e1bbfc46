/*
 * Drives the Vantor order list: it asks the bloc for a tab's orders, lays them out as cards and a
 * detail panel, and carries out the footer buttons. refresh takes over a new list and resets
 * shown_, the positions in entries_ that are on display; cards, panel and selection all go through
 * these positions. Tab, selection, sort and type filters sit in a shared view object that can be
 * handed to a later controller. Taps change that view and rebuild the affected rows, while the
 * sort and filter chips take effect in done. Button actions run as guarded coroutines on copies of
 * the order.
 */
#include "display/order_list/vantor/vantor_order_list_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/layout/velmar_ui_constants.h"
#include "display/order_list/order_functions.h"
#include "domain/checkout/checkout_order_json.h"
#include "display/order_list/order_list_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace {

using VantorButton = VantorOrderListRules::FooterButton;

// rebuildPanel passes these enums on as plain ints, so both sides must number them alike. A value
// inserted ahead of sent or plain on one side alone stops the build here.
static_assert(static_cast<int>(VantorOrderListRules::LineKind::sent) == VantorPanelLine::SentLabel);
static_assert(static_cast<int>(VantorOrderListRules::LineTone::plain) == VantorPanelLine::PlainTone);

int vantorToneOf(VantorOrderListRules::LineTone tone) { return static_cast<int>(tone); }

// The index is the card's position in shown_, the same numbering that tapCard expects.
void vantorFillLeft(VantorCardPairRow& row, int index, const VantorOrderListRules::Card& card, bool selected) {
  row.leftIndex = index;
  row.leftNumber = card.number;
  row.leftKind = card.kind;
  row.leftClient = card.client;
  row.leftTotal = card.total;
  row.leftStatus = card.status;
  row.leftPayment = card.payment;
  row.leftSelected = selected;
}

// Called just for rows that have a second card; otherwise the right-hand fields keep the defaults
// of the row type.
void vantorFillRight(VantorCardPairRow& row, int index, const VantorOrderListRules::Card& card, bool selected) {
  row.rightIndex = index;
  row.rightNumber = card.number;
  row.rightKind = card.kind;
  row.rightClient = card.client;
  row.rightTotal = card.total;
  row.rightStatus = card.status;
  row.rightPayment = card.payment;
  row.rightSelected = selected;
}

}  // namespace

// The height fraction is worked out once from the window height at opening, so a later resize does
// not change it for this dialog.
VantorOrderListFiltersDialog::VantorOrderListFiltersDialog(const OrderListState& state, Services services,
                                                           double windowHeight, QObject* parent)
    : OrderListFiltersDialog(state, std::move(services), parent),
      fraction_(VantorOrderListRules::sheetHeightFraction(windowHeight)) {}

QUrl VantorOrderListFiltersDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/OrderList/vantor/VantorOrderListFilters.qml"));
}

bool VantorOrderListFiltersDialog::datesEnabled() const {
  return ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.view;
}

// The base class reads *bloc before bloc_ takes the pointer over, which holds because bases are
// initialised first. A kept view wins over the opening type: opening picks the tab just for a
// fresh view, and a type without a tab falls back to tab 0. view_ must be set before rebuildChips
// and refresh, as both read it.
VantorOrderListController::VantorOrderListController(std::shared_ptr<OrderListBloc> bloc,
                                                     OrderListActions::Services actions,
                                                     VantorOrderListServices services,
                                                     std::optional<OrderListType> opening,
                                                     std::shared_ptr<VantorOrderListView> kept, QObject* parent)
    : BlocController(*bloc, parent),
      bloc_(std::move(bloc)),
      a_(std::move(actions)),
      s_(std::move(services)),
      view_(kept ? kept : std::make_shared<VantorOrderListView>()) {
  if (!kept && opening) view_->selectedTab = OrderListTypes::tabPosition(*opening).value_or(0);
  rebuildChips();
  refresh();
  if (s_.onForeground) foregroundWatch_ = s_.onForeground(this, [this] { load(); });
}

VantorOrderListController::~VantorOrderListController() = default;

void VantorOrderListController::shown() { load(); }

// A screen that reports itself as not in the foreground skips the load; the callback registered in
// the constructor runs it again later. Without a foreground check the load goes ahead.
void VantorOrderListController::load() {
  if (s_.foreground && !s_.foreground()) return;
  OrderListLoad event;
  event.orderListType = OrderListTypes::fromTabPosition(view_->selectedTab);
  bloc_->add(std::move(event));
}

QStringList VantorOrderListController::tabLabels() const {
  const std::array<QString, 3> labels = VantorOrderListRules::tabLabels(bloc_->state().tabsCount);
  return {labels[0], labels[1], labels[2]};
}

bool VantorOrderListController::loading() const { return bloc_->state().status == OrderListBlocStatus::loading; }

// The pointers lead into the list held by entries_, so use them before refresh swaps that list.
std::vector<const SOrderList*> VantorOrderListController::shownEntries() const {
  std::vector<const SOrderList*> out;
  out.reserve(shown_.size());
  for (size_t position : shown_) out.push_back(&(*entries_)[position]);
  return out;
}

// Picks the order that the panel and the footer actions work on. A selected id that is not among
// the shown orders, for instance after filtering, falls back to the first card without being
// cleared, so the order is chosen again once it reappears. Null means that no order is shown.
const SOrderList* VantorOrderListController::shownEntry() const {
  if (shown_.empty()) return nullptr;
  if (!view_->selectedOrderId.isEmpty()) {
    for (size_t position : shown_) {
      if ((*entries_)[position].aOrder.dOrder.id == view_->selectedOrderId) return &(*entries_)[position];
    }
  }
  return &(*entries_)[shown_.front()];
}

bool VantorOrderListController::singlePayment() const {
  const SOrderList* entry = shownEntry();
  return entry && entry->payments.size() == 1;
}

// Gives "#" alone for an order without a number and an empty text when no order is shown.
QString VantorOrderListController::panelNumber() const {
  const SOrderList* entry = shownEntry();
  return entry ? QLatin1Char('#') + entry->aOrder.dOrder.idout.value_or(QString()) : QString();
}

QString VantorOrderListController::panelKind() const {
  const SOrderList* entry = shownEntry();
  if (!entry) return QString();
  return DOrderTypes::key(entry->aOrder.dOrder.order_type).replace(u'_', u' ');
}

QString VantorOrderListController::panelClosed() const {
  const SOrderList* entry = shownEntry();
  if (!entry || entry->status != OrderStatusType::closed) return QString();
  return VantorOrderListRules::closedText(entry->aOrder.dOrder.dtclose);
}

QString VantorOrderListController::payText() const {
  const SOrderList* entry = shownEntry();
  if (!entry) return QString();
  return VantorOrderListRules::payText(entry->aOrder, entry->status).value_or(QString());
}

// A state change that brings the same list returns early, which keeps the positions that done
// worked out. The selected order id is left alone, so the same order stays chosen after a reload
// if the new list still has it.
void VantorOrderListController::refresh() {
  const OrderListState& state = bloc_->state();
  if (state.sOrderList == entries_) return;
  // A new list replaces what "Done" sorted and filtered.
  entries_ = state.sOrderList;
  shown_.resize(entries_->size());
  for (size_t i = 0; i < shown_.size(); ++i) shown_[i] = i;
  rebuildCards();
  rebuildPanel();
  emit viewChanged();
}

// Each pair holds positions in shown_, which in turn lead to entries_: with shown_ as {4, 1}, a
// left of 0 draws entry 4. A negative right means the row has no second card.
void VantorOrderListController::rebuildCards() {
  const std::vector<std::pair<int, int>> rows =
      VantorOrderListRules::cardRows(static_cast<int>(shown_.size()), narrow_);
  const SOrderList* chosen = shownEntry();
  std::vector<VantorCardPairRow> out;
  out.reserve(rows.size());
  for (const auto& [left, right] : rows) {
    VantorCardPairRow row;
    const SOrderList& first = (*entries_)[shown_[static_cast<size_t>(left)]];
    // Comparing addresses works because chosen points into the same list, and it marks one card
    // even if two entries carry the same order id.
    vantorFillLeft(row, left, VantorOrderListRules::card(first), &first == chosen);
    if (right >= 0) {
      const SOrderList& second = (*entries_)[shown_[static_cast<size_t>(right)]];
      vantorFillRight(row, right, VantorOrderListRules::card(second), &second == chosen);
    }
    out.push_back(std::move(row));
  }
  cardRows_.setRecords(std::move(out));
}

// footer_ and the button rows are filled in the same order, since press uses the row's position to
// look up the action. With no order shown, footer_ stays empty and press ignores any position.
void VantorOrderListController::rebuildPanel() {
  const SOrderList* entry = shownEntry();
  std::vector<VantorPanelLineRow> lines;
  std::vector<VantorLabelRow> buttons;
  std::vector<VantorLabelRow> totals;
  footer_.clear();
  if (entry) {
    for (const VantorOrderListRules::PanelLine& line : VantorOrderListRules::panelLines(entry->tOrdersToDisplay)) {
      lines.push_back({static_cast<int>(line.kind), vantorToneOf(line.tone), line.left, line.right});
    }
    footer_ = VantorOrderListRules::footerButtons(entry->aOrder, entry->status);
    for (VantorButton button : footer_) buttons.push_back({VantorOrderListRules::footerButtonText(button), {}, false});
    for (const auto& [label, amount] : VantorOrderListRules::totals(entry->aOrder, entry->tOrdersToDisplay)) {
      totals.push_back({label, amount, false});
    }
  }
  panelLines_.setRecords(std::move(lines));
  panelButtons_.setRecords(std::move(buttons));
  panelTotals_.setRecords(std::move(totals));
  emit panelChanged();
}

void VantorOrderListController::rebuildChips() {
  std::vector<VantorLabelRow> sorts;
  const QStringList sortTexts = VantorOrderListRules::sortTypes();
  for (int i = 0; i < sortTexts.size(); ++i) {
    // Chips count from 0 and sort values from 1, so chip 2 is lit when the sort's value is 3.
    // tapSort adds the same 1.
    sorts.push_back({sortTexts[i], {}, static_cast<int>(view_->sort) == i + 1});
  }
  sortChips_.setRecords(std::move(sorts));
  std::vector<VantorLabelRow> types;
  for (const QString& key : VantorOrderListRules::orderTypeKeys()) {
    // The row carries a readable text and the raw key side by side; view_->types holds raw keys,
    // so the lookup must use the key and not the text.
    types.push_back({QString(key).replace(u'_', u' '), key, view_->types.contains(key)});
  }
  typeChips_.setRecords(std::move(types));
}

void VantorOrderListController::setWindow(double width, double height) {
  const QSizeF window(width, height);
  const bool narrow = VantorUiConstants::useMobileLayout(window);
  const bool small = VelmarUIConstants::useMobileLayout(window);
  // Stored ahead of the early return, so that openSheet gets the current height even when the
  // resize crosses neither layout limit.
  windowHeight_ = height;
  if (narrow == narrow_ && small == small_) return;
  narrow_ = narrow;
  small_ = small;
  rebuildCards();
  emit viewChanged();
}

// The selection is cleared before the rebuild, so the first shown order becomes the chosen one. A
// tap on the current tab does nothing and sends no load.
void VantorOrderListController::tapTab(int position) {
  if (position < 0 || position > 2 || position == view_->selectedTab) return;
  view_->selectedTab = position;
  view_->selectedOrderId.clear();
  rebuildCards();
  rebuildPanel();
  emit viewChanged();
  // The pages keep their entries until the tab's list arrives.
  OrderListLoad event;
  event.orderListType = OrderListTypes::fromTabPosition(position);
  bloc_->add(std::move(event));
}

// Moves the tab and the selection as tapTab does but adds no load event itself; a later load()
// asks for the tab set here.
void VantorOrderListController::swipedTo(int page) {
  if (page < 0 || page > 2 || page == view_->selectedTab) return;
  view_->selectedTab = page;
  view_->selectedOrderId.clear();
  rebuildCards();
  rebuildPanel();
  emit viewChanged();
}

// The index counts shown cards, so after done it can differ from the entry's place in the list.
// The order's id is stored instead of the index, which lets the choice survive a new sort.
void VantorOrderListController::tapCard(int index) {
  if (index < 0 || index >= static_cast<int>(shown_.size())) return;
  view_->selectedOrderId = (*entries_)[shown_[static_cast<size_t>(index)]].aOrder.dOrder.id;
  showOrderOverlay_ = true;
  rebuildCards();
  rebuildPanel();
  emit viewChanged();
}

void VantorOrderListController::closeOverlay() {
  showOrderOverlay_ = false;
  emit viewChanged();
}

void VantorOrderListController::toggleFilters() {
  view_->showFilters = !view_->showFilters;
  emit viewChanged();
}

// Tapping the active sort switches it off. The tap changes the chips alone; the cards keep their
// order until done runs.
void VantorOrderListController::tapSort(int position) {
  if (position < 0 || position > 3) return;
  const auto tapped = static_cast<VantorOrderListRules::Sort>(position + 1);
  view_->sort = view_->sort == tapped ? VantorOrderListRules::Sort::none : tapped;
  rebuildChips();
}

void VantorOrderListController::tapType(int position) {
  const QStringList keys = VantorOrderListRules::orderTypeKeys();
  if (position < 0 || position >= keys.size()) return;
  if (view_->types.contains(keys[position])) {
    view_->types.removeAll(keys[position]);
  } else {
    view_->types << keys[position];
  }
  rebuildChips();
}

// Works on the positions already shown, not on the whole list; refresh restores all positions when
// a new list arrives. If nothing matches, shownEntry returns null, so the cards and the panel
// empty together and the snack tells the user why.
void VantorOrderListController::done() {
  shown_ = VantorOrderListRules::applySortAndFilter(*entries_, shown_, view_->sort, view_->types);
  if (shown_.empty() && a_.snack) a_.snack(AppLocalizations::instance().text(u"vantorListNoMatch"));
  rebuildCards();
  rebuildPanel();
  emit viewChanged();
}

void VantorOrderListController::openSheet() {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host) return;
  OrderListFiltersDialog::Services f;
  f.accessPin = a_.accessPin;
  // The dialog holds the bloc weakly, so an open sheet does not keep it alive, and filters applied
  // after the bloc is gone are dropped.
  std::weak_ptr<OrderListBloc> weak = bloc_;
  f.apply = [weak](OrderListFiltersChanged filters) {
    if (const std::shared_ptr<OrderListBloc> bloc = weak.lock()) bloc->add(std::move(filters));
  };
  // The clock is captured by itself instead of through this, so the dialog can ask for the time
  // after the controller is destroyed.
  const std::shared_ptr<Clock> clock = s_.clock;
  f.now = [clock] { return clock ? clock->now() : Clock::instance().now(); };
  f.datePattern = s_.datePattern.isEmpty() ? QStringLiteral("MM/dd/yyyy") : s_.datePattern;
  f.timePattern = s_.timePattern.isEmpty() ? QStringLiteral("hh:mm a") : s_.timePattern;
  f.locale = s_.locale.isEmpty() ? QStringLiteral("en") : s_.locale;
  host->raise(std::make_shared<VantorOrderListFiltersDialog>(bloc_->state(), std::move(f), windowHeight_));
}

// When the order screen is already the current route this goes back instead of replacing it;
// otherwise a quick order for one guest takes the place of the current route.
void VantorOrderListController::newOrder() {
  Navigator* navigator = a_.navigator;
  if (!navigator) return;
  if (navigator->currentName() == QLatin1String(OrderRouteArgs::kRoute)) {
    navigator->pop();
    return;
  }
  OrderRouteArgs args;
  args.navigateTo = NavigateTo::order;
  args.numberOfGuests = 1;
  args.dOrderType = DOrderType::quickOrder;
  spawnGuarded([navigator, args]() -> QCoro::Task<> { co_await navigator->replace(routeTo(args)); },
               lcDisplayOrderList(), QStringLiteral("OrderListVantorScreen"), QStringLiteral("newOrder"));
}

void VantorOrderListController::switchUser() {
  if (s_.switchUser) s_.switchUser();
}

void VantorOrderListController::openMenu() {
  Navigator* navigator = a_.navigator;
  if (!navigator) return;
  // The work-mode part offers the KIOSK button from here; the header still
  // names the signed-in employee and position, as from every other screen,
  // not the workplace twice.
  VantorMenuEmployeeRouteArgs args = VantorMenuEmployeeRouteArgs::withParts(false, false);
  args.header = Json{{"flag", true}};
  spawnGuarded([navigator, args]() -> QCoro::Task<> { co_await navigator->replace(routeTo(args)); },
               lcDisplayOrderList(), QStringLiteral("OrderListVantorScreen"), QStringLiteral("openMenu"));
}

// The action and the order are copied at the moment of the press, so a list that arrives while the
// coroutine waits changes neither. The QPointer covers the controller being destroyed before the
// coroutine body starts.
void VantorOrderListController::press(int button) {
  const SOrderList* entry = shownEntry();
  if (!entry || button < 0 || button >= static_cast<int>(footer_.size())) return;
  QPointer<VantorOrderListController> self(this);
  spawnGuarded(
      [self, button = footer_[static_cast<size_t>(button)], entry = *entry]() -> QCoro::Task<> {
        if (self) co_await self->run(button, entry);
      },
      lcDisplayOrderList(), QStringLiteral("OrderDataFooter"), QStringLiteral("press"));
}

// A closed order is turned away here, whatever the caller shows for it.
void VantorOrderListController::pay() {
  const SOrderList* entry = shownEntry();
  if (!entry || entry->status == OrderStatusType::closed) return;
  QPointer<VantorOrderListController> self(this);
  spawnGuarded(
      [self, entry = *entry]() -> QCoro::Task<> {
        if (self) co_await self->runPay(entry);
      },
      lcDisplayOrderList(), QStringLiteral("OrderDataFooter"), QStringLiteral("pay"));
}

// Without a PIN port the answer is no. The local shared pointer keeps the port alive during the
// dialog, and nothing after the wait reads a member, so the controller may be destroyed meanwhile.
QCoro::Task<bool> VantorOrderListController::allowed(RightRefs rights) {
  const std::shared_ptr<AccessPinPort> pin = a_.accessPin;
  if (!pin) co_return false;
  const bool granted = co_await pin->showAccessToFeatureDialog(std::move(rights));
  co_return granted;
}

// Each branch that needs a right asks for it before acting and ends quietly when it is refused.
// Once a co_await has suspended, use the local copies and no members, because this may be gone by
// then.
QCoro::Task<> VantorOrderListController::run(VantorButton button, SOrderList entry) {
  // Copied: the page, and this controller, may go while the PIN is asked.
  const OrderListActions::Services a = a_;
  const AOrder& order = entry.aOrder;
  // This counts the entry's payments, whereas first and the void branch look at the order's own
  // price type rows.
  const bool single = entry.payments.size() == 1;
  const std::optional<TOrderPriceType> first =
      order.tOrderPriceTypes.empty() ? std::nullopt : std::optional(order.tOrderPriceTypes.front());
  switch (button) {
    case VantorButton::update:
      a.navigator->push(OrderListActions::orderScreen(order, false));
      co_return;
    case VantorButton::review:
      // Offered only with a check number (the footer's rule).
      a.navigator->push(OrderListActions::checkout(order));
      co_return;
    case VantorButton::reopen:
      if (!co_await allowed(RightRefs{&ApplicationRights::posOrderReopen})) co_return;
      a.send(OrdersReopen{order});
      co_return;
    case VantorButton::refund: {
      if (!co_await allowed(RightRefs{&ApplicationRights::posOrderRefundPayment})) co_return;
      // Passing the access dialog is not enough: the edit flag is read after it, and without that
      // flag the user gets a message and no refund.
      if (!ApplicationRights::posOrderRefundPayment.edit) {
        if (a.snack) a.snack(AppLocalizations::instance().text(u"orderListMessagesAccess"));
        co_return;
      }
      if (!single) {
        a.navigator->push(OrderListActions::checkout(order));
        co_return;
      }
      if (!first) co_return;
      // A payment of 25 opens the refund screen with 25, one of -25 ends here, and a missing sum
      // counts as 0 and goes on.
      const double sum = first->sum.value_or(0);
      if (sum < 0) co_return;
      OrderRefundRouteArgs args;
      args.sum = sum;
      args.tOrderPriceType = first->toJson();
      // Without a cardTypeId callback the payment is treated as not being a card payment.
      args.isCard = a.cardTypeId && first->pricetypeid.value_or(QString()) == a.cardTypeId();
      args.order = CheckoutOrderJson::write(order);
      args.navigateTo = NavigateTo::orderList;
      a.navigator->push(std::move(args));
      co_return;
    }
    case VantorButton::voidOrder:
      if (!co_await allowed(RightRefs{&ApplicationRights::posOrderVoidPayment})) co_return;
      // Two or more payment rows go to the checkout screen, so the dialog below deals with one row
      // or none.
      if (order.tOrderPriceTypes.size() >= 2) {
        a.navigator->push(OrderListActions::checkout(order));
        co_return;
      }
      // One payment row: that row is voided. None: there is no payment to
      // void, so the order itself is voided with the reason.
      a.voidDialog(order, OrderListType::pendingTips, order.tOrderPriceTypes.size() == 1);
      co_return;
    case VantorButton::reprint:
      if (a.reprint) co_await a.reprint(order.dOrder.id);
      co_return;
    case VantorButton::adjustTips:
      // Offered only with a payment row (the footer's rule).
      if (!first || !a.functions) co_return;
      // Waits on the copied services, so the tip functions do not depend on the controller during
      // the dialog. A missing tipsInUse counts as false.
      co_await a.functions->adjustTip(order, *first, a.tipsInUse ? a.tipsInUse() : false, single);
      co_return;
  }
}

// Follows the same rule as run: the services are copied before the PIN is asked, and just the copy
// and the entry are used afterwards. Both interface rights are handed over in one request.
QCoro::Task<> VantorOrderListController::runPay(SOrderList entry) {
  const OrderListActions::Services a = a_;
  if (!co_await allowed(
          RightRefs{&ApplicationRights::posInterfaceQuickOrder, &ApplicationRights::posInterfaceTableService})) {
    co_return;
  }
  a.navigator->push(OrderListActions::checkout(entry.aOrder));
}
