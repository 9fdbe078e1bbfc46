#include "app/gui/shell_root.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

#include <stdexcept>

#include "app/gui/shell_dialogs.h"
#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/localization.h"

ShellRoot::ShellRoot(QObject* parent)
    : QObject(parent),
      layout_(std::make_unique<VelmarLayoutNotifier>()),
      router_(std::make_unique<AppRouter>([notifier = layout_.get()] { return notifier->value(); })),
      dialogs_(std::make_shared<ShellDialogs>()),
      engine_(std::make_unique<QQmlApplicationEngine>()) {
  setAppRouter(router_.get());
  AppDialogs::install(dialogs_);
  AppRouter* router = router_.get();
  connect(layout_.get(), &VelmarLayoutNotifier::layoutChanged, this, [router] {
    spawnGuarded([router]() { return router->reevaluateGuards(); }, QStringLiteral("ShellRoot"),
                 QStringLiteral("layoutChanged"));
  });
}

ShellRoot::~ShellRoot() {
  engine_.reset();
  if (AppDialogs::current() == dialogs_.get()) AppDialogs::install(nullptr);
  if (appRouter() == router_.get()) setAppRouter(nullptr);
}

void ShellRoot::show() {
  if (!localization_) localization_ = std::make_unique<Localization>();
  QQmlContext* context = engine_->rootContext();
  context->setContextProperty(QStringLiteral("L10n"), &AppLocalizations::instance());
  context->setContextProperty(QStringLiteral("appRouter"), router_.get());
  context->setContextProperty(QStringLiteral("layoutNotifier"), layout_.get());
  context->setContextProperty(QStringLiteral("shellDialogs"), dialogs_.get());
  engine_->load(QUrl(QStringLiteral("qrc:/app/gui/qml/Main.qml")));
  if (engine_->rootObjects().isEmpty()) throw std::runtime_error("The root view did not load");
}

QObject* ShellRoot::window() const {
  const auto roots = engine_->rootObjects();
  return roots.isEmpty() ? nullptr : roots.front();
}
