#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/api_request_log.h"

class ValorPluginPlatform;

// Starts the Valor SDK, one request-log row per call ("valorTerminal").
class ValorPlugin {
 public:
  ValorPlugin(std::shared_ptr<ValorPluginPlatform> platform, ApiRequestLog log)
      : platform_(std::move(platform)), log_(std::move(log)) {}

  QCoro::Task<> initializeSdk(int giftCardType);
  QCoro::Task<> loadConfig();
  QCoro::Task<> startSdkService();

 private:
  QCoro::Task<> logged(QString method, QString request, QString success, std::function<QCoro::Task<>()> call);

  std::shared_ptr<ValorPluginPlatform> platform_;
  ApiRequestLog log_;
};

// Starts the SDK at start-up, on a Valor device only; a failure is logged
// and start-up goes on.
class ValorUtils {
 public:
  ValorUtils(std::shared_ptr<ValorPluginPlatform> platform, ApiRequestLog log, bool isValorDevice)
      : platform_(std::move(platform)), log_(std::move(log)), isValorDevice_(isValorDevice) {}

  QCoro::Task<> init();
  QCoro::Task<> initializeSdk();

 private:
  std::shared_ptr<ValorPluginPlatform> platform_;
  ApiRequestLog log_;
  bool isValorDevice_;
};

// The built-in printer of a Valor terminal. Every ticket first starts the
// SDK again, then draws its lines and pictures, then prints.
class ValorPrinter {
 public:
  explicit ValorPrinter(std::shared_ptr<ValorPluginPlatform> platform) : platform_(std::move(platform)) {}

  QCoro::Task<> initPrinter();
  QCoro::Task<> drawText(QString text, bool bold, double textSize);
  QCoro::Task<int> drawTwoText(QString leftText, QString rightText, bool bold, double textSize);
  QCoro::Task<int> drawThreeText(QString leftText, QString centerText, QString rightText, bool bold,
                                 double textSize);
  QCoro::Task<int> drawImage(QByteArray image);
  QCoro::Task<> startPrint();

  // One ticket: text lines (fields split at ";", "%b" marking bold) and
  // pictures in order, then seven blank lines to clear the tear bar.
  using TicketItem = std::variant<QString, QByteArray>;
  QCoro::Task<> printTicket(std::vector<TicketItem> items, double textSize);

 private:
  std::shared_ptr<ValorPluginPlatform> platform_;
};
