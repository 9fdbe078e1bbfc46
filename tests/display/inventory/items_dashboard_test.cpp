/*
 * Checks the items dashboard at three levels: the functions that build cells and titles, the
 * controller over the fixture's list, editor, PIN port and exporter, and the QML screen drawn from
 * that controller. The first test calls CatalogueItemCells directly; the others call open(), act
 * on the dashboard and wait for the list, the test server or the status callback to show the
 * outcome. Changes arrive through the event loop, so an expected change is polled for, while a
 * change that must not come is given a short fixed wait.
 */
#include "data/repositories/inventory_export_repository.h"
#include "display/inventory/canned_export.h"
#include "display/inventory/editor_navigator.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "display/inventory/items/items_dashboard_controller.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "domain/catalogue/item_editor_fixture.h"
#include "domain/exchange/inventory_export_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/rights/application_rights.h"
#include "platform/share/share_file.h"
#include "support/wait_bound.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QQuickItem>

#include <vector>

namespace {

// `fields` and `texts` are parallel, so the index found in one is used in the other. A missing
// field gives "(none)", which keeps it apart from a cell that is there with an empty text.
QString cellText(const CatalogueCells& cells, const char* field) {
  const qsizetype at = cells.fields.indexOf(QLatin1String(field));
  return at < 0 ? QStringLiteral("(none)") : cells.texts[at];
}

TEST(ItemsDashboardRowsTest, CellsComeInOneOrderAndShowTheStoredValuesAsTheListShowsThem) {
  // The texts expected below are English, so the language is loaded here and does not depend on
  // what an earlier test left in the singleton.
  AppLocalizations::instance().load(QStringLiteral("en"));
  const std::pair<const char*, const char*> names[] = {
      {"TEA BAG", "Tea Bag"}, {"green tea", "Green Tea"}, {"iced  tea-2", "Iced  Tea-2"}, {"", ""}};
  for (const auto& [stored, shown] : names) EXPECT_EQ(CatalogueItemCells::shownName(stored), shown) << stored;
  // Only -1 is tied to a fixed text. For 2.5 the test asks no more than that it is not taken for
  // an open price.
  EXPECT_EQ(CatalogueItemCells::shownPrice(-1), "Open price");
  EXPECT_NE(CatalogueItemCells::shownPrice(2.5), "Open price");

  // The item stores ids and the cells show names, so the state has to supply both lookups:
  // parentid 9 finds Drinks in the categories, and measurement 4 finds kg in the units.
  ItemsListNames state;
  SItem drinks;
  drinks.id = "9";
  drinks.name = "Drinks";
  state.categories = {drinks};
  state.units = {SUnitMeasurement{"4", "", "", "kg"}};
  SItem tea;
  tea.id = "1";
  tea.name = "TEA BAG";
  tea.parentid = "9";
  tea.i_useInMenu = "1";
  tea.price = -1;
  tea.measurement = "4";
  // This is the four-letter text, not an absent value. The barcode cell turns it into a dash.
  tea.mainShtrih = "null";
  tea.weight = true;
  tea.color_button = "";

  // The columns asked in any order come out in the rows' own order.
  const std::vector<ItemsListFields> shuffled{ItemsListFields::price, ItemsListFields::name, ItemsListFields::useInMenu,
                                              ItemsListFields::image, ItemsListFields::category};
  const CatalogueCells cells = CatalogueItemCells::cellsOf(tea, state, shuffled, true);
  // Five columns were asked for and seven cells come out: the strip goes in front, and the final
  // true adds the handle at the end.
  EXPECT_EQ(cells.fields, (QStringList{"strip", "image", "name", "category", "useInMenu", "price", "handle"}));
  EXPECT_EQ(cellText(cells, "name"), "Tea Bag");
  EXPECT_EQ(cellText(cells, "category"), "Drinks");
  EXPECT_EQ(cellText(cells, "useInMenu"), "1");
  EXPECT_EQ(cellText(cells, "price"), "Open price");
  EXPECT_TRUE(cells.ownColour.isEmpty()) << "a colourless item takes the theme's strip";

  const std::vector<ItemsListFields>& all = CatalogueItemCells::allFields();
  ASSERT_EQ(all.size(), 18u);
  const CatalogueCells every = CatalogueItemCells::cellsOf(tea, state, all, true);
  EXPECT_EQ(every.fields.size(), 20) << "18 cells, the strip and the handle";
  EXPECT_EQ(every.texts.size(), 20);
  EXPECT_EQ(cellText(every, "barcode"), "-") << "a stored null barcode";
  EXPECT_EQ(cellText(every, "units"), "kg");
  EXPECT_EQ(cellText(every, "weightItem"), "1") << "the weight flag, not the unit";
  tea.color_button = "8E24AA";
  tea.mainShtrih = "4600001";
  const CatalogueCells coloured = CatalogueItemCells::cellsOf(tea, state, all, false);
  // The six stored digits carry no alpha. The text made from them has to parse to an opaque
  // colour, so 8E24AA equals 0xFF8E24AA.
  EXPECT_EQ(QColor(coloured.ownColour), QColor(0xFF8E24AA));
  EXPECT_EQ(cellText(coloured, "barcode"), "4600001");
  EXPECT_FALSE(coloured.fields.contains("handle"));

  // Six titles over all the columns, the others blank over their cells.
  const CatalogueTitles titles =
      CatalogueItemCells::titlesOf(all, true, SortField::price, ItemsListSortState::asc, true);
  // Titles and cells must agree field by field, strip and handle included, or a title would stand
  // over the wrong column.
  EXPECT_EQ(titles.fields, every.fields);
  QStringList texts;
  QStringList icons;
  for (qsizetype i = 0; i < titles.fields.size(); ++i) {
    // A blank title still holds its place in the array. Skipping the blanks here leaves the five
    // texts compared below, in column order.
    if (!titles.texts[i].isEmpty()) texts << titles.texts[i];
    if (!titles.icons[i].isEmpty()) icons << titles.fields[i] + ":" + titles.icons[i];
  }
  EXPECT_EQ(texts, (QStringList{"Item ID", "Name", "Category", "Show", "Price"}));
  // Four columns can be sorted. Price, the one sorted by and ascending, shows sortaz, while the
  // other three show sortza.
  EXPECT_EQ(icons, (QStringList{"name:sortza", "category:sortza", "useInMenu:sortza", "price:sortaz"}));
  // Joining checks every column at once, since a single icon anywhere would make the text
  // non-empty.
  EXPECT_EQ(CatalogueItemCells::titlesOf(all, false, SortField::price, ItemsListSortState::asc, false).icons.join(""), "");

  // A tap turns ascending into descending, and descending or clear into ascending. The state
  // passed in is the list's, whichever column it sorts by, so a first tap on price while names
  // ascend sends descending.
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

// The export's workbook as a stored file would give it, or a failure.
class ItemsDashboardTest : public ItemEditorFixture {
 protected:
  // Goes from the outside in: the screen that reads the dashboard, the dashboard, then the
  // exporter, which only the export test sets. The right flags are static, so an edit flag left on
  // would let the next test write without a PIN.
  void TearDown() override {
    window.reset();
    dashboard.reset();
    if (exporter) exporter->close();
    ApplicationRights::sItems.clearFlags();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ItemEditorFixture::TearDown();
  }

  // The exporter has to be set before this call, because its pointer is copied into the services
  // here and a later assignment would not reach the controller. The PIN port is a shared object,
  // so its `grant` can still be changed afterwards.
  void open() {
    ItemsDashboardController::Services s;
    s.items = list;
    s.editor = bloc;
    s.navigator = &navigator;
    s.accessPin = pin;
    s.exporter = exporter;
    s.exportFolder = folder.path();
    // Notes the path and reports that nothing was shared, which leads the dashboard to tell the
    // operator the folder instead. The path is taken by value so that it lives in the coroutine's
    // own frame.
    s.saveFile = [this](QString path) -> QCoro::Task<ShareResult> {
      saved << path;
      co_return ShareResult{false, "no share sheet"};
    };
    // Empty texts are left out, so shown.size() counts only the messages that have words.
    s.status = [this](const QString& text, int ms, bool failure) {
      if (!text.isEmpty()) shown.push_back({text, ms, failure});
    };
    dashboard = std::make_unique<ItemsDashboardController>(std::move(s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() > 10; }, 10'000));
  }

  QString nameAt(int row) const {
    return dashboard->rows()->data(dashboard->rows()->index(row, 0), dashboard->rows()->roleNames().key("name")).toString();
  }

  // The state the list shows after `event`, waited for.
  void settle(ItemsListEvent event, std::source_location where = std::source_location::current()) {
    // States are compared by address, so a new state with equal values still counts as an answer.
    // Holding the old handle keeps its address from being reused for the new state. An event that
    // publishes no new state would run into the wait's limit.
    const std::shared_ptr<const ItemsListState> before = list->stateHandle();
    list->add(std::move(event));
    waitUntilHolds([&] { return list->stateHandle() != before && list->isIdle(); }, where);
    QTest::qWait(20);
  }
  // The role lists a row's fields in display order, so a change of columns can be seen without a
  // window.
  QStringList shownFields(int row) const {
    return dashboard->rows()
        ->data(dashboard->rows()->index(row, 0), dashboard->rows()->roleNames().key("cellFields"))
        .toStringList();
  }

  struct Shown {
    QString text;
    int ms;
    bool failure;
  };
  EditorNavigator navigator;
  // Removed with its contents when the test object is destroyed, so each test writes into a folder
  // of its own.
  QTemporaryDir folder;
  std::shared_ptr<InventoryExportRepository> exports;
  std::shared_ptr<InventoryExportBloc> exporter;
  QStringList saved;
  std::vector<Shown> shown;
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::unique_ptr<ItemsDashboardController> dashboard;
  std::unique_ptr<ScreenWindow> window;
};

TEST_F(ItemsDashboardTest, OpensClearedAndLoadedAndARowOpensItsEditorThenReadsAgain) {
  // Set before the dashboard exists, so the empty text after open() shows that the controller
  // clears what it finds in the list.
  list->setSearchText("stale");
  open();
  EXPECT_TRUE(dashboard->searchText().isEmpty());
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Inventory/items/ItemsDashboardScreen.qml",
                                          dashboard.get());
  ASSERT_TRUE(window->loaded());

  dashboard->search("curry");
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() == 1; }, 10'000));
  EXPECT_EQ(nameAt(0), "Chicken Curry");

  // The search leaves one row, so row 0 is Chicken Curry, id 2013. The task is held and not yet
  // waited for: it stays suspended until the pop, which leaves room to change the stored rows
  // while the editor is open.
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
  // The two rows are Chicken Curry and the new Red curry. The search is still in force here,
  // whereas a save clears it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() == 2; }, 10'000));
}

TEST_F(ItemsDashboardTest, ASaveAnywhereClearsTheSearchAndLoadsAgainAndClosingResetsTheList) {
  open();
  const int all = dashboard->rows()->rowCount();
  dashboard->search("curry");
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() == 1; }, 10'000));
  // The create goes straight to the editor's bloc and no route is opened, so the dashboard can
  // learn of the save only from the bloc's state.
  send(AddItemDefaultDataLoadEvent{});
  CreateNewItemEvent event;
  event.fields.name = "Masala chai";
  event.fields.iUseInMenu = "1";
  send(event);
  ASSERT_EQ(bloc->state().status, AddUpdateItemStatus::saved);
  EXPECT_TRUE(dashboard->searchText().isEmpty());
  // all + 1 shows two things at once: the search no longer filters, and the new item has been
  // read.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() == all + 1; }, 10'000));

  // The list belongs to the fixture and lives on, so the reset made on closing can be observed
  // after the controller is gone.
  dashboard.reset();
  EXPECT_TRUE(QTest::qWaitFor([&] { return list->items().empty(); }, 10'000)) << "the list starts empty next time";
}

TEST_F(ItemsDashboardTest, TheUseInMenuBoxWritesOnlyWithTheEditFlagOrAPin) {
  open();
  // `held` is the user's own edit flag, `granted` the PIN port's answer, `asked` whether the port
  // is called, and `written` whether an update reaches the server. With the flag held the port is
  // not asked, so `granted` has no effect in the first case.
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
      // The clock moves only after a sleeper is seen. Advanced earlier, it would wake nobody, and
      // the list would then wait on a clock that stands still.
      clock->advance(1000);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !getsOf("s_items").isEmpty(); }, 10'000));
      QTest::qWait(50);
    } else {
      // A write that must not happen gives nothing to poll for, so it gets a fixed time to show
      // up.
      QTest::qWait(50);
      EXPECT_TRUE(updates().empty());
    }
  }
}

TEST_F(ItemsDashboardTest, TheFilterSheetOpensFromTheListsStateAndSendsOnlyASoundRange) {
  open();
  const int all = dashboard->rows()->rowCount();
  // The filter goes into the list and not into the sheet, so the sheet can show 5.0 only by
  // reading the list's state.
  settle(ItemsListFilterEvent{std::nullopt, ItemsListSortState::clear, 5.0, std::nullopt, true});

  dashboard->openFilter();
  ItemsFilterSheet* sheet = dashboard->filterSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->minText(), "5.0");
  EXPECT_EQ(sheet->maxText(), "");
  EXPECT_FALSE(sheet->showDeleted()) << "unticked at every opening";
  EXPECT_EQ(sheet->directions(), (QStringList{"Ascending by name", "Descending by name", "Default name"}));
  EXPECT_EQ(sheet->categories().first(), "Default");
  // Entry 0 is Default and stands for no category, so the list's categories sit one place higher:
  // setCategory(1) below picks categories()[0], and setCategory(0) takes the category filter away.
  EXPECT_EQ(sheet->categories().size(), static_cast<qsizetype>(list->categories().size()) + 1);

  // From above To: nothing is sent and the sheet stays.
  sheet->setMinText("10");
  sheet->setMaxText("5");
  const std::shared_ptr<const ItemsListState> before = list->stateHandle();
  EXPECT_FALSE(sheet->showItems());
  QTest::qWait(30);
  // The same state object after the wait shows that the refused range of 10 to 5 did not reach the
  // list.
  EXPECT_EQ(list->stateHandle(), before);

  // Up to 20, by name, in one category, then every category again.
  sheet->setMinText("");
  sheet->setMaxText("20");
  sheet->setDirection(static_cast<int>(ItemsListSortState::asc));
  sheet->setCategory(1);
  const QString category = list->categories()[0].id;
  EXPECT_TRUE(sheet->showItems());
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->filterCategoryId() == category; }, 10'000));
  dashboard->openFilter();
  // Fetched again after the second opening, since the sheet opened before need not be the one in
  // use now.
  sheet = dashboard->filterSheet();
  EXPECT_EQ(sheet->category(), 1);
  EXPECT_EQ(sheet->direction(), static_cast<int>(ItemsListSortState::asc));
  sheet->setCategory(0);
  EXPECT_TRUE(sheet->showItems());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list->filterCategoryId().has_value(); }, 10'000));
  QTest::qWait(30);
  const std::vector<SItem>& shownItems = list->items();
  ASSERT_FALSE(shownItems.empty());
  // Shows that the limit of 20 removed something. If all the stored prices were below it, the loop
  // would pass with no filter at all.
  EXPECT_LT(static_cast<int>(shownItems.size()), all);
  bool twenty = false;
  for (size_t i = 0; i < shownItems.size(); ++i) {
    EXPECT_LE(shownItems[i].price, 20) << shownItems[i].name.toStdString();
    // Turns true when a row priced 18 is seen, which shows that prices just under the limit are
    // kept.
    twenty = twenty || shownItems[i].price == 18;
    if (i > 0) EXPECT_LE(shownItems[i - 1].name, shownItems[i].name);
  }
  EXPECT_TRUE(twenty);
  dashboard->closeSheets();
  EXPECT_EQ(dashboard->filterSheet(), nullptr);
}

TEST_F(ItemsDashboardTest, TheColumnsSheetKeepsTheNameAndOnlyApplyChangesTheRows) {
  open();
  dashboard->openColumns();
  ItemsColumnsSheet* sheet = dashboard->columnsSheet();
  ASSERT_NE(sheet, nullptr);
  const std::vector<ItemsColumnChoice>& rows = sheet->choices();
  ASSERT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows[0].label, "Name");
  EXPECT_TRUE(rows[0].locked);
  sheet->toggle("name");
  sheet->toggle("price");
  sheet->toggle("units");
  EXPECT_EQ(shownFields(0), (QStringList{"strip", "image", "name", "category", "useInMenu", "price", "handle"}))
      << "nothing changes before Apply";
  dashboard->openColumns();  // a new opening starts from the list again
  // The toggles made in the first opening are gone. Had they been kept, these two would undo them
  // and the rows would stay as they were.
  dashboard->columnsSheet()->toggle("price");
  dashboard->columnsSheet()->toggle("units");
  dashboard->columnsSheet()->apply();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownFields(0).contains("units"); }, 10'000));
  EXPECT_EQ(shownFields(0), (QStringList{"strip", "image", "name", "category", "useInMenu", "units", "handle"}));

  // A tap on the price title while names ascend sorts prices descending.
  settle(ItemSortByTapEvent{SortField::name, ItemsListSortState::asc});
  dashboard->sortBy("price");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->sortField() == SortField::price; }, 10'000));
  EXPECT_EQ(list->sortState(), ItemsListSortState::dsc);
}

TEST_F(ItemsDashboardTest, AUseInMenuWriteThatDidNotTakeShowsTheStoredValueAndSaysSo) {
  ApplicationRights::sItems.edit = true;
  open();
  // Looks for the first row whose box is on, because the write below turns it off and has to
  // differ from the stored value. At least one loaded row must be on, as the loop has no other
  // end.
  int row = 0;
  while (!dashboard->rows()->data(dashboard->rows()->index(row, 0), dashboard->rows()->roleNames().key("inMenu")).toBool()) ++row;
  server.reply("/api/v1.9/update", Json{{"error", "refused"}}, 500);
  run(dashboard->inMenuFlow(row, false));
  const auto waiting = [&] {
    return dashboard->rows()->data(dashboard->rows()->index(row, 0), dashboard->rows()->roleNames().key("waiting")).toBool();
  };
  EXPECT_TRUE(waiting());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !waiting(); }, 10'000)) << "the wait ends with the list read again";
  // Off was asked for and refused, so the box has to be back on, as stored.
  EXPECT_TRUE(
      dashboard->rows()->data(dashboard->rows()->index(row, 0), dashboard->rows()->roleNames().key("inMenu")).toBool());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "The menu setting of the item was not saved");
  EXPECT_TRUE(shown[0].failure);
  server.removeHandler("/api/v1.9/update");
}

TEST_F(ItemsDashboardTest, ADragMovesTheItemOnlyWithTheEditFlagOrAPin) {
  open();
  const QString first = list->items()[0].id;
  // No edit flag is set in this test, so both drags depend on the PIN's answer alone.
  pin->grant = false;
  run(dashboard->reorderFlow(0, 3));
  EXPECT_FALSE(pin->asked.isEmpty());
  QTest::qWait(50);
  EXPECT_TRUE(updates().empty());
  EXPECT_EQ(list->items()[0].id, first);

  pin->grant = true;
  run(dashboard->reorderFlow(0, 3));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !updates().empty(); }, 10'000));
  // The target 3 counts places with the item still in its old one. Taking row 0 out moves the rest
  // up by one, so the item lands at index 2.
  EXPECT_TRUE(QTest::qWaitFor([&] { return list->items()[2].id == first; }, 10'000));
  QTest::qWait(50);
}

TEST_F(ItemsDashboardTest, TheExportSaysItIsBuildingThenHandsTheWrittenFileOnAndAFailureSaysSo) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing" : "built");
    exporter = std::make_shared<InventoryExportBloc>(std::make_shared<CannedExport>(fails));
    saved.clear();
    shown.clear();
    open();
    dashboard->exportItems();
    if (!fails) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !saved.isEmpty(); }, 10'000));
      EXPECT_EQ(saved[0], folder.filePath("inventory.xlsx")) << "written in the export folder under its own name";
      QFile written(saved[0]);
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      EXPECT_EQ(written.readAll(), "PK workbook");
      // "Building file" has to come first and the result last. Messages in between are allowed, so
      // only the two ends are compared.
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 2; }, 10'000));
      EXPECT_EQ(shown.front().text, "Building file");
      EXPECT_EQ(shown.front().ms, 5000);
      EXPECT_EQ(shown.back().text, "The file inventory.xlsx was saved in the " + QFileInfo(saved[0]).dir().dirName() + " folder");
      EXPECT_FALSE(shown.back().text.contains(QLatin1Char('/'))) << "no path reaches the operator";
      EXPECT_FALSE(shown.back().failure);
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty() && shown.back().failure; }, 10'000));
      EXPECT_EQ(shown.back().text, "Unknown error");
      EXPECT_EQ(shown.back().ms, 3000);
      EXPECT_TRUE(saved.isEmpty());
    }
    dashboard.reset();
    // TearDown closes the last exporter again, so close() has to bear a second call.
    exporter->close();
  }
}

}  // namespace


namespace {

// The delegate of the list that holds `item`: the item that carries a row's cells.
QQuickItem* rowOf(QQuickItem* item) {
  while (item && !item->property("cellFields").isValid()) item = item->parentItem();
  // Null when no item up the chain has the property, since reading a property that does not exist
  // gives an invalid QVariant.
  return item;
}

// The items named `name` under `item` in the visual tree: a list's rows are
// not QObject children of the list.
void collectShown(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found) {
  for (QQuickItem* child : item->childItems()) {
    if (child->objectName() == name) found.push_back(child);
    // Descends below a match as well, so nested items of the same name are found too. Hidden rows
    // are collected with the rest, and the caller has to skip them.
    collectShown(child, name, found);
  }
}

}  // namespace

// Scrolled from the top to the end and back, the rows shown are rows the
// list kept and handed other items: each shows its own item's box, drawn at
// rest rather than turning as if it had been tapped.
TEST_F(ItemsDashboardTest, RowsScrolledIntoViewShowTheirOwnItemsBoxAtRest) {
  // The ids run from 5000 to 5059 and every third box is off, twenty of the sixty. The mix
  // matters: with equal values, a reused row still showing its former item's box would go
  // unnoticed.
  for (int i = 0; i < 60; ++i) {
    // The byte arrays have names so that the constData() pointers stay valid during the call to
    // row().
    const QByteArray id = QByteArray::number(5000 + i);
    const QByteArray name = "Scroll item " + id;
    const QByteArray sortindex = QByteArray::number(100 + i);
    row({{"id", id.constData()}, {"name", name.constData()}, {"sortindex", sortindex.constData()},
         {"i_useInMenu", i % 3 == 0 ? "0" : "1"}});
  }
  open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard->rows()->rowCount() > 60; }, 10'000));
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Inventory/items/ItemsDashboardScreen.qml",
                                          dashboard.get());
  ASSERT_TRUE(window->loaded());
  // From here on `list` is the QML view and hides the fixture's item list of the same name.
  QQuickItem* list = window->item(QStringLiteral("listRows"));
  ASSERT_NE(list, nullptr);
  const int inMenuRole = dashboard->rows()->roleNames().key("inMenu");
  int checked = 0;
  // Compares each visible box with the model's value at that row's own index. Events are processed
  // once so that the view can lay out its rows, but no time is waited, so a box that had started
  // to turn would be caught in motion. A failed ASSERT leaves only this lambda.
  const auto check = [&](const char* where) {
    SCOPED_TRACE(where);
    QCoreApplication::processEvents();
    std::vector<QQuickItem*> boxes;
    collectShown(list, QStringLiteral("itemCellInMenuBox"), boxes);
    for (QQuickItem* box : boxes) {
      QQuickItem* shown = rowOf(box);
      ASSERT_NE(shown, nullptr);
      // A hidden row may be one the view holds for reuse, so its index need not belong to anything
      // on screen.
      if (!shown->isVisible()) continue;
      const int index = shown->property("index").toInt();
      const bool inMenu = dashboard->rows()->data(dashboard->rows()->index(index, 0), inMenuRole).toBool();
      EXPECT_EQ(box->property("value").toInt(), inMenu ? 1 : 0) << "row " << index;
      const QObject* painter = box->findChild<QObject*>(QStringLiteral("checkboxPainter"));
      ASSERT_NE(painter, nullptr);
      // The box can hold the right value while the part that draws it still has the former one, so
      // both are compared.
      EXPECT_EQ(painter->property("value").toInt(), inMenu ? 1 : 0) << "row " << index;
      EXPECT_EQ(painter->property("position").toReal(), 1.0) << "row " << index << " turns";
      ++checked;
    }
  };
  check("at the top");
  // The largest contentY at which the view is still filled: the height of the content less the
  // part that is visible.
  const qreal end = list->property("contentHeight").toReal() - list->height();
  ASSERT_GT(end, 56 * 20) << "the list scrolls over many rows";
  for (qreal y = 0; y < end; y += 90) {
    list->setProperty("contentY", y);
    check("down");
  }
  // Steps of 170 from the end stop at other offsets than steps of 90 from the top, so the way back
  // pairs rows and items differently.
  for (qreal y = end; y > 0; y -= 170) {
    list->setProperty("contentY", y);
    check("up");
  }
  // Without this count, a run that found no boxes would pass, because the loop in check would have
  // nothing to compare.
  EXPECT_GT(checked, 200) << "boxes were shown and compared";
}
