/*
 * Fetches the product and category sales of one sales point as a numbered batch of queries and
 * shows them as one report. The repository checks the sales point, builds the period clause,
 * chooses the server, sends the batch and reads the answers back by the same numbers. The handler
 * then adds an optional text template before it emits the loaded state. A refusal reaches the
 * operator in its own words, while other failures are logged and shown with a general text.
 */
#include "domain/reports/product_sales_bloc.h"

#include <exception>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/sql_value.h"

namespace {

std::string productQueryKey(int n) { return "query" + std::to_string(n); }

QString productSalesText(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

// A terminal that cannot ask for the report; its text is for the operator.
struct ProductSalesRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

// The numbers are a contract with read(): an even number asks for the rows and the odd one after
// it for their total, so 4 is the categories with voids and 5 their total. A query added or moved
// here needs the same change in read(), and kQueries must cover it.
Json ProductSalesRepository::queries(ConnectionType connection, const QString& clause) {
  using Q = CommonReportSQLQueries;
  using T = CategorySalesReportType;
  Json q = Json::object();
  const auto put = [&q](int n, const QString& text) { q[productQueryKey(n)] = json::utf8(text); };
  put(0, Q::getProductSalesReportQuery(connection, clause));
  put(1, Q::getProductSalesReportQuery(connection, clause, true));
  put(2, Q::getProductSalesReportQuery(connection, clause, false, true));
  put(3, Q::getProductSalesReportQuery(connection, clause, true, true));
  put(4, Q::getCategorySalesReportQuery(T::withVoid, clause));
  put(5, Q::getCategorySalesReportQuery(T::withVoid, clause, true));
  put(6, Q::getCategorySalesReportQuery(T::withoutVoid, clause));
  put(7, Q::getCategorySalesReportQuery(T::withoutVoid, clause, true));
  put(8, Q::getCategorySalesReportQuery(T::voidOnly, clause));
  put(9, Q::getCategorySalesReportQuery(T::voidOnly, clause, true));
  put(10, Q::getTopCategorySalesReportQuery(clause));
  put(11, Q::getTopCategorySalesReportQuery(clause, true));
  return q;
}

ProductSalesReport ProductSalesRepository::read(const Json& answer) {
  ProductSalesReport r;
  if (!answer.is_object()) return r;
  // Takes the answer whole or not at all: if one of the lists is missing or is no array, the
  // report stays empty. The lookups below rely on this check and do not repeat it.
  for (int n = 0; n < kQueries; ++n) {
    if (!answer.contains(productQueryKey(n)) || !answer[productQueryKey(n)].is_array()) return r;
  }
  const auto list = [&answer](int n) {
    std::vector<ReportProductSalesModel> rows;
    for (const Json& row : answer[productQueryKey(n)]) rows.push_back(ReportProductSalesModel::fromJson(row));
    return rows;
  };
  // A total is the first row of its list. An empty list gives no value, which keeps "no total"
  // apart from a total of zero.
  const auto total = [&list](int n) -> std::optional<ReportProductSalesModel> {
    std::vector<ReportProductSalesModel> rows = list(n);
    if (rows.empty()) return std::nullopt;
    return rows.front();
  };
  r.products = list(0);
  r.productsTotal = total(1);
  r.voidProducts = list(2);
  r.voidProductsTotal = total(3);
  r.categoriesWithVoid = list(4);
  r.categoriesWithVoidTotal = total(5);
  r.categoriesWithoutVoid = list(6);
  r.categoriesWithoutVoidTotal = total(7);
  r.voidOnlyCategories = list(8);
  r.voidOnlyCategoriesTotal = total(9);
  r.topCategories = list(10);
  r.topCategoriesTotal = total(11);
  return r;
}

QCoro::Task<ProductSalesReport> ProductSalesRepository::getProductSales(std::optional<QDateTime> fromDate,
                                                                        std::optional<QDateTime> toDate) {
  const Services s = services_;
  const std::optional<QString> pointId = s.preference(QStringLiteral("apid"));
  // Checked before anything is awaited, so a terminal without a sales point sends no queries. The
  // text is already localized because onLoad shows it as it stands.
  if (!pointId || pointId->trimmed().isEmpty())
    throw ProductSalesRefused(productSalesText("salesOverviewNoSalesPoint").toStdString());
  const CommonReportsClauseModel common =
      co_await CommonReportSQLQueries::getCommonQueryClauseDateTimePicker(s.clause, fromDate, toDate);
  // Needed before the queries are built, since the text of the product queries depends on the
  // connection type.
  const ConnectionType connection = co_await s.endpoint();
  // Only what this sales point sold and closed counts.
  const QString clause =
      common.clause + QStringLiteral(" AND d.closed = 1 AND d.idautomated_point = ") + SqlValue::id(*pointId);
  const std::optional<Json> answer = co_await s.getReports(queries(connection, clause));
  // No answer at all is a failure, unlike an answer with lists missing, which read() turns into an
  // empty report.
  if (!answer) throw std::runtime_error("the item sales got no answer");
  ProductSalesReport report = read(*answer);
  // read() fills in the figures alone; the period comes from the clause model, as the dates passed
  // in may be absent.
  report.fromDate = common.fromDate;
  report.toDate = common.toDate;
  co_return report;
}

ProductSalesBloc::ProductSalesBloc(Services services, QObject* parent)
    : Bloc(ProductSalesState{}, parent), services_(std::move(services)) {
  // A newer load replaces a running one, which is why the handler checks isActive() after its
  // waits.
  on<ProductSalesLoad>(&ProductSalesBloc::onLoad, restartable());
}

QCoro::Task<> ProductSalesBloc::onLoad(const ProductSalesLoad& event, Emit& emitter) {
  ProductSalesState loading;
  loading.status = ProductSalesStatus::loading;
  emitter(loading);
  const Services services = services_;
  std::exception_ptr error;
  QString message = productSalesText("reportsScreenFailed");
  try {
    ProductSalesReport report = co_await services.report(event.fromDate, event.toDate);
    if (!emitter.isActive()) co_return;
    // The template source is optional, and calling an empty std::function would throw. One that is
    // set and throws fails the whole load, even though the report has arrived.
    QString text = services.textTemplate ? co_await services.textTemplate() : QString();
    if (!emitter.isActive()) co_return;
    ProductSalesState loaded;
    loaded.status = ProductSalesStatus::loaded;
    loaded.report = std::move(report);
    loaded.textTemplate = std::move(text);
    emitter(std::move(loaded));
  } catch (const ProductSalesRefused& refused) {
    // what() holds UTF-8 from toStdString(), so fromStdString() restores the localized text
    // unchanged. Other exceptions keep the general message, and their own text goes to the log
    // only.
    message = QString::fromStdString(refused.what());
    error = std::current_exception();
  } catch (...) {
    error = std::current_exception();
  }
  // The log call is awaited out here because co_await is not permitted in a catch handler.
  if (!error) co_return;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("ProductSalesBloc"),
                                      QStringLiteral("_onProductsLoad"));
  if (!emitter.isActive()) co_return;
  // Starts from an empty state, so an error is shown without a report or template.
  ProductSalesState failed;
  failed.status = ProductSalesStatus::error;
  failed.message = message;
  emitter(std::move(failed));
}
