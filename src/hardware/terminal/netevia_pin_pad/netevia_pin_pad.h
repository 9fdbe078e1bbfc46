#pragma once

#include "core/json/json.h"
#include "domain/payment/terminal_data.h"

// The JSON messages {type, payload} a Netevia pin pad takes.
class NeteviaPinPad {
 public:
  explicit NeteviaPinPad(const TerminalData& data) : data_(data) {}

  // Throws when an operation on a taken payment finds no usable stored
  // transaction, and for a second tip adjustment.
  Json toJson() const;
  Json toJsonSale() const;
  Json toJsonAuth() const;
  // The transaction object of a sale (type 0) or authorisation (type 4).
  Json toJsonPayload(int type) const;
  Json toJsonRefund() const;
  Json toJsonVoid() const;
  Json toJsonTip() const;
  static Json toJsonClosingBatch();
  static Json toJsonBatchReport();

 private:
  Json payment(int type) const;
  // The stored transaction as the pin pad knows it: the first of
  // `operations` in the block, without what the payment data map added.
  Json storedTransaction(std::initializer_list<const char*> operations, const char* missing) const;
  const Json& block() const;

  const TerminalData& data_;
};
