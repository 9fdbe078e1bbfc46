#pragma once

#include <QString>

#include "core/json/json.h"
#include "domain/payment/terminal_data.h"

// The envelopes of ChargeAnywhere transactions on the back office's payment
// gateway. Each transaction gets a fresh UniqueId, which a clear names.
class Chargeanywhere {
 public:
  explicit Chargeanywhere(const TerminalData& data) : data_(data) {}

  Json toJsonAuth();
  // The follow-ups throw "error. no payment data" without stored payment
  // data and "error. incorrect payment data" without its ChargeAnywhere
  // transaction.
  Json toJsonRefund();
  Json toJsonVoid();
  Json toJsonTipAdd();
  Json toJsonClosingBatch() const;
  Json toJsonClearTransaction(const QString& uniqueId) const;

  // The UniqueId of the last envelope this builder made; empty before one.
  const QString& uniqueId() const { return uniqueId_; }

 private:
  Json envelope(const char* url) const;
  // The stored answer the follow-up refers to: addTip, else auth, else sale.
  const Json& storedTransaction() const;
  Json referencedPayload(const Json& stored);
  Json followUp(int transactionType, Json saleAmount, Json tipAmount, Json originalType);

  const TerminalData& data_;
  QString uniqueId_;
};
