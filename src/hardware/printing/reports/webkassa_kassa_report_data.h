#pragma once

#include <QString>

#include "core/json/json.h"

// The non-resettable sums of a cash register at one moment.
struct FiscalReportSumShift {
  QString buy, returnBuy, sell, returnSell;
};

// One kind of operation over a shift.
struct FiscalReportSumSale {
  QString cash, card, count, sum, change;
};

// A cash register's shift report, whichever service made it.
struct FiscalReport {
  QString organization, bin, documentNumber, cashierName, shiftNumber, dateStart, dateEnd, putMoneySum,
      takeMoneySum, sumInCashbox, controlSum, documentCount, ofdName, cashboxSN, cashboxIN, cashboxRN;
  FiscalReportSumShift sumStartShift, sumFinishShift;
  FiscalReportSumSale sell, buy, returnSell, returnBuy;
};

// Reads the "Data" object of a Webkassa shift report.
namespace WebkassaKassaReportData {

// Fails when a text entry is missing or no text, a sums object is missing,
// an operation has no payment list, or a payment sum is no number.
FiscalReport handle(const Json& data);
FiscalReportSumSale getSaleData(const Json& operation);

}  // namespace WebkassaKassaReportData
