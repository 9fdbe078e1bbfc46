/*
 * Drives OrderItemsBloc over the fixture's local database and checks what its events change: the
 * state, the stored preferences and the events sent on towards the order. A test builds the bloc
 * with load() or makeBloc(), adds events and waits, mostly with settle(), because an added event
 * is handled later than the add. Results are read from bloc->state(), SharedDB and the fixture's
 * sent and noItemsShown. Those two collect for the whole test, so they are reset before a step
 * whose own output is counted. Several tests end by requiring an empty log, so a logged error
 * fails them even when the state looks right.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "core/l10n/app_localizations.h"
#include "display/order/order_items_fixture.h"

namespace {

// What a scan should lead to: the engine's add (item id and amount), the
// main-barcode event (item id), the grid filled (names), or the dialog.
struct ScanCase {
  const char* text;
  // The same text can end differently: "cOLA" fills the grid while the search is shown and raises
  // the dialog while it is hidden.
  bool searchShown;
  // nullptr here, in pieceAdded or in barcodeItem means that event must not be sent; a row sets at
  // most one of the three.
  const char* weightAdded;   // EventTOrderAdded's item id
  double weight;
  const char* pieceAdded;    // OrderEventTOrdersAddedFromQuenda's item id
  double pieces;
  const char* barcodeItem;   // OrderEventShtrikhScanned's item id
  // Written in sorted order, because the loop sorts the shown names before comparing. An empty
  // list means the items must stay as they were, not that the grid must be empty.
  QStringList grid;          // the items emitted, when the grid is filled
  bool dialog;
};

}  // namespace

TEST_F(OrderItemsTest, ScannedTextsAddWeighedAndCountedItemsOrFallBackToTheMainBarcode) {
  // 2200123012500 splits into prefix 22, article 00123, amount 01250 and check digit 0. The
  // article matches the cheese's idout 123 and the amount reads as 1.25; prefix 21 makes the
  // amount a count, so 00003 is 3. Weighting the first twelve digits 1, 3, 1, 3 and so on sums to
  // 30, already a multiple of ten, so the check digit must be 0 and the copy ending in 5 fails.
  // "cOLA" also finds the chocolate items, because case is ignored and "Chocolate" contains
  // "cola".
  const ScanCase cases[] = {
      {"2200123012500", false, "3001", 1.25, nullptr, 0, nullptr, {}, false},
      {"2200123000002", false, "3001", 0.0, nullptr, 0, nullptr, {}, false},
      {"2200123000507", false, "3001", 0.05, nullptr, 0, nullptr, {}, false},
      {"2100123000036", false, nullptr, 0, "3001", 3, nullptr, {}, false},
      // A wrong check digit makes it an ordinary text: no such barcode, no such name.
      {"2200123012505", false, nullptr, 0, nullptr, 0, nullptr, {}, true},
      {"2100123000031", false, nullptr, 0, nullptr, 0, nullptr, {}, true},
      // Two items share the code: the main-barcode lookup decides.
      {"2200456012505", false, nullptr, 0, nullptr, 0, nullptr, {}, true},
      // Twelve and fourteen characters skip the prefix rules.
      {"220012301250", false, nullptr, 0, nullptr, 0, nullptr, {}, true},
      {"22001230125000", false, nullptr, 0, nullptr, 0, nullptr, {}, true},
      {"46000002025", false, nullptr, 0, nullptr, 0, "2025", {}, false},
      {"46000002025", true, nullptr, 0, nullptr, 0, "2025", {"Cola"}, false},
      {"cOLA", true, nullptr, 0, nullptr, 0, nullptr, {"Chocolate brownie", "Cola", "Hot chocolate"}, false},
      {"cOLA", false, nullptr, 0, nullptr, 0, nullptr, {}, true},
  };
  load();
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.text);
    // One bloc serves all rows, so the search flag carries over from the row before and is
    // switched only when it differs.
    if (bloc->state().showSearch != c.searchShown) bloc->add(OrderItemsSearchShowed{c.searchShown});
    settle();
    // Taken after the switch has settled, so that a later difference can only come from the scan.
    const std::vector<SItem> before = bloc->state().items;
    // Hiding the search sends a reload event of its own, which would otherwise be counted as the
    // scan's.
    sent.clear();
    noItemsShown = 0;

    bloc->add(OrderItemsShtrikhScanned{QString::fromLatin1(c.text)});
    settle();

    EXPECT_EQ(noItemsShown, c.dialog ? 1 : 0);
    const int expectedEvents = (c.weightAdded || c.pieceAdded || c.barcodeItem) ? 1 : 0;
    // Fatal on a mismatch, since sent.front() below needs an element; it also rules out a second
    // event beside the expected one.
    ASSERT_EQ(static_cast<int>(sent.size()), expectedEvents);
    if (c.weightAdded) {
      // get_if yields null when the variant holds another event type, so the null check below is
      // what proves the type.
      const auto* added = std::get_if<EventTOrderAdded>(&sent.front());
      ASSERT_NE(added, nullptr);
      EXPECT_EQ(added->item.id, c.weightAdded);
      // A weight of zero has to arrive as the value 0.0 and not as a missing quantity; the second
      // row depends on this difference.
      ASSERT_TRUE(added->quantity.has_value());
      EXPECT_DOUBLE_EQ(*added->quantity, c.weight);
      EXPECT_TRUE(added->selection.empty());
    }
    if (c.pieceAdded) {
      const auto* added = std::get_if<OrderEventTOrdersAddedFromQuenda>(&sent.front());
      ASSERT_NE(added, nullptr);
      EXPECT_EQ(added->itemId, c.pieceAdded);
      EXPECT_EQ(added->item.id, c.pieceAdded);
      EXPECT_DOUBLE_EQ(added->quantity, c.pieces);
      EXPECT_TRUE(added->fromShtrih);
    }
    if (c.barcodeItem) {
      const auto* scanned = std::get_if<OrderEventShtrikhScanned>(&sent.front());
      ASSERT_NE(scanned, nullptr);
      EXPECT_EQ(scanned->item.id, c.barcodeItem);
    }
    if (!c.grid.isEmpty()) {
      QStringList shown = names(bloc->state().items);
      shown.sort();
      EXPECT_EQ(shown, c.grid);
    } else {
      // Covers the direct adds and the dialog alike: neither may disturb what the grid was
      // showing.
      EXPECT_EQ(bloc->state().items, before);
    }
  }
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OrderItemsTest, BarcodeDigitsReadAsWeightQuantityAndCheckDigit) {
  // The five digits are thousandths: 01250 is 1250 / 1000 = 1.25.
  EXPECT_DOUBLE_EQ(OrderItemsBloc::weightOfCode(QStringLiteral("01250")), 1.25);
  EXPECT_DOUBLE_EQ(OrderItemsBloc::weightOfCode(QStringLiteral("00000")), 0.0);
  // A code with a non-digit in it gives 1 instead of failing, for weights and for quantities.
  EXPECT_DOUBLE_EQ(OrderItemsBloc::weightOfCode(QStringLiteral("1x250")), 1.0);
  EXPECT_DOUBLE_EQ(OrderItemsBloc::quantityOfCode(QStringLiteral("00003")), 3.0);
  EXPECT_DOUBLE_EQ(OrderItemsBloc::quantityOfCode(QStringLiteral("0000a")), 1.0);
  // The weighted sum of the first twelve digits is 89, so 1 is needed to reach 90; a last digit of
  // 2 is refused. Twelve digits or a letter among thirteen characters are refused as well.
  EXPECT_TRUE(OrderItemsBloc::hasEan13CheckDigit(QStringLiteral("4006381333931")));
  EXPECT_FALSE(OrderItemsBloc::hasEan13CheckDigit(QStringLiteral("4006381333932")));
  EXPECT_FALSE(OrderItemsBloc::hasEan13CheckDigit(QStringLiteral("400638133393")));
  EXPECT_FALSE(OrderItemsBloc::hasEan13CheckDigit(QStringLiteral("40063813339a1")));
}

TEST_F(OrderItemsTest, PathFollowsTapsAndSurvivesInTheStoredPreferences) {
  load();
  // byName returns pointers into the vector it searches. This copy keeps drinks and starters valid
  // while the taps below replace the state's own lists.
  const std::vector<SItem> top = bloc->state().topMenuItems;
  const SItem* drinks = byName(top, QStringLiteral("Drinks"));
  const SItem* starters = byName(top, QStringLiteral("Starters"));
  ASSERT_NE(drinks, nullptr);
  ASSERT_NE(starters, nullptr);

  bloc->add(OrderItemsMenuTapped{*drinks, true, false});
  settle();
  EXPECT_EQ(names(bloc->state().menuOrderListLink), QStringList{"Drinks"});
  // Without isCategory the category level counts as not chosen.
  ASSERT_TRUE(bloc->state().selectedCategory.has_value());
  const std::vector<SItem> bottom = bloc->state().bottomMenuItems;
  EXPECT_EQ(names(bottom), QStringList{"Soft drinks"});
  EXPECT_NE(byName(bloc->state().items, QStringLiteral("Cola")), nullptr);
  // Copied out along with cola, because the next taps change the lists they come from.
  const SItem soft = bottom.front();
  const SItem cola = *byName(bloc->state().items, QStringLiteral("Cola"));

  // Both taps are queued before waiting; they are handled in order, so the path grows by the
  // category first and the item second.
  bloc->add(OrderItemsMenuTapped{soft, false, true});
  bloc->add(OrderItemsMenuTapped{cola, false, false});
  settle();
  EXPECT_EQ(names(bloc->state().menuOrderListLink), (QStringList{"Drinks", "Soft drinks", "Cola"}));
  // A missing preference becomes an empty text and then an empty array, so it shows up as size 0
  // in the check below.
  const QJsonArray stored =
      QJsonDocument::fromJson(SharedDB::instance().read(QStringLiteral("menuOrderListLink")).value_or(QString()).toUtf8())
          .array();
  EXPECT_EQ(stored.size(), 3);
  // The Cola tap carries neither flag and leaves both stored choices at the levels tapped before
  // it.
  EXPECT_EQ(SharedDB::instance().read(QStringLiteral("selectedMenu")), drinks->id);
  EXPECT_EQ(SharedDB::instance().read(QStringLiteral("selectedCategory")), soft.id);

  // Tapping an entry already on the path cuts off what follows it: Cola goes, Soft drinks stays
  // last.
  bloc->add(OrderItemsMenuTapped{soft, false, true});  // the second of three
  settle();
  EXPECT_EQ(names(bloc->state().menuOrderListLink), (QStringList{"Drinks", "Soft drinks"}));

  // A top-row entry that is not on the path replaces the whole path instead of extending it.
  bloc->add(OrderItemsMenuTapped{*starters, true, false});  // a new top-row entry
  settle();
  EXPECT_EQ(names(bloc->state().menuOrderListLink), QStringList{"Starters"});
  // An id of "0" stands for no category chosen, so the choice of Soft drinks does not leak into
  // the new menu.
  EXPECT_EQ(bloc->state().selectedCategory->id, "0");
  EXPECT_NE(byName(bloc->state().items, QStringLiteral("Tomato soup")), nullptr);

  // With nothing before it on the path, a repeated tap takes the entry itself off, and the stored
  // path must go too instead of staying as an empty array.
  bloc->add(OrderItemsMenuTapped{*starters, true, false});  // the only entry
  settle();
  EXPECT_TRUE(bloc->state().menuOrderListLink.empty());
  EXPECT_FALSE(SharedDB::instance().read(QStringLiteral("menuOrderListLink")).has_value());
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join(QLatin1Char('\n')).toStdString();
}

// A category holding items and a sub-category offers its own items in every
// edition; the category strip lists the sub-category beside them, and a
// second tap on the category comes back to its items.
TEST_F(OrderItemsTest, ACategoryShowsItsOwnItemsBesideItsSubCategories) {
  const QStringList ownDrinks = {"Still water", "Cola",       "Lemonade", "House wine",
                                 "Draft beer",  "Orange juice", "Iced tea"};
  for (const AppInterface shown : {AppInterface::velmarpos, AppInterface::quenda}) {
    SCOPED_TRACE(static_cast<int>(shown));
    // Set before load(), though the bloc asks for the edition through a callback that reads this
    // field at each call.
    edition = shown;
    load();
    const SItem drinks = *byName(bloc->state().topMenuItems, QStringLiteral("Drinks"));
    bloc->add(OrderItemsMenuTapped{drinks, true, false});
    settle();
    for (const QString& name : ownDrinks) EXPECT_NE(byName(bloc->state().items, name), nullptr) << name.toStdString();
    // The strip and sub-category checks below apply to the second edition only.
    if (shown != AppInterface::quenda) continue;
    EXPECT_EQ(names(bloc->state().bottomMenuItems), QStringList{"Soft drinks"});
    // The sub-category belongs to the strip alone and must not appear a second time among the
    // items.
    EXPECT_EQ(byName(bloc->state().items, QStringLiteral("Soft drinks")), nullptr);

    const SItem soft = bloc->state().bottomMenuItems.front();
    bloc->add(OrderItemsMenuTapped{soft, false, true});
    settle();
    EXPECT_NE(byName(bloc->state().items, QStringLiteral("Ginger ale")), nullptr);
    EXPECT_EQ(byName(bloc->state().items, QStringLiteral("Cola")), nullptr);

    // Drinks now has Soft drinks after it on the path, so this tap steps back to it; as the only
    // entry it would have been taken off.
    bloc->add(OrderItemsMenuTapped{drinks, true, false});
    settle();
    EXPECT_NE(byName(bloc->state().items, QStringLiteral("Cola")), nullptr);
    EXPECT_EQ(byName(bloc->state().items, QStringLiteral("Ginger ale")), nullptr);
  }
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OrderItemsTest, GridsAndSearchesNeverShowCustomOrModifierItemsAndCarryTheStock) {
  load();
  EXPECT_EQ(byName(bloc->state().items, QStringLiteral("Modifiers")), nullptr);
  const SItem* mains = byName(bloc->state().topMenuItems, QStringLiteral("Mains"));
  ASSERT_NE(mains, nullptr);
  bloc->add(OrderItemsMenuTapped{*mains, true, false});
  settle();
  const std::vector<SItem> grid = bloc->state().items;
  // Custom dish has the same parent as Cheese by weight, which is required next, so its absence
  // comes from its product type and not from its place in the catalogue.
  EXPECT_EQ(byName(grid, QStringLiteral("Custom dish")), nullptr);
  ASSERT_NE(byName(grid, QStringLiteral("Cheese by weight")), nullptr);
  ASSERT_NE(byName(grid, QStringLiteral("Chicken curry")), nullptr);
  // Stock comes from the fixture's stop-list rows. The pizza with 0 left is still listed, carrying
  // its zero, and is not dropped.
  EXPECT_EQ(byName(grid, QStringLiteral("Chicken curry"))->stock_quantity, 5);
  EXPECT_EQ(byName(grid, QStringLiteral("Margherita pizza"))->stock_quantity, 0);

  // A quote is part of the text the search looks for, not of its statement.
  for (const char* text : {"custom", "avocado", "x' OR '1'='1", "%' --"}) {
    SCOPED_TRACE(text);
    bloc->add(OrderItemsSearched{QString::fromLatin1(text)});
    settle();
    EXPECT_TRUE(bloc->state().items.empty()) << names(bloc->state().items).join(',').toStdString();
    EXPECT_TRUE(bloc->state().showSearch);
  }
  // The same statement still finds by name after them.
  bloc->add(OrderItemsSearched{QStringLiteral("curry")});
  settle();
  EXPECT_NE(byName(bloc->state().items, QStringLiteral("Chicken curry")), nullptr);
  // Searching asks the engine to recalculate after each reload.
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const OrderEvent& e) {
    const auto* reloaded = std::get_if<OrderEventReloaded>(&e);
    return reloaded && reloaded->recalculate;
  }));
}

TEST_F(OrderItemsTest, HidingTheSearchEmptiesTheTextWithoutReloadingTheGrid) {
  load();
  bloc->add(OrderItemsSearched{QStringLiteral("water")});
  settle();
  const std::vector<SItem> found = bloc->state().items;
  ASSERT_EQ(names(found).size(), 2);
  // Drops what the search itself sent, so the single event counted below belongs to hiding.
  sent.clear();
  bloc->add(OrderItemsSearchShowed{false});
  settle();
  EXPECT_TRUE(bloc->state().searchText.isEmpty());
  EXPECT_FALSE(bloc->state().showSearch);
  // The two search results stay in the grid although the text is already empty; only the explicit
  // clear further down brings the level back.
  EXPECT_EQ(bloc->state().items, found);
  ASSERT_EQ(sent.size(), 1u);
  const auto* reloaded = std::get_if<OrderEventReloaded>(&sent.front());
  ASSERT_NE(reloaded, nullptr);
  EXPECT_FALSE(reloaded->recalculate);

  bloc->add(OrderItemsClearSearchText{});
  settle();
  EXPECT_NE(bloc->state().items, found);  // the clear reloads the level
}

TEST_F(OrderItemsTest, TopLevelFollowsTheRootCategorySettingWhenMenusAreInForce) {
  // The clock has to be set before menus are asked for, since the schedule decides which are in
  // force. makeBloc() is used because the first load must wait for each row's setting.
  clock->setNow(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));  // inside the demo menu's schedule
  makeBloc();
  const std::vector<SMenu> inForce = run(sl<GetLocalMenus>()->handle()).list;
  ASSERT_FALSE(inForce.empty()) << "the demo menu is in force on the fixture's clock";
  struct Case {
    const char* root;
    bool mainMenu;
    bool rootCategories;
  };
  // "0" shows the main-menu entry beside the menu in force, "-1" shows that menu without the
  // entry, and "424242" shows root categories such as Starters in place of both.
  const Case cases[] = {{"0", true, false}, {"-1", false, false}, {"424242", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    // The bloc reads the settings through a callback, so a new load picks up the change without a
    // new bloc.
    settings["root_items_category"] = c.root;
    bloc->add(OrderItemsLoaded{false});
    settle();
    const std::vector<SItem> grid = bloc->state().items;
    EXPECT_EQ(byName(grid, QStringLiteral("Main menu")) != nullptr, c.mainMenu);
    EXPECT_EQ(byName(grid, inForce.front().name) != nullptr, !c.rootCategories);
    EXPECT_EQ(byName(grid, QStringLiteral("Starters")) != nullptr, c.rootCategories);
  }
  // The catalogue's root is the terminal's word, in its language.
  settings["root_items_category"] = "0";
  AppLocalizations::instance().load(QStringLiteral("zh"));
  bloc->add(OrderItemsLoaded{false});
  settle();
  EXPECT_NE(byName(bloc->state().items, QStringLiteral("主菜单")), nullptr);
  // The localisation is a single shared instance, so English is put back for whatever runs next.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

TEST_F(OrderItemsTest, DisposeForgetsTheChoicesAndAnEmptyCatalogueLoadsAnEmptyGrid) {
  load();
  const SItem drinks = *byName(bloc->state().topMenuItems, QStringLiteral("Drinks"));
  bloc->add(OrderItemsMenuTapped{drinks, true, false});
  settle();
  // Makes sure there is a stored choice to forget; otherwise its absence after the dispose would
  // prove nothing.
  ASSERT_TRUE(SharedDB::instance().read(QStringLiteral("selectedMenu")).has_value());

  bloc->add(OrderItemsDispose{});
  settle();
  EXPECT_EQ(bloc->state().status, OrderItemsBlocStatus::initial);
  EXPECT_TRUE(bloc->state().items.empty());
  EXPECT_TRUE(bloc->state().topMenuItems.empty());
  for (const char* key : {"selectedMenu", "selectedCategory", "menuOrderListLink"}) {
    EXPECT_FALSE(SharedDB::instance().read(QLatin1String(key)).has_value()) << key;
  }


  // A register catalogue with no root category and no menu shows an empty grid.
  edition = AppInterface::quenda;
  // Emptied directly in the local database, with no sync afterwards that could bring the rows
  // back. The disposed bloc must still handle the new load.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_items")));
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_menu")));
  bloc->add(OrderItemsLoaded{false});
  settle();
  EXPECT_TRUE(bloc->state().items.empty());
  EXPECT_TRUE(bloc->state().topMenuItems.empty());
  EXPECT_FALSE(bloc->state().selectedMenu.has_value());
  EXPECT_TRUE(log->entries.isEmpty()) << log->entries.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OrderItemsTest, SeatLabelsSortCenterFirstThenByNumber) {
  // The numbers sort by value, 2, 3, 10, where a text sort would put 10 first; a label that is no
  // number comes after center and before them.
  EXPECT_EQ(OrderItemsBloc::sortedSeatLabels({"3", "center", "10", "x", "2"}),
            (QStringList{"center", "x", "2", "3", "10"}));
  EXPECT_EQ(OrderItemsBloc::sortedSeatLabels({}), QStringList{});
  makeBloc();
  bloc->add(OrderItemsTabAdded{});
  settle();
  // settle() has just left a marker of 1001 or more in seatIndex, so reaching 0 proves this event
  // was handled. Another settle() would overwrite the very value under test, hence the direct
  // wait.
  bloc->add(OrderItemsTabAdded{});
  spinUntil([&] { return bloc->state().seatIndex == 0; });
  EXPECT_EQ(bloc->state().seatIndex, 0);  // never -1 on an empty label set
}
