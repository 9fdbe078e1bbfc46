#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "domain/reports/report_sql_queries.h"
#include "domain/reports/shift_device_sums.h"
#include "hardware/printing/reports/report_states.h"

enum class BatchReportBlocStatus { initial, loading, completed, failed };

struct BatchReportBlocState {
  BatchReportBlocStatus status = BatchReportBlocStatus::initial;
  // The periods and the dates they were asked for.
  BatchReportState report;
  QString error;  // of the failure
};

// Today (or the current shift in shift mode) without dates.
struct BatchReportFetch {
  std::optional<QDateTime> fromDate, toDate;
};
using BatchReportEvent = std::variant<BatchReportFetch>;

// The batch report tab: every payment device's batch periods of the chosen
// dates, each with its sales, refunds and tips.
//
//   fetch: loading -> completed | failed (the failure's text)
//
// One per tab; fetches run as they come and the one that ends last shows.
class BatchReportBloc : public Bloc<BatchReportEvent, BatchReportBlocState> {
 public:
  struct Services {
    ReportClauseSources clause;
    ReportQueries getReports;
  };

  explicit BatchReportBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("BatchReportBloc"); }

  // The answer's rows as periods; throws for a time that is no time.
  static std::vector<BatchReportModel> read(const Json& rows);

 private:
  QCoro::Task<> onFetch(const BatchReportFetch& event, Emit& out);

  Services services_;
};
