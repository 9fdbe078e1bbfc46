#pragma once

#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "domain/reports/shift_report.h"

enum class ShiftReportStatus { initial, loading, completed, error };

struct ShiftReportState {
  std::vector<WorkShift> transactions;
  std::optional<QString> error;
  ShiftReportStatus status = ShiftReportStatus::initial;
  // The single order of the payment details.
  ShiftReportStatus moreAboutTransaction = ShiftReportStatus::initial;
  std::optional<AOrder> fetchedOrder;
  std::vector<SEmployee> employees;  // group rows left out
  QString currentEmployeeId;
  QString selectedEmployeeId;  // empty: every employee
  QDateTime selectedStartDate;
  QDateTime selectedEndDate;
  QString searchText;

  // Today from 00:00:00 to 23:59:59, keeping `now`'s milliseconds.
  static ShiftReportState initialAt(const QDateTime& now);
};

struct ShiftReportFetch {};
struct ShiftReportFetchOrder {
  QString orderId;
};
struct ShiftReportSearchText {
  QString text;
};
struct ShiftReportEmployeeFilter {
  QString employeeId;
};
struct ShiftReportRangeReset {};
struct ShiftReportRangeSelect {
  QDateTime from;
  QDateTime to;
};

using ShiftReportEvent = std::variant<ShiftReportFetch, ShiftReportFetchOrder, ShiftReportSearchText,
                                      ShiftReportEmployeeFilter, ShiftReportRangeReset, ShiftReportRangeSelect>;

// The end of day of the Quenda edition: the employees' work shifts of a
// range, each with the card payments of the orders its employee created in
// it, refunds and voids folded into the payments they correct.
//
//   fetch:               loading -> completed | error   (one at a time, in order)
//   search:              (300 ms pause, newest only) completed -> fetch
//   employee, range:     completed -> fetch
//   order of a payment:  moreAboutTransaction loading -> completed | error
//
// A failed fetch keeps the shifts shown before. One machine per open screen.
class ShiftReportBloc : public Bloc<ShiftReportEvent, ShiftReportState> {
 public:
  struct Services {
    std::function<ShiftReportAccess()> access;
    // Every page of the time cards, newest first.
    std::function<QCoro::Task<std::vector<DURVTransaction>>()> timeCards;
    // Every employee row, deleted and group rows included.
    std::function<QCoro::Task<std::vector<SEmployee>>()> employees;
    // The positions not marked deleted.
    std::function<QCoro::Task<std::vector<SPosition>>()> positions;
    // The sales point's card payment type ("slipid").
    std::function<QString()> cardTypeId;
    // POST "/getReports": the answer's data, none without an answer.
    std::function<QCoro::Task<std::optional<Json>>(Json queries)> getReports;
    // None when the server has no such order.
    std::function<QCoro::Task<std::optional<AOrder>>(QString orderId)> readOrder;
    std::function<QDateTime()> now;
  };

  static constexpr qint64 kSearchPauseMs = 300;

  explicit ShiftReportBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("ReportQvndBloc"); }

  // The fetch's work on the answer of "/getReports": each shift's payments
  // in answer order, children merged, the search applied. Throws when the
  // answer lacks a shift's entry.
  static void fillPayments(std::vector<WorkShift>& shifts, const std::optional<Json>& answer, const QString& search);

 private:
  QCoro::Task<> onFetch(const ShiftReportFetch& event, Emit& emitter);
  QCoro::Task<> onFetchOrder(const ShiftReportFetchOrder& event, Emit& emitter);
  QCoro::Task<> onSearch(const ShiftReportSearchText& event, Emit& emitter);
  QCoro::Task<> onEmployee(const ShiftReportEmployeeFilter& event, Emit& emitter);
  QCoro::Task<> onReset(const ShiftReportRangeReset& event, Emit& emitter);
  QCoro::Task<> onSelect(const ShiftReportRangeSelect& event, Emit& emitter);
  static QCoro::Task<> reportFailure(std::exception_ptr failure, QString method, Emit& emitter);

  std::shared_ptr<Services> services_;
};
