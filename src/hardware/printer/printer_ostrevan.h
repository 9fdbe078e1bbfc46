#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/api_request_log.h"

class BinaryMessenger;

// The built-in printer of the p2-a11 model: plain text through the Sunmi SDK
// channel, one request-log row per ticket.
class PrinterOstrevan {
 public:
  static constexpr char kChannel[] = "sunmi_sdk_channel";

  PrinterOstrevan(std::shared_ptr<BinaryMessenger> messenger, std::function<QString()> printedDateTime = {},
                  ApiRequestLog log = {});

  // Pictures are not printed on this kind: false.
  QCoro::Task<bool> print(std::optional<QByteArray> picture, QStringList lines);

  static QString plainText(const QStringList& lines, const std::function<QString()>& printedDateTime);

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
  std::function<QString()> printedDateTime_;
  ApiRequestLog log_;
};
