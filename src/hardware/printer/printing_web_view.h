#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// Renders a filled HTML page into the picture that a printer of print type
// image takes. No renderer exists on this terminal yet: every page answers
// none, and the document printers record the document as failed with
// "data image is empty" instead of dropping it.
class PrintingWebView {
 public:
  virtual ~PrintingWebView() = default;
  virtual QCoro::Task<std::optional<QByteArray>> handle(QString page);
};
