#include "hardware/terminal/halyk_tap2pay/halyk_tap2pay_provider.h"

#include "hardware/printing/receipts/batch_report_rows.h"
#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/halyk_tap2pay/halyk_tap2pay_request.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/sdk_channel_context.h"
#include "hardware/terminal/terminal_contexts.h"
#include "platform/halyk_tap2pay_sdk/method_channel_halyk_tap2pay_sdk.h"

namespace {

using ReceiptRows::hidden;
using ReceiptRows::orEmpty;

const ReceiptRows::Field kTap2PayReceiptFields[] = {
    {"operation", {"operation"}, ReceiptRows::operationText},
    {"externalTerminalId", {"transaction", "externalTerminalId"}, orEmpty},
    {"authorizationCode", {"transaction", "instrumentSpecificData", "authorizationCode"}, orEmpty},
    {"cardholderName", {"transaction", "instrumentSpecificData", "cardholderName"}, hidden},
    {"maskedPan", {"transaction", "instrumentSpecificData", "maskedPan"}, hidden},
    {"rrn", {"transaction", "instrumentSpecificData", "rrn"}, orEmpty},
    {"merchantId", {"transaction", "merchant", "merchantId"}, orEmpty},
    {"merchantName", {"transaction", "merchant", "name"}, orEmpty},
    {"operationDay", {"transaction", "operationDay"}, orEmpty},
    {"paymentSystemType", {"transaction", "paymentSystemType"}, orEmpty},
    {"terminalId", {"transaction", "terminalId"}, orEmpty},
    {"transactionNumber", {"transaction", "transactionNumber"}, orEmpty},
};

Json tap2PayReceiptRows(const Json& record, bool) { return ReceiptRows::withRows(record, kTap2PayReceiptFields); }

std::unique_ptr<TerminalSource> makeTap2PaySource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<HalykTap2PayRequest>(
      data, std::make_shared<MethodChannelHalykTap2paySdk>(contexts.sdk->messenger), contexts.tap2pay);
}

// The batch number of a tap-to-pay close answer; none prints no row.
Json tap2PayBatchSummary(const Json& batch, const ProviderBatchFormat&) {
  Json data = Json::object();
  for (const char* key : {"batchId", "batchNumber"}) {
    const Json& value = BatchReportRows::member(batch, key);
    if (!value.is_null() && !(value.is_string() && value.get<std::string>().empty())) {
      data["Batch ID"] = value;
      break;
    }
  }
  return data;
}

Json tap2PayBatchTransactions(const Json& batch, bool) {
  using BatchReportRows::member;
  using BatchReportRows::plain;
  Json rows = Json::array();
  const Json& list = member(member(batch, "transactions"), "transaction");
  if (!list.is_array()) return rows;
  for (const Json& entry : list) {
    const QString item = QStringLiteral("  ") + plain(member(entry, "type")) + QLatin1Char(' ') +
                         plain(member(member(entry, "instrumentSpecificData"), "maskedPan"));
    bool ok = false;
    const qlonglong minor = plain(member(member(entry, "amountData"), "amount")).toLongLong(&ok);
    const double amount = ok && minor >= 1 ? minor / 100.0 : 0.0;
    rows.push_back(BatchReportRows::row(item, amount));
  }
  return rows;
}

}  // namespace

void registerHalykTap2PayProvider(PaymentProviderCatalogue& catalogue) {
  using S = ProviderSetting;
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::halykTap2Pay;
  d.settings = {S::login, S::sysLogin, S::sysPassword};
  d.credentials = {{"login", S::login}, {"sysLogin", S::sysLogin}, {"sysPassword", S::sysPassword}};
  d.receiptRows = tap2PayReceiptRows;
  d.logName = QStringLiteral("halykTap2Pay");
  d.makeSource = makeTap2PaySource;
  d.batchSummary = tap2PayBatchSummary;
  d.batchTransactions = tap2PayBatchTransactions;
  catalogue.add(std::move(d));
}
