#include "hardware/terminal/netevia/netevia.h"

#include <cmath>
#include <stdexcept>

using T = TransactionType;

Netevia::Netevia(const TerminalData& data) : data_(data) {
  if (!data.paymentData) return;
  const Json& map = *data.paymentData;
  const auto block = map.is_object() ? map.find("netevia") : map.end();
  if (!map.is_object() || block == map.end() || !block->is_object())
    throw std::runtime_error("error. incorrect payment data");
  for (const char* operation : {"addTip", "auth", "sale"}) {
    const auto entry = block->find(operation);
    if (entry == block->end() || !entry->is_object()) continue;
    const auto reference = entry->find("GTRC");
    if (reference != entry->end() && reference->is_string()) gtrc_ = json::qs(reference->get<std::string>());
    return;
  }
  throw std::runtime_error("error. incorrect payment data");
}

QString Netevia::capitalizeFirstLetter(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1);
}

qint64 Netevia::cents(double amount) { return std::llround(amount * 100); }

Json Netevia::envelope(Json payload) const {
  Json body = Json::object();
  body["paymentSystem"] = "netevia";
  body["paymentId"] = json::utf8(data_.paymentDevice ? data_.paymentDevice->id : QString());
  body["url"] = "process";
  body["payload"] = std::move(payload);
  return body;
}

Json Netevia::head(bool referenced, const char* needSwipeCard, const char* transType) const {
  Json payload = Json::object();
  if (referenced && !gtrc_.isEmpty()) payload["GTRC"] = json::utf8(gtrc_);
  const QString type = data_.paymentDevice ? data_.paymentDevice->typeOfPaymentDevice : QString();
  payload["TerminalType"] = json::utf8(capitalizeFirstLetter(type));
  payload["NeedSwipeCard"] = needSwipeCard;
  payload["TransType"] = transType;
  return payload;
}

Json Netevia::toJsonSale() const {
  Json payload = head(false, "Y", "Sale");
  if (data_.cardType == CardType::credit) payload["Medium"] = "Credit";
  payload["MainAmt"] = cents(data_.mainAmt);
  if (data_.tipAmt > 0) payload["TipAmt"] = cents(data_.tipAmt);
  if (data_.taxAmt > 0) payload["IncTaxAmt"] = cents(data_.taxAmt);
  return envelope(std::move(payload));
}

// The charged amount already holds the tip: it is refunded once.
Json Netevia::toJsonRefund() const {
  Json payload = head(true, "Y", "Refund");
  payload["MainAmt"] = cents(data_.mainAmt);
  return envelope(std::move(payload));
}

Json Netevia::toJsonAddTip() const {
  Json payload = head(true, "Y", "AddTip");
  payload["TipAmt"] = cents(data_.tipAmt);
  return envelope(std::move(payload));
}

Json Netevia::toJsonVoid() const { return envelope(head(true, "N", "Void")); }

Json Netevia::toJsonClosingBatch() const { return envelope(head(false, "N", "Batch")); }

Json Netevia::toJson() const {
  switch (data_.transactionType) {
    case T::auth:
    case T::sale:
      return toJsonSale();
    case T::refund:
      return toJsonRefund();
    case T::addTip:
      return toJsonAddTip();
    case T::voidt:
      return toJsonVoid();
    case T::closingBatch:
      return toJsonClosingBatch();
    default:
      return Json::object();
  }
}
