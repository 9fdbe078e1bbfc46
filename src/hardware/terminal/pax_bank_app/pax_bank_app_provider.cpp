/*
 * Registers three bank payment applications that share one description and one source template.
 * bankApp() fills in the common parts, and the registering function adds the factory for the
 * bank's request class before handing the description to the catalogue.
 */
#include "hardware/terminal/pax_bank_app/pax_bank_app_provider.h"

#include "core/utils/masking.h"
#include "hardware/printing/receipts/json_fields.h"
#include "hardware/terminal/pax_bank_app/pax_bank_app_request.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/sdk_channel_context.h"
#include "hardware/terminal/terminal_contexts.h"
#include "platform/halyk_sdk/method_channel_halyk_sdk.h"

namespace {

// The bank's application hands over the receipt it printed.
Json bankAppReceiptRows(const Json& record, bool) {
  // Card numbers are masked before the text becomes a receipt row, so the row carries just the
  // masked form.
  const QString receipt = Masking::maskCardNumbers(JsonFields::text(JsonFields::at(record, "receiptText")));
  return Json{{"Receipt Text", json::utf8(receipt)}};
}

// Request selects the bank through its constructor. The source gets a new SDK wrapper over the
// shared messenger, and contexts.sdk must be set because it is dereferenced here.
template <class Request>
std::unique_ptr<TerminalSource> makeBankAppSource(TerminalData& data, const TerminalContexts& contexts) {
  return std::make_unique<Request>(data, std::make_shared<MethodChannelHalykSdk>(contexts.sdk->messenger),
                                   contexts.sdk);
}

// Leaves makeSource empty, since the factory depends on the request class; the caller sets it
// before the add. The log name equals the provider key, which is also the key of the bank's block
// in the payment data.
PaymentProviderDescription bankApp(AppTerminalTypeProvider id, ProviderMachineRefusal refusal) {
  PaymentProviderDescription d;
  d.id = id;
  d.listedOn = ProviderMachine::pax;
  d.receiptRows = bankAppReceiptRows;
  d.receiptIsWhole = true;
  d.logName = providerKey(id);
  d.refusal = refusal;
  return d;
}

}  // namespace

void registerPaxBankAppProviders(PaymentProviderCatalogue& catalogue) {
  using P = AppTerminalTypeProvider;
  // Halyk's refusal gives a localization key, the same one its request uses for its own device
  // check; the other two give a plain English text instead and leave the key null.
  PaymentProviderDescription halyk =
      bankApp(P::HalykPaxTerminal, {ProviderMachine::pax, "terminalScreenHintsNotDeviceHalyk", nullptr});
  halyk.makeSource = makeBankAppSource<HalykRequest>;
  catalogue.add(std::move(halyk));
  PaymentProviderDescription freedom =
      bankApp(P::FreedomPaxTerminal, {ProviderMachine::pax, nullptr,
                                      "This device is not a Freedom Pax Terminal please change payment settings"});
  freedom.makeSource = makeBankAppSource<FreedomRequest>;
  catalogue.add(std::move(freedom));
  PaymentProviderDescription bankCenter = bankApp(
      P::BankCenterPaxTerminal,
      {ProviderMachine::pax, nullptr, "This device is not a Bank Center Pax Terminal please change payment settings"});
  bankCenter.makeSource = makeBankAppSource<BankCenterRequest>;
  catalogue.add(std::move(bankCenter));
}
