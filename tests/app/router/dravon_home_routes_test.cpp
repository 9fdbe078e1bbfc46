#include <gtest/gtest.h>

#include "app/router/app_routes.h"
#include "display/drawer/dravon_home/dravon_home_tiles.h"
#include "router_fixture.h"

namespace {

// The home's tiles open their pages by a bare navigation, so a page that
// needs a right must have it asked by the route table itself.
class DravonHomeTileRoutesTest : public RouterFixture {};

TEST_F(DravonHomeTileRoutesTest, AdminTilesAreRefusedWithoutTheirRightExceptThePagesWithoutAGuard) {
  ApplicationRights::resetRights();
  struct Case {
    const char* key;
    bool guarded;
  };
  // Inventory and transactions have no guard of their own: their pages
  // check the employee's rights themselves; diagnostics has no page yet.
  const Case cases[] = {
      {"employees", true},  {"access_types", true},    {"sales_points", true}, {"taxes_and_fees", true},
      {"reporting", true},  {"kitchen_display", true}, {"settings", true},     {"app_store", true},
      {"inventory", false}, {"transactions", false},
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

}  // namespace
