/*
 * Brings the process up as one of two programs, chosen from the command line: the CFD, which shows
 * its window and enters the event loop at once, or the terminal, whose start-up steps run as a
 * coroutine started from that loop. The platform variable and the web engine come before the
 * application object, and the log is installed before the windows of either branch. The shell and
 * the failure window stay on main's stack until the loop returns, since the steps refer to them.
 */
#include <QDebug>
#include <QTimer>

#include <memory>

#ifdef VELMAR_HAS_WEBENGINE
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

#include <qcoro/qcorotask.h>

#include "app/gui/cfd_root.h"
#include "app/gui/guarded_application.h"
#include "app/gui/shell_root.h"
#include "app/gui/startup_failure_window.h"
#include "app/logging/log_file.h"
#include "app/registry/configure_dependencies.h"
#include "app/startup/app_startup.h"
#include "app/startup/cfd_app.h"
#include "app/startup/entry_point.h"
#include "app/startup/guarded_zone.h"
#include "platform/print_bridge/process_print_bridge_launcher.h"
#include "ui_kit/theme/velmar_font_loader.h"
#include "ui_kit/web/kit_web_address.h"

namespace {

// The steps are taken by value, so they live in the coroutine's frame: the timer callback that
// starts it returns at the first suspension and does not wait for the end.
QCoro::Task<> startTerminal(AppStartup::Steps steps, bool quitAfterStart) {
  co_await AppStartup::run(std::move(steps));
  if (quitAfterStart) QCoreApplication::quit();
}

int runCfd(GuardedApplication& app, bool quitAfterStart) {
  qDebug() << "CFDApp start";
  CfdRoot root;
  root.show(QString::fromLatin1(CfdApp::kInitialRoute));
  // A quit() called before exec() would do nothing, so it is queued for the first turn of the
  // loop.
  if (quitAfterStart) QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Without a display the terminal still runs, offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    // Has to happen before the application object exists, because its constructor loads the
    // platform plugin. A platform chosen from outside is left alone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
#ifdef VELMAR_HAS_WEBENGINE
  // The mini app host's web view: Qt WebEngine is started before the
  // application object (it shares the OpenGL contexts).
  QtWebEngineQuick::initialize();
  KitWebAddress::setEngineStarted(true);
#endif
  GuardedApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Velmar"));
  QCoreApplication::setApplicationName(QStringLiteral("velmar-pos"));
  const bool quitAfterStart = app.arguments().contains(QStringLiteral("--quit-after-start"));

  const EntryPoint entry = entryPointFromArguments(app.arguments());
  if (entry == EntryPoint::cfd) {
    LogFile::install(LogFile::defaultPath(logName(entry)));
    return runCfd(app, quitAfterStart);
  }
  prepareEntryPoint(entry);

  GuardedZone::installTerminateHandler();
  GuardedZone::silenceDebugOutput();
  // In front of the silenced console: the file keeps the debug lines too.
  LogFile::install(LogFile::defaultPath(logName(entry)));
  ShellRoot root;
  StartupFailureWindow failureWindow(LogFile::path());
  AppStartup::Steps steps = AppStartup::terminalSteps(
      []() { return configureDependencies(); }, std::make_shared<ProcessPrintBridgeLauncher>(),
      [&root, window = windowSizeFromArguments(app.arguments()),
       place = windowPositionFromArguments(app.arguments())] {
        // The window is shown first; size and position are then applied only if the arguments gave
        // them.
        root.show();
        if (window) root.resizeWindow(*window);
        if (place) root.moveWindow(*place);
      });
  steps.loadFonts = [] { return VelmarFontLoader::loadFontFamilies(); };
  steps.showFailures = [&failureWindow](const QStringList& failures) { failureWindow.show(failures); };
  // Started from the event loop, so that a quit at its end is not lost.
  QTimer::singleShot(0, &app, [steps = std::move(steps), quitAfterStart]() mutable {
    startTerminal(std::move(steps), quitAfterStart);
  });
  return app.exec();
}
