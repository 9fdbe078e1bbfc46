#include "hardware/terminal/netevia/netevia_provider.h"

#include "hardware/printing/receipts/receipt_rows.h"
#include "hardware/terminal/netevia/netevia_request.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_contexts.h"

namespace {

using ReceiptRows::orEmpty;

const ReceiptRows::Field kNeteviaReceiptFields[] = {
    {"Operation", {"TransType"}, orEmpty},
    {"AccountNum", {"AccountNum"}, ReceiptRows::hidden},
    {"Brand", {"Brand"}, orEmpty},
    {"ResponseCode", {"ResponseCode"}, orEmpty},
    {"ResponseText", {"ResponseText"}, orEmpty},
    {"RefNum", {"RefNum"}, orEmpty},
    {"EntryModel", {"EntryModel"}, orEmpty},
    {"TID", {"GTID"}, ReceiptRows::terminalIdTail},
};

Json neteviaReceiptRows(const Json& record, bool) { return ReceiptRows::withRows(record, kNeteviaReceiptFields); }

std::unique_ptr<TerminalSource> makeNeteviaSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<NeteviaRequest>(data, contexts.gateway);
}

}  // namespace

void registerNeteviaProvider(PaymentProviderCatalogue& catalogue) {
  using S = ProviderSetting;
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::netevia;
  d.settings = {S::typeDevice, S::gmid, S::gtid, S::gmpw};
  d.credentials = {{"GMID", S::gmid}, {"GTID", S::gtid}, {"GMPW", S::gmpw}};
  d.hiddenInCountries = {QStringLiteral("kz")};
  // The venue's "terminal.netevia" holds the credentials of every device
  // that has none of its own.
  d.sharesVenueCredentials = true;
  d.receiptRows = neteviaReceiptRows;
  d.logName = QStringLiteral("netevia");
  d.makeSource = makeNeteviaSource;
  d.stopsItself = true;
  catalogue.add(std::move(d));
}
