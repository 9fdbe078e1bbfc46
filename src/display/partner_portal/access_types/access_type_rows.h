#pragma once

#include <QMetaType>
#include <QString>

// The rows of the access-type pages, as their delegates bind to them.

// One access type of the catalogue list.
struct PartnerAccessTypeRow {
  Q_GADGET
  Q_PROPERTY(qint64 id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)

 public:
  qint64 id = 0;
  QString name;

  bool operator==(const PartnerAccessTypeRow&) const = default;
};

// One row of the permission form: a group's header with its three-state
// switch, or one access of the group with its own.
struct PartnerAccessFormRow {
  Q_GADGET
  Q_PROPERTY(bool header MEMBER header)
  Q_PROPERTY(int group MEMBER group)
  Q_PROPERTY(int access MEMBER access)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(int checkState MEMBER checkState)

 public:
  bool header = false;
  int group = 0;
  int access = -1;  // -1 on a header
  QString name;
  int checkState = 0;  // the kit checkbox's value: 0 off, 1 on, 2 mixed

  bool operator==(const PartnerAccessFormRow&) const = default;
};
