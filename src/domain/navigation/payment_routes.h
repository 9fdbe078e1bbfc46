#pragma once

#include <QString>

#include <optional>
#include <tuple>

#include "core/json/json.h"
#include "data/models/s_payment_device.h"
#include "domain/navigation/route_record.h"
#include "domain/navigation/route_types.h"
#include "domain/navigation/table_guests_routes.h"
#include "domain/navigation/table_service_routes.h"
#include "domain/payment/terminal_payment_info.h"

// The pages of the payment road that several features open: the order, the
// checkout, the terminal payment, the tips, the receipt options and the
// Yorv receipt, and the tables, transactions, order list and reports that a
// finished payment goes back to. Each names its route and path once (see
// RouteSpec); the feature that shows a page registers its row. Orders
// travel in their JSON row form (CheckoutOrderJson); the terminal's request
// travels as it is.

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

// The terminal payment screen's request: a payment or a report, the device
// chosen for it (none: the screen works without one, or the operation picks
// its own) and whether a card payment is taken here even with a paired
// customer display. A page reached without a request shows nothing.
struct TerminalRouteArgs {
  std::optional<TerminalPaymentInfo> paymentData;
  std::optional<TerminalReportInfo> reportData;
  bool isPayHere = false;
  std::optional<SPaymentDevice> paymentDevice;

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

struct TransactionsRouteArgs {
  std::optional<QString> key;
  std::optional<QString> employeeId;
  std::optional<QString> paymentTypeId;
  std::optional<QString> from;
  std::optional<QString> to;
  TipsFilterType tipsFilter = TipsFilterType::all;

  static constexpr const char* kRoute = "TransactionsRoute";
  static constexpr const char* kPath = "/transactions-history";
  static constexpr const char* kRecord = "TransactionsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("key", &TransactionsRouteArgs::key),
                      field("employeeId", &TransactionsRouteArgs::employeeId),
                      field("paymentTypeId", &TransactionsRouteArgs::paymentTypeId),
                      field("from", &TransactionsRouteArgs::from),
                      field("to", &TransactionsRouteArgs::to),
                      field("tipsFilter", &TransactionsRouteArgs::tipsFilter)};
  }
};

// The refund by amount and the refund by lines (the checkout's pages, opened
// from the order list too).
struct OrderRefundRouteArgs {
  double sum = 0;           // required
  Json tOrderPriceType;     // required
  bool isCard = false;      // required
  Json order;               // required
  NavigateTo navigateTo{};  // required
  std::optional<Json> splitGuestModel;
  std::optional<QString> key;

  static constexpr const char* kRoute = "OrderRefundRoute";
  static constexpr const char* kPath = "/order-checkout-calculator";
  static constexpr const char* kRecord = "OrderRefundRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("sum", &OrderRefundRouteArgs::sum),
                      field("tOrderPriceType", &OrderRefundRouteArgs::tOrderPriceType),
                      field("isCard", &OrderRefundRouteArgs::isCard),
                      field("order", &OrderRefundRouteArgs::order),
                      field("navigateTo", &OrderRefundRouteArgs::navigateTo),
                      field("splitGuestModel", &OrderRefundRouteArgs::splitGuestModel),
                      field("key", &OrderRefundRouteArgs::key)};
  }
};

struct OrderParticuallyRefundRouteArgs {
  Json order;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "OrderParticuallyRefundRoute";
  static constexpr const char* kPath = "/order-part-refund";
  static constexpr const char* kRecord = "OrderParticuallyRefundRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("order", &OrderParticuallyRefundRouteArgs::order),
                      field("key", &OrderParticuallyRefundRouteArgs::key)};
  }
};

struct OrderListRouteArgs {
  bool isTableService = false;  // required
  std::optional<QString> key;
  std::optional<OrderListType> typeFiter;
  std::optional<QString> employeeId;

  static constexpr const char* kRoute = "OrderListRoute";
  static constexpr const char* kPath = "/order-list";
  static constexpr const char* kRecord = "OrderListRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("isTableService", &OrderListRouteArgs::isTableService),
                      field("key", &OrderListRouteArgs::key),
                      field("typeFiter", &OrderListRouteArgs::typeFiter),
                      field("employeeId", &OrderListRouteArgs::employeeId)};
  }
};

struct ReportsRouteArgs {
  bool isTableService = false;  // required
  std::optional<QString> key;

  static constexpr const char* kRoute = "ReportsRoute";
  static constexpr const char* kPath = "/reports";
  static constexpr const char* kRecord = "ReportsRouteArgs";
  static constexpr auto fields() {
    return std::tuple{field("isTableService", &ReportsRouteArgs::isTableService),
                      field("key", &ReportsRouteArgs::key)};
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
