/*
 * Holds the writer named in a row against what the caller's token vouches for, and sets the
 * creation times. WriterClaims::of works out the token's employee or workplace, the staff signed
 * in at its terminal and the right to reassign orders, before any row is checked. checkedInsert
 * and checkedUpdate then run inside the caller's transaction: they adjust the times, read the
 * stored rows and pass everything to checkRow, which picks the columns to test from the tables
 * below. A name that nothing vouches for ends in refuse, which records the reply and throws.
 */
#include "server/core/writer_claims.h"

#include <QDateTime>

#include "core/clock.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "domain/rights/application_rights.h"
#include "server/core/core_server_functions.h"
#include "server/core/local_server_services.h"
#include "server/core/write_rights.h"
#include "server/local_server_tokens.h"
#include "server/token/pin_vouchers.h"
#include "server/token/terminal_staff.h"

namespace {

// Serves both for stamping and for parsing a clock event's time; text of another shape does not
// parse and is then left as it was sent.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct NamedColumn {
  const char* table;
  const char* column;
};

// The columns that name a row's employee and its workplace.
constexpr NamedColumn kEmployeeColumns[] = {
    {"d_order", "employeeid"},
    {"d_order", "emp_pay"},
    {"t_order", "employeeid"},
    {"d_urv_transactions", "id_employee"},
    {"d_changes", "employeeid"},
    {"s_stop_list", "employeeid"},
    {"d_order_delivery", "emp_id"},
    {"df_request", "emp_id"},
};
constexpr NamedColumn kWorkplaceColumns[] = {
    {"d_order", "wpid"},
    {"print_queue", "wp_id"},
    {"d_changes", "idworkplace"},
};
// The time a new row was made at, which the server's clock gives.
constexpr NamedColumn kCreationColumns[] = {
    {"d_order", "creationdt"},
    {"t_order", "dt"},
    {"t_order_price_type", "dt"},
    {"t_order_cookingtime", "dt"},
};

// Brings a name to one comparable form: null, blank, "0" and "null" all become the empty string,
// which the checks take as naming nobody, and " 15 " becomes "15".
QString nameOf(const Json& value) {
  if (value.is_null()) return QString();
  const QString text = json::textForm(value).trimmed();
  return text == QLatin1String("0") || text == QLatin1String("null") ? QString() : text;
}

QString rowIdOf(const Row& row) {
  return row.is_object() && row.contains("id") ? json::textForm(row["id"]) : QString();
}

// Whether every stored row holds `name` in `column` already.
bool keptAsStored(const Rows& stored, const char* column, const QString& name) {
  // With no stored row there is nothing to keep, so a new row cannot pass on this ground. Where an
  // update covers several rows, one differing row is enough to fail: rows held by 5 and 5 let 5
  // through, rows held by 5 and 7 do not.
  if (stored.empty()) return false;
  for (const Row& held : stored) {
    if (nameOf(held.value(column, Json())) != name) return false;
  }
  return true;
}

}  // namespace

// At most one of employee_ and workplace_ is set: the workplace is looked up only when the token
// has no employee. A token with neither gets no holder, hence no staff list and no PIN lookup.
QCoro::Task<WriterClaims> WriterClaims::of(const LocalServerServices& services, QString token) {
  WriterClaims claims;
  claims.known = true;
  LocalDB& db = services.db();
  claims.employee_ = co_await LocalServerTokens::employeeOf(db, token);
  if (claims.employee_.isEmpty()) claims.workplace_ = co_await LocalServerTokens::workplaceOf(db, token);
  const QString holder = !claims.employee_.isEmpty()    ? TerminalStaff::employeeHolder(claims.employee_)
                         : !claims.workplace_.isEmpty() ? TerminalStaff::workplaceHolder(claims.workplace_)
                                                        : QString();
  if (!holder.isEmpty()) claims.staff_ = TerminalStaff::of(holder);
  const ApplicationRightModel* reassign = &ApplicationRights::posOrderChangeEmployee;
  claims.mayReassign_ = co_await WriteRights::employeeHolds(claims.employee_, reassign);
  // The PIN is consulted only when the token's own employee lacks the right. The voucher key
  // differs by kind of token: the bare workplace id for a workplace, the employeeHolder form for
  // an employee.
  if (!claims.mayReassign_ && services.pinVouchers && !holder.isEmpty()) {
    const QString vouched = services.pinVouchers->employeeFor(
        claims.employee_.isEmpty() ? claims.workplace_ : PinVouchers::employeeHolder(claims.employee_));
    claims.mayReassign_ = co_await WriteRights::employeeHolds(vouched, reassign);
  }
  co_return claims;
}

// Keeps the refusal in `refused` before throwing, since the exception carries only the text while
// the reply needs the whole error. The text reads like "t_order 41: employee 7 did not sign in on
// this terminal"; the id is left out when the row has none.
void WriterClaims::refuse(const QString& table, const Row& row, const QString& why) {
  const QString id = rowIdOf(row);
  refused = BadResponseError{
      BadResponseType::badRequest,
      table + (id.isEmpty() ? QString() : QStringLiteral(" ") + id) + QStringLiteral(": ") + why};
  throw LocalException(refused->text, QStringLiteral("transaction"));
}

// Tries the grounds for accepting a name from the cheapest on: no name, the token's employee, the
// terminal's staff, the name already stored, the right to reassign, and last the order's waiter,
// which costs a query. A column absent from the row is not checked.
void WriterClaims::checkEmployee(LocalTransaction& txn, const QString& table, const char* column,
                                 const Row& row, const Rows& stored) {
  const auto found = row.find(column);
  if (found == row.end()) return;
  const QString named = nameOf(*found);
  if (named.isEmpty() || named == employee_ || staff_.contains(named) || keptAsStored(stored, column, named))
    return;
  // The right to reassign covers only the order's waiter. Who took the payment (emp_pay) still
  // needs one of the other grounds, even from a writer holding that right.
  const bool owner = table == QLatin1String("d_order") && qstrcmp(column, "employeeid") == 0;
  if (owner && mayReassign_) return;
  if (table == QLatin1String("t_order")) {
    // A line made for the order's waiter: a void, a modifier, a split.
    QString order = row.contains("orderid") ? nameOf(row["orderid"]) : QString();
    // An update may leave out orderid, so the order is then taken from the first stored row. The
    // waiter is read through the transaction, which also sees an order written earlier in it.
    if (order.isEmpty() && !stored.empty()) order = nameOf(stored.front().value("orderid", Json()));
    if (!order.isEmpty()) {
      const Rows header = txn.rawQuery(QStringLiteral("SELECT employeeid FROM d_order WHERE id = ? LIMIT 1"),
                                       CoreServerFunctions::idArgs(order));
      if (!header.empty() && nameOf(header.front().value("employeeid", Json())) == named) return;
    }
  }
  refuse(
      table, row,
      QStringLiteral("employee ") + named +
          (owner ? QStringLiteral(" did not sign in on this terminal, and the order may be given to another "
                                  "employee only with the right to change the employee")
                 : QStringLiteral(" did not sign in on this terminal")));
}

// Only a workplace's token can be refused here. With a token of workplace 3, a row naming 4 is
// refused unless every stored row it touches already names 4.
void WriterClaims::checkWorkplace(const QString& table, const char* column, const Row& row,
                                  const Rows& stored) {
  const auto found = row.find(column);
  if (found == row.end()) return;
  const QString named = nameOf(*found);
  if (named.isEmpty() || keptAsStored(stored, column, named)) return;
  // An employee's token is a person's sign-in, not a till's: it vouches for
  // no workplace, and the one its terminal names is taken as named.
  if (workplace_.isEmpty() || named == workplace_) return;
  refuse(table, row,
         QStringLiteral("workplace ") + named + QStringLiteral(" is not the workplace signed in (") +
             workplace_ + QLatin1Char(')'));
}

// Expects the table name in lower case, as both callers pass it, because the lists are compared
// exactly. A table in neither list passes unchecked.
void WriterClaims::checkRow(LocalTransaction& txn, const QString& table, const Row& row, const Rows& stored) {
  for (const NamedColumn& named : kEmployeeColumns) {
    if (table == QLatin1String(named.table)) checkEmployee(txn, table, named.column, row, stored);
  }
  for (const NamedColumn& named : kWorkplaceColumns) {
    if (table == QLatin1String(named.table)) checkWorkplace(table, named.column, row, stored);
  }
}

// Looks for a stored row with the same id first, because its presence decides both the creation
// time and which names count as kept. Without an id, or in a table without an id column, the row
// is treated as new.
Row WriterClaims::checkedInsert(LocalTransaction& txn, const QString& table, Row row,
                                const QSet<QString>& columns) {
  if (!row.is_object()) return row;
  const QString name = table.toLower();
  const QString id = rowIdOf(row);
  const Rows stored =
      id.isEmpty() || !columns.contains(QStringLiteral("id"))
          ? Rows{}
          : txn.rawQuery(QStringLiteral("SELECT * FROM ") + CoreServerFunctions::quoted(table) +
                             QStringLiteral(" WHERE id = ? LIMIT 1"),
                         CoreServerFunctions::idArgs(id));
  const QDateTime now = Clock::instance().now();
  for (const NamedColumn& created : kCreationColumns) {
    if (name != QLatin1String(created.table) || !columns.contains(QLatin1String(created.column))) continue;
    // A row written over a stored one keeps the time it was made at.
    if (stored.empty())
      row[created.column] = json::utf8(now.toString(kTimeFormat));
    else
      row[created.column] = stored.front().value(created.column, Json());
  }
  if (name == QLatin1String("d_urv_transactions") && row.contains("dt")) {
    // With the server at 10:02:00, a tap at 10:05:00 is stored as 10:02:00, while one at 09:40:00
    // stays as it is.
    const QDateTime tapped = QDateTime::fromString(json::textForm(row["dt"]).trimmed(), kTimeFormat);
    if (tapped.isValid() && tapped > now) row["dt"] = json::utf8(now.toString(kTimeFormat));
  }
  checkRow(txn, name, row, stored);
  return row;
}

Row WriterClaims::checkedUpdate(LocalTransaction& txn, const QString& table, Row values,
                                const QString& condition, const Json& args) {
  if (!values.is_object()) return values;
  const QString name = table.toLower();
  // The time a row was made at is the server's, given once: a change does
  // not move it.
  for (const NamedColumn& created : kCreationColumns) {
    if (name == QLatin1String(created.table)) values.erase(created.column);
  }
  // The stored rows are read only when the update names an employee or a workplace; other updates
  // skip the query.
  bool names = false;
  for (const NamedColumn& named : kEmployeeColumns)
    names = names || (name == QLatin1String(named.table) && values.contains(named.column));
  for (const NamedColumn& named : kWorkplaceColumns)
    names = names || (name == QLatin1String(named.table) && values.contains(named.column));
  if (!names) return values;
  // Reads the rows with the update's own condition and arguments, so the names are compared with
  // exactly the rows about to change; an empty condition means the whole table.
  const Rows stored =
      txn.rawQuery(QStringLiteral("SELECT * FROM ") + CoreServerFunctions::quoted(table) +
                       (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
                   args);
  checkRow(txn, name, values, stored);
  return values;
}
