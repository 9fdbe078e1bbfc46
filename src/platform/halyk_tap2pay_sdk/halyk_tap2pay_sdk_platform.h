#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The bank's tap-to-pay SoftPOS app on the same device, started through the
// channel "halyk_tap2pay_sdk" with one JSON request per operation.
class HalykTap2paySdkPlatform {
 public:
  static constexpr const char* kChannel = "halyk_tap2pay_sdk";
  static constexpr const char* kPackageName = "ru.m4bank.softpos.halyk";
  static constexpr const char* kActivityName =
      "ru.m4bank.feature.externalapplication.ExternalApplicationActivity";

  virtual ~HalykTap2paySdkPlatform() = default;

  // The app's answer as JSON text, none when it gave none; a failure the
  // platform reports comes back as the text "Error: <message>".
  virtual QCoro::Task<std::optional<QString>> startOperation(QString inputJson, QString operationType) = 0;
};
