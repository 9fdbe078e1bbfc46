#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/models/order_header.h"
#include "data/models/order_line.h"

// An order's lines grouped by seat tab, in tab order ("center", "1", ...).
using SeatGroups = std::vector<std::pair<QString, std::vector<TOrder>>>;

// One seat group's part of the order's figures, from its lines as the
// calculation left them: the order discount's share on them included, the
// order-level fees and their taxes left out.
struct GroupFigures {
  double subtotal = 0;
  double discount = 0;
  // The part of `discount` that is the lines' own discounts, not the
  // order discount's share on them.
  double lineDiscount = 0;
  double service = 0;
  double addedTaxes = 0;
  double addedFees = 0;
  // The lines' taxes and fees by label, as in the model's maps.
  std::map<QString, double> taxes;
  std::map<QString, double> fees;
};

// What one totals calculation gives: the recalculated header and lines with
// the sums that screens, receipts and payments show.
struct CalculateOrderModel {
  DOrder dOrder;
  // Per group, the sale sums of its lines and their modifiers.
  std::vector<double> guestTotals;
  // Per group, in the same order, when the caller asks for them.
  std::vector<GroupFigures> groupFigures;
  // Amounts by label: "VAT (10.0%)", "Included: VAT (10.0%)".
  std::map<QString, double> includedTaxes;
  // Fees by label, and the auto-gratuity as "Gratuity (18.0%)" or, for a
  // fixed amount, "Gratuity ".
  std::map<QString, double> includedFees;
  // Order-level rows of the taxes charged on fees.
  std::vector<TOrderTax> taxesOnFees;
  // The caller's lists, recalculated in place: not copies, so they are
  // valid while the caller keeps them (null when none was passed).
  const SeatGroups* tOrdersWithGuests = nullptr;
  const std::vector<TOrder>* tOrders = nullptr;
  double taxSum = 0;
  double lineFeesSum = 0;
  QString feeSumTitle = QStringLiteral("fee");
  double paymentFeeSum = 0;
  double paymentFeePercent = 0;
  // The share of the payment fee that falls on cash and stays out of the total.
  double paymentFeeCashShare = 0;
  double orderDiscountPercentSum = 0;
  std::optional<TOrderTax> autoGratuity;
  // The auto-gratuity type's id whether or not it applied to this order.
  std::optional<QString> autoGratuityTaxId;
};
