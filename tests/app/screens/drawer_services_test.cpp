#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/gui/interface_state.h"
#include "app/router/router_fixture.h"
#include "app/screens/drawer_services.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/session_reset.h"
#include "display/drawer/vantor_menu_screen/vantor_menu_screens.h"
#include "display/drawer/yorv/yorv_drawer.h"
#include "display/recording_side_drawer.h"
#include "display/table_service/quenda/quenda_tables_menus.h"
#include "domain/auth_pin/auth_pin_bloc.h"
#include "domain/navigation/settings_result.h"
#include "domain/navigation/table_service_routes.h"
#include "domain/rights/application_rights.h"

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
      QTest::qWaitFor(
          [&] {
            const AuthPinState& last = states.back();
            return !last.ongoingFullDataSync && (full || last.status != AuthPinStatus::loading);
          },
          15'000);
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

}  // namespace
