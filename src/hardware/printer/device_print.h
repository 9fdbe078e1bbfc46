#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "data/models/print_queue.h"

// Prints one job on the printer it names, as a fresh Printer of the
// terminal's options does, and records the outcome on the job. The shell
// registers the one the screens reprint through.
class DevicePrint {
 public:
  virtual ~DevicePrint() = default;
  // `tag` names the caller in the printer's log.
  virtual QCoro::Task<> print(QString tag, PrintQueue job) = 0;
};
