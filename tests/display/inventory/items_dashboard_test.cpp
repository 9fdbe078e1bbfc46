#include "display/inventory/editor_navigator.h"
#include "display/recording_access_pin.h"
#include "domain/rights/application_rights.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "display/inventory/items/items_dashboard_controller.h"
#include "display/screen_window.h"
#include "domain/catalogue/item_editor_fixture.h"
#include "domain/navigation/inventory_routes.h"

namespace {

QStringList fieldsOf(const QVariantList& cells) {
  QStringList fields;
  for (const QVariant& cell : cells) fields << cell.toMap().value("field").toString();
  return fields;
}

QString textOf(const QVariantList& cells, const char* field) {
  for (const QVariant& cell : cells) {
    if (cell.toMap().value("field") == field) return cell.toMap().value("text").toString();
  }
  return "(none)";
}

TEST(ItemsDashboardRowsTest, CellsComeInOneOrderAndShowTheStoredValuesAsTheListShowsThem) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const std::pair<const char*, const char*> names[] = {
      {"TEA BAG", "Tea Bag"}, {"green tea", "Green Tea"}, {"iced  tea-2", "Iced  Tea-2"}, {"", ""}};
  for (const auto& [stored, shown] : names) EXPECT_EQ(CatalogueItemCells::shownName(stored), shown) << stored;
  EXPECT_EQ(CatalogueItemCells::shownPrice(-1), "Open price");
  EXPECT_NE(CatalogueItemCells::shownPrice(2.5), "Open price");

  ItemsListState state;
  SItem drinks;
  drinks.id = "9";
  drinks.name = "Drinks";
  state.categoryList = {drinks};
  state.units = {SUnitMeasurement{"4", "", "", "kg"}};
  SItem tea;
  tea.id = "1";
  tea.name = "TEA BAG";
  tea.parentid = "9";
  tea.i_useInMenu = "1";
  tea.price = -1;
  tea.measurement = "4";
  tea.mainShtrih = "null";
  tea.weight = true;
  tea.color_button = "";
  state.itemsList = {tea};

  // The columns asked in any order come out in the rows' own order.
  const std::vector<ItemsListFields> shuffled{ItemsListFields::price, ItemsListFields::name, ItemsListFields::useInMenu,
                                              ItemsListFields::image, ItemsListFields::category};
  const QVariantList cells = CatalogueItemCells::cellsOf(tea, state, shuffled, true);
  EXPECT_EQ(fieldsOf(cells), (QStringList{"strip", "image", "name", "category", "useInMenu", "price", "handle"}));
  EXPECT_EQ(textOf(cells, "name"), "Tea Bag");
  EXPECT_EQ(textOf(cells, "category"), "Drinks");
  EXPECT_EQ(textOf(cells, "useInMenu"), "1");
  EXPECT_EQ(textOf(cells, "price"), "Open price");
  EXPECT_EQ(QColor(textOf(cells, "strip")), QColor(0xFF87B7E3)) << "a colourless item takes the light blue";

  const std::vector<ItemsListFields>& all = CatalogueItemCells::allFields();
  ASSERT_EQ(all.size(), 18u);
  const QVariantList every = CatalogueItemCells::cellsOf(tea, state, all, true);
  EXPECT_EQ(every.size(), 20) << "18 cells, the strip and the handle";
  EXPECT_EQ(textOf(every, "barcode"), "-") << "a stored null barcode";
  EXPECT_EQ(textOf(every, "units"), "kg");
  EXPECT_EQ(textOf(every, "weightItem"), "1") << "the weight flag, not the unit";
  tea.color_button = "8E24AA";
  tea.mainShtrih = "4600001";
  const QVariantList coloured = CatalogueItemCells::cellsOf(tea, state, all, false);
  EXPECT_EQ(QColor(textOf(coloured, "strip")), QColor(0xFF8E24AA));
  EXPECT_EQ(textOf(coloured, "barcode"), "4600001");
  EXPECT_FALSE(fieldsOf(coloured).contains("handle"));

  // Six titles over all the columns, the others blank over their cells.
  const QVariantList titles =
      CatalogueItemCells::titlesOf(all, true, SortField::price, ItemsListSortState::asc, true);
  EXPECT_EQ(fieldsOf(titles), fieldsOf(every));
  QStringList texts;
  QStringList icons;
  for (const QVariant& t : titles) {
    const QVariantMap title = t.toMap();
    if (!title.value("text").toString().isEmpty() && title.value("field") != "strip") texts << title.value("text").toString();
    if (title.contains("sortIcon")) icons << title.value("field").toString() + ":" + title.value("sortIcon").toString();
  }
  EXPECT_EQ(texts, (QStringList{"Item ID", "Name", "Category", "Show", "Price"}));
  EXPECT_EQ(icons, (QStringList{"name:sortza", "category:sortza", "useInMenu:sortza", "price:sortaz"}));
  EXPECT_TRUE(CatalogueItemCells::titlesOf(all, false, SortField::price, ItemsListSortState::asc, false)
                  .at(1).toMap().value("sortIcon").isNull());

  struct Tap {
    ItemsListSortState current;
    ItemsListSortState sent;
  };
  for (const Tap& t : {Tap{ItemsListSortState::asc, ItemsListSortState::dsc},
                       Tap{ItemsListSortState::dsc, ItemsListSortState::asc},
                       Tap{ItemsListSortState::clear, ItemsListSortState::asc}}) {
    const ItemSortByTapEvent event = CatalogueItemCells::tapOn(SortField::price, t.current);
    EXPECT_EQ(event.field, SortField::price);
    EXPECT_EQ(event.sortState, t.sent);
  }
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
