#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad.h"

#include <stdexcept>

#include "core/money/decimal_extension.h"

namespace {

using T = TransactionType;

[[noreturn]] void failNeteviaPinPad(const char* text) {
  throw std::runtime_error(text);
}

Json messageNeteviaPinPad(int type, Json payload) {
  Json body = Json::object();
  body["type"] = type;
  body["payload"] = std::move(payload);
  return body;
}

}  // namespace

Json NeteviaPinPad::toJson() const {
  switch (data_.transactionType) {
    case T::sale:
      return toJsonSale();
    case T::auth:
      return toJsonAuth();
    case T::refund:
      return toJsonRefund();
    case T::voidt:
      return toJsonVoid();
    case T::addTip:
      return toJsonTip();
    case T::closingBatch:
      return toJsonClosingBatch();
    case T::getBatch:
      return toJsonBatchReport();
    default:
      return Json::object();
  }
}

Json NeteviaPinPad::toJsonPayload(int type) const {
  Json tx = Json::object();
  tx["amount"] = DecimalExtension::correct(data_.mainAmt);
  tx["platform"] = 0;
  tx["subtotal"] = DecimalExtension::correct(data_.subTotal);
  tx["svcAmount"] = DecimalExtension::correct(data_.svcAmt);
  tx["svcPercent"] = 0.0;
  tx["tax"] = DecimalExtension::correct(data_.taxAmt);
  tx["taxSvc"] = 0;
  tx["tenderType"] = 0;
  tx["tips"] = static_cast<double>(data_.tipAmt);
  tx["tipsSvc"] = 0;
  tx["type"] = type;
  return tx;
}

Json NeteviaPinPad::payment(int type) const {
  Json payload = Json::object();
  payload["tx"] = toJsonPayload(type);
  payload["customerCashOption"] = false;
  payload["customerCancelOption"] = true;
  payload["customerTips"] = false;
  payload["transientResponses"] = true;
  return messageNeteviaPinPad(10, std::move(payload));
}

Json NeteviaPinPad::toJsonSale() const { return payment(0); }

Json NeteviaPinPad::toJsonAuth() const { return payment(4); }

const Json& NeteviaPinPad::block() const {
  if (!data_.paymentData) failNeteviaPinPad("Error: No payment data");
  const Json& map = *data_.paymentData;
  const auto found = map.is_object() ? map.find("neteviaPinPad") : map.end();
  if (found == map.end() || !found->is_object()) failNeteviaPinPad("Error: Incorrect payment data");
  return *found;
}

Json NeteviaPinPad::storedTransaction(std::initializer_list<const char*> operations, const char* missing) const {
  const Json& stored = block();
  for (const char* operation : operations) {
    const auto entry = stored.find(operation);
    if (entry == stored.end() || !entry->is_object()) continue;
    Json tx = *entry;
    for (const char* added : {"paymentDeviceId", "date", "operation"}) tx.erase(added);
    return tx;
  }
  failNeteviaPinPad(missing);
}

Json NeteviaPinPad::toJsonRefund() const {
  Json payload = Json::object();
  payload["originalTx"] =
      storedTransaction({"addTip", "auth", "sale"}, "Error: Incorrect payment data, no auth or sale parameter");
  payload["refundAmount"] = DecimalExtension::correct(data_.mainAmt);
  return messageNeteviaPinPad(21, std::move(payload));
}

Json NeteviaPinPad::toJsonVoid() const {
  Json payload = Json::object();
  payload["originalTx"] =
      storedTransaction({"addTip", "auth", "sale"}, "Error: Incorrect payment data, no auth or sale parameter");
  return messageNeteviaPinPad(20, std::move(payload));
}

Json NeteviaPinPad::toJsonTip() const {
  // The pin pad takes one tip adjustment per payment.
  if (block().contains("addTip"))
    failNeteviaPinPad("Failed to change tip. This operation is not a violation");
  Json payload = Json::object();
  payload["originalTx"] = storedTransaction({"auth", "sale"}, "Incorrect payment data, no auth or sale parameter");
  payload["tips"] = static_cast<double>(data_.tipAmt);
  payload["tipsSvc"] = 0.0;
  return messageNeteviaPinPad(23, std::move(payload));
}

Json NeteviaPinPad::toJsonClosingBatch() {
  Json payload = Json::object();
  payload["capture"] = true;
  payload["print"] = true;
  return messageNeteviaPinPad(80, std::move(payload));
}

Json NeteviaPinPad::toJsonBatchReport() { return messageNeteviaPinPad(50, Json{{"includeAuthTxs", true}}); }
