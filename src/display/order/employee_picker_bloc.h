#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "core/layout/edition/edition.h"
#include "data/models/order_header.h"
#include "data/models/s_employee.h"
#include "domain/clock_time/clock_time_status.h"
#include "domain/rights/application_rights.h"

class GetLocalEmployees;
class OrderReasonsWriter;
class UpdateRemoteOrder;

enum class EmployeePickerBlocStatus { initial, loading, completed, failure };

// An employee the picker offers, with where they stand on the clock.
struct ClockTimeEmployee {
  SEmployee employee;
  ClockTimeStatus status = ClockTimeStatus::clockedIn;
};

struct EmployeePickerState {
  EmployeePickerBlocStatus status = EmployeePickerBlocStatus::initial;
  std::optional<QString> error;
  std::vector<SEmployee> employees;
  QString selectedEmployeeId;
  std::vector<ClockTimeEmployee> clockTime;
};

struct OrderEmployeePickerLoad {
  QString employeeId;         // the order's waiter now
  bool isTableService = false;  // opened from the tables
};
struct OrderEmployeePickerSelectEmployee {
  QString employeeId;
};
struct OrderEmployeePickerChangeEmployee {
  DOrder dOrder;
};
using EmployeePickerEvent =
    std::variant<OrderEmployeePickerLoad, OrderEmployeePickerSelectEmployee, OrderEmployeePickerChangeEmployee>;

// The employees who may take an order over and the change of its waiter.
//
//   load:   loading -> completed | failure
//   select: loading -> completed with the choice
//   change: loading -> completed | failure (the order was not written: no audit row)
//
// An employee is offered when they are live and at work: the newest clock row
// on the server says clocked in, on a break or back from one, and they hold
// the working right ("pos.interface.table_service" from the tables, else
// "pos.interface.quick_order"); one without the clock-time right needs only
// the working right. Employee ids enter the clock query only as plain
// numbers; an employee with another id is not offered.
//
// Lives for the application, shared by every screen that changes a waiter.
class EmployeePickerBloc : public Bloc<EmployeePickerEvent, EmployeePickerState> {
 public:
  struct Services {
    std::shared_ptr<GetLocalEmployees> employees;
    // The newest clock row of each listed employee, by "/getReports": the
    // answer's data, an entry "query<n>" per employee; null without answer.
    std::function<QCoro::Task<Json>(std::vector<QString> employeeIds)> lastClockRows;
    // Fresh models of the given rights of an employee.
    std::function<QCoro::Task<std::vector<ApplicationRightModel>>(QString employeeId, RightRefs rights)>
        employeeRights;
    std::shared_ptr<UpdateRemoteOrder> updateOrder;
    std::shared_ptr<OrderReasonsWriter> reasons;
    EditionLookup edition;
  };

  explicit EmployeePickerBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("OrderEmployeePickerBloc"); }

  // The clock status a newest row ("state", "event") admits, none for a
  // clock-out or anything else.
  static std::optional<ClockTimeStatus> admittedStatus(const QString& state, const QString& event);
  // The audit text of a change: "From <previous> to <new>".
  static QString changeText(const QString& previous, const QString& next);

 private:
  QCoro::Task<> onLoad(const OrderEmployeePickerLoad& event, Emit& emitter);
  QCoro::Task<> onSelect(const OrderEmployeePickerSelectEmployee& event, Emit& emitter);
  QCoro::Task<> onChange(const OrderEmployeePickerChangeEmployee& event, Emit& emitter);

  Services services_;
};
