#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"

// The figures of the report screens as the printed reports read them. Each
// summary turns itself into printable rows (caption to money mark), an
// entry only for a figure that is worth printing.

struct PaymentMethodSummaryModel {
  QString payment_id;
  QString payment_name;
  double amount = 0;

  // {"name", "value": money mark}.
  Json toPrinterJson() const;
};

struct EmployeeSummaryModel {
  QString employeeid;
  QString fio;
  int orderCount = 0;
  double netSales = 0;
  double averageCheck = 0;
  double grossSales = 0;
  double tips = 0;
  double gratuity = 0;
  int guestCount = 0;
  double tipsOut = 0;
  double cashDrop = 0;
  std::vector<PaymentMethodSummaryModel> paymentMethods;

  Json toPrinterJson() const;
};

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

struct CardTypeSummary {
  QString name;
  double sum = 0;

  Json toPrinterJson() const;
};

struct SalesTaxesSummaryModel {
  double netSales = 0, grossSales = 0, tips = 0, tipsRefund = 0, taxes = 0;

  Json toPrinterJson() const;
};

struct AuditSummaryModel {
  int openOrdersCount = 0;
  double openOrdersSum = 0;
  int orderCount = 0;
  double averageCheck = 0;
  int guestCount = 0;
  int transactionCount = 0;
  int compsCount = 0;
  double compedAmount = 0;

  Json toPrinterJson() const;
};

struct VoidsDiscountsModel {
  int refundCount = 0;
  double refundSum = 0;
  int removedItems = 0;
  double removedItemsAmount = 0;
  int discountCount = 0;
  double discountAmount = 0;
  int cashDiscountCount = 0;
  double cashDiscountAmount = 0;

  Json toPrinterJson() const;
};

struct TaxSum {
  QString name;
  double sum = 0;
};

struct TaxesFeesSummaryModel {
  std::vector<TaxSum> taxes;
  int taxExemptCount = 0;
  double taxExemptAmount = 0;

  // Rows {"name", "value"}: the taxes above zero, then the tax-exempt count
  // and amount when above zero and `withExempt`.
  Json toPrinterJson(bool withExempt = true) const;
};

struct ReportProductSalesModel {
  QString name;
  double total_quantity = 0;
  double total_sum = 0;
};

// The loaded product sales report; the totals are the first rows of their queries.
struct ProductSalesLoaded {
  std::vector<ReportProductSalesModel> products, voidProducts, topCategories, categories, voidCategories,
      topFirstCategories;
  std::optional<ReportProductSalesModel> productsTotal, voidProductsTotal, topCategoriesTotal, categoriesTotal,
      voidCategoriesTotal, topFirstCategoriesTotal;
  std::optional<QDateTime> dateFrom, dateTo;
};
