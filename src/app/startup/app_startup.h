#pragma once

#include <QStringList>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class PrintBridgeLauncher;

// The terminal's start-up, in its fixed order. Every step runs guarded: an
// error of any step is logged (class "runZonedGuarded", method "main") and
// the next step runs, so the terminal always comes up. Steps left empty are
// skipped. What failed is also written to the log under "velmar.app.startup"
// and handed to `showFailures`, so that it reaches the screen.
class AppStartup {
 public:
  struct Steps {
    // Answers whether the fonts loaded; its error is logged with the class
    // "main" and the method "VelmarFontLoader.loadFontFamilies".
    std::function<QCoro::Task<bool>()> loadFonts;
    // Not awaited.
    std::function<QCoro::Task<>()> startPrintBridge;
    std::function<QCoro::Task<>()> configureDependencies;
    std::function<QCoro::Task<>()> initBuildInfo;
    std::function<QCoro::Task<>()> initValor;
    std::function<QCoro::Task<>()> initDevice;
    // Not awaited.
    std::function<QCoro::Task<>()> initSunmi;
    // Not awaited.
    std::function<QCoro::Task<>()> initSunmiTsys;
    std::function<QCoro::Task<>()> compose;
    std::function<void()> runRoot;
    // Called after `runRoot` with the text of every failure so far, when
    // there is one, and again with the whole list whenever a step that runs
    // on its own fails later.
    std::function<void(const QStringList& failures)> showFailures;
  };

  // The terminal's own steps: the registry's set-up `configure` (handed in
  // by the entry point, which owns the registry), the build information,
  // the device facts and the print bridge by `bridge`. The payment-device
  // utilities have no device to talk to on this platform and do nothing.
  static Steps terminalSteps(std::function<QCoro::Task<>()> configure, std::shared_ptr<PrintBridgeLauncher> bridge,
                             std::function<void()> runRoot);

  // Never throws.
  static QCoro::Task<> run(Steps steps);
};
