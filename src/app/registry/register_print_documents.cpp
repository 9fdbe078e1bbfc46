#include "app/registry/register_print_services.h"

#include "app/registry/app_settings.h"
#include "app/registry/printed_address.h"

#include "app/registry/service_registry.h"
#include "app/startup/old_platform_info.h"
#include "core/build/build_utils.h"
#include "core/clock.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "domain/order/order_math.h"
#include "domain/order/order_operations.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/order_info.h"
#include "domain/settings/time_format_utils.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"
#include "hardware/printing/receipts/batch_report_dialog.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/receipts/report_close_batch.h"
#include "hardware/printing/receipts/report_remote_kassa.h"

// The printed documents of payments and batches, wired apart from the
// queue's own services.

namespace {

std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> salesPointReader() {
  return []() {
    return sl<GetAutomatedPoints>()->handle(
        SharedDB::instance().read(QStringLiteral("apid")).value_or(QString()));
  };
}

ReportCloseBatch::Services closeBatchServices() {
  ReportCloseBatch::Services s;
  s.employees = sl<GetLocalEmployees>();
  s.subscriptions = sl<GetLocalTEmployeePopup>();
  s.sendEmail = sl<SendEmail>();
  s.templates = sl<Templates>();
  s.defaultPrinters = sl<GetLocalDefaultPrinters>();
  s.queue = [] { return sl<PrintingQueueFactory>()->make(); };
  s.salesPoint = salesPointReader();
  s.address = [] { return printedVenueAddress(); };
  s.dateFormat = [] { return AppSettings::dateFormat().dateFormat(); };
  s.timeFormat = [] { return AppSettings::timeFormat().timeFormat(); };
  return s;
}

QCoro::Task<bool> settingOn(QString key) {
  const QString value = co_await sl<GetLocalSettings>()->getSettingByName(key);
  co_return value == QLatin1String("1") || value == QLatin1String("true");
}

QCoro::Task<ReceiptOrderSettings> receiptOrderSettings() {
  ReceiptOrderSettings s;
  s.tipAskSignature = co_await settingOn(QStringLiteral("tip_ask_signature"));
  s.tipAsk = co_await settingOn(QStringLiteral("tip_ask"));
  s.printTipsSuggestion = co_await settingOn(QStringLiteral("print_tips_suggestion"));
  co_return s;
}

QCoro::Task<ReceiptContext> receiptContext() {
  ReceiptContext c;
  const Json& employee = EmployeeUtils::instance().employee();
  if (EmployeeUtils::instance().employeeId() && employee.is_object())
    c.employeeName = json::text(employee, "fio");
  c.dateFormat = AppSettings::dateFormat().dateFormat();
  c.timeFormat = AppSettings::timeFormat().timeFormat();
  const QString version = sl<OldPlatformInfo>()->version();
  c.lastBuild = version.isEmpty() ? QString() : version + QLatin1Char('.') + BuildUtils::buildDate();
  c.now = Clock::instance().now();
  c.address = printedVenueAddress();
  c.cashPaymentTypeId = SharedDB::instance().read(QStringLiteral("cashid")).value_or(QString());
  const OrderInfo& order = AppSettings::orderInfo();
  c.lines = {.groupItems = order.groupItems,
             .printZeroModifiers = order.printZeroModifiers,
             .printNotesItems = order.printNotesItems,
             .printItemCount = order.printItemCount,
             .printModifierCount = order.printModifierCount,
             .printNotes = order.printNotes};
  const auto second = co_await sl<GetLocalSettings>()->getSettingByNameConfigWithoutWpId(
      QStringLiteral("currency.symbol.second"));
  if (second) c.secondCurrency = second->keyValue;
  // The order type in words of the interface language, not its stored key.
  c.orderTypeName = [](DOrderType type) { return OrderOperations::typeName(type); };
  c.qrImage = [](QString data) {
    return AppPrinterFunctions::convertImageToBase64(AppPrinterFunctions::qrDataToImage(data))
        .value_or(QString());
  };
  c.tipById = [](QString id) { return sl<GetLocalTips>()->getTipById(std::move(id)); };
  co_return c;
}

ReceiptPayment::Services receiptServices() {
  ReceiptPayment::Services s;
  s.getOrder = sl<GetRemoteOrder>();
  s.defaultPrinters = sl<GetLocalDefaultPrinters>();
  s.typesOfPayments = sl<TypesOfPaymentsOperations>();
  s.clients = sl<GetLocalClients>();
  s.tips = sl<GetLocalTips>();
  s.paymentDevices = sl<GetPaymentDevices>();
  s.orderMath = sl<OrderMath>();
  s.templates = sl<Templates>();
  s.webView = sl<PrintingWebView>();
  s.queue = [] { return sl<PrintingQueueFactory>()->make(); };
  s.salesPoint = salesPointReader();
  s.table = [](QString id) { return sl<GetLocalObjects>()->getTableByObjectId(std::move(id)); };
  s.orderSettings = receiptOrderSettings;
  s.context = receiptContext;
  return s;
}

}  // namespace

std::shared_ptr<ReceiptPayment> ReceiptPaymentFactory::make(const ReceiptPaymentArgs& args) const {
  return std::make_shared<ReceiptPayment>(receiptServices(), args);
}

std::shared_ptr<ReportCloseBatch> ReportCloseBatchFactory::make(
    const Json& batchData, AppTerminalTypeProvider provider, bool isBatchInfo,
    std::shared_ptr<BatchReportDialog> dialog, std::optional<OpenBatchFigures> own) const {
  return std::make_shared<ReportCloseBatch>(closeBatchServices(), batchData, provider, isBatchInfo,
                                            std::move(dialog), own);
}

std::shared_ptr<ReportRemoteKassa> ReportRemoteKassaFactory::make(AppFiscalName service,
                                                                  const Json& report) const {
  ReportRemoteKassa::Services s;
  s.defaultPrinters = sl<GetLocalDefaultPrinters>();
  s.templates = sl<Templates>();
  s.webView = sl<PrintingWebView>();
  s.queue = [] { return sl<PrintingQueueFactory>()->make(); };
  return std::make_shared<ReportRemoteKassa>(std::move(s), service, report);
}
