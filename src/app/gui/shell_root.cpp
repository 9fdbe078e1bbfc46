#include "app/gui/shell_root.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include <stdexcept>

#include "app/gui/address_opener.h"
#include "app/gui/inactivity_guard.h"
#include "app/gui/interface_state.h"
#include "app/gui/root_navigation.h"
#include "app/gui/root_scaling.h"
#include "app/gui/shell_dialog_host.h"
#include "app/gui/shell_dialogs.h"
#include "app/gui/shell_side_drawer.h"
#include "app/gui/status_bar_observer.h"
#include "app/gui/velmar_status_bar.h"
#include "app/gui/window_after_frame.h"
#include "app/l10n/locale_utils.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "app/screens/drawer_services.h"
#include "app/screens/screen_registration.h"
#include "core/build/update_version_utils.h"
#include "domain/settings/ui_bloc.h"
#include "platform/window_mode/system_bars.h"
#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/localization.h"
#include "core/status/bottom_status_bar_stream.h"
#include "core/status/upper_status_bar_notifications_stream.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "display/kiosk/kiosk_screens.h"
#include "domain/navigation/work_routes.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/settings/exit_to_pin_utils.h"
#include "domain/settings/inactivity_timer_utils.h"
#include "domain/settings/setting_access.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/qml_import_path.h"

namespace {

// The PIN screen's next sign-in skips the full synchronisation: the
// employee only stepped away. No dialog of the pages left stays over it.
QCoro::Task<> signOutToPin(AppRouter* router, ShellDialogHost* dialogs) {
  dialogs->dismissAll();
  if (NavigationUtils::hooks().skipNextPinSync) NavigationUtils::hooks().skipNextPinSync();
  co_await NavigationUtils::popToAuthPin(*router);
  router->pop();
}

// The workplace and employee languages, read from the settings and written
// back through the back office.
LocaleUtils::Services localeServices() {
  LocaleUtils::Services s;
  s.readSetting = [](QString key) -> QCoro::Task<QString> {
    const std::optional<CBaseConfig> row = co_await SettingAccess::workplace(std::move(key));
    co_return row ? row->keyValue : QString();
  };
  s.readSettingRow = [](QString key) { return SettingAccess::workplace(std::move(key)); };
  s.createSetting = [](QString key, QString value) {
    return SettingAccess::createSetting(std::move(key), std::move(value));
  };
  s.updateSetting = [](CBaseConfig row) { return SettingAccess::updateSetting(std::move(row)); };
  s.pullBaseConfig = [] { return SettingAccess::pullBaseConfig(); };
  return s;
}

// The interface machine of this device; the newer build is asked of the
// update service once start-up has registered it.
UIBloc::Services shellUiServices(ServiceRegistry& registry) {
  UIBloc::Services services = UIBloc::localServices();
  services.newerBuild = [&registry]() -> QCoro::Task<std::optional<QString>> {
    if (!registry.isRegistered<UpdateVersionUtils>()) co_return std::nullopt;
    const std::shared_ptr<UpdateVersionUtils> updates = registry.get<UpdateVersionUtils>();
    co_return co_await updates->init();
  };
  return services;
}


// What code outside the root view reaches of it, for as long as it lives.
template <typename T>
void lendTo(ServiceRegistry& registry, QPointer<ShellRoot> root, std::shared_ptr<T> (*of)(ShellRoot&)) {
  registry.registerFactory<T>([root, of]() {
    if (!root) throw std::logic_error("the root view is gone");
    return of(*root);
  });
}

}  // namespace

ShellRoot::ShellRoot(ServiceRegistry& registry, QObject* parent)
    : ShellRoot(registry, std::make_shared<DesktopAddressOpener>(), parent) {}

ShellRoot::ShellRoot(ServiceRegistry& registry, std::shared_ptr<AddressOpener> opener, QObject* parent)
    : QObject(parent),
      layout_(std::make_unique<VelmarLayoutNotifier>()),
      router_(std::make_unique<AppRouter>([notifier = layout_.get()] { return notifier->value(); })),
      dialogs_(std::make_shared<ShellDialogs>()),
      dialogHost_(std::make_shared<ShellDialogHost>([this] { return engine_ && window(); })),
      locale_(std::make_shared<LocaleUtils>(nullptr, localeServices())),
      ui_(std::make_shared<UIBloc>(shellUiServices(registry))),
      opener_(std::move(opener)),
      statusBar_(std::make_unique<VelmarStatusBar>(opener_)),
      observer_(std::make_unique<StatusBarObserver>(*router_)),
      // The engine's parent is how the QML singletons find their root view.
      engine_(std::make_unique<QQmlApplicationEngine>(this)) {
  setAppRouter(router_.get());
  payments_ = registerScreens(*router_, registry);
  // The drawer takes the employee form while an employee is signed in.
  sideDrawer_ = std::make_shared<ShellSideDrawer>(QString::fromLatin1(kSideDrawerQml), [] {
    const std::optional<QString> id = EmployeeUtils::instance().employeeId();
    return id && !id->isEmpty() && *id != QLatin1String("0");
  });
  sideDrawer_->setMaker(makeDrawerControllers(drawerScreenServices(registry, *router_, *sideDrawer_)));
  // Where the edition has the full-screen menu, every screen's menu button
  // leads there, also on the pages that know only the side drawer.
  sideDrawer_->setMenuPage([router = router_.get()] {
    if (InterfaceState::shownEdition().menu != EditionMenu::vantorMenu) return false;
    spawnGuarded(
        [router]() -> QCoro::Task<> {
          co_await router->replace(routeTo(VantorMenuEmployeeRouteArgs::withParts(true, false)));
        },
        QStringLiteral("ShellRoot"), QStringLiteral("openMenu"));
    return true;
  });
  // What code outside the screens opens the terminal payment screen with.
  // The root view exists before start-up has registered the use cases, so
  // the payment devices are looked up when a payment asks for them.
  std::weak_ptr<CheckoutTerminal> payments = payments_;
  registry.registerFactory<CheckoutTerminal>([payments]() {
    std::shared_ptr<CheckoutTerminal> held = payments.lock();
    if (!held) throw std::logic_error("the root view that opens the terminal screen is gone");
    return held;
  });
  registerProviderDialogs(registry);
  const QPointer<ShellRoot> self(this);
  lendTo<Localization>(registry, self, [](ShellRoot& root) { return root.localization(); });
  lendTo<LocaleUtils>(registry, self, [](ShellRoot& root) { return root.locale_; });
  lendTo<UIBloc>(registry, self, [](ShellRoot& root) { return root.ui_; });
  lendTo<SideDrawer>(registry, self,
                     [](ShellRoot& root) { return std::shared_ptr<SideDrawer>(root.sideDrawer_); });
  // The order engine's check waits for the frame of this window.
  registry.registerSingleton<AfterFramePort>(std::make_shared<WindowAfterFrame>(
      [self]() -> QQuickWindow* { return self ? qobject_cast<QQuickWindow*>(self->window()) : nullptr; }));
  uiFollowing_ = ui_->onState([self](const UIState& state) {
    InterfaceState::instance().follow(state);
    // The PIN screen options decide whether the system bars stay.
    if (self && state.showTapBar) SystemBars::apply(self->window(), *state.showTapBar);
  });
  AppDialogs::install(dialogs_);
  accessPin_ = rootAccessPinDialog();
  AccessPinUtils::instance().setDialog(accessPin_);
  AppRouter* router = router_.get();
  connect(layout_.get(), &VelmarLayoutNotifier::layoutChanged, this, [router] {
    spawnGuarded([router]() { return router->reevaluateGuards(); }, QStringLiteral("ShellRoot"),
                 QStringLiteral("layoutChanged"));
  });
  connect(router, &AppRouter::changed, this, &ShellRoot::followRouter);
  // The drawer belongs to the page it opened on.
  connect(router, &AppRouter::changed, sideDrawer_.get(), [drawer = sideDrawer_.get()] { drawer->close(); });
  connect(observer_.get(), &StatusBarObserver::routeNameChanged, this, &ShellRoot::topBarChanged);
  connect(&InterfaceState::instance(), &InterfaceState::changed, this, &ShellRoot::topBarChanged);
  KitTheme::instance().follow(&InterfaceState::instance());
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(application, &QGuiApplication::applicationStateChanged, this,
            &ShellRoot::applicationStateChanged);
  }
}

ShellRoot::ShellRoot(QObject* parent) : ShellRoot(ServiceRegistry::instance(), parent) {}

ShellRoot::~ShellRoot() {
  guard_.reset();
  uiFollowing_.cancel();
  locale_->setLocalization(nullptr);
  BottomStatusBarStream::instance().close();
  engine_.reset();
  controller_.reset();
  parked_.clear();
  if (AppDialogs::current() == dialogs_.get()) AppDialogs::install(nullptr);
  if (AccessPinUtils::instance().dialog() == accessPin_) AccessPinUtils::instance().setDialog(nullptr);
  if (appRouter() == router_.get()) setAppRouter(nullptr);
}

std::shared_ptr<Localization> ShellRoot::localization() {
  if (!localization_) {
    localization_ = std::make_shared<Localization>();
    locale_->setLocalization(localization_.get());
  }
  return localization_;
}

void ShellRoot::show() {
  localization();
  followRouter();
  startGuard();
  // The bottom bar is part of every page from here on.
  BottomStatusBarStream::instance().open();
  addModuleImportPath(*engine_);
  // Pictures from the web are kept on disk between showings.
  engine_->setNetworkAccessManagerFactory(&kioskPictureCache());
  engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Shell/qml/Main.qml")));
  if (engine_->rootObjects().isEmpty()) throw std::runtime_error("The root view did not load");
}

QObject* ShellRoot::window() const {
  const auto roots = engine_->rootObjects();
  return roots.isEmpty() ? nullptr : roots.front();
}

void ShellRoot::resizeWindow(QSize size) {
  QObject* shown = window();
  if (!shown) return;
  shown->setProperty("width", size.width());
  shown->setProperty("height", size.height());
}

void ShellRoot::moveWindow(QPoint place) {
  QObject* shown = window();
  if (!shown) return;
  shown->setProperty("x", place.x());
  shown->setProperty("y", place.y());
}

ShellRoot* ShellRoot::of(QQmlEngine* engine) {
  return engine ? qobject_cast<ShellRoot*>(engine->parent()) : nullptr;
}

// A new page gets a new controller; the old one goes once the old page,
// which may still read it while QML replaces it, is gone.
void ShellRoot::followRouter() {
  const QString screen = router_->currentScreen();
  const QVariantMap arguments = router_->currentArguments();
  const quint64 serial = router_->currentSerial();
  if (screen == screen_ && arguments == arguments_ && (controller_ || screen.isEmpty())) {
    serial_ = serial;
    return;
  }
  if (controller_) {
    if (serial_ != 0 && router_->rootStackHolds(serial_))
      parked_[serial_] = std::move(controller_);
    else
      controller_.release()->deleteLater();
  }
  for (auto it = parked_.begin(); it != parked_.end();) {
    if (router_->rootStackHolds(it->first)) {
      ++it;
      continue;
    }
    it->second.release()->deleteLater();
    it = parked_.erase(it);
  }
  serial_ = serial;
  if (!componentError_.isEmpty()) {
    componentError_.clear();
    emit componentErrorChanged();
  }
  screen_ = screen;
  arguments_ = arguments;
  if (auto kept = parked_.find(serial); kept != parked_.end()) {
    controller_ = std::move(kept->second);
    parked_.erase(kept);
    emit screenChanged();
    return;
  }
  try {
    std::unique_ptr<QObject> made = router_->currentController();
    // Making a controller may navigate at once (the sign-in, verifying what
    // the device holds, opens the partner portal): the page opened meanwhile
    // is followed with a controller of its own, never with this one.
    if (router_->currentScreen() != screen) {
      if (made) made.release()->deleteLater();
      followRouter();
      return;
    }
    controller_ = std::move(made);
  } catch (...) {
    // The page shows its path instead; the failure goes to the error log.
    spawnGuarded(
        [error = std::current_exception()]() -> QCoro::Task<> {
          std::rethrow_exception(error);
          co_return;
        },
        QStringLiteral("ShellRoot"), QStringLiteral("followRouter"));
  }
  emit screenChanged();
}

bool ShellRoot::showTopBar() const {
  return StatusBarObserver::showsTopBar(observer_->routeName(), InterfaceState::instance().customerDisplay());
}

BottomStatusBarStream* ShellRoot::bottomStatus() const {
  return &BottomStatusBarStream::instance();
}

UpperStatusBarNotificationsStream* ShellRoot::notifications() const {
  return &UpperStatusBarNotificationsStream::instance();
}

InterfaceState* ShellRoot::interfaceState() const {
  return &InterfaceState::instance();
}

void ShellRoot::startGuard() {
  AppRouter* router = router_.get();
  InactivityGuard::Deps deps;
  deps.timeoutSeconds = [] { return AppSettings::inactivityTimer().seconds(); };
  deps.employeeId = []() -> QCoro::Task<std::optional<QString>> {
    co_return EmployeeUtils::instance().employeeId();
  };
  deps.routeActive = [router](const QString& name) {
    return router->stackContains(name) || router->isRouteActive(name);
  };
  ShellDialogHost* dialogs = dialogHost_.get();
  deps.signOut = [router, dialogs]() { return signOutToPin(router, dialogs); };
  guard_ = std::make_unique<InactivityGuard>(deps);
  QCoreApplication::instance()->installEventFilter(guard_.get());
  guard_->restart();
}

void ShellRoot::restartApp() {
  startGuard();
  ++rebuildKey_;
  emit rebuilt();
}

double ShellRoot::designScale(double width, double height) const {
  return RootScaling::scale(QSizeF(width, height));
}

void ShellRoot::leavePlaceholder() {
  if (router_->back()) return;
  AppRouter* router = router_.get();
  spawnGuarded([router] { return NavigationUtils::popToAuthPin(*router); }, QStringLiteral("MainApp"),
               QStringLiteral("leavePlaceholder"));
}

void ShellRoot::reportComponentError(const QString& summary) {
  componentError_ = summary;
  emit componentErrorChanged();
  spawnGuarded(
      [summary]() {
        return ExceptionUtils::logRuntime(summary, QString(), QStringLiteral("MainApp"),
                                          QStringLiteral("ErrorWidget.builder"));
      },
      QStringLiteral("MainApp"), QStringLiteral("ErrorWidget.builder"));
}

void ShellRoot::applicationStateChanged(Qt::ApplicationState state) {
  const bool paused = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
  AppRouter* router = router_.get();
  const auto active = [router](const QString& name) {
    return router->isRouteActive(name) || router->stackContains(name);
  };
  const QString token = SharedDB::instance().read(QStringLiteral("token")).value_or(QString());
  if (!RootNavigation::pauseReturnsToPin(paused, AppSettings::exitToPin().exitToPin(), token, active)) return;
  spawnGuarded([router]() { return NavigationUtils::popToAuthPin(*router); }, QStringLiteral("MainApp"),
               QStringLiteral("didChangeAppLifecycleState"));
}
