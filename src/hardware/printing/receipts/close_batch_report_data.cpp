#include "hardware/printing/receipts/close_batch_report_data.h"

#include "core/l10n/app_localizations.h"
#include "hardware/terminal/provider_description.h"

Json CloseBatchReportData::dataRows() const {
  if (!batchData.is_object() || batchData.empty()) return Json::object();
  const PaymentProviderDescription* described = paymentProviders().find(provider);
  if (!described || !described->batchSummary) return Json::object();
  return described->batchSummary(batchData, {isBatchInfo, dateFormat, timeFormat});
}

Json CloseBatchReportData::toJson() const {
  Json transactions = Json::array();
  const bool hasBatch = batchData.is_object() && !batchData.empty();
  const PaymentProviderDescription* described = paymentProviders().find(provider);
  if (hasBatch && described && described->batchTransactions)
    transactions = described->batchTransactions(batchData, isBatchInfo);

  Json content = Json::object();
  content["data"] = dataRows();
  content["transaction"] = transactions;
  content["phone"] = salesPoint ? Json(json::utf8(salesPoint->phone)) : Json();
  const QString company = salesPoint && !salesPoint->nameForPrint.isEmpty()
                              ? salesPoint->nameForPrint
                              : AppLocalizations::instance().text(u"printingPaymentReceiptNoName");
  content["companyName"] = json::utf8(company);
  content["address"] = json::utf8(address);
  content["isTransaction"] = !transactions.empty();

  Json labels = Json::object();
  labels["receiptTitle"] = isBatchInfo ? "BATCH REPORT" : "CLOSE BATCH REPORT";
  labels["tableItem"] = "Transaction";
  labels["tableTotal"] = "Total";
  return Json{{"content", content}, {"labels", labels}};
}
