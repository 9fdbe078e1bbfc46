/*
 * Assembles the printable map of a card-batch report from the provider's answer and the terminal's
 * own sums. The provider's description supplies optional callbacks that turn the raw answer into
 * rows, so no provider format is known here. toJson() calls dataRows() for the summary and adds
 * the transactions, the venue header and fixed English labels.
 */
#include "hardware/printing/receipts/close_batch_report_data.h"

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "hardware/terminal/provider_description.h"

namespace {

std::string batchLabel(std::u16string_view key) { return json::utf8(AppLocalizations::instance().text(key)); }

std::string batchMoney(double amount) { return json::utf8(DecimalExtension::correctWithMark(amount)); }

}  // namespace

Json CloseBatchReportData::dataRows() const {
  Json rows = Json::object();
  const PaymentProviderDescription* described = paymentProviders().find(provider);
  // The callback is skipped for an empty answer, an unknown provider or one that describes no
  // summary.
  if (batchData.is_object() && !batchData.empty() && described && described->batchSummary)
    rows = described->batchSummary(batchData, {isBatchInfo, dateFormat, timeFormat});
  // A callback may return something other than an object, and the keyed assignments below need
  // one.
  if (!rows.is_object()) rows = Json::object();
  if (!own) return rows;
  // Rows are keyed by their translated label, so an own figure replaces a provider row with the
  // same label.
  rows[batchLabel(u"reportsContentBatchCount")] = json::utf8(QString::number(own->count));
  rows[batchLabel(u"reportsContentSales")] = batchMoney(own->sales);
  rows[batchLabel(u"reportsContentTips")] = batchMoney(own->tips);
  rows[batchLabel(u"reportsContentTotal")] = batchMoney(own->total);
  return rows;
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
