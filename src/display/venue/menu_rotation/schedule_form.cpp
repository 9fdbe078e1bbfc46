#include "display/venue/menu_rotation/schedule_form.h"

QMap<QString, QString> ScheduleForm::errors(const ScheduleFields& f) {
  QMap<QString, QString> failing;
  if (f.name.isEmpty()) failing.insert(QStringLiteral("name"), QStringLiteral("venueEnterScheduleName"));
  if (!f.startDate) failing.insert(QStringLiteral("startDate"), QStringLiteral("venueEnterStartDate"));
  if (!f.endDate)
    failing.insert(QStringLiteral("endDate"), QStringLiteral("venueEnterEndDate"));
  else if (f.startDate && *f.endDate < *f.startDate)
    failing.insert(QStringLiteral("endDate"), QStringLiteral("venueEndDateBeforeStartDate"));
  if (!f.allDay) {
    if (!f.startTime) failing.insert(QStringLiteral("startTime"), QStringLiteral("venueEnterStartTime"));
    if (!f.endTime) failing.insert(QStringLiteral("endTime"), QStringLiteral("venueEnterEndTime"));
  }
  return failing;
}
