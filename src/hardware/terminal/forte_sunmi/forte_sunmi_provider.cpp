/*
 * Describes one payment provider to the catalogue: its settings, the machine it is listed on, and
 * two callbacks, one turning a stored answer into receipt rows and one building the request object
 * from the Forte context. Registration only fills in this description and hands it over.
 */
#include "hardware/terminal/forte_sunmi/forte_sunmi_provider.h"

#include "core/utils/masking.h"
#include "hardware/printing/receipts/json_fields.h"
#include "hardware/printing/receipts/payment_data_parse.h"
#include "hardware/terminal/forte_sunmi/forte_sunmi_request.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal_contexts.h"

namespace {

// The application prints its own receipt; where it did not, its text is
// reflowed for the receipt printer.
Json forteReceiptRows(const Json& record, bool) {
  // Only a boolean true drops the text; a flag of another type counts as not printed, so the
  // receipt text is returned.
  const Json& printed = JsonFields::at(record, "printReceipt");
  if (printed.is_boolean() && printed.get<bool>()) return Json::object();
  // Masking comes after the reflow, so it works on the text as it will be printed.
  const QString receipt = Masking::maskCardNumbers(
      PaymentDataParse::formatReceipt(JsonFields::text(JsonFields::at(record, "receiptText"))));
  return Json{{"", json::utf8(receipt)}};
}

std::unique_ptr<TerminalSource> makeForteSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<ForteSunmiRequest>(data, contexts.forte);
}

}  // namespace

void registerForteSunmiProvider(PaymentProviderCatalogue& catalogue) {
  using S = ProviderSetting;
  PaymentProviderDescription d;
  d.id = AppTerminalTypeProvider::forteSunmiTerminal;
  d.settings = {S::ecrSwitch, S::receiptSwitch, S::voidRefundSwitch};
  d.listedOn = ProviderMachine::sunmi;
  d.keepsApplicationMode = true;
  d.receiptRows = forteReceiptRows;
  d.receiptIsWhole = true;
  d.logName = QStringLiteral("ForteSunmiTerminal");
  d.refusal = {ProviderMachine::sunmi, "terminalScreenHintsNotDeviceForte", nullptr};
  d.makeSource = makeForteSource;
  catalogue.add(std::move(d));
}
