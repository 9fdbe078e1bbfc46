#include "app/gui/startup_failure_window.h"

#include <QQmlApplicationEngine>
#include <QUrl>

#include <exception>

#include "app/startup/startup_logging.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/localization.h"

namespace {

// The root view loads the interface language; when it failed before that,
// the window loads it itself.
void ensureLanguage() {
  if (!AppLocalizations::instance().language().isEmpty()) return;
  try {
    Localization localization;
  } catch (const std::exception& e) {
    qCWarning(lcAppStartup).noquote() << "the start-up failure window has no language:" << e.what();
  }
}

}  // namespace

StartupFailureWindow::StartupFailureWindow(QString logPath, QObject* parent)
    : QObject(parent), logPath_(std::move(logPath)) {}

StartupFailureWindow::~StartupFailureWindow() = default;

void StartupFailureWindow::show(const QStringList& failures) {
  ensureLanguage();
  const AppLocalizations& texts = AppLocalizations::instance();
  const QString listed = failures.join(QLatin1Char('\n'));
  if (QObject* shown = window()) {
    shown->setProperty("failures", listed);
    QMetaObject::invokeMethod(shown, "show");
    return;
  }
  engine_ = std::make_unique<QQmlApplicationEngine>();
  engine_->setInitialProperties({
      {QStringLiteral("heading"), texts.text(u"startupFailedTitle")},
      {QStringLiteral("failures"), listed},
      {QStringLiteral("logLine"),
       logPath_.isEmpty() ? QString()
                          : texts.format(u"startupFailedLog", {{QStringLiteral("path"), logPath_}})},
      {QStringLiteral("closeLabel"), texts.text(u"startupFailedClose")},
  });
  engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Shell/qml/StartupFailure.qml")));
  if (!window()) qCCritical(lcAppStartup).noquote() << "the start-up failure window did not load:" << listed;
}

QObject* StartupFailureWindow::window() const {
  if (!engine_) return nullptr;
  const auto roots = engine_->rootObjects();
  return roots.isEmpty() ? nullptr : roots.front();
}
