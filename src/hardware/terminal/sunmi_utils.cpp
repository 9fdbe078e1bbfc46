#include "hardware/terminal/sunmi_utils.h"

#include <QDebug>

#include <stdexcept>

#include "core/clock.h"
#include "hardware/terminal/sunmi_sdk.h"

namespace {

constexpr qint64 kDaySeconds = 86'400;

}  // namespace

QCoro::Task<> SunmiUtils::init() {
  // Named before the test: g++ 12 loses the frame of a coroutine that awaits
  // in a condition and declares no variable (docs/coroutines.md).
  const bool ecr = co_await isCurrentApplicationModeECR();
  if (!ecr) co_await setApplicationMode(QStringLiteral("ECR"));
}

QCoro::Task<> SunmiUtils::setApplicationMode(QString mode) {
  if (!isSunmiDevice_) {
    qDebug().noquote() << "Incompatible device.";
    co_return;
  }
  if (mode != QLatin1String("ECR") && mode != QLatin1String("STANDALONE")) {
    qDebug().noquote() << "Invalid mode. Please use 'ECR' or 'STANDALONE'.";
    co_return;
  }
  co_await sdk_->setApplicationMode(mode);
  qDebug().noquote() << "Application mode set to " + mode + ".";
}

QCoro::Task<bool> SunmiUtils::isCurrentApplicationModeECR() {
  if (isSunmiDevice_) co_return true;
  qDebug().noquote() << "Incompatible device.";
  co_return false;
}

Json SunmiUtils::retrieveDeviceInfo() const {
  if (!isSunmiDevice_) {
    qDebug().noquote() << "Incompatible device.";
    throw std::runtime_error("Device is not a Sunmi Device");
  }
  const QDateTime now = Clock::instance().now().toLocalTime();
  const QString format = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
  return Json{{"alias", "Sunmi"},
              {"applicationMode", "ECR"},
              {"deviceSerialNo", "unknown"},
              {"lastEOD", json::utf8(now.addSecs(-kDaySeconds).toString(format))},
              {"scheduledEOD", json::utf8(now.addSecs(kDaySeconds).toString(format))},
              {"merchantName", "unknown"},
              {"merchantRegNum", "unknown"},
              {"shopName", "unknown"},
              {"address", "unknown"},
              {"city", "unknown"}};
}
