/*
 * Turns the state of the order list's machine into rows, drop-down positions and range texts, and
 * turns taps back into events for that machine. Events go out through send, and refresh takes over
 * the resulting state, rebuilding the rows when the machine holds another list object. The sort
 * lives here and not in the machine, so each row carries the position of its entry and a tap on a
 * sorted row still finds its order. The actions on an order run as coroutines over copies, because
 * the list can be replaced while a screen or dialog is open. Picked range dates go to the machine
 * at once, so openRange has to run before the picks for cancelRange to be able to restore them.
 */
#include "display/order_list/quenda/quenda_order_list.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/formats/icu_date_format.h"
#include "core/formats/venue_date_time_format.h"
#include "core/money/decimal_extension.h"
#include "core/l10n/app_localizations.h"
#include "display/order_list/order_functions.h"
#include "display/order_list/order_list_actions.h"
#include "display/order_list/order_list_logging.h"
#include "domain/order_list/order_list_time.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"

namespace {

QString quendaListText(const char16_t* key) { return AppLocalizations::instance().text(key); }

}  // namespace

// The bloc must be set, since the base class takes it by reference. The base is initialised before
// s_, so the pointer is read before the services are moved away.
QuendaOrderListController::QuendaOrderListController(Services services, QObject* parent)
    : BlocController(*services.bloc, parent), s_(std::move(services)) {
  // The order types do not depend on the machine's state, so they are filled once here and refresh
  // leaves them alone.
  types_.setRecords(QuendaOrderListRules::typeChoices());
  // Shows whatever state the machine already has, without waiting for its next change. Called from
  // the constructor, this runs this class's own refresh.
  refresh();
}

// Empty while a load runs and when the state has no current employee.
QString QuendaOrderListController::employeeName() const {
  if (loading() || !state().currentEmployee) return {};
  return state().currentEmployee->fio;
}

QString QuendaOrderListController::version() const {
  if (loading() || !s_.version) return {};
  return s_.version();
}

bool QuendaOrderListController::showEmployeeFilter() const {
  return ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.view;
}

// One mark for each column, 0 to 4, the same range tapHeader accepts. A further column has to be
// added in both places.
QList<int> QuendaOrderListController::marks() const {
  QList<int> out;
  for (int c = 0; c < 5; ++c) {
    out << static_cast<int>(QuendaOrderListRules::mark(sort_, static_cast<QuendaOrderListRules::Column>(c)));
  }
  return out;
}

// The employee and table choices are refilled on each call, but the rows are rebuilt only for
// another list, so a mere filter change does not cost a new sort and formatting.
void QuendaOrderListController::refresh() {
  const OrderListState& st = state();
  // The tab follows the machine only once a load has completed. Until then the tab set by tapTab
  // stays selected.
  if (st.status == OrderListBlocStatus::completed) tab_ = st.activeOrderListType == OrderListType::closed ? 1 : 0;
  employees_.setRecords(QuendaOrderListRules::employeeChoices(st.employees));
  tables_.setRecords(QuendaOrderListRules::tableChoices(st.tables));
  // A new list comes in the machine's order and takes the chosen sort again,
  // so that the marked column and the rows agree.
  if (st.status != OrderListBlocStatus::loading && shown_ != st.sOrderList) {
    // The comparison above is between pointers, not contents. Storing the new one before resort
    // matters, because resort and entryAt both read shown_.
    shown_ = st.sOrderList;
    resort();
  }
}

// Rebuilds all the rows from shown_ in the current sort. It sorts positions and leaves the shared
// list itself untouched, so dropping the sort brings back the machine's order.
void QuendaOrderListController::resort() {
  if (!shown_) return;
  const std::vector<SOrderList>& entries = *shown_;
  std::vector<size_t> order(entries.size());
  // Starts as 0, 1, 2 and so on, which is the machine's own order and stays so when no sort is
  // chosen.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (sort_) order = QuendaOrderListRules::sorted(entries, *sort_);
  const QString locale = s_.locale ? s_.locale() : QStringLiteral("en");
  const QString datePattern = s_.datePattern ? s_.datePattern() : QString();
  const VenueDateTimeFormat format(datePattern, s_.timePattern ? s_.timePattern() : QString(), locale);
  std::vector<QuendaOrderRow> rows;
  rows.reserve(order.size());
  for (size_t i : order) {
    const SOrderList& e = entries[i];
    const QDateTime at = OrderListTime::parse(e.aOrder.dOrder.creationdt);
    QuendaOrderRow row;
    row.time = format.time(at);
    row.date = format.date(at);
    const QString idout = e.aOrder.dOrder.idout.value_or(QString());
    // A missing number and an empty one both show as a dash.
    row.number = idout.isEmpty() ? QStringLiteral("-") : idout;
    row.tableOrType = QuendaOrderListRules::tableOrType(e);
    row.hasTable = !e.tableName.isEmpty();
    row.client = e.clientName;
    row.server = e.employee.fio;
    row.voided = !e.canRefund;
    row.total = DecimalExtension::correctWithMark(e.aOrder.dOrder.totalsum);
    // The position in shown_, not in the table. With a sorted order of 2, 0, 1 the first row keeps
    // entry 2, and entryAt(0) returns the third order of the list.
    row.entry = i;
    rows.push_back(std::move(row));
  }
  rows_.setRecords(std::move(rows));
}

// Maps a displayed row to its order through the row's entry, or gives null without a list or for a
// row out of range. The pointer leads into shown_, so it must not be kept across a co_await: a
// refresh may replace the list.
const SOrderList* QuendaOrderListController::entryAt(int row) const {
  if (!shown_ || row < 0 || row >= rows_.rowCount()) return nullptr;
  return &shown_->at(rows_.records().at(static_cast<size_t>(row)).entry);
}

// The position is looked up by id on each read. It is -1 when nothing is selected and also when
// the selected employee is no longer among the state's employees.
int QuendaOrderListController::employeeIndex() const {
  const OrderListState& st = state();
  if (!st.selectedEmployee) return -1;
  for (size_t i = 0; i < st.employees.size(); ++i) {
    if (st.employees[i].id == st.selectedEmployee->id) return static_cast<int>(i);
  }
  return -1;
}

int QuendaOrderListController::tableIndex() const {
  const OrderListState& st = state();
  if (!st.selectedTable) return -1;
  for (size_t i = 0; i < st.tables.size(); ++i) {
    if (st.tables[i].id == st.selectedTable->id) return static_cast<int>(i);
  }
  return -1;
}

// The enum's value doubles as the drop-down position, and chooseType casts it back, so the type
// choices have to stay in the enum's order.
int QuendaOrderListController::typeIndex() const { return static_cast<int>(state().selectedOrderType); }

// Empty until a load has completed. An absent or empty date pattern falls back to month, day and
// year.
QString QuendaOrderListController::rangeDates() const {
  if (!completed()) return {};
  const QString pattern = s_.datePattern ? s_.datePattern() : QString();
  const IcuDateFormat date(pattern.isEmpty() ? QStringLiteral("MM/dd/yyyy") : pattern,
                           s_.locale ? s_.locale() : QStringLiteral("en"));
  return date.format(start()) + QStringLiteral(" - ") + date.format(end());
}

QString QuendaOrderListController::rangeTimes() const {
  if (!completed()) return {};
  const VenueDateTimeFormat format(QString(), s_.timePattern ? s_.timePattern() : QString(),
                                   s_.locale ? s_.locale() : QStringLiteral("en"));
  return format.time(start()) + QStringLiteral(" - ") + format.time(end());
}

// Puts the time before the date, each with its own fallback pattern, for the start and end rows of
// the range picker.
QString QuendaOrderListController::rangeText(const QDateTime& at) const {
  const QString timePattern = s_.timePattern ? s_.timePattern() : QString();
  const QString datePattern = s_.datePattern ? s_.datePattern() : QString();
  const QString locale = s_.locale ? s_.locale() : QStringLiteral("en");
  return IcuDateFormat(timePattern.isEmpty() ? QStringLiteral("hh:mm a") : timePattern, locale).format(at) +
         u' ' + IcuDateFormat(datePattern.isEmpty() ? QStringLiteral("MM/dd/yyyy") : datePattern, locale).format(at);
}

QString QuendaOrderListController::rangeStart() const { return completed() ? rangeText(start()) : QString(); }
QString QuendaOrderListController::rangeEnd() const { return completed() ? rangeText(end()) : QString(); }

void QuendaOrderListController::tapTab(int index) {
  if (!completed()) return;
  // Set before the load is sent, because tabType reads it to choose the list. An index other than
  // 1 counts as the first tab, the open orders.
  tab_ = index == 1 ? 1 : 0;
  emit stateChanged();
  send(OrderListLoad{tabType(), std::nullopt, std::nullopt});
}

void QuendaOrderListController::tapHeader(int column) {
  // The check comes before the cast, so a number outside the five columns never becomes a Column.
  if (column < 0 || column > 4) return;
  sort_ = QuendaOrderListRules::nextSort(sort_, static_cast<QuendaOrderListRules::Column>(column));
  resort();
  // The marks are read again on this signal. The rows have been resorted by then, so marks and
  // rows agree.
  emit stateChanged();
}

void QuendaOrderListController::openRow(int row) {
  const SOrderList* entry = entryAt(row);
  if (!entry) return;
  // The task gets copies and a weak pointer instead of this controller, so it can outlast the page
  // without keeping the machine alive.
  Navigator* navigator = s_.navigator;
  std::weak_ptr<OrderListBloc> bloc = s_.bloc;
  const OrderRouteArgs args = OrderListActions::orderScreen(entry->aOrder, false);
  spawnGuarded([navigator, bloc, args]() { return openOrder(navigator, bloc, args); }, lcDisplayOrderList(),
               QStringLiteral("QuendaOrderList"), QStringLiteral("openRow"));
}

// An order opened from the list may be paid, voided or moved before it
// closes: the list is read again once it has gone, or it keeps showing the
// order where it no longer is.
QCoro::Task<> QuendaOrderListController::openOrder(Navigator* navigator, std::weak_ptr<OrderListBloc> bloc,
                                                   OrderRouteArgs args) {
  // Without a navigator, or when the order screen did not open, there is nothing to wait for and
  // the list is not reloaded. The weak pointer is locked only after the screen has closed, and a
  // machine that is gone by then is skipped.
  if (!navigator) co_return;
  const bool opened = co_await navigator->open(routeTo(args));
  if (!opened) co_return;
  co_await navigator->closed(QString::fromLatin1(OrderRouteArgs::kRoute));
  if (const auto held = bloc.lock()) held->add(OrderListLoad{});
}

namespace {

// Each action travels to QML as a label and the enum's number, and the number comes back through
// runAction, which casts it to the same enum.
QVariantList quendaActionList(const std::vector<QuendaOrderListRules::Action>& actions) {
  QVariantList out;
  for (QuendaOrderListRules::Action a : actions) {
    out << QVariant::fromValue(QuendaActionRow{QuendaOrderListRules::actionLabel(a), static_cast<int>(a)});
  }
  return out;
}

}  // namespace

QVariantList QuendaOrderListController::albumActions(int row) const {
  const SOrderList* entry = entryAt(row);
  return entry ? quendaActionList(QuendaOrderListRules::albumActions(*entry)) : QVariantList();
}

QVariantList QuendaOrderListController::portraitActions(int row) const {
  const SOrderList* entry = entryAt(row);
  return entry ? quendaActionList(QuendaOrderListRules::portraitActions(*entry, state().tables)) : QVariantList();
}

void QuendaOrderListController::runAction(int row, int action, bool portrait) {
  const SOrderList* entry = entryAt(row);
  if (!entry) return;
  QPointer<QuendaOrderListController> self(this);
  // Copied because the machine may replace the list while the action waits, which would leave the
  // pointer from entryAt dangling.
  const SOrderList copy = *entry;
  spawnGuarded(
      [self, copy, action, portrait]() -> QCoro::Task<> {
        if (self) co_await self->run(copy, static_cast<QuendaOrderListRules::Action>(action), portrait);
      },
      lcDisplayOrderList(), QStringLiteral("QuendaOrderList"), QStringLiteral("runAction"));
}

QCoro::Task<> QuendaOrderListController::run(const SOrderList& entry, QuendaOrderListRules::Action action,
                                              bool portrait) {
  using A = QuendaOrderListRules::Action;
  // The copy keeps the ports and the machine alive while the coroutine waits. After a co_await,
  // code here should use s and not the members, since the controller may be gone by then.
  const Services s = s_;
  std::weak_ptr<OrderListBloc> bloc = s.bloc;
  auto reload = [bloc] {
    if (const auto held = bloc.lock()) held->add(OrderListLoad{});
  };
  switch (action) {
    case A::openOrder:
      co_await openOrder(s.navigator, bloc, OrderListActions::orderScreen(entry.aOrder, false));
      co_return;
    case A::voidOrder:
      co_await voidOrder(entry);
      co_return;
    case A::transfer: {
      if (!s.functions) co_return;
      // The list is reloaded whatever came of the transfer, whereas the change of employee below
      // reloads only when it reports true.
      co_await s.functions->transferOrder(entry.aOrder, QuendaOrderListRules::orderTable(entry, state().tables));
      reload();
      co_return;
    }
    case A::reprint:
      if (s.reprint) co_await s.reprint(entry.aOrder.dOrder.id, portrait);
      co_return;
    case A::assign: {
      if (!s.functions) co_return;
      if (co_await s.functions->changeEmployee(entry.aOrder)) reload();
      co_return;
    }
  }
}

// Asks a yes or no question. It answers false when there is no host, when the host does not raise
// the dialog, and when the dialog closes by anything but the OK button, so a void cannot go on
// without a clear yes.
QCoro::Task<bool> QuendaOrderListController::ask(KitDialogHostLookup host, QString title, QString text) {
  KitDialogHost* shown = host ? host() : nullptr;
  if (!shown) co_return false;
  // Shared with the OK button's callback, which writes it while this coroutine is suspended.
  auto answer = std::make_shared<bool>(false);
  QList<NewQuendaDialog::Action> actions{
      NewQuendaDialog::closing(quendaListText(u"quendaOrderListCancel")),
      NewQuendaDialog::closing(quendaListText(u"orderListButtonsOk"), [answer] { *answer = true; })};
  // A tap beside it is a no.
  auto dialog = std::make_shared<NewQuendaDialog>(std::move(title), std::move(text), actions, true, true);
  if (!shown->raise(dialog)) co_return false;
  // The dialog may already have closed when raise returns. Waiting for its closed signal then
  // would never end.
  if (dialog->isOpen()) co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
  co_return *answer;
}

// Runs through the access right, the payments, the reason and the confirmation in that order, and
// a refusal at any step ends it with nothing sent. The entry is taken by value so that it lives as
// long as the coroutine does.
QCoro::Task<> QuendaOrderListController::voidOrder(SOrderList entry) {
  const Services s = s_;
  if (!s.accessPin || !s.views) co_return;
  if (!co_await s.accessPin->showAccessToFeatureDialog(
          RightRefs{&ApplicationRights::posOrderAllowRemoveAllItemsWithoutPay})) {
    co_return;
  }
  // An order whose payments are not settled gets a warning instead of the void. The warning is not
  // awaited, as nothing follows from how it is closed.
  if (!QuendaOrderListRules::paymentsSettled(entry.aOrder)) {
    if (KitDialogHost* host = s.dialogHost ? s.dialogHost() : nullptr) {
      host->raise(std::make_shared<NewQuendaDialog>(
          quendaListText(u"orderListLabelsTitle"),
          quendaListText(u"orderListLabelsVoidTransactionWarningVoidTransactions"), QList<NewQuendaDialog::Action>{},
          true));
    }
    co_return;
  }
  const std::optional<QString> reason = co_await s.views->pickVoidReason();
  if (!reason) co_return;
  const bool yes = co_await ask(s.dialogHost, quendaListText(u"orderListLabelsVoidItemsTitle"),
                                quendaListText(u"orderListLabelsVoidItemsWarningVoidItems"));
  if (!yes) co_return;
  if (const auto held = std::weak_ptr<OrderListBloc>(s.bloc).lock()) {
    held->add(OrderListRemoveEvent{QuendaOrderListRules::voidedWithReason(entry.aOrder, *reason), *reason});
  }
}

void QuendaOrderListController::submitSearch(const QString& text, bool portrait) {
  if (!portrait && !QuendaOrderListRules::validSearch(text)) {
    // The refused text is not sent, so the machine keeps its previous search. The message stays
    // until dismissMessage clears it.
    message_ = quendaListText(u"quendaOrderListInvalidSearch");
    emit messageChanged();
    return;
  }
  send(OrderListOrderIdSelected{text});
  // Sent after the search text, so that the filter reaches the machine ahead of the load that is
  // to use it.
  if (portrait) send(OrderListLoad{tabType(), std::nullopt, std::nullopt});
}

void QuendaOrderListController::clearSearch(bool portrait) {
  send(OrderListOrderIdSelected{QString()});
  if (portrait) send(OrderListLoad{tabType(), std::nullopt, std::nullopt});
}

void QuendaOrderListController::chooseEmployee(int index, bool portrait) {
  const OrderListState& st = state();
  // A drop-down with nothing chosen may report -1, which is ignored. The machine is given the
  // employee's id, not the position.
  if (index < 0 || index >= static_cast<int>(st.employees.size())) return;
  send(OrderListEmployeeFilterSelected{st.employees[static_cast<size_t>(index)].id});
  if (portrait) send(OrderListLoad{});
}

void QuendaOrderListController::chooseTable(int index, bool) {
  const OrderListState& st = state();
  if (index < 0 || index >= static_cast<int>(st.tables.size())) return;
  send(OrderListTableFilterSelected{st.tables[static_cast<size_t>(index)].id});
}

void QuendaOrderListController::chooseType(int index, bool portrait) {
  if (index < 0 || index > static_cast<int>(DOrderType::kiosk)) return;
  send(OrderListDOrderTypeFilterSelected{static_cast<DOrderType>(index)});
  if (portrait) send(OrderListLoad{});
}

// Remembers both dates before the picker changes them, because pickStart and pickEnd write
// straight into the machine's state. Ignored unless a load has completed.
void QuendaOrderListController::openRange() {
  if (!completed()) return;
  rangeStartBefore_ = start();
  rangeEndBefore_ = end();
  rangeOpen_ = true;
  startActive_ = true;
  rangeMessage_.clear();
  emit rangeChanged();
}

void QuendaOrderListController::activateStart(bool startRow) {
  startActive_ = startRow;
  emit rangeChanged();
}

void QuendaOrderListController::pickStart(const QDateTime& at) {
  send(OrderListStartDateFilterSelected{at});
  // A refusal shown by applyRange was about the earlier dates, so a new pick removes it.
  rangeMessage_.clear();
  emit rangeChanged();
}

void QuendaOrderListController::pickEnd(const QDateTime& at) {
  send(OrderListEndDateFilterSelected{at});
  rangeMessage_.clear();
  emit rangeChanged();
}

bool QuendaOrderListController::applyRange() {
  // On a refusal the picker stays open with its message and no load is sent, so the user can
  // correct the dates.
  if (const std::optional<QString> refusal = QuendaOrderListRules::rangeRefusal(start(), end())) {
    rangeMessage_ = *refusal;
    emit rangeChanged();
    return false;
  }
  // Closed before the load, which also makes a later cancelRange leave the applied dates alone.
  rangeOpen_ = false;
  emit rangeChanged();
  // A range applies to the closed orders, even when it was chosen on the open tab. The tab is not
  // set here: refresh moves it to 1 once the closed list has been loaded.
  send(OrderListLoad{OrderListType::closed, std::nullopt, std::nullopt});
  return true;
}

// The list still shows what the dates were when the picker opened, so they
// are put back.
void QuendaOrderListController::cancelRange() {
  if (rangeOpen_) {
    // Only a date that differs from the remembered one is sent back. If just the end was changed,
    // a single event goes out.
    if (start() != rangeStartBefore_) send(OrderListStartDateFilterSelected{rangeStartBefore_});
    if (end() != rangeEndBefore_) send(OrderListEndDateFilterSelected{rangeEndBefore_});
  }
  rangeOpen_ = false;
  rangeMessage_.clear();
  emit rangeChanged();
}

void QuendaOrderListController::openTransactions() {
  if (!s_.navigator) return;
  Navigator* navigator = s_.navigator;
  std::weak_ptr<OrderListBloc> bloc = s_.bloc;
  // The tab is read now, so the list loaded after the transactions screen closes is the one the
  // user left, without touching the controller from the task.
  const OrderListType shown = tabType();
  spawnGuarded(
      [navigator, bloc, shown]() -> QCoro::Task<> {
        if (!co_await navigator->open(routeTo(TransactionsRouteArgs{}))) co_return;
        co_await navigator->closed(QString::fromLatin1(TransactionsRouteArgs::kRoute));
        if (const auto held = bloc.lock()) held->add(OrderListLoad{shown, std::nullopt, std::nullopt});
      },
      lcDisplayOrderList(), QStringLiteral("QuendaOrderList"), QStringLiteral("openTransactions"));
}

// Leaves for the table service through the navigator and sends the machine nothing. Without a
// navigator the tap does nothing.
void QuendaOrderListController::back() {
  if (!s_.navigator) return;
  Navigator* navigator = s_.navigator;
  spawnGuarded([navigator]() -> QCoro::Task<> { co_await navigator->popToTableService(); }, lcDisplayOrderList(),
               QStringLiteral("QuendaOrderList"), QStringLiteral("back"));
}

void QuendaOrderListController::dismissMessage() {
  message_.clear();
  emit messageChanged();
}
