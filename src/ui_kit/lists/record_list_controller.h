#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/bloc/record_list.h"
#include "ui_kit/record_list_model.h"

// The query of a list as its page shows it.
struct ListQueryView {
  Q_GADGET
  QML_VALUE_TYPE(listQueryView)
  Q_PROPERTY(QString search MEMBER search)
  Q_PROPERTY(QString sort MEMBER sort)
  Q_PROPERTY(bool descending MEMBER descending)
  Q_PROPERTY(int filters MEMBER filters)
  Q_PROPERTY(int pages MEMBER pages)

 public:
  QString search;
  QString sort;
  bool descending = false;
  int filters = 0;  // how many filters hold
  int pages = 1;
};

// Where a list stands for a page that tells only three states: `loading`
// while a read runs (a read again over shown records included), `loaded`
// once it read, records or none, and `failed` when its read failed.
template <typename Shown, typename Record>
Shown listStandingOf(const RecordListState<Record>& state, Shown loading, Shown loaded, Shown failed) {
  if (state.refreshing) return loading;
  switch (state.status) {
    case RecordListStatus::ready:
    case RecordListStatus::empty:
      return loaded;
    case RecordListStatus::failed:
      return failed;
    case RecordListStatus::loading:
      break;
  }
  return loading;
}

// The QML face of one back-office list machine (RecordList): its rows, its
// status, its query and its selected row, and the operator's search, filter,
// sort, page-more, reload and selection. RecordListBinding below binds it to
// a machine of one record type.
//
// Lives as long as its page.
class RecordListController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by a list's screen over its list machine")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString message READ message NOTIFY stateChanged)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY stateChanged)
  Q_PROPERTY(bool more READ more NOTIFY stateChanged)
  Q_PROPERTY(ListQueryView query READ query NOTIFY stateChanged)
  // The selected row's position; -1 when none is selected.
  Q_PROPERTY(int selected READ selected NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

 public:
  enum class Status { Loading, Ready, Empty, Failed };
  Q_ENUM(Status)

  Status status() const { return status_; }
  QString message() const { return message_; }
  bool refreshing() const { return refreshing_; }
  bool more() const { return more_; }
  ListQueryView query() const { return query_; }
  int selected() const { return selected_; }
  virtual QAbstractItemModel* rows() = 0;

  Q_INVOKABLE virtual void reload() = 0;
  Q_INVOKABLE virtual void search(const QString& text) = 0;
  Q_INVOKABLE virtual void filter(const QString& column, const QString& value) = 0;
  Q_INVOKABLE virtual void sortBy(const QString& sort, bool descending) = 0;
  Q_INVOKABLE virtual void loadMore() = 0;
  Q_INVOKABLE virtual void select(int row) = 0;

 signals:
  void stateChanged();
  // The operator tapped a row (open its editor) or the add action.
  void opened(int row);
  void adding();

 public:
  Q_INVOKABLE void open(int row) { emit opened(row); }
  Q_INVOKABLE void add() { emit adding(); }

 protected:
  explicit RecordListController(QObject* parent = nullptr) : QObject(parent) {}
  void show(Status status, QString message, bool refreshing, bool more, ListQueryView query, int selected);

 private:
  Status status_ = Status::Loading;
  QString message_;
  bool refreshing_ = false;
  bool more_ = false;
  ListQueryView query_;
  int selected_ = -1;
};

// A list machine of `Record`s shown as rows of the Q_GADGET `Row`, which
// `toRow` makes of each record.
template <typename Record, typename Row>
class RecordListBinding : public RecordListController {
 public:
  using ToRow = std::function<Row(const Record&)>;

  RecordListBinding(std::shared_ptr<RecordList<Record>> list, ToRow toRow, QObject* parent = nullptr)
      : RecordListController(parent), list_(std::move(list)), toRow_(std::move(toRow)) {
    subscription_ = list_->onState([this](const RecordListState<Record>& state) { showState(state); });
    showState(list_->state());
  }

  RecordList<Record>& list() { return *list_; }
  const std::vector<Record>& records() const { return list_->state().records; }
  // The record of a row, or null.
  const Record* recordAt(int row) const {
    const auto& all = list_->state().records;
    return row >= 0 && row < static_cast<int>(all.size()) ? &all[static_cast<std::size_t>(row)] : nullptr;
  }

  QAbstractItemModel* rows() override { return &rows_; }
  const std::vector<Row>& shownRows() const { return rows_.records(); }
  // Makes the rows again, for rows that show more than their records hold
  // (a tick the screen keeps) when that changed.
  void reshow() { showState(list_->state()); }
  void reload() override { list_->add(RecordListLoad{}); }
  void search(const QString& text) override { list_->add(RecordListSearch{text}); }
  void filter(const QString& column, const QString& value) override {
    list_->add(RecordListFilter{column, value});
  }
  void sortBy(const QString& sort, bool descending) override { list_->add(RecordListSort{sort, descending}); }
  void loadMore() override { list_->add(RecordListMore{}); }
  void select(int row) override {
    const Record* record = recordAt(row);
    list_->add(RecordListSelect{record ? list_->idOf()(*record) : QString()});
  }

 private:
  void showState(const RecordListState<Record>& state) {
    std::vector<Row> rows;
    rows.reserve(state.records.size());
    int selected = -1;
    const auto& idOf = list_->idOf();
    for (std::size_t i = 0; i < state.records.size(); ++i) {
      rows.push_back(toRow_(state.records[i]));
      if (!state.selected.isEmpty() && idOf(state.records[i]) == state.selected)
        selected = static_cast<int>(i);
    }
    rows_.updateRecords(std::move(rows));
    ListQueryView query;
    query.search = state.query.search;
    query.sort = state.query.sort;
    query.descending = state.query.descending;
    query.filters = static_cast<int>(state.query.filters.size());
    query.pages = state.query.pages;
    // A list that kept its last read through a failure goes on showing it.
    Status status = static_cast<Status>(state.status);
    if (state.status == RecordListStatus::failed && !state.records.empty()) status = Status::Ready;
    show(status, state.message, state.refreshing, state.more, query, selected);
  }

  std::shared_ptr<RecordList<Record>> list_;
  ToRow toRow_;
  RecordListModel<Row> rows_;
  Subscription subscription_;
};
