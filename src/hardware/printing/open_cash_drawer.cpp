#include "hardware/printing/open_cash_drawer.h"

#include <QStringList>

#include "core/errors/exception_utils.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printing/printing_queue.h"

OpenCashDrawer::OpenCashDrawer(std::shared_ptr<GetLocalDefaultPrinters> printers, QueueFactory queue)
    : printers_(std::move(printers)), queue_(std::move(queue)) {}

QCoro::Task<> OpenCashDrawer::handle() { co_await open(); }

QCoro::Task<PrinterStatus> OpenCashDrawer::open() {
  std::exception_ptr error;
  try {
    co_return co_await queueAll();
  } catch (...) {
    error = std::current_exception();
  }
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("OpenCashDrawer"), QStringLiteral("handle"));
  co_return PrinterStatus{PrinterStatusType::error, ExceptionUtils::describe(error)};
}

QCoro::Task<PrinterStatus> OpenCashDrawer::queueAll() {
  const std::vector<SPrinter> printers = co_await printers_->handle(QStringLiteral("cash_drawer_printers"));
  if (printers.empty()) co_return PrinterStatus{PrinterStatusType::offline, {}};
  QStringList refused;
  for (const SPrinter& printer : printers) {
    PrintJobArgs args;
    args.drawerNeedOpen = QStringLiteral("1");
    if (!co_await queue_()->handle(printer, TemplateType::openCashDrawer, std::move(args))) refused << printer.name;
  }
  if (!refused.isEmpty()) co_return PrinterStatus{PrinterStatusType::error, refused.join(QStringLiteral(", "))};
  co_return PrinterStatus{PrinterStatusType::success, {}};
}
