/*
 * Turns the bloc's order list state into table rows, and the user's typing and taps into events
 * for that bloc. refresh() is where the rows are rebuilt; it keeps the list it built them from in
 * shown_, and openRow() finds its entry in that same list rather than in the bloc's current state.
 * The detail route and the filter dialog hold the bloc weakly, so an answer that comes after the
 * bloc is gone is dropped.
 */
#include "display/order_list/dravon/dravon_order_list.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "display/order_list/dravon/dravon_filters_dialog.h"
#include "domain/order_list/dravon_order_rules.h"
#include "display/order_list/dravon/dravon_routes.h"
#include "display/order_list/order_list_logging.h"
#include "domain/navigation/navigator.h"

DravonOrderListController::DravonOrderListController(Services services, QObject* parent)
    : BlocController(*services.bloc, parent), s_(std::move(services)) {
  // The bloc may already be completed, in which case the rows must be built now rather than at its
  // next change.
  refresh();
}

bool DravonOrderListController::arrowUp(OrderListSortField field) const {
  // False covers two cases: this column sorts descending, or the list is sorted by the other
  // column.
  const OrderListState& st = s_.bloc->state();
  return st.sortField == field && st.sortDirection == OrderListSortDirection::asc;
}

void DravonOrderListController::refresh() {
  const OrderListState& st = s_.bloc->state();
  // Until a load completes, the previous rows stay in place, still matching shown_.
  if (st.status != OrderListBlocStatus::completed) return;
  // The lists are compared by pointer, not by content, so a state change that touches neither list
  // nor sort leaves the model alone.
  if (shown_ == st.sOrderList && shownField_ == st.sortField && shownDirection_ == st.sortDirection) return;
  shown_ = st.sOrderList;
  shownField_ = st.sortField;
  shownDirection_ = st.sortDirection;
  const VenueDateTimeFormat format(s_.datePattern ? s_.datePattern() : QString(),
                                   s_.timePattern ? s_.timePattern() : QString(),
                                   s_.locale ? s_.locale() : QStringLiteral("en"));
  std::vector<DravonOrderRow> rows;
  const std::vector<SOrderList>& entries = *st.sOrderList;
  // sorted() yields positions in the unsorted list; each row keeps its own as `entry`, so the top
  // row may well carry entry 7.
  for (size_t i : DravonOrderRules::sorted(entries, st.sortField, st.sortDirection)) {
    const DravonOrderRules::Row r = DravonOrderRules::row(entries[i], format, s_.formatPrice);
    rows.push_back({r.time, r.date, r.number, r.source, r.amount, r.status.text, static_cast<int>(r.status.tone),
                    r.employee, i});
  }
  rows_.setRecords(std::move(rows));
}

void DravonOrderListController::changeSearch(const QString& text) {
  if (text != searchText_) {
    searchText_ = text;
    emit searchChanged();
  }
  // Sent even when the text is unchanged; only the signal is held back.
  s_.bloc->add(OrderListOrderIdSelected{text});
}

void DravonOrderListController::enterSearchMode() {
  searchMode_ = true;
  emit searchChanged();
}

void DravonOrderListController::resetPage(bool reload) {
  // Has to look at searchText_ before it is cleared below; with no search active there is no
  // filter to lift.
  if (!searchText_.isEmpty()) s_.bloc->add(OrderListOrderIdSelected{QString()});
  if (reload) s_.bloc->add(OrderListLoad{});
  searchText_.clear();
  searchMode_ = false;
  emit searchChanged();
}

void DravonOrderListController::tapSort(int field) {
  s_.bloc->add(OrderListSortChanged{field == 1 ? OrderListSortField::total : OrderListSortField::time});
}

void DravonOrderListController::openRow(int row) {
  // shown_ is null until the first completed state has been taken over.
  if (row < 0 || row >= rows_.rowCount() || !shown_ || !s_.navigator) return;
  const DravonOrderRow& shown = rows_.records().at(static_cast<size_t>(row));
  const SOrderList& entry = shown_->at(shown.entry);
  YorvDetailOrderRouteArgs args;
  DravonOrderRules::Row r;
  r.date = shown.date;
  r.time = shown.time;
  args.dateTime = DravonOrderRules::detailDateTime(r);
  args.orderList = entry;
  args.tOrderList = entry.aOrder.tOrders;
  // Ids are text but compared as numbers, so "9" comes before "10"; an id that is no number counts
  // as 0.
  std::stable_sort(args.tOrderList.begin(), args.tOrderList.end(),
                   [](const TOrder& a, const TOrder& b) { return a.id.toLongLong() < b.id.toLongLong(); });
  Navigator* navigator = s_.navigator;
  std::weak_ptr<OrderListBloc> bloc = s_.bloc;
  spawnGuarded(
      [navigator, bloc, args]() -> QCoro::Task<> {
        const std::optional<QVariant> voided = co_await navigator->openForResult(routeTo(args));
        // However the detail closed, its order may have changed.
        if (voided && voided->toBool()) qCDebug(lcDisplayOrderList) << "the order detail closed after its void";
        if (const std::shared_ptr<OrderListBloc> held = bloc.lock()) held->add(OrderListLoad{});
      },
      lcDisplayOrderList(), QStringLiteral("DravonOrderList"), QStringLiteral("openRow"));
}

void DravonOrderListController::openFilters() {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host) return;
  DravonFiltersDialog::Services f;
  std::weak_ptr<OrderListBloc> weak = s_.bloc;
  f.apply = [weak](OrderListFiltersChanged filters) {
    if (const std::shared_ptr<OrderListBloc> bloc = weak.lock()) bloc->add(std::move(filters));
  };
  f.reset = [weak] {
    if (const std::shared_ptr<OrderListBloc> bloc = weak.lock()) bloc->add(OrderResetFilters{});
  };
  f.now = s_.now;
  f.datePattern = VenueDateTimeFormat::datePatternOf(s_.datePattern ? s_.datePattern() : QString());
  f.locale = s_.locale ? s_.locale() : QStringLiteral("en");
  host->raise(std::make_shared<DravonFiltersDialog>(s_.bloc->state(), std::move(f)));
}

void DravonOrderListController::openDrawer() {
  if (s_.openDrawer) s_.openDrawer();
}
