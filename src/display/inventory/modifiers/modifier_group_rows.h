#pragma once

#include <QMetaType>
#include <QString>

// One stored modifier of the group as the editor lists it.
struct GroupModifierRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString minCount MEMBER minCount)
  Q_PROPERTY(QString maxCount MEMBER maxCount)
  Q_PROPERTY(QString price MEMBER price)

 public:
  QString id;
  QString name;
  QString minCount;
  QString maxCount;
  QString price;  // money text

  bool operator==(const GroupModifierRow&) const = default;
};

// An item or a category the group is offered on.
struct GroupLinkRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString picture MEMBER picture)

 public:
  QString id;
  QString name;
  QString picture;  // an address; empty for none

  bool operator==(const GroupLinkRow&) const = default;
};

// A modifier group of the picker: its columns and whether it is ticked.
struct GroupChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(QString minCount MEMBER minCount)
  Q_PROPERTY(QString maxCount MEMBER maxCount)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString id;
  QString name;
  QString price;
  QString minCount;
  QString maxCount;
  bool ticked = false;

  bool operator==(const GroupChoiceRow&) const = default;
};
