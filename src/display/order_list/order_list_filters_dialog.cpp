/*
 * Backs the filter sheet with a private copy of the list's filters. The constructor copies the
 * state into holder_ and builds the picker rows once. A choice arrives as a row index, becomes a
 * one-field change in holder_, and the holder's signal makes the sheet read its texts and indexes
 * again. Employee and date edits first pass an asynchronous access check, so their state changes
 * later than the tap. apply() hands the whole record to the service callback and closes.
 */
#include "display/order_list/order_list_filters_dialog.h"

#include "core/async/guarded.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "display/order_list/order_list_logging.h"
#include "domain/order/order_operations.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace {

// The sorts the sheet offers for `listType`: the closed list has no
// last-action sort.
std::vector<SortType> orderListFilterSorts(OrderListType listType) {
  if (listType == OrderListType::closed) return {SortType::descending, SortType::ascending};
  return {SortType::descending, SortType::ascending, SortType::lastActionDt};
}

}  // namespace

OrderListFiltersChanged orderListFilterRecord(const OrderListState& state) {
  OrderListFiltersChanged record;
  // An absent selection leaves the record's default id, for which indexOf() gives -1 unless a row
  // carries that value.
  if (state.selectedEmployee) record.selectedEmployeeId = state.selectedEmployee->id;
  if (state.selectedPriceType) record.selectedPriceTypeId = state.selectedPriceType->id;
  if (state.selectedTable) record.selectedTableId = state.selectedTable->id;
  record.selectedOrderIdOut = state.selectedOrderIdOut;
  record.selectedSort = state.selectedSort;
  record.selectedStartDateTime = state.selectedStartDateTime;
  record.selectedEndDateTime = state.selectedEndDateTime;
  record.selectedOrderType = state.selectedOrderType;
  record.selectedOrderListFilter = state.activeOrderListType;
  record.sortField = state.sortField;
  record.sortDirection = state.sortDirection;
  return record;
}

QString orderListFilterTableText(const SObjectWithOrderId& table) {
  // The literal text "null" counts as no room. Name "T4" with room "Patio" gives "T4 (Patio)";
  // with an empty or "null" room it gives just "T4".
  const QString room = table.location_name == QLatin1String("null") ? QString() : table.location_name;
  if (room.isEmpty()) return table.name;
  return table.name + QStringLiteral(" (") + room + QLatin1Char(')');
}

OrderListFiltersDialog::OrderListFiltersDialog(const OrderListState& state, Services services, QObject* parent)
    : KitOverlayDialog(parent),
      s_(std::move(services)),
      holder_(orderListFilterRecord(state)),
      employeeUnlocked_(ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.edit) {
  // Forwarding the holder's signal is what refreshes the bound properties, so the choose methods
  // emit nothing themselves.
  connect(&holder_, &SelectedFilters::changed, this, &OrderListFiltersDialog::changed);
  std::vector<OrderListChoiceRow> sorts;
  for (SortType sort : orderListFilterSorts(filters().selectedOrderListFilter)) {
    // The value is the enum's number as text; chooseSort() parses it back and sortIndex() searches
    // for it, so the row order is free here.
    sorts.push_back({QString::number(static_cast<int>(sort)), OrderListTypes::label(sort)});
  }
  sorts_.setRecords(std::move(sorts));
  std::vector<OrderListChoiceRow> types;
  // Unlike the sorts, a row's position itself stands for the type: chooseOrderType() casts the
  // index to DOrderType and orderTypeIndex() casts it back. The order here has to follow the
  // enum's values from 0, or the sheet would show one type and filter by another.
  for (DOrderType type : {DOrderType::allTypes, DOrderType::tableService, DOrderType::togo, DOrderType::delivery,
                          DOrderType::pickUp, DOrderType::quickOrder, DOrderType::kiosk}) {
    types.push_back({QString::number(static_cast<int>(type)), OrderOperations::typeName(type)});
  }
  orderTypes_.setRecords(std::move(types));
  std::vector<OrderListChoiceRow> tables;
  for (const SObjectWithOrderId& table : state.tables) tables.push_back({table.id, orderListFilterTableText(table)});
  tables_.setRecords(std::move(tables));
  std::vector<OrderListChoiceRow> employees;
  for (const SEmployee& employee : state.employees) employees.push_back({employee.id, employee.fio});
  employees_.setRecords(std::move(employees));
  std::vector<OrderListChoiceRow> types2;
  for (const STypesPayment& type : state.priceTypes) types2.push_back({type.id, type.name});
  paymentTypes_.setRecords(std::move(types2));
}

QUrl OrderListFiltersDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/OrderList/OrderListFiltersSheet.qml"));
}

// Gives the first row with the value, or -1 when there is none, which textAt() turns into an empty
// text.
int OrderListFiltersDialog::indexOf(const RecordListModel<OrderListChoiceRow>& model, const QString& value) {
  const std::vector<OrderListChoiceRow>& rows = model.records();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].value == value) return static_cast<int>(i);
  }
  return -1;
}

QString OrderListFiltersDialog::textAt(const RecordListModel<OrderListChoiceRow>& model, int index) {
  if (index < 0 || index >= static_cast<int>(model.records().size())) return {};
  return model.records()[static_cast<size_t>(index)].text;
}

QString OrderListFiltersDialog::startText() const {
  // The two patterns are joined by a space: "MM/dd/yyyy" and "hh:mm a" show half past two in the
  // afternoon of 5 March 2024 as "03/05/2024 02:30 PM" in English.
  return IcuDateFormat(s_.datePattern + u' ' + s_.timePattern, s_.locale).format(filters().selectedStartDateTime);
}

QString OrderListFiltersDialog::endText() const {
  return IcuDateFormat(s_.datePattern + u' ' + s_.timePattern, s_.locale).format(filters().selectedEndDateTime);
}

int OrderListFiltersDialog::sortIndex() const {
  // The closed list shows a stored last-action sort as descending.
  SortType shown = filters().selectedSort;
  if (filters().selectedOrderListFilter == OrderListType::closed && shown == SortType::lastActionDt) {
    shown = SortType::descending;
  }
  // Only the shown index is replaced; the stored sort stays in the record and goes out with
  // apply() unless the user picks another.
  return indexOf(sorts_, QString::number(static_cast<int>(shown)));
}

bool OrderListFiltersDialog::showEmployee() const {
  return ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.view;
}

void OrderListFiltersDialog::chooseSort(int index) {
  // An index outside the rows, such as -1 for no selection, leaves the record as it is.
  if (index < 0 || index >= static_cast<int>(sorts_.records().size())) return;
  OrderListFiltersChanged::Changes changes;
  changes.selectedSort = static_cast<SortType>(sorts_.records()[static_cast<size_t>(index)].value.toInt());
  holder_.updateFilter(changes);
}

void OrderListFiltersDialog::chooseOrderType(int index) {
  if (index < 0 || index >= static_cast<int>(orderTypes_.records().size())) return;
  OrderListFiltersChanged::Changes changes;
  changes.selectedOrderType = static_cast<DOrderType>(index);
  holder_.updateFilter(changes);
}

void OrderListFiltersDialog::chooseTable(int index) {
  if (index < 0 || index >= static_cast<int>(tables_.records().size())) return;
  OrderListFiltersChanged::Changes changes;
  changes.selectedTableId = tables_.records()[static_cast<size_t>(index)].value;
  holder_.updateFilter(changes);
}

void OrderListFiltersDialog::setOrderNumber(const QString& text) {
  OrderListFiltersChanged::Changes changes;
  // Spaces around the number are dropped, so " 42 " filters by "42"; a blank text becomes an empty
  // number.
  changes.selectedOrderIdOut = text.trimmed();
  holder_.updateFilter(changes);
}

void OrderListFiltersDialog::unlockEmployee() {
  if (employeeUnlocked_ || !s_.accessPin) return;
  // The sheet can be destroyed while the PIN is being asked, so the coroutine holds a guarded
  // pointer to it and its own share of the PIN port.
  QPointer<OrderListFiltersDialog> self(this);
  const std::shared_ptr<AccessPinPort> pin = s_.accessPin;
  spawnGuarded(
      [self, pin]() -> QCoro::Task<> {
        const RightRefs rights{&ApplicationRights::posOrdersAllowEditOtherEmployeesOrders};
        const bool granted = co_await pin->showAccessToFeatureDialog(rights);
        // The pointer is tested after the wait, before any member is touched.
        if (!granted || !self) co_return;
        self->employeeUnlocked_ = true;
        emit self->changed();
      },
      lcDisplayOrderList(), QStringLiteral("VelmarOrderListEmployee"), QStringLiteral("unlock"));
}

void OrderListFiltersDialog::chooseEmployee(int index) {
  // The lock is checked here as well, so a choice made without the right or a passed PIN changes
  // nothing.
  if (!employeeUnlocked_ || index < 0 || index >= static_cast<int>(employees_.records().size())) return;
  OrderListFiltersChanged::Changes changes;
  changes.selectedEmployeeId = employees_.records()[static_cast<size_t>(index)].value;
  holder_.updateFilter(changes);
}

void OrderListFiltersDialog::choosePaymentType(int index) {
  if (index < 0 || index >= static_cast<int>(paymentTypes_.records().size())) return;
  OrderListFiltersChanged::Changes changes;
  changes.selectedPriceTypeId = paymentTypes_.records()[static_cast<size_t>(index)].value;
  holder_.updateFilter(changes);
}

// Asks for access on each tap on a date, even when the employee picker is already unlocked.
// picking_ changes only after the grant, so a refusal leaves the pickers as they were.
void OrderListFiltersDialog::askThenPick(int which) {
  if (!s_.accessPin) return;
  QPointer<OrderListFiltersDialog> self(this);
  const std::shared_ptr<AccessPinPort> pin = s_.accessPin;
  spawnGuarded(
      [self, pin, which]() -> QCoro::Task<> {
        const RightRefs rights{&ApplicationRights::posOrdersAllowEditOtherEmployeesOrders};
        const bool granted = co_await pin->showAccessToFeatureDialog(rights);
        if (!granted || !self) co_return;
        self->picking_ = which;
        emit self->changed();
      },
      lcDisplayOrderList(), QStringLiteral("VelmarOrderListDate"), QStringLiteral("pick"));
}

void OrderListFiltersDialog::pickStart() { askThenPick(1); }
void OrderListFiltersDialog::pickEnd() { askThenPick(2); }

QDate OrderListFiltersDialog::firstPickableDay() const {
  const QDate today = s_.now ? s_.now().date() : QDate::currentDate();
  // Day 1 exists in each month, so the date is valid even when today is 29 February. On 18 March
  // 2025 the result is 1 March 2024.
  return QDate(today.year() - 1, today.month(), 1);
}

QStringList OrderListFiltersDialog::pickableDays() const {
  const QDate today = s_.now ? s_.now().date() : QDate::currentDate();
  const IcuDateFormat format(s_.datePattern, s_.locale);
  QStringList days;
  // One text per day, without gaps and with today included, because picked() turns a row index
  // back into a date by adding it to the first day. On 18 March 2025 the rows run from index 0, 1
  // March 2024, to index 382, today.
  for (QDate day = firstPickableDay(); day <= today; day = day.addDays(1)) days << format.format(QDateTime(day, QTime(0, 0)));
  return days;
}

void OrderListFiltersDialog::picked(int dayIndex, int hour, int minute) {
  // Read before picking_ is reset, since it alone tells the start from the end.
  const bool start = picking_ == 1;
  picking_ = 0;
  // Reverses pickableDays(): with a first day of 1 March 2024, index 17 is 18 March 2024.
  const QDate day = firstPickableDay().addDays(dayIndex);
  pick(start, day, QTime(hour, minute));
  // Needed even when pick() rejects the values, so that the sheet sees picking_ back at 0 and
  // closes the picker.
  emit changed();
}

void OrderListFiltersDialog::cancelPick() {
  picking_ = 0;
  emit changed();
}

void OrderListFiltersDialog::pick(bool start, const QDate& day, std::optional<QTime> time) {
  if (!time || !time->isValid() || !day.isValid()) return;
  const QDate today = s_.now ? s_.now().date() : QDate::currentDate();
  // Both ends of the range are allowed. The check repeats the picker's limits for callers that
  // pass a date directly.
  if (day < firstPickableDay() || day > today) return;
  OrderListFiltersChanged::Changes changes;
  if (start) {
    // Seconds are cut off: 14:30:45 is stored as 14:30:00.
    changes.selectedStartDateTime = QDateTime(day, QTime(time->hour(), time->minute()));
  } else {
    changes.selectedEndDateTime = QDateTime(day, QTime(time->hour(), time->minute()));
  }
  holder_.updateFilter(changes);
}

void OrderListFiltersDialog::apply() {
  // The callback gets the complete record, including fields the user never touched, so it replaces
  // the list's filters as a whole.
  if (s_.apply) s_.apply(filters());
  close();
}
