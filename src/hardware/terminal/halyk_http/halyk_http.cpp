/*
 * Turns one operation into the JSON body posted to the terminal. toJson() first copies the stored
 * payment into sale_, then picks the task by transaction type. toJsonRefund() takes its tagRRN
 * from sale_, so it depends on toJson() having run before it.
 */
#include "hardware/terminal/halyk_http/halyk_http.h"

#include <stdexcept>

namespace {

using T = TransactionType;

[[noreturn]] void incorrectPaymentData() { throw std::runtime_error("error. incorrect payment data"); }

}  // namespace

Json HalykHttp::toJson() {
  if (data_.paymentData) {
    const Json& map = *data_.paymentData;
    const auto block = map.is_object() ? map.find("halykHttp") : map.end();
    if (block == map.end() || !block->is_object()) incorrectPaymentData();
    const Json* stored = nullptr;
    // The first entry present wins: with both "addTip" and "sale" stored, "addTip" is used. If
    // that entry is not an object, the call throws instead of trying the next.
    for (const char* operation : {"addTip", "auth", "sale"}) {
      if (const auto entry = block->find(operation); entry != block->end()) {
        stored = &*entry;
        break;
      }
    }
    if (!stored || !stored->is_object()) incorrectPaymentData();
    sale_ = *stored;
  }
  switch (data_.transactionType) {
    case T::auth:
    case T::sale:
      return toJsonSale();
    case T::refund:
    case T::voidt:
      return toJsonRefund();
    case T::closingBatch:
      return toJsonClosingBatch();
    default:
      return Json::object();
  }
}

Json HalykHttp::toJsonSale() const {
  Json body = Json::object();
  body["task"] = "purchase";
  body["data"] = Json{{"amount", static_cast<double>(data_.mainAmt)}};
  return body;
}

Json HalykHttp::toJsonRefund() const {
  Json task = Json::object();
  task["amount"] = static_cast<double>(data_.mainAmt);
  const auto rrn = sale_.find("tagRRN");
  // Without a stored value the key is still sent, as null.
  task["tagRRN"] = rrn == sale_.end() ? Json() : *rrn;
  Json body = Json::object();
  body["task"] = "refund";
  body["data"] = std::move(task);
  return body;
}

Json HalykHttp::toJsonClosingBatch() {
  Json body = Json::object();
  body["task"] = "settle";
  body["data"] = Json{{"printFirstReceipt", true}};
  return body;
}

Json HalykHttp::toJsonCancel() { return Json{{"task", "cancel"}}; }
