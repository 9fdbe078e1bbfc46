#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "hardware/printing/reports/report_frame.h"
#include "hardware/printing/reports/report_states.h"

// Prints the item and category sales on the text bill printers. Made for
// one print; never fails towards its caller.
class ReportProduct {
 public:
  // The screens' preview: the report's lines at 45 characters.
  static constexpr int kPreviewWidth = 45;
  // The stored "product_report_text", or the built-in template.
  static QCoro::Task<QString> textTemplate(ReportServices services);
  // The report's lines as `textTemplate` expands them.
  static QCoro::Task<QStringList> previewLines(ReportServices services, ProductSalesLoaded state,
                                               QString textTemplate);

  ReportProduct(ReportServices services, ProductSalesLoaded state);

  QCoro::Task<> handle();
  // An empty map when the report cannot be built (logged).
  Json getProductData(const ReportEnvironment& environment) const;

 private:
  QCoro::Task<> run();

  ReportServices services_;
  ProductSalesLoaded state_;
};
