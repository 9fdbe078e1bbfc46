/*
 * Opens the inventory screen on its modifiers tab and works it by taps, checking row menus, column
 * choice, the filter sheet and what happens when the tab is left. The tab's row lists and the
 * modifier list controller share one group machine from the base fixture, so a load through one
 * fills the other. Opening a window builds the lists, then the controller, then the window, and
 * teardown runs the other way. Opened routes, dialogs and PIN requests are recorded for the
 * checks.
 */
#include "display/inventory/dravon/dravon_catalogue_rows.h"
#include "display/inventory/dravon/dravon_inventory_controller.h"

#include "display/inventory/editor_navigator.h"
#include "display/recording_access_pin.h"
#include "display/recording_dialog_host.h"
#include "display/screen_window.h"
#include "domain/catalogue/modifier_group_fixture.h"
#include "domain/navigation/inventory_routes.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

// The Yorv inventory opened on its modifiers tab over the demo venue's
// groups, with the group list the shell makes for that tab.
class DravonModifiersTabTest : public ModifierGroupFixture {
 protected:
  void TearDown() override {
    // The window goes before the controller it shows. Deferred deletes are then carried out while
    // the base fixture's objects still exist, which is why the base is torn down last.
    window.reset();
    tabs.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ModifierGroupFixture::TearDown();
  }

  void open(QSize size) {
    // A test may open several sizes in turn, so the previous window and controller are cleared
    // away in the same order as in the teardown.
    window.reset();
    tabs.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Just the modifiers factory is set. Refusing the other kinds keeps a tab change from asking
    // for a machine that has no factory.
    lists = std::make_shared<DravonCatalogueRows>(DravonCatalogueRows::Machines{
        .modifiers = [this] { return groups; },
        .mayList = [](DravonInventoryTabKind kind) { return kind == DravonInventoryTabKind::modifiers; },
    });
    DravonInventoryController::Services s;
    s.navigator = &navigator;
    s.lists = lists;
    s.activeChild = [this] { return child; };
    s.canPop = [] { return true; };
    // Called by the controller for its modifiers tab. The result works on the same groups as the
    // row lists above.
    s.makeModifierList = [this] {
      ModifiersDashboardController::Services made;
      made.list = groups;
      made.groupEditor = group;
      made.accessPin = pin;
      made.navigator = &navigator;
      made.dialogs = [this] { return &host; };
      // The list does not load by itself; the rows awaited below come from the tab's own load of
      // the shared groups.
      made.loadOnOpen = false;
      return std::make_unique<ModifiersDashboardController>(std::move(made));
    };
    tabs = std::make_unique<DravonInventoryController>(std::move(s));
    // A fatal assertion here leaves this helper but not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(tabs->modifierList(), nullptr);
    // The tests use row 1, so at least two groups must be there before the window is built.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->modifierList()->shown().size() >= 2; }, 10'000));
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Inventory/dravon/DravonInventoryScreen.qml",
                                            tabs.get(), size);
    ASSERT_TRUE(window->loaded());
  }

  // Rows count from 0, so row 1 is the second group.
  QQuickItem* groupRow(int row) const { return window->item(QStringLiteral("dravonModifierRow%1").arg(row)); }

  bool tapRowMenu(int row, const char* entry) {
    return window->tapMenuEntry(groupRow(row), QStringLiteral("modifierRowMenu"), QLatin1String(entry));
  }

  // The controller starts on the tab of this route, so no tap is needed to reach the modifiers.
  QString child = QStringLiteral("DravonModifiersRoute");
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  EditorNavigator navigator;
  RecordingDialogHost host;
  std::shared_ptr<DravonCatalogueRows> lists;
  std::unique_ptr<DravonInventoryController> tabs;
  std::unique_ptr<ScreenWindow> window;
};

TEST_F(DravonModifiersTabTest, TheTabShowsTheGroupHeadingsAndRowsWhoseMenusEditCopyAndAskBeforeADelete) {
  // A landscape and a portrait size, both wider than 600. The second window stays open for the
  // menu steps after the loop.
  for (const QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
    ASSERT_NO_FATAL_FAILURE(open(size));
    EXPECT_TRUE(window->shows(QStringLiteral("dravonModifierHeadings"))) << size.width();
    EXPECT_FALSE(window->shows(QStringLiteral("dravonInventoryList"))) << "no bare name lines";
    ASSERT_NE(groupRow(1), nullptr) << size.width();
    EXPECT_TRUE(ScreenWindow::child(groupRow(1), QStringLiteral("modifierRowHandle"))->isVisible());
  }
  // A copy, so the id to compare with stays the same whatever the list does during the taps.
  const SModifier second = tabs->modifierList()->shown()[1];

  ASSERT_TRUE(tapRowMenu(1, "modifierRowCopy"));
  ASSERT_EQ(navigator.opened.size(), 1u);
  const auto* copied = navigator.opened.back().argsAs<AddEditModifierGroupRouteArgs>();
  ASSERT_NE(copied, nullptr);
  // Copying and editing open the same route and differ in the argument filled: a copy leaves
  // modifier empty, so the editor does not take it for a change to the existing group.
  ASSERT_TRUE(copied->copiedModifier.has_value());
  EXPECT_EQ((*copied->copiedModifier)["id"], second.id.toStdString());
  EXPECT_FALSE(copied->modifier.has_value());

  ASSERT_TRUE(tapRowMenu(1, "modifierRowEdit"));
  ASSERT_EQ(navigator.opened.size(), 2u);
  const auto* edited = navigator.opened.back().argsAs<AddEditModifierGroupRouteArgs>();
  ASSERT_NE(edited, nullptr);
  ASSERT_TRUE(edited->modifier.has_value());
  EXPECT_EQ((*edited->modifier)["id"], second.id.toStdString());

  // A delete is asked first, and sends nothing before the answer.
  server.clearRequests();
  ASSERT_TRUE(tapRowMenu(1, "modifierRowDelete"));
  ASSERT_NE(host.last<KitConfirmDialog>(), nullptr);
  EXPECT_TRUE(host.last<KitConfirmDialog>()->message().contains("modifier group"));
  EXPECT_TRUE(writes().empty());
  EXPECT_TRUE(pin->flags.empty()) << "the PIN comes after the question";
}

TEST_F(DravonModifiersTabTest, TheMoreButtonChoosesTheColumnsAndTheSheetsAndListGoWithTheTab) {
  ASSERT_NO_FATAL_FAILURE(open(QSize(1280, 800)));
  EXPECT_EQ(tabs->modifierList()->columns(), QStringList({"name", "min", "max", "price"}));
  ASSERT_TRUE(window->tap(QStringLiteral("dravonInventoryMore")));
  ASSERT_TRUE(window->shows(QStringLiteral("dravonModifierColumns")));
  // Name stays whatever is tapped; price goes.
  ASSERT_TRUE(window->tap(QStringLiteral("modifierColumnsChoice_name")));
  ASSERT_TRUE(window->tap(QStringLiteral("modifierColumnsChoice_price")));
  ASSERT_TRUE(window->tap(QStringLiteral("modifierColumnsApply")));
  // The columns may change after the tap returns, so this waits for them.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return tabs->modifierList()->columns() == QStringList({"name", "min", "max"}); }, 10'000));
  EXPECT_FALSE(tabs->modifierColumnsOpen());
  EXPECT_FALSE(window->shows(QStringLiteral("dravonModifierColumns")));

  // A tap beside the chooser closes it unsent.
  ASSERT_TRUE(window->tap(QStringLiteral("dravonInventoryMore")));
  ASSERT_TRUE(window->tap(QStringLiteral("modifierColumnsChoice_min")));
  QTest::mouseClick(&window->view(), Qt::LeftButton, Qt::NoModifier, QPoint(640, 60));
  EXPECT_FALSE(tabs->modifierColumnsOpen());
  // A change sent by mistake gets time to arrive before the columns are compared; without the
  // pause the check could pass too early.
  QTest::qWait(30);
  EXPECT_EQ(tabs->modifierList()->columns(), QStringList({"name", "min", "max"}));

  // The filter is left open on purpose, so that the tab change below has a sheet to close.
  ASSERT_TRUE(window->tap(QStringLiteral("dravonInventoryFilter")));
  EXPECT_TRUE(window->shows(QStringLiteral("dravonModifierFilter")));

  // Another tab takes the list and its sheets with it; the more button is the modifiers tab's alone.
  tabs->selectTab(1);
  EXPECT_EQ(tabs->modifierList(), nullptr);
  EXPECT_FALSE(tabs->modifierFilterOpen());
  // Called directly on the categories tab, where it must do nothing.
  tabs->openMore();
  EXPECT_FALSE(tabs->modifierColumnsOpen());
}

}  // namespace
