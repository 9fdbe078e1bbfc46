/*
 * Checks which entries the side drawer offers and what running one of them does, from plain rules
 * up to the loaded QML panel. The rule tests feed rights and conditions to DrawerEntryRules and
 * compare the resulting layout. The action tests build a DrawerController around a recording
 * navigator, a recording drawer and a scripted PIN, run one entry or switch, then read the
 * records. The panel tests hand the same controller to a ScreenWindow and look at items by name.
 * View flags live on shared ApplicationRights objects, so they must be set before a layout is
 * asked for and reset afterwards, or one test's rights would show up in the next.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QJSValue>
#include <QQuickItem>
#include <QStringList>

#include <functional>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/drawer/drawer_controller.h"
#include "display/drawer/drawer_entries.h"
#include "display/edition_fixture.h"
#include "display/recording_side_drawer.h"
#include "display/screen_window.h"
#include "domain/navigation/drawer_order_bloc.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "support/temp_profile.h"

namespace {

using Rights = ApplicationRights;
using Id = DrawerEntryId;

// Grants the view flag of exactly the rights listed, for one case.
class DrawerViewRights {
 public:
  // The reset comes first so that flags left set earlier cannot widen the case. The pointers are
  // the shared right objects themselves, so setting `view` here is what the drawer rules later
  // read; no rights are passed to them as an argument.
  explicit DrawerViewRights(std::vector<ApplicationRightModel*> viewed) {
    Rights::resetRights();
    for (ApplicationRightModel* right : viewed) right->view = true;
  }
  // Clears all rights, not just the listed ones, so two of these must not overlap: the end of the
  // first would take away the flags of the second.
  ~DrawerViewRights() { Rights::resetRights(); }
};

// Copies the pointers into a vector of its own, so a caller can erase from the list without
// touching the registry, while each pointer still leads to the shared right.
std::vector<ApplicationRightModel*> everyDrawerRight() {
  const auto& all = Rights::values();
  return {all.begin(), all.end()};
}

// Keeps the layout's order, so comparing the result with an expected list checks the sequence of
// the drawer as well as its membership.
std::vector<Id> drawerIdsOf(const EmployeeDrawerLayout& layout) {
  std::vector<Id> ids;
  for (const DrawerEntry& entry : layout.entries) ids.push_back(entry.id);
  return ids;
}

// The full drawer, in display order, for an employee with every right, at a workplace, with one
// installed application. Other expectations are cut out of this list, so a new entry has to be
// added here at its right position.
const std::vector<Id> kEveryWorkEntry = {
    Id::changePin,  Id::tableService,    Id::quickOrder,   Id::delivery,     Id::kitchenDisplay, Id::clockTime,
    Id::orderList,  Id::transactions,    Id::inventoryImport, Id::reports,      Id::aiChat,       Id::employees,      Id::accessTypes,
    Id::items,      Id::tips,            Id::categories,   Id::modifiers,    Id::menuRotation,   Id::salesPoints,
    Id::typesOfPayments, Id::taxesAndFees, Id::priceChecker, Id::tableLayouts, Id::appStore,     Id::installedApp,
    Id::settings,   Id::exit};

// The screens of every page but those listed.
std::function<bool(const QString&)> screensBut(QStringList missing) {
  // The list is captured by value because the returned function outlives this call and is kept in
  // the conditions of a case.
  return [missing](const QString& route) { return !missing.contains(route); };
}

// Works on its own copy and matches by address, so the caller's list stays whole and a right that
// is not in it changes nothing.
std::vector<ApplicationRightModel*> withoutRight(std::vector<ApplicationRightModel*> rights,
                                                ApplicationRightModel* gone) {
  std::erase(rights, gone);
  return rights;
}

// Erasing keeps the remaining ids in their order, so the result can still be compared with a
// layout directly.
std::vector<Id> withoutDrawerIds(std::vector<Id> ids, std::initializer_list<Id> left) {
  for (Id gone : left) std::erase(ids, gone);
  return ids;
}

TEST(DrawerEntryRulesTest, ClockGateClosesOnlyForACompulsoryClockOfAnIdleEmployee) {
  struct Case {
    bool compulsory, loaded, idle, open;
  };
  // The first row has all three flags set and is the only closed gate. The next three each drop
  // one flag and the last drops all, so each condition is shown to be needed: a compulsory clock
  // with an idle employee still leaves the gate open while `loaded` is false.
  const Case cases[] = {{true, true, true, false},  {true, true, false, true},  {true, false, true, true},
                        {false, true, true, true},  {false, false, false, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(DrawerEntryRules::clockGateOpen(c.compulsory, c.loaded, c.idle), c.open)
        << c.compulsory << c.loaded << c.idle;
  }
}

TEST(DrawerEntryRulesTest, EntriesFollowRightsClockGateWorkplaceAndEdition) {
  const std::vector<LocalInstalledApp> oneApp = {{"1", "app-7", "Loyalty"}};
  // One row of the table. Conditions are given by designated initialisers, so a field that a row
  // leaves out keeps the default of DrawerEntryConditions, and a changed default can alter rows
  // that never mention it.
  struct Case {
    const char* name;
    std::vector<ApplicationRightModel*> viewed;
    DrawerEntryConditions conditions;
    std::vector<Id> shown;
    bool logOut;
  };
  // Exit and log-out take turns throughout the table: each row at a workplace ends in Id::exit
  // without log-out, and each row without one has log-out and no exit entry. With no rights at
  // all, a workplace therefore still shows exit, while the bare account has an empty list and only
  // log-out.
  const Case cases[] = {
      {"no view flag at a workplace", {}, {.atWorkplace = true}, {Id::exit}, false},
      {"no view flag on a bare account", {}, {.atWorkplace = false, .accountOnly = true}, {}, true},
      {"every right at a workplace",
       everyDrawerRight(),
       {.atWorkplace = true, .apps = oneApp},
       kEveryWorkEntry,
       false},
      {"every right, the work entries need a workplace",
       everyDrawerRight(),
       {.atWorkplace = false, .accountOnly = true, .apps = oneApp},
       withoutDrawerIds(kEveryWorkEntry, {Id::tableService, Id::quickOrder, Id::delivery, Id::kitchenDisplay,
                                          Id::clockTime, Id::orderList, Id::transactions, Id::exit}),
       true},
      {"the Quenda tables clock in themselves",
       everyDrawerRight(),
       {.atWorkplace = true, .edition = editionFor(AppInterface::quenda), .apps = oneApp},
       withoutDrawerIds(kEveryWorkEntry, {Id::clockTime}),
       false},
      {"on a break under compulsory clocking",
       everyDrawerRight(),
       {.clockGateOpen = false, .serverAway = false, .atWorkplace = true, .apps = oneApp},
       {Id::settings, Id::exit},
       false},
      // The sign-in that leads to the clock needs the server: the clock
      // stays in reach, and only the clock.
      {"on a break under compulsory clocking, the server away",
       everyDrawerRight(),
       {.clockGateOpen = false, .serverAway = true, .atWorkplace = true, .apps = oneApp},
       {Id::clockTime, Id::settings, Id::exit},
       false},
      {"the server away, without the clock's right",
       withoutRight(everyDrawerRight(), &Rights::posInterfaceClocktime),
       {.clockGateOpen = false, .serverAway = true, .atWorkplace = true},
       {Id::settings, Id::exit},
       false},
      {"the server away, the gate open: every entry",
       everyDrawerRight(),
       {.clockGateOpen = true, .serverAway = true, .atWorkplace = true, .apps = oneApp},
       kEveryWorkEntry,
       false},
      // The import writes the catalogue: it goes with "Items" and "Categories".
      {"the catalogue right",
       {&Rights::sItems},
       {.atWorkplace = true},
       {Id::inventoryImport, Id::items, Id::categories, Id::exit},
       false},
      {"the price checker goes with delivery",
       {&Rights::posInterfaceDelivery},
       {.atWorkplace = true},
       {Id::delivery, Id::priceChecker, Id::exit},
       false},
      {"installed applications only with the store right",
       everyDrawerRight(),
       {.atWorkplace = true},
       withoutDrawerIds(kEveryWorkEntry, {Id::installedApp}),
       false},
      // No entry leads to a page that would only show its path.
      {"pages without a screen are not offered",
       everyDrawerRight(),
       {.atWorkplace = true,
        .apps = oneApp,
        .opensScreen = screensBut({"EmployeesDashboardRoute", "MiniAppRoute", "SettingsRoute"})},
       withoutDrawerIds(kEveryWorkEntry, {Id::employees, Id::installedApp, Id::settings}),
       false},
      {"no page has a screen: the entries without a page stay",
       everyDrawerRight(),
       {.atWorkplace = true, .apps = oneApp, .opensScreen = [](const QString&) { return false; }},
       {Id::changePin, Id::exit},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must stand before the layout is computed, since the rules read the live flags. It ends with
    // the loop body, so each row starts from cleared rights.
    const DrawerViewRights granted(c.viewed);
    const EmployeeDrawerLayout layout = DrawerEntryRules::employeeLayout(c.conditions);
    EXPECT_EQ(drawerIdsOf(layout), c.shown);
    EXPECT_EQ(layout.showLogOut, c.logOut);
  }
  // An installed application without the store right stays out.
  std::vector<ApplicationRightModel*> noStore = everyDrawerRight();
  // The counterpart of the row that has the store right but no application: here the application
  // is present and the right is gone. Together they show that Id::installedApp needs both.
  std::erase(noStore, &Rights::posInterfaceAppstore);
  const DrawerViewRights granted(noStore);
  const std::vector<Id> shown = drawerIdsOf(DrawerEntryRules::employeeLayout({.atWorkplace = true, .apps = oneApp}));
  EXPECT_EQ(shown, withoutDrawerIds(kEveryWorkEntry, {Id::appStore, Id::installedApp}));
}

TEST(DrawerEntryRulesTest, EntriesCarryTheirTextsKeysAndRoutes) {
  const DrawerViewRights granted(everyDrawerRight());
  const EmployeeDrawerLayout layout =
      DrawerEntryRules::employeeLayout({.atWorkplace = true, .apps = {{"1", "app-7", "Loyalty"}}});
  // Returns a copy of the entry. An id that is not in the layout throws, which ends the test as a
  // failure instead of comparing against an empty entry.
  auto entry = [&](Id id) {
    for (const DrawerEntry& e : layout.entries) {
      if (e.id == id) return e;
    }
    throw std::runtime_error("entry not shown");
  };
  // `guard` is compared by address with the shared right object; null stands for an entry that
  // carries no guard.
  struct Expected {
    Id id;
    const char* key;
    const char* automation;
    const char* route;
    const char* lastScreen;
    const ApplicationRightModel* guard;
  };
  // Having a guard is separate from being shown by a right. Transactions is guarded by the
  // order-list right, for instance, while the order list itself has no guard.
  const Expected expected[] = {
      {Id::tableService, "tableServiceTitle", "table_service_button", "TablesRoute", "TableService",
       &Rights::posInterfaceTableService},
      {Id::quickOrder, "drawerContentQuickOrder", "quick_order_button", "OrderRoute", "QuickOrder", nullptr},
      {Id::delivery, "drawerDelivery", "", "DeliveryRoute", "Delivery", &Rights::posInterfaceDelivery},
      {Id::kitchenDisplay, "kdsTitle", "kitchen_display_button", "KitchenRoute", "KDS", nullptr},
      {Id::clockTime, "clockTimeTitle", "clock_time_button", "ClockTimeRoute", "ClockTime",
       &Rights::posInterfaceClocktime},
      {Id::orderList, "orderListTitle", "order_list_button", "OrderListRoute", "OrderList", nullptr},
      {Id::transactions, "drawerTransactions", "transactions_button", "TransactionsRoute", "",
       &Rights::posInterfaceOrderList},
      {Id::inventoryImport, "inventoryImportLabel", "", "InventoryImportRoute", "", nullptr},
      {Id::reports, "drawerReports", "reports_button", "ReportsRoute", "Reports", &Rights::posInterfaceReports},
      {Id::items, "drawerItems", "", "ItemsDashboardRoute", "Items", nullptr},
      {Id::priceChecker, "drawerContentPriceChecker", "price_checker", "PriceCheckerRoute", "PriceChecker",
       nullptr},
      {Id::installedApp, "", "", "MiniAppRoute", "", nullptr},
      {Id::settings, "drawerSettings", "settings", "SettingsRoute", "", nullptr},
      {Id::exit, "drawerExit", "exit_button", "", "", nullptr},
  };
  for (const Expected& e : expected) {
    const DrawerEntry shown = entry(e.id);
    SCOPED_TRACE(e.key);
    EXPECT_EQ(shown.titleKey, QString::fromLatin1(e.key));
    EXPECT_EQ(shown.automationKey, QString::fromLatin1(e.automation));
    // An entry without a page, such as exit, has no route to take a name from. It is compared as a
    // null QString, which Qt treats as equal to an empty one.
    EXPECT_EQ(shown.route ? shown.route->name : QString(), QString::fromLatin1(e.route));
    EXPECT_EQ(shown.lastScreen, QString::fromLatin1(e.lastScreen));
    EXPECT_EQ(shown.guard, e.guard);
  }
  // The entry is kept in a local so that the argument pointer is not taken from a temporary. The
  // ASSERT on it has to precede the reads, as argsAs may give null.
  const DrawerEntry quick = entry(Id::quickOrder);
  const auto* order = quick.route->argsAs<OrderRouteArgs>();
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->numberOfGuests, 1);
  EXPECT_EQ(order->dOrderType, DOrderType::quickOrder);
  // The application's own data travels through: of {"1", "app-7", "Loyalty"}, the id "app-7" and
  // the name "Loyalty" reach the route, and the name is also the entry's literal title, since it
  // has no translation key.
  const DrawerEntry installed = entry(Id::installedApp);
  const auto* app = installed.route->argsAs<MiniAppRouteArgs>();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->title, QStringLiteral("Loyalty"));
  EXPECT_EQ(app->applicationId, QStringLiteral("app-7"));
  EXPECT_EQ(installed.title, QStringLiteral("Loyalty"));
}

// A PIN dialog that answers at once from a flag and notes the name of each right it was asked for.
// The using-declaration keeps the base class's other overloads visible, which the override would
// otherwise hide.
class AnsweringAccessPin : public AccessPinPort {
 public:
  using AccessPinPort::showAccessToFeatureDialog;
  // Records first, then runs the hook, and reads `grant` last, so a hook may change the world, or
  // even the answer, while the question is still open.
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    if (onAsk) onAsk();
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
  // Runs in the middle of a question. Tests use it to let something happen between the tap and the
  // answer; it stays set until cleared.
  std::function<void()> onAsk;
};

// The controllers built here hold plain pointers to the navigator, drawer and PIN, and callbacks
// that capture the fixture. They are locals of the test body, so they are gone before these
// members are.
class DrawerActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Rights::resetRights();
    // Each test starts with an open drawer, so a closed one at the end is the work of the action
    // under test.
    drawer.shown = true;
  }
  void TearDown() override { Rights::resetRights(); }

  // Builds a controller with each optional switch offered, so what a test finds hidden is hidden
  // by mode or rights. It only adds view flags and never clears them: a second call in one test
  // keeps the rights granted by the first.
  std::unique_ptr<DrawerController> drawerFor(std::vector<ApplicationRightModel*> viewed, bool employee = true) {
    for (ApplicationRightModel* right : viewed) right->view = true;
    DrawerController::Facts facts;
    facts.employeeMode = employee;
    facts.hasSalesPoint = true;
    facts.orderReadyInDrawer = true;
    facts.kioskInDrawer = true;
    facts.customerScreenInDrawer = true;
    facts.conditions.atWorkplace = true;
    DrawerController::Services services;
    services.navigator = &navigator;
    services.drawer = &drawer;
    services.accessPin = &pin;
    services.saveLastScreen = [this](QString screen) { lastScreens << screen; };
    // The flag is stored as a word so that a list comparison shows both how many synchronisations
    // ran and of which kind.
    services.sync = [this](bool full) { syncs << (full ? "full" : "quiet"); };
    services.switchMode = [this](QString mode) { modes << mode; };
    // Shares the list with the synchronisations, so a test that expects exactly one "quiet" also
    // proves that no exit took place.
    services.exitToPin = [this] { syncs << "exit"; };
    services.changeLanguage = [this](QString code) { languages << code; };
    return std::make_unique<DrawerController>(facts, services);
  }
  // The parameter hides the fixture's `drawer` member, so the loop walks the controller's entries
  // and not the recording drawer. The result is a reference, to be used only while the controller
  // lives.
  const DrawerEntry& shown(const DrawerController& drawer, Id id) {
    for (const DrawerEntry& e : drawer.shownEntries()) {
      if (e.id == id) return e;
    }
    throw std::runtime_error("entry not shown");
  }

  RecordingCheckoutNavigator navigator;
  RecordingSideDrawer drawer;
  AnsweringAccessPin pin;
  QStringList lastScreens;
  QStringList syncs;
  QStringList modes;
  QStringList languages;
};

TEST_F(DrawerActionsTest, AnActiveRouteOnlyClosesTheDrawerAndRecordsNothing) {
  auto controller = drawerFor({&Rights::posInterfaceOrderList});
  // The entry's own page is already on the stack. Running it must not rebuild that page, so
  // neither a navigation nor a last screen may be recorded, just one close.
  navigator.stack = {QStringLiteral("OrderListRoute")};
  run(controller->run(shown(*controller, Id::orderList)));
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(lastScreens.isEmpty());
  EXPECT_EQ(drawer.closes, 1);

  // The same entry with another page on the stack now navigates, which shows that the first run
  // was stopped by the route and not by the rights. The drawer is not opened again in between.
  navigator.stack = {QStringLiteral("TablesRoute")};
  run(controller->run(shown(*controller, Id::orderList)));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replaceAll OrderListRoute")});
  EXPECT_EQ(lastScreens, QStringList{QStringLiteral("OrderList")});
  EXPECT_FALSE(navigator.lastArgs<OrderListRouteArgs>().isTableService);
}

TEST_F(DrawerActionsTest, GuardedEntriesAskTheirRightAndStopOnARefusal) {
  auto controller = drawerFor({&Rights::posInterfaceTableService, &Rights::posInterfaceClocktime});
  // On a refusal the question itself is the only trace: no navigation, no last screen, and the
  // drawer stays open for another choice.
  pin.grant = false;
  run(controller->run(shown(*controller, Id::tableService)));
  EXPECT_EQ(pin.asked, QStringList{QStringLiteral("pos.interface.table_service")});
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(lastScreens.isEmpty());
  EXPECT_TRUE(drawer.isOpen());

  // Only the answer has changed since the refused run, so the navigation and the recorded last
  // screen both depend on the grant.
  pin.grant = true;
  run(controller->run(shown(*controller, Id::tableService)));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replaceAll TablesRoute")});
  EXPECT_EQ(lastScreens, QStringList{QStringLiteral("TableService")});

  // A drawer that went away while the PIN was asked opens no clock-time screen.
  navigator.calls.clear();
  // The PIN is still granted here; what stops the navigation is that the drawer closes before the
  // answer arrives.
  pin.onAsk = [this] { drawer.shown = false; };
  run(controller->run(shown(*controller, Id::clockTime)));
  EXPECT_TRUE(navigator.calls.isEmpty());
  // The hook has to go before the drawer is opened again, or the next question would close it once
  // more and the second run would stop as well.
  pin.onAsk = nullptr;
  drawer.shown = true;
  run(controller->run(shown(*controller, Id::clockTime)));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replaceAll ClockTimeRoute")});
  EXPECT_FALSE(navigator.lastArgs<ClockTimeRouteArgs>().fromPinScreen);
}

TEST_F(DrawerActionsTest, SyncButtonAndSwitches) {
  // In employee mode the full synchronisation does nothing and the kiosk switch is hidden,
  // although the facts offer it. The order-ready switch stays.
  auto employee = drawerFor({});
  employee->fullSync();
  EXPECT_TRUE(syncs.isEmpty());
  EXPECT_FALSE(employee->showKiosk());
  EXPECT_TRUE(employee->showOrderReady());
  employee->sync();
  EXPECT_EQ(syncs, QStringList{QStringLiteral("quiet")});
  EXPECT_FALSE(drawer.isOpen());

  // The same facts without an employee: the kiosk switch appears and the full synchronisation
  // runs. `syncs` still holds "quiet" from before, hence the look at the last element.
  auto device = drawerFor({}, /*employee=*/false);
  EXPECT_TRUE(device->showKiosk());
  device->fullSync();
  EXPECT_EQ(syncs.last(), QStringLiteral("full"));

  // The order-ready board on top: the switch only closes the drawer.
  navigator.stack = {QStringLiteral("OrderReadyRoute")};
  drawer.shown = true;
  // The right is asked and the mode switched even though the board is already on top; only the
  // navigation is left out.
  run(device->runOrderReady());
  EXPECT_EQ(pin.asked, QStringList{QStringLiteral("pos.interface.order_ready_screen")});
  EXPECT_EQ(modes, QStringList{QStringLiteral("READY_SCREEN")});
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_FALSE(drawer.isOpen());
  // With another page on top the board is pushed over it, so that page stays beneath, unlike the
  // drawer entries, which replace the whole stack.
  navigator.stack = {QStringLiteral("AuthPinRoute")};
  run(device->runOrderReady());
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push OrderReadyRoute")});
  pin.grant = false;
  // Two granted runs have filled the list by now. Emptying it lets the refused run be checked for
  // adding nothing.
  modes.clear();
  run(device->runOrderReady());
  EXPECT_TRUE(modes.isEmpty());
}

// The customer display is offered after a sign-in too; there it turns the
// till over to the guests only past the settings right.
TEST_F(DrawerActionsTest, TheCustomerDisplayOpensBeforeASignInAndPastTheSettingsRightAfterIt) {
  struct Case {
    const char* name;
    bool employee;
    bool grant;
    QStringList asked;
    bool opens;
  };
  const QStringList settingsRight{QStringLiteral("pos.interface.settings")};
  // The device row sets `grant` to false and still expects the display to open: before a sign-in
  // the PIN is not consulted, so its answer cannot matter. The two employee rows differ only in
  // that answer.
  for (const Case& c : {Case{"device", false, false, {}, true}, Case{"employee, granted", true, true, settingsRight, true},
                        Case{"employee, refused", true, false, settingsRight, false}}) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture, so the records and the open drawer are restored for each, or the
    // second row would see the calls of the first.
    pin.asked.clear();
    pin.grant = c.grant;
    navigator.calls.clear();
    modes.clear();
    drawer.shown = true;
    auto controller = drawerFor({}, c.employee);
    EXPECT_TRUE(controller->showCustomerScreen());
    run(controller->runCustomerScreen());
    EXPECT_EQ(pin.asked, c.asked);
    EXPECT_EQ(navigator.calls, c.opens ? QStringList{QStringLiteral("replace CustomerRoute")} : QStringList{});
    EXPECT_EQ(modes, c.opens ? QStringList{QStringLiteral("CUSOTOMER_SCREEN")} : QStringList{});
    // The drawer closes exactly when the display opens; after a refusal it stays.
    EXPECT_EQ(drawer.isOpen(), !c.opens);
  }
}

TEST_F(DrawerActionsTest, SettingsSynchroniseQuietlyOnlyAfterAnAcceptedClose) {
  for (const bool accepted : {true, false}) {
    syncs.clear();
    navigator.calls.clear();
    drawer.shown = true;
    // Declared before the controller because the callback below writes to it by reference, so it
    // has to outlive whatever the controller still runs.
    bool asked = false;
    DrawerController::Facts facts;
    facts.employeeMode = false;
    DrawerController::Services services;
    services.navigator = &navigator;
    services.drawer = &drawer;
    services.sync = [this](bool full) { syncs << (full ? "full" : "quiet"); };
    // Plays the settings page's result. Noting the question separately lets the test tell "not
    // asked yet" from "asked and answered with no".
    services.settingsAccepted = [&asked, accepted]() -> QCoro::Task<bool> {
      asked = true;
      co_return accepted;
    };
    DrawerController settings(facts, services);
    settings.openSettings();
    // openSettings gives nothing to wait on, so the event loop is spun until the result has been
    // asked for. Without an ASSERT here, a missing synchronisation could merely mean that the flow
    // never got that far.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }, 2'000)) << accepted;
    EXPECT_FALSE(drawer.isOpen());
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push SettingsRoute")});
    EXPECT_TRUE(navigator.lastArgs<SettingsRouteArgs>().fromLogin);
    // After an accepted close this waits up to two seconds for the one synchronisation. After a
    // refused one the list is empty from the start, so the condition holds at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return syncs.size() == (accepted ? 1 : 0); }, 2'000));
    EXPECT_EQ(syncs, accepted ? QStringList{QStringLiteral("quiet")} : QStringList{}) << accepted;
  }
}

TEST_F(DrawerActionsTest, TheModeSwitchesFollowTheirDrawerOptions) {
  DrawerController::Facts facts;
  facts.employeeMode = false;
  facts.hasSalesPoint = true;
  DrawerController::Services services;
  services.drawer = &drawer;
  QStringList asked;
  // Answers yes to the order-ready key only, so the two switches must end up different and a
  // mixed-up answer would be noticed.
  services.offeredInDrawer = [&asked](QString key) -> QCoro::Task<bool> {
    asked << key;
    co_return key == QLatin1String("interface.orderready");
  };
  DrawerController device(facts, services);
  // Hidden until the options have been loaded; the facts alone do not offer the switch here.
  EXPECT_FALSE(device.showOrderReady());
  run(device.loadServerOptions());
  // Both keys are asked, kiosk first. The extra parentheses keep the commas of the braced list
  // from splitting the macro's arguments.
  EXPECT_EQ(asked, (QStringList{QStringLiteral("interface.kiosk"), QStringLiteral("interface.orderready")}));
  EXPECT_TRUE(device.showOrderReady());
  EXPECT_FALSE(device.showKiosk());
  // Without a sales point at the last synchronisation the server part is empty.
  facts.hasSalesPoint = false;
  // The service would still say yes to order-ready, so it is the missing sales point that keeps
  // the switch hidden.
  DrawerController bare(facts, services);
  run(bare.loadServerOptions());
  EXPECT_FALSE(bare.showOrderReady());
}

TEST(DrawerHeaderTest, NamesFallBackToTheirLabels) {
  // Without a name, the first argument decides: true gives the label, false an empty string. A
  // name that is present is used as it is. The workplace has no such flag and falls back to its
  // label straight away.
  EXPECT_EQ(DrawerController::employeeNameOf(true, std::nullopt, "Employee"), QStringLiteral("Employee"));
  EXPECT_EQ(DrawerController::employeeNameOf(false, std::nullopt, "Employee"), QString());
  EXPECT_EQ(DrawerController::employeeNameOf(false, QStringLiteral("Ann Lee"), "Employee"),
            QStringLiteral("Ann Lee"));
  EXPECT_EQ(DrawerController::workplaceNameOf(std::nullopt, "Workplace"), QStringLiteral("Workplace"));
  EXPECT_EQ(DrawerController::workplaceNameOf(QStringLiteral("Bar"), "Workplace"), QStringLiteral("Bar"));
}

TEST_F(DrawerActionsTest, ThePanelShowsTheEntriesAndRunsTheTappedOne) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  auto controller = drawerFor({&Rights::posInterfaceOrderList, &Rights::posInterfaceSettings});
  // Declared after the controller and so destroyed before it: the window works on a plain pointer
  // and must not outlive its owner.
  ScreenWindow panel("qrc:/qt/qml/Velmar/Display/Drawer/SideDrawerPanel.qml", controller.get(), QSize(360, 800));
  ASSERT_TRUE(panel.loaded());
  // No one signed in yet, no workplace and no login: the labels stand in.
  EXPECT_EQ(panel.text("drawerHeaderEmployeeName"), QStringLiteral("Employee"));
  EXPECT_EQ(panel.text("drawerHeaderWorkplaceName"), QStringLiteral("Workplace"));
  EXPECT_EQ(panel.text("drawerWorkplaceValue"), QStringLiteral("Workplace"));
  EXPECT_EQ(panel.text("drawerAccountLogin"), QStringLiteral("Account"));
  EXPECT_TRUE(panel.shows("order_list_button"));
  EXPECT_TRUE(panel.shows("settings"));
  EXPECT_TRUE(panel.shows("exit_button"));
  // Three reasons in a row: table service lacks its right, the kiosk is hidden in employee mode,
  // and order-ready is offered by the facts.
  EXPECT_FALSE(panel.shows("table_service_button"));
  EXPECT_FALSE(panel.shows("kiosk_button"));
  EXPECT_TRUE(panel.shows("order_ready_button"));
  ASSERT_TRUE(panel.tap("order_list_button"));
  // The tap starts the action without handing back anything to wait on, so the test waits for its
  // first visible effect before comparing the calls.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !navigator.calls.isEmpty(); }, 5'000));
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replaceAll OrderListRoute")});
}

// Every entry draws an icon: an asset's picture of the icon set, the app
// store's glyph of the terminal's icon font, the import's icon by name.
TEST_F(DrawerActionsTest, EveryEntryShowsItsIcon) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  auto controller = drawerFor({&Rights::posInterfaceOrderList, &Rights::posInterfaceAppstore, &Rights::sItems});
  ScreenWindow panel("qrc:/qt/qml/Velmar/Display/Drawer/SideDrawerPanel.qml", controller.get(), QSize(360, 1200));
  ASSERT_TRUE(panel.loaded());
  // Searches depth first and stops at the first icon found. It is a std::function and not a plain
  // `auto` lambda because it has to call itself by name.
  const std::function<bool(QQuickItem*)> drawsIcon = [&](QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
      // Skips the whole subtree, so an icon beneath a hidden item does not count.
      if (!child->isVisible()) continue;
      if (child->property("loaded").toBool()) return true;
      // An item without a `font` property yields a default QFont, whose family is not expected to
      // be one of the two icon fonts, so ordinary items fall through to the search of their
      // children.
      const QString family = child->property("font").value<QFont>().family();
      if (!child->property("text").toString().isEmpty() && (family == "VelmarPOSicon" || family == "Material Icons"))
        return true;
      if (drawsIcon(child)) return true;
    }
    return false;
  };
  QStringList shown;
  // Walks the whole item tree, checking rows by their object name and noting each label, so a
  // failure names the row that lacks its icon.
  const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
    for (QQuickItem* child : item->childItems()) {
      if (child->objectName() == "drawerEntry" || child->objectName() == "order_list_button") {
        shown << child->property("label").toString();
        EXPECT_TRUE(drawsIcon(child)) << child->property("label").toString().toStdString();
      }
      visit(child);
    }
  };
  // Lets pending events run before the walk, which is a single pass and does not look again for
  // items that appear later.
  QTest::qWait(50);
  visit(panel.view().rootObject());
  // Without these checks a walk that found no rows at all would pass, since the icon check runs
  // only on rows that were met.
  EXPECT_TRUE(shown.contains(QStringLiteral("App store"))) << shown.join(", ").toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Import"))) << shown.join(", ").toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Items"))) << shown.join(", ").toStdString();
}

TEST_F(DrawerActionsTest, TheHeaderLanguagePickerHandsOnlyANewLanguageOn) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  auto controller = drawerFor({});
  ScreenWindow panel("qrc:/qt/qml/Velmar/Display/Drawer/SideDrawerPanel.qml", controller.get(), QSize(360, 800));
  ASSERT_TRUE(panel.loaded());
  QQuickItem* picker = panel.item(QStringLiteral("drawerLanguagePicker"));
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isVisible());
  // The picker takes its action as a JavaScript function, so the test calls it directly instead of
  // opening a list and tapping in it.
  QJSValue select = picker->property("selectAction").value<QJSValue>();
  ASSERT_TRUE(select.isCallable());
  // "en" is the language loaded above, so choosing it is no change and must not be handed on. "kk"
  // is one, and has to be the only code recorded.
  select.call({QJSValue(QStringLiteral("en"))});
  select.call({QJSValue(QStringLiteral("kk"))});
  EXPECT_EQ(languages, QStringList{QStringLiteral("kk")});
}

}  // namespace

// The Yorv edition's drawer covers the shell's own, bound to the side
// drawer's controller through its loader without a warning.
TEST_F(DrawerActionsTest, TheYorvDrawerCoversTheShellsPanelWhenTheEditionHasOne) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  auto controller = drawerFor({&Rights::posInterfaceOrderList});
  YorvDrawerController::Facts facts;
  facts.versionLine = QStringLiteral("Velmar365 v1.0.0");
  YorvDrawerController::Services yorv;
  yorv.navigator = &navigator;
  yorv.drawer = &drawer;
  yorv.baseline = std::make_shared<DrawerOrderBloc>();
  // The controller takes ownership, and this happens before the window is created, so the
  // edition's drawer is already there when the panel loads.
  controller->setYorv(std::make_unique<YorvDrawerController>(facts, std::move(yorv)));
  ScreenWindow panel("qrc:/qt/qml/Velmar/Display/Drawer/SideDrawerPanel.qml", controller.get(), QSize(360, 800));
  ASSERT_TRUE(panel.loaded());
  EXPECT_TRUE(panel.shows("yorvDrawer"));
  EXPECT_EQ(panel.text("yorvDrawerVersion"), QStringLiteral("Velmar365 v1.0.0"));
  EXPECT_TRUE(panel.shows("yorvDrawerEntry0"));
  EXPECT_TRUE(panel.loaded());
}
