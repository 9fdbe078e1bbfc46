/*
 * Lets the user edit a working copy of the order list's filters and hands it over only on apply.
 * The constructor fills five choice lists and seeds the holder from the current state; the index
 * getters find the selected rows, and choose() and pick() write single changes back to the holder.
 * Changes in the holder are forwarded as this dialog's own signal. Dates are limited to a year
 * either side of today, and a start later than the end is refused with a message.
 */
#include "display/order_list/dravon/dravon_filters_dialog.h"

#include <utility>

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "domain/order_list/dravon_order_rules.h"
#include "display/order_list/order_list_filters_dialog.h"
#include "domain/order_list/order_list_types.h"

namespace {

QString dravonFilterText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// An order kind as the Dravon filter names it: its code, blanks for the
// underscores.
QString dravonTypeText(DOrderType type) { return DravonOrderRules::kindCode(type).replace(u'_', u' '); }

}  // namespace

DravonFiltersDialog::DravonFiltersDialog(const OrderListState& state, Services services, QObject* parent)
    : KitOverlayDialog(parent), s_(std::move(services)), holder_(orderListFilterRecord(state)) {
  connect(&holder_, &SelectedFilters::changed, this, &DravonFiltersDialog::changed);
  std::vector<OrderListChoiceRow> sorts;
  // Each row's value is the enum's number as text. The index getters build the same text to find
  // the selection and choose() converts it back, so both directions must keep to this form.
  for (SortType sort : {SortType::descending, SortType::ascending, SortType::lastActionDt}) {
    sorts.push_back({QString::number(static_cast<int>(sort)), OrderListTypes::label(sort)});
  }
  sorts_.setRecords(std::move(sorts));
  std::vector<OrderListChoiceRow> types;
  for (DOrderType type : {DOrderType::allTypes, DOrderType::tableService, DOrderType::quickOrder}) {
    types.push_back({QString::number(static_cast<int>(type)), dravonTypeText(type)});
  }
  types_.setRecords(std::move(types));
  std::vector<OrderListChoiceRow> tables;
  for (const SObjectWithOrderId& table : state.tables)
    tables.push_back({table.id, orderListFilterTableText(table)});
  tables_.setRecords(std::move(tables));
  std::vector<OrderListChoiceRow> statuses;
  for (OrderListType type :
       {OrderListType::all, OrderListType::open, OrderListType::pendingTips, OrderListType::closed}) {
    statuses.push_back({QString::number(static_cast<int>(type)), OrderListTypes::label(type)});
  }
  statuses_.setRecords(std::move(statuses));
  std::vector<OrderListChoiceRow> employees;
  for (const SEmployee& employee : state.employees) employees.push_back({employee.id, employee.fio});
  employees_.setRecords(std::move(employees));
}

QUrl DravonFiltersDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/OrderList/dravon/DravonFiltersPanel.qml"));
}

// Returns the first row with this value, or -1 when none matches, for instance when the selected
// table is not among those in the state.
int DravonFiltersDialog::indexOf(const Choices& choices, const QString& value) {
  const std::vector<OrderListChoiceRow>& rows = choices.records();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].value == value) return static_cast<int>(i);
  }
  return -1;
}

int DravonFiltersDialog::sortIndex() const {
  return indexOf(sorts_, QString::number(static_cast<int>(filters().selectedSort)));
}
int DravonFiltersDialog::typeIndex() const {
  return indexOf(types_, QString::number(static_cast<int>(filters().selectedOrderType)));
}
int DravonFiltersDialog::tableIndex() const { return indexOf(tables_, filters().selectedTableId); }
int DravonFiltersDialog::statusIndex() const {
  return indexOf(statuses_, QString::number(static_cast<int>(filters().selectedOrderListFilter)));
}
int DravonFiltersDialog::employeeIndex() const { return indexOf(employees_, filters().selectedEmployeeId); }

void DravonFiltersDialog::choose(int field, int index) {
  const Choices* list = nullptr;
  switch (static_cast<Field>(field)) {
    case sort: list = &sorts_; break;
    case type: list = &types_; break;
    case table: list = &tables_; break;
    case status: list = &statuses_; break;
    case employee: list = &employees_; break;
  }
  // An unknown field leaves the list null, so it is turned away here together with an index
  // outside the list.
  if (!list || index < 0 || index >= list->rowCount()) return;
  const QString value = list->records().at(static_cast<size_t>(index)).value;
  // Only the field being chosen is assigned before the record goes to the holder.
  OrderListFiltersChanged::Changes changes;
  switch (static_cast<Field>(field)) {
    case sort: changes.selectedSort = static_cast<SortType>(value.toInt()); break;
    case type: changes.selectedOrderType = static_cast<DOrderType>(value.toInt()); break;
    case table: changes.selectedTableId = value; break;
    case status: changes.selectedOrderListFilter = static_cast<OrderListType>(value.toInt()); break;
    case employee: changes.selectedEmployeeId = value; break;
  }
  holder_.updateFilter(changes);
}

QDate DravonFiltersDialog::today() const { return s_.now ? s_.now().date() : QDate::currentDate(); }

QDate DravonFiltersDialog::firstDay() const { return today().addDays(-365); }

QString DravonFiltersDialog::dayText(const QDate& day) const {
  if (!day.isValid()) return {};
  return IcuDateFormat(s_.datePattern, s_.locale).format(QDateTime(day, QTime(0, 0)));
}

// Yields 731 texts, from 365 days before today to 365 days after it, so entry 0 is firstDay() and
// entry 365 is today. pickDay() relies on this layout and accepts 0 to 730; changing the span
// means changing both, along with the limits in pick().
QStringList DravonFiltersDialog::days() const {
  QStringList out;
  for (QDate day = firstDay(); day <= today().addDays(365); day = day.addDays(1)) out << dayText(day);
  return out;
}

void DravonFiltersDialog::pickDay(bool start, int dayIndex) {
  if (dayIndex < 0 || dayIndex > 730) return;
  pick(start, firstDay().addDays(dayIndex));
}

void DravonFiltersDialog::pick(bool start, const QDate& day) {
  if (!day.isValid() || day < firstDay() || day > today().addDays(365)) return;
  // The new day is compared with the opposite end by date alone. With an end of 10 March, a start
  // of 10 March is accepted and 11 March is refused; an end that is not set refuses nothing.
  const QDate other = (start ? filters().selectedEndDateTime : filters().selectedStartDateTime).date();
  QString refusal;
  if (start && other.isValid() && day > other) refusal = dravonFilterText(u"dravonStartAfterEnd");
  if (!start && other.isValid() && day < other) refusal = dravonFilterText(u"dravonEndBeforeStart");
  if (!refusal.isEmpty()) {
    // A refused day leaves the filters untouched, so the holder has nothing to report and the
    // signal is sent from here to bring up the message.
    dateMessage_ = refusal;
    emit changed();
    return;
  }
  const bool hadMessage = !dateMessage_.isEmpty();
  dateMessage_.clear();
  OrderListFiltersChanged::Changes changes;
  if (start) {
    changes.selectedStartDateTime = QDateTime(day, QTime(0, 0));
  } else {
    changes.selectedEndDateTime = QDateTime(day, QTime(0, 0));
  }
  // This copy, taken before the update, shows whether the record really changed. Picking the day
  // already selected after a refusal only clears the message, and that case needs its own signal;
  // a real change is left to the holder's.
  const OrderListFiltersChanged before = filters();
  holder_.updateFilter(changes);
  if (hadMessage && before == filters()) emit changed();
}

// The open check makes a second call do nothing. Record and callback are copied before close(),
// and no member is used afterwards, so the callback still runs correctly if closing releases the
// dialog.
void DravonFiltersDialog::apply() {
  if (!isOpen()) return;
  const OrderListFiltersChanged record = filters();
  const auto applied = s_.apply;
  close();
  if (applied) applied(record);
}

void DravonFiltersDialog::resetFilters() {
  if (!isOpen()) return;
  // As in apply(), the callback is taken out before closing. The edited record is not passed on,
  // so unsaved choices are dropped.
  const auto reset = s_.reset;
  close();
  if (reset) reset();
}
