/*
 * Wires the printing side of the program into the service registry. registerPrintServices
 * registers factories and single objects whose bodies look up their collaborators when they run,
 * not at registration. The queue and kitchen factories call queueServices and kitchenServices
 * afresh for each object, so a run gets the services and device number of that moment, while
 * values passed as lambdas are read later still. The two sides meet: a queue can start a kitchen
 * run for released lines, and a kitchen run asks for its own queue. Both go through lambdas, so
 * building one does not build the other.
 */
#include "app/registry/register_print_services.h"

#include "app/logging/logging_methods.h"
#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/startup/old_platform_info.h"
#include "core/build/build_utils.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/devices_repository.h"
#include "data/sources/remote/remote_db.h"
#include "domain/order/order_operation_ports.h"
#include "domain/receipts/custom_receipt_bloc.h"
#include "domain/settings/currency_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/order_info.h"
#include "domain/settings/time_format_utils.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_print_queue_config.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/device_print.h"
#include "hardware/printer/print_busy_flag.h"
#include "hardware/printer/printer_outages.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/get_remote_print_queue.h"
#include "hardware/printing/open_cash_drawer.h"
#include "hardware/printing/printing_queue.h"
#include "hardware/printing/printouts_use_cases.h"
#include "hardware/printing/receipt_kitchen.h"

namespace {

// A key that is not stored stays distinct from an empty value. The queue passes that absence on as
// its workplace id, while the kitchen's sales point lookup turns it into an empty string.
std::optional<QString> preference(const char* key) {
  return SharedDB::instance().read(QString::fromLatin1(key));
}

// The kitchen options and texts as this workplace's settings hold them now.
KitchenReceiptData kitchenTicketBase() {
  KitchenReceiptData data;
  // Read anew on every call, because kitchenServices hands over this function itself rather than a
  // finished KitchenReceiptData.
  const OrderInfo& order = AppSettings::orderInfo();
  data.options = {.groupItemsKitchen = order.groupItemsKitchen,
                  .groupSeatsKitchen = order.groupSeatsKitchen,
                  .printDivider = order.printDivider,
                  .printItemCount = order.printItemCount,
                  .printModifierCount = order.printModifierCount,
                  .highlightModifiersKitchen = order.highlightModifiersKitchen};
  data.texts = KitchenTicketTexts::localized();
  // The date and the time are both formatted from this one reading. Two separate readings around
  // midnight could pair the old day with the new day's 00:00.
  const QDateTime now = Clock::instance().now();
  data.printedDate = AppSettings::dateFormat().dateFormatter().format(now);
  data.printedTime = AppSettings::timeFormat().timeFormatter().format(now);
  const QString version = sl<OldPlatformInfo>()->version();
  // Without a platform version the field stays empty, even though a build date may be known. With
  // one, the two are joined by a dot: version 1.2 gives "1.2." followed by the build date.
  data.lastBuild = version.isEmpty() ? QString() : version + QLatin1Char('.') + BuildUtils::buildDate();
  const Json& employee = EmployeeUtils::instance().employee();
  // Both conditions must hold, an employee id and a JSON object to read "fio" from. Otherwise
  // employeeName keeps the default of KitchenReceiptData.
  if (EmployeeUtils::instance().employeeId() && employee.is_object())
    data.employeeName = json::text(employee, "fio");
  data.deviceSn = OldUtils::getDeviceID();
  return data;
}

}  // namespace

Printer::Options printerOptions() {
  Printer::Options options;
  // The formats and the clock are read when the lambda is called, so options kept for a while
  // still give the current time in the current format. The device number below is read once, when
  // the options are made.
  options.lan.printedDateTime = [] {
    return AppPrinterFunctions::printedDateTime(AppSettings::dateFormat().dateFormat(),
                                                AppSettings::timeFormat().timeFormat(),
                                                Clock::instance().now());
  };
  options.deviceSn = OldUtils::getDeviceID();
  options.requestLog = [](ApiRequest row) { return LoggingMethods::logApiRequest(std::move(row)); };
  // One memory of absent printers for every dispatch of the process.
  static const auto outages = std::make_shared<PrinterOutages>();
  // The shared pointer is copied, so every Options made here refers to the same PrinterOutages. An
  // absence noted through one printer is therefore visible to the next printer built with these
  // options.
  options.outages = outages;
  return options;
}

namespace {

// The services held as pointers are looked up now and stay with the queue. The kitchen run and the
// workplace id are lambdas, evaluated whenever the queue calls them.
PrintingQueue::Services queueServices() {
  PrintingQueue::Services s;
  s.repository = sl<DevicesRepository>();
  s.config = sl<GetLocalPrintQueueConfig>();
  s.remoteQueue = sl<GetRemotePrintQueue>();
  s.searchOrders = sl<SearchRemoteOrders>();
  s.updateOrder = sl<UpdateRemoteOrder>();
  s.sendEmail = sl<SendEmail>();
  // Both arguments are taken by value because this is a coroutine: they live in its frame, so they
  // outlast the caller's own variables across the suspension. The run covers just the released
  // lines, unlike the full-order run of PrintedKitchenTicket.
  s.printKitchen = [](QString orderId, QStringList releasedLineIds) -> QCoro::Task<> {
    std::shared_ptr<ReceiptKitchen> kitchen = sl<ReceiptKitchenFactory>()->makeReleased(orderId, releasedLineIds);
    co_await kitchen->handle();
  };
  s.workplaceId = [] { return preference("wpid"); };
  s.deviceSn = OldUtils::getDeviceID();
  s.printer = printerOptions();
  return s;
}

// The order screens' kitchen ticket: one kitchen run of the stored order,
// which logs its own failures.
class PrintedKitchenTicket : public OrderKitchenTicket {
 public:
  QCoro::Task<> handle(QString orderId) override {
    // The local pointer keeps the run alive until handle has finished, as this coroutine may be
    // suspended in between.
    std::shared_ptr<ReceiptKitchen> kitchen = sl<ReceiptKitchenFactory>()->make(orderId);
    co_await kitchen->handle();
  }
};

// Assembled per kitchen run by both methods of ReceiptKitchenFactory. Repositories' use cases for
// orders and printers are bound here, whereas item, client, table, unit and employee lookups fetch
// their use case on each call.
ReceiptKitchen::Services kitchenServices() {
  ReceiptKitchen::Services s;
  s.getOrder = sl<GetRemoteOrder>();
  s.updateOrder = sl<UpdateRemoteOrder>();
  s.defaultPrinters = sl<GetLocalDefaultPrinters>();
  s.itemPrinters = sl<GetLocalItemPrinters>();
  s.printers = sl<GetLocalPrinters>();
  s.templates = sl<Templates>();
  s.webView = sl<PrintingWebView>();
  // A function and not a ready queue: each call makes a new PrintingQueue, which the caller owns
  // through the unique pointer.
  s.queue = [] { return sl<PrintingQueueFactory>()->make(); };
  s.item = [](QString id) { return sl<SItemOperations>()->getItemById(std::move(id)); };
  s.client = [](QString id) -> QCoro::Task<std::optional<SClient>> {
    const auto client = co_await sl<GetLocalClients>()->getClientById(std::move(id));
    // A client row whose isgroup is "1" is reported as no client, so the ticket cannot take a
    // group for the guest. The other values, such as "0", let the row through.
    if (client && client->isgroup == QLatin1String("1")) co_return std::nullopt;
    co_return client;
  };
  s.table = [](QString id) { return sl<GetLocalObjects>()->getTableByObjectId(std::move(id)); };
  s.salesPoint = []() { return sl<GetAutomatedPoints>()->handle(preference("apid").value_or(QString())); };
  s.ticketBase = kitchenTicketBase;
  s.units = [] { return sl<GetLocalSUnitMeaseruments>()->handle(); };
  s.employeeName = [](QString id) -> QCoro::Task<std::optional<QString>> {
    const std::optional<SEmployee> employee = co_await sl<GetLocalEmployees>()->getEmployeeById(std::move(id));
    // An unknown id gives nullopt, while an employee who is found gives fio as it stands, even if
    // that is empty.
    if (!employee) co_return std::nullopt;
    co_return employee->fio;
  };
  return s;
}

}  // namespace

// The caller becomes the sole owner. The busy flag is taken from the registry here just as
// TerminalDevicePrint takes it for its direct prints.
std::unique_ptr<PrintingQueue> PrintingQueueFactory::make() const {
  return std::make_unique<PrintingQueue>(queueServices(), sl<PrintBusyFlag>(),
                                         BottomStatusBarStream::instance());
}

// Shared ownership lets callers hold the run in a coroutine local while they await its handle.
std::shared_ptr<ReceiptKitchen> ReceiptKitchenFactory::make(const QString& orderId) const {
  return std::make_shared<ReceiptKitchen>(kitchenServices(), orderId);
}

std::shared_ptr<ReceiptKitchen> ReceiptKitchenFactory::makeReleased(const QString& orderId,
                                                                    const QStringList& releasedLineIds) const {
  return std::make_shared<ReceiptKitchen>(kitchenServices(), orderId, releasedLineIds);
}

namespace {

// A job printed on a Printer made for it, with the terminal's options.
class TerminalDevicePrint : public DevicePrint {
 public:
  QCoro::Task<> print(QString tag, PrintQueue job) override {
    // The printer lives in the coroutine's frame, so it lasts until devicePrint completes and is
    // destroyed with the frame. Nothing of it is kept between two jobs, apart from the outage
    // memory in printerOptions.
    Printer printer(sl<DevicesRepository>(), sl<PrintBusyFlag>(), BottomStatusBarStream::instance(),
                    printerOptions());
    co_await printer.devicePrint(std::move(tag), std::move(job));
  }
};

}  // namespace

void registerPrintServices(ServiceRegistry& r) {
  // One shared instance suffices because TerminalDevicePrint has no fields; the state of a job is
  // in the Printer it makes.
  r.registerSingleton<DevicePrint>(std::make_shared<TerminalDevicePrint>());
  r.registerFactory<GetRemotePrintQueue>([]() {
    return std::make_shared<GetRemotePrintQueue>(sl<DevicesRepository>(), sl<GetLocalPrintQueueConfig>(),
                                                 [] { return RemoteDB::setEndpoint(); });
  });
  r.registerFactory<PrintingWebView>([]() { return std::make_shared<PrintingWebView>(); });
  r.registerFactory<Templates>([]() {
    // The currency is asked for when Templates is made, not when the factory is registered, so the
    // setting needs no value yet at registration.
    return std::make_shared<Templates>(sl<GetLocalSettings>(), AppSettings::currency().currency());
  });
  r.registerSingleton(std::make_shared<PrintingQueueFactory>());
  r.registerSingleton(std::make_shared<ReceiptKitchenFactory>());
  r.registerSingleton<OrderKitchenTicket>(std::make_shared<PrintedKitchenTicket>());
  r.registerSingleton(std::make_shared<ReportCloseBatchFactory>());
  // One object is registered under two types, so a lookup of ReceiptPaymentFactory and one of the
  // ReceiptPaymentMaker interface reach the same instance. Creating it separately for each would
  // break that.
  auto receipts = std::make_shared<ReceiptPaymentFactory>();
  r.registerSingleton(receipts);
  r.registerSingleton<ReceiptPaymentMaker>(receipts);
  r.registerSingleton(std::make_shared<ReportRemoteKassaFactory>());
  r.registerFactory<OpenCashDrawer>([]() {
    // The drawer gets the means to make a queue, and each call of the lambda yields a new one.
    return std::make_shared<OpenCashDrawer>(sl<GetLocalDefaultPrinters>(),
                                            [] { return sl<PrintingQueueFactory>()->make(); });
  });
  r.registerFactory<GetRemotePrintouts>([]() {
    return std::make_shared<GetRemotePrintouts>(sl<DevicesRepository>(), sl<GetLocalPrinters>(),
                                                sl<GetLocalWorkplace>());
  });
  r.registerFactory<UpdateRemoteSinglePrintout>(
      []() { return std::make_shared<UpdateRemoteSinglePrintout>(sl<DevicesRepository>()); });
  r.registerFactory<UpdateRemotePrintouts>(
      []() { return std::make_shared<UpdateRemotePrintouts>(sl<DevicesRepository>()); });
  r.registerFactory<CustomReceiptBloc>([]() { return std::make_shared<CustomReceiptBloc>(); });
}
