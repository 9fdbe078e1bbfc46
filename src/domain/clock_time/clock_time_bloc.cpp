/*
 * Drives the clock screen: it loads an employee's rows, writes clock and break events, and keeps
 * events for later when the back office cannot be reached. The event handlers lead to
 * loadTransactions, to write or to the time-card load, and results reach the screen as states sent
 * to the emitter. write calls runWrite, which checks open orders and the newest stored row before
 * it stores anything. A load sends the kept events first and lets those still pending override the
 * loaded standing.
 */
#include "domain/clock_time/clock_time_bloc.h"

#include <algorithm>
#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "domain/clock_time/clock_time_conditions.h"
#include "domain/clock_time/clock_time_intervals.h"
#include "domain/clock_time/clock_time_logging.h"
#include "domain/clock_time/clock_time_open_orders.h"
#include "domain/clock_time/kept_clock_events.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "domain/usecases/shifts/get_remote_transactions.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "domain/usecases/staff/staff.h"

namespace {

const QString kClockTimeClass = QStringLiteral("ClockTimeBloc");

QString employeeNotLoaded() {
  return AppLocalizations::instance().text(u"clockTimeEmployeeNotLoaded");
}
QString repeatedStatus() {
  return AppLocalizations::instance().text(u"clockTimeRepeatedStatus");
}

void failWith(Emitter<ClockTimeState>& emitter, const QString& text) {
  ClockTimeState failed = emitter.state().copyWith(ClockTimeBlocStatus::failed);
  failed.error = text;
  emitter(std::move(failed));
}

// co_await is not allowed inside a catch handler, so callers store the exception pointer and await
// this after the block. The services and the emitter are taken by reference and used after the
// first wait, so both must outlive the task.
QCoro::Task<> reportFailure(const ClockTimeBloc::Services& s, std::exception_ptr failure, QString method,
                            Emitter<ClockTimeState>& emitter) {
  const QString text = ExceptionUtils::describe(failure);
  qCWarning(lcDisplayClockTime).noquote() << kClockTimeClass << method << text;
  co_await ExceptionUtils::logRuntime(failure, QString(), kClockTimeClass, method);
  // A server that does not answer is said in words (which one and why); the
  // log keeps the transport's text.
  const QString sentence = s.unreachableSentence ? s.unreachableSentence(failure) : QString();
  failWith(emitter, sentence.isEmpty() ? text : sentence);
}

// The counts of the employee's own orders at the sales point. An open
// order with nothing left to pay (voided to nothing, or paid in full) does
// not keep the employee at work.
GetOrderTypeCount::Args employeeOrders(const QString& pointId, const QString& employeeId) {
  GetOrderTypeCount::Args args;
  args.pointId = pointId;
  args.allEmployees = false;
  args.employeeId = employeeId;
  args.owingOnly = true;
  return args;
}

std::optional<SEmployee> employeeIn(const std::vector<SEmployee>& employees, const QString& id) {
  const auto found =
      std::find_if(employees.begin(), employees.end(), [&](const SEmployee& e) { return e.id == id; });
  if (found == employees.end()) return std::nullopt;
  return *found;
}

// The role a write records: the newest row's, or, when that names none (a
// first clock-in), the employee's own position, so that the intervals and
// the time cards show the role.
QString clockTimeRoleOf(const ClockTimeState& state, const QString& employeeId) {
  const QString& newest = state.employeeRoleId;
  // "0" is what loadTransactions stores when the employee has no rows, so it counts as no role,
  // the same as an empty text.
  if (!newest.isEmpty() && newest != QLatin1String("0")) return newest;
  const std::optional<SEmployee> employee = employeeIn(state.employees, employeeId);
  if (employee && employee->position && !employee->position->isEmpty()) return *employee->position;
  return newest;
}

std::vector<ClockTimeModel> intervalsOf(const ClockTimeBloc::Services& s,
                                        const std::vector<DURVTransaction>& rows,
                                        std::vector<SPosition> roles, const QDateTime& serverNow) {
  ClockTimeIntervals::Formats formats;
  formats.date = s.formatDate;
  formats.time = s.formatTime;
  formats.noRole = AppLocalizations::instance().text(u"clockTimeContentNoPositionName");
  return ClockTimeIntervals(std::move(roles), std::move(formats))
      .build(rows, serverNow, Clock::instance().now());
}

// The time cards in the server's order; a time that does not parse fails them all.
QCoro::Task<ClockTimeState> withTimeCards(ClockTimeBloc::Services s, std::vector<DURVTransaction> rows,
                                          ClockTimeState next) {
  for (const DURVTransaction& row : rows) {
    if (!row.dateTime) throw std::runtime_error("Invalid date format: " + row.dt.toStdString());
    // Rows are looked up one after the other, so the cards keep the order of the rows. An employee
    // who is not found still gets a card, named "-".
    const std::optional<SEmployee> employee = co_await s.employee->handle(row.id_employee);
    TimeCardModel card;
    card.employeeName = employee ? employee->fio : QStringLiteral("-");
    card.date = s.formatDate(*row.dateTime);
    card.time = s.formatTime(*row.dateTime);
    // An employee on a break is not working: listed with those clocked out.
    (row.state == QLatin1String("1") ? next.timeCardsClockedIn : next.timeCardsClockedOut).push_back(card);
  }
  co_return next;
}

// The standing the newest of the employee's kept events gives (`pending`
// oldest first): the screen offers the step that follows it, not the one the
// back office last stored.
void standWherePendingLeaves(ClockTimeState& state) {
  if (state.pending.empty()) return;
  // Example: the loaded newest row is state "1", event "0" (working), and a break start waits. The
  // state then becomes "0" with event "1", so the employee stands on a break. A waiting row
  // without a role leaves the loaded role in place.
  const DURVTransaction& newest = state.pending.back();
  state.clockStatus = ClockTimeStatusRules::fromNewest({newest});
  state.lastEvent = newest.event;
  state.lastState = newest.state;
  if (!newest.roleid.isEmpty()) state.employeeRoleId = newest.roleid;
}

}  // namespace

ClockTimeBloc::ClockTimeBloc(Services services, QObject* parent)
    : Bloc(ClockTimeState{}, parent), services_(std::move(services)) {
  if (!services_.formatDate) {
    services_.formatDate = [](const QDateTime& time) {
      return IcuDateFormat(QStringLiteral("MM/dd/yyyy"), AppLocalizations::instance().language())
          .format(time);
    };
  }
  if (!services_.formatTime) {
    services_.formatTime = [](const QDateTime& time) {
      return IcuDateFormat(QStringLiteral("hh:mm a"), AppLocalizations::instance().language()).format(time);
    };
  }
  on<ClockTimeLoadTransactions>(&ClockTimeBloc::onLoadTransactions);
  on<ClockTimeLoadAllTransactions>(&ClockTimeBloc::onLoadAllTransactions);
  on<ClockTimeClockIn>(&ClockTimeBloc::onClockIn);
  on<ClockTimeClockOut>(&ClockTimeBloc::onClockOut);
  on<ClockTimeBreakIn>(&ClockTimeBloc::onBreakIn);
  on<ClockTimeBreakOut>(&ClockTimeBloc::onBreakOut);
  // Rows listed as pending that a send in the background stored: the
  // screen shows where the employee stands now.
  if (services_.kept) {
    keptSent_ = services_.kept->whenSent([this] {
      // A send started by loadTransactions is followed by its own read, and with nothing listed as
      // pending the screen has nothing to refresh.
      if (ownSend_ || state().pending.empty()) return;
      ClockTimeLoadTransactions load;
      if (!state().employeeId.isEmpty()) load.employeeId = state().employeeId;
      add(load);
    });
  }
}

QCoro::Task<> ClockTimeBloc::onLoadTransactions(const ClockTimeLoadTransactions& event, Emit& emitter) {
  co_await loadTransactions(event.employeeId, emitter);
}

// Reads everything about one employee without touching the state, so that loadTransactions can
// show it and startStamp can use it for someone who is not on the screen. Failures are thrown to
// the caller. The services come by value because the coroutine uses them after its waits.
QCoro::Task<ClockTimeBloc::Loaded> ClockTimeBloc::load(Services s, QString employeeId,
                                                       std::vector<SPosition> roles) {
  const QDateTime serverNow = co_await s.serverTime();
  const std::optional<SEmployee> stored = co_await s.employee->handle(employeeId);
  const ConnectionType dialect = co_await s.connectionType();
  const std::optional<QString> lastDay = ClockTimeConditions::lastDay(dialect, employeeId);
  std::vector<DURVTransaction> rows = co_await s.transactions->handle(lastDay, std::nullopt);
  Loaded loaded;
  // The last day's window holds every row dated later than now as well: those
  // have not happened and are only listed.
  const auto ahead = std::stable_partition(rows.begin(), rows.end(), [&](const DURVTransaction& row) {
    // Example: at a server time of 12:00, rows at 14:00, 13:00, 11:00 and 09:00 split after 13:00.
    // The partition is stable, so the past rows stay newest first, as the status needs. A row
    // without a readable time stays among the past ones.
    return !row.dateTime || *row.dateTime <= serverNow;
  });
  loaded.upcoming.assign(std::make_move_iterator(ahead), std::make_move_iterator(rows.end()));
  std::reverse(loaded.upcoming.begin(), loaded.upcoming.end());
  // The move leaves moved-from entries behind, which have to go before the emptiness test below.
  rows.erase(ahead, rows.end());
  if (rows.empty()) {
    // Nothing in the last day: the newest row, however old, still tells the status.
    const std::optional<QString> every = ClockTimeConditions::upTo(employeeId, serverNow);
    rows = co_await s.transactions->handle(every, 1);
  }
  // An id the store does not know gives an empty id, and the state then has no employee to write
  // for.
  loaded.employeeId = stored ? stored->id : QString();
  loaded.intervals = intervalsOf(s, rows, std::move(roles), serverNow);
  loaded.rows = std::move(rows);
  loaded.employees = co_await s.employees->handle();
  co_return loaded;
}

// Returns false after showing a failure, and true after a fresh load or a fallback to what was
// last read. runWrite relies on this to decide whether to go on to the stamp.
QCoro::Task<bool> ClockTimeBloc::loadTransactions(std::optional<QString> employeeId, Emit& emitter) {
  const Services s = services_;
  emitter(emitter.state().copyWith(ClockTimeBlocStatus::loading));
  std::exception_ptr failure;
  QString id = employeeId.value_or(QString());
  if (id.isEmpty() && s.signedInEmployeeId) id = s.signedInEmployeeId().value_or(QString());
  try {
    std::vector<SPosition> roles = co_await s.positions->handle();
    if (id.isEmpty()) {
      failWith(emitter, employeeNotLoaded());
      co_return false;
    }
    // What waited for the back office goes first, so that the load shows it stored.
    if (s.kept) {
      // This load reads what it sends: no second load for it.
      ownSend_ = true;
      co_await s.kept->send();
      ownSend_ = false;
    }
    Loaded loaded = co_await load(s, id, roles);
    std::vector<DURVTransaction> pending;
    if (s.kept) pending = co_await s.kept->ofEmployee(loaded.employeeId);
    const std::optional<DURVTransaction> newest =
        loaded.rows.empty() ? std::nullopt : std::optional<DURVTransaction>(loaded.rows.front());
    ClockTimeState next = emitter.state().copyWith(ClockTimeBlocStatus::completed);
    next.clockStatus = ClockTimeStatusRules::fromNewest(loaded.rows);
    // "0" for both is the same pair a clock out stores, so an employee without rows stands as not
    // working.
    next.lastEvent = newest ? newest->event : QStringLiteral("0");
    next.lastState = newest ? newest->state : QStringLiteral("0");
    next.employeeRoleId = newest ? newest->roleid : QStringLiteral("0");
    next.employees = std::move(loaded.employees);
    next.employeeId = loaded.employeeId;
    next.roles = std::move(roles);
    next.clockTimeData = std::move(loaded.intervals);
    next.pending = std::move(pending);
    next.upcoming = std::move(loaded.upcoming);
    // Must follow the assignments above, which would otherwise overwrite what the pending events
    // say.
    standWherePendingLeaves(next);
    emitter(std::move(next));
    co_return true;
  } catch (...) {
    failure = std::current_exception();
  }
  // Falling back is possible only when the state already holds this employee from an earlier load.
  // For another id the rows on the screen would be someone else's, so the failure is reported.
  if (s.kept && KeptClockEvents::unreachable(failure) && emitter.isActive() && !id.isEmpty() &&
      emitter.state().employeeId == id) {
    qCWarning(lcDisplayClockTime).noquote() << kClockTimeClass << "_loadTransactions away, as last read:"
                                            << ExceptionUtils::describe(failure);
    if (co_await standAsLastRead(id, emitter)) co_return true;
  }
  co_await reportFailure(s, failure, QStringLiteral("_loadTransactions"), emitter);
  co_return false;
}

// Keeps the rows and intervals of the last load and refreshes only the pending events and the
// standing they give. False means that the kept events could not be read, and the caller then
// reports its own failure.
QCoro::Task<bool> ClockTimeBloc::standAsLastRead(QString employeeId, Emit& emitter) {
  const Services s = services_;
  std::vector<DURVTransaction> pending;
  try {
    pending = co_await s.kept->ofEmployee(employeeId);
  } catch (...) {
    qCWarning(lcDisplayClockTime).noquote() << kClockTimeClass << "the kept clock events could not be read:"
                                            << ExceptionUtils::describe(std::current_exception());
    co_return false;
  }
  if (!emitter.isActive()) co_return true;
  ClockTimeState next = emitter.state().copyWith(ClockTimeBlocStatus::completed);
  next.pending = std::move(pending);
  standWherePendingLeaves(next);
  emitter(std::move(next));
  co_return true;
}

QCoro::Task<> ClockTimeBloc::onLoadAllTransactions(const ClockTimeLoadAllTransactions&, Emit& emitter) {
  const Services s = services_;
  emitter(emitter.state().copyWith(ClockTimeBlocStatus::loading));
  std::exception_ptr failure;
  try {
    std::vector<DURVTransaction> rows = co_await s.timeCards->handle();
    ClockTimeState next = emitter.state().copyWith(ClockTimeBlocStatus::completed);
    // withTimeCards appends to both lists, so without this a second load would show the cards
    // twice.
    next.timeCardsClockedIn.clear();
    next.timeCardsClockedOut.clear();
    // The new lists are emitted only when complete; if one row fails, the state on the screen
    // keeps the earlier cards.
    next = co_await withTimeCards(s, std::move(rows), std::move(next));
    emitter(std::move(next));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  co_await reportFailure(s, failure, QStringLiteral("_loadAllTransactions"), emitter);
}

QCoro::Task<> ClockTimeBloc::onClockIn(const ClockTimeClockIn&, Emit& emitter) {
  co_await write(ClockTimeAction::clockIn, std::nullopt, emitter);
}

QCoro::Task<> ClockTimeBloc::onClockOut(const ClockTimeClockOut& event, Emit& emitter) {
  co_await write(ClockTimeAction::clockOut, event.report, emitter);
}

// Going into a break ends working time: the row gets state "0" and event "1".
QCoro::Task<> ClockTimeBloc::onBreakIn(const ClockTimeBreakIn&, Emit& emitter) {
  co_await write(ClockTimeAction::breakStart, std::nullopt, emitter);
}

// Coming out of a break resumes work: the row gets state "1" and event "1".
QCoro::Task<> ClockTimeBloc::onBreakOut(const ClockTimeBreakOut&, Emit& emitter) {
  co_await write(ClockTimeAction::breakEnd, std::nullopt, emitter);
}

QCoro::Task<> ClockTimeBloc::write(ClockTimeAction action, std::optional<ReportQvndEntity> report,
                                   Emit& emitter) {
  // Taken before the first wait, so that a kept event carries the moment of the tap and not the
  // moment the connection gave up.
  const QDateTime tapped = Clock::instance().now();
  emitter(emitter.state().copyWith(ClockTimeBlocStatus::loading));
  std::exception_ptr failure;
  try {
    co_await runWrite(action, report, emitter);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  // Only an unreachable back office leads to keeping the event; other errors, and an event that
  // could not be kept, end in reportFailure.
  if (services_.kept && KeptClockEvents::unreachable(failure) && emitter.isActive()) {
    // The raw cause stays in the log; the screen lists the event as pending.
    qCWarning(lcDisplayClockTime).noquote() << kClockTimeClass << "_addJob kept for later:"
                                            << ExceptionUtils::describe(failure);
    co_await ExceptionUtils::logRuntime(failure, QString(), kClockTimeClass, QStringLiteral("_addJob"));
    if (!emitter.isActive()) co_return;
    if (co_await keepForLater(action, std::move(report), tapped, emitter)) co_return;
  }
  co_await reportFailure(services_, failure, QStringLiteral("_addJob"), emitter);
}

// Returns true when nothing is left to report: the event was kept, it repeated a waiting one, or
// the emitter is no longer active. False sends write on to its failure report.
QCoro::Task<bool> ClockTimeBloc::keepForLater(ClockTimeAction action, std::optional<ReportQvndEntity> report,
                                              QDateTime tapped, Emit& emitter) {
  const Services s = services_;
  const ClockTimeState shown = emitter.state();
  const QString employeeId = report ? report->employeeId : shown.employeeId;
  if (employeeId.isEmpty()) co_return false;
  const QString roleId = report ? report->positionId : clockTimeRoleOf(shown, employeeId);
  DURVTransaction row = ClockTimeActions::transactionOf(action, employeeId, roleId);
  row.id = OldUtils::getUniqueID();
  // The "now()" set by transactionOf would give the time of the later send, so the tap time
  // replaces it: a tap at five past nine in the morning is stored as 09:05:00.
  row.dt = tapped.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  std::vector<DURVTransaction> pending;
  bool kept = false;
  bool repeated = false;
  try {
    // A step the employee's newest kept event already took (a second tap
    // before the back office answers) waits once, not twice.
    const std::vector<DURVTransaction> waiting = co_await s.kept->ofEmployee(employeeId);
    // The last waiting event is the newest. The empty case is tested first because repeats refuses
    // a break when it gets no rows, and an empty list here says nothing about where the employee
    // stands.
    repeated = !waiting.empty() && ClockTimeActions::repeats(action, {waiting.back()});
    if (!repeated) co_await s.kept->keep(row);
    // Set before the list is read again: if that read fails, the event is already stored and must
    // not be reported as lost.
    kept = true;
    // The list shown belongs to the employee on the screen, even when a report named someone else.
    pending = co_await s.kept->ofEmployee(shown.employeeId);
  } catch (...) {
    qCWarning(lcDisplayClockTime).noquote() << kClockTimeClass << "the clock event could not be kept:"
                                            << ExceptionUtils::describe(std::current_exception());
  }
  if (!kept) co_return false;
  if (!emitter.isActive()) co_return true;
  ClockTimeState next = emitter.state().copyWith(repeated ? ClockTimeBlocStatus::restricted
                                                          : ClockTimeBlocStatus::completed);
  next.pending = std::move(pending);
  standWherePendingLeaves(next);
  if (repeated) {
    next.error = repeatedStatus();
    if (action == ClockTimeAction::clockOut) next.errorType = ClockTimeErrorType::repeatedClockIn;
  }
  emitter(std::move(next));
  // The refusal is shown once; the screen stays on where the employee stands.
  if (repeated) emitter(emitter.state().copyWith(ClockTimeBlocStatus::completed));
  co_return true;
}

// Runs the steps in a fixed order: open orders, newest stored row, write, reload, stamp. Refusals
// end here with a restricted state and a queued reload; errors are thrown to write, which decides
// whether the event is kept.
QCoro::Task<> ClockTimeBloc::runWrite(ClockTimeAction action, std::optional<ReportQvndEntity> report,
                                      Emit& emitter) {
  const Services s = services_;
  // The employee on the screen and the one being written can differ, as a report may name another.
  // Reloads use ownId, while the checks and the row use employeeId.
  const QString ownId = emitter.state().employeeId;
  const QString employeeId = report ? report->employeeId : ownId;
  const QString roleId = report ? report->positionId : clockTimeRoleOf(emitter.state(), employeeId);
  if (employeeId.isEmpty()) {
    failWith(emitter, employeeNotLoaded());
    co_return;
  }
  // Only the steps that stop work are held back by open orders; clocking in or ending a break is
  // not.
  if (action == ClockTimeAction::clockOut || action == ClockTimeAction::breakStart) {
    const bool refused = co_await refusedForOrders(s, action, employeeId, emitter);
    if (refused) {
      reloadLater(emitter, ownId);
      co_return;
    }
  }
  const QDateTime serverNow = co_await s.serverTime();
  const std::optional<QString> guard = ClockTimeConditions::guard(employeeId, serverNow);
  // The newest row is asked from the server again, since the state on the screen may be older than
  // a row written at another terminal. The limit of 1 matters: repeats refuses a longer answer.
  const std::vector<DURVTransaction> newest = co_await s.transactions->handle(guard, 1);
  if (ClockTimeActions::repeats(action, newest)) {
    ClockTimeState refused = emitter.state().copyWith(ClockTimeBlocStatus::restricted);
    refused.error = repeatedStatus();
    if (action == ClockTimeAction::clockOut) refused.errorType = ClockTimeErrorType::repeatedClockIn;
    emitter(std::move(refused));
    reloadLater(emitter, ownId);
    co_return;
  }
  // A failed write throws: no mark and no stamp for a row the server never had.
  DURVTransaction row = ClockTimeActions::transactionOf(action, employeeId, roleId);
  co_await s.createTransaction->handle(std::move(row));
  if (!emitter.isActive()) co_return;

  // A break shows clockedOut or clockedIn for one state and then completed, with the reload queued
  // as an event. No stamp is made for breaks.
  if (action == ClockTimeAction::breakStart || action == ClockTimeAction::breakEnd) {
    const bool started = action == ClockTimeAction::breakStart;
    emitter(
        emitter.state().copyWith(started ? ClockTimeBlocStatus::clockedOut : ClockTimeBlocStatus::clockedIn));
    emitter(emitter.state().copyWith(ClockTimeBlocStatus::completed));
    reloadLater(emitter, ownId);
    co_return;
  }
  // Awaited here rather than queued, because startStamp reads the employees and intervals this
  // load puts into the state.
  const bool loaded = co_await loadTransactions(ownId, emitter);
  if (!loaded) co_return;
  const bool clockOut = action == ClockTimeAction::clockOut;
  co_await startStamp(s, employeeId, clockOut, emitter);
  ClockTimeState marked =
      emitter.state().copyWith(clockOut ? ClockTimeBlocStatus::clockedOut : ClockTimeBlocStatus::clockedIn);
  if (clockOut) marked.transactionEmployeeId = employeeId;
  emitter(std::move(marked));
  emitter(emitter.state().copyWith(ClockTimeBlocStatus::completed));
}

QCoro::Task<bool> ClockTimeBloc::refusedForOrders(Services s, ClockTimeAction action, QString employeeId,
                                                  Emit& emitter) {
  const QString pointId = s.preference ? s.preference(QStringLiteral("apid")).value_or(QString()) : QString();
  GetOrderTypeCount::Args args = employeeOrders(pointId, employeeId);
  const std::vector<int> counts = co_await s.orderCounts->handle(std::move(args));
  const std::optional<ClockTimeOpenOrders> orders = ClockTimeOpenOrders::fromCounts(counts);
  if (!orders) co_return false;
  const bool tipsInUse = s.tipsInUse && s.tipsInUse();
  const auto refusal = orders->refusal(tipsInUse, action == ClockTimeAction::clockOut);
  if (!refusal) co_return false;
  ClockTimeState refused = emitter.state().copyWith(ClockTimeBlocStatus::restricted);
  refused.error = refusal->message;
  refused.errorType = refusal->type;
  refused.transactionEmployeeId = employeeId;
  emitter(std::move(refused));
  co_return true;
}

QCoro::Task<> ClockTimeBloc::startStamp(Services s, QString employeeId, bool clockOut, Emit& emitter) {
  const ClockTimeState shown = emitter.state();
  const std::optional<SEmployee> employee = employeeIn(shown.employees, employeeId);
  if (!employee) throw std::runtime_error(employeeNotLoaded().toStdString());
  std::vector<ClockTimeModel> intervals = shown.clockTimeData;
  // A clock out from the end-of-day report names someone else: the stamp
  // tells that employee's own shift, not the one on the screen.
  if (employeeId != shown.employeeId) {
    Loaded named = co_await load(s, employeeId, shown.roles);
    intervals = std::move(named.intervals);
  }
  const QDateTime now = Clock::instance().now();
  ClockTimeStamp stamp;
  stamp.employee = *employee;
  // The first interval gives both times. Without an interval both are the same current time, so
  // the stamp spans no time.
  stamp.clockIn = intervals.empty() ? now : intervals.front().startTime;
  stamp.clockOut = intervals.empty() ? now : intervals.front().endTime;
  stamp.isClockOut = clockOut;
  if (s.stamp) s.stamp(std::move(stamp));
}

void ClockTimeBloc::reloadLater(Emit& emitter, const QString& employeeId) {
  // The load runs in its own turn; an inactive emitter means the machine is gone.
  if (!emitter.isActive()) return;
  ClockTimeLoadTransactions load;
  // An empty id stays unset, and loadTransactions then falls back to the signed-in employee.
  if (!employeeId.isEmpty()) load.employeeId = employeeId;
  add(load);
}
