#pragma once

#include <QMetaType>
#include <QString>

// One row of the log list as the screen shows it, its texts masked.
struct LogRow {
  Q_GADGET
  Q_PROPERTY(QString date MEMBER date)
  Q_PROPERTY(QString logId MEMBER logId)
  Q_PROPERTY(bool linked MEMBER linked)
  Q_PROPERTY(QString desc MEMBER desc)

 public:
  QString date;
  QString logId;
  // Whether `idlink` is not empty: "0" (not yet uploaded) counts as linked.
  bool linked = false;
  QString desc;
};
