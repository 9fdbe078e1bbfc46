/*
 * Splits field positions into rows of one or two and hands them to QML as nested lists.
 */
#include "ui_kit/forms/form_rows.h"

#include <QJSEngine>

#include <algorithm>

std::vector<std::vector<int>> formRowsOf(int fields, bool wide) {
  std::vector<std::vector<int>> rows;
  const int perRow = wide ? 2 : 1;
  for (int start = 0; start < fields; start += perRow) {
    std::vector<int> row;
    // The min cuts the last row short: five fields, wide, give {0, 1}, {2, 3}, {4}.
    for (int field = start; field < std::min(fields, start + perRow); ++field) row.push_back(field);
    rows.push_back(std::move(row));
  }
  return rows;
}

KitFormRows* KitFormRows::create(QQmlEngine*, QJSEngine*) {
  static KitFormRows* rows = new KitFormRows();
  // The static pointer is handed out again on each call, so no engine may delete the object.
  QJSEngine::setObjectOwnership(rows, QJSEngine::CppOwnership);
  return rows;
}

QVariantList KitFormRows::rowsOf(int fields, bool wide) const {
  QVariantList rows;
  for (const std::vector<int>& row : formRowsOf(fields, wide)) {
    QVariantList positions;
    for (int field : row) positions << field;
    rows.push_back(positions);
  }
  return rows;
}
