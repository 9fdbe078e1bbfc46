#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/gui/interface_state.h"
#include "app/router/router_fixture.h"
#include "app/screens/drawer_services.h"
#include "app/screens/shell_screen_ports.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/session_reset.h"
#include "display/drawer/dravon_home/dravon_home_tiles.h"
#include "display/drawer/vantor_menu_screen/vantor_menu_screens.h"
#include "display/drawer/yorv/yorv_drawer.h"
#include "display/recording_side_drawer.h"
#include "display/table_service/quenda/quenda_tables_menus.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "domain/navigation/settings_result.h"
#include "domain/navigation/table_service_routes.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/application_rights.h"
#include "support/wait_bound.h"

namespace {

// The terminal's drawer against the device's real PIN machine.
class DrawerServicesTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    pin = BlocUtils::field<AuthPinBloc>(BlocUtils::Scope::device);
    following = pin->onState([this](const AuthPinState& state) { states.push_back(state); });
  }
  void TearDown() override {
    // A synchronisation this test started ends before the registry goes.
    if (!states.empty()) {
      // The full one ends by clearing its flag, the quiet one by leaving loading.
      const bool full = std::any_of(states.begin(), states.end(),
                                    [](const AuthPinState& state) { return state.ongoingFullDataSync; });
      waitUntilHolds([&] {
        const AuthPinState& last = states.back();
        return !last.ongoingFullDataSync && (full || last.status != AuthPinStatus::loading);
      });
    }
    following.cancel();
    pin.reset();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    RouterFixture::TearDown();
  }

  std::unique_ptr<DrawerController> openDrawer(bool employeeMode) {
    const DrawerScreenServices built = drawerScreenServices(ServiceRegistry::instance(), *router, drawer);
    drawer.shown = true;
    return std::make_unique<DrawerController>(built.facts(employeeMode), built.services());
  }
  // Whether the machine went to loading, with or without the full pull flag.
  bool loadedWith(bool fullPull) {
    return QTest::qWaitFor(
        [&] {
          for (const AuthPinState& state : states) {
            if (state.status == AuthPinStatus::loading && state.ongoingFullDataSync == fullPull) return true;
          }
          return false;
        },
        5'000);
  }

  std::shared_ptr<AuthPinBloc> pin;
  Subscription following;
  std::vector<AuthPinState> states;
  RecordingSideDrawer drawer;
};

TEST_F(DrawerServicesTest, LastSyncTapSynchronisesQuietlyAndTheEmployeeLongPressNothing) {
  auto employee = openDrawer(true);
  // The employee drawer's long press starts nothing and leaves it open.
  employee->fullSync();
  EXPECT_TRUE(drawer.isOpen());
  employee->sync();
  EXPECT_FALSE(drawer.isOpen());
  EXPECT_TRUE(loadedWith(false));
  for (const AuthPinState& state : states) EXPECT_FALSE(state.ongoingFullDataSync);
}

// The last sync is stored as the pull stamped it and read as the venue
// writes dates and times (here the US forms a venue has before its own).
TEST_F(DrawerServicesTest, LastSyncShowsInTheVenuesDateAndTimeForms) {
  run(SharedDB::instance().write(QStringLiteral("last_sync_time"), QStringLiteral("2026-03-01 14:07:00")));
  EXPECT_EQ(openDrawer(true)->lastSyncTime(), QStringLiteral("03/01/2026 02:07 PM"));
  run(SharedDB::instance().remove(QStringLiteral("last_sync_time")));
  EXPECT_EQ(openDrawer(true)->lastSyncTime(), QString());
}

TEST_F(DrawerServicesTest, LongPressBeforeSignInResynchronisesFully) {
  auto device = openDrawer(false);
  device->fullSync();
  EXPECT_FALSE(drawer.isOpen());
  EXPECT_TRUE(loadedWith(true));
}

TEST_F(DrawerServicesTest, TheSettingsAnswerCountsOnlyForItsOwnClosing) {
  const DrawerController::Services services =
      drawerScreenServices(ServiceRegistry::instance(), *router, drawer).services();
  ASSERT_TRUE(services.settingsAccepted);
  // An answer left from an earlier closing is not this one's.
  SettingsResult::accept();
  bool accepted = true;
  bool done = false;
  spawnGuarded(
      [&]() -> QCoro::Task<> {
        accepted = co_await services.settingsAccepted();
        done = true;
      },
      QStringLiteral("DrawerServicesTest"), QStringLiteral("settings"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 2'000));
  EXPECT_FALSE(accepted);
  EXPECT_FALSE(SettingsResult::take());
}

// "Log Out" signs the terminal out of the account as the account page does,
// not only back to the sign-in with the account's sign-in still stored.
TEST_F(DrawerServicesTest, LogOutRunsTheAccountsSignOutBehindTheSettingsRight) {
  run(SharedDB::instance().write(QStringLiteral("last_sync_time"), QStringLiteral("2026-12-17 10:00:00")));
  run(SharedDB::instance().write(QStringLiteral("firebaseToken"), QStringLiteral("push")));
  const auto signedOut = [] {
    return !SharedDB::instance().read(QStringLiteral("last_sync_time")) &&
           !SharedDB::instance().read(QStringLiteral("firebaseToken"));
  };
  auto device = openDrawer(false);
  // Refused: nothing goes.
  pinDialog->answers = {std::nullopt};
  device->logOut();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pinDialog->prompts.size() == 1u; }, 2'000)) << pinDialog->prompts.size();
  EXPECT_FALSE(signedOut());

  ApplicationRights::posInterfaceSettings.view = true;
  ApplicationRights::posInterfaceSettings.edit = true;
  device->logOut();
  EXPECT_TRUE(QTest::qWaitFor(signedOut, 5'000));
  EXPECT_EQ(pinDialog->prompts.size(), 1u);
}

// Every way out that an edition's drawer or menu offers leads to a page with
// a screen, never to the bare page that only shows its path. Every right is
// granted and the terminal stands at a workplace, so every entry that could
// show does.
class DrawerRoadsTest : public DrawerServicesTest {
 protected:
  void SetUp() override {
    DrawerServicesTest::SetUp();
    grantAllRights();
  }
  void TearDown() override {
    InterfaceState::instance().resetForTests();
    DrawerServicesTest::TearDown();
  }
  // Names the entries that lead to a page without a screen.
  void expectScreens(const QString& where, const QStringList& routes) {
    EXPECT_FALSE(routes.isEmpty()) << where.toStdString();
    for (const QString& route : routes) {
      EXPECT_TRUE(router->hasScreen(route)) << where.toStdString() << " offers " << route.toStdString();
    }
  }
};

constexpr AppInterface kEveryEdition[] = {AppInterface::velmarpos, AppInterface::quenda, AppInterface::tovel,
                                          AppInterface::yorv};

TEST_F(DrawerRoadsTest, EveryEditionsDrawerOffersOnlyPagesWithAScreen) {
  for (AppInterface edition : kEveryEdition) {
    InterfaceState::instance().setEdition(edition);
    const DrawerScreenServices built = drawerScreenServices(ServiceRegistry::instance(), *router, drawer);
    DrawerController::Facts facts = built.facts(true);
    facts.conditions.atWorkplace = true;
    DrawerController controller(std::move(facts), built.services());
    QStringList routes;
    for (const DrawerEntry& entry : controller.shownEntries()) {
      if (entry.route) routes << entry.route->name;
    }
    expectScreens(QStringLiteral("the drawer of edition %1").arg(static_cast<int>(edition)), routes);
  }
}

TEST_F(DrawerRoadsTest, TheDravonDrawerOffersOnlyPagesWithAScreenOnAndOffTheTables) {
  InterfaceState::instance().setEdition(AppInterface::yorv);
  const DrawerScreenServices built = drawerScreenServices(ServiceRegistry::instance(), *router, drawer);
  ASSERT_TRUE(built.yorv);
  // Away from the tables it lists the other places; on them, the dining ones.
  ApplicationRights::posInterfaceTableService.view = true;
  for (bool onTables : {false, true}) {
    if (onTables) {
      ASSERT_TRUE(run(router->replaceAll({PageRouteInfo(routeTo(TablesRouteArgs{}))})));
      ASSERT_EQ(router->currentName(), QStringLiteral("TablesRoute"));
    }
    std::unique_ptr<YorvDrawerController> yorv = built.yorv();
    ASSERT_TRUE(yorv);
    QStringList routes;
    for (YorvDrawerController::Entry entry : yorv->shownEntries()) {
      const QString route = YorvDrawerController::routeName(entry);
      if (!route.isEmpty()) routes << route;
    }
    expectScreens(
        onTables ? QStringLiteral("the Dravon drawer on the tables") : QStringLiteral("the Dravon drawer"),
        routes);
  }
}

TEST_F(DrawerRoadsTest, TheVantorMenusTilesOpenOnlyPagesWithAScreen) {
  InterfaceState::instance().setEdition(AppInterface::tovel);
  const VantorMenuScreenServices built = vantorMenuScreenServices(ServiceRegistry::instance(), *router);
  VantorMenuController::Facts facts = built.facts(false);
  const std::function<VantorMenuConditions()> read = facts.conditions;
  ASSERT_TRUE(read);
  facts.conditions = [read] {
    VantorMenuConditions conditions = read();
    conditions.atWorkplace = true;
    return conditions;
  };
  VantorMenuController controller(std::move(facts), built.services(), false);
  QStringList routes;
  bool kiosk = false;
  for (const VantorMenuTile& tile : controller.shownModeTiles()) {
    if (tile.route) routes << tile.route->name;
    kiosk = kiosk || tile.kiosk;
  }
  // The kiosk tile starts the kiosk in place: it stays.
  EXPECT_TRUE(kiosk);
  for (const VantorMenuTile& tile : controller.shownSetupTiles()) {
    ASSERT_TRUE(tile.route);
    routes << tile.route->name;
  }
  expectScreens(QStringLiteral("the Vantor menu"), routes);
}

// Names each route of the table and of the features' rows.
void collectRouteNames(const std::vector<RouteEntry>& entries, QStringList& names) {
  for (const RouteEntry& entry : entries) {
    names << entry.name;
    collectRouteNames(entry.children, names);
  }
}

TEST_F(DrawerRoadsTest, TheQuendaOptionsPanelOpensOnlyPagesWithAScreen) {
  InterfaceState::instance().setEdition(AppInterface::quenda);
  QuendaTablesMenus::Services services;
  services.rights = QuendaTablesRules::liveRights();
  services.navigator = &router->navigator();
  QuendaTablesMenus menus(std::move(services), false);
  QStringList routes;
  for (const QuendaMenuRow& row : menus.panelRows()) {
    if (row.heading) continue;
    const QString page = QuendaTablesRules::pageOf(row.entry.action);
    if (!page.isEmpty()) routes << page;
  }
  expectScreens(QStringLiteral("the Quenda options panel"), routes);
  // A page an entry names is in the route table: a misspelt one would hide
  // its entry for good.
  QStringList names;
  collectRouteNames(router->routes(), names);
  for (int a = 0; a <= static_cast<int>(QuendaTablesRules::MenuAction::settings); ++a) {
    const QString page = QuendaTablesRules::pageOf(static_cast<QuendaTablesRules::MenuAction>(a));
    if (!page.isEmpty()) EXPECT_TRUE(names.contains(page)) << page.toStdString();
  }
}

// The walk of every menu: each tile, drawer entry and menu entry an
// edition's menu shows is run as the menu runs it, with every right held,
// from the menu's own page. It must land on its page, which has a screen,
// and leave a way back: the back key returns to the menu's page, or, for a
// page that took the whole stack, the edition's drawer leads on from it. A
// mode the terminal turns into (the kiosk, the customer display) is left by
// its own exit instead. An entry whose page has no screen is hidden by its
// menu, so it never shows here.
class MenuWalkTest : public DrawerRoadsTest {
 protected:
  // The menu's page, under which the entry runs.
  void standOn(const PageRouteInfo& menuPage) {
    ASSERT_TRUE(run(router->replaceAll({PageRouteInfo(AuthPinRoute()), menuPage})));
    drawer.shown = true;
  }

  // Runs `action` from `menuPage` and checks where it led.
  void walk(const QString& where, const PageRouteInfo& menuPage, const std::function<QCoro::Task<>()>& action) {
    SCOPED_TRACE(where.toStdString());
    standOn(menuPage);
    const QStringList before = router->stackNames();
    run(action());
    // Some switches start their navigation on their own.
    (void)QTest::qWaitFor([&] { return router->stackNames() != before; }, kWaitBoundMs);
    walked << where;
    ASSERT_NE(router->stackNames().join(u'/').toStdString(), before.join(u'/').toStdString()) << "opened nothing";
    const QString top = router->currentName();
    EXPECT_TRUE(router->hasScreen(top)) << top.toStdString() << " has no screen";
    EXPECT_FALSE(router->currentScreen().isEmpty()) << top.toStdString();
    if (modes.contains(top)) return;
    if (router->stackContains(menuPage.name)) {
      // The back key returns to the menu's page.
      ASSERT_TRUE(router->canGoBack()) << top.toStdString();
      router->back();
      EXPECT_EQ(router->currentName(), menuPage.name) << "back from " << top.toStdString();
      return;
    }
    // The page took the menu's place: the edition's drawer leads on from it.
    EXPECT_FALSE(drawerRoads().isEmpty()) << top.toStdString() << " is a dead end";
  }

  // What the drawer opened over the current page offers.
  QStringList drawerRoads() {
    const DrawerScreenServices built = drawerScreenServices(ServiceRegistry::instance(), *router, drawer);
    QStringList roads;
    if (std::unique_ptr<YorvDrawerController> yorv = built.yorv ? built.yorv() : nullptr) {
      for (YorvDrawerController::Entry entry : yorv->shownEntries()) roads << YorvDrawerController::routeName(entry);
    } else {
      DrawerController::Facts facts = built.facts(true);
      facts.conditions.atWorkplace = true;
      DrawerController controller(std::move(facts), built.services());
      for (const DrawerEntry& entry : controller.shownEntries()) {
        if (entry.route) roads << entry.route->name;
      }
    }
    roads.removeAll(QString());
    return roads;
  }

  const QStringList modes{QStringLiteral("KioskNewStartRoute"), QStringLiteral("CustomerRoute")};
  QStringList walked;
};

TEST_F(MenuWalkTest, EveryEntryOfEveryEditionsMenuOpensAScreenWithAWayBack) {
  // The side drawer of the Velmar and Quenda editions: its entries and the
  // three switches of its server part.
  for (AppInterface edition : {AppInterface::velmarpos, AppInterface::quenda}) {
    InterfaceState::instance().setEdition(edition);
    const QString name = QStringLiteral("drawer of edition %1: ").arg(static_cast<int>(edition));
    // The drawer over a page that none of its entries opens.
    const PageRouteInfo under = routeTo(LogsPage{});
    const DrawerScreenServices built = drawerScreenServices(ServiceRegistry::instance(), *router, drawer);
    const auto drawerController = [&] {
      DrawerController::Facts facts = built.facts(true);
      facts.conditions.atWorkplace = true;
      return std::make_shared<DrawerController>(std::move(facts), built.services());
    };
    const std::shared_ptr<DrawerController> shown = drawerController();
    for (const DrawerEntry& entry : shown->shownEntries()) {
      if (!entry.route) continue;  // change PIN and exit open no page
      walk(name + entry.route->name, under, [&] {
        return [](std::shared_ptr<DrawerController> c, DrawerEntry e) -> QCoro::Task<> { co_await c->run(e); }(
                   drawerController(), entry);
      });
    }
    walk(name + "kiosk", under, [&]() -> QCoro::Task<> {
      drawerController()->startKiosk();
      co_return;
    });
    walk(name + "customer display", under, [&] {
      return [](std::shared_ptr<DrawerController> c) -> QCoro::Task<> { co_await c->runCustomerScreen(); }(
                 drawerController());
    });
    walk(name + "order ready", under, [&] {
      return [](std::shared_ptr<DrawerController> c) -> QCoro::Task<> { co_await c->runOrderReady(); }(
                 drawerController());
    });
  }

  // The Quenda tables screen's options panel: the entries that open a page.
  InterfaceState::instance().setEdition(AppInterface::quenda);
  {
    const PageRouteInfo tables = routeTo(TablesRouteArgs{});
    const auto panel = [&] {
      QuendaTablesMenus::Services services;
      services.rights = QuendaTablesRules::liveRights();
      services.navigator = &router->navigator();
      services.accessPin = &ShellScreenPorts::of(ServiceRegistry::instance(), *router).accessPin();
      return std::make_shared<QuendaTablesMenus>(std::move(services), false);
    };
    const std::vector<QuendaMenuRow> rows = panel()->panelRows();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      if (rows[row].heading || QuendaTablesRules::pageOf(rows[row].entry.action).isEmpty()) continue;
      walk(QStringLiteral("Quenda options: ") + QuendaTablesRules::pageOf(rows[row].entry.action), tables,
           [&]() -> QCoro::Task<> {
             const std::shared_ptr<QuendaTablesMenus> menus = panel();
             menus->tapPanel(row);
             // A guarded entry opens once its access PIN has passed.
             (void)QTest::qWaitFor([&] { return router->currentName() != tables.name; }, kWaitBoundMs);
             co_return;
           });
    }
  }

  // The Tovel edition's Vantor menu: its mode and setup tiles.
  InterfaceState::instance().setEdition(AppInterface::tovel);
  {
    const PageRouteInfo menuPage = routeTo(VantorMenuEmployeeRouteArgs::withParts(true, false));
    const VantorMenuScreenServices built = vantorMenuScreenServices(ServiceRegistry::instance(), *router);
    const auto menuController = [&] {
      VantorMenuController::Facts facts = built.facts(true);
      const std::function<VantorMenuConditions()> read = facts.conditions;
      facts.conditions = [read] {
        VantorMenuConditions conditions = read();
        conditions.atWorkplace = true;
        conditions.customerScreenOffered = true;
        return conditions;
      };
      return std::make_shared<VantorMenuController>(std::move(facts), built.services(), false);
    };
    const std::shared_ptr<VantorMenuController> shown = menuController();
    for (const VantorMenuTile& tile : shown->shownModeTiles()) {
      walk(QStringLiteral("Vantor menu tile %1").arg(tile.position), menuPage, [&] {
        return [](std::shared_ptr<VantorMenuController> c, VantorMenuTile t) -> QCoro::Task<> { co_await c->run(t); }(
                   menuController(), tile);
      });
    }
    for (int row = 0; row < static_cast<int>(shown->shownSetupTiles().size()); ++row) {
      walk(QStringLiteral("Vantor menu setup %1").arg(row), menuPage, [&]() -> QCoro::Task<> {
        menuController()->openSetup(row);
        co_return;
      });
    }
  }

  // The Yorv edition: its drawer over the home, and the home's tiles.
  InterfaceState::instance().setEdition(AppInterface::yorv);
  const PageRouteInfo home = routeTo(YorvMainMenuPage{});
  const PageRouteInfo logs = routeTo(LogsPage{});
  standOn(logs);
  const DrawerScreenServices built = drawerScreenServices(ServiceRegistry::instance(), *router, drawer);
  const std::unique_ptr<YorvDrawerController> yorvDrawer = built.yorv();
  ASSERT_TRUE(yorvDrawer);
  for (YorvDrawerController::Entry entry : yorvDrawer->shownEntries()) {
    if (YorvDrawerController::routeName(entry).isEmpty()) continue;  // the sign-outs
    walk(QStringLiteral("Yorv drawer: ") + YorvDrawerController::routeName(entry), logs, [&] {
      return [](std::shared_ptr<YorvDrawerController> c, YorvDrawerController::Entry e) -> QCoro::Task<> {
        co_await c->run(e);
      }(std::shared_ptr<YorvDrawerController>(built.yorv()), entry);
    });
  }
  for (const DravonMainButtonData& tile : DravonHomeTiles::dravonMainButtonsMap()) {
    // The home leaves out a tile whose page has no screen.
    if (!router->hasScreen(tile.route().name)) continue;
    walk(QStringLiteral("Yorv home tile ") + tile.key, home, [&]() -> QCoro::Task<> {
      Navigator& navigator = router->navigator();
      if (tile.go == DravonMainButtonData::Go::replace) {
        co_await navigator.replace(tile.route());
      } else {
        co_await navigator.open(tile.route());
      }
    });
  }
  // The sales points list is reached from the drawer and the Yorv home.
  for (const char* road : {"drawer of edition 0: SalesPointsDashboardRoute", "Yorv home tile sales_points"}) {
    EXPECT_TRUE(walked.contains(QString::fromLatin1(road))) << road;
  }
  // Every menu had entries to walk (the Vantor setup's one tile waits for
  // its page).
  for (const char* menu : {"drawer of edition 0", "drawer of edition 1", "Quenda options", "Vantor menu tile",
                           "Yorv drawer", "Yorv home"}) {
    EXPECT_FALSE(walked.filter(QString::fromLatin1(menu)).isEmpty()) << menu;
  }
}

}  // namespace
