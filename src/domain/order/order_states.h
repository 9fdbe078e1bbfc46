#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_types_payment.h"
#include "domain/order/order_enums.h"
#include "domain/order/order_navigation.h"

// The states of the order engine. A screen reacts to the kind of state and
// reads its fields.

struct OrderScreenInitial {};

struct OrderInProgress {
  QString message;
};

// The order as the screens show it, built by every reload.
struct OrderLoaded {
  std::vector<TOrder> tOrders;  // the main lines of all tabs, tab after tab
  bool isChanged = false;
  int currentTab = 0;
  DOrder dOrder = DOrder::empty();
  QString employeeName;
  double totalAfterDiscount = 0;
  double subtotal = 0;
  double total = 0;
  std::optional<NavigateTo> navigateTo;
  std::map<int, std::vector<TOrder>> tabOrders;  // as displayed: voids netted in, sorted
  OrderType orderType = OrderType::local;
  std::vector<TOrderPriceType> tOrderPriceTypes;
  std::vector<RTableDetail> rTableDetails;
  std::vector<SDiscount> discounts;
  QString tableName;
  QStringList seatLabels;
  std::vector<double> seatTotals;

  std::optional<SNDSType> autoGratuity;
  QString autoGratuityOrderTypes;
  QString taxExemptId;
  std::vector<DOrder> quickOrders;
  std::vector<TOrderDiscounts> tOrderDiscounts;
  std::vector<TOrderTax> dOrderTaxes;
  bool canHoldSend = false;
  std::optional<TOrder> addedTOrder;
  std::optional<AOrder> aOrder;
  std::optional<bool> printBill;
  bool askQuantity = false;
  bool savingOrderWithoutSending = false;
  std::optional<QString> failure;
  bool animateToLast = false;
  std::map<QString, double> includedTaxes;
  std::map<QString, double> includedFees;
  // The lines not sent yet that wait on this terminal since a store failed.
  QSet<QString> keptLineIds;
};

struct OrderFailure {
  QString message;
  CustomStatusType status = CustomStatusType::failure;
  // The engine holds the order as the failed store left it, its lines not
  // sent included: the page shows it again after the failure, without a
  // read that needs the server that did not answer.
  bool orderKept = false;
};

// A closed order: shown, never edited.
struct OrderStateCannotUpdate {
  QString message;
  AOrder aOrder;
  std::map<QString, double> includedFees;
  std::map<QString, double> includedTaxes;
  std::vector<STypesPayment> typesOfPayments;
};

// A new order was asked for while no shift is open.
struct ShiftIsClosedState {};

// The order or its shift could not be read: the server gave no answer. The
// message names the server and why; the page tries again by itself.
struct OrderServerUnreachable {
  QString message;
};

// A new order was stored: its number and where the screen goes.
struct OrderSubmittedSuccessfully {
  QString orderNumber;
  std::optional<NavigateTo> navigateTo;
};

// A print that closes the order screen: to the table plan or the delivery board.
struct OrderNavigateToTables {
  AOrder aOrder;
  bool printBill = false;
};

struct OrderNavigateToDelivery {
  AOrder aOrder;
  bool printBill = false;
};

// One of the states above. Not comparable on purpose: two equal loaded
// states in a row are two reloads, and each must reach the screens.
struct OrderState {
  using Kinds = std::variant<OrderScreenInitial, OrderInProgress, OrderLoaded, OrderFailure, OrderStateCannotUpdate,
                             ShiftIsClosedState, OrderServerUnreachable, OrderSubmittedSuccessfully,
                             OrderNavigateToTables, OrderNavigateToDelivery>;

  template <typename S>
  OrderState(S state) : kind(std::move(state)) {}  // NOLINT: every state converts implicitly

  template <typename S>
  bool is() const {
    return std::holds_alternative<S>(kind);
  }
  // The state as `S`, or null when it is another kind.
  template <typename S>
  const S* as() const {
    return std::get_if<S>(&kind);
  }

  Kinds kind;
};
