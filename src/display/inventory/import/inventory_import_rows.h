#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The rows of the import screen's lists.

// One kind of the preview: its label, what will be created and updated.
struct InventoryImportTileRow {
  Q_GADGET
  Q_PROPERTY(QString labelKey MEMBER labelKey)
  Q_PROPERTY(int creates MEMBER creates)
  Q_PROPERTY(int updates MEMBER updates)

 public:
  QString labelKey;
  int creates = 0;
  int updates = 0;
  bool operator==(const InventoryImportTileRow&) const = default;
};

// A line of the progress card: the total first, then one per kind.
struct InventoryImportProgressRow {
  Q_GADGET
  Q_PROPERTY(QString labelKey MEMBER labelKey)
  Q_PROPERTY(int count MEMBER count)
  Q_PROPERTY(int total MEMBER total)
  Q_PROPERTY(bool done MEMBER done)

 public:
  QString labelKey;
  int count = 0;
  int total = 0;
  bool done = false;
  bool operator==(const InventoryImportProgressRow&) const = default;
};

namespace InventoryImportErrorLine {
Q_NAMESPACE
QML_ELEMENT
// A bold heading over the lines of its group, or one line of it.
enum class Kind { Heading, Line };
Q_ENUM_NS(Kind)
}  // namespace InventoryImportErrorLine

// A line of the error view. Its text is in segments that alternate plain
// and bold, plain first; `text` is the whole line.
struct InventoryImportErrorRow {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(QStringList segments MEMBER segments)
  Q_PROPERTY(QString text READ text)

 public:
  int kind = static_cast<int>(InventoryImportErrorLine::Kind::Line);
  QStringList segments;
  QString text() const { return segments.join(QString()); }
  bool operator==(const InventoryImportErrorRow&) const = default;
};
