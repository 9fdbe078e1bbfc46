#include "domain/settings/device_utils.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include "core/errors/logged.h"

namespace {

qint64 memoryMegabytes() {
  QFile meminfo(QStringLiteral("/proc/meminfo"));
  if (!meminfo.open(QIODevice::ReadOnly)) throw std::runtime_error("/proc/meminfo is not readable");
  static const QRegularExpression total(QStringLiteral("^MemTotal:\\s+(\\d+)\\s+kB"),
                                        QRegularExpression::MultilineOption);
  const auto match = total.match(QString::fromLatin1(meminfo.readAll()));
  if (!match.hasMatch()) throw std::runtime_error("/proc/meminfo holds no MemTotal");
  return match.captured(1).toLongLong() / 1024;
}

}  // namespace

Json DeviceInfo::toJson() const {
  Json j = Json::object();
  j["Platform"] = json::utf8(platform);
  j["Computer Name"] = json::utf8(computerName);
  j["User Name"] = json::utf8(userName);
  j["OS Version"] = json::utf8(osVersion);
  j["Number of Cores"] = std::to_string(numberOfCores);
  j["System Memory"] = std::to_string(systemMemoryMb) + " MB";
  return j;
}

QCoro::Task<> DeviceUtils::init() {
  // A desktop reports no device model.
  initWithModel(QString());
  co_return;
}

void DeviceUtils::initWithModel(const QString& model) {
  const QString m = model.toLower();
  isSunmi = m.contains(QLatin1String("sunmi"));
  isP2A11 = m.contains(QLatin1String("p2-a11"));
  isNewlandOrQti = m.contains(QLatin1String("newland")) || m.contains(QLatin1String("qti"));
  isPax = m.contains(QLatin1String("pax"));
}

QCoro::Task<DeviceInfo> DeviceUtils::getDeviceInfo() {
  co_return co_await loggedRethrow(QStringLiteral("DeviceUtils"), QStringLiteral("getDeviceInfo"),
                                   []() -> QCoro::Task<DeviceInfo> {
                                     DeviceInfo info;
                                     info.computerName = QSysInfo::machineHostName();
                                     info.userName = qEnvironmentVariable("USER");
                                     info.osVersion = QSysInfo::prettyProductName();
                                     info.numberOfCores = QThread::idealThreadCount();
                                     info.systemMemoryMb = memoryMegabytes();
                                     co_return info;
                                   });
}

bool DeviceUtils::printerNeedsPort() const {
  if (isNewlandOrQti || isSunmi) return false;
  return !isPax;
}
