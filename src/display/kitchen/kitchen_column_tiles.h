#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QPointer>

#include <functional>

// The tiles of one column of the kitchen display: rows `column`,
// `column + columns`, ... of a list of tiles, so that each tile has one
// delegate, in its own column. Changes of the list reach the column's rows
// with the fields they name.
class KitchenColumnTiles : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(int column READ column WRITE setColumn NOTIFY placeChanged)
  Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY placeChanged)

 public:
  explicit KitchenColumnTiles(QObject* parent = nullptr);

  QAbstractItemModel* source() const { return source_; }
  void setSource(QAbstractItemModel* source);
  int column() const { return column_; }
  void setColumn(int column);
  int columns() const { return columns_; }
  void setColumns(int columns);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The column's row count over `sourceRows` rows of the list.
  int rowsOver(int sourceRows) const;

 signals:
  void sourceChanged();
  void placeChanged();

 private:
  void rebuild(const std::function<void()>& change);
  // The first of the column's rows at or after row `sourceRow` of the list.
  int firstAtOrAfter(int sourceRow) const;
  void onSourceChanged(const QModelIndex& from, const QModelIndex& to, const QList<int>& roles);
  void onRowsAddedOrDropped(int first);

  QPointer<QAbstractItemModel> source_;
  QList<QMetaObject::Connection> links_;
  int column_ = 0;
  int columns_ = 1;
  int rows_ = 0;
};
