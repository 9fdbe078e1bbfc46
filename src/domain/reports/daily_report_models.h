#pragma once

#include <QString>

#include <vector>

#include "core/json/json.h"

// The figures of the daily reports, read from the rows the server answers
// (every value a text or null) and written back as the printed report's
// rows: a caption (in the interface language) to a money text, an entry only
// for a figure worth printing.
//
// Reading rules of the rows:
//   lenient number: the value's text as a decimal number, 0 when it is null,
//                   empty or no number;
//   lenient count:  a lenient number cut to its whole part ("1.0" is 1);
//   strict:         the value must be a text (anything else throws
//                   std::invalid_argument), an unreadable text is 0;
//   text:           the value must be a text; a name may be null (empty).
namespace ReportRow {
double number(const Json& row, const char* key);
int count(const Json& row, const char* key);
double strictNumber(const Json& row, const char* key);
int strictCount(const Json& row, const char* key);
QString text(const Json& row, const char* key);
QString name(const Json& row, const char* key);
}  // namespace ReportRow

// One payment type, or the total row.
struct PaymentMethodSummaryModel {
  QString payment_id;
  QString payment_name;
  double amount = 0;  // net of refunds, rounded to the configured digits

  // "payment_id", "payment_name", "total_sum" plus "refund_sum".
  static PaymentMethodSummaryModel fromJson(const Json& row);
  // {"name", "value": money mark}.
  Json toPrinterJson() const;
};

// One payment type of one employee (refunds included).
struct EmployeePaymentMehtodModel {
  QString employeeid, paymentId, paymentName;
  double totalSum = 0;

  static EmployeePaymentMehtodModel fromJson(const Json& row);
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

  // The employee's row and payment rows; `orderSettings` is the
  // "interface.order" section (its "tips_deduction" percent, which must read
  // as a number), `cashId` the sales point's cash payment type.
  static EmployeeSummaryModel fromJson(const Json& row, const Json& paymentRows, const Json& orderSettings,
                                       const QString& cashId);
  Json toPrinterJson() const;
};

struct CardTypeSummary {
  QString name;
  double sum = 0;

  static CardTypeSummary fromJson(const Json& row);
  Json toPrinterJson() const;
};

struct SalesTaxesSummaryModel {
  double netSales = 0, grossSales = 0, tips = 0, tipsRefund = 0, taxes = 0;

  static SalesTaxesSummaryModel fromJson(const Json& row);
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

  static AuditSummaryModel fromJson(const Json& row, int compsCount, double compedAmount);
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

  static VoidsDiscountsModel fromJson(const Json& row);
  Json toPrinterJson() const;
};

// One tax or fee.
struct TaxSum {
  QString name;
  double sum = 0;

  // "nds_type_name", "nds_type_sum" ("nds_type_type" a text or null).
  static TaxSum fromJson(const Json& row);
};
using NdsTypeSummary = TaxSum;

struct TaxesFeesSummaryModel {
  std::vector<TaxSum> taxes;
  int taxExemptCount = 0;
  double taxExemptAmount = 0;

  // The tax-exemption row (an empty object when there is none) and the
  // taxes-and-fees rows.
  static TaxesFeesSummaryModel fromJson(const Json& exemptRow, const Json& rows);
  // Rows {"name", "value"}: the taxes above zero, then the tax-exempt count
  // and amount when above zero and `withExempt`.
  Json toPrinterJson(bool withExempt = true) const;
};
