#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <utility>
#include <vector>

// The list model of every screen's lists: one row per record, one role per
// field. Records are Q_GADGET structs; their Q_PROPERTY names are the role
// names a delegate binds to ("model.desc", or "desc" as a required property).
class RecordListModelBase : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

 public:
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  // The fields of row `row` by name, for QML that reads a row outside a
  // delegate (a drop-down's closed face); empty past the end.
  Q_INVOKABLE QVariantMap get(int row) const;

 signals:
  void countChanged();

 protected:
  RecordListModelBase(const QMetaObject& record, QObject* parent);

  virtual int size() const = 0;
  virtual const void* recordAt(int row) const = 0;
  // Wraps a whole replacement of the records, so that views rebuild once.
  template <typename Replace>
  void reset(Replace&& replace) {
    const int before = size();
    beginResetModel();
    std::forward<Replace>(replace)();
    endResetModel();
    if (size() != before) emit countChanged();
  }
  // The fields that differ over a run of changed rows, one bit per role;
  // `all` when a record has more fields than bits.
  struct ChangedFields {
    quint64 bits = 0;
    bool all = false;
  };
  // Adds the fields in which two records of this model's type differ.
  void noteChangedFields(const void* before, const void* after, ChangedFields& fields) const;
  // Tells the views of rows [first, last] changed in place in `fields`, and
  // of rows added or dropped at the end, so that they redraw those only.
  void changedRows(int first, int last, const ChangedFields& fields);
  void beginAppend(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
  void endAppend() {
    endInsertRows();
    emit countChanged();
  }
  void beginDropTail(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
  void endDropTail() {
    endRemoveRows();
    emit countChanged();
  }

 private:
  const QMetaObject& record_;
};

template <typename Record>
class RecordListModel : public RecordListModelBase {
 public:
  explicit RecordListModel(QObject* parent = nullptr) : RecordListModelBase(Record::staticMetaObject, parent) {}

  const std::vector<Record>& records() const { return records_; }
  void setRecords(std::vector<Record> records) {
    reset([&] { records_ = std::move(records); });
  }
  // The same for records that compare by value: rows that stay equal keep
  // their delegates, changed rows are redrawn, rows beyond the old count are
  // inserted and rows beyond the new count removed. A change names the fields
  // that differ, so that a delegate re-reads only the bindings on those.
  void updateRecords(std::vector<Record> records) {
    const int common = static_cast<int>(std::min(records.size(), records_.size()));
    // Runs of changed rows, announced once every row holds its new record.
    struct Run {
      int first;
      int last;
      ChangedFields fields;
    };
    std::vector<Run> runs;
    for (int row = 0; row < common; ++row) {
      const auto at = static_cast<std::size_t>(row);
      if (records_[at] == records[at]) continue;
      if (runs.empty() || runs.back().last != row - 1) runs.push_back({row, row, {}});
      runs.back().last = row;
      noteChangedFields(&records_[at], &records[at], runs.back().fields);
      records_[at] = std::move(records[at]);
    }
    for (const Run& run : runs) changedRows(run.first, run.last, run.fields);
    const int wanted = static_cast<int>(records.size());
    const int held = static_cast<int>(records_.size());
    if (wanted > held) {
      beginAppend(held, wanted - 1);
      for (int row = held; row < wanted; ++row) records_.push_back(std::move(records[static_cast<std::size_t>(row)]));
      endAppend();
    } else if (wanted < held) {
      beginDropTail(wanted, held - 1);
      records_.resize(records.size());
      endDropTail();
    }
  }

  // One record replaced in place, announced with the fields that differ.
  void updateRecord(int row, Record record) {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || at >= records_.size() || records_[at] == record) return;
    ChangedFields fields;
    noteChangedFields(&records_[at], &record, fields);
    records_[at] = std::move(record);
    changedRows(row, row, fields);
  }

 protected:
  int size() const override { return static_cast<int>(records_.size()); }
  const void* recordAt(int row) const override { return &records_[static_cast<std::size_t>(row)]; }

 private:
  std::vector<Record> records_;
};
