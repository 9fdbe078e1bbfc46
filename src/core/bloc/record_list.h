#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "core/forms/row_write.h"
#include "core/utils/old_utils.h"

// What a back-office list asks of its source: the search text, the columns
// filtered on with their values, the sort and how many pages are shown.
struct ListFilter {
  QString column;
  QString value;
  bool operator==(const ListFilter&) const = default;
};

struct ListQuery {
  QString search;
  std::vector<ListFilter> filters;
  QString sort;  // a sort the source offers; empty for its own order
  bool descending = false;
  int pageSize = 50;
  int pages = 1;  // the list shows pageSize * pages records
  // The columns the list shows, in the order chosen; kept for the next visit.
  QStringList columns;

  int limit() const { return pageSize * pages; }
  // The value filtered on `column`; empty when none is.
  QString filterOf(const QString& column) const {
    for (const ListFilter& filter : filters) {
      if (filter.column == column) return filter.value;
    }
    return {};
  }
  bool operator==(const ListQuery&) const = default;
};

// The records a source found for a query, and whether more lie past them.
template <typename Record>
struct ListPage {
  std::vector<Record> records;
  bool more = false;
};

// --- events ---
// The first read, and a reload the operator asks for (pull to reload).
struct RecordListLoad {};
struct RecordListSearch {
  QString text;
};
// A filter on a column; an empty value lifts it.
struct RecordListFilter {
  QString column;
  QString value;
};
struct RecordListSort {
  QString sort;
  bool descending = false;
};
// One page more, when the list was told more lie past it.
struct RecordListMore {};
// Selects the record with this id; an empty id selects none.
struct RecordListSelect {
  QString id;
};
// The named local tables changed (a pull, or an editor's write).
struct RecordListTablesChanged {
  QStringList tables;
};
// Moves the shown record at `from` to the place `to`, counted as a
// reorderable list reports a drop: the places before it, the moved record
// still among them.
struct RecordListMove {
  int from = 0;
  int to = 0;
};

// The columns the list shows, in the order chosen.
struct RecordListColumns {
  QStringList columns;
};
// The search and every filter at once, read at once without the search's
// quiet time (a search bar closed: its text and its filters gone together).
struct RecordListNarrow {
  QString search;
  std::vector<ListFilter> filters;
  // A sort set with them; none keeps the list's sort.
  std::optional<RecordListSort> sort;
};
// Removes the record with this id through the list's remover (`removeWith`).
struct RecordListRemove {
  QString id;
};
// Moves a row inside the record with this id (a group's own rows), through
// the list's `innerMovesWith`; `from` and `to` as the hook reads them.
struct RecordListInnerMove {
  QString id;
  int from = 0;
  int to = 0;
};

// Sets one column of the record with this id through the list's changer
// (`changeWith`); the record need not be shown.
struct RecordListChange {
  QString id;
  QString column;
  QString value;
};
// Forgets every record: the list is as it was made, its query the one it
// was made with, and a read still running shows nothing.
struct RecordListClear {};

using RecordListEvent =
    std::variant<RecordListLoad, RecordListSearch, RecordListFilter, RecordListSort, RecordListMore,
                 RecordListSelect, RecordListTablesChanged, RecordListMove, RecordListColumns, RecordListNarrow,
                 RecordListRemove, RecordListInnerMove, RecordListChange, RecordListClear>;

// loading: the first read runs and nothing is shown yet; ready: records are
// shown; empty: the read found none; failed: the read failed (`message`).
enum class RecordListStatus { loading, ready, empty, failed };

template <typename Record>
struct RecordListState {
  RecordListStatus status = RecordListStatus::loading;
  std::vector<Record> records;
  ListQuery query;
  bool more = false;
  // A read runs while records are shown (a search, a reload, a page more).
  bool refreshing = false;
  QString selected;  // the selected record's id; empty for none
  QString message;   // why the last read failed
  // Why the last move was not stored, and how many were not so far.
  QString moveFailure;
  int moveFailures = 0;
  // Why the last removal did not take, and how many did not so far, so that
  // the same refusal twice is told twice.
  QString removeFailure;
  int removeFailures = 0;
  // Why the last change did not take, of which record, and how many did not
  // so far.
  QString changeFailure;
  QString changeFailedId;
  int changeFailures = 0;
};

// One back-office list: its records as its source reads them for the
// query, with search, filters, sort, paging and one selected record, read
// again when a table it lists changes.
//
//   loading --read--> ready | empty | failed
//   any --search, filter, sort, more, reload, table change--> (refreshing) ready | empty | failed
//   ready --move--> ready (the new order shown, then stored; not stored: read again)
//   ready --remove--> (refreshing) read again | the refusal told, the records kept
//
// Only the newest read shows: one that ends after a later one began is
// dropped. A selected record that a read no longer finds is unselected.
//
// Lives as long as its screen: the screen's controller makes it with the
// source of its feature.
template <typename Record>
class RecordList : public Bloc<RecordListEvent, RecordListState<Record>> {
  using Base = Bloc<RecordListEvent, RecordListState<Record>>;
  using State = RecordListState<Record>;
  using Emit = typename Base::Emit;

 public:
  using Reader = std::function<QCoro::Task<ListPage<Record>>(ListQuery)>;
  using IdOf = std::function<QString(const Record&)>;

  static constexpr qint64 kSearchDelayMs = 300;

  // `tables`: the local tables whose change reads the list again, heard on
  // `changes` (none: only the operator reloads).
  // `searchDelayMs`: the quiet time after the last key before a search reads.
  RecordList(Reader reader, QStringList tables = {}, ChangeStreams* changes = nullptr, ListQuery query = {},
             IdOf idOf = defaultId(), QObject* parent = nullptr, qint64 searchDelayMs = kSearchDelayMs)
      : Base(initial(query), parent),
        reader_(std::move(reader)),
        firstQuery_(std::move(query)),
        idOf_(std::move(idOf)),
        tables_(std::move(tables)) {
    this->template on<RecordListLoad>(&RecordList::onLoad);
    if (searchDelayMs > 0) {
      this->template on<RecordListSearch>(&RecordList::onSearch, BlocBase::debounced(searchDelayMs));
    } else {
      this->template on<RecordListSearch>(&RecordList::onSearch);
    }
    this->template on<RecordListFilter>(&RecordList::onFilter);
    this->template on<RecordListSort>(&RecordList::onSort);
    this->template on<RecordListMore>(&RecordList::onMore, BlocBase::droppable());
    this->template on<RecordListSelect>(&RecordList::onSelect);
    this->template on<RecordListTablesChanged>(&RecordList::onTablesChanged);
    this->template on<RecordListMove>(&RecordList::onMove, BlocBase::sequential());
    this->template on<RecordListColumns>(&RecordList::onColumns);
    this->template on<RecordListNarrow>(&RecordList::onNarrow);
    this->template on<RecordListRemove>(&RecordList::onRemove, BlocBase::sequential());
    this->template on<RecordListInnerMove>(&RecordList::onInnerMove, BlocBase::sequential());
    this->template on<RecordListChange>(&RecordList::onChange);
    this->template on<RecordListClear>(&RecordList::onClear);
    if (changes && !tables_.isEmpty()) {
      QObject::connect(changes, &ChangeStreams::tablesChanged, this, [this](const QStringList& changed) {
        if (std::any_of(changed.begin(), changed.end(), [this](const QString& t) { return lists(t); }))
          this->add(RecordListTablesChanged{changed});
      });
    }
  }

  // Narrows the records of the last read to the query's search and filters
  // without reading again, for a source that reads all its records at once:
  // a search or a filter then shows at once and never fails. The whole read
  // stays kept, so lifting them shows every record again. Set before the
  // first event.
  using Narrow = std::function<bool(const Record&, const ListQuery& query)>;
  void narrowWith(Narrow narrow) { narrow_ = std::move(narrow); }
  // For a narrowing list that reads the records of one parent at a time: a
  // filter on `column` (the parent) reads again, and the records kept from
  // the last parent are narrowed by it at once, so none of them shows while
  // the new parent's are read. The search and the other filters still only
  // narrow. `narrow` holds the filter on `column` too.
  void readOnFilter(QString column) { readColumns_ << std::move(column); }

  // Stores the whole order after a move and answers its records as stored
  // (their stored places updated), or throws when it was not stored: the
  // list then reads the stored order again and says why. Without it a
  // list does not move its records.
  using StoreOrder = std::function<QCoro::Task<std::vector<Record>>(std::vector<Record> order)>;
  void orderWith(StoreOrder store) { storeOrder_ = std::move(store); }
  // A load (the first read or the operator's) shows every record while the
  // search keeps its text; a search narrows them again.
  void liftSearchOnLoad() { liftSearchOnLoad_ = true; }
  // A failed read keeps the records shown before it, with its selection:
  // the list is failed (`message` says why) and still shows the last read.
  void keepThroughFailure() { keepThroughFailure_ = true; }
  // A load (the first read or the operator's) that comes while another load
  // reads is dropped: it reads nothing and changes nothing.
  void dropLoadWhileLoading() { dropLoadWhileLoading_ = true; }

  // A load starts afresh: it first shows the loading state with no records
  // and lifts the search, the filters and the sort (the columns stay); a
  // failed one ends failed showing the records it had.
  void resetOnLoad() { resetOnLoad_ = true; }
  // A search lifts the filters and the sort: the list shows the search alone.
  void searchLiftsFilters() { searchLiftsFilters_ = true; }

  // For a narrowing list: puts the shown records in the query's sort (a
  // sort of no name keeps them in the order read). A sort then shows at
  // once without reading again.
  using Sorter = std::function<void(std::vector<Record>& shown, const ListQuery& query)>;
  void sortWith(Sorter sorter) { sorter_ = std::move(sorter); }
  // Where a move puts the moved record in the whole order, in place of
  // `moved`: answers the whole order after it.
  using Place = std::function<std::vector<Record>(const std::vector<Record>& whole, const std::vector<Record>& shown,
                                                  int from, int to)>;
  void placeMovesWith(Place place) { place_ = std::move(place); }

  // A move inside one record: answers that record with its rows moved and
  // the write that stores them. The list shows the changed record at once
  // in its place, every other record as it was, then stores it; a store that
  // fails reads the list again and says why (`moveFailure`).
  struct InnerMoved {
    Record record;
    std::function<QCoro::Task<>()> store;
  };
  using InnerMove = std::function<InnerMoved(const Record& record, int from, int to)>;
  void innerMovesWith(InnerMove move) { innerMove_ = std::move(move); }

  // A search of the text the list already searches for reads (or narrows)
  // again instead of being dropped.
  void searchAgainOnSameText() { searchAgainOnSameText_ = true; }
  // For a narrowing list that shows all its records at once: while a search
  // narrows it, a new search, a change of columns or a page more first shows
  // the first page of every record (`pageSize` of them) at once; the search
  // then narrows after its quiet time. Implies `searchAgainOnSameText`.
  void firstPageWhileNarrowed() {
    firstPageWhileNarrowed_ = true;
    searchAgainOnSameText_ = true;
  }

  // How a failure is told (a read's `message`, a move's or a removal's
  // failure); without it, in the failure's own words.
  using Describe = std::function<QString(std::exception_ptr)>;
  void describeFailuresWith(Describe describe) { describe_ = std::move(describe); }

  // Removes a record where it is stored, or throws when it was not: a
  // removal then says why (`removeFailure`) and keeps the records shown; a
  // done one reads the list again. Without it a removal does nothing.
  using Remove = std::function<QCoro::Task<>(Record record)>;
  void removeWith(Remove remove) { remove_ = std::move(remove); }

  // For a narrowing list that hides some of the records it reads unless the
  // query shows them: every read and every query is narrowed, an empty
  // query too.
  void narrowAlways() { narrowAlways_ = true; }

  // Sets one column of a record where it is stored, or throws when it was
  // not: the list then says why (`changeFailure`, of `changeFailedId`).
  // Done or not, the list is read again. Without it a change does nothing.
  using Change = std::function<QCoro::Task<>(QString id, QString column, QString value)>;
  void changeWith(Change change) { change_ = std::move(change); }

  // As the machine's own, and for a list that pages while narrowed a search
  // shows the first page at once, before its quiet time.
  void add(RecordListEvent event) {
    if (firstPageWhileNarrowed_ && std::holds_alternative<RecordListSearch>(event)) Base::add(RecordListMore{});
    Base::add(std::move(event));
  }

  // Every record of the last read, the ones a search hides included.
  const std::vector<Record>& whole() const { return narrow_ ? all_ : this->state().records; }

  // `whole` after moving the shown record at `from` to `to` (as a move
  // event counts it): records a search hides keep their places. Indexes out
  // of the shown ones leave the order as it is.
  static std::vector<Record> moved(const std::vector<Record>& whole, const std::vector<Record>& shown, int from,
                                   int to, const IdOf& idOf) {
    const int count = static_cast<int>(shown.size());
    if (from < 0 || from >= count || to < 0 || to > count) return whole;
    const int place = from < to ? to - 1 : to;
    if (place == from) return whole;
    const Record moving = shown[static_cast<std::size_t>(from)];
    std::vector<Record> others = shown;
    others.erase(others.begin() + from);
    std::vector<Record> order;
    for (const Record& record : whole) {
      if (idOf(record) != idOf(moving)) order.push_back(record);
    }
    const auto at = [&](const Record& wanted) {
      return std::find_if(order.begin(), order.end(), [&](const Record& r) { return idOf(r) == idOf(wanted); });
    };
    // Before the shown record it lands on, or after the last shown one.
    if (place < static_cast<int>(others.size())) {
      order.insert(at(others[static_cast<std::size_t>(place)]), moving);
    } else {
      order.insert(std::next(at(others.back())), moving);
    }
    return order;
  }

  const QStringList& tables() const { return tables_; }
  const IdOf& idOf() const { return idOf_; }
  // The selected record, or null.
  const Record* selectedRecord() const {
    const State& now = this->state();
    for (const Record& record : now.records) {
      if (!now.selected.isEmpty() && idOf_(record) == now.selected) return &record;
    }
    return nullptr;
  }

  static IdOf defaultId() {
    if constexpr (requires(const Record& r) { QString(r.id); }) {
      return [](const Record& record) { return QString(record.id); };
    } else {
      return [](const Record&) { return QString(); };
    }
  }

 private:
  static State initial(ListQuery query) {
    State state;
    state.query = std::move(query);
    return state;
  }

  bool lists(const QString& table) const { return tables_.contains(table, Qt::CaseInsensitive); }

  QCoro::Task<> onLoad(const RecordListLoad&, Emit& emitter) {
    if (dropLoadWhileLoading_ && loading_) co_return;
    loading_ = true;
    ListQuery query = emitter.state().query;
    if (liftSearchOnLoad_ || resetOnLoad_) query.search.clear();
    std::vector<Record> before;
    if (resetOnLoad_) {
      before = whole();
      query.filters.clear();
      query.sort.clear();
      query.descending = false;
      State fresh = initial(query);
      fresh.moveFailure = emitter.state().moveFailure;
      fresh.moveFailures = emitter.state().moveFailures;
      fresh.removeFailure = emitter.state().removeFailure;
      fresh.removeFailures = emitter.state().removeFailures;
      all_.clear();
      emitter(std::move(fresh));
    }
    co_await read(std::move(query), emitter);
    if (!emitter.isActive()) co_return;
    loading_ = false;
    if (resetOnLoad_ && emitter.state().status == RecordListStatus::failed) {
      State next = emitter.state();
      if (narrow_) {
        all_ = std::move(before);
        shown(next);
      } else {
        next.records = std::move(before);
      }
      next.status = RecordListStatus::failed;
      emitter(std::move(next));
    }
  }
  QCoro::Task<> onSearch(const RecordListSearch& event, Emit& emitter) {
    ListQuery query = emitter.state().query;
    if (query.search == event.text && !searchAgainOnSameText_) co_return;
    query.search = event.text;
    query.pages = 1;
    if (searchLiftsFilters_) {
      query.filters.clear();
      query.sort.clear();
      query.descending = false;
    }
    if (narrow_) {
      co_await narrowTo(std::move(query), emitter);
      co_return;
    }
    co_await read(std::move(query), emitter);
  }
  QCoro::Task<> narrowTo(ListQuery query, Emit& emitter) {
    State next = emitter.state();
    next.query = std::move(query);
    // A read still running narrows by the new query when it ends.
    if (next.status != RecordListStatus::loading && next.status != RecordListStatus::failed) shown(next);
    emitter(std::move(next));
    co_return;
  }
  QCoro::Task<> onFilter(const RecordListFilter& event, Emit& emitter) {
    ListQuery query = emitter.state().query;
    std::erase_if(query.filters, [&](const ListFilter& f) { return f.column == event.column; });
    if (!event.value.isEmpty()) query.filters.push_back({event.column, event.value});
    query.pages = 1;
    if (narrow_ && !readColumns_.contains(event.column)) {
      co_await narrowTo(std::move(query), emitter);
      co_return;
    }
    co_await read(std::move(query), emitter);
  }
  QCoro::Task<> onSort(const RecordListSort& event, Emit& emitter) {
    ListQuery query = emitter.state().query;
    query.sort = event.sort;
    query.descending = event.descending;
    if (narrow_ && sorter_) {
      co_await narrowTo(std::move(query), emitter);
      co_return;
    }
    co_await read(std::move(query), emitter);
  }
  QCoro::Task<> onMore(const RecordListMore&, Emit& emitter) {
    if (firstPageWhileNarrowed_) {
      firstPage(emitter);
      co_return;
    }
    if (!emitter.state().more) co_return;
    ListQuery query = emitter.state().query;
    ++query.pages;
    co_await read(std::move(query), emitter);
  }
  QCoro::Task<> onSelect(const RecordListSelect& event, Emit& emitter) {
    State next = emitter.state();
    next.selected = event.id;
    emitter(std::move(next));
    co_return;
  }
  // The first page of every record, when a search shows fewer.
  void firstPage(Emit& emitter) {
    if (!narrow_) return;
    const State& now = emitter.state();
    if (now.status != RecordListStatus::ready && now.status != RecordListStatus::empty) return;
    if (now.records.size() >= all_.size()) return;
    State next = now;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(next.query.pageSize, 0)),
                                                    all_.size());
    next.records.assign(all_.begin(), all_.begin() + static_cast<std::ptrdiff_t>(count));
    settled(next);
    emitter(std::move(next));
  }
  QCoro::Task<> onColumns(const RecordListColumns& event, Emit& emitter) {
    if (firstPageWhileNarrowed_) firstPage(emitter);
    State next = emitter.state();
    next.query.columns = event.columns;
    emitter(std::move(next));
    co_return;
  }
  QCoro::Task<> onNarrow(const RecordListNarrow& event, Emit& emitter) {
    ListQuery query = emitter.state().query;
    query.search = event.search;
    query.filters = event.filters;
    query.pages = 1;
    if (event.sort) {
      query.sort = event.sort->sort;
      query.descending = event.sort->descending;
    }
    if (narrow_ && readColumns_.isEmpty() && (!event.sort || sorter_)) {
      co_await narrowTo(std::move(query), emitter);
      co_return;
    }
    co_await read(std::move(query), emitter);
  }
  QString told(std::exception_ptr failure) const { return describe_ ? describe_(failure) : failureText(failure); }
  QCoro::Task<> onRemove(const RecordListRemove& event, Emit& emitter) {
    if (!remove_) co_return;
    const std::vector<Record>& records = whole();
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const Record& record) { return idOf_(record) == event.id; });
    if (found == records.end()) co_return;
    const Record removed = *found;
    {
      State next = emitter.state();
      next.refreshing = true;
      emitter(std::move(next));
    }
    std::exception_ptr failure;
    try {
      co_await remove_(removed);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!emitter.isActive()) co_return;
    if (!failure) {
      co_await read(emitter.state().query, emitter);
      co_return;
    }
    State next = emitter.state();
    next.refreshing = false;
    next.removeFailure = told(failure);
    ++next.removeFailures;
    emitter(std::move(next));
  }
  QCoro::Task<> onChange(const RecordListChange& event, Emit& emitter) {
    if (!change_) co_return;
    const QString id = event.id;
    std::exception_ptr failure;
    try {
      co_await change_(id, event.column, event.value);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!emitter.isActive()) co_return;
    if (failure) {
      State next = emitter.state();
      next.changeFailure = told(failure);
      next.changeFailedId = id;
      ++next.changeFailures;
      emitter(std::move(next));
    }
    co_await read(emitter.state().query, emitter);
  }
  QCoro::Task<> onClear(const RecordListClear&, Emit& emitter) {
    ++reads_;
    loading_ = false;
    all_.clear();
    emitter(initial(firstQuery_));
    co_return;
  }
  QCoro::Task<> onTablesChanged(const RecordListTablesChanged&, Emit& emitter) {
    // Nothing is shown before the first read; that read finds the change.
    if (emitter.state().status == RecordListStatus::loading) co_return;
    co_await read(emitter.state().query, emitter);
  }

  QCoro::Task<> onMove(const RecordListMove& event, Emit& emitter) {
    if (!storeOrder_ || emitter.state().status != RecordListStatus::ready) co_return;
    State next = emitter.state();
    std::vector<Record> order = place_ ? place_(whole(), next.records, event.from, event.to)
                                       : moved(whole(), next.records, event.from, event.to, idOf_);
    showOrder(next, order);
    emitter(std::move(next));
    std::vector<Record> stored;
    std::exception_ptr failure;
    try {
      stored = co_await storeOrder_(std::move(order));
    } catch (...) {
      failure = std::current_exception();
    }
    if (!emitter.isActive()) co_return;
    if (!failure) {
      // The next move compares with what is stored now.
      next = emitter.state();
      showOrder(next, std::move(stored));
      emitter(std::move(next));
      co_return;
    }
    co_await read(emitter.state().query, emitter);
    if (!emitter.isActive()) co_return;
    next = emitter.state();
    next.moveFailure = told(failure);
    ++next.moveFailures;
    emitter(std::move(next));
  }
  QCoro::Task<> onInnerMove(const RecordListInnerMove& event, Emit& emitter) {
    if (!innerMove_ || emitter.state().status != RecordListStatus::ready) co_return;
    const std::vector<Record>& records = whole();
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const Record& record) { return idOf_(record) == event.id; });
    if (found == records.end()) co_return;
    InnerMoved changed = innerMove_(*found, event.from, event.to);
    State next = emitter.state();
    const auto replace = [&](std::vector<Record>& list) {
      for (Record& record : list) {
        if (idOf_(record) == event.id) record = changed.record;
      }
    };
    replace(next.records);
    if (narrow_) replace(all_);
    emitter(std::move(next));
    if (!changed.store) co_return;
    std::exception_ptr failure;
    try {
      co_await changed.store();
    } catch (...) {
      failure = std::current_exception();
    }
    if (!emitter.isActive() || !failure) co_return;
    co_await read(emitter.state().query, emitter);
    if (!emitter.isActive()) co_return;
    next = emitter.state();
    next.moveFailure = told(failure);
    ++next.moveFailures;
    emitter(std::move(next));
  }
  void showOrder(State& next, std::vector<Record> order) {
    if (!narrow_) {
      next.records = std::move(order);
      return;
    }
    all_ = std::move(order);
    shown(next);
  }

  QCoro::Task<> read(ListQuery query, Emit& emitter) {
    const std::uint64_t mine = ++reads_;
    {
      State next = emitter.state();
      next.query = query;
      next.refreshing = next.status != RecordListStatus::loading;
      if (!readColumns_.isEmpty() && next.status != RecordListStatus::loading &&
          next.status != RecordListStatus::failed)
        shown(next);
      emitter(std::move(next));
    }
    ListPage<Record> page;
    std::exception_ptr failure;
    try {
      page = co_await reader_(query);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!emitter.isActive() || mine != reads_) co_return;
    State next = emitter.state();
    next.refreshing = false;
    if (failure) {
      next.status = RecordListStatus::failed;
      next.message = told(failure);
      if (!keepThroughFailure_) {
        next.records.clear();
        all_.clear();
        next.more = false;
        next.selected.clear();
      }
      emitter(std::move(next));
      co_return;
    }
    next.message.clear();
    next.more = page.more;
    if (narrow_) {
      all_ = std::move(page.records);
      shown(next);
    } else {
      next.records = std::move(page.records);
      settled(next);
    }
    emitter(std::move(next));
  }

  // The kept records that `next`'s query leaves, with its status and selection.
  void shown(State& next) const {
    next.records.clear();
    const bool narrowing = narrowAlways_ || !next.query.search.isEmpty() || !next.query.filters.empty() ||
                           !readColumns_.isEmpty();
    for (const Record& record : all_) {
      if (!narrowing || narrow_(record, next.query)) next.records.push_back(record);
    }
    if (sorter_) sorter_(next.records, next.query);
    settled(next);
  }
  void settled(State& next) const {
    next.status = next.records.empty() ? RecordListStatus::empty : RecordListStatus::ready;
    const bool stillThere = std::any_of(next.records.begin(), next.records.end(),
                                        [&](const Record& r) { return idOf_(r) == next.selected; });
    if (!stillThere) next.selected.clear();
  }

  Reader reader_;
  ListQuery firstQuery_;
  IdOf idOf_;
  Narrow narrow_;
  StoreOrder storeOrder_;
  bool liftSearchOnLoad_ = false;
  bool keepThroughFailure_ = false;
  bool dropLoadWhileLoading_ = false;
  bool searchAgainOnSameText_ = false;
  bool firstPageWhileNarrowed_ = false;
  bool resetOnLoad_ = false;
  bool searchLiftsFilters_ = false;
  Sorter sorter_;
  Place place_;
  InnerMove innerMove_;
  Remove remove_;
  Change change_;
  bool narrowAlways_ = false;
  Describe describe_;
  bool loading_ = false;  // a load reads
  QStringList tables_;
  QStringList readColumns_;
  std::vector<Record> all_;  // as the last read found them
  std::uint64_t reads_ = 0;
};
