#include "display/inventory/editor_navigator.h"
#include "display/recording_access_pin.h"
#include "domain/rights/application_rights.h"
#include "display/inventory/items/items_dashboard_controller.h"
#include "display/screen_window.h"
#include "domain/catalogue/item_editor_fixture.h"
#include "domain/navigation/inventory_routes.h"

namespace {

TEST(ItemsDashboardRowsTest, NamesShowCapitalisedAndAnOpenPriceSaysSo) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const std::pair<const char*, const char*> names[] = {
      {"TEA BAG", "Tea Bag"}, {"green tea", "Green Tea"}, {"iced  tea-2", "Iced  Tea-2"}, {"", ""}};
  for (const auto& [stored, shown] : names) EXPECT_EQ(ItemsDashboardController::shownName(stored), shown) << stored;
  EXPECT_EQ(ItemsDashboardController::shownPrice(-1), "Open price");
  EXPECT_NE(ItemsDashboardController::shownPrice(2.5), "Open price");

  SItem tea;
  tea.id = "1";
  tea.name = "TEA BAG";
  tea.parentid = "9";
  tea.i_useInMenu = "1";
  SItem drinks;
  drinks.id = "9";
  drinks.name = "Drinks";
  const std::vector<ItemsDashboardRow> rows = ItemsDashboardController::rowsOf({tea}, {drinks});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].category, "Drinks");
  EXPECT_TRUE(rows[0].inMenu);
}

class ItemsDashboardTest : public ItemEditorFixture {
 protected:
  void TearDown() override {
    window.reset();
    dashboard.reset();
    ApplicationRights::sItems.clearFlags();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ItemEditorFixture::TearDown();
  }

  void open() {
    ItemsDashboardController::Services s;
    s.items = list;
    s.editor = bloc;
    s.navigator = &navigator;
    s.accessPin = pin;
    dashboard = std::make_unique<ItemsDashboardController>(std::move(s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() > 10; }, 10'000));
  }

  QString nameAt(int row) const {
    return dashboard->rows()->data(dashboard->rows()->index(row, 0), dashboard->rows()->roleNames().key("name")).toString();
  }

  EditorNavigator navigator;
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::unique_ptr<ItemsDashboardController> dashboard;
  std::unique_ptr<ScreenWindow> window;
};

TEST_F(ItemsDashboardTest, OpensClearedAndLoadedAndARowOpensItsEditorThenReadsAgain) {
  list->setSearchText("stale");
  open();
  EXPECT_TRUE(dashboard->searchText().isEmpty());
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Inventory/items/ItemsDashboardScreen.qml",
                                          dashboard.get());
  ASSERT_TRUE(window->loaded());

  dashboard->search("curry");
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() == 1; }, 10'000));
  EXPECT_EQ(nameAt(0), "Chicken Curry");

  QCoro::Task<> editing = dashboard->openFlow(0);
  ASSERT_EQ(navigator.opened.size(), 1u);
  EXPECT_EQ(navigator.opened[0].name, "AddItemRoute");
  const AddItemRouteArgs* args = navigator.opened[0].argsAs<AddItemRouteArgs>();
  ASSERT_NE(args, nullptr);
  EXPECT_EQ((*args->item)["id"], "2013");
  // Another terminal's item reached the local copy while the editor was open.
  row({{"id", "3600"}, {"name", "Red curry"}, {"sortindex", "0"}});
  navigator.pop();  // closed without a save: the list is read again all the same
  run(std::move(editing));
  EXPECT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() == 2; }, 10'000));
}

TEST_F(ItemsDashboardTest, ASaveAnywhereClearsTheSearchAndLoadsAgainAndClosingResetsTheList) {
  open();
  const int all = dashboard->rows()->rowCount();
  dashboard->search("curry");
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() == 1; }, 10'000));
  send(AddItemDefaultDataLoadEvent{});
  CreateNewItemEvent event;
  event.fields.name = "Masala chai";
  event.fields.iUseInMenu = "1";
  send(event);
  ASSERT_EQ(bloc->state().status, AddUpdateItemStatus::saved);
  EXPECT_TRUE(dashboard->searchText().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() == all + 1; }, 10'000));

  dashboard.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return list->items().empty(); }, 10'000)) << "the list starts empty next time";
}

TEST_F(ItemsDashboardTest, TheUseInMenuBoxWritesOnlyWithTheEditFlagOrAPin) {
  open();
  struct Case {
    const char* name;
    bool held;
    bool granted;
    bool asked;
    bool written;
  };
  const Case cases[] = {
      {"edit flag held", true, false, false, true},
      {"PIN given", false, true, true, true},
      {"PIN refused", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ApplicationRights::sItems.edit = c.held;
    pin->grant = c.granted;
    pin->asked.clear();
    server.clearRequests();
    run(dashboard->inMenuFlow(0, false));
    EXPECT_EQ(!pin->asked.isEmpty(), c.asked);
    if (c.written) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !updates().empty(); }, 10'000));
      EXPECT_EQ(updates()[0].json()["data"]["i_useInMenu"], "0");
      // The list pulls a second after the write; the pull ends before the next case.
      ASSERT_TRUE(QTest::qWaitFor([&] { return clock->sleepers() > 0; }, 10'000));
      clock->advance(1000);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !getsOf("s_items").isEmpty(); }, 10'000));
      QTest::qWait(50);
    } else {
      QTest::qWait(50);
      EXPECT_TRUE(updates().empty());
    }
  }
}

}  // namespace
