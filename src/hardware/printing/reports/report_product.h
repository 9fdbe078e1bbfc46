#pragma once

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// Prints the item and category sales on the text bill printers. Made for
// one print; never fails towards its caller.
class ReportProduct {
 public:
  ReportProduct(ReportServices services, ProductSalesLoaded state);

  QCoro::Task<> handle();
  // An empty map when the report cannot be built (logged).
  Json getProductData(const ReportEnvironment& environment) const;

 private:
  QCoro::Task<> run();

  ReportServices services_;
  ProductSalesLoaded state_;
};
