#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_printer.h"

class BinaryMessenger;

// The Valor built-in printer: the lines of a printed document drawn one by
// one on the Valor device interface, then printed together.
class PrinterValor {
 public:
  PrinterValor(std::shared_ptr<BinaryMessenger> messenger, std::function<QString()> printedDateTime = {});

  QCoro::Task<bool> print(std::optional<QByteArray> picture, QStringList lines, QString fontSize,
                          std::optional<AppPrinterPaperSize> paperSize);

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
  std::function<QString()> printedDateTime_;
};
