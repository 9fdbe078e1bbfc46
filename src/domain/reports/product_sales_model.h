#pragma once

#include <QString>

#include "core/json/json.h"

// One line of the item and category sales: an item, a category or a total.
struct ReportProductSalesModel {
  QString name;
  double total_quantity = 0;
  double total_sum = 0;  // gross: net, taxes and fees

  // One answer row. "total_quantity", "total_net", "tax_sum", "fee_sum" and
  // "total_sum" must be texts (std::invalid_argument otherwise); a text that
  // is no number counts as 0. "No Category" reads as the localized name.
  static ReportProductSalesModel fromJson(const Json& row);

  bool operator==(const ReportProductSalesModel&) const = default;
};

// Which lines a category list counts.
enum class CategorySalesReportType { withVoid, withoutVoid, voidOnly };
