#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "data/models/s_types_payment.h"
#include "domain/order/order_events.h"

class OrderReasonsWriter;

// What the discounts dialog holds and decides, for the whole order or one
// line: the offered discounts or a custom value, the checks of Apply, and the
// audit row, written once the order engine has taken the discount.
class OrderDiscountsState {
 public:
  struct Setup {
    bool orderMode = true;
    std::optional<DOrder> order;                  // order mode
    std::vector<TOrderDiscounts> orderDiscounts;  // order mode
    std::optional<TOrder> line;                   // line mode
    double maximumAmount = 0;
    std::vector<SDiscount> offered;
  };

  // Hands the discount to the order engine; true once the engine took it.
  using Apply = std::function<QCoro::Task<bool>(DiscountType type, double value, QString reason)>;

  OrderDiscountsState(Setup setup, Apply apply, std::shared_ptr<OrderReasonsWriter> reasons);

  DiscountType type() const { return type_; }
  bool customMode() const { return customMode_; }
  const std::optional<SDiscount>& selected() const { return selected_; }
  const QString& customValue() const { return customValue_; }
  const std::optional<QString>& error() const { return error_; }

  void chooseType(DiscountType type);
  void tapCustomTile();
  void tapDiscount(const SDiscount& discount);
  // A typed custom value; false (and nothing kept) above 100 in percent
  // mode or above the maximum in amount mode.
  bool typeCustomValue(const QString& text);

  // The order's own discount: its amount less what the "-1" rows gave it.
  double orderRemainder() const;
  bool removeShown() const;

  // What Apply leads to.
  enum class Step { nothing, refused, askReason, applied, notTaken };
  // Checks the value; a preset applies at once (with its name as the reason),
  // a custom value asks for a reason first.
  QCoro::Task<Step> apply();
  // The reason of a custom discount; an empty one keeps the reason asked for.
  QCoro::Task<Step> applyWithReason(QString reason);

 private:
  double value() const;
  std::optional<QString> refusal(double value) const;
  QCoro::Task<Step> hand(double value, QString reason);

  Setup setup_;
  Apply apply_;
  std::shared_ptr<OrderReasonsWriter> reasons_;
  DiscountType type_ = DiscountType::percent;
  bool customMode_ = true;
  std::optional<SDiscount> selected_;
  QString customValue_;
  std::optional<QString> error_;
};
