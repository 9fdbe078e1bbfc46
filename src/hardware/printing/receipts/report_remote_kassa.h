#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "domain/usecases/devices/get_local_fiscalization.h"

class GetLocalDefaultPrinters;
class PrintingQueue;
class PrintingWebView;
class Templates;

// Prints the X or Z report that a cash-register service answered as a
// shift report on the bill printers; the report is mailed to the employees
// who asked for report copies once, whatever the number of printers. Made
// for one run; never fails towards its caller.
class ReportRemoteKassa {
 public:
  struct Services {
    std::shared_ptr<GetLocalDefaultPrinters> defaultPrinters;
    std::shared_ptr<Templates> templates;
    std::shared_ptr<PrintingWebView> webView;
    std::function<std::unique_ptr<PrintingQueue>()> queue;
  };

  // `report` is the service's answer, an empty map when it carried none.
  ReportRemoteKassa(Services services, AppFiscalName service, Json report);

  QCoro::Task<> handle();

 private:
  QCoro::Task<> run();

  Services services_;
  AppFiscalName service_;
  Json report_;
};
