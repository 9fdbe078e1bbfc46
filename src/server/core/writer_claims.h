#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "server/core/bad_response.h"

struct LocalServerServices;

// Who makes a write, as the caller's token establishes it, held against
// what the rows written say of their writer. The rows of orders, payments,
// the time clock and the kitchen name an employee (the order's waiter, who
// took the payment, who added a line, who clocked) and a workplace; the
// server believes a name only where the token vouches for it:
//  - an employee: the employee of an employee's token, or one whose PIN the
//    server checked for the token's terminal (TerminalStaff); an order is
//    given to another employee only by a writer holding that right (the
//    token's employee, or the one whose PIN the terminal had checked last),
//    and a line may name its order's waiter;
//  - a workplace: a workplace's token names its own; an employee's token
//    is a person's sign-in and vouches for no workplace, so the workplace
//    its terminal names is taken as named;
//  - no name at all ("0", empty) and a name kept as the server holds it are
//    always taken.
// A new row's creation time (an order's, a line's, a payment's, a cooking
// status's) is the server's clock, and stays as it was given when the row is
// changed or written again; a clock event, which a terminal keeps
// through an outage with the time it was tapped, is taken with its time
// unless that lies ahead of the server's clock. A shift names who opened it
// and at which workplace, a stop list entry and a delivery who made them, on
// the same terms as an order.
class WriterClaims {
 public:
  static QCoro::Task<WriterClaims> of(const LocalServerServices& services, QString token);

  // The row as it is to be inserted: creation times stamped, names checked
  // (against the stored row where the insert replaces one). `columns` are
  // the table's.
  Row checkedInsert(LocalTransaction& txn, const QString& table, Row row, const QSet<QString>& columns);
  // The values of an UPDATE where `condition` holds for `args`, names
  // checked against the rows it changes; a creation time is left out, so
  // that the stored one stays.
  Row checkedUpdate(LocalTransaction& txn, const QString& table, Row values, const QString& condition,
                    const Json& args);

  // Set once a route has named its writer; the checks run only then.
  bool known = false;
  // The refusal that ended the transaction, for the reply.
  std::optional<BadResponseError> refused;

 private:
  void checkRow(LocalTransaction& txn, const QString& table, const Row& row, const Rows& stored);
  void checkEmployee(LocalTransaction& txn, const QString& table, const char* column, const Row& row,
                     const Rows& stored);
  void checkWorkplace(const QString& table, const char* column, const Row& row, const Rows& stored);
  [[noreturn]] void refuse(const QString& table, const Row& row, const QString& why);

  QString employee_;
  QString workplace_;
  QStringList staff_;
  bool mayReassign_ = false;
};
