#pragma once

#include <QMetaType>
#include <QString>

// One worked interval as the clock-time screens show it.
struct ClockTimeIntervalRow {
  Q_GADGET
  Q_PROPERTY(QString date MEMBER date)
  Q_PROPERTY(QString hours MEMBER hours)
  Q_PROPERTY(QString roleName MEMBER roleName)
  Q_PROPERTY(QString timeRange MEMBER timeRange)
  Q_PROPERTY(QString inTime MEMBER inTime)
  Q_PROPERTY(QString outTime MEMBER outTime)

 public:
  QString date;
  QString hours;
  QString roleName;
  QString timeRange;
  QString inTime;   // the Vantor table's In column
  QString outTime;  // its Out column, "#" while open
};

// One line of the time cards.
struct TimeCardRow {
  Q_GADGET
  Q_PROPERTY(QString employeeName MEMBER employeeName)
  Q_PROPERTY(QString date MEMBER date)
  Q_PROPERTY(QString time MEMBER time)
  Q_PROPERTY(bool clockedIn MEMBER clockedIn)

 public:
  QString employeeName;
  QString date;
  QString time;
  bool clockedIn = false;  // of the clocked-in list: marked "IN", else "OUT"
};
