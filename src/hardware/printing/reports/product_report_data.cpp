#include "hardware/printing/reports/product_report_data.h"

#include "core/money/decimal_extension.h"
#include "domain/order/line_quantity_text.h"

using ReportFrame::tr;

namespace {

QString shownName(const QString& name) {
  return name == QLatin1String("No Category") ? tr("noCategory") : name;
}

// Texts, so the printout shows the quantity as the venue counts it ("3",
// "0.25") and the amount as money, each fitting its column.
Json rowProductReportData(const QString& name, double quantity, double gross) {
  return Json{{"name", json::utf8(name)},
              {"quantity", json::utf8(LineQuantityText::number(quantity))},
              {"gross_sales", json::utf8(DecimalExtension::correctWithMark(gross))}};
}

}  // namespace

Json getProductsList(const std::vector<ReportProductSalesModel>& rows) {
  Json list = Json::array();
  for (const ReportProductSalesModel& model : rows)
    list.push_back(rowProductReportData(shownName(model.name), model.total_quantity, model.total_sum));
  return list;
}

Json getProductsTotal(const std::optional<ReportProductSalesModel>& total) {
  return Json::array({rowProductReportData(tr("reportsContentTotal"), total ? total->total_quantity : 0.0,
                          total ? total->total_sum : 0.0)});
}

ProductSalesLoaded productSalesLoadedOf(const ProductSalesReport& report) {
  ProductSalesLoaded d;
  d.products = report.products;
  d.productsTotal = report.productsTotal;
  d.voidProducts = report.voidProducts;
  d.voidProductsTotal = report.voidProductsTotal;
  d.topFirstCategories = report.topCategories;
  d.topFirstCategoriesTotal = report.topCategoriesTotal;
  d.topCategories = report.categoriesWithVoid;
  d.topCategoriesTotal = report.categoriesWithVoidTotal;
  d.categories = report.categoriesWithoutVoid;
  d.categoriesTotal = report.categoriesWithoutVoidTotal;
  d.voidCategories = report.voidOnlyCategories;
  d.voidCategoriesTotal = report.voidOnlyCategoriesTotal;
  d.dateFrom = report.fromDate;
  d.dateTo = report.toDate;
  return d;
}

ProductReportData::ProductReportData(ProductSalesLoaded state, ReportEnvironment environment)
    : state_(std::move(state)), env_(std::move(environment)) {}

Json ProductReportData::toJson() const {
  Json content = Json::object();
  content["companyName"] = json::utf8(env_.companyName().value_or(tr("printingPaymentReceiptNoName")));
  content["report_from"] = json::utf8(env_.dateTime(state_.dateFrom.value_or(env_.now)));
  content["report_to"] = json::utf8(env_.dateTime(state_.dateTo.value_or(env_.now)));
  content["lastBuild"] = json::utf8(env_.lastBuild());
  content["products"] = getProductsList(state_.products);
  content["void_products"] = getProductsList(state_.voidProducts);
  content["top_categories"] = getProductsList(state_.topCategories);
  content["top_first_categories"] = getProductsList(state_.topFirstCategories);
  content["categories"] = getProductsList(state_.categories);
  content["void_categories"] = getProductsList(state_.voidCategories);
  content["products_total"] = getProductsTotal(state_.productsTotal);
  content["void_products_total"] = getProductsTotal(state_.voidProductsTotal);
  content["top_categories_total"] = getProductsTotal(state_.topCategoriesTotal);
  content["top_first_categories_total"] = getProductsTotal(state_.topFirstCategoriesTotal);
  content["categories_total"] = getProductsTotal(state_.categoriesTotal);
  content["void_categories_total"] = getProductsTotal(state_.voidCategoriesTotal);

  Json labels = Json::object();
  const auto label = [&labels](const char* key, const char* message) { labels[key] = json::utf8(tr(message)); };
  label("report", "reportsContentProductSales");
  label("dateFrom", "reportsContentDateFrom");
  label("dateTo", "reportsContentDateTo");
  label("top_categories", "reportsContentCategorySales");
  label("top_first_categories", "reportsContentTopCategories");
  label("categories", "reportsContentCategorySales");
  label("void_categories", "reportsContentVoidedCategories");
  label("products", "reportsContentProductSales");
  label("void_products", "reportsContentVoidedProducts");
  label("start_period", "reportsContentStartPeriod");
  label("end_period", "reportsContentEndPeriod");
  label("name", "visibleFieldsSettingsName");
  label("quantity", "receiptContentQuantity");
  label("gross_sales", "reportsContentGrossAmount");
  label("total", "reportsContentTotal");
  labels["license"] = "Velmar365";
  return Json{{"labels", labels}, {"content", content}};
}
