#pragma once

#include <QDateTime>
#include <QString>

// One worked interval: a start row paired with the row after it.
struct ClockTimeModel {
  QString date;        // the start's date in the date pattern
  QString hours;       // `seconds` as total hours ("1:02")
  double seconds = 0;  // whole seconds; negative when the end lies before the start
  QString roleName;    // the start row's position, or the no-role text
  QString timeRange;   // "start - end", or "start - #" while open
  QDateTime startTime;
  QDateTime endTime;  // the device's time for an open interval

  bool operator==(const ClockTimeModel&) const = default;
};

// One line of the time cards: an employee's newest clock transaction.
struct TimeCardModel {
  QString employeeName;  // "-" when the employee is not stored locally
  QString date;
  QString time;

  bool operator==(const TimeCardModel&) const = default;
};
