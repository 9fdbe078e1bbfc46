/*
 * Drives the inventory tabs' controller, alone and behind its QML screen, and checks what it asks
 * of its surroundings. A recording list object and a recording navigator log calls as text, so a
 * test compares whole sequences, including the load at construction and the dispose at
 * destruction. The fixture builds controllers from its own members; tests change the active route
 * or the editor's answer there and then call the controller. Export services are copied when a
 * controller is made, so they must be filled in first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QQuickItem>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/inventory/canned_export.h"
#include "domain/exchange/inventory_export_bloc.h"
#include "display/inventory/dravon/dravon_inventory_controller.h"
#include "domain/navigation/inventory_routes.h"
#include "display/screen_window.h"
#include "support/temp_profile.h"

namespace {

// The catalogue's list machines as the tabs drive them, in order.
class RecordingCatalogueLists : public DravonCatalogueLists {
 public:
  void load(DravonInventoryTabKind kind) override { calls << "load " + DravonInventoryTabs::pathOf(kind); }
  // The quotes make an empty search visible in the log, as "search items ''".
  void search(DravonInventoryTabKind kind, const QString& text) override {
    calls << "search " + DravonInventoryTabs::pathOf(kind) + " '" + text + "'";
  }
  void openFilter(DravonInventoryTabKind kind) override {
    calls << "filter " + DravonInventoryTabs::pathOf(kind);
  }
  void disposeItems() override { calls << QStringLiteral("dispose items"); }
  void reloadItemsAfterSave() override { calls << QStringLiteral("reload saved items"); }
  // With no model the screen has no rows to draw, which is enough for the tests of its bars and
  // buttons.
  QAbstractItemModel* rows(DravonInventoryTabKind) override { return nullptr; }
  // Row 0 is the one row that exists; another index gives no item, as a tap outside the list
  // would.
  std::optional<Json> itemAt(int row) const override {
    if (row != 0) return std::nullopt;
    return Json{{"id", "2013"}, {"name", "Chicken curry"}, {"price", 14.5}};
  }
  QStringList calls;
};

// A navigator whose item editor closes with `editorAnswer`.
class InventoryNavigator : public RecordingCheckoutNavigator {
 public:
  QCoro::Task<bool> open(PageRouteInfo route) override {
    // The name is copied first because the route is moved into the base call and must not be read
    // afterwards.
    const QString name = route.name;
    co_await RecordingCheckoutNavigator::open(std::move(route));
    // The answer is given after the base has recorded the push, so the editor is already open when
    // it closes. Without an answer nothing is popped here.
    if (name == QStringLiteral("AddItemRoute") && editorAnswer) popWithResult(*editorAnswer);
    co_return true;
  }
  // No value means the editor gave no answer, which differs from an answer of false.
  std::optional<QVariant> editorAnswer;
};

class DravonInventoryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    navigator.stack = {QStringLiteral("YorvMainMenuRoute"), QStringLiteral("DravonInventoryRoute")};
  }
  std::unique_ptr<DravonInventoryController> make(bool canPop = true) {
    DravonInventoryController::Services s;
    s.navigator = &navigator;
    s.lists = lists;
    // Reads the member at call time, so a test moves the route by setting child and calling
    // followRoute.
    s.activeChild = [this] { return child; };
    s.canPop = [canPop] { return canPop; };
    // The drawer and the PIN go into the same log as the list calls, which keeps their relative
    // order.
    s.openDrawer = [this] { lists->calls << QStringLiteral("drawer"); };
    s.popToAuthPin = [this] { lists->calls << QStringLiteral("pin"); };
    s.employeeName = QStringLiteral("Ann Lee");
    // This is a copy: changing exports later does not reach a controller already made.
    s.exports = exports;
    return std::make_unique<DravonInventoryController>(std::move(s));
  }

  InventoryNavigator navigator;
  InventoryExportFlow::Services exports;
  std::shared_ptr<RecordingCatalogueLists> lists = std::make_shared<RecordingCatalogueLists>();
  QString child = QStringLiteral("InventoryItemsCatalogRoute");
};

TEST_F(DravonInventoryFixture, OpensOnItemsAndTheSelectionFollowsTheRouteButNotTheImport) {
  auto tabs = make();
  EXPECT_EQ(tabs->page(), DravonInventoryController::Page::Items);
  EXPECT_EQ(tabs->selectedTab(), 0);
  EXPECT_EQ(tabs->employeeName(), "ANN LEE");

  struct Step {
    QString route;
    DravonInventoryController::Page page;
    int selected;
  };
  // The import changes the page but leaves tab 2 selected. The item editor is no tab, so it
  // changes neither. Categories then moves the selection to 1.
  const Step steps[] = {
      {"DravonModifiersRoute", DravonInventoryController::Page::Modifiers, 2},
      {"DravonImportInventoryTabRoute", DravonInventoryController::Page::Import, 2},
      {"AddItemRoute", DravonInventoryController::Page::Import, 2},
      {"DravonCategoriesRoute", DravonInventoryController::Page::Categories, 1},
  };
  for (const Step& step : steps) {
    child = step.route;
    tabs->followRoute();
    EXPECT_EQ(tabs->page(), step.page) << step.route.toStdString();
    EXPECT_EQ(tabs->selectedTab(), step.selected) << step.route.toStdString();
  }
  // Items load at construction and are disposed when left. Modifiers are left without a dispose,
  // and neither the import nor the editor route loads a list.
  EXPECT_EQ(lists->calls, QStringList({"load items", "dispose items", "load modifiers", "load categories"}));
}

TEST_F(DravonInventoryFixture, ATapReplacesTheTabsRouteAndOnlyClosingItemsResetsItsList) {
  {
    auto tabs = make();
    tabs->selectTab(1);
    // Lets the event loop turn before the navigator's log is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator.calls.last(), "replace DravonCategoriesRoute");
    tabs->selectTab(3);  // past the offered tabs
    EXPECT_EQ(tabs->page(), DravonInventoryController::Page::Categories);
  }
  // Compared after the controller is gone: it was destroyed on the categories tab, so no second
  // dispose appears.
  EXPECT_EQ(lists->calls, QStringList({"load items", "dispose items", "load categories"}));
  lists->calls.clear();
  { auto tabs = make(); }
  // Here the controller is destroyed while items is still open, and that too must dispose the
  // list.
  EXPECT_EQ(lists->calls, QStringList({"load items", "dispose items"}));
}

TEST_F(DravonInventoryFixture, NarrowSearchHidesTitleAndFilterAndClosesWhenTheFieldLosesFocus) {
  struct Case {
    double width;
    bool searchOpen;
    bool title;
    bool filter;
    bool field;
    bool wide;
  };
  // At 599 an open search takes the place of the title and the filter. From 600 there is room for
  // everything, so the field shows whether or not the search was opened.
  const Case cases[] = {
      {599, false, true, true, false, false},
      {599, true, false, false, true, false},
      {600, false, true, true, true, true},
      {600, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    auto tabs = make();
    tabs->setWidth(c.width);
    if (c.searchOpen) tabs->openSearch();
    EXPECT_EQ(tabs->titleShown(), c.title) << c.width << c.searchOpen;
    EXPECT_EQ(tabs->filterShown(), c.filter) << c.width << c.searchOpen;
    EXPECT_EQ(tabs->searchFieldShown(), c.field) << c.width << c.searchOpen;
    EXPECT_EQ(tabs->wideActionsShown(), c.wide) << c.width << c.searchOpen;
    // Losing focus must close the search at either width, and must do no harm where it was never
    // opened.
    tabs->searchFocusLost();
    EXPECT_TRUE(tabs->titleShown());
    EXPECT_FALSE(tabs->searchOpen());
  }
}

TEST_F(DravonInventoryFixture, SearchSendsTheWholeTextAndTheClearButtonSearchesEmpty) {
  auto tabs = make();
  tabs->setSearchText(QStringLiteral("b"));
  tabs->setSearchText(QStringLiteral("bu"));
  tabs->clearSearch();
  // A second clear on an already empty field still sends a search, hence the two empty searches
  // expected below.
  tabs->clearSearch();
  EXPECT_EQ(lists->calls, QStringList({"load items", "search items 'b'", "search items 'bu'",
                                       "search items ''", "search items ''"}));
  EXPECT_TRUE(tabs->searchText().isEmpty());
}

TEST_F(DravonInventoryFixture, OnlyASavedItemReloadsTheItems) {
  // A save, a close without saving, and an editor that returns nothing.
  const std::pair<std::optional<QVariant>, bool> cases[] = {
      {QVariant(true), true}, {QVariant(false), false}, {std::nullopt, false}};
  for (const auto& [answer, reloaded] : cases) {
    // The list object is shared by the passes, so the previous controller's calls must go before
    // the next one is made.
    lists->calls.clear();
    navigator.editorAnswer = answer;
    auto tabs = make();
    run(tabs->addFlow());
    EXPECT_EQ(lists->calls.contains(QStringLiteral("reload saved items")), reloaded);
    EXPECT_TRUE(navigator.calls.contains(QStringLiteral("push AddItemRoute")));
  }
}

TEST_F(DravonInventoryFixture, AnItemRowOpensItsEditorAndASaveReloadsTheItems) {
  navigator.editorAnswer = QVariant(true);
  auto tabs = make();
  // Row 0 is looked up in the lists, and the item found there travels to the editor in the route's
  // arguments.
  run(tabs->openFlow(0));
  EXPECT_EQ(navigator.last.name, "AddItemRoute");
  const AddItemRouteArgs& args = navigator.lastArgs<AddItemRouteArgs>();
  ASSERT_TRUE(args.item.has_value());
  EXPECT_EQ((*args.item)["id"], "2013");
  EXPECT_TRUE(lists->calls.contains(QStringLiteral("reload saved items")));

  // Outside the list, or on another tab, a tap opens nothing.
  navigator.calls.clear();
  // The lists have no item at row 5, so the flow must end before it reaches the navigator.
  run(tabs->openFlow(5));
  EXPECT_TRUE(navigator.calls.isEmpty()) << navigator.calls.join(", ").toStdString();
  tabs->selectTab(1);
  // The recording navigator does not change the active route, so the test moves it by hand to
  // agree with the tap.
  child = QStringLiteral("DravonCategoriesRoute");
  tabs->followRoute();
  // Drops the tab's own replace, which would otherwise count as something opened. Row 0 does have
  // an item, so what stops the flow now is the tab.
  navigator.calls.clear();
  run(tabs->openFlow(0));
  EXPECT_TRUE(navigator.calls.isEmpty()) << navigator.calls.join(", ").toStdString();
}

TEST_F(DravonInventoryFixture, ScreenShowsABarBelow600AndASideListFrom600WithTheWayOutItHas) {
  struct Case {
    int width;
    bool canPop;
  };
  // The widths lie on both sides of 600, and the one case that cannot pop must offer the menu
  // instead of the back button.
  const Case cases[] = {{599, true}, {600, false}, {1024, true}};
  for (const Case& c : cases) {
    auto tabs = make(c.canPop);
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Inventory/dravon/DravonInventoryScreen.qml", tabs.get(),
                        QSize(c.width, 800));
    ASSERT_TRUE(window.loaded()) << c.width;
    EXPECT_EQ(window.shows(QStringLiteral("dravonInventoryTabBar")), c.width < 600) << c.width;
    EXPECT_EQ(window.shows(QStringLiteral("dravonInventorySideList")), c.width >= 600) << c.width;
    EXPECT_EQ(window.shows(QStringLiteral("dravonInventoryBack")), c.canPop) << c.width;
    EXPECT_EQ(window.shows(QStringLiteral("dravonInventoryMenu")), !c.canPop) << c.width;
    EXPECT_EQ(window.shows(QStringLiteral("dravonInventoryReload")), c.width >= 600) << c.width;
    EXPECT_TRUE(window.shows(QStringLiteral("dravonInventoryAdd")));
  }
  // A tap outside the field drops its focus, which closes a narrow search.
  auto tabs = make();
  // The search button is needed here, and it belongs to the narrow layout, so the window stays at
  // 599.
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Inventory/dravon/DravonInventoryScreen.qml", tabs.get(),
                      QSize(599, 800));
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(window.tap(QStringLiteral("dravonInventorySearchOpen")));
  EXPECT_TRUE(tabs->searchOpen());
  QQuickItem* field = window.item(QStringLiteral("dravonInventorySearchField"));
  ASSERT_TRUE(field);
  // The field must hold focus first; otherwise the click below would have none to take away.
  EXPECT_TRUE(field->hasActiveFocus());
  QTest::mouseClick(&window.view(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 78));  // the bare app bar
  EXPECT_FALSE(tabs->searchOpen());
  EXPECT_FALSE(field->hasActiveFocus());
}

// A loader of a sized page sizes a screen before it hands the screen its
// controller: the screen waits for it rather than calling a null one.
TEST_F(DravonInventoryFixture, ASizeBeforeTheControllerAsksNothingOfIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile host(dir.filePath(QStringLiteral("InventoryHost.qml")));
  ASSERT_TRUE(host.open(QIODevice::WriteOnly));
  // The Loader has its size from the start, while setSource hands over the controller later, on
  // completion. This gives the order under test.
  host.write(R"(
import QtQuick
Item {
    id: host
    required property QtObject controller
    Loader {
        objectName: "page"
        width: 1024
        height: 800
        Component.onCompleted: setSource("qrc:/qt/qml/Velmar/Display/Inventory/dravon/DravonInventoryScreen.qml",
                                         { controller: host.controller })
    }
}
)");
  // Closing writes out the buffered text before the QML engine reads the file.
  host.close();
  // Kept in a named variable because constData() points into it during the window's construction.
  const QByteArray url = QUrl::fromLocalFile(host.fileName()).toString().toUtf8();
  auto tabs = make();
  ScreenWindow window(url.constData(), tabs.get(), QSize(1024, 800));
  ASSERT_TRUE(window.loaded());
  // The side list belongs to the wide layout, so its appearance shows that the width of 1024
  // reached the controller once it was there.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.shows(QStringLiteral("dravonInventorySideList")); }, 2000));
  EXPECT_TRUE(window.loaded());
}

}  // namespace

// The Yorv inventory's bar exports the catalogue workbook as the items
// dashboard does: built, written into the export folder and handed on.
TEST_F(DravonInventoryFixture, TheBarExportsTheWorkbookIntoTheExportFolder) {
  // The exports are still empty at this point, so the controller has no exporter.
  EXPECT_FALSE(make()->exportOffered()) << "no export without the export machine";
  QTemporaryDir folder;
  auto exporter = std::make_shared<InventoryExportBloc>(std::make_shared<CannedExport>(false));
  QStringList saved;
  QStringList shown;
  exports.exporter = exporter;
  exports.exportFolder = folder.path();
  // The path is taken by value so that the coroutine holds its own copy. The answer is false with
  // "no share sheet", and the run must still end on the message naming the folder.
  exports.saveFile = [&saved](QString path) -> QCoro::Task<ShareResult> {
    saved << path;
    co_return ShareResult{false, "no share sheet"};
  };
  exports.status = [&shown](const QString& text, int, bool) {
    // Empty texts are skipped, so the last entry is the last message with words in it.
    if (!text.isEmpty()) shown << text;
  };
  auto tabs = make();
  ASSERT_TRUE(tabs->exportOffered());
  tabs->exportInventory();
  // Waits for both the saved path and two messages, since the checks below read the first and the
  // last message.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !saved.isEmpty() && shown.size() >= 2; }, 10'000));
  EXPECT_EQ(saved, QStringList{folder.filePath("inventory.xlsx")});
  EXPECT_EQ(shown.front(), "Building file");
  // The message names the last part of the folder's path: a file in /tmp/abc would give "abc".
  EXPECT_EQ(shown.back(), "The file inventory.xlsx was saved in the " + QFileInfo(saved[0]).dir().dirName() + " folder");
  // The controller goes first, so it no longer uses the exporter when that closes.
  tabs.reset();
  exporter->close();
}
