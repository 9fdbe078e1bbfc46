#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad_provider.h"

#include "core/money/decimal_extension.h"
#include "hardware/printing/receipts/batch_report_rows.h"
#include "hardware/printing/receipts/json_fields.h"
#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/lan_device_context.h"
#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad_request.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_contexts.h"

namespace {

using ReceiptRows::orEmpty;

std::optional<QString> pinPadTypeName(const Json& type) {
  if (!type.is_number_integer()) return std::nullopt;
  switch (type.get<int>()) {
    case 10: return QStringLiteral("payment");
    case 20: return QStringLiteral("void");
    case 21: return QStringLiteral("refund");
    case 22: return QStringLiteral("auth");
    case 23: return QStringLiteral("adjust tip");
    case 80: return QStringLiteral("close batch");
    default: return std::nullopt;
  }
}

Json pinPadCardSystemName(const Json& system) {
  if (system.is_null()) return "";
  if (!system.is_number_integer()) return nullptr;
  static const char* const names[] = {"VISA", "MASTERCARD", "DISCOVER", "AMEX", "DINERS", "JCB", "MAESTRO"};
  const int index = system.get<int>();
  if (index < 0 || index > 6) return nullptr;
  return names[index];
}

// After the operation, which the pin pad names in one of three ways.
const ReceiptRows::Field kPinPadReceiptFields[] = {
    {"CardHolder", {"cardHolder"}, ReceiptRows::hidden},
    {"Pan", {"pan"}, ReceiptRows::hidden},
    {"cardType", {"cardSystem"}, pinPadCardSystemName},
    {"AuthCode", {"platformAuthCode"}, orEmpty},
    {"Reference number", {"platformReferenceNumber"}, orEmpty},
};

Json pinPadReceiptRows(const Json& record, bool isVoidOrRefund) {
  const Json& r =
      isVoidOrRefund && record.contains("payload") ? JsonFields::path(record, {"payload", "tx"}) : record;
  Json operation = JsonFields::at(r, "platformTxType");
  if (operation.is_null()) {
    if (const auto name = pinPadTypeName(JsonFields::at(r, "type"))) operation = json::utf8(*name);
  }
  if (operation.is_null()) operation = JsonFields::at(r, "operation");
  Json b = Json::object();
  b["Operation"] = orEmpty(operation);
  return ReceiptRows::withRows(r, kPinPadReceiptFields, std::move(b));
}

std::unique_ptr<TerminalSource> makePinPadSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<NeteviaPinPadRequest>(data, contexts.lan);
}

// The pin pad's close answer carries its report under "payload".
Json pinPadBatchReport(const Json& batch) {
  return BatchReportRows::objectOf(BatchReportRows::member(BatchReportRows::member(batch, "payload"), "report"));
}

Json pinPadBatchSummary(const Json& batch, const ProviderBatchFormat&) {
  using BatchReportRows::asSent;
  const Json report = pinPadBatchReport(batch);
  Json data = Json::object();
  for (const char* key : {"batchNumber", "amount", "cashDiscountCredit", "cashDiscountDebit", "grossProcessed",
                          "recordCount", "svc", "taxes", "tips"}) {
    data[key] = asSent(report, key);
  }
  data["instantFundingAmount"] = BatchReportRows::orEmpty(report, "instantFundingAmount");
  data["totalProcessed"] = asSent(report, "totalProcessed");
  const Json byCard = BatchReportRows::objectOf(BatchReportRows::member(report, "totalsByCard"));
  for (const auto& [card, totals] : byCard.items()) data["count by card " + card] = asSent(totals, "recordCount");
  for (const auto& [card, totals] : byCard.items()) data["totals by card " + card] = asSent(totals, "totalProcessed");
  return data;
}

Json pinPadBatchTransactions(const Json& batch, bool) {
  using BatchReportRows::asSent;
  using BatchReportRows::member;
  using BatchReportRows::number;
  using BatchReportRows::row;
  const Json report = pinPadBatchReport(batch);
  Json rows = Json::array();
  const Json& list = member(report, "transactions");
  if (!list.is_array()) return rows;
  for (const Json& entry : list) {
    const double amount = number(member(entry, "amount"));
    const double tax = number(member(entry, "tax"));
    const double tips = number(member(entry, "tips"));
    const double svc = number(member(entry, "svcAmount"));
    rows.push_back(
        row(BatchReportRows::plain(member(entry, "pan")), DecimalExtension::correct(amount + tax + tips + svc)));
    rows.push_back(row(QStringLiteral("  amount"), asSent(entry, "amount")));
    if (tax > 0) rows.push_back(row(QStringLiteral("  tax"), asSent(entry, "tax")));
    if (tips > 0) rows.push_back(row(QStringLiteral("  tips"), asSent(entry, "tips")));
    if (svc > 0) rows.push_back(row(QStringLiteral("  svcAmount"), asSent(entry, "svcAmount")));
  }
  return rows;
}

}  // namespace

void registerNeteviaPinPadProvider(PaymentProviderCatalogue& catalogue) {
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::neteviaPinPad;
  d.settings = {ProviderSetting::address, ProviderSetting::port};
  d.hiddenInCountries = {QStringLiteral("kz")};
  d.search = ProviderSearch{13000, "13000", 1};
  d.receiptRows = pinPadReceiptRows;
  d.logName = QStringLiteral("neteviaPinPad");
  d.makeSource = makePinPadSource;
  d.takesEveryTipChange = true;
  d.refusedAfterClose = true;
  d.auditOmitsTransactions = true;
  d.stopsItself = true;
  d.batchSummary = pinPadBatchSummary;
  d.batchTransactions = pinPadBatchTransactions;
  catalogue.add(std::move(d));
}
