/*
 * Describes one payment provider to the catalogue: it needs an address and a port, and its
 * requests are built on the LAN context. The receipt callback works out two rows by itself, the
 * operation and the terminal id, and leaves the others to the field table, which gives each row's
 * name, its path in the stored answer and how its value is shown.
 */
#include "hardware/terminal/halyk_http/halyk_http_provider.h"

#include "hardware/printing/receipts/json_fields.h"
#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/halyk_http/halyk_http_request.h"
#include "hardware/terminal/lan_device_context.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_contexts.h"

namespace {

using ReceiptRows::hidden;
using ReceiptRows::orEmpty;

// After the operation and the terminal id, which falls back on another field.
const ReceiptRows::Field kHalykHttpReceiptFields[] = {
    {"xlsId", {"goCardInfo", "xlsId"}, orEmpty},
    {"paidFromAccount", {"goCardInfo", "paidFromAccount"}, orEmpty},
    {"paidWithBonuses", {"goCardInfo", "paidWithBonuses"}, orEmpty},
    {"tagRRN", {"tagRRN"}, orEmpty},
    {"cardNo", {"cardNo"}, hidden},
    {"issuerName", {"issuerName"}, orEmpty},
    {"dateTime", {"date"}, orEmpty},
    {"msg", {"msg"}, orEmpty},
};

Json halykHttpReceiptRows(const Json& record, bool) {
  Json b = Json::object();
  b["operation"] = ReceiptRows::operationText(JsonFields::at(record, "operation"));
  // The answer carries the terminal's own id beside the card-processing one;
  // the row shows the terminal's when it is there.
  const Json& terminal = JsonFields::at(record, "terminalId");
  // With terminalId null, goCardInfo.xlsId is shown in its place; the table's own xlsId row is
  // filled from that same field regardless.
  b["terminalId"] = orEmpty(terminal.is_null() ? JsonFields::path(record, {"goCardInfo", "xlsId"}) : terminal);
  return ReceiptRows::withRows(record, kHalykHttpReceiptFields, std::move(b));
}

std::unique_ptr<TerminalSource> makeHalykHttpSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<HalykHttpRequest>(data, contexts.lan);
}

}  // namespace

void registerHalykHttpProvider(PaymentProviderCatalogue& catalogue) {
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::halykHttp;
  d.settings = {ProviderSetting::address, ProviderSetting::port};
  d.receiptRows = halykHttpReceiptRows;
  d.logName = QStringLiteral("halykHttp");
  d.makeSource = makeHalykHttpSource;
  // HalykHttpRequest posts the cancel task from its own failure path once its token is cancelled.
  d.stopsItself = true;
  catalogue.add(std::move(d));
}
