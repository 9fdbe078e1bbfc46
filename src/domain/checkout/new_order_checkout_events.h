#pragma once

#include <QString>

#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "data/models/order_aggregate.h"

// The events of the checkout engine.

struct LoadEvent {
  QString orderId;
  bool showLoading = false;  // emit showLoading first
  bool closing = false;      // end with showClosing
  bool keepSplitChecks = false;
};

struct ReloadEvent {};

struct UpdateServiceEvent {
  QString reason;
  std::optional<double> percent;
  std::optional<double> value;
};

struct UpdateDiscountForDOrderEvent {
  std::optional<double> percent;
  std::optional<double> sum;
  std::optional<QString> reason;
  std::optional<QString> discountId;
};

struct UpdateDiscountForTOrdersEvent {
  std::optional<double> percent;
  std::optional<double> sum;
  std::optional<QString> reason;
  std::optional<QString> discountId;
};

struct RemoveAllDiscountsEvent {};
struct RemoveOrderDiscount {};
struct RemoveTOrdersDiscount {};

struct ComplimentEvent {
  QString reason;
};

struct RemoveComplimentEvent {};

struct VoidDorderEvent {
  QString reason;
};

struct VoidTOrdersEvent {
  QString reason;
};

struct TaxExemptEvent {
  QString reason;
};

struct RemoveTaxExemptEvent {};

struct UpdateTaxExemptEvent {
  QString reason;
};

struct ApplyChangeAutogratuityEvent {
  QString orderId;
};

struct SelectAllTOrdersEvent {};

struct SelectTOrderEvent {
  QString tOrderId;
};

struct ChangeOrderTypeEvent {
  DOrderType orderType = DOrderType::tableService;
};

// No flag set: selection for a void.
struct StartToSelectTOrdersEvent {
  bool forDiscount = false;
  bool forComp = false;
  bool forDeletingComp = false;
  bool forDeletingDiscount = false;
};

struct CancelSelectingTOrdersEvent {};
// The shown lines that audit rows prove complimented: their price is no
// longer the original one.
struct MarkComplimentedTOrdersEvent {
  std::vector<QString> tOrderIds;
};

struct PrintCheck {
  AOrder aOrder;
};

struct CloseEvent {};

// 0 (or 1) removes the split.
struct SplitCheckEvent {
  int count = 0;
};

struct SplitCheckBySeatEvent {
  int count = 0;
  // Checks the operator made of lines: a main line's id to the check (1 to
  // count) it is paid in, its modifiers going with it. The lines are split
  // as if each check were a seat, and the split is not stored as one by
  // seats, which a reload would rebuild from the real seats.
  std::map<QString, int> checkOfLine;
};

struct UpdateCurrentCheckEvent {
  int index = 0;
};

struct DisposeEvent {};

using NewOrderCheckoutEvent =
    std::variant<LoadEvent, ReloadEvent, UpdateServiceEvent, UpdateDiscountForDOrderEvent,
                 UpdateDiscountForTOrdersEvent, RemoveAllDiscountsEvent, RemoveOrderDiscount,
                 RemoveTOrdersDiscount, ComplimentEvent, RemoveComplimentEvent, VoidDorderEvent,
                 VoidTOrdersEvent, TaxExemptEvent, RemoveTaxExemptEvent, UpdateTaxExemptEvent,
                 ApplyChangeAutogratuityEvent, SelectAllTOrdersEvent, SelectTOrderEvent, ChangeOrderTypeEvent,
                 StartToSelectTOrdersEvent, CancelSelectingTOrdersEvent, MarkComplimentedTOrdersEvent, PrintCheck, CloseEvent,
                 SplitCheckEvent, SplitCheckBySeatEvent, UpdateCurrentCheckEvent, DisposeEvent>;
