#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "hardware/printer/printer_status.h"

class GetLocalDefaultPrinters;
class PrintingQueue;

// Queues one drawer opening on every cash-drawer printer, in order of name.
class OpenCashDrawer {
 public:
  using QueueFactory = std::function<std::unique_ptr<PrintingQueue>()>;

  OpenCashDrawer(std::shared_ptr<GetLocalDefaultPrinters> printers, QueueFactory queue);

  // A failure is logged and the remaining printers are skipped.
  QCoro::Task<> handle();
  // The same, answering the outcome to show: `success` once every drawer
  // printer took its job, `offline` without a drawer printer, `error` with
  // the failure's text otherwise.
  QCoro::Task<PrinterStatus> open();

 private:
  QCoro::Task<PrinterStatus> queueAll();

  std::shared_ptr<GetLocalDefaultPrinters> printers_;
  QueueFactory queue_;
};
