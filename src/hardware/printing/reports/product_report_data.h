#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "domain/reports/product_sales_bloc.h"
#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// The row maps of a list of item or category figures.
Json getProductsList(const std::vector<ReportProductSalesModel>& rows);
// The one total row of a list; quantity and amount 0 without a total.
Json getProductsTotal(const std::optional<ReportProductSalesModel>& total);

// The printed sections of a loaded report: the categories with voids are
// its "top categories", the top categories its "top first categories".
ProductSalesLoaded productSalesLoadedOf(const ProductSalesReport& report);

// The item and category sales of a period as a report map.
class ProductReportData {
 public:
  ProductReportData(ProductSalesLoaded state, ReportEnvironment environment);

  Json toJson() const;

 private:
  ProductSalesLoaded state_;
  ReportEnvironment env_;
};
