#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "core/json/json_fwd.h"
#include "data/models/d_change.h"
#include "data/models/report_qvnd_entity.h"
#include "data/models/s_employee.h"

// One card payment of a shift as the end-of-day report reads it. Values stay
// texts as the server sent them; `sum` and `tip` are rewritten when refunds
// and voids of the payment are merged into it.
struct ShiftPayment {
  QString id;
  QString dt;
  QString sum;
  QString tip = QStringLiteral("0.00");
  QString tipid;
  QString orderid;
  QString orderidout;
  QString payment;  // the payment data text stored with the card payment
  std::optional<QString> parentid;  // the payment a refund or void row corrects
  QString typeCard;
  std::optional<QString> refundSum;
  bool isVoided = false;

  // Every column read as its text, "null" for a null or absent one.
  static ShiftPayment fromJson(const Json& row);
  bool operator==(const ShiftPayment&) const = default;
};

// One work shift of one employee: a clock-in with its clock-out, or open.
struct WorkShift {
  QString employeeId;
  QString employeeName;
  SEmployee employee;
  QString positionName;
  QString positionId;
  QDateTime clockIn;
  std::optional<QDateTime> clockOut;
  std::vector<ShiftPayment> payments;

  bool open() const { return !clockOut.has_value(); }
  // What the clock-time machine's clock-out takes of the shift.
  ReportQvndEntity clockOutReport() const { return {employeeId, positionId}; }
  bool operator==(const WorkShift&) const = default;
};

// Who may see and act on whose shifts: the view and edit flags of the right
// over other employees' orders, and the signed-in employee.
struct ShiftReportAccess {
  bool mayView = false;
  bool mayEdit = false;
  QString currentEmployeeId;
};

// The end-of-day report's rules, apart from fetching.
namespace ShiftReportRules {

// Pairs every clock-in with the newest later clock-out of the same employee
// still unmatched. `rows` come newest first. An employee the list does not
// hold is shown as unknown, never as some other employee. Throws
// std::runtime_error for a clock row whose time does not parse.
std::vector<WorkShift> pairShifts(const std::vector<DURVTransaction>& rows, const std::vector<SEmployee>& employees,
                                  const std::vector<SPosition>& positions, const ShiftReportAccess& access);

// The shifts the report shows: without the edit flag only the signed-in
// employee's; with it the chosen employee's, or everyone's for an empty
// choice. An open shift is kept whatever the range.
std::vector<WorkShift> keepShifts(std::vector<WorkShift> shifts, const ShiftReportAccess& access,
                                  const QString& selectedEmployeeId, const QDateTime& from, const QDateTime& to);

// The card payments of one shift, from its clock-in to its clock-out (or
// `now` while it is open), newest first.
QString paymentQuery(const WorkShift& shift, const QString& cardTypeId, const QDateTime& now);

// Folds every refund or void row into the payment it corrects and drops the
// correcting rows; a row whose payment is not in the list is dropped too.
void mergeChildren(std::vector<ShiftPayment>& payments);

// Keeps the payments whose order number contains `search`.
void keepSearched(std::vector<WorkShift>& shifts, const QString& search);

// The card number in a payment data text without decoding it: the value of
// its "pan" key, at most its last eight characters, or "--" without one.
QString cardNumberOfText(const QString& paymentData);
// The card number of the decoded payment data, or "--".
QString cardNumberOfData(const QString& paymentData);

}  // namespace ShiftReportRules
