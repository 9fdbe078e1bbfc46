/*
 * Reads column maps into a list sorted once by key, from which keys() and widths() answer in the
 * same order, so their results match by index.
 */
#include "ui_kit/styles/velmar_table_columns.h"

#include <QVariantMap>

#include <algorithm>

namespace {

// A text that parses as a number counts as one: "9" sorts before "10", and both before "name".
bool keyLess(const QVariant& a, const QVariant& b) {
  bool an = false;
  bool bn = false;
  const double x = a.toDouble(&an);
  const double y = b.toDouble(&bn);
  if (an && bn) return x < y;
  if (an != bn) return an;  // numbers before texts
  return a.toString() < b.toString();
}

}  // namespace

VelmarTableColumns VelmarTableColumns::fromVariant(const QVariantList& columns) {
  VelmarTableColumns t;
  for (const QVariant& entry : columns) {
    const QVariantMap m = entry.toMap();
    Column c;
    c.key = m.value(QStringLiteral("key"));
    c.flex = m.value(QStringLiteral("flex")).toDouble();
    c.width = m.value(QStringLiteral("width")).toDouble();
    t.columns_.append(c);
  }
  // Stable, so columns with equal keys, such as 1 and "1", keep the caller's order.
  std::stable_sort(t.columns_.begin(), t.columns_.end(),
                   [](const Column& a, const Column& b) { return keyLess(a.key, b.key); });
  return t;
}

QVariantList VelmarTableColumns::keys() const {
  QVariantList out;
  for (const Column& c : columns_) out.append(c.key);
  return out;
}

// With total 410, separators of 5, one fixed column of 100 and flex factors 1 and 2, free is 410 -
// 100 - 10 = 300, so the flex columns get 100 and 200.
QList<double> VelmarTableColumns::widths(double total, double separatorWidth) const {
  double fixed = 0;
  double flexSum = 0;
  for (const Column& c : columns_) {
    if (c.flex > 0)
      flexSum += c.flex;
    else
      fixed += c.width;
  }
  const double separators = columns_.isEmpty() ? 0 : separatorWidth * (columns_.size() - 1);
  // Clamped so that flex columns shrink to 0, not below it, when the fixed ones overfill the row.
  const double free = std::max(0.0, total - fixed - separators);
  QList<double> out;
  // flexSum cannot be 0 in the division: the positive flex tested here was added to it.
  for (const Column& c : columns_) out.append(c.flex > 0 ? free * c.flex / flexSum : c.width);
  return out;
}
