#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"

// The pages of the payment road that several features open: the order, the
// checkout, the terminal payment, the tips, the receipt options and the
// Yorv receipt. Each names its route and path once (see RouteSpec); the
// feature that shows a page registers its row. Orders travel in their JSON
// row form (CheckoutOrderJson).

struct OrderRouteArgs {
  NavigateTo navigateTo{};  // required
  std::optional<bool> isClosed;
  std::optional<QString> key;
  int numberOfGuests = 0;
  QString locationID;
  std::optional<Json> dOrder;
  std::optional<QString> objectId;
  std::optional<QString> deliveryID;
  DOrderType dOrderType = DOrderType::tableService;
  std::optional<DOrderType> initialOrderType;
  std::optional<QString> note;
  std::optional<Json> localTOrders;
  std::optional<bool> createNewQuickOrder;

  static constexpr const char* kRoute = "OrderRoute";
  static constexpr const char* kPath = "/order";
  static constexpr const char* kRecord = "OrderRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("navigateTo", &OrderRouteArgs::navigateTo),
                      field("isClosed", &OrderRouteArgs::isClosed),
                      field("key", &OrderRouteArgs::key),
                      field("numberOfGuests", &OrderRouteArgs::numberOfGuests),
                      field("locationID", &OrderRouteArgs::locationID),
                      field("dOrder", &OrderRouteArgs::dOrder),
                      field("objectId", &OrderRouteArgs::objectId),
                      field("deliveryID", &OrderRouteArgs::deliveryID),
                      field("dOrderType", &OrderRouteArgs::dOrderType),
                      field("initialOrderType", &OrderRouteArgs::initialOrderType),
                      field("note", &OrderRouteArgs::note),
                      field("localTOrders", &OrderRouteArgs::localTOrders),
                      field("createNewQuickOrder", &OrderRouteArgs::createNewQuickOrder)};
  }
};

struct OrderCheckoutRouteArgs {
  QString idout;            // required
  QString orderId;          // required
  NavigateTo navigateTo{};  // required
  DOrderType dOrderType{};  // required
  std::optional<QString> tableName;
  double showChange = 0;
  std::optional<QString> key;

  static constexpr const char* kRoute = "OrderCheckoutRoute";
  static constexpr const char* kPath = "/order-checkout";
  static constexpr const char* kRecord = "OrderCheckoutRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("idout", &OrderCheckoutRouteArgs::idout),
                      field("orderId", &OrderCheckoutRouteArgs::orderId),
                      field("navigateTo", &OrderCheckoutRouteArgs::navigateTo),
                      field("dOrderType", &OrderCheckoutRouteArgs::dOrderType),
                      field("tableName", &OrderCheckoutRouteArgs::tableName),
                      field("showChange", &OrderCheckoutRouteArgs::showChange),
                      field("key", &OrderCheckoutRouteArgs::key)};
  }
};

struct OrderTipsRouteArgs {
  Json order;                          // required
  bool last = false;                   // required
  QString tOrderPriceTypeId;           // required
  bool isAdjust = false;               // required
  NavigateTo navigateTo{};             // required
  bool needToShelterPrinting = false;  // required
  std::optional<QString> key;
  bool isFromTransactions = false;

  static constexpr const char* kRoute = "OrderTipsRoute";
  static constexpr const char* kPath = "/order-tips";
  static constexpr const char* kRecord = "OrderTipsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("order", &OrderTipsRouteArgs::order),
                      field("last", &OrderTipsRouteArgs::last),
                      field("tOrderPriceTypeId", &OrderTipsRouteArgs::tOrderPriceTypeId),
                      field("isAdjust", &OrderTipsRouteArgs::isAdjust),
                      field("navigateTo", &OrderTipsRouteArgs::navigateTo),
                      field("needToShelterPrinting", &OrderTipsRouteArgs::needToShelterPrinting),
                      field("key", &OrderTipsRouteArgs::key),
                      field("isFromTransactions", &OrderTipsRouteArgs::isFromTransactions)};
  }
};

struct RecieptOptionsRouteArgs {
  Json orderNew;                 // required
  bool last = false;             // required
  NavigateTo navigateTo{};       // required
  bool autoPrint = false;        // required
  bool isFiscalization = false;  // required
  QString paymentId;             // required
  std::optional<QString> key;
  bool isCash = false;
  std::optional<QString> label;

  static constexpr const char* kRoute = "RecieptOptionsRoute";
  static constexpr const char* kPath = "/checkout-shelter-receipt";
  static constexpr const char* kRecord = "RecieptOptionsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("orderNew", &RecieptOptionsRouteArgs::orderNew),
                      field("last", &RecieptOptionsRouteArgs::last),
                      field("navigateTo", &RecieptOptionsRouteArgs::navigateTo),
                      field("autoPrint", &RecieptOptionsRouteArgs::autoPrint),
                      field("isFiscalization", &RecieptOptionsRouteArgs::isFiscalization),
                      field("paymentId", &RecieptOptionsRouteArgs::paymentId),
                      field("key", &RecieptOptionsRouteArgs::key),
                      field("isCash", &RecieptOptionsRouteArgs::isCash),
                      field("label", &RecieptOptionsRouteArgs::label)};
  }
};

struct TerminalRouteArgs {
  std::optional<Json> paymentData;
  std::optional<Json> reportData;
  bool isPayHere = false;
  std::optional<Json> paymentDevice;

  static constexpr const char* kRoute = "TerminalRoute";
  static constexpr const char* kPath = "/terminal";
  static constexpr const char* kRecord = "TerminalRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("paymentData", &TerminalRouteArgs::paymentData),
                      field("reportData", &TerminalRouteArgs::reportData),
                      field("isPayHere", &TerminalRouteArgs::isPayHere),
                      field("paymentDevice", &TerminalRouteArgs::paymentDevice)};
  }
};

struct YirvReceiptRouteArgs {
  NavigateTo navigateTo{};  // required
  Json order;               // required
  std::optional<QString> key;
  QString splitLabel;  // required
  bool isVoided = false;
  bool isRefunded = false;

  static constexpr const char* kRoute = "YirvReceiptRoute";
  static constexpr const char* kPath = "/yorv-receipt-route";
  static constexpr const char* kRecord = "YirvReceiptRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("navigateTo", &YirvReceiptRouteArgs::navigateTo),
                      field("order", &YirvReceiptRouteArgs::order),
                      field("key", &YirvReceiptRouteArgs::key),
                      field("splitLabel", &YirvReceiptRouteArgs::splitLabel),
                      field("isVoided", &YirvReceiptRouteArgs::isVoided),
                      field("isRefunded", &YirvReceiptRouteArgs::isRefunded)};
  }
};

// The Quenda end of day and the delivery list, opened from the checkout's
// ways out; they take no arguments.
struct QuendaEodPage {
  static constexpr const char* kRoute = "QuendaEODRoute";
  static constexpr const char* kPath = "/eod";
};

struct DeliveryPage {
  static constexpr const char* kRoute = "DeliveryRoute";
  static constexpr const char* kPath = "/delivery";
};
