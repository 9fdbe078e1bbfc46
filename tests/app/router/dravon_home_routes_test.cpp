#include <gtest/gtest.h>

#include "app/router/app_routes.h"
#include "display/drawer/dravon_home/dravon_home_tiles.h"
#include "display/inventory/dravon/dravon_inventory_controller.h"
#include "display/inventory/import/inventory_import_controller.h"
#include "router_fixture.h"

namespace {

// The home's tiles open their pages by a bare navigation, so a page that
// needs a right must have it asked by the route table itself.
class DravonHomeTileRoutesTest : public RouterFixture {
 protected:
  // The page of `route` opened from the PIN page with every right, and
  // the controller it shows (none when it did not open).
  std::unique_ptr<QObject> openWithEveryRight(PageRouteInfo route) {
    grantAllRights();
    run(router->replaceAll({AuthPinRoute()}));
    if (!run(router->push(std::move(route)))) return nullptr;
    return router->currentController();
  }
};

TEST_F(DravonHomeTileRoutesTest, AdminTilesAreRefusedWithoutTheirRightExceptThePagesWithoutAGuard) {
  ApplicationRights::resetRights();
  struct Case {
    const char* key;
    bool guarded;
  };
  // The transactions list is open to every employee: what moves money on
  // it asks its own right. The diagnostics tile asks its right before the
  // navigation (the home's own test).
  const Case cases[] = {
      {"employees", true},  {"access_types", true},    {"sales_points", true}, {"taxes_and_fees", true},
      {"reporting", true},  {"kitchen_display", true}, {"settings", true},     {"app_store", true},
      {"inventory", true},  {"transactions", false},
  };
  for (const Case& c : cases) {
    const DravonMainButtonData* tile = DravonHomeTiles::find(QString::fromLatin1(c.key));
    ASSERT_TRUE(tile) << c.key;
    run(router->replaceAll({AuthPinRoute()}));
    const size_t asked = pinDialog->prompts.size();
    const bool opened = run(router->push(tile->route()));
    EXPECT_EQ(opened, !c.guarded) << c.key;
    EXPECT_EQ(pinDialog->prompts.size() > asked, c.guarded) << c.key;
  }
}

TEST_F(DravonHomeTileRoutesTest, TheInventoryOpensOnItemsAndItsTabFollowsTheChildPageTheRouterShows) {
  const std::unique_ptr<QObject> controller = openWithEveryRight(DravonInventoryRoute());
  auto* tabs = qobject_cast<DravonInventoryController*>(controller.get());
  ASSERT_TRUE(tabs);
  EXPECT_EQ(tabs->page(), DravonInventoryController::Page::Items);
  EXPECT_TRUE(tabs->canPop());
  struct Step {
    PageRouteInfo route;
    DravonInventoryController::Page page;
    int selected;
  };
  const Step steps[] = {
      {DravonCategoriesRoute(), DravonInventoryController::Page::Categories, 1},
      {DravonImportInventoryTabRoute(), DravonInventoryController::Page::Import, 1},
      {DravonModifiersRoute(), DravonInventoryController::Page::Modifiers, 2},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(run(router->pushOrReplaceIfTop(step.route))) << step.route.name.toStdString();
    EXPECT_EQ(tabs->page(), step.page) << step.route.name.toStdString();
    EXPECT_EQ(tabs->selectedTab(), step.selected) << step.route.name.toStdString();
  }
}

// The import tab writes the catalogue: reaching it asks the items' right on
// its own, as "/inventory-import" does, even from an inventory already open.
TEST_F(DravonHomeTileRoutesTest, TheImportTabAsksTheItemsRightOfItsOwn) {
  const std::unique_ptr<QObject> controller = openWithEveryRight(DravonInventoryRoute());
  auto* tabs = qobject_cast<DravonInventoryController*>(controller.get());
  ASSERT_TRUE(tabs);
  ApplicationRights::sItems.edit = false;
  const size_t asked = pinDialog->prompts.size();
  EXPECT_FALSE(run(router->pushOrReplaceIfTop(DravonImportInventoryTabRoute())));
  EXPECT_EQ(pinDialog->prompts.size(), asked + 1);
  EXPECT_NE(tabs->page(), DravonInventoryController::Page::Import);
  ApplicationRights::sItems.edit = true;
  EXPECT_TRUE(run(router->pushOrReplaceIfTop(DravonImportInventoryTabRoute())));
  EXPECT_EQ(tabs->page(), DravonInventoryController::Page::Import);
  EXPECT_NE(tabs->importer(), nullptr) << "the tab makes its own import";
}

// The drawer's "Import" opens the import screen itself, not a stand-in.
TEST_F(DravonHomeTileRoutesTest, TheImportPageShowsTheImportScreen) {
  const std::unique_ptr<QObject> controller = openWithEveryRight(InventoryImportRoute());
  auto* screen = qobject_cast<InventoryImportController*>(controller.get());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->status(), InventoryImportController::Status::Idle);
  EXPECT_TRUE(screen->canGoBack());
}

}  // namespace
