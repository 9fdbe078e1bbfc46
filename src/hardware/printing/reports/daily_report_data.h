#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// The sales overview of a period for the whole sales point, as a report map.
struct DailyReportData {
  QString reportTitle;
  std::optional<QDateTime> dateFrom, dateTo;
  std::vector<PaymentMethodSummaryModel> paymentMethods;
  std::optional<PaymentMethodSummaryModel> paymentTotal;
  std::vector<CardTypeSummary> cardTypes;
  std::optional<SalesTaxesSummaryModel> salesSummary;
  std::vector<EmployeeSummaryModel> employees;
  std::optional<AuditSummaryModel> auditSummary;
  std::optional<VoidsDiscountsModel> voidsDiscounts;
  std::optional<TaxesFeesSummaryModel> taxesFees;

  Json toJson(const ReportEnvironment& environment) const;
};

// The voids and discounts of the day, as a report map with only "content".
struct VoidReportData {
  QString removeQuantity, removeSum, discountCount, discountSum, refundQuantity, refundSum;
  std::optional<QString> companyName;

  Json toJson() const;
};
