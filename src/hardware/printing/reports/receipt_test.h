#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/s_printer.h"
#include "hardware/printing/reports/report_frame.h"

// The flat map of a printer's test page.
struct TestReceiptData {
  SPrinter printer;
  QString qrData;

  Json toJson(const ReportEnvironment& environment) const;
};

// Prints one test page on the printer being set up (none on an image
// printer). Made for one print; never fails towards its caller.
class ReceiptTest {
 public:
  // The setting that holds what the test page's QR code reads.
  static inline const QString qrSettingKey = QStringLiteral("test_receipt.qr_data");
  static inline const QString defaultQrData = QStringLiteral("Velmar POS");

  ReceiptTest(ReportServices services, SPrinter printer);

  QCoro::Task<> handle();
  // The page's map, its QR text as the venue set it.
  QCoro::Task<Json> getTestData();

 private:
  QCoro::Task<> run();

  ReportServices services_;
  SPrinter printer_;
};

// Prints a template as it is written, commands and placeholders included,
// on every bill printer that is not an image printer.
class ReceiptTemplate {
 public:
  ReceiptTemplate(ReportServices services, QString templateText);

  QCoro::Task<> handle();
  // The template's lines with their outer blanks removed, empty lines kept.
  static QStringList asWritten(const QString& templateText);

 private:
  QCoro::Task<> run();

  ReportServices services_;
  QString template_;
};
