#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

#include "data/models/d_change.h"
#include "data/models/s_employee.h"
#include "domain/clock_time/clock_time_model.h"

// Pairs an employee's clock transactions into worked intervals. Rows pair
// two by two whatever their kind, so a break start closes a work interval
// and the break end opens the next one: breaks are neither listed nor
// counted. Leading rows of someone not working (a shift that began before
// the rows read) start nothing.
class ClockTimeIntervals {
 public:
  struct Formats {
    std::function<QString(const QDateTime&)> date;
    std::function<QString(const QDateTime&)> time;
    QString noRole;  // the role name of a start row whose position is unknown
  };

  ClockTimeIntervals(std::vector<SPosition> roles, Formats formats);

  // `newestFirst` as the server answers; the intervals newest first. An open
  // interval runs to `serverNow` (the server stamped the rows) and ends, for
  // the screen, at `deviceNow`; a start row whose time does not parse stands
  // at `deviceNow`.
  std::vector<ClockTimeModel> build(const std::vector<DURVTransaction>& newestFirst,
                                    const QDateTime& serverNow, const QDateTime& deviceNow) const;

 private:
  QString roleName(const QString& roleId) const;

  std::vector<SPosition> roles_;
  Formats formats_;
};
