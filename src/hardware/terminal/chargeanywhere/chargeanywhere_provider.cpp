/*
 * Tells the provider catalogue how ChargeAnywhere is set up, logged, shown on receipts and
 * reported in batches. registerChargeAnywhereProvider fills one description with settings and
 * function pointers and hands it over; the other functions here are reached through those
 * pointers. They only reshape JSON, except for makeChargeAnywhereSource, which creates the object
 * that talks to the gateway.
 */
#include "hardware/terminal/chargeanywhere/chargeanywhere_provider.h"

#include "hardware/printing/receipts/batch_report_rows.h"
#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/chargeanywhere/chargeanywhere_request.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_contexts.h"

namespace {

using ReceiptRows::hidden;
using ReceiptRows::orEmpty;

// Row names and record keys mostly agree. RefNumber is the exception: it is read from
// GatewayReferenceNumber, the value that follow-up transactions quote.
const ReceiptRows::Field kChargeAnywhereReceiptFields[] = {
    {"Operation", {"operation"}, ReceiptRows::operationText},
    {"CardNumber", {"CardNumber"}, hidden},
    {"TokenNumber", {"TokenNumber"}, hidden},
    {"CardHash", {"CardHash"}, hidden},
    {"CardType", {"CardType"}, orEmpty},
    {"ApprovalCode", {"ApprovalCode"}, orEmpty},
    {"TransactionId", {"TransactionId"}, orEmpty},
    {"RefNumber", {"GatewayReferenceNumber"}, orEmpty},
};

Json chargeAnywhereReceiptRows(const Json& record, bool) {
  return ReceiptRows::withRows(record, kChargeAnywhereReceiptFields);
}

// The request keeps a reference to data, so the terminal data must outlive the returned source.
std::unique_ptr<TerminalSource> makeChargeAnywhereSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<ChargeAnyWhereRequest>(data, contexts.gateway);
}

Json chargeAnywhereBatchSummary(const Json& batch, const ProviderBatchFormat&) {
  using BatchReportRows::asSent;
  const Json& details = BatchReportRows::member(batch, "Details");
  Json data = Json::object();
  data["BatchNumber"] = asSent(details, "BatchNumber");
  data["DateTimeClosed"] = asSent(details, "DateTimeClosed");
  data["DateTimeOpened"] = asSent(details, "DateTimeOpened");
  // Read from the top level of the batch, unlike the three values above, which sit under
  // "Details".
  data["instantFundingAmount"] = BatchReportRows::orEmpty(batch, "instantFundingAmount");
  return data;
}

Json chargeAnywhereBatchTransactions(const Json& batch, bool) {
  using BatchReportRows::member;
  using BatchReportRows::plain;
  Json rows = Json::array();
  const Json& list = member(member(batch, "Details"), "Transactions");
  // A batch whose transactions are not an array gives an empty array and no error.
  if (!list.is_array()) return rows;
  for (const Json& entry : list) {
    // Each transaction becomes one row whose text spans two lines: the type, then tax, tips and
    // "Svc:", which is filled from SwipeFee. The grand total is passed on its own beside the text.
    const QString item = QStringLiteral("type:") + plain(member(entry, "TransactionTypeName")) +
                         QStringLiteral("\ntax:") + plain(member(entry, "Tax")) + QStringLiteral(" tips:") +
                         plain(member(entry, "Tips")) + QStringLiteral(" Svc:") + plain(member(entry, "SwipeFee")) +
                         QStringLiteral(" \n");
    rows.push_back(BatchReportRows::row(item, BatchReportRows::asSent(entry, "GrandTotal")));
  }
  return rows;
}

}  // namespace

void registerChargeAnywhereProvider(PaymentProviderCatalogue& catalogue) {
  using S = ProviderSetting;
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::chargeanywhere;
  d.settings = {S::merchantId, S::identification, S::terminalId};
  // Pairs the credential name with the setting that supplies it; each setting used here also
  // appears in d.settings.
  d.credentials = {{"MerchantId", S::merchantId}, {"Identification", S::identification}, {"TerminalId", S::terminalId}};
  d.hiddenInCountries = {QStringLiteral("kz")};
  d.receiptRows = chargeAnywhereReceiptRows;
  // ChargeAnyWhereRequest looks the provider up by id and writes this name into its log rows, so
  // registration has to run before the first request.
  d.logName = QStringLiteral("chargeanywhere");
  d.makeSource = makeChargeAnywhereSource;
  d.refusedAfterClose = true;
  d.stopsItself = true;
  d.batchSummary = chargeAnywhereBatchSummary;
  d.batchTransactions = chargeAnywhereBatchTransactions;
  catalogue.add(std::move(d));
}
