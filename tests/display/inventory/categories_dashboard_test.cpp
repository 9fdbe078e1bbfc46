/*
 * Drives the categories list, its sheets, the dashboard, the picker and the inventory tab over a
 * simulated back office, and checks the list state, the rows written and the texts shown. The
 * screens share one list, so a search or filter made through one changes the rows of the others,
 * and a row number has to be looked up again after each change. A delete passes through a
 * question, then the PIN, then the write; a drag starts at the PIN. Searches run on an injected
 * clock, while the replies are awaited in real time. Many tests loop over cases on one fixture, so
 * they clear the recorded requests, flags and texts between cases.
 */
#include "display/inventory/categories/categories_dashboard_controller.h"

#include "display/inventory/categories/categories_selection_controller.h"
#include "display/inventory/categories/category_list_views.h"

#include "display/inventory/dravon/dravon_inventory_controller.h"
#include "display/inventory/editor_navigator.h"
#include "display/recording_access_pin.h"
#include "display/recording_dialog_host.h"
#include "display/screen_window.h"
#include "domain/catalogue/category_editor_fixture.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

TEST(CategoryListBarTest, TheBarShowsTheStoredColourTheMarkWithoutOneAndWhiteForNoColour) {
  struct Case {
    std::optional<QString> stored;
    QRgb shown;
  };
  // Six digits are read as an opaque colour, with or without the hash, and eight digits carry the
  // alpha first: 801E88E5 is 1E88E5 at alpha 0x80. A missing and an empty value both give the mark
  // colour. "teal" is a colour name Qt knows, yet it comes out white, so names are not looked up.
  const Case cases[] = {
      {std::nullopt, 0xFF87B7E3},
      {QString(), 0xFF87B7E3},
      {QStringLiteral("8E24AA"), 0xFF8E24AA},
      {QStringLiteral("#8E24AA"), 0xFF8E24AA},
      {QStringLiteral("801E88E5"), 0x801E88E5},
      {QStringLiteral("teal"), 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CategoryListViews::barColour(c.stored).rgba(), c.shown) << c.stored.value_or("(none)").toStdString();
  }
}

// The demo catalogue's categories list on the simulated back office, as
// the dashboard, the picker and the Yorv tab show it.
class CategoriesListScreensTest : public CategoryEditorFixture {
 protected:
  void SetUp() override {
    // The base comes first, because viewServices() hands out the list it sets up. The English
    // texts are loaded because the tests compare titles and messages word for word.
    CategoryEditorFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    views = std::make_unique<CategoryListViews>(viewServices());
  }

  void TearDown() override {
    // Taken down from the outside in: the window goes before what it shows, and the views before
    // the list they read. Objects waiting on deleteLater are then destroyed while the base fixture
    // still stands, since their destructors may reach its services.
    window.reset();
    views.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CategoryEditorFixture::TearDown();
  }

  // Tests call this again to put a second view over the same list, PIN and snack texts. The
  // services hold pointers and lambdas into the fixture, so a view made from them must not outlive
  // it.
  CategoryListViews::Services viewServices() {
    CategoryListViews::Services s;
    s.list = categories;
    s.navigator = &navigator;
    s.accessPin = pin;
    s.dialogs = [this] { return &host; };
    s.snack = [this](const QString& text) { snacks << text; };
    return s;
  }

  // The row is the place among the records shown now, so it is good only until the next search,
  // drag, delete or load. The -1 for a category that is not shown is also how the delete test sees
  // that it has gone.
  int placeOf(const char* id) const {
    const std::vector<CategoryModel>& shown = categories->state().records;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].category.id == QLatin1String(id)) return static_cast<int>(i);
    }
    return -1;
  }

  QStringList shownIds() const {
    QStringList ids;
    for (const CategoryModel& model : categories->state().records) ids << model.category.id;
    return ids;
  }

  // The search waits for the last keystroke on the injected clock.
  void pauseTyping() {
    // Advancing the clock by the whole pause makes the search due; the short real wait lets the
    // event loop carry it out.
    clock->advance(CategoriesListBloc::kSearchPauseMs);
    QTest::qWait(5);
  }

  // The number of records is all this waits for, so `shown` should differ from the number on
  // screen before the search; otherwise the wait can end on the old rows.
  void searchAndWait(const QString& text, int shown) {
    categories->add(CategoriesSearchEvent{text});
    pauseTyping();
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<int>(categories->state().records.size()) == shown; },
                                10'000))
        << text.toStdString();
  }

  // The s_items rows written, by id.
  QStringList writtenIds() const {
    QStringList ids;
    for (const SentWrite& w : writes()) {
      if (w.table != "s_items") continue;
      // A write carries either one row or an array of rows, so a single row is wrapped to go
      // through the same loop.
      for (const Json& row : w.data.is_array() ? w.data : Json::array({w.data}))
        ids << json::textForm(row.value("id", Json()));
    }
    return ids;
  }

  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  EditorNavigator navigator;
  // Declared ahead of the views, which reach it by reference, so that it is destroyed after them.
  RecordingDialogHost host;
  std::unique_ptr<CategoryListViews> views;
  std::unique_ptr<ScreenWindow> window;
  QStringList snacks;
};

TEST_F(CategoriesListScreensTest, TheOpenCardStaysWithItsCategoryThroughASearchAndOneTapClosesIt) {
  const int coffee = placeOf("1004");
  // The list is already loaded when a test begins, so rows can be looked up at once.
  ASSERT_EQ(coffee, 4);
  views->toggle(coffee);
  EXPECT_EQ(views->expandedRow(), coffee);
  ASSERT_FALSE(views->shownChildren().empty());

  // "e" moves Coffee to the second place; the card at its old place stays shut.
  searchAndWait(QStringLiteral("e"), 6);
  const int moved = placeOf("1004");
  ASSERT_NE(moved, coffee);
  // The open card is remembered by id and its row worked out from the records shown, which is why
  // it follows Coffee from row 4 to its new row.
  EXPECT_EQ(views->expandedRow(), moved);
  for (const CategoryListRow& row : views->shownRows()) EXPECT_EQ(row.expanded, row.id == "1004") << row.id.toStdString();

  // Another card opens in its place; a tap on the open one closes it.
  const int desserts = placeOf("1002");
  views->toggle(desserts);
  EXPECT_EQ(views->expandedId(), "1002");
  views->toggle(desserts);
  EXPECT_EQ(views->expandedRow(), -1);
  EXPECT_TRUE(views->shownChildren().empty());
}

TEST_F(CategoriesListScreensTest, TheItemsCountCountsTheLiveRowsFiledUnderACategoryItsGroupsAmongThem) {
  const int drinks = placeOf("1003");
  // placeOf gives -1 for a category that is not listed, and `drinks` is used as an index below.
  ASSERT_GE(drinks, 0);
  views->toggle(drinks);
  const std::vector<CategoryFiledRow>& filed = views->shownChildren();
  // The number on the card and the opened rows have to agree; a subgroup such as 1005 counts as
  // one row beside the items.
  EXPECT_EQ(views->shownRows()[drinks].itemCount, static_cast<int>(filed.size()));
  EXPECT_TRUE(std::any_of(filed.begin(), filed.end(), [](const CategoryFiledRow& r) { return r.id == "1005"; }))
      << "the Soft drinks group is one of its rows";
  for (const CategoryFiledRow& row : filed)
    EXPECT_EQ(rowOf(row.id.toLatin1().constData()).mark_deleted, "0") << row.id.toStdString();
  EXPECT_EQ(views->shownRows()[placeOf("1007")].colour, QColor(0xFF8E24AA));
  // This is the same colour barColour gives a category without a stored one.
  EXPECT_EQ(views->shownRows()[placeOf("1000")].colour, QColor(0xFF87B7E3));
}

TEST_F(CategoriesListScreensTest, ADeleteAsksFirstThenTheDeleteFlagOfTheItemsRight) {
  struct Case {
    const char* name;
    bool yes;
    bool granted;
    bool deleted;
  };
  // The granted case has to stay last: it removes 1007 from the list, and the other cases need it
  // there to ask about and to find again afterwards.
  const Case cases[] = {
      {"No", false, true, false},
      {"Yes, PIN refused", true, false, false},
      {"Yes, PIN granted", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    pin->asked.clear();
    pin->flags.clear();
    pin->grant = c.granted;
    host.raised.clear();
    views->remove(placeOf("1007"));
    auto question = host.last<KitConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message(), "Are you sure you want to delete this category and all the data associated with it?");
    EXPECT_TRUE(writes().empty()) << "nothing before the answer";
    c.yes ? question->confirm() : question->cancel();
    if (c.deleted) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return placeOf("1007") < 0; }, 10'000));
      ASSERT_EQ(writes().size(), 1u);
      EXPECT_EQ(writtenIds(), QStringList{"1007"});
      // A delete is a write that sets mark_deleted on the row; the list then leaves the row out.
      EXPECT_EQ(json::textForm(writes()[0].data.value("mark_deleted", Json())), "1");
    } else {
      // There is no event to wait for when nothing should happen, so the queued events get one
      // turn before the checks.
      QCoreApplication::processEvents();
      EXPECT_TRUE(writes().empty());
      EXPECT_GE(placeOf("1007"), 0);
    }
    // Answering "No" ends the flow before the PIN, so no right is asked at all.
    EXPECT_EQ(pin->asked, c.yes ? QStringList{"s_items"} : QStringList{});
    if (c.yes) EXPECT_EQ(pin->flags, std::vector<RightFlag>{RightFlag::remove});
  }
}

// A category's drag asks the edit flag and its delete the delete flag: one's
// own PIN without that flag writes nothing, a PIN that holds it goes through.
TEST_F(CategoriesListScreensTest, ADragAndADeleteEachAskTheirOwnFlagAndOnlyThatFlagGrants) {
  struct Case {
    const char* name;
    RightFlag flag;
  };
  auto typedPin = std::make_shared<TypedPinAccessPin>();
  CategoryListViews::Services s = viewServices();
  s.accessPin = typedPin;
  // The PIN is handed over with the services when the views are made, so the fixture's views are
  // replaced by ones that ask the typed PIN.
  views = std::make_unique<CategoryListViews>(std::move(s));
  expectEachFlagAskedAndOnlyItGrants(
      *typedPin, ApplicationRights::sItems, std::vector<Case>{{"a drag", RightFlag::edit}, {"a delete", RightFlag::remove}},
      [&](const Case& c, bool grantingPin) -> std::size_t {
        categories->add(CategoriesLoadEvent{});
        // The load has to end before the requests are cleared, and each run then starts from the
        // stored order, not from what an earlier drag left on screen.
        EXPECT_TRUE(QTest::qWaitFor([&] { return categories->state().status != RecordListStatus::loading; }, 10'000));
        server.clearRequests();
        if (c.flag == RightFlag::edit) {
          run(views->reorderFlow(0, 2));
        } else {
          views->remove(placeOf("1007"));
          host.last<KitConfirmDialog>()->confirm();
        }
        if (grantingPin) {
          // A granted change is written some time later and is waited for; a refused one gets a
          // turn of the event loop and must still have written nothing.
          EXPECT_TRUE(QTest::qWaitFor([&] { return !writes().empty(); }, 10'000));
        } else {
          QCoreApplication::processEvents();
        }
        // A drag writes each card that moved: counted as one change.
        return writes().empty() ? 0u : 1u;
      });
}

// A refused or failed delete is no deletion: its text is shown each time,
// the category stays and nothing is pulled.
TEST_F(CategoriesListScreensTest, AFailedDeleteShowsItsTextAndKeepsTheCategory) {
  pin->grant = true;
  struct Case {
    const char* name;
    Json answer;
    int status;
    const char* shown;
  };
  // The first case fails with HTTP status 200, so the error in the body has to count by itself.
  // The second repeats it exactly: a message held back because it equals the last one would fail
  // here.
  const Case cases[] = {
      {"refused", Json{{"error", "409"}, {"message", "row is locked"}}, 200, "row is locked"},
      {"the same again", Json{{"error", "409"}, {"message", "row is locked"}}, 200, "row is locked"},
      {"server failure", Json{{"error", "500"}, {"message", "disk full"}}, 500, "disk full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    snacks.clear();
    // Replaces the update answer for the current case, with the values copied into the handler so
    // that it does not depend on the loop variable.
    server.on(QStringLiteral("/api/v1.9/update"), [answer = c.answer, status = c.status](const RecordedRequest&) {
      ScriptedReply reply = ScriptedReply::ofJson(answer);
      reply.status = status;
      return reply;
    });
    views->remove(placeOf("1007"));
    auto question = host.last<KitConfirmDialog>();
    ASSERT_NE(question, nullptr);
    question->confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snacks.isEmpty(); }, 10'000));
    // One failure gives one text. The check below uses contains, so the server's message may stand
    // inside a longer sentence.
    ASSERT_EQ(snacks.size(), 1);
    EXPECT_TRUE(snacks.front().contains(QLatin1String(c.shown))) << snacks.front().toStdString();
    EXPECT_GE(placeOf("1007"), 0);
    EXPECT_TRUE(getsOf("s_items").isEmpty()) << "nothing is pulled after a failure";
  }
  // A view opened later does not show an old failure again.
  snacks.clear();
  // This view reads the same list, whose last delete failed, and writes to the same `snacks`. The
  // load makes the list report new states, and none of them may bring the old message back.
  CategoryListViews later(viewServices());
  categories->add(CategoriesLoadEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return categories->state().status != RecordListStatus::loading; }, 10'000));
  EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(CategoriesListScreensTest, DragsAskTheEditFlagAndAnItemDragWritesTheOpenCategorysRowsWhereverItNowStands) {
  struct Case {
    const char* name;
    bool items;
    bool granted;
  };
  const Case cases[] = {
      {"card, refused", false, false},
      {"card, granted", false, true},
      {"rows, refused", true, false},
      {"rows, granted", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings back the full list in its stored order, since an earlier case may have left a search
    // or a drag behind.
    categories->add(CategoriesLoadEvent{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return categories->state().status != RecordListStatus::loading; }, 10'000));
    server.clearRequests();
    pin->flags.clear();
    pin->grant = c.granted;
    const QStringList before = shownIds();
    if (c.items) {
      // Drinks opens at its fourth place, then a search brings it first.
      if (views->expandedId() != "1003") views->toggle(placeOf("1003"));
      searchAndWait(QStringLiteral("drinks"), 2);
      // With Drinks now in row 0, a drag that still used the row where it was opened would write
      // another category's rows.
      ASSERT_EQ(placeOf("1003"), 0);
      const QString first = views->shownChildren()[0].id;
      // The target is a gap counted before the row is lifted out: from 0 to 2 means before the
      // third row, which leaves the moved row at place 1.
      run(views->reorderItemsFlow(0, 2));
      EXPECT_EQ(pin->flags, std::vector<RightFlag>{RightFlag::edit});
      if (!c.granted) {
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(views->shownChildren()[0].id, first);
        continue;
      }
      ASSERT_TRUE(QTest::qWaitFor([&] { return !writes().empty(); }, 10'000));
      EXPECT_EQ(views->shownChildren()[1].id, first);
      // The parent is checked for each written row, because a drag can write several rows and not
      // just the one moved.
      for (const QString& id : writtenIds())
        EXPECT_EQ(rowOf(id.toLatin1().constData()).parentid, "1003") << id.toStdString() << " is not a row of Drinks";
      continue;
    }
    run(views->reorderFlow(0, 2));
    EXPECT_EQ(pin->flags, std::vector<RightFlag>{RightFlag::edit});
    if (!c.granted) {
      EXPECT_TRUE(writes().empty());
      // A refused drag leaves the order on screen as it was, besides writing nothing.
      EXPECT_EQ(shownIds(), before);
      continue;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes().empty(); }, 10'000));
    EXPECT_EQ(shownIds().indexOf(before[0]), 1) << "the first card dropped below the second";
  }
}

TEST_F(CategoriesListScreensTest, TheFilterSheetOpensFromTheStateAndApplyAlwaysSends) {
  views->openFilter();
  CategoriesFilterSheet* sheet = views->filterSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->orders(), (QStringList{"Ascending by name", "Descending by name", "Default"}));
  const QStringList choices = sheet->categories();
  EXPECT_EQ(choices.last(), "Default");
  // Without a filter both choices stand on their "Default" entry, the third of the orders and the
  // last of the categories.
  EXPECT_EQ(sheet->order(), 2);
  EXPECT_EQ(sheet->category(), choices.size() - 1);
  EXPECT_FALSE(choices.contains("Modifiers")) << "the hidden modifiers group is no category";

  sheet->setOrder(1);
  sheet->setCategory(static_cast<int>(choices.indexOf("Coffee")));
  sheet->apply();
  views->closeSheets();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownIds() == QStringList{"1004"}; }, 10'000));

  // The sheet is fetched again after each opening, and it has to show what the list holds now.
  views->openFilter();
  EXPECT_EQ(views->filterSheet()->order(), 1);
  EXPECT_EQ(views->filterSheet()->category(), choices.indexOf("Coffee"));
  views->closeSheets();

  // A search clears both in the list; the sheet then shows "Default" twice,
  // and an unchanged Apply still filters again.
  searchAndWait(QString(), static_cast<int>(categories->allCategories().size()));
  views->openFilter();
  EXPECT_EQ(views->filterSheet()->order(), 2);
  EXPECT_EQ(views->filterSheet()->category(), choices.size() - 1);
  ASSERT_FALSE(categories->sortState().has_value());
  views->filterSheet()->apply();
  ASSERT_TRUE(QTest::qWaitFor([&] { return categories->sortState().has_value(); }, 10'000));
  // An empty sort state means that no filter was sent. Applying "Default" twice does send one: the
  // sort becomes `clear` and the category is the entry with the id "default".
  EXPECT_EQ(*categories->sortState(), CategoriesListSortState::clear);
  EXPECT_EQ(categories->filterCategory()->category.id, "default");
}

TEST_F(CategoriesListScreensTest, TheFieldsSheetKeepsTheNameAndOnlyApplyChangesTheColumns) {
  views->openFields();
  CategoriesFieldsSheet* sheet = views->fieldsSheet();
  ASSERT_NE(sheet, nullptr);
  // The name column cannot be switched off: this toggle changes nothing here, nor below where
  // Apply follows.
  sheet->toggle(QStringLiteral("name"));
  sheet->toggle(QStringLiteral("items"));
  views->closeSheets();
  QCoreApplication::processEvents();
  EXPECT_TRUE(views->showName());
  EXPECT_TRUE(views->showItems()) << "closed without Apply";

  views->openFields();
  sheet = views->fieldsSheet();
  sheet->toggle(QStringLiteral("name"));
  sheet->toggle(QStringLiteral("image"));
  sheet->apply();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !views->showImage(); }, 10'000));
  EXPECT_TRUE(views->showName());
  // The items toggle from the sheet closed earlier must not linger, or this Apply would have
  // hidden the column.
  EXPECT_TRUE(views->showItems());
}

TEST_F(CategoriesListScreensTest, TheDashboardOpensOnAFreshLoadAndItsClearButtonSearchesOnlyAfterText) {
  // Leaves the shared list narrowed to one row, so the full list seen below can only come from the
  // dashboard's own load.
  searchAndWait(QStringLiteral("coffee"), 1);
  CategoriesDashboardController::Services s;
  s.views = viewServices();
  CategoriesDashboardController dashboard(std::move(s));
  const size_t all = categories->allCategories().size();
  // Both conditions are needed: the status may not say loading yet just after the dashboard is
  // made, and the old single row would then pass for the result.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return categories->state().status != RecordListStatus::loading && categories->state().records.size() == all; },
      10'000));
  EXPECT_TRUE(dashboard.searchText().isEmpty());

  ScreenWindow shown("qrc:/qt/qml/Velmar/Display/Inventory/categories/CategoriesDashboardScreen.qml", &dashboard);
  ASSERT_TRUE(shown.loaded());
  EXPECT_EQ(shown.text("categoriesDashboardTitle"), "Categories");
  EXPECT_EQ(shown.text("categoryCardName0"), "Starters");
  EXPECT_TRUE(shown.tap(QStringLiteral("categoriesDashboardFilter")));
  EXPECT_TRUE(shown.shows(QStringLiteral("categoriesFilterSheet")));

  // An empty field's clear sends nothing: a filter made meanwhile stays.
  categories->add(CategoryListFilterEvent{std::nullopt, CategoriesListSortState::dsc});
  ASSERT_TRUE(QTest::qWaitFor([&] { return categories->sortState().has_value(); }, 10'000));
  dashboard.clearSearch();
  pauseTyping();
  // A search clears the sort, so a sort that is still `dsc` after the pause proves that none was
  // sent.
  EXPECT_EQ(categories->sortState(), CategoriesListSortState::dsc);

  dashboard.search(QStringLiteral("co"));
  // The field is cleared before the pause for "co" has run out. Since there was text, the clear
  // sends an empty search, which drops the sort and shows every category.
  dashboard.clearSearch();
  pauseTyping();
  EXPECT_TRUE(dashboard.searchText().isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !categories->sortState().has_value(); }, 10'000));
  EXPECT_EQ(categories->state().records.size(), all);

  dashboard.add();
  ASSERT_EQ(navigator.opened.size(), 1u);
  const AddCategoryRouteArgs* args = navigator.opened.back().argsAs<AddCategoryRouteArgs>();
  ASSERT_NE(args, nullptr);
  // No model in the arguments is how the editor is opened for a new category.
  EXPECT_FALSE(args->categoryModel.has_value());
}

TEST_F(CategoriesListScreensTest, TheListSaysItIsWorkingUntilTheFirstLoad) {
  // The fixture's list is already loaded by now, so the waiting state needs a list of its own that
  // has not been asked to load.
  auto fresh = std::make_shared<CategoriesListBloc>(CategoriesListBloc::Services{.items = items, .syncTable = syncTable});
  CategoryListViews::Services s = viewServices();
  s.list = fresh;
  CategoryListViews waiting(std::move(s));
  ScreenWindow shown("qrc:/qt/qml/Velmar/Display/Inventory/categories/CategoriesHeaderListView.qml",
                     QStringLiteral("views"), &waiting);
  // The row is loaded by itself here, with the views handed to it under the name "views", and no
  // dashboard around it.
  ASSERT_TRUE(shown.loaded());
  EXPECT_TRUE(shown.shows(QStringLiteral("categoriesListProcessing")));
  EXPECT_FALSE(shown.shows(QStringLiteral("categoriesListHead")));
  fresh->add(CategoriesLoadEvent{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !waiting.loading(); }, 10'000));
  EXPECT_FALSE(shown.shows(QStringLiteral("categoriesListProcessing")));
  EXPECT_EQ(shown.text("categoriesListHeadName"), "Category name");
}

// Opens the picker over the fixture's list, so placeOf gives the picker's rows too, and collects
// each choice handed back in `applied`.
class CategoriesPickerTest : public CategoriesListScreensTest {
 protected:
  void open(Json preselected) {
    CategoriesSelectionRouteArgs args;
    args.appBarTitle = QStringLiteral("Add to categories");
    args.selectedCategories = std::move(preselected);
    args.onApply = [this](const Json& chosen) { applied.push_back(chosen); };
    picker = std::make_unique<CategoriesSelectionController>(
        CategoriesSelectionController::Services{.list = categories, .navigator = &navigator}, std::move(args));
    // Rows can be ticked only once they are there, so the helper returns after the load has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->loading(); }, 10'000));
  }

  void TearDown() override {
    // The window shows the picker and goes first; the picker reads the list, so it goes before the
    // base takes that down.
    window.reset();
    picker.reset();
    CategoriesListScreensTest::TearDown();
  }

  QStringList chosenIds() const {
    QStringList ids;
    for (const CategoryModel& model : picker->selection()) ids << model.category.id;
    // Sorted, so that these checks do not depend on the order of ticking; the order handed back is
    // checked in the test itself.
    ids.sort();
    return ids;
  }

  std::unique_ptr<CategoriesSelectionController> picker;
  std::vector<Json> applied;
};

TEST_F(CategoriesPickerTest, TheCallersCategoriesStartTickedByIdAndApplyHandsTheChoiceBack) {
  Json preselected = Json::array();
  // The caller may hand in a whole category model or just the category's row; one of each is given
  // here, and both have to be matched to the list by id.
  preselected.push_back(AddUpdateCategoryBloc::modelJson(CategoryModel{rowOf("1003"), {}}));
  preselected.push_back(rowOf("1007").toJson());
  open(std::move(preselected));
  window = std::make_unique<ScreenWindow>(
      "qrc:/qt/qml/Velmar/Display/Inventory/categories/CategoriesSelectionScreen.qml", picker.get());
  ASSERT_TRUE(window->loaded());
  EXPECT_EQ(window->text("categoriesSelectionTitle"), "Add Category") << "the caller's title is not shown";

  EXPECT_EQ(chosenIds(), (QStringList{"1003", "1007"}));
  picker->setTicked(placeOf("1000"), true);
  picker->setTicked(placeOf("1007"), false);
  picker->apply();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(navigator.pops, 1);
  QStringList handed;
  for (const Json& entry : applied[0]) {
    const std::optional<CategoryModel> model = AddUpdateCategoryBloc::modelOf(entry);
    ASSERT_TRUE(model.has_value());
    handed << model->category.id;
    // Ticked here: with its rows; handed in and never unticked: without.
    EXPECT_EQ(model->items.empty(), model->category.id == "1003") << model->category.id.toStdString();
  }
  // The caller's remaining category comes first and the one ticked here after it; 1007 was
  // unticked and is gone.
  EXPECT_EQ(handed, (QStringList{"1003", "1000"}));
}

TEST_F(CategoriesPickerTest, TheHeadBoxWorksOnTheShownRowsOnlyAndAnEmptyChoiceIsHandedBackToo) {
  Json preselected = Json::array();
  for (const char* id : {"1003", "1007"}) preselected.push_back(rowOf(id).toJson());
  open(std::move(preselected));
  picker->search(QStringLiteral("drinks"));
  pauseTyping();
  // The search leaves Drinks (1003) and Soft drinks (1005) on screen, while 1007 is chosen but
  // hidden.
  ASSERT_TRUE(QTest::qWaitFor([&] { return categories->state().records.size() == 2; }, 10'000));
  EXPECT_FALSE(picker->allTicked()) << "Soft drinks is shown and not ticked";
  picker->setAllTicked(true);
  EXPECT_TRUE(picker->allTicked());
  EXPECT_EQ(chosenIds(), (QStringList{"1003", "1005", "1007"}));
  picker->setAllTicked(false);
  EXPECT_EQ(chosenIds(), QStringList{"1007"}) << "Bowls is not shown and stays chosen";

  // This row is unticked already. Setting it to false again must leave it so; a plain toggle would
  // tick it, and the choice handed back would not be empty.
  picker->setTicked(0, false);
  picker->search(QString());
  pauseTyping();
  ASSERT_TRUE(QTest::qWaitFor([&] { return categories->state().records.size() > 2; }, 10'000));
  picker->setTicked(placeOf("1007"), false);
  picker->apply();
  ASSERT_EQ(applied.size(), 1u);
  // An empty choice comes back as an empty array, not as null, and the callback is still called
  // once.
  EXPECT_TRUE(applied[0].is_array());
  EXPECT_TRUE(applied[0].empty());
}

TEST_F(CategoriesListScreensTest, TheYorvCategoriesTabShowsTheCategoriesListAndItsFilter) {
  DravonInventoryController::Services s;
  s.navigator = &navigator;
  // The tab is chosen by the name of the active child route, and the category views come from the
  // factory below.
  s.activeChild = [] { return QStringLiteral("DravonCategoriesRoute"); };
  s.makeCategoryViews = [this] { return std::make_unique<CategoryListViews>(viewServices()); };
  DravonInventoryController tabs(std::move(s));
  ASSERT_NE(tabs.categoryViews(), nullptr);
  ScreenWindow shown("qrc:/qt/qml/Velmar/Display/Inventory/dravon/DravonInventoryScreen.qml", &tabs, QSize(1024, 768));
  ASSERT_TRUE(shown.loaded());
  EXPECT_TRUE(shown.shows(QStringLiteral("dravonInventoryCategories")));
  EXPECT_FALSE(shown.shows(QStringLiteral("dravonInventoryList")));
  EXPECT_EQ(shown.text("categoryCardName0"), "Starters");
  tabs.openFilter();
  EXPECT_TRUE(shown.shows(QStringLiteral("categoriesFilterSheet")));
  tabs.selectTab(0);
  // Leaving the tab drops its views, so a pointer taken from categoryViews() must not be kept
  // across a change of tab.
  EXPECT_EQ(tabs.categoryViews(), nullptr);
}

}  // namespace
