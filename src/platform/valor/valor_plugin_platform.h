#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

// The Valor SDK of a Valor payment terminal and its built-in printer,
// reached through the channel "valor_plugin". Failures of the SDK come back
// as std::runtime_error with the texts "Failed to ...: '<message>'."; those
// of the two- and three-column lines as the platform's own error.
class ValorPluginPlatform {
 public:
  static constexpr const char* kChannel = "valor_plugin";
  static constexpr int kGiftCardType = 2;

  virtual ~ValorPluginPlatform() = default;

  virtual QCoro::Task<> startSdkService() = 0;
  virtual QCoro::Task<> loadConfig() = 0;
  virtual QCoro::Task<> initializeSdk(int giftCardType) = 0;
  virtual QCoro::Task<> initPrinter() = 0;
  virtual QCoro::Task<> drawText(QString text, double textSize, bool bold) = 0;
  virtual QCoro::Task<int> drawTwoText(QString leftText, QString rightText, double textSize, bool bold) = 0;
  virtual QCoro::Task<int> drawThreeText(QString leftText, QString centerText, QString rightText,
                                         double textSize, bool bold) = 0;
  virtual QCoro::Task<int> drawImage(QByteArray image) = 0;
  virtual QCoro::Task<> startPrint() = 0;
};
