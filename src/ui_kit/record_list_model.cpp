#include "ui_kit/record_list_model.h"

RecordListModelBase::RecordListModelBase(const QMetaObject& record, QObject* parent)
    : QAbstractListModel(parent), record_(record) {}

int RecordListModelBase::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : size(); }

// Roles start at Qt::UserRole in the order of the record's properties, a
// base record's first (a row that extends a shared row shows both).
QVariant RecordListModelBase::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.parent().isValid() || index.row() >= size()) return {};
  const int property = role - Qt::UserRole;
  if (role < Qt::UserRole || property >= record_.propertyCount()) return {};
  return record_.property(property).readOnGadget(recordAt(index.row()));
}

QHash<int, QByteArray> RecordListModelBase::roleNames() const {
  QHash<int, QByteArray> names;
  for (int i = 0; i < record_.propertyCount(); ++i) {
    names.insert(Qt::UserRole + i, QByteArray(record_.property(i).name()));
  }
  return names;
}

QVariantMap RecordListModelBase::get(int row) const {
  QVariantMap fields;
  if (row < 0 || row >= size()) return fields;
  for (int i = 0; i < record_.propertyCount(); ++i) {
    const QMetaProperty field = record_.property(i);
    fields.insert(QString::fromLatin1(field.name()), field.readOnGadget(recordAt(row)));
  }
  return fields;
}

void RecordListModelBase::noteChangedFields(const void* before, const void* after,
                                            ChangedFields& fields) const {
  const int count = record_.propertyCount();
  if (count > 64) {
    fields.all = true;
    return;
  }
  for (int i = 0; i < count; ++i) {
    const quint64 bit = quint64(1) << i;
    if (fields.bits & bit) continue;
    const QMetaProperty field = record_.property(i);
    // A field type without an equality reads as changed: a redraw too many,
    // never one too few.
    if (field.readOnGadget(before) != field.readOnGadget(after)) fields.bits |= bit;
  }
}

void RecordListModelBase::changedRows(int first, int last, const ChangedFields& fields) {
  QList<int> roles;
  if (!fields.all) {
    for (int i = 0; i < 64; ++i) {
      if (fields.bits & (quint64(1) << i)) roles.push_back(Qt::UserRole + i);
    }
  }
  emit dataChanged(index(first), index(last), roles);
}
