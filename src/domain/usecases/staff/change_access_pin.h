#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class EmployeeUtils;
class GetLocalEmployees;
class OrderReasonsWriter;
class SyncTable;
class EmployeeRowChanges;

// The signed-in employee's change of their own PIN. The current PIN is
// asked as well: a terminal left signed in must not let anyone passing by
// take the employee's PIN over.
struct ChangeAccessPinEvent {
  QString currentPassword;
  QString password;  // the new PIN
};

struct ChangeAccessPinResult {
  enum class Outcome { changed, wrongCurrentPin, occupied, failed };
  Outcome outcome = Outcome::failed;
  QString error;  // why it failed, for `failed`
};

// Checks the current PIN, refuses a new PIN that any employee's stored PIN
// (deleted employees' included) already has, and otherwise stores the new
// encoded PIN on the back office, pulls the employee table and writes the
// audit row. Nothing is changed unless it answers `changed`.
class ChangeAccessPin {
 public:
  struct Dependencies {
    std::shared_ptr<GetLocalEmployees> employees;
    std::shared_ptr<EmployeeRowChanges> employeeChanges;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<OrderReasonsWriter> reasons;
    // The signed-in employee, read at each change; none: no one is signed in.
    const EmployeeUtils* signedIn = nullptr;
  };

  explicit ChangeAccessPin(Dependencies dependencies);

  // Of the employee `signedIn` holds.
  QCoro::Task<ChangeAccessPinResult> handle(ChangeAccessPinEvent event);

 private:
  QCoro::Task<ChangeAccessPinResult> change(ChangeAccessPinEvent event);

  Dependencies d_;
};
