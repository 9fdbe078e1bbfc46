#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "hardware/printing/reports/report_frame.h"

// Prints any template filled from any report map on the bill printers that
// are not image printers, and mails the managers an HTML copy. Made for one
// print; never fails towards its caller.
class ReportPrint {
 public:
  // `data` builds the report map; a map that cannot be built prints nothing.
  // Without `sendsEmail` neither the managers' copy nor the queue's copies
  // go out.
  ReportPrint(ReportServices services, std::function<Json()> data, QString templateText, bool sendsEmail = true);

  QCoro::Task<> handle();

 private:
  QCoro::Task<> run();

  ReportServices services_;
  std::function<Json()> data_;
  QString template_;
  bool sendsEmail_;
};

// One product label: the name, price and barcode as the caller shows them.
struct ProductLabelData {
  QString name;
  QString price;
  QString barcode;

  Json toJson() const;
};

// Prints `copies` labels, each its own job on every bill printer, with the
// venue's label template. Labels are never mailed.
QCoro::Task<> printProductLabels(ReportServices services, ProductLabelData label, int copies);
