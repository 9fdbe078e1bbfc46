#include "data/models/payment_data_sale_info.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "data/models/s_payment_device.h"

namespace {

using P = AppTerminalTypeProvider;

const Json& member(const Json& object, const char* key) {
  static const Json absent;
  const auto it = object.find(key);
  return it == object.end() ? absent : *it;
}

// A value that must be text when present.
std::optional<QString> textOrAbsent(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw std::invalid_argument(std::string(key) + " is not text");
  return json::qs(value.get<std::string>());
}

// Any value in its text form; an absent one reads "null".
std::optional<QString> anyText(const Json& object, const char* key) {
  return json::text(object, key);
}

std::optional<QString> pinPadBrand(const Json& block) {
  static constexpr std::array<const char*, 7> brands = {"VISA",   "MASTERCARD", "DISCOVER", "AMEX",
                                                        "DINERS", "JCB",        "MAESTRO"};
  const Json& system = member(block, "cardSystem");
  if (system.is_null()) return QString();
  if (!system.is_number_integer()) return std::nullopt;
  const auto index = system.get<qint64>();
  if (index < 0 || index >= static_cast<qint64>(brands.size())) return std::nullopt;
  return QString::fromLatin1(brands[static_cast<std::size_t>(index)]);
}

const Json& chosenBlock(const Json& provider) {
  static const Json empty = Json::object();
  for (const char* operation : {"voidt", "refund", "sale", "auth", "addTip"}) {
    const auto it = provider.find(operation);
    if (it != provider.end()) return *it;
  }
  return empty;
}

using Field = std::optional<QString> PaymentDataSaleInfo::*;

// One field of the uniform record: where it comes from and whether any
// value is taken in its text form (an absent one then reads "null").
struct Reading {
  Field field;
  const char* key;
  bool anyKind = false;
};

struct ProviderReadings {
  std::vector<P> providers;
  std::vector<Reading> readings;
  // Keys that must be text when present, though nothing keeps them.
  std::vector<const char*> checked;
};

using I = PaymentDataSaleInfo;

const std::vector<ProviderReadings>& providerReadings() {
  static const std::vector<ProviderReadings> table = {
      {{P::chargeanywhere},
       {{&I::operation, "operation"},
        {&I::cardNumber, "CardNumber"},
        {&I::reference, "GatewayReferenceNumber"},
        {&I::brand, "CardType"},
        {&I::amount, "AuthorizedAmount"},
        {&I::tax, "TaxAmount"},
        {&I::tip, "TipAmount"},
        {&I::serviceFee, "ServiceFeeAmount"}},
       {"TransactionResult"}},
      {{P::netevia},
       {{&I::operation, "operation", true},
        {&I::cardNumber, "AccountNum", true},
        {&I::reference, "RefNum", true},
        {&I::brand, "Brand", true},
        {&I::amount, "AuthAmt", true},
        {&I::tax, "IncTaxAmt", true},
        {&I::tip, "TipAmt", true}},
       {}},
      {{P::neteviaPinPad},
       {{&I::operation, "operation"},
        {&I::cardNumber, "pan"},
        {&I::reference, "platformReferenceNumber"},
        {&I::amount, "amount", true},
        {&I::tax, "tax", true},
        {&I::tip, "tips", true},
        {&I::serviceFee, "tipsSvc", true}},
       {}},
      {{P::kaspi},
       {{&I::cardNumber, "cardMask"}, {&I::reference, "authorizationCode"}, {&I::brand, "icc"}},
       {"status"}},
      {{P::virtualTerminal},
       {{&I::operation, "operation"}, {&I::cardNumber, "cardNumber"}, {&I::brand, "cardType"}},
       {}},
      {{P::HalykPaxTerminal, P::BankCenterPaxTerminal, P::FreedomPaxTerminal},
       {{&I::operation, "operation"},
        {&I::cardNumber, "cardNo"},
        {&I::reference, "tagRRN"},
        {&I::brand, "issuerName"},
        {&I::amount, "amount", true}},
       {}},
      {{P::valorTerminal},
       {{&I::operation, "operation"},
        {&I::cardNumber, "cardNumber"},
        {&I::reference, "rrn"},
        {&I::brand, "issuer"},
        {&I::amount, "amount", true}},
       {}},
      {{P::sunmiTsysTerminal},
       {{&I::operation, "operation"},
        {&I::cardNumber, "maskedPan"},
        {&I::reference, "retrievalReferenceNum"},
        {&I::brand, "cardName"},
        {&I::amount, "approvedAmount", true},
        {&I::tax, "approvedTax", true},
        {&I::tip, "approvedTip", true},
        {&I::serviceFee, "approvedMerchantFee", true}},
       {"resultMsg"}},
  };
  return table;
}

void fill(PaymentDataSaleInfo& info, P provider, const Json& block) {
  for (const ProviderReadings& entry : providerReadings()) {
    if (std::find(entry.providers.begin(), entry.providers.end(), provider) == entry.providers.end())
      continue;
    // Kaspi keeps the card in its cheque; its operation stays beside it.
    const Json* source = &block;
    if (provider == P::kaspi) {
      source = &member(block, "chequeInfo");
      if (!source->is_object()) throw std::invalid_argument("chequeInfo is missing");
      info.operation = textOrAbsent(block, "operation");
    }
    for (const char* key : entry.checked) textOrAbsent(*source, key);
    for (const Reading& r : entry.readings)
      info.*(r.field) = r.anyKind ? anyText(*source, r.key) : textOrAbsent(*source, r.key);
    if (provider == P::neteviaPinPad) info.brand = pinPadBrand(block);
    return;
  }
}

// A text ("0" when absent) read as a number, 0 when it is not one.
double textNumber(const Json& object, const char* key) {
  return json::toDouble(textOrAbsent(object, key).value_or(QStringLiteral("0")));
}

}  // namespace

PaymentDataSaleInfo PaymentDataSaleInfo::fromJson(const Json& map) {
  PaymentDataSaleInfo info;
  if (!map.is_object() || map.empty()) return info;
  const auto provider = terminalProviderByName(json::qs(map.begin().key()));
  if (!provider) return info;
  info.provider = providerKey(*provider);
  const Json& block = map.begin().value();
  if (!block.is_object()) throw std::invalid_argument("the provider block is not an object");
  fill(info, *provider, chosenBlock(block));
  return info;
}

std::optional<PaymentDataBatchInfo> PaymentDataBatchInfo::closeBatchDataParse(
    const Json& block, AppTerminalTypeProvider provider) {
  PaymentDataBatchInfo info;
  switch (provider) {
    case P::neteviaPinPad: {
      const Json& report = member(member(block, "payload"), "report");
      if (!report.is_object()) throw std::invalid_argument("the batch answer has no report");
      const auto number = [&](const char* key) { return json::toDouble(json::text(report, key)); };
      info.count = number("recordCount");
      info.amount = number("amount");
      info.taxes = number("taxes");
      info.tips = number("tips");
      return info;
    }
    case P::netevia:
      info.count = textNumber(block, "CreditCnt");
      info.amount = textNumber(block, "CreditAmt") / 100;
      return info;
    case P::chargeanywhere: {
      const Json& totals = member(member(block, "Details"), "Totals");
      textOrAbsent(totals, "TotalSwipeFee");
      info.count = textNumber(totals, "TotalCount");
      info.amount = textNumber(totals, "TotalAmount");
      info.taxes = textNumber(totals, "TotalTax");
      info.tips = textNumber(totals, "TotalTips");
      return info;
    }
    default:
      return std::nullopt;
  }
}
