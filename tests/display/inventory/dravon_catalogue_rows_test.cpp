/*
 * Checks that the inventory tabs list, search and filter rows from a local catalogue, first
 * through the row lists alone and then through the real screen. The fixture seeds the database,
 * and the row lists make their list machines from factories over it. Tests load or search a tab,
 * move the fixture's clock past the search pause, and wait until the model's names match. The
 * permission flag and the machine counter are read through the fixture, so a test can change or
 * check them after the lists are built.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/inventory/dravon/dravon_catalogue_rows.h"
#include "display/inventory/dravon/dravon_inventory_controller.h"
#include "display/screen_window.h"
#include "domain/catalogue/catalogue_list_fixture.h"
#include "domain/catalogue/categories_list_bloc.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/catalogue/modifier_list_bloc.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"

namespace {

class DravonCatalogueRowsTest : public CatalogueListFixture {
 protected:
  void SetUp() override {
    // The base sets up first because the rows below go into the catalogue it prepares. Ketchup and
    // the Modifiers group carry product type 7, and the tests expect neither among the items or
    // the categories.
    CatalogueListFixture::SetUp();
    row({{"id", "10"}, {"name", "Bakery"}, {"isgroup", "1"}, {"parentid", "0"}});
    row({{"id", "1999"}, {"name", "Modifiers"}, {"isgroup", "1"}, {"parentid", "0"}, {"product_type", "7"}});
    row({{"id", "501"}, {"name", "Bagel"}, {"sortindex", "0"}});
    row({{"id", "502"}, {"name", "Bun"}, {"sortindex", "1"}});
    row({{"id", "503"}, {"name", "Ketchup"}, {"parentid", "1999"}, {"product_type", "7"}});
    for (const char* name : {"Sauces", "Sides"}) {
      run(LocalDB::instance().insert(QStringLiteral("s_modifier"),
                                     Json{{"id", name}, {"name", name}, {"isgroup", "1"}, {"mark_deleted", "0"},
                                          {"sortindex", "1"}, {"price", 0}}));
    }
  }

  QStringList names(DravonInventoryTabKind kind) {
    // A refused tab has a null model, so this must not be called for one.
    auto* model = static_cast<RecordListModelBase*>(lists.rows(kind));
    QStringList found;
    for (int i = 0; i < model->rowCount(); ++i) found << model->get(i).value("name").toString();
    return found;
  }

  // Waits for the tab's rows, letting the searches' pause pass on the way.
  void expectRows(DravonInventoryTabKind kind, const QStringList& expected) {
    // The clock moves before the wait, since a pending search would otherwise not start. The wait
    // ends at the first match, order included, or after five seconds, and then the names found are
    // printed.
    clock->advance(300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return names(kind) == expected; }, 5'000)) << names(kind).join(", ").toStdString();
  }

  // The factories capture the fixture rather than copies, so a refusal set later in a test is seen
  // at the next call.
  DravonCatalogueRows lists{DravonCatalogueRows::Machines{
      .items =
          [this] {
            return std::make_shared<ItemsListBloc>(ItemsListBloc::Services{
                items, std::make_shared<GetLocalSUnitMeaseruments>(catalogue), syncTable});
          },
      .categories = [this] { return std::make_shared<CategoriesListBloc>(CategoriesListBloc::Services{items, syncTable}); },
      .modifiers =
          [this] {
            ++modifierMachinesMade;
            return std::make_shared<ModifierListBloc>(std::make_shared<GetLocalModifiers>(catalogue));
          },
      .mayList = [this](DravonInventoryTabKind kind) { return kind != refused; },
  }};
  // The import tab is not loaded by these tests, so this default leaves the three catalogue tabs
  // allowed.
  DravonInventoryTabKind refused = DravonInventoryTabKind::import;
  int modifierMachinesMade = 0;
};

TEST_F(DravonCatalogueRowsTest, EachTabListsAndSearchesItsMachinesRows) {
  struct Case {
    DravonInventoryTabKind tab;
    QStringList loaded;
    const char* search;
    QStringList found;
  };
  // "BAG" finds "Bagel", so letter case must not matter, and a text that matches no row must empty
  // the list.
  const Case cases[] = {
      {DravonInventoryTabKind::items, {"Bagel", "Bun"}, "BAG", {"Bagel"}},
      {DravonInventoryTabKind::categories, {"Bakery"}, "nothing", {}},
      {DravonInventoryTabKind::modifiers, {"Sauces", "Sides"}, "sau", {"Sauces"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DravonInventoryTabs::pathOf(c.tab).toStdString());
    lists.load(c.tab);
    expectRows(c.tab, c.loaded);
    lists.search(c.tab, QString::fromLatin1(c.search));
    expectRows(c.tab, c.found);
  }
  // Closing the items tab resets its list.
  lists.disposeItems();
  // The first case's search left Bagel in this list, so the empty result comes from the dispose.
  expectRows(DravonInventoryTabKind::items, {});
}

TEST_F(DravonCatalogueRowsTest, ATabWithoutItsRightsViewFlagListsNothing) {
  refused = DravonInventoryTabKind::modifiers;
  lists.load(DravonInventoryTabKind::modifiers);
  // Searching must be refused as loading is; otherwise typing would create the machine that the
  // load held back.
  lists.search(DravonInventoryTabKind::modifiers, QStringLiteral("sau"));
  EXPECT_EQ(lists.rows(DravonInventoryTabKind::modifiers), nullptr);
  EXPECT_EQ(modifierMachinesMade, 0);
  // The refusal holds for one tab, and the others still list.
  lists.load(DravonInventoryTabKind::categories);
  expectRows(DravonInventoryTabKind::categories, {"Bakery"});
}

TEST_F(DravonCatalogueRowsTest, TheTabsShowTheMachinesRowsAtBothWidths) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The empty deleter keeps the controller from destroying a fixture member when it lets go of its
  // pointer.
  auto shared = std::shared_ptr<DravonCatalogueLists>(&lists, [](DravonCatalogueLists*) {});
  // The layout changes at 600, so these are the last narrow width and the first wide one.
  for (int width : {599, 600}) {
    SCOPED_TRACE(width);
    RecordingCheckoutNavigator navigator;
    navigator.stack = {QStringLiteral("YorvMainMenuRoute"), QStringLiteral("DravonInventoryRoute")};
    DravonInventoryController::Services s;
    s.navigator = &navigator;
    s.lists = shared;
    s.activeChild = [] { return QStringLiteral("InventoryItemsCatalogRoute"); };
    s.canPop = [] { return true; };
    // Declared before the window, so the window is destroyed first and does not outlive its
    // controller.
    auto tabs = std::make_unique<DravonInventoryController>(std::move(s));
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Inventory/dravon/DravonInventoryScreen.qml", tabs.get(),
                        QSize(width, 800));
    ASSERT_TRUE(window.loaded());
    tabs->reload();
    clock->advance(300);
    QQuickItem* list = window.item(QStringLiteral("dravonInventoryList"));
    ASSERT_TRUE(list);
    // Two rows are expected, Bagel and Bun.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 2; }, 5'000))
        << list->property("count").toInt();
  }
}

}  // namespace

namespace {

TEST_F(DravonCatalogueRowsTest, TheItemsTabShowsTheCatalogueCellsAndFiltersThroughTheItemsSheet) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // Sort index 2 puts this row third, at model row 2. Its price of -1 must read "Open price" and
  // its capitals must become "Cake".
  row({{"id", "504"}, {"name", "CAKE"}, {"price", "-1"}, {"sortindex", "2"}});
  lists.load(DravonInventoryTabKind::items);
  expectRows(DravonInventoryTabKind::items, {"Bagel", "Bun", "CAKE"});
  auto* model = static_cast<RecordListModelBase*>(lists.rows(DravonInventoryTabKind::items));
  const QStringList fields = model->get(2).value("cellFields").toStringList();
  const QStringList texts = model->get(2).value("cellTexts").toStringList();
  // The two lists run in parallel: a field's position gives its text. A missing field gives index
  // -1, for which value() returns an empty string, and the comparison below then fails without a
  // bad access.
  ASSERT_EQ(fields.size(), texts.size());
  const QString price = texts.value(fields.indexOf("price"));
  const QString name = texts.value(fields.indexOf("name"));
  EXPECT_EQ(fields, (QStringList{"strip", "image", "name", "category", "useInMenu", "price"}));
  EXPECT_EQ(price, "Open price");
  EXPECT_EQ(name, "Cake");
  EXPECT_FALSE(model->get(0).value("cellFields").toStringList().isEmpty());

  // The categories tab keeps its name lines and has no sheet.
  lists.openFilter(DravonInventoryTabKind::categories);
  EXPECT_EQ(lists.itemsFilter(), nullptr);
  lists.openFilter(DravonInventoryTabKind::items);
  ItemsFilterSheet* sheet = lists.itemsFilter();
  ASSERT_NE(sheet, nullptr);
  sheet->setDirection(static_cast<int>(ItemsListSortState::dsc));
  EXPECT_TRUE(sheet->showItems());
  lists.closeFilter();
  EXPECT_EQ(lists.itemsFilter(), nullptr);
  // The descending order stays after the sheet is closed, turning Bagel, Bun, CAKE around.
  expectRows(DravonInventoryTabKind::items, {"CAKE", "Bun", "Bagel"});
}

}  // namespace
