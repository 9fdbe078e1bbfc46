#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "hardware/printer/printer_status.h"

// Renders a filled HTML page into the picture that a printer of print type
// image takes. No renderer exists on this terminal yet: every page answers
// none, so that the document printers record the document as failed with
// "data image is empty" instead of dropping it.
class PrintingWebView {
 public:
  virtual ~PrintingWebView() = default;
  virtual QCoro::Task<std::optional<QByteArray>> handle(QString page);

  // The picture to queue, or the failed status to record for the document.
  QCoro::Task<std::variant<QByteArray, PrinterStatus>> picture(QString page, QString printerName);
};
