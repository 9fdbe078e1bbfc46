#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

// Facts of the machine the terminal runs on.
struct DeviceInfo {
  QString computerName;
  QString userName;
  QString osVersion;
  int numberOfCores = 0;
  qint64 systemMemoryMb = 0;
  QString platform = QStringLiteral("Linux");

  // "Platform", "Computer Name", "User Name", "OS Version", "Number of
  // Cores" (text), "System Memory" ("<n> MB").
  Json toJson() const;
};

// Device facts and the customer-display flags. The model flags come from
// the device model, which a desktop does not report, so they stay false.
class DeviceUtils {
 public:
  // Computes the model flags from `model` (the platform's own when none).
  QCoro::Task<> init();
  void initWithModel(const QString& model);
  // Throws on failure, after logging it.
  QCoro::Task<DeviceInfo> getDeviceInfo();

  bool isSunmi = false;
  bool isP2A11 = false;
  bool isNewlandOrQti = false;
  bool isPax = false;
  // This process was started as the customer display.
  bool isCustomerDisplay = false;
  // The paired customer display reported "opened" (false after "closed").
  bool customerDisplayOpened = false;

  // The printer settings ask for a port only when this is true.
  bool printerNeedsPort() const;
};
