#pragma once

#include <QString>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "domain/payment/fiscal_types.h"

// The webKassa check and report bodies. Payment rows of the sales point's
// card payment type (`cardId`) are sent as card payments.
class Webkassa {
 public:
  Webkassa(QString token, const Json& entry, TFiscalOperation operation, QString cardId)
      : token_(std::move(token)), entry_(entry), operation_(operation), cardId_(std::move(cardId)) {}

  Json toJson(const AOrder& order) const;
  Json toJsonReport() const;

 private:
  const QString token_;
  const Json& entry_;
  TFiscalOperation operation_;
  QString cardId_;
};
