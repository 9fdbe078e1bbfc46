#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_printer.h"
#include "platform/channels/channel_value.h"

class BinaryMessenger;

// The Valor built-in printer: lines drawn one by one through the Valor SDK
// channel, then printed together.
class PrinterValor {
 public:
  static constexpr char kChannel[] = "valor_plugin";

  PrinterValor(std::shared_ptr<BinaryMessenger> messenger, std::function<QString()> printedDateTime = {});

  QCoro::Task<bool> print(std::optional<QByteArray> picture, QStringList lines, QString fontSize,
                          std::optional<AppPrinterPaperSize> paperSize);

 private:
  QCoro::Task<> call(QString method, ChannelValue arguments = {});

  std::shared_ptr<BinaryMessenger> messenger_;
  std::function<QString()> printedDateTime_;
};
