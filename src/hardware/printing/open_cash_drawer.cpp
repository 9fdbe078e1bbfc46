#include "hardware/printing/open_cash_drawer.h"

#include "core/errors/logged.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printing/printing_queue.h"

OpenCashDrawer::OpenCashDrawer(std::shared_ptr<GetLocalDefaultPrinters> printers, QueueFactory queue)
    : printers_(std::move(printers)), queue_(std::move(queue)) {}

QCoro::Task<> OpenCashDrawer::handle() {
  co_await logged(QStringLiteral("OpenCashDrawer"), QStringLiteral("handle"), [&]() { return queueAll(); });
}

QCoro::Task<> OpenCashDrawer::queueAll() {
  const std::vector<SPrinter> printers = co_await printers_->handle(QStringLiteral("cash_drawer_printers"));
  for (const SPrinter& printer : printers) {
    PrintJobArgs args;
    args.drawerNeedOpen = QStringLiteral("1");
    co_await queue_()->handle(printer, TemplateType::openCashDrawer, std::move(args));
  }
}
