#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/s_employee.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_types_payment.h"
#include "domain/order/split_check.h"

// What the checkout screen shows: the loaded check or a line-selection mode.
enum class NewOrderCheckoutBuilder {
  loaded,
  showSelectingTOrdersForVoid,
  showSelectingTOrdersForDiscount,
  showSelectingTOrdersForComp,
  showSelectingTOrdersForDeletingComp,
  showSelectingTOrdersForDeletingDiscount,
};

// The one-shot effect a state carries for the screen.
enum class NewOrderCheckoutListener {
  none,
  showLoading,
  hideLoading,
  showError,
  showClosing,
  showRestriction,
  showDiscountRestriction,
  showCompRestriction,
  showCompOrderRestriction,
  showRemoveRestriction,
};

// The split checks in check order ("Check 1 of n" first), keyed by name.
class SplitChecks {
 public:
  using Entry = std::pair<QString, SplitCheck>;

  bool empty() const { return checks_.empty(); }
  int size() const { return static_cast<int>(checks_.size()); }
  void clear() { checks_.clear(); }
  // Replaces the check of the same name or appends it.
  void put(SplitCheck check);
  SplitCheck& at(int index) { return checks_.at(static_cast<size_t>(index)).second; }
  const SplitCheck& at(int index) const { return checks_.at(static_cast<size_t>(index)).second; }
  SplitCheck& last() { return checks_.back().second; }
  std::vector<Entry>::iterator begin() { return checks_.begin(); }
  std::vector<Entry>::iterator end() { return checks_.end(); }
  std::vector<Entry>::const_iterator begin() const { return checks_.begin(); }
  std::vector<Entry>::const_iterator end() const { return checks_.end(); }

  bool operator==(const SplitChecks& other) const;

 private:
  std::vector<Entry> checks_;
};

// Discount figures the load works out for the screens; never stored.
struct CheckoutDiscountSums {
  double itemsAmountDiscountSum = 0;
  double itemsPercentDiscountSum = 0;
  double itemsDiscountSum = 0;
  // The order's own fixed discount: the cash discounts its payments took
  // are held on the header's fixed amount too, and are no discount of the
  // order's (they show as the cash discount).
  double orderAmountDiscountSum = 0;
  double orderPercentDiscountSum = 0;
  // The order's own discount: its fixed amount and its percent.
  double orderDiscountSum = 0;

  bool operator==(const CheckoutDiscountSums&) const = default;
};

// The check being paid, rebuilt from the stored order by every load.
// States compare by value, so a handler that changes a line must emit a
// copy with changed lines: an equal state is not delivered.
struct NewOrderCheckoutState {
  std::optional<NewOrderCheckoutBuilder> builder;
  std::optional<NewOrderCheckoutListener> listener;
  std::optional<DOrder> dOrder;
  std::optional<QString> errorMessage;
  std::vector<TOrder> originalTOrders;  // flat: each line followed by its modifiers
  std::vector<TOrder> tOrdersToShow;    // voids netted in; carries the selection
  std::vector<SEmployee> employees;
  double totalDueSum = 0;
  std::optional<double> totalCashSum;
  std::optional<double> totalCashDisplaySum;
  std::optional<double> totalCardSum;
  std::optional<double> paidSum;
  std::optional<std::vector<double>> tipsSum;
  std::optional<double> taxAmount;
  std::optional<double> feeAmount;
  SplitChecks splitChecks;
  int activeSplitCheck = 0;
  // Checks the operator made of lines for the order `checksOfLinesOrder`: a
  // main line's id to its check, and how many checks there are. Nothing
  // stores such a split, so every load of that order puts its lines on these
  // checks again, with the payments made since on theirs; they outlast the
  // page that is taken down while another one pays a check.
  QString checksOfLinesOrder;
  std::map<QString, int> checksOfLines;
  int checksOfLinesCount = 0;
  QString rTableDetailsId;
  QString taxExemptId;
  std::optional<SNDSType> autoGratuity;
  bool calcAutoGratuity = true;
  bool isTipUse = false;
  QString cashId;
  QString slipId;
  std::optional<QString> tableName = QString();
  QString autoGratuityOrderTypes;
  std::vector<double> quickCash;
  std::optional<AOrder> aOrderReference;
  std::vector<RTableDetail> rTableDetails;
  std::vector<TOrderPriceType> pricetypes;
  std::vector<STypesPayment> payments;
  std::vector<SDiscount> discounts;
  std::map<QString, double> includedTaxes;
  std::map<QString, double> includedFees;
  std::vector<TOrder> itemsWithTaxes;
  CheckoutDiscountSums discountSums;

  // A copy for the next emit: `errorMessage` is carried only when given.
  NewOrderCheckoutState next(std::optional<NewOrderCheckoutListener> newListener,
                             std::optional<QString> error = std::nullopt) const;
  NewOrderCheckoutState next(NewOrderCheckoutBuilder newBuilder, NewOrderCheckoutListener newListener) const;

  bool operator==(const NewOrderCheckoutState& other) const;
};
