#include "app/startup/app_startup.h"

#include <QDebug>

#include <exception>

#include "app/registry/app_settings.h"
#include "app/registry/register_payment_services.h"
#include "app/startup/guarded_zone.h"
#include "app/startup/startup_logging.h"
#include "core/async/guarded.h"
#include "core/build/build_utils.h"
#include "core/errors/exception_utils.h"
#include "domain/settings/device_utils.h"
#include "platform/print_bridge/print_bridge_launcher.h"

namespace {

const QString kZoneClass = QString::fromLatin1(GuardedZone::kClass);
const QString kZoneMethod = QString::fromLatin1(GuardedZone::kMethod);

// What failed so far. Shared with the steps that run on their own, which may
// fail after the start-up has ended.
struct Failures {
  QStringList texts;
  bool rootRan = false;
  std::function<void(const QStringList&)> show;

  void add(const char* step, std::exception_ptr error) {
    const QString text = ExceptionUtils::describe(error);
    qCWarning(lcAppStartup).noquote() << "the start-up step" << step << "failed:" << text;
    texts << text;
    if (rootRan) showAll();
  }
  void showAll() const {
    if (show && !texts.isEmpty()) show(texts);
  }
};

QCoro::Task<> awaited(const char* name, const std::function<QCoro::Task<>()>& step, Failures& failures) {
  if (!step) co_return;
  std::exception_ptr error;
  try {
    co_await step();
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return;
  failures.add(name, error);
  co_await ExceptionUtils::logRuntime(error, QString(), kZoneClass, kZoneMethod);
}

void detached(const char* name, const std::function<QCoro::Task<>()>& step,
              std::shared_ptr<Failures> failures) {
  if (!step) return;
  spawnGuarded(
      [name, step, failures]() -> QCoro::Task<> {
        std::exception_ptr error;
        try {
          co_await step();
        } catch (...) {
          error = std::current_exception();
        }
        if (!error) co_return;
        failures->add(name, error);
        std::rethrow_exception(error);
      },
      kZoneClass, kZoneMethod);
}

QCoro::Task<> loadFonts(const std::function<QCoro::Task<bool>()>& step, Failures& failures) {
  if (!step) co_return;
  std::exception_ptr error;
  bool loaded = false;
  try {
    loaded = co_await step();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    failures.add("loadFonts", error);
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
  steps.initDevice = []() { return AppSettings::device().init(); };
  steps.compose = []() -> QCoro::Task<> {
    co_await AppSettings::device().getDeviceInfo();
    co_await AppSettings::loadStoredDateAndTimeFormats();
  };
  steps.runRoot = std::move(runRoot);
  return steps;
}

QCoro::Task<> AppStartup::run(Steps steps) {
  auto failures = std::make_shared<Failures>();
  failures->show = std::move(steps.showFailures);
  co_await loadFonts(steps.loadFonts, *failures);
  detached("startPrintBridge", steps.startPrintBridge, failures);
  co_await awaited("configureDependencies", steps.configureDependencies, *failures);
  co_await awaited("initBuildInfo", steps.initBuildInfo, *failures);
  co_await awaited("initValor", steps.initValor, *failures);
  co_await awaited("initDevice", steps.initDevice, *failures);
  detached("initSunmi", steps.initSunmi, failures);
  detached("initSunmiTsys", steps.initSunmiTsys, failures);
  co_await awaited("compose", steps.compose, *failures);
  std::exception_ptr error;
  if (steps.runRoot) {
    try {
      steps.runRoot();
    } catch (...) {
      error = std::current_exception();
    }
  }
  if (error) failures->add("runRoot", error);
  failures->rootRan = true;
  failures->showAll();
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kZoneClass, kZoneMethod);
}
