/*
 * Checks how notes and reasons are read from the local database, sorted into seven categories and
 * shown on one screen in a wide or a compact layout. The fixture fills the item and note tables,
 * and a controller built over the real repository is then driven directly or through a QML window.
 * Reads finish later, so a test waits for the controller's list to be shown, or for a row to
 * appear, before it looks at the contents. The layout comes from a callback that a test can
 * override while the controller is alive.
 */
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "../screen_window.h"
#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "display/reasons_and_notes/reasons_and_notes_controller.h"
#include "support/registered_terminal.h"

namespace {

constexpr const char* kReasonsQml = "qrc:/qt/qml/Velmar/Display/ReasonsAndNotes/ReasonsAndNotesScreen.qml";

// The notes and reasons of the demo terminal's local database: notes of
// items in a live group, in a deleted group and without a group, a deleted
// note, one row of each reason code and one of a code no category has.
class ReasonsAndNotesTest : public RegisteredTerminal {
 protected:
  // The itemid of a note decides its category. A positive or empty link to an item makes it an
  // item note, while a negative number is a reason code: -1 void, -3 discount, -4 price
  // adjustment, -5 comp, -6 surcharge and -7 modifiers.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    LocalDB& db = LocalDB::instance();
    const auto item = [&](const char* id, const char* name, const char* parent, const char* deleted) {
      run(db.insert("s_items", Json{{"id", id}, {"name", name}, {"parentid", parent}, {"mark_deleted", deleted}}));
    };
    // Groups and items share one table, and an item names its group in parentid. Cola's group 100
    // is live, Tea's group 200 is deleted and Water has none, which gives the three subtitles the
    // first test expects.
    item("100", "Drinks", "0", "0");
    item("200", "Old group", "0", "1");
    item("101", "Cola", "100", "0");
    item("102", "Tea", "200", "0");
    item("103", "Water", "", "0");
    const auto note = [&](const char* id, const char* name, const char* itemid, const char* deleted = "0") {
      run(db.insert("s_note", Json{{"id", id}, {"name", name}, {"itemid", itemid}, {"mark_deleted", deleted}}));
    };
    note("n1", "No ice", "101");
    note("n2", "Warm", "102");
    note("n3", "Sparkling", "103");
    note("n4", "Gone", "101", "1");
    note("n5", "Less salt", "-7");
    note("n6", "Wrong dish", "-1");
    note("n7", "Regular guest", "-3");
    note("n8", "Birthday", "-5");
    note("n9", "Damaged", "-4");
    note("n10", "Late night", "-6");
    // No category uses the code -2, so this note must not turn up in any list.
    note("n11", "Nobody's", "-2");
    // A mark_deleted of 2 hides a note just as 1 does: the void reasons are expected to hold only
    // "Wrong dish".
    note("n12", "Cancelled void", "-1", "2");
  }

  ReasonsAndNotesScreenServices services(bool wideLayout) {
    ReasonsAndNotesScreenServices s;
    s.repository = repository;
    // The member wide is read on each call and wins over the argument once it is set, so a test
    // can change the layout of a running controller.
    s.wide = [this, wideLayout] { return wide.value_or(wideLayout); };
    s.openDrawer = [this] { ++drawers; };
    return s;
  }

  // Joins name and subtitle with a bar, so a row without a group ends in a bare "|", as in "Less
  // salt|".
  static QStringList names(const ReasonsAndNotesController& controller) {
    QStringList list;
    for (const NoteItemListRow& row : controller.itemRows()) list << row.name + "|" + row.subtitle;
    return list;
  }

  static bool shown(const ReasonsAndNotesController& controller) {
    return controller.itemsStatus() == ReasonsAndNotesController::Items::Shown;
  }

  std::shared_ptr<ReasonsAndNotesRepository> repository =
      std::make_shared<ReasonsAndNotesRepository>(LocalDB::instance());
  std::optional<bool> wide;
  int drawers = 0;
};

TEST_F(ReasonsAndNotesTest, EachCategoryListsItsLiveRowsAndAnItemNoteNamesItsGroup) {
  const struct {
    NoteCategory category;
    QStringList rows;
  } cases[] = {
      {NoteCategory::notesForItems, {"No ice|Drinks", "Warm|For all", "Sparkling|For all"}},
      {NoteCategory::notesForModifiers, {"Less salt|"}},
      {NoteCategory::voidReasons, {"Wrong dish|"}},
      {NoteCategory::discountReasons, {"Regular guest|"}},
      {NoteCategory::compReasons, {"Birthday|"}},
      {NoteCategory::priceAdjustmentReasons, {"Damaged|"}},
      {NoteCategory::surchargeReasons, {"Late night|"}},
  };
  ReasonsAndNotesController controller(services(false));
  controller.start();
  ASSERT_EQ(controller.categoryRows().size(), 7u);
  for (const auto& c : cases) {
    SCOPED_TRACE(NoteCategories::name(c.category).toStdString());
    EXPECT_EQ(NoteCategories::fromName(NoteCategories::name(c.category)), c.category);
    // The enum's numeric value doubles as the row's index in categoryRows, which the selection
    // check below relies on too.
    controller.chooseCategory(static_cast<int>(c.category));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(controller); }, 5000));
    QStringList rows = names(controller);
    // Both lists are sorted before they are compared, so this test says nothing about the order of
    // the rows.
    rows.sort();
    QStringList expected = c.rows;
    expected.sort();
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(controller.categoryRows()[static_cast<std::size_t>(c.category)].selected);
  }
  EXPECT_FALSE(NoteCategories::fromName("reasons").has_value());

  // The group is read as the repository gives it.
  const std::vector<NoteItem> items = run(repository->fetchCategories(NoteCategory::notesForItems));
  const auto cola = std::find_if(items.begin(), items.end(), [](const NoteItem& i) { return i.id == "n1"; });
  // The iterator and then the optional are checked with ASSERT because the following lines
  // dereference them.
  ASSERT_NE(cola, items.end());
  ASSERT_TRUE(cola->itemCategory.has_value());
  EXPECT_EQ(cola->itemCategory->toString(), "CategoryNoteItem(id: 100, name: Drinks)");
}

TEST_F(ReasonsAndNotesTest, AWideLayoutLandsOnTheNotesForItemsAndACompactOneOnTheList) {
  ReasonsAndNotesController wideScreen(services(true));
  // In the wide layout start() selects the notes for items by itself. There is nothing to go back
  // to from there, but back() still leaves the placeholder that add() opens.
  wideScreen.start();
  EXPECT_TRUE(wideScreen.wide());
  EXPECT_EQ(wideScreen.pane(), ReasonsAndNotesController::Pane::Items);
  EXPECT_EQ(wideScreen.selected(), NoteCategory::notesForItems);
  EXPECT_TRUE(wideScreen.categoryRows()[0].selected);
  EXPECT_FALSE(wideScreen.canGoBack());
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(wideScreen); }, 5000));
  wideScreen.add();
  EXPECT_EQ(wideScreen.pane(), ReasonsAndNotesController::Pane::Placeholder);
  wideScreen.back();
  EXPECT_EQ(wideScreen.pane(), ReasonsAndNotesController::Pane::Items);

  ReasonsAndNotesController compact(services(false));
  compact.start();
  EXPECT_EQ(compact.pane(), ReasonsAndNotesController::Pane::Categories);
  EXPECT_FALSE(compact.selected().has_value());
  // Index 2 is voidReasons, the category expected again at the end of this test.
  compact.chooseCategory(2);
  EXPECT_EQ(compact.pane(), ReasonsAndNotesController::Pane::Items);
  EXPECT_TRUE(compact.canGoBack());
  // edit(0) needs a loaded first row, so the list has to be shown before it is called.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(compact); }, 5000));
  compact.edit(0);
  EXPECT_EQ(compact.pane(), ReasonsAndNotesController::Pane::Placeholder);
  // Two steps lead out: from the placeholder to the items, then from the items to the categories.
  compact.back();
  compact.back();
  EXPECT_EQ(compact.pane(), ReasonsAndNotesController::Pane::Categories);
  // Grown wide with only the list open: the chosen category shows beside it.
  wide = true;
  // The controller learns of the new width only through this call. Going back closed the items
  // pane but kept the choice, so void reasons open again rather than the default category.
  compact.updateLayout();
  EXPECT_EQ(compact.pane(), ReasonsAndNotesController::Pane::Items);
  EXPECT_EQ(compact.selected(), NoteCategory::voidReasons);
}

TEST_F(ReasonsAndNotesTest, AFailedReadShowsAnEmptyListAndItsMessage) {
  // With the table gone the query fails. The list must still reach its shown state, empty and with
  // a message naming the table, instead of waiting for rows forever.
  run(LocalDB::instance().rawUpdate("DROP TABLE s_note"));
  ReasonsAndNotesController controller(services(true));
  controller.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(controller); }, 5000));
  EXPECT_TRUE(controller.itemRows().empty());
  EXPECT_TRUE(controller.message().contains("s_note")) << controller.message().toStdString();
}

TEST_F(ReasonsAndNotesTest, TheScreenShowsThePanelBesideTheNotesOrTheListAlone) {
  // The test doesn't call start(), so loading the screen has to set the reading off. The layout
  // flag and the window size are given separately and are chosen to agree.
  ReasonsAndNotesController wideScreen(services(true));
  {
    ScreenWindow window(kReasonsQml, &wideScreen, QSize(1280, 800));
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows("reasonsAndNotesSidePanel"));
    EXPECT_EQ(window.item("reasonsAndNotesSidePanel")->width(), 320);
    // A delegate exists only once its row has been read and laid out, so the test waits for the
    // first one before it inspects any item.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.row("reasonsAndNotesItems", 0) != nullptr; }, 5000));
    QQuickItem* first = window.item("reasonsAndNotesCategory0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->property("selected").toBool());
    QQuickItem* note = window.item("reasonsAndNotesItem0");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("title").toString(), "No ice");
    EXPECT_EQ(note->property("subtitle").toString(), "Drinks");
    EXPECT_FALSE(window.shows("reasonsAndNotesBack"));
    window.tap(window.item("reasonsAndNotesDrawer"));
    EXPECT_EQ(drawers, 1);
  }

  ReasonsAndNotesController compact(services(false));
  ScreenWindow window(kReasonsQml, &compact, QSize(500, 800));
  ASSERT_TRUE(window.loaded());
  // The list alone, over the whole width.
  EXPECT_EQ(window.item("reasonsAndNotesSidePanel")->width(), 500);
  // On a compact screen the items stay hidden until a category is tapped.
  EXPECT_FALSE(window.shows("reasonsAndNotesItems"));
  QQuickItem* voids = window.item("reasonsAndNotesCategory2");
  ASSERT_NE(voids, nullptr);
  EXPECT_EQ(voids->property("title").toString(), "Void reasons");
  window.tap(voids);
  // The note's item is created after the tap and the read that follows it, so a null result here
  // means not yet.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.item("reasonsAndNotesItem0") != nullptr; }, 5000));
  EXPECT_EQ(window.item("reasonsAndNotesItem0")->property("title").toString(), "Wrong dish");
  EXPECT_EQ(window.item("reasonsAndNotesItem0")->property("subtitle").toString(), "");
  // The tap on the screen's back button must reach the controller, which returns to the category
  // list.
  window.tap(window.item("reasonsAndNotesBack"));
  EXPECT_EQ(compact.pane(), ReasonsAndNotesController::Pane::Categories);
}

}  // namespace
