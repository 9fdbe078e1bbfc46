#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QTime>

#include <optional>

// What the schedule editor's fields hold when it checks them.
struct ScheduleFields {
  QString name;
  std::optional<QDate> startDate;
  std::optional<QDate> endDate;
  std::optional<QTime> startTime;
  std::optional<QTime> endTime;
  bool allDay = false;
};

namespace ScheduleForm {
// The failing fields ("name", "startDate", "endDate", "startTime", "endTime")
// with the message key each shows. The times are checked only with "All day"
// off; a daily end before the start is allowed (the window crosses
// midnight), a last day before the first is not.
QMap<QString, QString> errors(const ScheduleFields& fields);
}  // namespace ScheduleForm
