/*
 * Builds the JSON bodies for the gateway: an envelope with provider, device id and url, which
 * carries a payload for everything but the batch close. An authorisation takes its amounts from
 * the terminal data, while refund, void and tip go through followUp, which quotes the stored
 * answer of the earlier transaction. Both paths overwrite uniqueId_, so whoever wants to clear a
 * transaction must read the id before the next one is built. The terminal data is held by
 * reference and must outlive the builder.
 */
#include "hardware/terminal/chargeanywhere/chargeanywhere.h"

#include <QUuid>

#include <stdexcept>

#include "core/money/decimal_extension.h"

namespace {

// A missing key reads as null, so the follow-up payloads carry the field as null and do not leave
// it out.
Json valueAt(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? Json() : *it;
}

}  // namespace

Json Chargeanywhere::envelope(const char* url) const {
  Json body = Json::object();
  body["paymentSystem"] = "chargeanywhere";
  body["paymentId"] = json::utf8(data_.paymentDevice ? data_.paymentDevice->id : QString());
  body["url"] = url;
  return body;
}

// The reference points into data_.paymentData and holds only until that is replaced.
const Json& Chargeanywhere::storedTransaction() const {
  if (!data_.paymentData) throw std::runtime_error("error. no payment data");
  const Json& map = *data_.paymentData;
  const auto block = map.is_object() ? map.find("chargeanywhere") : map.end();
  if (!map.is_object() || block == map.end() || !block->is_object())
    throw std::runtime_error("error. incorrect payment data");
  // The order is the priority: with both "addTip" and "auth" stored, the tip's answer is used. An
  // entry that is not an object is passed over.
  for (const char* operation : {"addTip", "auth", "sale"}) {
    const auto entry = block->find(operation);
    if (entry != block->end() && entry->is_object()) return *entry;
  }
  throw std::runtime_error("error. incorrect payment data");
}

Json Chargeanywhere::referencedPayload(const Json& stored) {
  uniqueId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
  Json payload = Json::object();
  payload["TerminalId"] = valueAt(stored, "TerminalId");
  payload["Identification"] = valueAt(stored, "Identification");
  payload["UniqueId"] = json::utf8(uniqueId_);
  payload["TenderType"] = 2;
  return payload;
}

Json Chargeanywhere::toJsonAuth() {
  uniqueId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
  Json payload = Json::object();
  payload["UniqueId"] = json::utf8(uniqueId_);
  payload["TransactionType"] = 6;
  payload["TenderType"] = 2;
  if (data_.mainAmt > 0) payload["SaleAmount"] = DecimalExtension::correct(data_.subTotal);
  if (data_.taxAmt > 0) payload["TaxAmount"] = DecimalExtension::correct(data_.taxAmt);
  // The three fee fields go together or not at all.
  if (data_.svcAmt > 0) {
    payload["ServiceFeeType"] = 1;
    payload["ServiceFeeAmount"] = DecimalExtension::correct(data_.svcAmt);
    payload["ServiceFeeLabel"] = json::utf8(data_.svcLabel);
  }
  Json body = envelope("process");
  body["payload"] = std::move(payload);
  return body;
}

// A null tipAmount leaves TipAmount out. A tip of 0 is a number and not null, so it is sent.
Json Chargeanywhere::followUp(int transactionType, Json saleAmount, Json tipAmount, Json originalType) {
  const Json& stored = storedTransaction();
  Json payload = referencedPayload(stored);
  payload["TransactionType"] = transactionType;
  payload["SaleAmount"] = std::move(saleAmount);
  if (!tipAmount.is_null()) payload["TipAmount"] = std::move(tipAmount);
  payload["OriginalTransactionType"] = std::move(originalType);
  payload["OriginalGatewayReferenceNumber"] = valueAt(stored, "GatewayReferenceNumber");
  payload["OriginalAmount"] = valueAt(stored, "AuthorizedAmount");
  payload["OriginalApprovalCode"] = valueAt(stored, "ApprovalCode");
  Json body = envelope("process");
  body["payload"] = std::move(payload);
  return body;
}

Json Chargeanywhere::toJsonRefund() {
  // SaleAmount is the current mainAmt while OriginalAmount stays the stored one, so the two may
  // differ.
  return followUp(3, DecimalExtension::correct(data_.mainAmt), Json(), "1");
}

Json Chargeanywhere::toJsonVoid() {
  return followUp(2, valueAt(storedTransaction(), "AuthorizedAmount"), Json(), "1");
}

Json Chargeanywhere::toJsonTipAdd() {
  return followUp(4, valueAt(storedTransaction(), "AuthorizedAmount"), data_.tipAmt, 6);
}

Json Chargeanywhere::toJsonClosingBatch() const { return envelope("closeBatch"); }

// Uses the id it is given and leaves uniqueId_ as it was.
Json Chargeanywhere::toJsonClearTransaction(const QString& uniqueId) const {
  Json body = envelope("clear");
  body["payload"] = Json{{"UniqueId", json::utf8(uniqueId)}};
  return body;
}
