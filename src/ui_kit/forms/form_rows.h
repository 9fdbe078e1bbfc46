#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QVariantList>

#include <vector>

class QJSEngine;
class QQmlEngine;

// The rows of a form's fields by position: one field a row on narrow
// windows; two a row on wide ones, a last odd field across its row.
std::vector<std::vector<int>> formRowsOf(int fields, bool wide);

// The same for LayoutFormView, as the singleton KitFormRows.
class KitFormRows : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static KitFormRows* create(QQmlEngine* engine, QJSEngine* js);

  // Each row a list of field positions.
  Q_INVOKABLE QVariantList rowsOf(int fields, bool wide) const;

 private:
  KitFormRows() = default;
};
