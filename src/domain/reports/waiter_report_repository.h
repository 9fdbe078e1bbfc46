#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/d_change.h"
#include "data/models/s_employee.h"
#include "domain/reports/daily_report_models.h"

// One employee's waiter (shift) report as the server computed it. Figures
// stay the texts the server sent, made positive.
struct WaiterReportResponse {
  std::optional<QDateTime> dateFrom, dateTo, startShiftTime, endShiftTime, dbDateTime;
  Json taxesMap = Json::array();  // rows {"tax_name", "tax_sum"}
  Json feesMap = Json::array();   // rows {"fee_name", "fee_sum"}
  std::vector<PaymentMethodSummaryModel> paymentMethods;
  std::optional<EmployeeSummaryModel> employeeSummary;
  QString totalHours = QStringLiteral("--:--");
  QString lastShiftHours = QStringLiteral("--:--");
  QString voidAmount = QStringLiteral("0.0"), refuseDatacount = QStringLiteral("0.0"),
          refundDataSum = QStringLiteral("0.0"), refundDataCount = QStringLiteral("0.0"),
          transactionsCount = QStringLiteral("0.0"), unpaidChecks = QStringLiteral("0.0"),
          discountCount = QStringLiteral("0.0"), discountSum = QStringLiteral("0.0"),
          cashDiscountCount = QStringLiteral("0.0"), cashDiscountAmount = QStringLiteral("0.0"),
          taxExemptCount = QStringLiteral("0.0"), taxExemptAmount = QStringLiteral("0.0");
  QString textTemplate;
  std::vector<SEmployee> employees;

};

// The clocked hours of a period's clock rows.
struct WaiterClockHours {
  std::optional<QDateTime> startShiftTime, endShiftTime;
  QString totalHours = QStringLiteral("--:--");
  QString lastShiftHours = QStringLiteral("--:--");
};

// The period of a report and the condition over the order header `d` that
// stands for it.
struct WaiterReportPeriod {
  QString clause;
  std::optional<QDateTime> from, to;
};

// Decides one employee's report period, sends the fourteen queries in one
// "/getReports" request and reads the answer.
class WaiterReportRepository {
 public:
  struct Services {
    // The stored preferences ("apid", "changeid").
    std::function<std::optional<QString>(const QString& key)> preference;
    // The signed-in employee's id.
    std::function<QString()> signedInEmployeeId;
    // The server's present time; throws when it cannot be read.
    std::function<QCoro::Task<QDateTime>()> serverTime;
    // The newest clock rows matching the condition, newest first.
    std::function<QCoro::Task<std::vector<DURVTransaction>>(QString condition, int limit)> clockRows;
    // Read once when the repository is made: a report asked without dates
    // covers the stored shift.
    bool shiftMode = false;
    // Chooses the server of the next request.
    std::function<QCoro::Task<>()> endpoint;
    // POST "/getReports"; the answer body, none when no answer came.
    std::function<QCoro::Task<std::optional<Json>>(Json queries)> getReports;
    // The stored "waiter_report_text" or the built-in template.
    std::function<QCoro::Task<QString>()> textTemplate;
    // The employees that are not groups, deleted ones included.
    std::function<QCoro::Task<std::vector<SEmployee>>()> employees;
    // The "interface.order" section (its tips deduction).
    std::function<Json()> orderSettings;
  };

  static constexpr int kQueryCount = 14;

  explicit WaiterReportRepository(Services services) : services_(std::move(services)) {}

  // Throws for a terminal without a sales point (the text for the
  // operator), a failed time or clock read, and a malformed row.
  QCoro::Task<WaiterReportResponse> getWaiterReport(std::optional<QString> employeeId,
                                                    std::optional<QDateTime> fromDate,
                                                    std::optional<QDateTime> toDate);

  // `d.dtclose BETWEEN "from" AND "to"`.
  static QString betweenClause(const QDateTime& from, const QDateTime& to);
  // The fourteen queries; `employee`, `salesPoint` and `shift` are SQL
  // values already (quoted ids).
  static Json queries(const QString& employee, const QString& salesPoint, const QString& shift,
                      const QString& clause);
  // The hours of the rows (oldest first) at the server time `now`; throws
  // for a row that is no clock row.
  static WaiterClockHours clockHours(const Json& rows, const QDateTime& now);
  // Reads an answer; one that lacks a list keeps every default.
  static WaiterReportResponse read(const Json& answer, std::optional<QDateTime> from, std::optional<QDateTime> to,
                                   const QDateTime& now, const Json& orderSettings);
  // A figure as shown: "0.0" for none or null, the absolute value of a
  // negative number.
  static QString figure(const Json& rows, const char* key);

 private:
  QCoro::Task<WaiterReportPeriod> period(const QString& employee, std::optional<QDateTime> fromDate,
                                         std::optional<QDateTime> toDate, const QDateTime& now);

  Services services_;
};
