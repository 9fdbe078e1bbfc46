#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "data/models/s_payment_device.h"

// What the kiosk screens send to the kiosk's one state machine.

enum class OrderChangeType { increase, decrease, edit, openClose };
// `remove` is the tile's delete: a second tap on a chosen modifier.
enum class ModifiersOrderChangeType { create, increase, decrease, remove };
enum class OrderSubmitType { checkout, payCash, payCard };
// The network step of a card payment; only equality is ever tested.
enum class NetworkRequestType { initial, addOrder, terminal, updateOrder, createOrderOut };

// The item card's modifiers by group name, in the order the card shows the
// groups.
using GroupedModifiers = std::vector<std::pair<QString, std::vector<SModifier>>>;
// The card, its states and every event it sends share one map and one list
// of chosen modifier lines: preselections are posted together before any is
// handled, and each must see what the one before it chose.
using SharedGroups = std::shared_ptr<GroupedModifiers>;
using SharedLines = std::shared_ptr<std::vector<TOrder>>;

struct KioskMenuLoadEvent {
  std::optional<SItem> category;
  std::optional<SItem> innerCategory;
  std::optional<SItem> innerInnerCategory;
  bool isInit = false;
};

struct KioskItemSelectEvent {
  SItem item;
  std::optional<std::vector<TOrder>> modifiers;        // modifier lines chosen in the card
  std::optional<std::vector<SItem>> recommendedItems;  // recommended items ticked in the card
  std::optional<bool> isModifiersSelected;
  std::optional<QString> note;
  int count = 1;
  bool addDirectly = false;
};

struct KioskModifiersOrderChangeEvent {
  SharedLines selectedModifiers;
  SModifier modifier;
  ModifiersOrderChangeType type = ModifiersOrderChangeType::create;
  std::optional<TOrder> tOrder;  // the order line being edited
  SharedGroups groupedModifiers;
  std::optional<SItem> item;
};

struct KioskModifiersSelectCancelEvent {
  // The edited line, its `modifiers` being the card's chosen lines.
  std::optional<TOrder> tOrder;
  std::optional<QString> note;
  std::optional<std::vector<SItem>> recommendedItems;
};

struct KioskOrderChangeEvent {
  std::optional<std::vector<TOrder>> tOrders;
  std::optional<TOrder> tOrder;
  OrderChangeType type = OrderChangeType::openClose;
  std::optional<double> quantity;
  std::optional<QString> note;
  bool fromCheckout = false;
};

struct KioskOrderCancelEvent {};

struct KioskOrderSubmittedEvent {
  std::vector<TOrder> tOrders;
  OrderSubmitType type = OrderSubmitType::checkout;
  std::optional<AOrder> order;
  std::optional<double> tip;
  std::optional<bool> isTipAmount;
  bool showProgress = false;
  std::optional<SPaymentDevice> paymentDevice;
};

struct KioskOrderPrintEvent {
  AOrder order;
  OrderSubmitType type = OrderSubmitType::checkout;
  std::optional<QString> phone;
  std::optional<QString> email;
  bool skipPrinting = false;
  std::optional<QString> paymentId;
};

struct KioskOrderSendPhoneEvent {
  AOrder order;
  QString phone;
  std::optional<QString> paymentId;
};

struct KioskOrderSendEmailEvent {
  AOrder order;
  QString email;
  std::optional<QString> paymentId;
};

struct KioskGetSettingsEvent {};

struct AIStartVoiceListeningEvent {
  bool listening = false;
  QString languageCode;
};

struct KioskClientChoosed {
  QString name;
  QString phone;
  QString email;
};

struct RepayOrder {
  AOrder order;
  double tip = 0;
  std::optional<SPaymentDevice> paymentDevice;
};

struct PayAtCounter {
  AOrder order;
};

struct KioskTipSelected {
  OrderSubmitType type = OrderSubmitType::checkout;
  AOrder order;
  double tip = 0;
  std::optional<QString> tipId;
  bool isTipAmount = false;
};

struct KioskLanguageChanged {
  QString locale;  // a language code such as "es"
};

using KioskMenuSelectedEvent =
    std::variant<KioskMenuLoadEvent, KioskItemSelectEvent, KioskModifiersOrderChangeEvent,
                 KioskModifiersSelectCancelEvent, KioskOrderChangeEvent, KioskOrderCancelEvent,
                 KioskOrderSubmittedEvent, KioskOrderPrintEvent, KioskOrderSendPhoneEvent,
                 KioskOrderSendEmailEvent, KioskGetSettingsEvent, AIStartVoiceListeningEvent,
                 KioskClientChoosed, RepayOrder, PayAtCounter, KioskTipSelected, KioskLanguageChanged>;
