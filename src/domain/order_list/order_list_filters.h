#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

#include "data/models/order_header.h"
#include "domain/order_list/order_list_types.h"

// The filter record of the order list: the value its filter dialog edits and
// the event that sets every filter of the list at once. Every field takes part
// in the equality.
struct OrderListFiltersChanged {
  QString selectedEmployeeId;
  QString selectedPriceTypeId;
  QString selectedTableId;
  QString selectedOrderIdOut;
  SortType selectedSort = SortType::descending;
  QDateTime selectedStartDateTime;
  QDateTime selectedEndDateTime;
  DOrderType selectedOrderType = DOrderType::allTypes;
  OrderListType selectedOrderListFilter = OrderListType::open;
  OrderListSortField sortField = OrderListSortField::time;
  OrderListSortDirection sortDirection = OrderListSortDirection::desc;

  // The fields a copy may change; an absent one keeps its value. The local
  // sort is always carried over.
  struct Changes {
    std::optional<QString> selectedEmployeeId;
    std::optional<QString> selectedPriceTypeId;
    std::optional<QString> selectedTableId;
    std::optional<QString> selectedOrderIdOut;
    std::optional<SortType> selectedSort;
    std::optional<QDateTime> selectedStartDateTime;
    std::optional<QDateTime> selectedEndDateTime;
    std::optional<DOrderType> selectedOrderType;
    std::optional<OrderListType> selectedOrderListFilter;
  };

  OrderListFiltersChanged copyWith(const Changes& changes) const;
  bool operator==(const OrderListFiltersChanged& other) const = default;
};

// The filter record that the filter components edit together; listeners hear
// of a change only when the record really changed.
class SelectedFilters : public QObject {
  Q_OBJECT

 public:
  explicit SelectedFilters(OrderListFiltersChanged filters = {}, QObject* parent = nullptr)
      : QObject(parent), filters_(std::move(filters)) {}

  const OrderListFiltersChanged& filters() const { return filters_; }
  // Applies the changes; equal values notify nobody.
  void updateFilter(const OrderListFiltersChanged::Changes& changes);

 signals:
  void changed();

 private:
  OrderListFiltersChanged filters_;
};
