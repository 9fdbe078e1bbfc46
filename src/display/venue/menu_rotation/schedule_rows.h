#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One day switch of the schedule editor.
struct ScheduleDayRow {
  Q_GADGET
  Q_PROPERTY(QString day MEMBER day)
  Q_PROPERTY(bool active MEMBER active)

 public:
  QString day;
  bool active = false;
  bool operator==(const ScheduleDayRow&) const = default;
};

// One sales point the editor's schedule may apply to.
struct SchedulePointRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(bool chosen MEMBER chosen)

 public:
  QString id;
  QString name;
  bool chosen = false;
  bool operator==(const SchedulePointRow&) const = default;
};

// One schedule of the picker as its row view shows it.
struct SchedulePickerRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QStringList shortDays MEMBER shortDays)
  Q_PROPERTY(QList<bool> activeDays MEMBER activeDays)
  Q_PROPERTY(QString startDate MEMBER startDate)
  Q_PROPERTY(QString startTime MEMBER startTime)
  Q_PROPERTY(QString endDate MEMBER endDate)
  Q_PROPERTY(QString endTime MEMBER endTime)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString id;
  QString name;
  QStringList shortDays;  // Monday first
  QList<bool> activeDays;
  QString startDate;
  QString startTime;
  QString endDate;
  QString endTime;
  bool ticked = false;
  bool operator==(const SchedulePickerRow&) const = default;
};

// One menu of the menu list.
struct MenuListRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)

 public:
  QString id;
  QString name;
  bool operator==(const MenuListRow&) const = default;
};

// One item or category a menu carries.
struct MenuEntryRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)

 public:
  QString id;
  QString name;
  QString price;
  bool operator==(const MenuEntryRow&) const = default;
};
