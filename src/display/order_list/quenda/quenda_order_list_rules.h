#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "data/models/s_location.h"
#include "domain/order_list/order_list_entry.h"
#include "display/order_list/order_list_rows.h"

// The ten local sorts of the album table, in their declaration order.
enum class QuendaOrdersListSort {
  timeASC,
  timeDESC,
  idOutASC,
  idOutDESC,
  tableASC,
  tableDESC,
  clientASC,
  clientDESC,
  waiterASC,
  waiterDESC
};

// What the Quenda order lists decide without rendering: the album table's
// sorts and marks, the row and card texts, the search check, the filter
// choices, the actions an order offers and the void's checks.
namespace QuendaOrderListRules {

enum class Column { time, idOut, table, client, waiter };
enum class Mark { none, ascending, descending };

// A tap on `column`: its descending sort after its ascending one, else its
// ascending sort.
QuendaOrdersListSort nextSort(std::optional<QuendaOrdersListSort> current, Column column);
Mark mark(std::optional<QuendaOrdersListSort> current, Column column);

// The positions of the entries in `sort`, ties in their order. Times are
// compared as date-times (an unreadable one as the oldest), order numbers as
// whole numbers with a missing or non-numeric one last in either direction,
// names as texts.
std::vector<size_t> sorted(const std::vector<SOrderList>& entries, QuendaOrdersListSort sort);

// The table's name, or the order type's name for an order without a table.
QString tableOrType(const SOrderList& entry);
// A search text is sent when it is empty or reads as a number.
bool validSearch(const QString& text);

// The choices of the three drop-downs: employees by full name, tables by
// "<name> (<room>)" or the name alone, the seven order types "All types"
// first and kiosk last.
std::vector<OrderListChoiceRow> employeeChoices(const std::vector<SEmployee>& employees);
std::vector<OrderListChoiceRow> tableChoices(const std::vector<SObjectWithOrderId>& tables);
std::vector<OrderListChoiceRow> typeChoices();

// The pickers stand side by side from 800 units of width up.
bool sideBySide(double width);
// The refusal of a range whose end is before its start; none when fine.
std::optional<QString> rangeRefusal(const QDateTime& start, const QDateTime& end);

enum class Action { openOrder, voidOrder, transfer, reprint, assign };
// The table of the order among the tables, none when it is not listed.
std::optional<SObjectWithOrderId> orderTable(const SOrderList& entry, const std::vector<SObjectWithOrderId>& tables);
// The album menu: open, void, reprint, transfer for table-service orders, assign.
std::vector<Action> albumActions(const SOrderList& entry);
// The portrait sheet: open, void, transfer when the order's table is listed
// and is not "0", reprint, assign.
std::vector<Action> portraitActions(const SOrderList& entry, const std::vector<SObjectWithOrderId>& tables);
QString actionLabel(Action action);

// Whether the order's payment sums add up to exactly 0 (no payments count).
bool paymentsSettled(const AOrder& order);
// The order as the void removes it: every line selected, the reason
// appended to its note.
AOrder voidedWithReason(AOrder order, const QString& reason);

}  // namespace QuendaOrderListRules
