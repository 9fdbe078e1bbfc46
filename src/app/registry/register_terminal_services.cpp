/*
 * Connects the payment terminal's state machine to the rest of the program. Small adapter classes
 * implement its ports for session data, printing, socket messages and reports, mostly by
 * forwarding to settings, preferences or registry services. terminalBlocServices then collects
 * these adapters with use cases, repositories and lambdas into one Services value. The adapters
 * have no fields, so they read the current settings on each call, while the use cases stored
 * directly in Services are fixed when it is assembled.
 */
#include "app/registry/register_terminal_services.h"

#include "app/logging/logging_methods.h"
#include "app/registry/app_settings.h"
#include "domain/payment/order_out_api.h"
#include "app/registry/register_checkout_services.h"
#include "app/registry/register_print_services.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/startup/local_servers.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/money/decimal_extension.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/api_request_repository.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/reports_repository.h"
#include "data/repositories/shifts_repository.h"
#include "data/sources/socket/socket_client.h"
#include "domain/checks/check_math_batch.h"
#include "domain/order/core_order_functions.h"
#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/payment/approved_payment_journal.h"
#include "domain/reports/current_status_bloc.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/device_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/order_info.h"
#include "domain/settings/tips_utils.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/create_order_for_orderout.h"
#include "domain/usecases/orders/get_remote_batch.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/shifts/shift_use_cases.h"
#include "domain/usecases/venue/sales_points.h"
#include "hardware/fiscal/fiscal.h"
#include "hardware/fiscal/fiscal_context.h"
#include "hardware/printing/open_cash_drawer.h"
#include "hardware/printing/receipt_kitchen.h"
#include "hardware/printing/receipts/batch_report_dialog.h"
#include "hardware/printing/receipts/report_close_batch.h"
#include "hardware/printing/receipts/report_remote_kassa.h"
#include "hardware/terminal/terminal.h"
#include "hardware/terminal/terminal_provider_answers.h"
#include "hardware/terminal/terminal_source.h"
#include "server/socket_server.h"

namespace {

// Order settings that are not an object, or lack the key, give an empty string. A caller thus
// cannot tell an absent setting from an empty one.
QString orderSetting(const char* key) {
  const Json& settings = AppSettings::interfaceSettings().orderSettings();
  if (!settings.is_object() || !settings.contains(key)) return QString();
  return json::textForm(settings.at(key));
}

class AppTerminalSession : public TerminalSession {
 public:
  QString cashId() const override {
    return SharedDB::instance().read(QStringLiteral("cashid")).value_or(QString());
  }
  QString slipId() const override {
    return SharedDB::instance().read(QStringLiteral("slipid")).value_or(QString());
  }
  bool tipUse() const override { return AppSettings::tips().tipsEnabled(); }
  // Only the text "1" turns the question on; an absent setting reads as an empty string and leaves
  // it off.
  bool tipAsk() const override { return orderSetting("tip_ask") == QStringLiteral("1"); }
  bool autoPrintCheck() const override { return AppSettings::orderInfo().autoPrintCheck; }
  QString orderoutId() const override { return AppSettings::orderInfo().orderoutId; }
  // Does not use orderSetting, because here an absent percentage must stay distinct from one that
  // is present but empty: the first gives nullopt, the second an empty text.
  std::optional<QString> cashDiscountPercent() const override {
    const Json& settings = AppSettings::interfaceSettings().orderSettings();
    if (!settings.is_object() || !settings.contains("cash_discount_percent")) return std::nullopt;
    return json::textForm(settings.at("cash_discount_percent"));
  }
  QString interfaceName() const override { return QStringLiteral("velmarpos"); }
  QString newId() override { return OldUtils::getUniqueID(); }
  int digits() const override { return DecimalExtension::configuredDigits(); }
  bool isCustomerDisplay() const override { return AppSettings::device().isCustomerDisplay; }
  // Needs both a paired screen in the settings and the device's mark that the display is open. A
  // pairing alone does not count.
  bool pairedDisplayOpen() const override {
    return !AppSettings::customerScreen().pairedCustomerScreen().isEmpty() &&
           AppSettings::device().customerDisplayOpened;
  }
  QString pairedDisplayToken() const override {
    return LocalServers::pushServer().admittedToken(AppSettings::customerScreen().pairedCustomerScreen());
  }
};

class AppTerminalPrinting : public TerminalPrinting {
 public:
  QCoro::Task<> kitchenTicket(QString orderId) override {
    // The run is held in a local so that it survives until its handle has been awaited.
    std::shared_ptr<ReceiptKitchen> kitchen = sl<ReceiptKitchenFactory>()->make(orderId);
    co_await kitchen->handle();
  }
  QCoro::Task<> openCashDrawer() override { co_await sl<OpenCashDrawer>()->handle(); }
  QCoro::Task<> paymentReceipt(PaymentReceiptRequest request) override {
    co_await printPaymentReceipt(std::move(request));
  }
};

}  // namespace

namespace {

class AppTerminalSocket : public TerminalSocket {
 public:
  QCoro::Task<> send(Json data, QString status, Json details) override {
    QStringList items;
    // Strings are sent as their bare text, anything else as its JSON text. From the array ["pay",
    // 5] the items are pay and 5, with no quotation marks round the first. Iterating an object
    // would send its values without their keys.
    for (const Json& item : data)
      items << (item.is_string() ? json::qs(item.get<std::string>()) : json::dump(item));
    co_await SocketClient::sendMessageToSocket(items, status, details);
  }
};

class AppTerminalReports : public TerminalReports {
 public:
  // Mailed, then shown in the batch result dialog, which prints it.
  QCoro::Task<> closeBatchReport(Json section, AppTerminalTypeProvider provider, bool batchInfo,
                                 std::optional<OpenBatchFigures> own) override {
    // Stays null where no BatchReportDialog is registered. The report factory takes that to mean a
    // report that is mailed without being shown, so a program without the screen can still close a
    // batch.
    std::shared_ptr<BatchReportDialog> dialog;
    if (ServiceRegistry::instance().isRegistered<BatchReportDialog>()) dialog = sl<BatchReportDialog>();
    std::shared_ptr<ReportCloseBatch> report =
        sl<ReportCloseBatchFactory>()->make(section, provider, batchInfo, std::move(dialog), own);
    co_await report->handle();
  }
  QCoro::Task<> fiscalReport(AppFiscalName service, Json data) override {
    std::shared_ptr<ReportRemoteKassa> report = sl<ReportRemoteKassaFactory>()->make(service, data);
    co_await report->handle();
  }
  void checkBatch(SPaymentDevice device, Json section) override {
    // Shared so that the coroutine started below can hold the check after checkBatch has returned.
    // The device and the section are moved into it for the same reason, as nothing may refer to
    // this call's parameters by then.
    auto check = std::make_shared<CheckMathBatch>(std::move(device), std::move(section),
                                                  *sl<CheckMathBatch::Services>());
    // The function returns void and cannot await, so the check is started on its own and its
    // outcome does not reach the caller. The two names label the guarded task.
    spawnGuarded([check]() -> QCoro::Task<> { co_await check->check(); }, QStringLiteral("CheckMathBatch"),
                 QStringLiteral("check"));
  }
  void closeWork() override { currentStatus(CurrentStatusScreenCloseWork{}); }
  void reloadCurrentStatus() override { currentStatus(CurrentStatusScreenLoadEvent{}); }

 private:
  // The reports' machine of the run, made when first asked for.
  static void currentStatus(CurrentStatusEvent event) {
    // Both status events go to one machine of the device scope, so closing the work and reloading
    // act on the same state.
    BlocUtils::field<CurrentStatusBloc>(BlocUtils::Scope::device)->add(std::move(event));
  }
};

}  // namespace

// Returns the client row as found, with no filter on groups, unlike the client lookup of the
// kitchen services. GetLocalClients is resolved at each lookup.
std::function<QCoro::Task<std::optional<SClient>>(QString)> clientLookup() {
  return [](QString id) -> QCoro::Task<std::optional<SClient>> {
    co_return co_await sl<GetLocalClients>()->getClientById(std::move(id));
  };
}

// Most lookups happen here, so their services must be registered before this is called. The
// lambdas further down fetch theirs only when used. Each call creates new adapters, a new
// order-out client and a new journal.
TerminalBloc::Services terminalBlocServices() {
  TerminalBloc::Services s;
  s.session = std::make_shared<AppTerminalSession>();
  s.updateOrder = sl<UpdateRemoteOrder>();
  s.orderOut = std::make_shared<OrderOutApi>(sl<CreateOrderForOrderout>(), QStringLiteral("TerminalBloc"));
  s.client = clientLookup();
  s.paymentDevices = sl<GetPaymentDevices>();
  s.addImage = sl<AddRemoteImage>();
  s.getOrder = sl<GetRemoteOrder>();
  s.batch = std::make_shared<GetRemoteBatch>(sl<DBRepository>());
  s.fiscalization = sl<GetLocalFiscalization>();
  s.shifts = std::make_shared<GetDChanges>(sl<ShiftsRepository>());
  s.orderMath = sl<OrderMath>();
  // The terminal operations and the fiscal sender below are derived from registry objects at this
  // point; later registrations under the same types do not change an assembled Services.
  s.terminals = Terminal::operations(sl<TerminalProviders>());
  s.providerFacts = terminalProviderFacts();
  s.fiscalSend = Fiscal::sender(sl<FiscalContext>());
  s.printing = std::make_shared<AppTerminalPrinting>();
  s.reasons = sl<OrderReasonsWriter>();
  s.socket = std::make_shared<AppTerminalSocket>();
  s.reports = std::make_shared<AppTerminalReports>();
  // The journal gets two ways to the request log: a function that logs a row, and the repository
  // of those rows.
  s.journal = std::make_shared<ApprovedPaymentJournal>(
      [](ApiRequest row) { return LoggingMethods::logApiRequest(std::move(row)); },
      sl<ApiRequestRepository>());
  s.askAccess = [](RightRefs rights) {
    return AccessPinUtils::instance().showAccessToFeatureDialog(std::move(rights));
  };
  s.feesName = [](std::vector<TOrder> lines) -> QCoro::Task<QString> {
    // The lines are a by-value parameter, so they stay in the coroutine's frame while getFeesName
    // is awaited.
    co_return co_await sl<CoreOrderFunctions>()->getFeesName(lines);
  };
  s.terminalTipId = []() -> QCoro::Task<std::optional<QString>> {
    // Looks for the tip row whose percent is -1. The cast compares by number, so a stored text of
    // "-1" or "-1.00" matches as well. If several rows match, the one with the lowest rowid wins,
    // which keeps the answer the same from call to call.
    const Rows rows = co_await LocalDB::instance().rawQuery(
        QStringLiteral("SELECT id FROM s_tips WHERE CAST(\"percent\" AS REAL) = -1 ORDER BY rowid LIMIT 1"));
    // With no such row there is no id, and the front of an empty result must not be touched.
    if (rows.empty()) co_return std::nullopt;
    co_return json::text(rows.front(), "id");
  };
  s.openBatch = [](QString deviceId) -> QCoro::Task<OpenBatchFigures> {
    // Held by the coroutine and copied into the query function, so the repository stays alive as
    // long as openBatchOf keeps that function.
    std::shared_ptr<ReportsRepository> reports = sl<ReportsRepository>();
    co_return co_await openBatchOf([reports](Json queries) { return reports->getReports(std::move(queries)); },
                                   std::move(deviceId));
  };
  return s;
}
