#include "hardware/terminal/valor/valor_provider.h"

#include "hardware/printing/receipts/batch_report_rows.h"
#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_source.h"

namespace {

using ReceiptRows::orEmpty;

const ReceiptRows::Field kValorReceiptFields[] = {
    {"operation", {"operation"}, ReceiptRows::operationText},
    {"Resp", {"hostAuthRespTxt"}, orEmpty},
    {"Code", {"authcode"}, orEmpty},
    {"Ref#", {"appPreferredName"}, orEmpty},
    {"CardNumber", {"cardNumber"}, ReceiptRows::hidden},
    {"issuerName", {"issuer"}, orEmpty},
    {"RRN", {"rrn"}, orEmpty},
    {"AID", {"aid"}, orEmpty},
};

Json valorReceiptRows(const Json& record, bool) { return ReceiptRows::withRows(record, kValorReceiptFields); }

// This terminal does not drive the Valor SDK for payments.
std::unique_ptr<TerminalSource> makeValorSource(TerminalData&) { return std::make_unique<UnknownSource>(); }

Json valorBatchSummary(const Json& batch, const ProviderBatchFormat&) {
  using BatchReportRows::asSent;
  using BatchReportRows::cents;
  Json data = Json::object();
  data["Batch ID"] = asSent(batch, "closedBatchId");
  data["Tip Amount"] = cents(batch, "tipAmt");
  data["Net Amount"] = cents(batch, "netAmount");
  data["instantFundingAmount"] = BatchReportRows::orEmpty(batch, "instantFundingAmount");
  data["Batch Opened At"] = asSent(batch, "batchOpenedAt");
  data["Batch Closed At"] = asSent(batch, "batchClosedAt");
  data["Tip Count"] = asSent(batch, "tipCount");
  data["Refunded Amount"] = asSent(batch, "refundAmt");
  return data;
}

}  // namespace

void registerValorProvider(PaymentProviderCatalogue& catalogue) {
  using S = ProviderSetting;
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::valorTerminal;
  d.settings = {S::epId, S::profileType};
  d.credentials = {{"epId", S::epId}, {"profileType", S::profileType}};
  d.listedOn = ProviderMachine::valor;
  d.receiptRows = valorReceiptRows;
  d.logName = QStringLiteral("valorTerminal");
  d.refusal = {ProviderMachine::valor, "terminalScreenHintsNotDeviceValor", nullptr};
  d.ownSource = makeValorSource;
  d.batchSummary = valorBatchSummary;
  catalogue.add(std::move(d));
}
