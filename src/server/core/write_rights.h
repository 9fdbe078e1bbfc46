#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "domain/rights/application_rights.h"

struct LocalServerServices;

// Who may write what through the local server's table routes: for each
// table and operation, the kinds of token (an employee's, a workplace's)
// and the right that allow it. A table that the list does not name is
// refused to every caller; so is every operation the list does not name for
// its table. The same list names, by their paths, the calls that the server
// passes on to the back office and who may have them made.
namespace WriteRights {

enum class Operation { create, update, remove, call };

// Whether the employee holds `right` with its edit flag (read from the
// rights tables of the local database; a failed read grants nothing).
QCoro::Task<bool> employeeHolds(QString employeeId, const ApplicationRightModel* right);

// Throws BadResponseError ("no right to change <table>") unless the
// delivery board's right is held by the employee of `token`, or by the
// employee who last signed in with their PIN on the token's terminal: the
// board stays open under that sign-in for as long as the shift goes on, so
// no recent PIN is asked for.
QCoro::Task<> requireDeliveryRight(const LocalServerServices& services, QString token, QString table);

// Whether the holder of `token` may price a line otherwise than the menu:
// the employee of the token holds the right, or the employee whose PIN the
// token's terminal had the server check last does (the access PIN a
// terminal asks for a price change or a compliment).
QCoro::Task<bool> mayChangePrices(const LocalServerServices& services, QString token);

// Whether the rows change only the time a printer last answered (with the
// version they were read at): a print run's report of the printer, which
// every terminal of the venue makes, not an edit of it.
bool onlyStampsPrinterOnline(const QString& table, const Rows& rows);

// Whether a setting of this key points the terminal at another machine (its
// back office and the like): such a setting comes only from the back office.
bool redirectsTerminal(const QString& keyName);

// Throws BadResponseError unless the holder of `token` may do `operation`
// on `table`; `rows` are the rows written (for an update or a deletion,
// each names its id), which the settings table checks against the keys it
// holds.
QCoro::Task<> require(const LocalServerServices& services, QString token, QString table, Operation operation,
                      Rows rows);

// Throws BadResponseError ("no right to call <route>") unless the holder of
// `token` may have the server make the forwarded call `route` (its path
// under the back office's API base, "/sendEmail"); a path the list does not
// name is refused to every caller.
QCoro::Task<> requireCall(const LocalServerServices& services, QString token, QString route);

}  // namespace WriteRights
