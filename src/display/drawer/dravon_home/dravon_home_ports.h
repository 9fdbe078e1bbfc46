#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The day's figures of the home's right column and the shift status it
// refreshes, as the report machines answer them. Each read throws when the
// figures cannot be had, so that nothing shows a guessed amount.
struct DravonSalesFigures {
  double grossSum = 0;
  double tipsSum = 0;
  double lastOrderSum = 0;
};

struct DravonDiscountPercents {
  std::optional<QString> cashDiscountPercent;
  std::optional<QString> increasePricePercent;
};

class DravonHomeFigures {
 public:
  virtual ~DravonHomeFigures() = default;
  // Today's (or the shift's) sales overview.
  virtual QCoro::Task<DravonSalesFigures> salesOverview() = 0;
  // The first dual-pricing report row's fee; 0 when the report has no row.
  virtual QCoro::Task<double> dualPriceFee() = 0;
  // The sales point's "cash_discount_percent" and "increase_price_percent".
  virtual QCoro::Task<DravonDiscountPercents> discountPercents() = 0;
  // Asks the current-status machine to load the shift status again.
  virtual void loadCurrentStatus() = 0;
};
