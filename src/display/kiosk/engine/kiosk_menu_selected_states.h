/*
 * Defines the states the kiosk machine can emit, as plain structs gathered in one variant, and
 * wraps the variant in KioskMenuState so that a screen can ask which state it holds. Order lines
 * travel by value, so a state keeps the lines it was built with. The modifier card's states
 * instead hold the shared pointers that the events use, so a later change to that list also shows
 * through a state already emitted.
 */
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_item.h"
#include "data/models/s_tip.h"
#include "display/kiosk/engine/kiosk_menu_selected_events.h"

// A forward declaration is enough for the shared_ptr below; code that calls into the operation
// needs the full type.
class TerminalOperation;

// What the kiosk screens rebuild from. A subtotal is the subtotal of the
// session's lines priced as a blank kiosk order.

using SharedItems = std::shared_ptr<const std::vector<SItem>>;

struct KioskMenuInitialState {};
struct KioskMenuInProgressState {};
// Comes from the receipt handlers too, for a refused SMS or e-mail or a caught exception, so it
// can arrive after a payment went through.
struct KioskMenuFailureState {
  QString message;
};

struct KioskMenuLoadedState {
  SAutomatedPoint automatedPoint;
  // Shared and const: copying the state copies a pointer, not the catalogue. It is null until set.
  SharedItems allItems;
  std::vector<SItem> items;  // of the selected category
  std::vector<SItem> innerCategories;
  std::vector<SItem> innerInnerCategories;
  std::vector<SItem> categories;  // the top level
  std::optional<SItem> selectedCategory;
  std::optional<SItem> selectedInnerCategory;
  std::optional<SItem> selectedInnerInnerCategory;
  std::optional<QString> categoryTitle;
  std::vector<TOrder> tOrders;
  bool isVoiceAvailable = false;
  double subtotal = 0;
};

struct KioskItemSelectedState {
  std::vector<TOrder> tOrders;
  bool isOrderOpen = false;
  double subtotal = 0;
};

struct KioskItemModifiersSelectRequiredState {
  SharedGroups groupedModifiers;
  std::vector<SItem> recommendedItems;
  SharedLines selectedModifiers;
  std::optional<SItem> item;
  std::optional<TOrder> tOrder;
};

struct KioskModifiersOrderChangedState {
  SharedGroups groupedModifiers;
  SharedLines selectedModifiers;
  std::optional<SItem> item;
  std::optional<TOrder> tOrder;
  double subtotal = 0;
};

struct KioskItemModifiersSelecteCanceledState {
  double subtotal = 0;
  std::vector<TOrder> tOrders;
};

struct KioskOrderChangedState {
  std::vector<TOrder> tOrders;
  bool isOrderOpen = false;
  double subtotal = 0;
  bool refreshPanel = false;
};

struct KioskCheckoutScreenReadyState {
  AOrder order;
  std::vector<STip> tips;
  double taxAmount = 0;
  double serviceAmount = 0;
  double feesAmount = 0;
  QString feesName;
  std::vector<SItem> recommendedItems;
  SharedItems allItems;
};

struct KioskOrderSubmittedState {
  AOrder order;
  OrderSubmitType type = OrderSubmitType::checkout;
  bool isPayAtCounter = false;
};

struct KioskWaitingForPaymentState {
  AOrder order;
  // Shared ownership keeps the operation alive for as long as a copy of this state exists.
  std::shared_ptr<TerminalOperation> terminal;
};

struct KioskOrderPaymentSuccessState {
  AOrder order;
  QString paymentId;
};

// Not limited to the payment itself: building a receipt message emits it when the order's short
// link comes back empty.
struct KioskPaymentFailureState {
  QString message;
};

struct KioskPaymentFailureByCardState {
  QString message;
  AOrder order;
  double tip = 0;
};

struct KioskOrderPrintingInProgressState {
  AOrder order;
  OrderSubmitType type = OrderSubmitType::checkout;
};

// Means that the print step is over, not that paper came out: it is also emitted when the event
// asks to skip printing.
struct KioskOrderPrintedState {
  AOrder order;
  OrderSubmitType type = OrderSubmitType::checkout;
};

struct KioskSettingsLoadedState {
  bool isCurrencyAfter = false;
  QString currencySymbol;
};

using KioskMenuStates =
    std::variant<KioskMenuInitialState, KioskMenuInProgressState, KioskMenuFailureState, KioskMenuLoadedState,
                 KioskItemSelectedState, KioskItemModifiersSelectRequiredState,
                 KioskModifiersOrderChangedState, KioskItemModifiersSelecteCanceledState,
                 KioskOrderChangedState, KioskCheckoutScreenReadyState, KioskOrderSubmittedState,
                 KioskWaitingForPaymentState, KioskOrderPaymentSuccessState, KioskPaymentFailureState,
                 KioskPaymentFailureByCardState, KioskOrderPrintingInProgressState, KioskOrderPrintedState,
                 KioskSettingsLoadedState>;

// The current state: one of the above. Two states are never equal, so every
// emission reaches the screens.
struct KioskMenuState {
  // Implicit on purpose of use: a bare state struct converts wherever a KioskMenuState is
  // expected. The constraint leaves copies and moves of KioskMenuState to its own constructors.
  // There is no default constructor, so a first state must be given.
  template <typename S>
  requires(!std::is_same_v<std::decay_t<S>, KioskMenuState>) KioskMenuState(S state)
      : value(std::move(state)) {}

  // Null when another state is held. The pointer leads into this object, so it must not outlive it
  // or a new value assigned to it.
  template <typename S>
  const S* as() const {
    return std::get_if<S>(&value);
  }
  template <typename S>
  bool is() const {
    return std::holds_alternative<S>(value);
  }

  KioskMenuStates value;
};
