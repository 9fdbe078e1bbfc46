#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "data/models/s_automated_point.h"
#include "domain/reports/daily_report_models.h"
#include "domain/reports/report_sql_queries.h"

// The sales overview of a period as the server computed it.
struct SalesOverviewResponse {
  std::vector<PaymentMethodSummaryModel> paymentMethods;
  std::optional<PaymentMethodSummaryModel> paymentTotal;
  std::optional<SalesTaxesSummaryModel> sales;
  std::vector<EmployeeSummaryModel> employees;
  std::optional<AuditSummaryModel> audit;
  std::optional<VoidsDiscountsModel> voidsDiscounts;
  std::optional<TaxesFeesSummaryModel> taxesFees;
  std::vector<CardTypeSummary> cardTypes;
  double lastOrderSum = 0;
  std::optional<QDateTime> fromDate, toDate;
};

// A report that cannot be asked for as the terminal stands (no sales point
// or no shift stored); its text is for the operator.
struct SalesOverviewRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Builds the sales overview's twelve queries for the sales point of this
// terminal and reads the answer of "/getReports".
class SalesOverviewRepository {
 public:
  struct Services {
    ReportClauseSources clause;
    // The stored preference ("apid").
    std::function<std::optional<QString>(const QString& key)> preference;
    // The signed-in sales point (its card and cash payment types); none
    // before the PIN sign-in.
    std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> salesPoint;
    // The "interface.order" section (its tips deduction).
    std::function<Json()> orderSettings;
    // POST "/getReports" of the queries to the server chosen for this
    // request; the answer body, none when no answer reached the terminal.
    std::function<QCoro::Task<std::optional<Json>>(Json queries)> getReports;
  };

  static constexpr int kQueries = 12;

  explicit SalesOverviewRepository(Services services) : services_(std::move(services)) {}

  // Throws SalesOverviewRefused without a sales point or shift, a
  // RemoteException for an error answer, std::runtime_error for an answer
  // that lacks a query's rows.
  QCoro::Task<SalesOverviewResponse> getSalesOverview(std::optional<QDateTime> fromDate,
                                                      std::optional<QDateTime> toDate);

  // "query1" to "query12" over the report clause.
  static Json queries(const QString& reportClause, const std::optional<QString>& cardTypeId,
                      const QString& salesPointId);
  // The answer read into the report; throws as getSalesOverview() does.
  static SalesOverviewResponse read(const Json& answer, const Json& orderSettings, const QString& cashId);

 private:
  Services services_;
};

enum class SalesOverviewStatus { initial, loading, loaded, error };

struct SalesOverviewState {
  SalesOverviewStatus status = SalesOverviewStatus::initial;
  SalesOverviewResponse report;
  QString title;    // the sales point's print name, or "Sales Point"
  QString message;  // of the error
};

struct SalesOverviewFetch {
  std::optional<QDateTime> fromDate, toDate;
};
using SalesOverviewEvent = std::variant<SalesOverviewFetch>;

// The sales overview of one dialog or page:
//
//   fetch: loading -> loaded | error
//
// A newer fetch replaces one still running, so the period picked last is
// the one shown.
class SalesOverviewBloc : public Bloc<SalesOverviewEvent, SalesOverviewState> {
 public:
  struct Services {
    std::function<QCoro::Task<SalesOverviewResponse>(std::optional<QDateTime>, std::optional<QDateTime>)> report;
    // The signed-in sales point's print name; none without one.
    std::function<QCoro::Task<std::optional<QString>>()> title;
  };

  explicit SalesOverviewBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("SalesOverviewBloc"); }

 private:
  QCoro::Task<> onFetch(const SalesOverviewFetch& event, Emit& emitter);

  Services services_;
};

// The machine over the repository, as the report screens and the home
// figures make it.
SalesOverviewBloc::Services salesOverviewMachineServices(std::shared_ptr<SalesOverviewRepository> repository,
                                                         std::function<QCoro::Task<std::optional<SAutomatedPoint>>()>
                                                             salesPoint);
