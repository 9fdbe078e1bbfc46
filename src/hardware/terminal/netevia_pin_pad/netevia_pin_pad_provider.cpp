#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad_provider.h"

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
    {"ReferenceNumber", {"platformReferenceNumber"}, orEmpty},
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
  d.stopsItself = true;
  catalogue.add(std::move(d));
}
