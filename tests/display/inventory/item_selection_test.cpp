/*
 * Drives the item picker over the fixture's list and checks which rows it treats as chosen and
 * what it hands back. Each case calls open(), which builds a new controller on that shared list,
 * then ticks, searches or adds through the controller. Results arrive in two places: `applied`
 * collects the arrays passed to onApply, and the navigator counts the pops. The list outlives the
 * picker, so anything a picker leaves in it would be met by the next one.
 */
#include "display/inventory/editor_navigator.h"
#include "display/inventory/items/item_selection_controller.h"
#include "display/screen_window.h"
#include "domain/catalogue/item_editor_fixture.h"
#include "domain/navigation/inventory_routes.h"

namespace {

QStringList chosenIdsOf(const Json& items) {
  QStringList ids;
  for (const Json& item : items) ids << json::text(item, "id");
  return ids;
}

// The device's item list under the picker, with what the caller received.
class ItemSelectionTest : public ItemEditorFixture {
 protected:
  // The window goes first because its screen was built on the raw picker pointer. The picker
  // follows, as it uses the navigator and the fixture's list. The flush then destroys what
  // deleteLater queued while the fixture is still whole.
  void TearDown() override {
    window.reset();
    picker.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ItemEditorFixture::TearDown();
  }

  // Returns once more than ten rows are loaded. A timeout leaves only this helper: the failure is
  // recorded, but the calling test goes on.
  void open(Json selected, std::optional<QString> categoryId = std::nullopt) {
    picker.reset();  // its reset of the list comes before the next load
    ItemSelectionRouteArgs args;
    args.appBarTitle = "Add items to category";
    args.selectedItems = std::move(selected);
    args.selectedCategoryId = std::move(categoryId);
    args.onApply = [this](const Json& items) { applied.push_back(items); };
    picker = std::make_unique<ItemSelectionController>(
        ItemSelectionController::Services{.items = list, .navigator = &navigator}, std::move(args));
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->rows()->rowCount() > 10; }, 10'000));
  }

  // Finds the role number by its name, as a delegate would. QHash::key gives 0, the display role,
  // for a name that is not there, so a misspelt role does not fail by itself.
  QVariant cell(int row, const char* role) const {
    return picker->rows()->data(picker->rows()->index(row, 0), picker->rows()->roleNames().key(role));
  }
  // Sees only the rows now listed. A chosen item that a search hides is missing here but still
  // counts in chosenCount().
  QStringList tickedIds() const {
    QStringList ids;
    for (int r = 0; r < picker->rows()->rowCount(); ++r) {
      if (cell(r, "ticked").toBool()) ids << cell(r, "id").toString();
    }
    return ids;
  }
  // The list answers later, so the wait is for an exact count. It must differ from the count
  // before the call, or the old rows would end the wait at once.
  void search(const QString& text, int rows) {
    picker->search(text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->rows()->rowCount() == rows; }, 10'000)) << text.toStdString();
  }

  EditorNavigator navigator;
  std::vector<Json> applied;
  std::unique_ptr<ItemSelectionController> picker;
  std::unique_ptr<ScreenWindow> window;
};

TEST_F(ItemSelectionTest, OpensWithTheCallersItemsTickedByIdAndBackHandsNothing) {
  // The caller's rows are other objects than the list's: only the ids match.
  Json selected = Json::array();
  selected.push_back(Json{{"id", "2013"}, {"name", "an older copy"}});
  selected.push_back(Json{{"id", "2014"}});
  open(selected);
  window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Inventory/items/ItemSelectionScreen.qml",
                                          picker.get());
  ASSERT_TRUE(window->loaded());
  QStringList ticked = tickedIds();
  ticked.sort();
  EXPECT_EQ(ticked, (QStringList{"2013", "2014"}));
  EXPECT_EQ(picker->title(), "Add items to category");

  picker->setTicked(0, !cell(0, "ticked").toBool());
  picker->back();
  EXPECT_EQ(navigator.pops, 1);
  EXPECT_TRUE(applied.empty()) << "back hands nothing to the caller";
}

TEST_F(ItemSelectionTest, ApplyHandsTheRowsChosenAndNothingWhenNothingIsTicked) {
  open(Json::array());
  EXPECT_TRUE(tickedIds().isEmpty());
  picker->apply();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_TRUE(applied[0].is_array());
  EXPECT_TRUE(applied[0].empty());
  EXPECT_EQ(navigator.pops, 1);

  applied.clear();
  open(Json::array());
  const QString first = cell(0, "id").toString();
  const QString second = cell(1, "id").toString();
  picker->setTicked(0, true);
  picker->setTicked(1, true);
  picker->setTicked(1, true);  // a second tick of a held row adds no copy
  picker->setTicked(0, false);
  EXPECT_EQ(tickedIds(), QStringList{second});
  picker->apply();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(chosenIdsOf(applied[0]), QStringList{second});
  EXPECT_EQ(json::text(applied[0][0], "name"), list->items()[1].name) << "the stored row, not its shown cells";
  EXPECT_NE(first, second);
}

TEST_F(ItemSelectionTest, SelectAllWorksOnTheShownItemsAndKeepsTheHiddenChoice) {
  Json selected = Json::array();
  selected.push_back(Json{{"id", "2014"}});  // not a curry: the search hides it
  open(selected);
  const int all = picker->rows()->rowCount();
  search("curry", 1);
  EXPECT_FALSE(picker->allTicked()) << "the one shown item is not chosen";

  picker->setAllTicked(true);
  EXPECT_TRUE(picker->allTicked());
  // The two are the caller's 2014, now hidden, and the shown 2013.
  EXPECT_EQ(picker->chosenCount(), 2);

  picker->setAllTicked(false);
  EXPECT_FALSE(picker->allTicked());
  EXPECT_EQ(picker->chosenCount(), 1) << "unticking takes away only the shown items";

  picker->setAllTicked(true);
  picker->apply();
  ASSERT_EQ(applied.size(), 1u);
  QStringList handed = chosenIdsOf(applied[0]);
  handed.sort();
  EXPECT_EQ(handed, (QStringList{"2013", "2014"}));

  // Equal counts of other items do not tick the box: the shown ones do.
  applied.clear();
  Json three = Json::array();
  for (const char* id : {"2014", "2015", "2016"}) three.push_back(Json{{"id", id}});
  open(three);
  EXPECT_EQ(picker->rows()->rowCount(), all) << "a search left behind does not filter the next opening";
  // The one shown item is 2013, which is not among the three chosen, so having more items chosen
  // than shown must not tick the box.
  search("curry", 1);
  EXPECT_FALSE(picker->allTicked());
}

TEST_F(ItemSelectionTest, AnItemAddedHereShowsInTheUnfilteredListAndACancelledEditorReadsNothing) {
  open(Json::array(), QStringLiteral("1001"));
  search("curry", 1);

  // The task runs up to its wait for the pushed route before addFlow() returns, so the route can
  // be read at once. It ends only after a pop.
  QCoro::Task<> adding = picker->addFlow();
  ASSERT_EQ(navigator.opened.size(), 1u);
  EXPECT_EQ(navigator.opened[0].name, "AddItemRoute");
  const AddItemRouteArgs* args = navigator.opened[0].argsAs<AddItemRouteArgs>();
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->categoryId, "1001");
  EXPECT_FALSE(args->item.has_value());
  server.clearRequests();
  navigator.pop();
  run(std::move(adding));
  // Gives an unwanted reload time to change the count before it is read.
  QTest::qWait(50);
  EXPECT_EQ(picker->rows()->rowCount(), 1) << "closed without a save, the search result stays";

  adding = picker->addFlow();
  row({{"id", "3601"}, {"name", "Plain rice"}, {"sortindex", "0"}});
  navigator.popWithResult(true);
  run(std::move(adding));
  EXPECT_TRUE(list->searchText().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return picker->rows()->rowCount() > 10; }, 10'000));
  // Plain rice does not match "curry", so finding 3601 shows that the search was dropped and not
  // just run again.
  bool found = false;
  for (int r = 0; r < picker->rows()->rowCount(); ++r) found = found || cell(r, "id").toString() == "3601";
  EXPECT_TRUE(found);
}

}  // namespace
