#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class GetLocalDefaultPrinters;
class PrintingQueue;

// Queues one drawer opening on every cash-drawer printer, in order of name.
class OpenCashDrawer {
 public:
  using QueueFactory = std::function<std::unique_ptr<PrintingQueue>()>;

  OpenCashDrawer(std::shared_ptr<GetLocalDefaultPrinters> printers, QueueFactory queue);

  // A failure is logged and the remaining printers are skipped.
  QCoro::Task<> handle();

 private:
  QCoro::Task<> queueAll();

  std::shared_ptr<GetLocalDefaultPrinters> printers_;
  QueueFactory queue_;
};
