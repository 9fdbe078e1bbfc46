/*
 * Turns order data into the sorts, texts, filter choices, checks and actions of the Quenda order
 * lists, with no state kept between calls. A sort chosen by nextSort can be passed to both mark
 * and sorted, and all three rely on a column owning two neighbouring sort values, the ascending
 * one first. sorted returns positions and leaves the entries where they are, while portraitActions
 * builds on orderTable to decide whether a transfer is offered.
 */
#include "display/order_list/quenda/quenda_order_list_rules.h"

#include <algorithm>
#include <numeric>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order_list/order_list_filters_dialog.h"
#include "domain/order_list/order_list_time.h"
#include "domain/order/order_operations.h"

namespace {

QString quendaText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// Halving drops the direction: idOutASC is 2 and idOutDESC is 3, and both give 1, the value of
// Column::idOut. The two enums must therefore keep the same column order.
int quendaColumnIndex(QuendaOrdersListSort sort) { return static_cast<int>(sort) / 2; }

}  // namespace

// For Column::client, value 3, the pair is 6 and 7. A current sort of 6 gives 7; a current 7, a
// sort of another column or no sort gives 6, since an empty optional equals no value.
QuendaOrdersListSort QuendaOrderListRules::nextSort(std::optional<QuendaOrdersListSort> current, Column column) {
  const auto ascending = static_cast<QuendaOrdersListSort>(static_cast<int>(column) * 2);
  const auto descending = static_cast<QuendaOrdersListSort>(static_cast<int>(column) * 2 + 1);
  return current == ascending ? descending : ascending;
}

QuendaOrderListRules::Mark QuendaOrderListRules::mark(std::optional<QuendaOrdersListSort> current, Column column) {
  if (!current || quendaColumnIndex(*current) != static_cast<int>(column)) return Mark::none;
  return static_cast<int>(*current) % 2 == 0 ? Mark::ascending : Mark::descending;
}

std::vector<size_t> QuendaOrderListRules::sorted(const std::vector<SOrderList>& entries, QuendaOrdersListSort sort) {
  const auto column = static_cast<Column>(quendaColumnIndex(sort));
  const bool ascending = static_cast<int>(sort) % 2 == 0;
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t{0});
  if (column == Column::time || column == Column::idOut) {
    // Whole-number keys read once; a missing order number stays last.
    std::vector<qint64> keys(entries.size());
    // Starts at 1 for every entry, so the time column, which leaves it untouched, is ordered by
    // its keys alone.
    std::vector<char> present(entries.size(), 1);
    for (size_t i = 0; i < entries.size(); ++i) {
      const DOrder& header = entries[i].aOrder.dOrder;
      if (column == Column::time) {
        keys[i] = OrderListTime::sortKey(header.creationdt);
      } else {
        bool ok = false;
        // " 42 " is read as 42, while an absent number becomes empty text and fails like "12A",
        // which clears the entry's present flag.
        keys[i] = header.idout.value_or(QString()).trimmed().toLongLong(&ok);
        present[i] = ok;
      }
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      // Tested before the direction is looked at, which is what keeps entries without a readable
      // number last in a descending sort too.
      if (present[a] != present[b]) return present[a] > present[b];
      // Descending swaps the operands instead of negating the result, so equal keys compare false
      // both ways, as stable_sort requires to keep ties in order.
      return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    return order;
  }
  // The spelled-out reference return type avoids copying a string at each comparison. The waiter
  // column is what remains after table and client. QString's < compares character codes, so "Zoe"
  // sorts before "adam".
  auto text = [&](size_t i) -> const QString& {
    const SOrderList& e = entries[i];
    return column == Column::table ? e.tableName : column == Column::client ? e.clientName : e.employee.fio;
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return ascending ? text(a) < text(b) : text(b) < text(a);
  });
  return order;
}

QString QuendaOrderListRules::tableOrType(const SOrderList& entry) {
  return entry.tableName.isEmpty() ? OrderOperations::typeName(entry.aOrder.dOrder.order_type) : entry.tableName;
}

bool QuendaOrderListRules::validSearch(const QString& text) {
  if (text.isEmpty()) return true;
  bool ok = false;
  text.toDouble(&ok);
  return ok;
}

std::vector<OrderListChoiceRow> QuendaOrderListRules::employeeChoices(const std::vector<SEmployee>& employees) {
  std::vector<OrderListChoiceRow> out;
  for (const SEmployee& e : employees) out.push_back({e.id, e.fio});
  return out;
}

std::vector<OrderListChoiceRow> QuendaOrderListRules::tableChoices(const std::vector<SObjectWithOrderId>& tables) {
  std::vector<OrderListChoiceRow> out;
  for (const SObjectWithOrderId& t : tables) out.push_back({t.id, orderListFilterTableText(t)});
  return out;
}

std::vector<OrderListChoiceRow> QuendaOrderListRules::typeChoices() {
  std::vector<OrderListChoiceRow> out;
  for (DOrderType type : {DOrderType::allTypes, DOrderType::tableService, DOrderType::togo, DOrderType::delivery,
                          DOrderType::pickUp, DOrderType::quickOrder, DOrderType::kiosk}) {
    // The row's id is the enum's number written as text, so whoever reads a choice back has to
    // convert it the same way.
    out.push_back({QString::number(static_cast<int>(type)), OrderOperations::typeName(type)});
  }
  return out;
}

bool QuendaOrderListRules::sideBySide(double width) { return width >= 800; }

// Equal times pass, and so does a range with an unset or invalid end, because both must be valid
// before they are compared.
std::optional<QString> QuendaOrderListRules::rangeRefusal(const QDateTime& start, const QDateTime& end) {
  if (start.isValid() && end.isValid() && end < start) return quendaText(u"quendaOrderListRangeRefused");
  return std::nullopt;
}

std::optional<SObjectWithOrderId> QuendaOrderListRules::orderTable(const SOrderList& entry,
                                                                   const std::vector<SObjectWithOrderId>& tables) {
  for (const SObjectWithOrderId& t : tables) {
    if (t.id == entry.aOrder.dOrder.objectid) {
      // The order id is written into a copy, so the caller's table list stays unchanged.
      SObjectWithOrderId found = t;
      found.order_id = entry.aOrder.dOrder.id;
      return found;
    }
  }
  return std::nullopt;
}

std::vector<QuendaOrderListRules::Action> QuendaOrderListRules::albumActions(const SOrderList& entry) {
  // Opening stands in the menu as in the portrait sheet, beside the row's own tap.
  std::vector<Action> out{Action::openOrder, Action::voidOrder, Action::reprint};
  if (entry.aOrder.dOrder.order_type == DOrderType::tableService) out.push_back(Action::transfer);
  out.push_back(Action::assign);
  return out;
}

std::vector<QuendaOrderListRules::Action> QuendaOrderListRules::portraitActions(
    const SOrderList& entry, const std::vector<SObjectWithOrderId>& tables) {
  std::vector<Action> out{Action::openOrder, Action::voidOrder};
  const std::optional<SObjectWithOrderId> table = orderTable(entry, tables);
  // Goes by the listed table and not by the order type, unlike albumActions, so the two menus can
  // differ for the same order.
  if (table && table->id != u"0") out.push_back(Action::transfer);
  out.insert(out.end(), {Action::reprint, Action::assign});
  return out;
}

QString QuendaOrderListRules::actionLabel(Action action) {
  switch (action) {
    case Action::openOrder: return quendaText(u"quendaOrderListOpenOrder");
    case Action::voidOrder: return quendaText(u"quendaOrderListVoid");
    case Action::transfer: return quendaText(u"orderListLabelsTransferOrderTitle");
    case Action::reprint: return quendaText(u"orderListButtonsReprint");
    case Action::assign: return quendaText(u"orderListLabelsAssignEmployeeTitle");
  }
  return {};
}

// Payments of 20 and -20 settle, and a missing sum counts as 0. The comparison with 0 has no
// tolerance, so the running total goes through correct after each addition; in plain doubles 0.1 +
// 0.2 - 0.3 does not come out as 0.
bool QuendaOrderListRules::paymentsSettled(const AOrder& order) {
  double total = 0;
  for (const TOrderPriceType& p : order.tOrderPriceTypes) total = DecimalExtension::correct(total + p.sum.value_or(0));
  return total == 0;
}

// The order is taken by value, so the caller's order keeps its own selection and notes.
AOrder QuendaOrderListRules::voidedWithReason(AOrder order, const QString& reason) {
  for (TOrder& line : order.tOrders) {
    line.isSelected = true;
    line.note += reason;
  }
  return order;
}
