#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/print_queue.h"

class GetLocalSettings;

// This workplace's print-queue settings ("print_queue_config"), read anew at
// every use; the defaults when the row is missing or unreadable.
class GetLocalPrintQueueConfig {
 public:
  explicit GetLocalPrintQueueConfig(std::shared_ptr<GetLocalSettings> settings);

  QCoro::Task<PrintQueueConfig> handle();

 private:
  std::shared_ptr<GetLocalSettings> settings_;
};
