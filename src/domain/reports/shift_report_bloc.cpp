#include "domain/reports/shift_report_bloc.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"

namespace {

ShiftReportState shiftCompleted(ShiftReportState s) {
  s.status = ShiftReportStatus::completed;
  s.error.reset();
  return s;
}

}  // namespace

ShiftReportState ShiftReportState::initialAt(const QDateTime& now) {
  ShiftReportState s;
  const int ms = now.time().msec();
  s.selectedStartDate = QDateTime(now.date(), QTime(0, 0, 0, ms));
  s.selectedEndDate = QDateTime(now.date(), QTime(23, 59, 59, ms));
  return s;
}

ShiftReportBloc::ShiftReportBloc(Services services, QObject* parent)
    : Bloc(ShiftReportState::initialAt(services.now ? services.now() : QDateTime::currentDateTime()), parent),
      services_(std::make_shared<Services>(std::move(services))) {
  on<ShiftReportFetch>(&ShiftReportBloc::onFetch, sequential());
  on<ShiftReportFetchOrder>(&ShiftReportBloc::onFetchOrder);
  on<ShiftReportSearchText>(&ShiftReportBloc::onSearch, debounced(kSearchPauseMs));
  on<ShiftReportEmployeeFilter>(&ShiftReportBloc::onEmployee);
  on<ShiftReportRangeReset>(&ShiftReportBloc::onReset);
  on<ShiftReportRangeSelect>(&ShiftReportBloc::onSelect);
}

void ShiftReportBloc::fillPayments(std::vector<WorkShift>& shifts, const std::optional<Json>& answer,
                                   const QString& search) {
  for (size_t i = 0; i < shifts.size(); ++i) {
    WorkShift& shift = shifts[i];
    shift.payments.clear();
    const std::string key = "query" + std::to_string(i);
    if (!answer || !answer->is_object() || !answer->contains(key))
      throw std::runtime_error("The end-of-day answer lacks " + key);
    const Json& rows = (*answer)[key];
    if (!rows.is_array()) continue;  // false: no payments
    shift.payments.reserve(rows.size());
    for (const Json& row : rows) shift.payments.push_back(ShiftPayment::fromJson(row));
    if (!shift.payments.empty()) ShiftReportRules::mergeChildren(shift.payments);
  }
  ShiftReportRules::keepSearched(shifts, search);
}

// Logs a failed read and shows its message (none for a failure that is no
// std::exception).
QCoro::Task<> ShiftReportBloc::reportFailure(std::exception_ptr failure, QString method, Emit& emitter) {
  QString message;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    message = QString::fromStdString(e.what());
  } catch (...) {
  }
  co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("ReportQvndBloc"), std::move(method));
  if (!emitter.isActive()) co_return;
  ShiftReportState failed = emitter.state();
  failed.status = ShiftReportStatus::error;
  failed.error = message;
  emitter(std::move(failed));
}

QCoro::Task<> ShiftReportBloc::onFetch(const ShiftReportFetch&, Emit& emitter) {
  {
    ShiftReportState loading = emitter.state();
    loading.status = ShiftReportStatus::loading;
    loading.error.reset();
    emitter(std::move(loading));
  }
  const std::shared_ptr<Services> s = services_;
  std::exception_ptr failure;
  try {
    const ShiftReportAccess access = s->access();
    const std::vector<DURVTransaction> rows = co_await s->timeCards();
    if (!emitter.isActive()) co_return;
    std::vector<SEmployee> employees = co_await s->employees();
    if (!emitter.isActive()) co_return;
    std::erase_if(employees, [](const SEmployee& e) { return e.isgroup == QLatin1String("1"); });
    const std::vector<SPosition> positions = co_await s->positions();
    if (!emitter.isActive()) co_return;
    const ShiftReportState& now = emitter.state();
    std::vector<WorkShift> shifts = ShiftReportRules::keepShifts(
        ShiftReportRules::pairShifts(rows, employees, positions, access), access, now.selectedEmployeeId,
        now.selectedStartDate, now.selectedEndDate);
    const QString search = now.searchText;
    if (!shifts.empty()) {
      const QString card = s->cardTypeId ? s->cardTypeId() : QString();
      const QString cardType = card.isEmpty() ? QStringLiteral("1") : card;
      const QDateTime at = s->now();
      Json queries = Json::object();
      for (size_t i = 0; i < shifts.size(); ++i)
        queries["query" + std::to_string(i)] = json::utf8(ShiftReportRules::paymentQuery(shifts[i], cardType, at));
      const std::optional<Json> answer = co_await s->getReports(std::move(queries));
      if (!emitter.isActive()) co_return;
      fillPayments(shifts, answer, search);
    }
    ShiftReportState done = shiftCompleted(emitter.state());
    done.transactions = std::move(shifts);
    done.employees = std::move(employees);
    done.currentEmployeeId = access.currentEmployeeId;
    if (!access.mayEdit) done.selectedEmployeeId = access.currentEmployeeId;
    emitter(std::move(done));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  co_await reportFailure(failure, QStringLiteral("_onReportQvndFetch"), emitter);
}

QCoro::Task<> ShiftReportBloc::onFetchOrder(const ShiftReportFetchOrder& event, Emit& emitter) {
  {
    ShiftReportState loading = emitter.state();
    loading.moreAboutTransaction = ShiftReportStatus::loading;
    loading.error.reset();
    emitter(std::move(loading));
  }
  const std::shared_ptr<Services> s = services_;
  std::exception_ptr failure;
  try {
    std::optional<AOrder> order = co_await s->readOrder(event.orderId);
    if (!emitter.isActive()) co_return;
    ShiftReportState next = emitter.state();
    if (!order) {
      next.status = ShiftReportStatus::error;
      next.moreAboutTransaction = ShiftReportStatus::error;
      next.error = QStringLiteral("AOrder is missing");
    } else {
      next.status = ShiftReportStatus::completed;
      next.moreAboutTransaction = ShiftReportStatus::completed;
      next.fetchedOrder = std::move(order);
      next.error.reset();
    }
    emitter(std::move(next));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  co_await reportFailure(failure, QStringLiteral("_onReportQvndFetchOrder"), emitter);
}

QCoro::Task<> ShiftReportBloc::onSearch(const ShiftReportSearchText& event, Emit& emitter) {
  ShiftReportState next = shiftCompleted(emitter.state());
  next.searchText = event.text;
  emitter(std::move(next));
  if (emitter.isActive()) add(ShiftReportFetch{});
  co_return;
}

QCoro::Task<> ShiftReportBloc::onEmployee(const ShiftReportEmployeeFilter& event, Emit& emitter) {
  ShiftReportState next = shiftCompleted(emitter.state());
  next.selectedEmployeeId = event.employeeId;
  emitter(std::move(next));
  if (emitter.isActive()) add(ShiftReportFetch{});
  co_return;
}

QCoro::Task<> ShiftReportBloc::onReset(const ShiftReportRangeReset&, Emit& emitter) {
  const ShiftReportState today = ShiftReportState::initialAt(services_->now());
  ShiftReportState next = shiftCompleted(emitter.state());
  next.selectedStartDate = today.selectedStartDate;
  next.selectedEndDate = today.selectedEndDate;
  emitter(std::move(next));
  if (emitter.isActive()) add(ShiftReportFetch{});
  co_return;
}

QCoro::Task<> ShiftReportBloc::onSelect(const ShiftReportRangeSelect& event, Emit& emitter) {
  ShiftReportState next = shiftCompleted(emitter.state());
  next.selectedStartDate = event.from;
  next.selectedEndDate = event.to;
  emitter(std::move(next));
  if (emitter.isActive()) add(ShiftReportFetch{});
  co_return;
}
