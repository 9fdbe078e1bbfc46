/*
 * Fills the server's route table and prepares what its handlers share. init() first copies the
 * given services and points the copy at the server's own database and sign-in state, then applies
 * the settings for browser origins and SQL limits, and adds the rows last. Most rows wrap a plain
 * coroutine function in a guard, through bound(), boundRead() or forwarded(), and the wrapping
 * lambda keeps the shared services alive. A second call on a filled table changes nothing.
 */
#include "server/local_server_router.h"

#include <algorithm>
#include <climits>

#include "core/json/json.h"
#include "server/app_local_server.h"
#include "server/core/bad_response.h"
#include "server/core/handler_guard.h"
#include "server/delivery/delivery_write_handlers.h"
#include "server/delivery/get_delivery_handler.h"
#include "server/delivery/search_delivery_handler.h"
#include "server/delivery/set_delivery_order_status_handler.h"
#include "server/forward/forward_checks.h"
#include "server/forward/forward_handler.h"
#include "server/forward/get_info_handler.h"
#include "server/token/pin_vouchers.h"
#include "server/general/create_handler.h"
#include "server/general/delete_handler.h"
#include "server/general/get_handler.h"
#include "server/general/get_structure_handler.h"
#include "server/general/get_sync_list_by_date_handler.h"
#include "server/general/update_handler.h"
#include "server/order/order_read_handlers.h"
#include "server/order/order_write_handlers.h"
#include "server/order/payment_search_handlers.h"
#include "server/order/report_handlers.h"
#include "server/token/auth_handler.h"
#include "server/token/get_workplace_token_handler.h"
#include "server/token/pin_check_handler.h"

namespace {

using Services = std::shared_ptr<const LocalServerServices>;
using Handle = QCoro::Task<LocalServerReply> (*)(const LocalServerServices&, LocalServerRequest);

// add() puts this before every path, so a row holds the full path that a request must match, such
// as "/api/v1.9/get".
const QString kApi = QStringLiteral("/api/v1.9");
// 262144 bytes; rows that name no limit pass 0, which leaves the listener's own limit in force.
constexpr qint64 kReportBodyBytes = 256 * 1024;

// The lambda owns a share of the services while the handler's coroutine gets only a reference to
// them. That reference stays good across its waits as long as the row, and with it the lambda,
// exists.
LocalServerRoute::Handler bound(const Services& services, const char* className, Handle handle) {
  return guardedHandler(QString::fromLatin1(className), [services, handle](LocalServerRequest request) {
    return handle(*services, std::move(request));
  });
}

// A route that only reads: a read refused for want of a place is answered
// 503 with "Retry-After".
LocalServerRoute::Handler boundRead(const Services& services, const char* className, Handle handle) {
  return guardedReadHandler(QString::fromLatin1(className), [services, handle](LocalServerRequest request) {
    return handle(*services, std::move(request));
  });
}

// Client terminals probe with it; the one answer is written once.
QCoro::Task<LocalServerReply> status(LocalServerRequest) {
  // Touches neither the services nor the database, which is why the row can hold this function
  // directly, without a guard.
  LocalServerReply reply;
  reply.body = QByteArrayLiteral(R"({"dbtype":"sqlite"})");
  co_return reply;
}

// The routes whose handlers come later answer the failure reply until then.
LocalServerRoute::Handler notYet(const char* className) {
  // Copied into the closure, because the reply is built at each request, long after this function
  // has returned.
  const QString name = QString::fromLatin1(className);
  return [name](LocalServerRequest) -> QCoro::Task<LocalServerReply> {
    co_return badResponse(BadResponseType::exception,
                          name + QStringLiteral(" is not available on this server"));
  };
}

// Finds the forwarding row by its class name and copies it into the lambda, so the handler does
// not depend on the list it came from. A name that matches no row still gets a route, one that
// answers the failure reply of notYet(); a misspelt name therefore shows up only when the route is
// called, not at start.
LocalServerRoute::Handler forwarded(const Services& services, const char* className) {
  for (const ForwardRoute& route : ForwardHandler::routes()) {
    if (qstrcmp(route.className, className) != 0) continue;
    return guardedHandler(QString::fromLatin1(className), [services, route](LocalServerRequest request) {
      return ForwardHandler::handle(*services, route, std::move(request));
    });
  }
  return notYet(className);
}

// The defaults are the strict case: a row needs a token unless it passes false. `path` is the part
// after the prefix and starts with "/".
void add(AppLocalServer& server, const char* method, const char* path, LocalServerRoute::Handler handler,
         bool token = true, qint64 maxBodyBytes = 0) {
  server.routes().add(
      {QByteArray(method), kApi + QLatin1String(path), std::move(handler), token, maxBodyBytes});
}

}  // namespace

namespace LocalServerRouter {

void init(AppLocalServer& server, Services given) {
  // The login row is the first one added, so finding it means the table was filled before. The
  // return comes ahead of everything else, so a repeated call does not apply changed origins or
  // SQL limits either.
  if (server.routes().find("POST", kApi + QStringLiteral("/getToken"))) return;
  // A copy, so that the caller's object keeps its own pointers; `given` must not be null. The
  // three pointers set below lead into `server`, which therefore has to outlive the handlers.
  auto served = std::make_shared<LocalServerServices>(*given);
  served->localDb = &server.localDb();
  served->signInThrottle = &server.signInThrottle();
  served->pinSignIns = &server.pinSignIns();
  // Made once here, so that all handlers work on the same object; one that the caller supplied is
  // kept and stays shared with the caller.
  if (!served->receiptLinks) served->receiptLinks = std::make_shared<ReceiptLinks>();
  if (!served->pinVouchers) served->pinVouchers = std::make_shared<PinVouchers>();
  // From here on the services are shared as const: the pointers in them must be set above this
  // line, before a handler takes its share.
  const Services services = std::move(served);
  // The setting lists the browser origins, separated by commas.
  QStringList origins;
  // Blanks around an origin and empty entries are dropped: "a, ,b" gives "a" and "b". An empty
  // setting gives an empty list, which is still handed to the server.
  for (const QString& origin : services->pref(QStringLiteral("local_server_origins")).split(QLatin1Char(','))) {
    if (!origin.trimmed().isEmpty()) origins << origin.trimmed();
  }
  server.setAllowedOrigins(origins);
  // The limits of client SQL, when the settings name them.
  if (services->reader) {
    // Starts from the limits the reader has now, so a setting that is missing leaves its limit as
    // it was.
    ClientSqlLimits limits = services->reader->limits();
    const auto setting = [&services](const char* key, qint64 fallback) {
      bool ok = false;
      const qint64 value = services->pref(QLatin1String(key)).toLongLong(&ok);
      // Text that is not a whole number, zero and negative values all fall back: "abc", "0" and
      // "-5" keep the present limit, so a setting cannot switch a limit off.
      return ok && value > 0 ? value : fallback;
    };
    // Capped before the cast to int: 3000000000 becomes 2147483647 instead of a value that no
    // longer fits.
    limits.timeLimitMs = static_cast<int>(std::min<qint64>(setting("local_server_sql_time_limit_ms", limits.timeLimitMs), INT_MAX));
    limits.maxRows = setting("local_server_sql_max_rows", limits.maxRows);
    limits.maxBytes = setting("local_server_sql_max_bytes", limits.maxBytes);
    services->reader->setLimits(limits);
  }
  // This row and "/getStatus" are the two that pass false for the token; the others keep the
  // default or pass true.
  add(server, "POST", "/getToken", bound(services, "AuthHanlder", &AuthHandler::login), false);
  add(server, "POST", "/getStructureSQLite",
      bound(services, "GetStructureHandler", &GetStructureHandler::handle));
  add(server, "GET", "/getStatus", &status, false);
  add(server, "POST", "/getSyncListByDate",
      bound(services, "GetSyncListByDateHanlder", &GetSyncListByDateHandler::handle));
  add(server, "POST", "/getWorkplaceToken",
      bound(services, "GetWorkplaceTokenHandler", &GetWorkplaceTokenHandler::handle));
  add(server, "POST", "/get", boundRead(services, "GetHandler", &GetHandler::handle));
  add(server, "POST", "/create", bound(services, "CreateHandler", &CreateHandler::handle));
  // The method is part of the match: a POST to this path finds no row.
  add(server, "PUT", "/update", bound(services, "UpdateHandler", &UpdateHandler::handle));
  add(server, "PUT", "/delete", bound(services, "DeleteHandler", &DeleteHandler::handle));
  add(server, "POST", "/getOrder", boundRead(services, "GetOrderHandler", &GetOrderHandler::handle));
  add(server, "POST", "/addOrder", bound(services, "AddOrderHandler", &AddOrderHandler::handle));
  add(server, "PUT", "/updateOrder", bound(services, "UpdateOrderHandler", &UpdateOrderHandler::handle));
  add(server, "POST", "/searchOrders", boundRead(services, "SearchOrdersHandler", &SearchOrdersHandler::handle));
  add(server, "POST", "/orders/payments/search",
      boundRead(services, "OrdersPaymentsSearchHandler", &OrdersPaymentsSearchHandler::handle));
  // Paths are compared whole, so the shorter row above does not catch requests for this one.
  add(server, "POST", "/orders/payments/search/voided",
      boundRead(services, "OrdersPaymentsSearchVoidedHandler", &OrdersPaymentsSearchVoidedHandler::handle));
  add(server, "POST", "/getOrderShortlink",
      bound(services, "GetOrderShortLinkHandler", &GetOrderShortLinkHandler::handle));
  // A report's body holds its queries, never data: far less than a write's.
  add(server, "POST", "/getReport", boundRead(services, "GetReportHandler", &GetReportHandler::handle), true,
      kReportBodyBytes);
  add(server, "POST", "/getReports", boundRead(services, "GetReportsHandler", &GetReportsHandler::handle), true,
      kReportBodyBytes);
  add(server, "POST", "/getDeliveryOrder",
      boundRead(services, "GetDeliveryHandler", &GetDeliveryHandler::handle));
  add(server, "POST", "/addDeliveryOrder",
      bound(services, "AddDeliveryHandler", &AddDeliveryHandler::handle));
  add(server, "PUT", "/updateDeliveryOrder",
      bound(services, "UpdateDelvieryHandler", &UpdateDeliveryHandler::handle));
  add(server, "POST", "/searchDeliveryOrder",
      boundRead(services, "SearchDeliveryHandler", &SearchDeliveryHandler::handle));
  add(server, "PUT", "/setDeliveryOrderStatus",
      bound(services, "SetDeliveryOrderStatusHandler", &SetDeliveryOrderStatusHandler::handle));
  // For the forwarded rows the class name is the key looked up in ForwardHandler::routes(), so it
  // has to agree with that list letter for letter.
  add(server, "POST", "/push", forwarded(services, "PushHandler"));
  add(server, "POST", "/sendSMS", forwarded(services, "SendSmsHandler"));
  add(server, "POST", "/sendEmail", forwarded(services, "SendEmailHandler"));
  add(server, "POST", "/searchGDBI", forwarded(services, "SearchGDBIHandler"));
  add(server, "POST", "/appList", forwarded(services, "GetAppListHandler"));
  add(server, "POST", "/getApp", forwarded(services, "GetAppHandler"));
  add(server, "POST", "/account/apps", forwarded(services, "GetAccountAppsHandler"));
  add(server, "POST", "/account/apps/install", forwarded(services, "InstallAppHandler"));
  add(server, "POST", "/account/apps/delete", forwarded(services, "DeleteAppHandler"));
  add(server, "POST", "/AIChat", forwarded(services, "AiChatHandler"));
  add(server, "POST", "/AIDataUpload", forwarded(services, "AiDataUploadHandler"));
  add(server, "POST", "/account/info", bound(services, "GetInfoHanlder", &GetInfoHandler::handle));
  add(server, "POST", "/paymentGateway", forwarded(services, "PaymentGatewayHandler"));
  // Client terminals have their PINs checked here: the hashes stay on this terminal.
  add(server, "POST", "/employeeByPin", bound(services, "PinCheckHandler", &PinCheckHandler::handle));
}

}  // namespace LocalServerRouter
