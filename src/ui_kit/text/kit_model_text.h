#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

// Fills the text of `target` with one role of one row of a list model, and
// again whenever the row, the model or that row's value changes. A binding
// to the model makes a script string of every value it reads, and the rows
// a long list fills anew as it scrolls make enough of them for the script
// engine to collect every few hundred rows; a text filled here makes none.
// A row outside the model, or a role it does not have, shows no text.
class KitModelText : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged)
  Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged)
  Q_PROPERTY(QString role READ role WRITE setRole NOTIFY roleChanged)

 public:
  explicit KitModelText(QObject* parent = nullptr);

  QObject* target() const { return target_; }
  void setTarget(QObject* target);
  QAbstractItemModel* model() const { return model_; }
  void setModel(QAbstractItemModel* model);
  int row() const { return row_; }
  void setRow(int row);
  QString role() const { return role_; }
  void setRole(const QString& role);

 signals:
  void targetChanged();
  void modelChanged();
  void rowChanged();
  void roleChanged();

 private:
  void findRole();
  void fill();
  void changed(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);

  QPointer<QObject> target_;
  QPointer<QAbstractItemModel> model_;
  QList<QMetaObject::Connection> watched_;
  int row_ = -1;
  QString role_;
  int roleId_ = -1;
};
