#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The bank payment apps on a PAX device, reached through the channel
// "halyk_sdk". The app is chosen by its package name before each operation.
// Answers are the app's JSON texts; platform errors pass to the caller.
class HalykSdkPlatform {
 public:
  static constexpr const char* kChannel = "halyk_sdk";
  static constexpr const char* kNoResponse = "Error: No response from platform";

  virtual ~HalykSdkPlatform() = default;

  virtual QCoro::Task<> setPackageName(QString packageName) = 0;
  virtual QCoro::Task<QString> startSale(QString amount) = 0;
  virtual QCoro::Task<QString> startRefund(QString amount, QString origRRN) = 0;
  virtual QCoro::Task<QString> startSettle() = 0;
};
