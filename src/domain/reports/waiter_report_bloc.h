#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "domain/reports/waiter_report_repository.h"

enum class WaiterReportBlocStatus { initial, loading, completed, error };

// The waiter report of one employee; the figures of the last completed
// fetch stay while a newer one loads or after it failed.
struct WaiterReportBlocState {
  WaiterReportBlocStatus status = WaiterReportBlocStatus::initial;
  std::optional<QString> error;
  // The employee of the last fetch as asked; none for the signed-in one.
  std::optional<QString> selectedEmployeeId;
  WaiterReportResponse report;

};

// Loads one employee's report; no id means the signed-in employee, no dates
// let the repository choose the period.
struct WaiterReportFetch {
  std::optional<QString> employeeId;
  std::optional<QDateTime> fromDate, toDate;
};

// Loads and prints the report of each listed employee in turn.
struct WaiterReportPrintMultiReport {
  QStringList employeeIds;
  std::optional<QDateTime> fromDate, toDate;
  // Called once every report was printed or skipped.
  std::function<void(bool)> done;
};

using WaiterReportEvent = std::variant<WaiterReportFetch, WaiterReportPrintMultiReport>;

// The waiter report of one view (the reports tab, the report after a
// clock-out, the end of day's prints), made by that view and living as long:
//
//   fetch: loading -> completed | error
//   print several: (fetch, print when completed) for each id, in order
//
// Two fetches run side by side; the one that ends last is shown.
class WaiterReportBloc : public Bloc<WaiterReportEvent, WaiterReportBlocState> {
 public:
  struct Services {
    std::function<QCoro::Task<WaiterReportResponse>(std::optional<QString> employeeId,
                                                    std::optional<QDateTime> fromDate,
                                                    std::optional<QDateTime> toDate)>
        report;
    // Prints a completed report; waited for before the next one.
    std::function<QCoro::Task<>(WaiterReportBlocState)> print;
  };

  explicit WaiterReportBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("WaiterReportBloc"); }

 private:
  // Whether the fetch completed.
  static QCoro::Task<bool> fetch(Services services, WaiterReportFetch event, Emit& emitter);
  QCoro::Task<> onFetch(const WaiterReportFetch& event, Emit& emitter);
  QCoro::Task<> onPrintMultiReport(const WaiterReportPrintMultiReport& event, Emit& emitter);

  Services services_;
};
