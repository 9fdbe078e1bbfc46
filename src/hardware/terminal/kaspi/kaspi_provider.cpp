#include "hardware/terminal/kaspi/kaspi_provider.h"

#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/kaspi/kaspi_request.h"
#include "hardware/terminal/lan_device_context.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_contexts.h"

namespace {

using ReceiptRows::hidden;
using ReceiptRows::orEmpty;

// The terminal keeps the card and the shop in its cheque.
const ReceiptRows::Field kKaspiReceiptFields[] = {
    {"operation", {"operation"}, orEmpty},
    {"address", {"chequeInfo", "address"}, orEmpty},
    {"city", {"chequeInfo", "city"}, orEmpty},
    {"storeName", {"chequeInfo", "storeName"}, orEmpty},
    {"bin", {"chequeInfo", "bin"}, orEmpty},
    {"authorizationCode", {"chequeInfo", "authorizationCode"}, orEmpty},
    {"cardMask", {"chequeInfo", "cardMask"}, hidden},
    {"date", {"chequeInfo", "date"}, orEmpty},
    {"terminalId", {"chequeInfo", "terminalId"}, orEmpty},
    {"icc", {"chequeInfo", "icc"}, orEmpty},
    {"rrn", {"chequeInfo", "rrn"}, orEmpty},
};

Json kaspiReceiptRows(const Json& record, bool) { return ReceiptRows::withRows(record, kKaspiReceiptFields); }

std::unique_ptr<TerminalSource> makeKaspiSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<KaspiRequest>(data, contexts.lan);
}

}  // namespace

void registerKaspiProvider(PaymentProviderCatalogue& catalogue) {
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::kaspi;
  d.settings = {ProviderSetting::address, ProviderSetting::port};
  d.search = ProviderSearch{8080, "8080", 0};
  // The terminal takes whole amounts only.
  d.testSaleAmount = 100;
  d.receiptRows = kaspiReceiptRows;
  d.logName = QStringLiteral("kaspi");
  d.makeSource = makeKaspiSource;
  d.stopsItself = true;
  catalogue.add(std::move(d));
}
