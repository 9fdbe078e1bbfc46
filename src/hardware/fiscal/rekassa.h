#pragma once

#include <QDateTime>
#include <QString>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "domain/payment/fiscal_types.h"

// The reKassa ticket of an order. Payment rows of the sales point's cash
// payment type (`cashId`) are paid in cash, all others by card.
class Rekassa {
 public:
  Rekassa(const AOrder& order, TFiscalOperation operation, QString cashId, QDateTime now)
      : order_(order), operation_(operation), cashId_(std::move(cashId)), now_(std::move(now)) {}

  Json toJsonSale() const;

 private:
  Json items() const;
  Json payments(double card, double cash) const;

  const AOrder& order_;
  TFiscalOperation operation_;
  QString cashId_;
  QDateTime now_;
};
