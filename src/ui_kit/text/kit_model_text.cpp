/*
 * Copies one model value into the target's "text" property. The setters and the model's signals
 * lead to fill(), which reads the current target, model, row and role id. findRole() must run
 * before it whenever the model or the role name changes, as fill() relies on the cached id.
 */
#include "ui_kit/text/kit_model_text.h"

#include <QVariant>

KitModelText::KitModelText(QObject* parent) : QObject(parent) {}

void KitModelText::setTarget(QObject* target) {
  if (target_ == target) return;
  target_ = target;
  fill();
  emit targetChanged();
}

void KitModelText::setModel(QAbstractItemModel* model) {
  if (model_ == model) return;
  // Links to the former model must go first, or its signals would go on causing refills.
  for (const QMetaObject::Connection& connection : watched_) disconnect(connection);
  watched_.clear();
  model_ = model;
  if (model_) {
    watched_ << connect(model_, &QAbstractItemModel::dataChanged, this, &KitModelText::changed);
    // Whatever moves rows can put another record at this row.
    watched_ << connect(model_, &QAbstractItemModel::modelReset, this, [this] {
      // A reset can bring other role names, so the id is looked up again before the text is read.
      findRole();
      fill();
    });
    watched_ << connect(model_, &QAbstractItemModel::layoutChanged, this, &KitModelText::fill);
    watched_ << connect(model_, &QAbstractItemModel::rowsInserted, this, &KitModelText::fill);
    watched_ << connect(model_, &QAbstractItemModel::rowsRemoved, this, &KitModelText::fill);
    watched_ << connect(model_, &QAbstractItemModel::rowsMoved, this, &KitModelText::fill);
    // By the time destroyed is emitted the QPointer reads null, so fill() clears the text.
    watched_ << connect(model_, &QObject::destroyed, this, &KitModelText::fill);
  }
  findRole();
  fill();
  emit modelChanged();
}

void KitModelText::setRow(int row) {
  if (row_ == row) return;
  row_ = row;
  fill();
  emit rowChanged();
}

void KitModelText::setRole(const QString& role) {
  if (role_ == role) return;
  role_ = role;
  findRole();
  fill();
  emit roleChanged();
}

// The id stays -1 when there is no model or no such name, and fill() then writes an empty text.
void KitModelText::findRole() {
  roleId_ = -1;
  if (!model_) return;
  const QByteArray name = role_.toUtf8();
  const QHash<int, QByteArray> roles = model_->roleNames();
  for (auto it = roles.constBegin(); it != roles.constEnd(); ++it) {
    if (it.value() == name) {
      roleId_ = it.key();
      return;
    }
  }
}

void KitModelText::fill() {
  if (!target_) return;
  QString text;
  if (model_ && roleId_ >= 0 && row_ >= 0 && row_ < model_->rowCount())
    text = model_->data(model_->index(row_, 0), roleId_).toString();
  // Written only when it differs: an equal text would still be laid out anew.
  if (target_->property("text").toString() != text) target_->setProperty("text", text);
}

void KitModelText::changed(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
  if (row_ < first.row() || row_ > last.row()) return;
  // An empty role list in dataChanged means that all roles may have changed.
  if (!roles.isEmpty() && !roles.contains(roleId_)) return;
  fill();
}
