#pragma once

#include <QMetaType>
#include <QString>

// The rows of the sign-in feature's lists, as their delegates bind to them.

// One account or partner an e-mail user may open.
struct AccessEntryRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString username MEMBER username)
  Q_PROPERTY(bool partner MEMBER partner)
  Q_PROPERTY(bool firstOfKind MEMBER firstOfKind)

 public:
  QString name;
  QString username;
  bool partner = false;
  // The row opens its kind's section, under the section's heading.
  bool firstOfKind = false;

  bool operator==(const AccessEntryRow&) const = default;
};

// One workplace tile: its workplace and sales point, and where it sits.
struct WorkplaceTileRow {
  Q_GADGET
  Q_PROPERTY(QString workplace MEMBER workplace)
  Q_PROPERTY(QString salesPoint MEMBER salesPoint)
  Q_PROPERTY(int salesPointIndex MEMBER salesPointIndex)
  Q_PROPERTY(int workplaceIndex MEMBER workplaceIndex)
  Q_PROPERTY(bool chosen MEMBER chosen)

 public:
  QString workplace;
  QString salesPoint;
  int salesPointIndex = 0;
  int workplaceIndex = 0;
  bool chosen = false;

  bool operator==(const WorkplaceTileRow&) const = default;
};
