#include "app/gui/shell_root.h"

#include <QQmlApplicationEngine>
#include <QUrl>

#include <stdexcept>

#include "app/gui/screen_controllers.h"
#include "app/gui/shell_dialogs.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "core/async/guarded.h"
#include "core/l10n/localization.h"
#include "ui_kit/qml_import_path.h"

ShellRoot::ShellRoot(ServiceRegistry& registry, QObject* parent)
    : QObject(parent),
      layout_(std::make_unique<VelmarLayoutNotifier>()),
      router_(std::make_unique<AppRouter>([notifier = layout_.get()] { return notifier->value(); })),
      dialogs_(std::make_shared<ShellDialogs>()),
      controllers_(std::make_unique<ScreenControllers>(registry, router_->navigator(), router_.get())),
      // The engine's parent is how the QML singletons find their root view.
      engine_(std::make_unique<QQmlApplicationEngine>(this)) {
  setAppRouter(router_.get());
  AppDialogs::install(dialogs_);
  AppRouter* router = router_.get();
  connect(layout_.get(), &VelmarLayoutNotifier::layoutChanged, this, [router] {
    spawnGuarded([router]() { return router->reevaluateGuards(); }, QStringLiteral("ShellRoot"),
                 QStringLiteral("layoutChanged"));
  });
  connect(router, &AppRouter::changed, this, &ShellRoot::followRouter);
}

ShellRoot::ShellRoot(QObject* parent) : ShellRoot(ServiceRegistry::instance(), parent) {}

ShellRoot::~ShellRoot() {
  engine_.reset();
  controller_.reset();
  if (AppDialogs::current() == dialogs_.get()) AppDialogs::install(nullptr);
  if (appRouter() == router_.get()) setAppRouter(nullptr);
}

void ShellRoot::show() {
  if (!localization_) localization_ = std::make_unique<Localization>();
  followRouter();
  addModuleImportPath(*engine_);
  engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Shell/qml/Main.qml")));
  if (engine_->rootObjects().isEmpty()) throw std::runtime_error("The root view did not load");
}

QObject* ShellRoot::window() const {
  const auto roots = engine_->rootObjects();
  return roots.isEmpty() ? nullptr : roots.front();
}

ShellRoot* ShellRoot::of(QQmlEngine* engine) { return engine ? qobject_cast<ShellRoot*>(engine->parent()) : nullptr; }

// A new page gets a new controller; the old one goes once the old page,
// which may still read it while QML replaces it, is gone.
void ShellRoot::followRouter() {
  const QString screen = router_->currentScreen();
  const QVariantMap arguments = router_->currentArguments();
  if (screen == screen_ && arguments == arguments_ && (controller_ || screen.isEmpty())) return;
  if (controller_) controller_.release()->deleteLater();
  screen_ = screen;
  arguments_ = arguments;
  try {
    controller_ = controllers_->create(screen, arguments);
  } catch (...) {
    // The page shows its path instead; the failure goes to the error log.
    spawnGuarded([error = std::current_exception()]() -> QCoro::Task<> { std::rethrow_exception(error); co_return; },
                 QStringLiteral("ShellRoot"), QStringLiteral("followRouter"));
  }
  emit screenChanged();
}
