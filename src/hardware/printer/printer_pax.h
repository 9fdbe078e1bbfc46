#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/clock.h"
#include "platform/channels/channel_value.h"
#include "data/models/s_printer.h"

class BinaryMessenger;

// The PAX built-in printer, through the PAX printer plug-in's channel.
class PrinterPax {
 public:
  static constexpr char kChannel[] = "velmar/pax_printer";

  PrinterPax(std::shared_ptr<BinaryMessenger> messenger, std::shared_ptr<Clock> clock,
             std::function<QString()> printedDateTime = {});

  // Binds the printer, with one more try a second later.
  QCoro::Task<bool> connect();
  QCoro::Task<bool> bindingPrinter();
  QCoro::Task<bool> print(std::optional<QByteArray> picture, QStringList lines,
                          std::optional<AppPrinterPaperSize> paperSize);

 private:
  QCoro::Task<> call(QString method, ChannelValue arguments = {});

  std::shared_ptr<BinaryMessenger> messenger_;
  std::shared_ptr<Clock> clock_;
  std::function<QString()> printedDateTime_;
};
