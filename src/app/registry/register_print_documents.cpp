#include "app/registry/register_print_services.h"

#include "app/registry/service_registry.h"
#include "data/db/shared_db.h"
#include "domain/settings/address_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/sales_points.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"
#include "hardware/printing/receipts/batch_report_dialog.h"
#include "hardware/printing/receipts/report_close_batch.h"

// The printed documents of payments and batches, wired apart from the
// queue's own services.

namespace {

std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> salesPointReader() {
  return []() {
    return sl<GetAutomatedPoints>()->handle(SharedDB::instance().read(QStringLiteral("apid")).value_or(QString()));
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
  s.address = [] { return AddressUtils::instance().formattedAddress(); };
  s.dateFormat = [] { return DateFormatUtils::instance().dateFormat(); };
  s.timeFormat = [] { return TimeFormatUtils::instance().timeFormat(); };
  return s;
}

}  // namespace

std::shared_ptr<ReportCloseBatch> ReportCloseBatchFactory::make(const Json& batchData, AppTerminalTypeProvider provider,
                                                                bool isBatchInfo,
                                                                std::shared_ptr<BatchReportDialog> dialog) const {
  return std::make_shared<ReportCloseBatch>(closeBatchServices(), batchData, provider, isBatchInfo, std::move(dialog));
}
