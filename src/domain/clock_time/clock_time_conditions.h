#pragma once

#include <QDateTime>
#include <QString>

#include "data/db/connection_type.h"

// The conditions of the clock-transaction reads. The employee id is checked
// to be an id and quoted before it enters the text; anything else throws
// std::invalid_argument and nothing is read.
namespace ClockTimeConditions {

// The employee's rows of the last 24 hours, in the dialect of the server
// that answers: MySQL behind the back office, SQLite behind a venue server.
QString lastDay(ConnectionType dialect, const QString& employeeId);
// Every row of the employee.
QString employee(const QString& employeeId);
// The employee's rows dated up to `serverNow`, the server's own time: a row
// dated later (scheduled, mistyped, or stamped by a clock ahead of this one)
// has not happened yet and tells nothing of where the employee stands.
QString upTo(const QString& employeeId, const QDateTime& serverNow);
// The newest-row read right before a write, over the rows up to `serverNow`.
QString guard(const QString& employeeId, const QDateTime& serverNow);

}  // namespace ClockTimeConditions
