#include "hardware/terminal/sunmi_tsys/sunmi_tsys_provider.h"

#include "hardware/printing/receipts/batch_report_rows.h"
#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_source.h"

namespace {

using ReceiptRows::asIs;

// This terminal's rows keep an absent value as null.
const ReceiptRows::Field kSunmiTsysReceiptFields[] = {
    {"operation", {"operation"}, ReceiptRows::operationAsIs},
    {"approvalCode", {"approvalCode"}, asIs},
    {"cardName", {"cardName"}, asIs},
    {"cardType", {"cardType"}, asIs},
    {"maskedPan", {"maskedPan"}, ReceiptRows::hiddenOrNull},
    {"oriApprovalCode", {"oriApprovalCode"}, asIs},
    {"oriRetrievalReferenceNum", {"oriRetrievalReferenceNum"}, asIs},
    {"oriTransactionId", {"oriTransactionId"}, asIs},
    {"retrievalReferenceNum", {"retrievalReferenceNum"}, asIs},
    {"transactionId", {"transactionId"}, asIs},
    {"resultMsg", {"resultMsg"}, asIs},
};

Json sunmiTsysReceiptRows(const Json& record, bool) {
  return ReceiptRows::withRows(record, kSunmiTsysReceiptFields);
}

// This terminal does not drive the TSYS SDK for payments.
std::unique_ptr<TerminalSource> makeSunmiTsysSource(TerminalData&) { return std::make_unique<UnknownSource>(); }

Json sunmiTsysBatchSummary(const Json& batch, const ProviderBatchFormat&) {
  using BatchReportRows::asSent;
  Json data = Json::object();
  data["Batch Number"] = asSent(batch, "batchNumber");
  data["Batch Record count"] = asSent(batch, "batchRecordCount");
  data["Batch Net Deposit"] = BatchReportRows::cents(batch, "batchNetDeposit");
  data["instantFundingAmount"] = BatchReportRows::orEmpty(batch, "instantFundingAmount");
  const Json& order = BatchReportRows::member(batch, "orderId");
  data["Order ID"] = order.is_null() ? Json("000") : order;
  return data;
}

}  // namespace

void registerSunmiTsysProvider(PaymentProviderCatalogue& catalogue) {
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::sunmiTsysTerminal;
  d.receiptRows = sunmiTsysReceiptRows;
  d.logName = QStringLiteral("SunmiTsysTerminal");
  // Refused without a text of its own on another machine.
  d.refusal = {ProviderMachine::sunmi, nullptr, nullptr};
  d.ownSource = makeSunmiTsysSource;
  d.batchSummary = sunmiTsysBatchSummary;
  catalogue.add(std::move(d));
}
