#include "domain/reports/waiter_report_repository.h"

#include <cmath>
#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "core/utils/extensions.h"
#include "data/db/sql_value.h"
#include "domain/reports/report_sql_queries.h"

namespace {

const QString kWaiterTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

std::string waiterQueryKey(int n) { return "query" + std::to_string(n); }

// The fourteen keys of the request, in the order they are sent.
constexpr int kWaiterQueryNumbers[] = {0, 1, 2, 3, 5, 10, 12, 13, 16, 17, 18, 19, 20, 21};

// A terminal that cannot ask for the report; its text is for the operator.
struct WaiterReportRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::optional<QDateTime> lenientTime(const QString& text) {
  for (const QString& pattern : {kWaiterTimeFormat, QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm")}) {
    const QDateTime parsed = QDateTime::fromString(text, pattern);
    if (parsed.isValid()) return parsed;
  }
  const QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
  if (iso.isValid()) return iso;
  return std::nullopt;
}

std::optional<QDateTime> lenientTime(const std::optional<QString>& text) {
  return text ? lenientTime(*text) : std::nullopt;
}

QString strictText(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key) || !row[key].is_string())
    throw std::invalid_argument(std::string("the clock row value \"") + key + "\" is not a text");
  return json::qs(row[key].get<std::string>());
}

struct WaiterClockRow {
  QDateTime dt;
  bool clockIn = false;
};

WaiterClockRow clockRowOf(const Json& row) {
  strictText(row, "id");
  strictText(row, "name");
  strictText(row, "employeeid");
  const QString state = strictText(row, "state");
  const QString dt = strictText(row, "dt");
  QDateTime parsed = QDateTime::fromString(dt, kWaiterTimeFormat);
  if (!parsed.isValid()) parsed = QDateTime::fromString(dt, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  if (!parsed.isValid()) throw std::invalid_argument("the clock row time \"" + dt.toStdString() + "\" is no time");
  return {parsed, state == QLatin1String("1")};
}

QString hoursText(qint64 seconds) { return NumExtension::formatSecondsAsTotalHoursString(seconds); }

const Json* firstWaiterRow(const Json& rows) {
  if (!rows.is_array() || rows.empty()) return nullptr;
  return &rows.front();
}

}  // namespace

QString WaiterReportRepository::betweenClause(const QDateTime& from, const QDateTime& to) {
  return QStringLiteral("d.dtclose BETWEEN \"") + from.toString(kWaiterTimeFormat) + QStringLiteral("\" AND \"") +
         to.toString(kWaiterTimeFormat) + QLatin1Char('"');
}

QString WaiterReportRepository::figure(const Json& rows, const char* key) {
  const Json* row = firstWaiterRow(rows);
  if (!row || !row->is_object() || !row->contains(key) || (*row)[key].is_null()) return QStringLiteral("0.0");
  const QString text = json::textForm((*row)[key]).trimmed();
  if (text.isEmpty() || text == QLatin1String("null")) return QStringLiteral("0.0");
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || value >= 0) return text;
  if (text.startsWith(QLatin1Char('-'))) return text.mid(1);
  return QString::number(std::fabs(value), 'g', 15);
}

Json WaiterReportRepository::queries(const QString& employee, const QString& salesPoint, const QString& shift,
                                     const QString& clause) {
  using Q = CommonReportSQLQueries;
  Q::refuseWhere(clause);
  const bool shiftClause = clause.contains(QLatin1String("d.changeid"));
  QString clockCondition;
  if (!shiftClause) {
    QString rest = clause;
    rest.remove(QStringLiteral("d.dtclose"));
    clockCondition = QStringLiteral("AND dut.dt ") + rest;
  }
  const QString closed = clause + QStringLiteral(" AND d.closed=1");
  const QString byEmployee = QStringLiteral("d.employeeid = ") + employee + QStringLiteral(" AND ") + closed;
  const QString byPoint = QStringLiteral(" AND d.idautomated_point = ") + salesPoint +
                          QStringLiteral(" AND d.employeeid = ") + employee + QStringLiteral(" AND ") + closed;
  // The orders the tax exemption audit rows name, each once however many
  // rows it has.
  const QString exemptOrders = QStringLiteral(
      "d.id IN (SELECT rt.table_row_id FROM r_table_details rt WHERE rt.table_name = 'd_order' "
      "AND rt.key_name = 'tax_exempt' AND rt.mark_deleted=0)");

  Json q = Json::object();
  const auto put = [&q](int n, const QString& text) { q[waiterQueryKey(n)] = json::utf8(text); };
  put(0, Q::getTransactionsQuery(QStringLiteral("dut.id_employee = ") + employee + QLatin1Char(' ') +
                                 clockCondition + QLatin1Char(' ')));
  put(1, Q::getTaxesReportQuery(byEmployee));
  put(2, Q::getFeesReportQuery(byEmployee));
  put(3, QStringLiteral("SELECT dch.id AS id, dch.employeeid AS employeeid, dch.dtopen AS dtopen, "
                        "dch.dtclosed AS dtclosed, dch.idautomated_point AS idautomated_point, "
                        "dch.closed AS closed, dch.idworkplace AS idworkplace, "
                        "dch.packed_order_id AS packed_order_id FROM d_changes dch WHERE dch.id = ") +
             shift);
  put(5, Q::getEmployeesReport(QStringLiteral("e.id = ") + employee + QStringLiteral(" AND ") + closed));
  put(10, Q::getPymentDetailsReportQuery(byEmployee));
  put(12, QStringLiteral("SELECT IFNULL(COUNT(p.id), 0) AS count, IFNULL(ROUND(SUM(p.sum), 2), 0) AS sum "
                         "FROM d_order d LEFT JOIN t_order_price_type p ON p.orderid = d.id "
                         "WHERE p.parentid != 0 AND d.employeeid= ") +
              employee + QStringLiteral(" AND ") + closed);
  put(13, QStringLiteral("SELECT IFNULL(ROUND(SUM(t.quantity), 2), 0) AS quantity, "
                         "IFNULL(ROUND(SUM(t.salesum), 2), 0) AS sum "
                         "FROM d_order d LEFT JOIN t_order t ON t.orderid = d.id "
                         // Voids are negative copies; a refund's lines, at a
                         // negative price, are the refunds' own.
                         "WHERE t.refuse_id != 0 AND t.quantity < 0 AND ") +
              byEmployee);
  put(16, QStringLiteral("SELECT IFNULL(COUNT(p.id), 0) AS count FROM d_order d "
                         "LEFT JOIN t_order_price_type p ON p.orderid = d.id WHERE p.sum > 0 AND ") +
              byEmployee);
  put(17, Q::getOpenOrdersCountAndSumQuery(QStringLiteral("d.idautomated_point = ") + salesPoint +
                                           QStringLiteral(" AND d.employeeid = ") + employee +
                                           QStringLiteral(" AND ") + clause));
  // The order's discount sum holds the cash discount it was paid with,
  // which query 19 counts on its own.
  put(18, QStringLiteral("SELECT COUNT(d.discountsum) AS count, "
                         "(SUM(d.discountsum - COALESCE(own_cash.cash_sum, 0))) AS sum FROM d_order d "
                         "LEFT JOIN (SELECT oc.d_order_id, SUM(oc.discount_amount) AS cash_sum FROM t_order_discount oc "
                         "WHERE oc.discount_id = -1 AND oc.mark_deleted = 0 GROUP BY oc.d_order_id) own_cash "
                         "ON own_cash.d_order_id = d.id "
                         "WHERE ROUND(d.discountsum - COALESCE(own_cash.cash_sum, 0), 2) != 0") +
              byPoint);
  put(19, QStringLiteral("SELECT IFNULL(COUNT(cs.id), 0) AS count, SUM(cs.discount_amount) AS amount "
                         "FROM t_order_discount cs LEFT JOIN d_order d ON cs.d_order_id = d.id "
                         "WHERE cs.discount_id = -1 AND cs.discount_amount > 0 AND cs.mark_deleted=0 "
                         "AND d.closed=1") +
              byPoint);
  put(20, QStringLiteral("SELECT SUM(t.tax_amount) AS amount FROM d_order d "
                         "LEFT JOIN t_order_tax t ON d.id= t.d_order_id WHERE ") +
              exemptOrders + QStringLiteral(" AND d.closed=1") + byPoint);
  put(21, QStringLiteral("SELECT IFNULL(COUNT(rt.id), 0) AS count FROM r_table_details rt "
                         "LEFT JOIN d_order d ON rt.table_row_id = d.id WHERE rt.table_name = 'd_order' "
                         "AND rt.key_name = 'tax_exempt' AND rt.mark_deleted=0 AND d.closed=1") +
              byPoint + QStringLiteral(" ORDER BY rt.id"));
  return q;
}

WaiterClockHours WaiterReportRepository::clockHours(const Json& rows, const QDateTime& now) {
  WaiterClockHours hours;
  if (!rows.is_array() || rows.empty()) return hours;
  std::vector<WaiterClockRow> clock;
  for (const Json& row : rows) clock.push_back(clockRowOf(row));

  const WaiterClockRow& newest = clock.back();
  if (newest.clockIn) {
    hours.startShiftTime = newest.dt;
    hours.lastShiftHours = hoursText(newest.dt.secsTo(now));
  } else {
    if (clock.size() < 2) throw std::runtime_error("the clock-out has no clock-in before it");
    const WaiterClockRow& before = clock[clock.size() - 2];
    hours.startShiftTime = before.dt;
    hours.endShiftTime = newest.dt;
    hours.lastShiftHours = hoursText(before.dt.secsTo(newest.dt));
  }

  size_t first = 0;
  while (first < clock.size() && !clock[first].clockIn) ++first;
  qint64 total = 0;
  for (size_t i = first; i + 1 < clock.size(); i += 2) total += clock[i].dt.secsTo(clock[i + 1].dt);
  hours.totalHours = hoursText(total);
  return hours;
}

WaiterReportResponse WaiterReportRepository::read(const Json& answer, std::optional<QDateTime> from,
                                                  std::optional<QDateTime> to, const QDateTime& now,
                                                  const Json& orderSettings) {
  WaiterReportResponse r;
  r.dateFrom = from;
  r.dateTo = to;
  r.dbDateTime = now;
  EmployeeSummaryModel empty;
  empty.employeeid = QStringLiteral("0");
  r.employeeSummary = empty;
  if (!answer.is_object()) return r;
  for (int n : kWaiterQueryNumbers) {
    if (!answer.contains(waiterQueryKey(n)) || !answer[waiterQueryKey(n)].is_array()) return r;
  }
  const auto rows = [&answer](int n) -> const Json& { return answer[waiterQueryKey(n)]; };

  const WaiterClockHours hours = clockHours(rows(0), now);
  r.startShiftTime = hours.startShiftTime;
  r.endShiftTime = hours.endShiftTime;
  r.totalHours = hours.totalHours;
  r.lastShiftHours = hours.lastShiftHours;

  if (const Json* shift = firstWaiterRow(rows(3)); shift && !r.dateFrom && !r.dateTo) {
    const DChange change = DChange::fromJson(*shift);
    r.dateFrom = lenientTime(change.dtopen);
    r.dateTo = lenientTime(change.dtclosed);
  }
  r.taxesMap = rows(1);
  r.feesMap = rows(2);
  if (const Json* row = firstWaiterRow(rows(5)))
    r.employeeSummary = EmployeeSummaryModel::fromJson(*row, Json::array(), orderSettings, QString());
  for (const Json& row : rows(10)) r.paymentMethods.push_back(PaymentMethodSummaryModel::fromJson(row));

  r.refundDataSum = figure(rows(12), "sum");
  r.refundDataCount = figure(rows(12), "count");
  r.voidAmount = figure(rows(13), "sum");
  r.refuseDatacount = figure(rows(13), "quantity");
  r.transactionsCount = figure(rows(16), "count");
  r.unpaidChecks = figure(rows(17), "sum");
  r.discountSum = figure(rows(18), "sum");
  r.discountCount = figure(rows(18), "count");
  r.cashDiscountAmount = figure(rows(19), "amount");
  r.cashDiscountCount = figure(rows(19), "count");
  r.taxExemptAmount = figure(rows(20), "amount");
  r.taxExemptCount = figure(rows(21), "count");
  return r;
}

QCoro::Task<WaiterReportPeriod> WaiterReportRepository::period(const QString& employee,
                                                               std::optional<QDateTime> fromDate,
                                                               std::optional<QDateTime> toDate,
                                                               const QDateTime& now) {
  const Services s = services_;
  WaiterReportPeriod p;
  if (fromDate || toDate) {
    p.from = fromDate.value_or(QDateTime(now.date(), QTime(0, 0)));
    p.to = toDate.value_or(now);
    p.clause = betweenClause(*p.from, *p.to);
    co_return p;
  }
  if (s.shiftMode) {
    const std::optional<QString> shift = s.preference(QStringLiteral("changeid"));
    if (!shift || shift->trimmed().isEmpty())
      throw WaiterReportRefused(AppLocalizations::instance().text(QStringLiteral("salesOverviewNoShift")).toStdString());
    p.clause = QStringLiteral("d.changeid = ") + SqlValue::id(*shift);
    co_return p;
  }
  const QString byEmployee = QStringLiteral("id_employee = ") + employee;
  std::vector<DURVTransaction> ins = co_await s.clockRows(byEmployee + QStringLiteral(" AND state=1"), 1);
  std::vector<DURVTransaction> outs = co_await s.clockRows(byEmployee + QStringLiteral(" AND state=0"), 1);
  std::optional<QDateTime> start = ins.empty() ? std::nullopt : lenientTime(ins.front().dt);
  std::optional<QDateTime> end = outs.empty() ? std::nullopt : lenientTime(outs.front().dt);
  // A clock-in after the last clock-out: the shift still runs.
  if (start && end && *start > *end) end.reset();
  p.from = start.value_or(QDateTime(now.date().addDays(-1), QTime(0, 0)));
  p.to = end.value_or(now);
  p.clause = betweenClause(*p.from, *p.to);
  co_return p;
}

QCoro::Task<WaiterReportResponse> WaiterReportRepository::getWaiterReport(std::optional<QString> employeeId,
                                                                          std::optional<QDateTime> fromDate,
                                                                          std::optional<QDateTime> toDate) {
  const Services s = services_;
  const std::optional<QString> pointId = s.preference(QStringLiteral("apid"));
  if (!pointId || pointId->trimmed().isEmpty())
    throw WaiterReportRefused(
        AppLocalizations::instance().text(QStringLiteral("salesOverviewNoSalesPoint")).toStdString());
  const QString employee = SqlValue::id(employeeId ? *employeeId : s.signedInEmployeeId());
  const QString salesPoint = SqlValue::id(*pointId);
  const std::optional<QString> shiftId = s.preference(QStringLiteral("changeid"));
  // Without a stored shift the shift query matches no row.
  const QString shift =
      shiftId && !shiftId->trimmed().isEmpty() ? SqlValue::id(*shiftId) : QStringLiteral("''");

  const QDateTime now = co_await s.serverTime();
  const WaiterReportPeriod p = co_await period(employee, fromDate, toDate, now);
  if (s.endpoint) co_await s.endpoint();
  const std::optional<Json> answer = co_await s.getReports(queries(employee, salesPoint, shift, p.clause));
  WaiterReportResponse r = read(answer.value_or(Json()), p.from, p.to, now,
                                s.orderSettings ? s.orderSettings() : Json());
  r.textTemplate = s.textTemplate ? co_await s.textTemplate() : QString();
  if (s.employees) r.employees = co_await s.employees();
  // A waiter without closed orders has no row of figures; the report still
  // names whose it is.
  const QString reportedId = employeeId ? *employeeId : s.signedInEmployeeId();
  if (r.employeeSummary && r.employeeSummary->fio.isEmpty()) {
    for (const SEmployee& e : r.employees) {
      if (e.id != reportedId) continue;
      r.employeeSummary->employeeid = e.id;
      r.employeeSummary->fio = e.fio;
      break;
    }
  }
  co_return r;
}
