#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_printer.h"

class BinaryMessenger;

// The Sunmi built-in printer: the ESC/POS stream handed to its raw print.
class ForteSunmiPrinter {
 public:
  static constexpr char kChannel[] = "velmar/sunmi_printer";

  ForteSunmiPrinter(std::shared_ptr<BinaryMessenger> messenger, std::function<QString()> printedDateTime = {});

  // False (after logging) when the printer did not take the job.
  QCoro::Task<bool> print(int codePage, std::optional<QByteArray> picture, QStringList lines, QString fontSize,
                          std::optional<AppPrinterPaperSize> paperSize);
  QCoro::Task<> openCashDrawer();

  static QByteArray textStream(int codePage, const QStringList& lines, const QString& fontSize,
                               std::optional<AppPrinterPaperSize> paperSize,
                               const std::function<QString()>& printedDateTime);

 private:
  QCoro::Task<> printRaw(QByteArray bytes);

  std::shared_ptr<BinaryMessenger> messenger_;
  std::function<QString()> printedDateTime_;
};
