#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/db/connection_type.h"
#include "data/models/d_change.h"
#include "data/models/report_qvnd_entity.h"
#include "domain/clock_time/clock_time_action.h"
#include "domain/clock_time/clock_time_state.h"

class CreateRemoteTransaction;
class GetLocalEmployee;
class GetLocalEmployeePositions;
class GetLocalEmployees;
class GetOrderTypeCount;
class GetRemoteTimeCards;
class GetRemoteTransactions;
class KeptClockEvents;

// Without an employee id: the signed-in employee.
struct ClockTimeLoadTransactions {
  std::optional<QString> employeeId;
};
struct ClockTimeLoadAllTransactions {};
struct ClockTimeClockIn {};
// With an end-of-day report row: that row's employee and position clock out.
struct ClockTimeClockOut {
  std::optional<ReportQvndEntity> report;
};
struct ClockTimeBreakIn {};   // start a break
struct ClockTimeBreakOut {};  // end a break

using ClockTimeEvent = std::variant<ClockTimeLoadTransactions, ClockTimeLoadAllTransactions, ClockTimeClockIn,
                                    ClockTimeClockOut, ClockTimeBreakIn, ClockTimeBreakOut>;

// Clock in and out and breaks of one employee, written as clock transactions
// on the server, with the employee's status and the worked intervals of the
// last 24 hours; and the newest transaction of every employee (time cards).
//
//   load:               loading -> completed | failed
//   clock in / out:     loading -> (reload) completed -> clockedIn | clockedOut -> completed
//   break start / end:  loading -> clockedOut | clockedIn -> completed -> (sent load)
//   refused:            loading -> restricted -> (sent load)
//   failed write:       loading -> failed
//   back office away:   loading -> completed, the event kept and listed as pending,
//                       standing where it leaves the employee
//   load while away:    loading -> completed as last read with the kept events
//                       (the employee on screen), else loading -> failed
//   repeated while away: loading -> restricted -> completed, nothing kept
//
// A refusal reloads the employee, so that the screen shows what the server
// holds. Every write re-reads the newest row right before it is made, which
// keeps two terminals from recording the same action twice.
//
// Lives for the application: the shell's device scope holds the one machine
// that the sign-in, the clock-time screens and the drawers share. The sign-in
// sends ClockTimeLoadTransactions for the employee it accepted and waits while
// state().status is `loading`.
// One accepted clock in or out, as its printed or mailed note shows it.
struct ClockTimeStamp {
  SEmployee employee;
  QDateTime clockOut;  // now while the time card is open
  QDateTime clockIn;
  bool isClockOut = false;
};

class ClockTimeBloc : public Bloc<ClockTimeEvent, ClockTimeState> {
 public:
  struct Services {
    std::shared_ptr<GetRemoteTransactions> transactions;
    std::shared_ptr<GetLocalEmployeePositions> positions;
    std::shared_ptr<GetLocalEmployee> employee;
    std::shared_ptr<GetRemoteTimeCards> timeCards;
    std::shared_ptr<CreateRemoteTransaction> createTransaction;
    std::shared_ptr<GetOrderTypeCount> orderCounts;
    std::shared_ptr<GetLocalEmployees> employees;
    // Where a write that cannot reach the back office waits, with the time of
    // its tap; none: such a write only fails.
    std::shared_ptr<KeptClockEvents> kept;
    std::function<QCoro::Task<QDateTime>()> serverTime;
    // The dialect of the server the reads go to.
    std::function<QCoro::Task<ConnectionType>()> connectionType;
    std::function<std::optional<QString>()> signedInEmployeeId;
    std::function<std::optional<QString>(const QString& key)> preference;
    std::function<bool()> tipsInUse;
    // The sales point's date and time patterns.
    std::function<QString(const QDateTime&)> formatDate;
    std::function<QString(const QDateTime&)> formatTime;
    // Prints and/or mails the stamp of a clock in or out; not awaited, and
    // its failures stay its own.
    std::function<void(ClockTimeStamp)> stamp;
    // For a failure that got no answer from the server, the sentence a user
    // reads (which server and why); empty for any other failure.
    std::function<QString(std::exception_ptr)> unreachableSentence;
  };

  explicit ClockTimeBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("ClockTimeBloc"); }

 private:
  // What one employee's load finds, before it is shown.
  struct Loaded {
    QString employeeId;
    std::vector<DURVTransaction> rows;      // up to the server's now, newest first
    std::vector<DURVTransaction> upcoming;  // dated after it, oldest first
    std::vector<ClockTimeModel> intervals;
    std::vector<SEmployee> employees;
  };

  QCoro::Task<> onLoadTransactions(const ClockTimeLoadTransactions& event, Emit& emitter);
  QCoro::Task<> onLoadAllTransactions(const ClockTimeLoadAllTransactions& event, Emit& emitter);
  QCoro::Task<> onClockIn(const ClockTimeClockIn& event, Emit& emitter);
  QCoro::Task<> onClockOut(const ClockTimeClockOut& event, Emit& emitter);
  QCoro::Task<> onBreakIn(const ClockTimeBreakIn& event, Emit& emitter);
  QCoro::Task<> onBreakOut(const ClockTimeBreakOut& event, Emit& emitter);

  // The whole load of one employee, emitted; false when it ended `failed`.
  QCoro::Task<bool> loadTransactions(std::optional<QString> employeeId, Emit& emitter);
  // What the load of one employee finds; takes the services, not the
  // machine, so that it may finish after the machine is gone.
  static QCoro::Task<Loaded> load(Services s, QString employeeId, std::vector<SPosition> roles);
  // A load that cannot reach the back office, of the employee on screen:
  // the standing last read, moved on by the kept events; false when those
  // cannot be read.
  QCoro::Task<bool> standAsLastRead(QString employeeId, Emit& emitter);
  QCoro::Task<> write(ClockTimeAction action, std::optional<ReportQvndEntity> report, Emit& emitter);
  // Keeps the action of a write that could not reach the back office, timed
  // at the tap; false when it could not be kept.
  QCoro::Task<bool> keepForLater(ClockTimeAction action, std::optional<ReportQvndEntity> report, QDateTime tapped,
                                 Emit& emitter);
  QCoro::Task<> runWrite(ClockTimeAction action, std::optional<ReportQvndEntity> report, Emit& emitter);
  // True when the employee's orders refused the action (and it was shown).
  static QCoro::Task<bool> refusedForOrders(Services s, ClockTimeAction action, QString employeeId,
                                            Emit& emitter);
  // The stamp of an accepted clock in or out of `employeeId`.
  static QCoro::Task<> startStamp(Services s, QString employeeId, bool clockOut, Emit& emitter);
  // Sends the load of `employeeId` (the signed-in employee when empty) to be
  // handled in its own turn.
  void reloadLater(Emit& emitter, const QString& employeeId);

  Services services_;
  // The kept rows' sends in the background, while this machine lives.
  std::shared_ptr<std::function<void()>> keptSent_;
  bool ownSend_ = false;
};
