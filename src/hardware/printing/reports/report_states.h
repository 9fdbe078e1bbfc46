#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "domain/reports/daily_report_models.h"
#include "domain/reports/product_sales_model.h"

// The figures of the report screens as the printed reports read them. Each
// summary turns itself into printable rows (caption to money mark), an
// entry only for a figure that is worth printing.

struct WaiterReportState {
  std::optional<EmployeeSummaryModel> employeeSummary;
  Json taxesMap = Json::array();  // rows {"tax_name", "tax_sum"}
  Json feesMap = Json::array();   // rows {"fee_name", "fee_sum"}
  std::vector<PaymentMethodSummaryModel> paymentMethods;
  std::optional<QDateTime> dateFrom, dateTo, dbDateTime, startShiftTime, endShiftTime;
  QString totalHours, lastShiftHours, unpaidChecks, transactionsCount, refuseDatacount, voidAmount,
      refundDataCount, refundDataSum, discountCount, discountSum, cashDiscountCount, cashDiscountAmount,
      taxExemptCount, taxExemptAmount;
};

struct BatchReportModel {
  QString payment_device_name;
  std::optional<QDateTime> start_shift_close_time;
  std::optional<QDateTime> end_shift_close_time;  // none while the batch is open
  double tips_sum = 0, sale_sum = 0, sale_count = 0, refund_sum = 0, refund_count = 0, total_sum = 0,
         total_count = 0;
};

struct BatchReportState {
  std::optional<QDateTime> dateFrom, dateTo;
  std::vector<BatchReportModel> batchReportModelList;
};

// The loaded product sales report; the totals are the first rows of their queries.
struct ProductSalesLoaded {
  std::vector<ReportProductSalesModel> products, voidProducts, topCategories, categories, voidCategories,
      topFirstCategories;
  std::optional<ReportProductSalesModel> productsTotal, voidProductsTotal, topCategoriesTotal, categoriesTotal,
      voidCategoriesTotal, topFirstCategoriesTotal;
  std::optional<QDateTime> dateFrom, dateTo;
};
