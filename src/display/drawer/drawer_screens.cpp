#include "display/drawer/drawer_screens.h"

#include "core/async/guarded.h"
#include "display/drawer/drawer_logging.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/build/build_utils.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/db_repository.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "domain/navigation/delivery_routes.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "domain/navigation/drawer_order_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/settings_result.h"
#include "domain/navigation/work_routes.h"
#include "domain/order/order_bloc.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/customer_screen_utils.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/setting_access.h"
#include "domain/usecases/app_store/get_local_installed_apps.h"

DrawerControllerMaker makeDrawerControllers(DrawerScreenServices services) {
  return [services = std::move(services)](bool employeeMode) -> std::unique_ptr<QObject> {
    auto controller = std::make_unique<DrawerController>(services.facts(employeeMode), services.services());
    DrawerController* shown = controller.get();
    if (employeeMode && services.yorv) controller->setYorv(services.yorv());
    spawnGuarded([shown] { return shown->loadInstalledApps(); }, lcDisplayDrawer(),
                 QStringLiteral("DrawerController"), QStringLiteral("loadInstalledApps"));
    spawnGuarded([shown] { return shown->loadServerOptions(); }, lcDisplayDrawer(),
                 QStringLiteral("DrawerController"), QStringLiteral("loadServerOptions"));
    return controller;
  };
}

namespace {

bool drawerHasText(const std::optional<QString>& text) {
  return text && !text->isEmpty();
}

}  // namespace

bool drawerClockGate(ScreenPorts& ports) {
  const std::shared_ptr<ClockTimeBloc> clock = drawerDeviceMachine<ClockTimeBloc>(ports);
  if (!clock) return true;
  const ClockTimeState& state = clock->state();
  const bool idle =
      state.clockStatus == ClockTimeStatus::clockedOut || state.clockStatus == ClockTimeStatus::breakIn;
  return DrawerEntryRules::clockGateOpen(ApplicationRights::posInterfaceClocktime.edit,
                                         state.status == ClockTimeBlocStatus::completed, idle);
}

bool drawerCustomerScreenOffered(ScreenPorts& ports) {
  const std::shared_ptr<AuthPinBloc> pin = drawerDeviceMachine<AuthPinBloc>(ports);
  return pin && drawerHasText(pin->salesPointId()) && ports.settings().customerScreen.showInDrawer();
}

namespace {

DrawerController::Facts drawerFacts(ScreenPorts& ports, const DrawerLinks& links, bool employeeMode) {
  const DrawerInfo& info = ports.settings().drawer;
  DrawerController::Facts facts;
  facts.employeeMode = employeeMode;
  if (info.employee) facts.employeeName = info.employee->fio;
  if (info.workplace) facts.workplaceName = info.workplace->name;
  facts.login = info.login;
  facts.isServer = info.isServer;
  facts.isClient = info.isClient;
  if (const std::shared_ptr<AuthPinBloc> pin = drawerDeviceMachine<AuthPinBloc>(ports)) {
    facts.hasSalesPoint = drawerHasText(pin->salesPointId());
    facts.conditions.atWorkplace = facts.hasSalesPoint && drawerHasText(pin->workplaceId());
  }
  facts.customerScreenInDrawer = ports.settings().customerScreen.showInDrawer();
  facts.partnerSignedIn = DrawerInfo::getIsMerchantLogin();
  facts.conditions.accountOnly = links.accountOnly && links.accountOnly();
  facts.conditions.edition = ports.edition();
  Navigator* navigator = &ports.navigator();
  facts.conditions.opensScreen = [navigator](const QString& name) { return navigator->opensScreen(name); };
  facts.conditions.clockGateOpen = !employeeMode || drawerClockGate(ports);
  facts.conditions.serverAway = links.serverAway && links.serverAway();
  facts.buildVersion = BuildUtils::buildVersion();
  facts.buildDate = BuildUtils::buildDate();
  if (links.lastSyncTime) facts.lastSyncTime = links.lastSyncTime();
  return facts;
}

// Waits for the settings page opened from the drawer to close; true when it
// closed with an accepted change. A parameter, not a capture, keeps the
// router reachable while it waits.
QCoro::Task<bool> drawerSettingsAccepted(Navigator* navigator) {
  SettingsResult::take();
  co_await navigator->closed(QString::fromLatin1(SettingsRouteArgs::kRoute));
  co_return SettingsResult::take();
}

}  // namespace

// The drawer's ports but the drawer itself, which the Vantor menu shares.
DrawerController::Services drawerPorts(ScreenPorts& ports, const DrawerLinks& links) {
  DrawerController::Services d;
  d.navigator = &ports.navigator();
  d.accessPin = &ports.accessPin();
  if (ports.offers<DBRepository>()) {
    d.installedApps = std::make_shared<GetLocalInstalledApps>(ports.use<DBRepository>());
  }
  d.saveLastScreen = links.saveLastScreen;
  d.exitToPin = [&ports] {
    spawnGuarded([&ports] { return ports.popToAuthPin(); }, QStringLiteral("DrawerController"),
                 QStringLiteral("exit"));
  };
  d.changePin = links.changePin;
  // Both go to the PIN machine, which reports a failure with error reports off.
  d.sync = [&ports](bool full) {
    const std::shared_ptr<AuthPinBloc> pin = drawerDeviceMachine<AuthPinBloc>(ports);
    if (!pin) return;
    if (full) {
      pin->add(EventFullSynced{});
    } else {
      pin->add(EventSynced{false});
    }
  };
  // Called once the settings page is open: its answer counts once it is gone.
  Navigator* navigator = &ports.navigator();
  d.settingsAccepted = [navigator] { return drawerSettingsAccepted(navigator); };
  d.changeLanguage = links.changeLanguage;
  d.offeredInDrawer = [](QString key) -> QCoro::Task<bool> {
    const std::optional<CBaseConfig> row = co_await SettingAccess::workplace(std::move(key));
    if (!row) co_return false;
    const Json options = json::parseOrNull(row->keyValue);
    co_return options.is_object() && options.value("show_in_drawer", Json()) == Json("1");
  };
  d.switchMode = links.switchMode;
  // The account sign-out asks for the settings right, as on the sign-in screen.
  d.logOut = [accountSignOut = links.accountSignOut] {
    if (accountSignOut) accountSignOut(QStringLiteral("DrawerController"), QStringLiteral("logOut"));
  };
  return d;
}

DrawerScreenServices drawerScreenServices(ScreenPorts& ports, SideDrawer& drawer, DrawerLinks links) {
  DrawerScreenServices s;
  s.facts = [&ports, links](bool employeeMode) { return drawerFacts(ports, links, employeeMode); };
  s.services = [&ports, links, &drawer] {
    DrawerController::Services d = drawerPorts(ports, links);
    d.drawer = &drawer;
    return d;
  };
  s.yorv = [&ports, links, &drawer]() -> std::unique_ptr<YorvDrawerController> {
    if (ports.edition().menu != EditionMenu::dravonDrawer) return nullptr;
    const DrawerInfo& info = ports.settings().drawer;
    Navigator* navigator = &ports.navigator();
    const QString current = navigator->currentName();
    YorvDrawerController::Facts f;
    f.dining = current == QLatin1String("TablesRoute") || current == QLatin1String("IAreaConstructorRoute");
    f.partnerToken = DrawerInfo::getIsMerchantLogin();
    YorvDrawerController::readRights(f);
    f.customerScreenOffered = drawerCustomerScreenOffered(ports);
    if (!info.login.isEmpty()) f.login = info.login;
    if (info.workplace) f.workplace = info.workplace->name;
    f.opensScreen = [navigator](const QString& name) { return navigator->opensScreen(name); };
    f.versionLine = AppLocalizations::instance().format(
        u"yorvDrawerVersionLine", {{QStringLiteral("version"), BuildUtils::buildVersion()},
                                   {QStringLiteral("date"), BuildUtils::buildDate()}});
    YorvDrawerController::Services y;
    y.navigator = navigator;
    y.drawer = &drawer;
    y.accessPin = &ports.accessPin();
    y.baseline = drawerDeviceMachine<DrawerOrderBloc>(ports);
    y.dialogHost = ports.dialogHostLookup();
    y.order = [&ports, navigator]() -> std::optional<YorvDrawerOrder> {
      // Only the register's drawer reads its order.
      if (navigator->currentName() != QLatin1String("OrderRoute")) return std::nullopt;
      const OrderLoaded* loaded = ports.machine<OrderBloc>()->state().as<OrderLoaded>();
      if (!loaded) return std::nullopt;
      return YorvDrawerOrder{loaded->dOrder.idout.has_value() && !loaded->dOrder.idout->isEmpty(),
                             loaded->dOrder.totalsum, loaded->isChanged};
    };
    y.routeOf = [](YorvDrawerController::Entry entry) -> std::optional<PageRouteInfo> {
      using Entry = YorvDrawerController::Entry;
      switch (entry) {
        case Entry::home:
          return PageRouteInfo(routeTo(YorvMainMenuPage{}));
        case Entry::viewFloorPlan:
        case Entry::yorvDining:
          return PageRouteInfo(routeTo(TablesRouteArgs{}));
        case Entry::editFloorPlan:
          return PageRouteInfo(routeTo(IAreaConstructorPage{}));
        case Entry::reg: {
          OrderRouteArgs args;
          args.navigateTo = NavigateTo::order;
          return PageRouteInfo(routeTo(args));
        }
        case Entry::viewAllOrders:
        case Entry::orders:
          return PageRouteInfo(routeTo(OrderListRouteArgs{}));
        case Entry::transactions:
          return PageRouteInfo(routeTo(TransactionsRouteArgs{}));
        case Entry::delivery:
          return PageRouteInfo(routeTo(DeliveryPage{}));
        case Entry::orderReady:
          return PageRouteInfo(routeTo(OrderReadyPage{}));
        case Entry::customerScreen:
          return PageRouteInfo(routeTo(CustomerScreenPage{}));
        case Entry::taxesAndFees:
          return PageRouteInfo(QStringLiteral("TaxesAndFeesWrapperRoute"));
        case Entry::tips:
          return PageRouteInfo(QStringLiteral("TipsDashboardRoute"));
        case Entry::menuRotation:
          return PageRouteInfo(QStringLiteral("MenuRotationDashboardRoute"));
        case Entry::paymentTypes:
          return PageRouteInfo(QStringLiteral("TypesOfPaymentsWrapperRoute"));
        case Entry::priceChecker:
          return PageRouteInfo(QStringLiteral("PriceCheckerRoute"));
        case Entry::settings:
          return PageRouteInfo(routeTo(SettingsRouteArgs{}));
        case Entry::help:
          return PageRouteInfo(QStringLiteral("YorvHelpRoute"));
        default:
          return std::nullopt;
      }
    };
    y.switchMode = links.switchMode;
    y.leaveFloorPlan = links.leaveFloorPlan;
    y.popToAuthPin = [&ports] {
      spawnGuarded([&ports] { return ports.popToAuthPin(); }, QStringLiteral("YorvDrawerController"),
                   QStringLiteral("logout"));
    };
    // As the main drawer's account sign-out: behind the settings right.
    y.accountLogOut = [accountSignOut = links.accountSignOut] {
      if (accountSignOut)
        accountSignOut(QStringLiteral("YorvDrawerController"), QStringLiteral("accountLogOut"));
    };
    y.copyToClipboard = [](const QString& text) {
      if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    };
    y.showMessage = [&ports](const QString& text) { ports.showMessage(QString(), text); };
    return std::make_unique<YorvDrawerController>(std::move(f), std::move(y));
  };
  return s;
}
