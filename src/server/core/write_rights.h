#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "domain/rights/application_rights.h"

struct LocalServerServices;

// The rights behind the writes of client terminals to the tables of staff,
// rights, workplaces and settings: the right of the terminal's own editor
// of that table. Writes to any other table (orders among them) stay open to
// every signed-in caller.
namespace WriteRights {

// The right that a write to `table` needs; none for an open table.
const ApplicationRightModel* rightFor(const QString& table);

// Whether the employee holds `right` with its edit flag (read from the
// rights tables of the local database; a failed read grants nothing).
QCoro::Task<bool> employeeHolds(QString employeeId, const ApplicationRightModel* right);

// Throws BadResponseError unless the holder of `token` may write `table`:
// an employee's token with the table's right. A setting that the table
// does not hold yet (no row of its id, nor of its key for its sales point
// and workplace) may be created by any signed-in caller, as a terminal's
// own synchronisation creates the settings it misses; `created` are the
// rows of a create.
QCoro::Task<> require(const LocalServerServices& services, QString token, QString table,
                      const Rows* created = nullptr);

}  // namespace WriteRights
