#include "hardware/terminal/valor/valor_provider.h"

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
  catalogue.add(std::move(d));
}
