#pragma once

#include <QString>

#include "core/json/json.h"
#include "domain/usecases/devices/get_local_fiscalization.h"

// The non-resettable totals of a shift, per operation kind.
struct FiscalReportSumShift {
  QString buy, returnBuy, sell, returnSell;

  Json toJson() const;
};

// The figures of one operation kind within a shift.
struct FiscalReportSumSale {
  QString cash, card, count, sum, change;

  Json toJson() const;
};

// An X or Z report of either cash-register service in one form; its map is
// the document the shift report template prints.
struct FiscalReport {
  QString organization, bin, documentNumber, cashierName, shiftNumber, dateStart, dateEnd;
  FiscalReportSumShift sumStartShift, sumFinishShift;
  FiscalReportSumSale sell, buy, returnSell, returnBuy;
  QString PutMoneySum, TakeMoneySum, SumInCashbox, ControlSum, DocumentCount, OfdName;
  QString CashboxSN, CashboxIN, CashboxRN;

  Json toJson() const;
};

// Readers of the services' answers. Both throw std::invalid_argument when
// the answer lacks the objects a report is made of.
namespace RekassaKassaReportData {
FiscalReport handle(const Json& report);
FiscalReportSumSale getSaleData(const Json& operations, const QString& operation);
FiscalReportSumShift getSumShiftData(const Json& sums);
}  // namespace RekassaKassaReportData

namespace WebkassaKassaReportData {
// `data` is the "Data" object of the answer.
FiscalReport handle(const Json& data);
FiscalReportSumSale getSaleData(const Json& operation);
}  // namespace WebkassaKassaReportData

namespace FiscalReportData {
// The document map of the service's answer; empty for no service.
Json handle(const Json& report, AppFiscalName service);
}  // namespace FiscalReportData
