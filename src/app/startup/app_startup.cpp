#include "app/startup/app_startup.h"

#include <QDebug>

#include <exception>

#include "domain/settings/device_utils.h"
#include "app/registry/register_payment_services.h"
#include "app/startup/guarded_zone.h"
#include "core/async/guarded.h"
#include "core/build/build_utils.h"
#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "platform/print_bridge/print_bridge_launcher.h"

namespace {

const QString kZoneClass = QString::fromLatin1(GuardedZone::kClass);
const QString kZoneMethod = QString::fromLatin1(GuardedZone::kMethod);

QCoro::Task<> awaited(const std::function<QCoro::Task<>()>& step) {
  if (!step) co_return;
  co_await logged(kZoneClass, kZoneMethod, [&step]() { return step(); });
}

void detached(const std::function<QCoro::Task<>()>& step) {
  if (step) spawnGuarded(step, kZoneClass, kZoneMethod);
}

QCoro::Task<> loadFonts(const std::function<QCoro::Task<bool>()>& step) {
  if (!step) co_return;
  std::exception_ptr error;
  bool loaded = false;
  try {
    loaded = co_await step();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    // Logged without holding the start-up, which goes on without the fonts.
    ExceptionUtils::logRuntime(error, QString(), QStringLiteral("main"),
                               QStringLiteral("VelmarFontLoader.loadFontFamilies"));
    co_return;
  }
  if (loaded) qDebug() << "Fonts loaded successfully";
}

}  // namespace

AppStartup::Steps AppStartup::terminalSteps(std::function<QCoro::Task<>()> configure,
                                            std::shared_ptr<PrintBridgeLauncher> bridge,
                                            std::function<void()> runRoot) {
  Steps steps;
  steps.configureDependencies = std::move(configure);
  if (bridge) {
    steps.startPrintBridge = [bridge]() -> QCoro::Task<> { co_await bridge->start(); };
  }
  steps.initBuildInfo = []() -> QCoro::Task<> {
    BuildUtils::init();
    co_return;
  };
  const VendorSdkStartup sdks = vendorSdkStartup();
  steps.initValor = sdks.initValor;
  steps.initSunmi = sdks.initSunmi;
  steps.initSunmiTsys = sdks.initSunmiTsys;
  steps.initDevice = []() { return DeviceUtils::instance().init(); };
  steps.compose = []() -> QCoro::Task<> { co_await DeviceUtils::instance().getDeviceInfo(); };
  steps.runRoot = std::move(runRoot);
  return steps;
}

QCoro::Task<> AppStartup::run(Steps steps) {
  co_await loadFonts(steps.loadFonts);
  detached(steps.startPrintBridge);
  co_await awaited(steps.configureDependencies);
  co_await awaited(steps.initBuildInfo);
  co_await awaited(steps.initValor);
  co_await awaited(steps.initDevice);
  detached(steps.initSunmi);
  detached(steps.initSunmiTsys);
  co_await awaited(steps.compose);
  if (!steps.runRoot) co_return;
  std::exception_ptr error;
  try {
    steps.runRoot();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kZoneClass, kZoneMethod);
}
