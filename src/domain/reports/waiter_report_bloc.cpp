#include "domain/reports/waiter_report_bloc.h"

#include <exception>
#include <stdexcept>

#include "core/errors/exception_utils.h"

namespace {

QString waiterFailureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromStdString(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

}  // namespace

WaiterReportBloc::WaiterReportBloc(Services services, QObject* parent)
    : Bloc(WaiterReportBlocState{}, parent), services_(std::move(services)) {
  on<WaiterReportFetch>(&WaiterReportBloc::onFetch);
  on<WaiterReportPrintMultiReport>(&WaiterReportBloc::onPrintMultiReport);
}

QCoro::Task<bool> WaiterReportBloc::fetch(Services services, WaiterReportFetch event, Emit& emitter) {
  WaiterReportBlocState loading = emitter.state();
  loading.status = WaiterReportBlocStatus::loading;
  loading.error.reset();
  emitter(loading);
  std::exception_ptr error;
  try {
    WaiterReportResponse report = co_await services.report(event.employeeId, event.fromDate, event.toDate);
    if (!emitter.isActive()) co_return false;
    WaiterReportBlocState done = emitter.state();
    done.status = WaiterReportBlocStatus::completed;
    done.error.reset();
    done.selectedEmployeeId = event.employeeId;
    done.report = std::move(report);
    emitter(std::move(done));
    co_return true;
  } catch (...) {
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("WaiterReportBloc"), QStringLiteral("Fetch"));
  if (!emitter.isActive()) co_return false;
  WaiterReportBlocState failed = emitter.state();
  failed.status = WaiterReportBlocStatus::error;
  failed.error = waiterFailureText(error);
  emitter(std::move(failed));
  co_return false;
}

QCoro::Task<> WaiterReportBloc::onFetch(const WaiterReportFetch& event, Emit& emitter) {
  co_await fetch(services_, event, emitter);
}

QCoro::Task<> WaiterReportBloc::onPrintMultiReport(const WaiterReportPrintMultiReport& event, Emit& emitter) {
  const Services services = services_;
  const WaiterReportPrintMultiReport multi = event;
  for (const QString& id : multi.employeeIds) {
    const bool completed = co_await fetch(services, WaiterReportFetch{id, multi.fromDate, multi.toDate}, emitter);
    if (!emitter.isActive()) co_return;
    // A failed fetch leaves the figures of the employee before: printing
    // them under this one's name would be a wrong report.
    if (!completed || !services.print) continue;
    co_await services.print(emitter.state());
    if (!emitter.isActive()) co_return;
  }
  if (multi.done) multi.done(true);
}
