#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_printer.h"

class DevicesRepository;
class GetLocalSettings;

class GetLocalPrinters {
 public:
  explicit GetLocalPrinters(std::shared_ptr<DevicesRepository> repository);

  // Without a condition, the live printers; a condition replaces that filter. By name.
  QCoro::Task<std::vector<SPrinter>> handle(QString customCondition = {});
  QCoro::Task<std::optional<SPrinter>> getPrinterById(QString id);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};

// The default printers of a printing role ("bill_printers",
// "kitchen_printers", "cash_drawer_printers") from "printers.settings".
class GetLocalDefaultPrinters {
 public:
  GetLocalDefaultPrinters(std::shared_ptr<GetLocalPrinters> printers, std::shared_ptr<GetLocalSettings> settings);

  // Live printers in name order, each once. Fails on a setting value that is
  // not JSON or whose role is not a list.
  QCoro::Task<std::vector<SPrinter>> handle(QString role);

 private:
  std::shared_ptr<GetLocalPrinters> printers_;
  std::shared_ptr<GetLocalSettings> settings_;
};
