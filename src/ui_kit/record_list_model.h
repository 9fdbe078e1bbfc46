#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QMetaProperty>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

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

 protected:
  int size() const override { return static_cast<int>(records_.size()); }
  const void* recordAt(int row) const override { return &records_[static_cast<std::size_t>(row)]; }

 private:
  std::vector<Record> records_;
};
