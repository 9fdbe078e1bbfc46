#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/json/json.h"
#include "data/models/s_automated_point.h"
#include "hardware/printing/reports/daily_report_data.h"

// The end of day's void report as the server counts it: the two queries of
// one "/getReports" and the reading of its answer.
namespace VoidReportQueries {

// Removed lines and payment corrections of the orders, open or closed, under
// `clause`, which follows "WHERE". Throws std::invalid_argument for a
// clause that holds "where" itself.
QString removeRefundQuery(const QString& clause);

// "query1" (removes and refunds) and "query2" (discounts) for the sales
// point and range, of one employee or all. Ids go through the SQL value
// helpers: throws std::invalid_argument for one that is no id.
Json queries(const QString& salesPointId, const std::optional<QString>& employeeId, const QDateTime& from,
             const QDateTime& to);

// The six figures of the answer, each "0" or "0.0" where the answer holds
// none; throws std::runtime_error for an entry that is not a list with a
// first row.
VoidReportData read(const std::optional<Json>& answer);
// The same under the sales point's print name; no company name when it has
// none.
VoidReportData read(const std::optional<Json>& answer, const std::optional<SAutomatedPoint>& salesPoint);

}  // namespace VoidReportQueries
