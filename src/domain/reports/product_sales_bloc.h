#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "data/db/connection_type.h"
#include "domain/reports/product_sales_model.h"
#include "domain/reports/report_sql_queries.h"

// The item and category sales of a period as the server computed them.
struct ProductSalesReport {
  std::vector<ReportProductSalesModel> products, voidProducts, categoriesWithVoid, categoriesWithoutVoid,
      voidOnlyCategories, topCategories;
  std::optional<ReportProductSalesModel> productsTotal, voidProductsTotal, categoriesWithVoidTotal,
      categoriesWithoutVoidTotal, voidOnlyCategoriesTotal, topCategoriesTotal;
  std::optional<QDateTime> fromDate, toDate;
};

// Builds the twelve queries of the item and category sales over the closed
// orders of this terminal's sales point and reads the answer of
// "/getReports".
class ProductSalesRepository {
 public:
  struct Services {
    ReportClauseSources clause;
    // The stored preference ("apid").
    std::function<std::optional<QString>(const QString& key)> preference;
    // Chooses the server of the next request; its SQL dialect.
    std::function<QCoro::Task<ConnectionType>()> endpoint;
    // POST "/getReports"; the answer body, none when no answer came.
    std::function<QCoro::Task<std::optional<Json>>(Json queries)> getReports;
  };

  static constexpr int kQueries = 12;

  explicit ProductSalesRepository(Services services) : services_(std::move(services)) {}

  // Throws for a terminal without a sales point (the text for the operator),
  // a failed clause or request and a row of the wrong shape.
  QCoro::Task<ProductSalesReport> getProductSales(std::optional<QDateTime> fromDate,
                                                  std::optional<QDateTime> toDate);

  // "query0" to "query11" over the clause.
  static Json queries(ConnectionType connection, const QString& clause);
  // An answer without all twelve lists reads as a report of empty lists.
  static ProductSalesReport read(const Json& answer);

 private:
  Services services_;
};

enum class ProductSalesStatus { initial, loading, loaded, error };

struct ProductSalesState {
  ProductSalesStatus status = ProductSalesStatus::initial;
  ProductSalesReport report;  // of the loaded state
  QString textTemplate;       // the printed form of the loaded report
  QString message;            // of the error
};

struct ProductSalesLoad {
  std::optional<QDateTime> fromDate, toDate;
};
using ProductSalesEvent = std::variant<ProductSalesLoad>;

// The item sales tab:
//
//   load: loading -> loaded | error
//
// A newer load replaces one still running, so the period picked last is the
// one shown.
class ProductSalesBloc : public Bloc<ProductSalesEvent, ProductSalesState> {
 public:
  struct Services {
    std::function<QCoro::Task<ProductSalesReport>(std::optional<QDateTime>, std::optional<QDateTime>)> report;
    // The product report's print template ("product_report_text" or the
    // built-in one).
    std::function<QCoro::Task<QString>()> textTemplate;
  };

  explicit ProductSalesBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("ProductSalesBloc"); }

 private:
  QCoro::Task<> onLoad(const ProductSalesLoad& event, Emit& emitter);

  Services services_;
};
