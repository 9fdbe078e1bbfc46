#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>

// The columns of a kit table, each a key with a fixed width or a flex
// factor, always in the ascending order of their keys (numbers by value,
// texts alphabetically) whatever order the caller gave them in.
class VelmarTableColumns {
 public:
  struct Column {
    QVariant key;
    double width = 0;  // fixed width, when flex is 0
    double flex = 0;
  };

  // Each entry a map {key, width} or {key, flex}.
  static VelmarTableColumns fromVariant(const QVariantList& columns);

  const QList<Column>& columns() const { return columns_; }
  QVariantList keys() const;
  // The width of each column in a row `total` wide whose cells are parted
  // by separators `separatorWidth` wide: fixed columns keep theirs, flex
  // columns share what is left by their factors.
  QList<double> widths(double total, double separatorWidth) const;

 private:
  QList<Column> columns_;
};
