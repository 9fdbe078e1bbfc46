#include "app/screens/drawer_services.h"

#include "app/screens/shell_screen_ports.h"
#include "app/screens/employee_machines.h"
#include "display/area_constructor/area_constructor_screens.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/gui/interface_state.h"
#include "app/router/app_dialogs.h"
#include "app/l10n/locale_utils.h"
#include "app/gui/shell_dialog_host.h"
#include "app/navigation/navigation_utils.h"
#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "app/router/app_router.h"
#include "app/screens/settings_screen_services.h"
#include "app/screens/employee_machines.h"
#include "app/startup/old_platform_info.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "core/build/build_utils.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/localization.h"
#include "core/storage/preference_store.h"
#include "core/utils/employee_utils.h"
#include "data/repositories/db_repository.h"
#include "display/access_pin/access_pin_screens.h"
#include "display/area_constructor/area_constructor_screens.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "domain/navigation/drawer_order_bloc.h"
#include "domain/navigation/payment_routes.h"
#include "domain/order/order_bloc.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/navigation/settings_result.h"
#include "domain/navigation/work_routes.h"
#include "domain/settings/setting_access.h"
#include "domain/usecases/app_store/get_local_installed_apps.h"
#include "domain/usecases/staff/change_access_pin.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

bool drawerHasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// The device's machine of type T, or none while the shell cannot make it
// yet (before start-up registered what it is made from): the drawer then
// opens with what it knows.
template <typename T>
std::shared_ptr<T> drawerDeviceMachine() {
  try {
    return BlocUtils::field<T>(BlocUtils::Scope::device);
  } catch (const std::exception& error) {
    qWarning("The drawer opens without a state machine: %s", error.what());
    return nullptr;
  }
}

// Closed only while clocking in is a condition of work and the employee,
// whose clock rows have been read, is not working.
bool drawerClockGate() {
  const std::shared_ptr<ClockTimeBloc> clock = drawerDeviceMachine<ClockTimeBloc>();
  if (!clock) return true;
  const ClockTimeState& state = clock->state();
  const bool idle =
      state.clockStatus == ClockTimeStatus::clockedOut || state.clockStatus == ClockTimeStatus::breakIn;
  return DrawerEntryRules::clockGateOpen(ApplicationRights::posInterfaceClocktime.edit,
                                         state.status == ClockTimeBlocStatus::completed, idle);
}

DrawerController::Facts drawerFacts(bool employeeMode) {
  const DrawerInfo& info = AppSettings::drawer();
  DrawerController::Facts facts;
  facts.employeeMode = employeeMode;
  if (info.employee) facts.employeeName = info.employee->fio;
  if (info.workplace) facts.workplaceName = info.workplace->name;
  facts.login = info.login;
  facts.isServer = info.isServer;
  facts.isClient = info.isClient;
  if (const std::shared_ptr<AuthPinBloc> pin = drawerDeviceMachine<AuthPinBloc>()) {
    facts.hasSalesPoint = drawerHasText(pin->salesPointId());
    facts.conditions.atWorkplace = facts.hasSalesPoint && drawerHasText(pin->workplaceId());
  }
  facts.customerScreenInDrawer = AppSettings::customerScreen().showInDrawer();
  facts.partnerSignedIn = DrawerInfo::getIsMerchantLogin();
  const PreferenceStore& store = PreferenceStore::instance();
  facts.conditions.accountOnly = store.text(QStringLiteral("apid")).isEmpty() &&
                                 store.text(QStringLiteral("wpid")).isEmpty();
  facts.conditions.edition = InterfaceState::instance().edition();
  facts.conditions.clockGateOpen = !employeeMode || drawerClockGate();
  facts.buildVersion = BuildUtils::buildVersion();
  facts.buildDate = BuildUtils::buildDate();
  facts.lastSyncTime = OldPlatformInfo().lastSyncTime();
  return facts;
}

// Waits for the settings page opened from the drawer to close; true when it
// closed with an accepted change. A parameter, not a capture, keeps the
// router reachable while it waits.
QCoro::Task<bool> drawerSettingsAccepted(AppRouter* router) {
  SettingsResult::take();
  co_await router->navigator().closed(QString::fromLatin1(SettingsRouteArgs::kRoute));
  co_return SettingsResult::take();
}

// The account sign-out asks for the settings right, as on the sign-in
// screen, then signs the terminal out of the account as the account page
// does: only going back to the sign-in left the token, so the next start
// signed in again.
void accountSignOut(ServiceRegistry& registry, AppRouter* shown, QString owner, QString method) {
  spawnGuarded(
      [&registry, shown]() -> QCoro::Task<> {
        if (!co_await AccessPinUtils::instance().showAccessToFeatureDialog(
                {&ApplicationRights::posInterfaceSettings})) {
          co_return;
        }
        co_await AccountSignOut::run(accountSignOutSteps(registry, shown));
      },
      std::move(owner), std::move(method));
}

// The drawer's ports but the drawer itself, which the Vantor menu shares.
DrawerController::Services drawerPorts(ServiceRegistry& registry, AppRouter* shown) {
    DrawerController::Services d;
    d.navigator = &shown->navigator();
    d.accessPin = &AccessPinUtils::instance();
    if (registry.isRegistered<DBRepository>()) {
      d.installedApps = std::make_shared<GetLocalInstalledApps>(registry.get<DBRepository>());
    }
    d.saveLastScreen = [](QString screen) {
      spawnGuarded([screen] { return NavigationUtils::saveLastNavigation(screen); },
                   QStringLiteral("DrawerController"), QStringLiteral("saveLastNavigation"));
    };
    d.exitToPin = [shown] {
      spawnGuarded([shown] { return NavigationUtils::popToAuthPin(*shown); }, QStringLiteral("DrawerController"),
                   QStringLiteral("exit"));
    };
    d.changePin = [&registry, shown] {
      if (!registry.isRegistered<ChangeAccessPin>()) return;
      ChangeAccessPinFlow::Ports ports;
      const std::shared_ptr<ChangeAccessPin> change = registry.get<ChangeAccessPin>();
      ports.change = [change](ChangeAccessPinEvent event) { return change->handle(std::move(event)); };
      ports.dialogHost = &ShellDialogHost::current;
      ports.showError = [](const QString& text) {
        if (KitDialogHost* host = ShellDialogHost::current()) {
          host->raise(std::make_shared<KitAlertDialog>(AppLocalizations::instance().text(u"statusError"), text,
                                                       AppLocalizations::instance().text(u"kitDialogsOk"), true));
        }
      };
      ports.backToPin = [shown] {
        spawnGuarded([shown] { return NavigationUtils::popToAuthPin(*shown); }, QStringLiteral("DrawerController"),
                     QStringLiteral("changePin"));
      };
      spawnGuarded(
          [ports]() { return askAndChangeOwnPin(AccessPinUtils::instance().dialog(), ports); },
          QStringLiteral("DrawerController"), QStringLiteral("changePin"));
    };
    // Both go to the PIN machine, which reports a failure with error reports off.
    d.sync = [](bool full) {
      const std::shared_ptr<AuthPinBloc> pin = drawerDeviceMachine<AuthPinBloc>();
      if (!pin) return;
      if (full) {
        pin->add(EventFullSynced{});
      } else {
        pin->add(EventSynced{false});
      }
    };
    // Called once the settings page is open: its answer counts once it is gone.
    d.settingsAccepted = [shown] { return drawerSettingsAccepted(shown); };
    d.changeLanguage = [&registry](QString code) {
      std::shared_ptr<Localization> localization =
          registry.isRegistered<Localization>() ? registry.get<Localization>() : nullptr;
      std::shared_ptr<LocaleUtils> locale = registry.isRegistered<LocaleUtils>() ? registry.get<LocaleUtils>() : nullptr;
      spawnGuarded(
          [localization, locale, code]() -> QCoro::Task<> {
            if (localization) co_await localization->setLocale(code);
            if (locale) co_await locale->saveEmployeeLocale(code);
          },
          QStringLiteral("DrawerController"), QStringLiteral("changeLanguage"));
    };
    d.offeredInDrawer = [](QString key) -> QCoro::Task<bool> {
      const std::optional<CBaseConfig> row = co_await SettingAccess::workplace(std::move(key));
      if (!row) co_return false;
      const Json options = json::parseOrNull(row->keyValue);
      co_return options.is_object() && options.value("show_in_drawer", Json()) == Json("1");
    };
    d.switchMode = [](QString mode) {
      EmployeeUtils::instance().setEmployee(QStringLiteral("0"));
      PreferenceStore::instance().set(QStringLiteral("lastNavigate"), json::utf8(mode));
    };
    // The account sign-out asks for the settings right, as on the sign-in screen.
    d.logOut = [&registry, shown] {
      accountSignOut(registry, shown, QStringLiteral("DrawerController"), QStringLiteral("logOut"));
    };
    return d;
}

}  // namespace

DrawerScreenServices drawerScreenServices(ServiceRegistry& registry, AppRouter& router, SideDrawer& drawer) {
  DrawerScreenServices s;
  s.facts = &drawerFacts;
  AppRouter* shown = &router;
  s.services = [&registry, shown, &drawer] {
    DrawerController::Services d = drawerPorts(registry, shown);
    d.drawer = &drawer;
    return d;
  };
  s.yorv = [&registry, shown, &drawer]() -> std::unique_ptr<YorvDrawerController> {
    if (InterfaceState::instance().edition() != AppInterface::yorv) return nullptr;
    const DrawerInfo& info = AppSettings::drawer();
    const QString current = shown->navigator().currentName();
    YorvDrawerController::Facts f;
    f.dining = current == QLatin1String("TablesRoute") || current == QLatin1String("IAreaConstructorRoute");
    f.partnerToken = DrawerInfo::getIsMerchantLogin();
    f.taxesVisible = ApplicationRights::sNdsType.view;
    if (!info.login.isEmpty()) f.login = info.login;
    if (info.workplace) f.workplace = info.workplace->name;
    f.versionLine = AppLocalizations::instance().format(
        u"yorvDrawerVersionLine",
        {{QStringLiteral("version"), BuildUtils::buildVersion()}, {QStringLiteral("date"), BuildUtils::buildDate()}});
    YorvDrawerController::Services y;
    y.navigator = &shown->navigator();
    y.drawer = &drawer;
    y.baseline = drawerDeviceMachine<DrawerOrderBloc>();
    y.dialogHost = &ShellDialogHost::current;
    y.order = [shown]() -> std::optional<YorvDrawerOrder> {
      // Only the register's drawer reads its order.
      if (shown->navigator().currentName() != QLatin1String("OrderRoute")) return std::nullopt;
      const OrderLoaded* loaded = BlocUtils::field<OrderBloc>()->state().as<OrderLoaded>();
      if (!loaded) return std::nullopt;
      return YorvDrawerOrder{loaded->dOrder.idout.has_value() && !loaded->dOrder.idout->isEmpty(),
                             loaded->dOrder.totalsum, loaded->isChanged};
    };
    y.routeOf = [](YorvDrawerController::Entry entry) -> std::optional<PageRouteInfo> {
      using Entry = YorvDrawerController::Entry;
      switch (entry) {
        case Entry::home: return PageRouteInfo(routeTo(YirvMainMenuPage{}));
        case Entry::viewFloorPlan:
        case Entry::yorvDining: return PageRouteInfo(routeTo(TablesRouteArgs{}));
        case Entry::editFloorPlan: return PageRouteInfo(routeTo(IAreaConstructorPage{}));
        case Entry::reg: {
          OrderRouteArgs args;
          args.navigateTo = NavigateTo::order;
          return PageRouteInfo(routeTo(args));
        }
        case Entry::orders: return PageRouteInfo(routeTo(OrderListRouteArgs{}));
        case Entry::transactions: return PageRouteInfo(routeTo(TransactionsRouteArgs{}));
        case Entry::taxesAndFees: return PageRouteInfo(QStringLiteral("TaxesAndFeesWrapperRoute"));
        case Entry::settings: return PageRouteInfo(routeTo(SettingsRouteArgs{}));
        case Entry::help: return PageRouteInfo(QStringLiteral("YirvHelpRoute"));
        default: return std::nullopt;
      }
    };
    y.leaveFloorPlan = areaConstructorLeaveTest(ShellScreenPorts::of(registry, *shown), areaConstructorLinks());
    y.popToAuthPin = [shown] {
      spawnGuarded([shown] { return NavigationUtils::popToAuthPin(*shown); }, QStringLiteral("YorvDrawerController"),
                   QStringLiteral("logout"));
    };
    // As the main drawer's account sign-out: behind the settings right.
    y.accountLogOut = [&registry, shown] {
      accountSignOut(registry, shown, QStringLiteral("YorvDrawerController"), QStringLiteral("accountLogOut"));
    };
    y.copyToClipboard = [](const QString& text) {
      if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    };
    y.showMessage = [](const QString& text) {
      if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showMessage(QString(), text);
    };
    return std::make_unique<YorvDrawerController>(std::move(f), std::move(y));
  };
  return s;
}

VantorMenuScreenServices vantorMenuScreenServices(ServiceRegistry& registry, AppRouter& router) {
  VantorMenuScreenServices s;
  s.facts = [](bool headerFlag) {
    const DrawerInfo& info = AppSettings::drawer();
    VantorMenuController::Facts f;
    f.conditions = [] {
      VantorMenuConditions c;
      c.clockGateOpen = drawerClockGate();
      if (const std::shared_ptr<AuthPinBloc> pin = drawerDeviceMachine<AuthPinBloc>()) {
        c.atWorkplace = drawerHasText(pin->salesPointId()) && drawerHasText(pin->workplaceId());
      }
      return c;
    };
    f.headerFlag = headerFlag;
    if (info.employee) {
      f.fullName = info.employee->fio;
      f.position = info.employee->position;
    }
    if (info.workplace) f.workplace = info.workplace->name;
    f.login = info.login;
    return f;
  };
  AppRouter* shown = &router;
  s.services = [&registry, shown] {
    VantorMenuController::Services v;
    v.drawer = drawerPorts(registry, shown);
    v.pinReset = [] {
      if (const std::shared_ptr<AuthPinBloc> pin = drawerDeviceMachine<AuthPinBloc>()) pin->add(AuthPinReset{});
    };
    v.switchUser = [shown] {
      if (NavigationUtils::hooks().deliveryStopTimer) NavigationUtils::hooks().deliveryStopTimer();
      spawnGuarded([shown] { return NavigationUtils::popToAuthPin(*shown); }, QStringLiteral("VantorMenuEmployeeScreen"),
                   QStringLiteral("switchUser"));
    };
    return v;
  };
  return s;
}
