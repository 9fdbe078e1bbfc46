/*
 * Tests the drawer menu from the inside out: first the plain rules that pick, merge, title and lay
 * out the tiles, then a controller whose navigator, PIN prompt and mode switch are recorders, and
 * last the QML screen built on that controller. Two process-wide states run through it, the view
 * flags of the rights and the loaded language, and both shape the tile list, so a case sets them
 * before it builds tiles. A fixture test changes members, builds a menu from them, runs a tile by
 * its table position and compares the recorded calls.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QQuickItem>
#include <QStringList>

#include <map>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/drawer/vantor_menu_screen/vantor_menu_controller.h"
#include "display/drawer/vantor_menu_screen/vantor_menu_screens.h"
#include "display/order_list/order_list_pin.h"
#include "display/screen_window.h"
#include "domain/navigation/payment_routes.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/images/kit_icon_set.h"

namespace {

using Rights = ApplicationRights;

// The view flags of exactly the rights listed, for one case.
class VantorMenuRights {
 public:
  // The right models are shared by the whole process, so the flags are cleared first and then
  // raised for the listed ones; an empty list therefore means no right at all. The object has to
  // stay in scope while tiles are being built, and a second one made beside it would wipe the
  // flags of the first.
  explicit VantorMenuRights(std::vector<ApplicationRightModel*> viewed) {
    Rights::resetRights();
    for (ApplicationRightModel* right : viewed) right->view = true;
  }
  ~VantorMenuRights() { Rights::resetRights(); }
};

std::vector<ApplicationRightModel*> everyVantorMenuRight() {
  const auto& all = Rights::values();
  return {all.begin(), all.end()};
}

std::vector<int> vantorMenuPositions(const std::vector<VantorMenuTile>& tiles) {
  std::vector<int> out;
  for (const VantorMenuTile& tile : tiles) out.push_back(tile.position);
  return out;
}

// Both ends count, and the numbers in `without` are left out: from 6 to 28 without 11, 19, 20, 23
// and 24 leaves 18 of the 23 positions. The result ascends, so comparing it with a tile list
// checks the order as well.
std::vector<int> vantorMenuRange(int from, int to, std::initializer_list<int> without = {}) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) {
    if (std::find(without.begin(), without.end(), i) == without.end()) out.push_back(i);
  }
  return out;
}

// Each row gives the raised rights, the conditions and the positions that must come out. The
// conditions are listed as clock gate, workplace, a check whether a route has a screen, and the
// offer of the customer display. Rows that leave the check out lose no tile for its page, as the
// first one shows: 28 positions less the merged 11 and 20 and the unoffered 24 make 25 tiles.
TEST(VantorMenuRulesTest, TilesFollowTheClockGateTheWorkplaceAndEachTilesViewFlag) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* name;
    std::vector<ApplicationRightModel*> viewed;
    VantorMenuConditions conditions;
    std::vector<int> shown;
  };
  const Case cases[] = {
      // In English the fixed "Reports" (11) and "Price Checker" (20) read
      // like the localized ones (8, 10) and take their places.
      {"every right at a workplace", everyVantorMenuRight(), {true, true}, vantorMenuRange(1, 28, {11, 20, 24})},
      {"clock gate closed", everyVantorMenuRight(), {false, true}, {}},
      {"no workplace: no tiles 1 to 5 and no sales points",
       everyVantorMenuRight(),
       {true, false},
       vantorMenuRange(6, 28, {11, 19, 20, 23, 24})},
      {"no right: the kiosk alone", {}, {true, true}, {6}},
      {"the reports right: one reports tile and the AI chat",
       {&Rights::posInterfaceReports},
       {true, true},
       {6, 8, 12}},
      {"the delivery right: delivery and one price checker",
       {&Rights::posInterfaceDelivery},
       {true, true},
       {5, 6, 10}},
      {"the items right: items, categories and the import", {&Rights::sItems}, {true, false}, {6, 14, 16, 28}},
      {"the venue's own rights: access types, payment types, taxes and fees",
       {&Rights::sRole, &Rights::sTypesOfPayment, &Rights::sNdsType},
       {true, false},
       {6, 25, 26, 27}},
      {"the settings right", {&Rights::posInterfaceSettings}, {true, true}, {6, 22}},
      {"the order list right: the payment terminal and the transactions",
       {&Rights::posInterfaceOrderList},
       {true, true},
       {4, 6, 23}},
      // A tile never opens a page that would only show its path; the kiosk
      // opens none and stays.
      {"pages without a screen are not offered",
       everyVantorMenuRight(),
       {true, true,
        [](const QString& route) { return route != "EmployeesDashboardRoute" && route != "AiChatRoute"; }},
       vantorMenuRange(1, 28, {11, 12, 13, 20, 24})},
      {"no page has a screen",
       everyVantorMenuRight(),
       {true, true, [](const QString&) { return false; }},
       {6}},
      {"the customer display offered: its tile last, whatever the rights", {}, {true, false, nullptr, true}, {6, 24}},
      {"the customer display offered, clock gate closed", {}, {false, true, nullptr, true}, {}},
  };
  for (const Case& c : cases) {
    VantorMenuRights rights(c.viewed);
    EXPECT_EQ(vantorMenuPositions(VantorMenuRules::modeTiles(c.conditions)), c.shown) << c.name;
  }
  // The setup's "Menu" waits for its display options page.
  EXPECT_EQ(VantorMenuRules::setupTiles({}).size(), 1u);
  VantorMenuConditions noOptions;
  noOptions.opensScreen = [](const QString& route) { return route != "TovelDisplayOptionsRoute"; };
  EXPECT_TRUE(VantorMenuRules::setupTiles(noOptions).empty());
}

// When two rows of the table carry the same title, one tile remains: it sits at the earlier
// position but has the icon, guard and last-screen record of the later row. English makes two such
// pairs, 8 with 11 and 10 with 20; Spanish makes none. A changed translation can thus change which
// tiles appear and which right guards them.
TEST(VantorMenuRulesTest, RowsThatReadAlikeShowOneTileAtTheFirstPlaceWithTheLaterAction) {
  VantorMenuRights rights(everyVantorMenuRight());
  // The tiles with their titles, read in the language they were built in.
  std::map<int, QString> spanishTitles;
  // Loads the language before building, since the merge depends on how the titles read in it. The
  // Spanish titles are saved on the spot because English is loaded again further down, and titleOf
  // would then answer in English.
  const auto shown = [&spanishTitles](const char* language) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    std::vector<VantorMenuTile> tiles = VantorMenuRules::modeTiles({true, true});
    if (QLatin1String(language) == QLatin1String("es")) {
      for (const VantorMenuTile& tile : tiles) spanishTitles[tile.position] = VantorMenuRules::titleOf(tile);
    }
    return tiles;
  };
  const auto at = [](const std::vector<VantorMenuTile>& tiles, int position) -> const VantorMenuTile* {
    for (const VantorMenuTile& tile : tiles) {
      if (tile.position == position) return &tile;
    }
    return nullptr;
  };
  const std::vector<VantorMenuTile> english = shown("en");
  const std::vector<VantorMenuTile> spanish = shown("es");
  AppLocalizations::instance().load(QStringLiteral("en"));
  QStringList englishTitles;
  for (const VantorMenuTile& tile : english) englishTitles << VantorMenuRules::titleOf(tile);
  EXPECT_EQ(englishTitles.removeDuplicates(), 0) << englishTitles.join(", ").toStdString();
  EXPECT_EQ(englishTitles.count(QStringLiteral("Reports")), 1);
  EXPECT_EQ(englishTitles.count(QStringLiteral("Price Checker")), 1);

  struct Case {
    int position;
    const char* icon;
    const ApplicationRightModel* guard;
    const char* route;
    const char* lastScreen;
  };
  // The fixed "Reports" brings its icon and no guard; the fixed "Price
  // Checker" its guard and no last-screen record.
  const Case merged[] = {
      {8, "assets/images/icons/frame-5.svg", nullptr, "ReportsRoute", ""},
      {10, "assets/images/icons/clipboard-tick.svg", &Rights::posInterfaceDelivery, "PriceCheckerRoute", ""},
  };
  for (const Case& c : merged) {
    SCOPED_TRACE(c.position);
    const VantorMenuTile* tile = at(english, c.position);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->icon, c.icon);
    EXPECT_EQ(tile->guard, c.guard);
    ASSERT_TRUE(tile->route);
    EXPECT_EQ(tile->route->name, c.route);
    EXPECT_EQ(tile->lastScreen, c.lastScreen);
  }
  // In Spanish the localized titles differ from the fixed ones: both of each pair show, each with its own guard.
  EXPECT_EQ(vantorMenuPositions(spanish), vantorMenuRange(1, 28, {24}));
  ASSERT_NE(at(spanish, 8), nullptr);
  EXPECT_EQ(spanishTitles[8], QStringLiteral("Informes"));
  EXPECT_EQ(at(spanish, 8)->guard, &Rights::posInterfaceReports);
  EXPECT_EQ(at(spanish, 10)->lastScreen, QStringLiteral("PriceChecker"));
  EXPECT_EQ(spanishTitles[11], QStringLiteral("Reports"));
  EXPECT_EQ(spanishTitles[20], QStringLiteral("Price Checker"));
  EXPECT_EQ(VantorMenuRules::titleOf(*at(english, 4)), QStringLiteral("Payment Terminal"));
  EXPECT_EQ(spanishTitles[4], QStringLiteral("Payment Terminal"));
}

TEST(VantorMenuRulesTest, GridsAndHeaderTexts) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  EXPECT_EQ(VantorMenuRules::modeColumns(true), 3);
  EXPECT_EQ(VantorMenuRules::modeColumns(false), 4);
  EXPECT_EQ(VantorMenuRules::setupColumns(true), 2);
  EXPECT_EQ(VantorMenuRules::setupColumns(false), 3);
  using Texts = std::pair<QString, QString>;
  // The first argument picks the second text: true shows the position and ignores the workplace,
  // false does the reverse. So "Bar" is passed over here and the placeholder "Position" appears.
  // The placeholder for a missing name depends on it too, "Employee" against "Fullname".
  EXPECT_EQ(VantorMenuRules::headerTexts(true, std::nullopt, std::nullopt, QStringLiteral("Bar")),
            Texts(QStringLiteral("Employee"), QStringLiteral("Position")));
  // An empty name counts as missing, just like no name, and "Chef" is ignored because this form
  // shows the workplace.
  EXPECT_EQ(VantorMenuRules::headerTexts(false, QString(), QStringLiteral("Chef"), std::nullopt),
            Texts(QStringLiteral("Fullname"), QStringLiteral("Workplace")));
  EXPECT_EQ(VantorMenuRules::headerTexts(true, QStringLiteral("Anna Berg"), QStringLiteral("Manager"), std::nullopt),
            Texts(QStringLiteral("Anna Berg"), QStringLiteral("Manager")));
  EXPECT_EQ(VantorMenuRules::headerTexts(false, QStringLiteral("Anna Berg"), std::nullopt, QStringLiteral("Bar")),
            Texts(QStringLiteral("Anna Berg"), QStringLiteral("Bar")));
  // The parts of the route are loose JSON. A part counts as set when it holds a true "flag" or is
  // a bare true; an object without the key counts as not set instead of failing.
  VantorMenuEmployeeRouteArgs args;
  args.header = Json{{"flag", true}};
  EXPECT_TRUE(vantorMenuHeaderFlag(args));
  args.header = Json::object();
  EXPECT_FALSE(vantorMenuHeaderFlag(args));
  // Each part is read on its own; a bare true is the signed-in form too.
  args.header = true;
  args.server = Json{{"flag", false}};
  EXPECT_TRUE(vantorMenuHeaderFlag(args));
  EXPECT_FALSE(vantorMenuServerFlag(args));
  const VantorMenuEmployeeRouteArgs signedIn = VantorMenuEmployeeRouteArgs::withParts(true, true);
  EXPECT_TRUE(vantorMenuHeaderFlag(signedIn));
  EXPECT_TRUE(vantorMenuServerFlag(signedIn));
  EXPECT_TRUE(signedIn.fromLogin);
}

TEST(VantorMenuRulesTest, EveryTileShowsAnIconOfTheIconSetAndThePaymentTerminalTheSettingsOne) {
  VantorMenuRights rights(everyVantorMenuRight());
  // Spanish shows every row of the table as a tile of its own.
  AppLocalizations::instance().load(QStringLiteral("es"));
  const std::vector<VantorMenuTile> tiles = VantorMenuRules::modeTiles({true, true});
  AppLocalizations::instance().load(QStringLiteral("en"));
  // Asserted, not just expected, because fixed indexes are read below. The 27 are the 28 positions
  // without 24, the customer display, which is not offered here.
  ASSERT_EQ(tiles.size(), 27u);
  for (const VantorMenuTile& tile : tiles) {
    const QString name = KitIconSet::nameOfAsset(tile.icon);
    EXPECT_FALSE(name.isEmpty()) << tile.position << " " << tile.icon.toStdString();
    EXPECT_NE(KitIconSet::codePoint(name), 0u) << tile.position << " " << name.toStdString();
  }
  // With no gap before 24, an index is the position less one: index 3 is the payment terminal at
  // 4, and index 21 is the settings tile at 22.
  EXPECT_EQ(tiles[3].icon, tiles[21].icon);
}

// The menu's controller over recorders: the navigator, the access PIN, the
// PIN machine's reset and the work mode.
class VantorMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // Builds a controller from the fixture's current members. `serverFlag` and `positionId` are
  // copied into the facts, so a test sets them before calling this; `conditions` is read through a
  // lambda, so a later change shows at the next rebuild. The services point back into the fixture,
  // so the controller must not outlive it.
  std::unique_ptr<VantorMenuController> menu(bool fromLogin) {
    VantorMenuController::Facts f;
    f.conditions = [this] { return conditions; };
    f.headerFlag = true;
    f.workModeSignedIn = serverFlag;
    f.positionId = positionId;
    f.isServer = true;
    f.fullName = QStringLiteral("Anna Berg");
    f.workplace = QStringLiteral("Bar");
    f.login = QStringLiteral("demo.bistro");
    VantorMenuController::Services s;
    s.drawer.navigator = &navigator;
    s.drawer.accessPin = &pin;
    s.drawer.saveLastScreen = [this](QString screen) { events << QStringLiteral("last ") + screen; };
    s.drawer.switchMode = [this](QString mode) { events << QStringLiteral("mode ") + mode; };
    // Notes the route that is open at the moment of the reset. "reset after OrderRoute" thus
    // proves that the navigation came first; a reset done too early would log the menu's own
    // route.
    s.pinReset = [this] { events << QStringLiteral("reset after ") + navigator.currentName(); };
    s.switchUser = [this] { events << QStringLiteral("switch user"); };
    s.positionName = [this](QString id) -> QCoro::Task<std::optional<QString>> {
      co_return positions.contains(id) ? std::optional(positions.value(id)) : std::nullopt;
    };
    navigator.stack = QStringList{QStringLiteral("VantorMenuEmployeeRoute")};
    return std::make_unique<VantorMenuController>(f, s, fromLogin);
  }

  // Turns a table position into an index in the shown list, or -1 when the tile is not shown. The
  // two drift apart where tiles are hidden or merged: in English with every right, position 22 is
  // at index 19, because 11 and 20 are missing before it.
  int rowOf(const VantorMenuController& controller, int position) {
    const std::vector<VantorMenuTile>& tiles = controller.shownModeTiles();
    for (size_t i = 0; i < tiles.size(); ++i) {
      if (tiles[i].position == position) return static_cast<int>(i);
    }
    return -1;
  }

  // Runs the tile's action and keeps the event loop going until the coroutine ends, so its calls
  // are logged on return. A missing tile fails the test, but the ASSERT leaves only this helper
  // and the calling test goes on.
  void tap(VantorMenuController& controller, int position) {
    const int row = rowOf(controller, position);
    ASSERT_GE(row, 0) << position;
    QCoro::waitFor(controller.run(controller.shownModeTiles()[static_cast<size_t>(row)]));
  }

  RecordingCheckoutNavigator navigator;
  OrderListRecordingPin pin;
  VantorMenuConditions conditions{true, true};
  bool serverFlag = true;
  std::optional<QString> positionId;
  QHash<QString, QString> positions;
  // One list for several services, so the order between a saved screen, a mode switch and a reset
  // can be compared.
  QStringList events;
};

TEST_F(VantorMenuTest, FromThePinScreenEveryTileButTheKioskResetsThePinMachineAfterNavigating) {
  VantorMenuRights rights(everyVantorMenuRight());
  auto controller = menu(true);
  tap(*controller, 2);   // quick order, unguarded
  tap(*controller, 1);   // table service, guarded
  tap(*controller, 10);  // in English the fixed price checker's guard, without the last-screen record
  tap(*controller, 6);   // the kiosk
  // Each work screen opens over the menu, so that its back arrow returns to
  // it; only the kiosk takes the menu's place.
  EXPECT_EQ(navigator.calls, (QStringList{"push OrderRoute", "push TablesRoute", "push PriceCheckerRoute",
                                          "replace KioskNewStartRoute"}));
  EXPECT_EQ(events, (QStringList{"reset after OrderRoute", "reset after TablesRoute", "reset after PriceCheckerRoute",
                                 "mode KIOSK"}));
  // Two questions for four taps: the quick order and the kiosk ask for nothing.
  EXPECT_EQ(pin.asked, (QStringList{"pos.interface.table_service", "pos.interface.delivery"}));

  // The localized price checker of another language records the last screen, unguarded.
  AppLocalizations::instance().load(QStringLiteral("es"));
  events.clear();
  pin.asked.clear();
  // A new controller is needed, since the first one holds tiles built in English, where position
  // 10 is the merged one with a guard.
  auto spanish = menu(true);
  tap(*spanish, 10);
  AppLocalizations::instance().load(QStringLiteral("en"));
  EXPECT_EQ(events, (QStringList{"last PriceChecker", "reset after PriceCheckerRoute"}));
  EXPECT_TRUE(pin.asked.isEmpty());

  // Opened from a screen's menu button: no reset.
  events.clear();
  auto plain = menu(false);
  tap(*plain, 4);
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("push OrderListRoute"));
  EXPECT_FALSE(navigator.lastArgs<OrderListRouteArgs>().isTableService);
  // The transactions, past the order list's right.
  tap(*plain, 23);
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("push TransactionsRoute"));
  EXPECT_EQ(pin.asked.last(), QStringLiteral("pos.interface.order_list"));
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(VantorMenuTest, TheVenuePagesOpenOverTheMenuPastTheirRights) {
  VantorMenuRights rights(everyVantorMenuRight());
  auto controller = menu(false);
  const struct {
    int position;
    const char* opened;
    const char* right;
  } cases[] = {
      {25, "push AccessTypesWrapperRoute", "s_role"},
      {26, "push TypesOfPaymentsWrapperRoute", "s_types_of_payment"},
      {27, "push TaxesAndFeesWrapperRoute", "s_nds_type"},
      {28, "push InventoryImportRoute", "s_items"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    // Cleared in each round, so the one-element lists below prove exactly one navigation and one
    // question per tile.
    navigator.calls.clear();
    pin.asked.clear();
    tap(*controller, c.position);
    EXPECT_EQ(navigator.calls, QStringList{QString::fromLatin1(c.opened)});
    EXPECT_EQ(pin.asked, QStringList{QString::fromLatin1(c.right)});
  }
}

TEST_F(VantorMenuTest, ARefusedPinLeavesTheMenuAndTheSetupKeepsOneMenuTileAcrossRebuilds) {
  VantorMenuRights rights(everyVantorMenuRight());
  auto controller = menu(true);
  pin.grant = false;
  tap(*controller, 22);
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(events.isEmpty());
  // A rebuild or a change of window size must replace the setup rows and not append to them;
  // appending would leave more than one "Menu" tile after these five calls.
  for (int i = 0; i < 3; ++i) controller->rebuild();
  controller->setWindow(500, 900);
  controller->setWindow(1280, 800);
  ASSERT_EQ(controller->shownSetupTiles().size(), 1u);
  EXPECT_EQ(controller->setupTiles()->rowCount(), 1);
  // Opens although `pin.grant` is still false, so this tile does not depend on a PIN.
  controller->openSetup(0);
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push TovelDisplayOptionsRoute")});
  // A closed clock gate shows at the next build.
  conditions.clockGateOpen = false;
  controller->rebuild();
  EXPECT_EQ(controller->modeTiles()->rowCount(), 0);
  EXPECT_EQ(controller->setupTiles()->rowCount(), 1);
  controller->switchUser();
  EXPECT_EQ(events, QStringList{QStringLiteral("switch user")});
}

TEST_F(VantorMenuTest, TheScreenShowsItsSectionsInEnglishAndSpanish) {
  VantorMenuRights rights({&Rights::posInterfaceReports});
  for (const char* language : {"en", "es"}) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    auto controller = menu(false);
    // Declared after the controller and so destroyed before it, which keeps the screen from
    // reading a controller that is already gone.
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Drawer/vantor_menu_screen/VantorMenuScreen.qml", controller.get(),
                        QSize(1280, 800));
    ASSERT_TRUE(window.loaded()) << language;
    EXPECT_EQ(controller->modeColumns(), 4);
    // The kiosk, one or two reports tiles and the AI chat.
    ASSERT_TRUE(window.item(QStringLiteral("vantorMenuTile2")));
    EXPECT_TRUE(window.shows(QStringLiteral("vantorMenuSetupTile0")));
    EXPECT_EQ(window.item(QStringLiteral("vantorMenuModeGrid"))->property("columns").toInt(), 4);
    // The item names count rows, not table positions. Row 1 is position 8 in both languages:
    // English shows 6, 8, 12 and Spanish 6, 8, 11, 12, so the tap opens the reports either way.
    window.tap(window.item(QStringLiteral("vantorMenuTile1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 2'000)) << language;
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("push ReportsRoute"));
    // Without this the wait in the Spanish round would end at once on the English call.
    navigator.calls.clear();
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
  auto phone = menu(false);
  ScreenWindow narrow("qrc:/qt/qml/Velmar/Display/Drawer/vantor_menu_screen/VantorMenuScreen.qml", phone.get(),
                      QSize(400, 800));
  ASSERT_TRUE(narrow.loaded());
  EXPECT_EQ(narrow.item(QStringLiteral("vantorMenuModeGrid"))->property("columns").toInt(), 3);
  EXPECT_EQ(narrow.item(QStringLiteral("vantorMenuSetupGrid"))->property("columns").toInt(), 2);
}

TEST_F(VantorMenuTest, TheKioskButtonShowsOnlyForThePlainWorkModePartAndStartsTheKioskWithoutAReset) {
  VantorMenuRights rights({});
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (bool flag : {true, false}) {
    serverFlag = flag;
    auto controller = menu(true);
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Drawer/vantor_menu_screen/VantorMenuScreen.qml",
                        controller.get(), QSize(1280, 800));
    ASSERT_TRUE(window.loaded());
    EXPECT_EQ(window.shows(QStringLiteral("kiosk_button")), !flag) << flag;
    // The header names the account and the workplace, and marks the server.
    EXPECT_EQ(window.text(QStringLiteral("vantorMenuAccount")), QStringLiteral("demo.bistro"));
    EXPECT_EQ(window.text(QStringLiteral("vantorMenuWorkplace")), QStringLiteral("Bar"));
    EXPECT_TRUE(window.shows(QStringLiteral("vantorMenuServerMark")));
    EXPECT_FALSE(window.shows(QStringLiteral("vantorMenuClientMark")));
    if (flag) {
      // The signed-in form has no kiosk to start.
      controller->startKiosk();
      // Lets the event loop run for a moment, so that a navigation started by mistake has time to
      // reach the log.
      QTest::qWait(20);
      EXPECT_TRUE(navigator.calls.isEmpty());
      continue;
    }
    ASSERT_TRUE(window.tap(QStringLiteral("kiosk_button")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 2'000));
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replace KioskNewStartRoute")});
    // Even when the menu came from the PIN screen, the kiosk resets nothing.
    EXPECT_EQ(events, QStringList{QStringLiteral("mode KIOSK")});
  }
}

// The Kiosk tile and the "KIOSK" button start the same kiosk under one
// rule: the open clock gate. The signed-in form of the work-mode part only
// leaves the button out, where the tile stands for it.
TEST_F(VantorMenuTest, TheKioskTileAndTheKioskButtonFollowOneRule) {
  // The table spells out two conditions: the tile shows when the gate is open, and the button when
  // the gate is open and the part is not the signed-in form. No right is raised, so neither of
  // them needs one.
  VantorMenuRights rights({});
  struct Case {
    const char* name;
    bool clockGateOpen;
    bool signedInForm;
    bool tile;
    bool button;
  };
  const Case cases[] = {
      {"signed in", true, true, true, false},
      {"the plain work-mode part", true, false, true, true},
      {"clocked out, plain part", false, false, false, false},
      {"clocked out, signed in", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    conditions.clockGateOpen = c.clockGateOpen;
    serverFlag = c.signedInForm;
    auto controller = menu(true);
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Drawer/vantor_menu_screen/VantorMenuScreen.qml",
                        controller.get(), QSize(1280, 800));
    ASSERT_TRUE(window.loaded());
    EXPECT_EQ(rowOf(*controller, 6) >= 0, c.tile);
    EXPECT_EQ(window.shows(QStringLiteral("kiosk_button")), c.button);
    const QStringList started{QStringLiteral("replace KioskNewStartRoute")};
    // Neither way starts a kiosk the rule does not allow.
    navigator.calls.clear();
    controller->startKiosk();
    QTest::qWait(20);
    EXPECT_EQ(navigator.calls, c.button ? started : QStringList{});
    navigator.calls.clear();
    // Made by hand, so it can be run even when the menu shows no kiosk tile. With the gate closed
    // the run must still start nothing, which shows that the gate is checked at the run too and
    // not only when the tiles are listed.
    VantorMenuTile kioskTile;
    kioskTile.kiosk = true;
    QCoro::waitFor(controller->run(kioskTile));
    EXPECT_EQ(navigator.calls, c.tile ? started : QStringList{});
  }
}

// The till turns into the customer display from the menu too, past the
// settings right, and keeps that mode for the next start.
TEST_F(VantorMenuTest, TheCustomerDisplayTileOpensTheDisplayPastTheSettingsRight) {
  // No view flag is raised, yet the tile must show once the display is offered. The settings right
  // is asked for at the tap and does not hide the tile.
  VantorMenuRights rights({});
  conditions.customerScreenOffered = true;
  for (bool grant : {true, false}) {
    SCOPED_TRACE(grant ? "granted" : "refused");
    pin.grant = grant;
    pin.asked.clear();
    navigator.calls.clear();
    events.clear();
    auto controller = menu(true);
    ASSERT_GE(rowOf(*controller, 24), 0);
    const VantorMenuTile& tile = controller->shownModeTiles()[rowOf(*controller, 24)];
    EXPECT_EQ(VantorMenuRules::titleOf(tile), AppLocalizations::instance().text(u"drawerFooterCustomerScreen"));
    EXPECT_NE(KitIconSet::codePoint(KitIconSet::nameOfAsset(tile.icon)), 0u);
    tap(*controller, 24);
    EXPECT_EQ(pin.asked, QStringList{QStringLiteral("pos.interface.settings")});
    // Granted, the display takes the menu's place and the mode is switched; refused, neither
    // happens. The menu came from the PIN screen, yet no reset is logged, as with the kiosk.
    EXPECT_EQ(navigator.calls, grant ? QStringList{QStringLiteral("replace CustomerRoute")} : QStringList{});
    EXPECT_EQ(events, grant ? QStringList{QStringLiteral("mode CUSOTOMER_SCREEN")} : QStringList{});
  }
  conditions.customerScreenOffered = false;
  EXPECT_EQ(rowOf(*menu(false), 24), -1);
}

// The employee record holds the id of the position; the header names it.
TEST_F(VantorMenuTest, TheHeaderNamesThePositionNeverItsId) {
  // The one known position. Id "3" becomes "Manager"; "9" finds no name and falls back to the
  // placeholder "Position", so the raw id does not reach the header.
  positions = {{QStringLiteral("3"), QStringLiteral("Manager")}};
  struct Case {
    std::optional<QString> id;
    const char* shown;
  };
  const Case cases[] = {
      {QStringLiteral("3"), "Manager"},
      {QStringLiteral("9"), "Position"},  // no live position has it
      {std::nullopt, "Position"},
  };
  for (const Case& c : cases) {
    positionId = c.id;
    auto controller = menu(true);
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Drawer/vantor_menu_screen/VantorMenuScreen.qml",
                        controller.get(), QSize(1280, 800));
    ASSERT_TRUE(window.loaded());
    // The name comes from a lookup that runs apart from building the controller, so the header is
    // checked only after it has ended; the window is already open and has to follow the change.
    QCoro::waitFor(controller->loadPosition());
    EXPECT_EQ(window.text(QStringLiteral("vantorMenuHeaderSecond")), QString::fromLatin1(c.shown))
        << (c.id ? c.id->toStdString() : "none");
    EXPECT_EQ(window.text(QStringLiteral("vantorMenuHeaderName")), QStringLiteral("Anna Berg"));
  }
}

TEST_F(VantorMenuTest, WithoutTheDisplayOptionsScreenTheSetupSectionIsNotShown) {
  VantorMenuRights rights({&Rights::posInterfaceReports});
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (bool optionsBuilt : {true, false}) {
    // Captures the flag by value because `conditions` is a member and keeps the function after the
    // loop round is over.
    conditions.opensScreen = [optionsBuilt](const QString& route) {
      return optionsBuilt || route != "TovelDisplayOptionsRoute";
    };
    auto controller = menu(false);
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Drawer/vantor_menu_screen/VantorMenuScreen.qml",
                        controller.get(), QSize(1280, 800));
    ASSERT_TRUE(window.loaded());
    EXPECT_EQ(window.shows(QStringLiteral("vantorMenuSetupTitle")), optionsBuilt);
    EXPECT_EQ(window.shows(QStringLiteral("vantorMenuSetupTile0")), optionsBuilt);
  }
}

}  // namespace
