#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class SunmiSdk;

// The payment SDK's application mode ("ECR" or "STANDALONE") on a Sunmi
// terminal. Start-up never changes it: on a Sunmi device the mode reads as
// ECR, elsewhere the change is refused.
class SunmiUtils {
 public:
  SunmiUtils(std::shared_ptr<SunmiSdk> sdk, bool isSunmiDevice)
      : sdk_(std::move(sdk)), isSunmiDevice_(isSunmiDevice) {}

  bool isSunmiDevice() const { return isSunmiDevice_; }

  QCoro::Task<> init();
  // Sends only "ECR" or "STANDALONE", as written; the SDK's failure passes on.
  QCoro::Task<> setApplicationMode(QString mode);
  QCoro::Task<bool> isCurrentApplicationModeECR();
  // The terminal's facts as this application knows them. Throws
  // std::runtime_error "Device is not a Sunmi Device" elsewhere.
  Json retrieveDeviceInfo() const;

 private:
  std::shared_ptr<SunmiSdk> sdk_;
  bool isSunmiDevice_;
};
