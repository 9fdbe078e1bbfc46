/*
 * Pins down the route table: which page each path opens, how navigation fails when arguments are
 * missing or wrong, the order of the rows and their unique names. Path and record cases are rows
 * of PathCase that expectCase() runs, each on a new router: it navigates, then compares either the
 * bool and the innermost page or the kind of RouteException, and after a failure the untouched
 * stack. Checks made with record() and hasRecord() look at the argument record that reached the
 * page. All rights are granted, so missing rights never cause a refusal.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

#include <functional>

#include "app/router/app_routes.h"
#include "display/app_store/app_store_routes.h"
#include "display/kiosk/screens/kiosk_routes.h"
#include "domain/navigation/route_exception.h"
#include "router_fixture.h"

namespace {

// opens and refused are both answers by return value, true and false; the other four mean that
// navigation throws a RouteException. A guard that says no gives refused, while missing or
// unusable arguments give an exception, so the two must be kept apart when a row is added.
enum class RouteOutcome { opens, refused, missingArgument, wrongArgument, missingParameter, noRouteMatch };

using Check = std::function<void(const RouteMatch&)>;

// For pages where it is enough that a record of this type arrived; argsAs() is expected to give
// null otherwise.
template <typename Args>
Check hasRecord() {
  return [](const RouteMatch& page) { EXPECT_NE(page.argsAs<Args>(), nullptr) << page.name.toStdString(); };
}

// Wraps a check on a typed record into one on a route match. ASSERT_NE leaves the lambda when the
// record is missing, so *args never goes through a null pointer; it can be used here because the
// lambda returns nothing. The check is captured by copy, as the returned function is called after
// this one has ended.
template <typename Args, typename Fn>
Check record(Fn check) {
  return [check](const RouteMatch& page) {
    const Args* args = page.argsAs<Args>();
    ASSERT_NE(args, nullptr) << page.name.toStdString();
    check(*args);
  };
}

AppStoreDetailsRouteArgs details(const char* id) {
  return argsWith<AppStoreDetailsRouteArgs>([id](auto& a) { a.applicationId = id; });
}

ReasonsAndNotesEditRouteArgs noteEdit(const char* id) {
  return argsWith<ReasonsAndNotesEditRouteArgs>([id](auto& a) { a.sNoteId = id; });
}

// One navigation and what must come of it. path is what gets pushed in the path test, but only a
// label for failure messages where the navigation is given separately. page and check are read
// only when the outcome is opens.
struct PathCase {
  const char* path;
  RouteOutcome outcome;
  const char* page;  // the innermost page that opens
  Check check = nullptr;
};

// Only the four failing outcomes come here, as expectCase() has returned before for opens and
// refused. The default covers missingArgument, so an outcome added to the enum without its own
// case would silently be expected as a missing argument.
RouteException::Kind kindOf(RouteOutcome outcome) {
  switch (outcome) {
    case RouteOutcome::wrongArgument:
      return RouteException::Kind::wrongArgument;
    case RouteOutcome::missingParameter:
      return RouteException::Kind::missingParameter;
    case RouteOutcome::noRouteMatch:
      return RouteException::Kind::noRouteMatch;
    default:
      return RouteException::Kind::missingArgument;
  }
}

class RouteTableTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    // Below the 840 at which a layout counts as wide. From 840 on, /tax-and-fees would open
    // TaxesAndFeesRoute instead of the TaxesAndFeesListRoute the table expects.
    width = 800;  // narrow: the sections open on their lists
    grantAllRights();
  }

  // navigate is a function, not a task already started, because the router it must use does not
  // exist until this method has replaced the member. It has to read router when it is called; a
  // pointer taken beforehand would belong to the case before.
  void expectCase(const PathCase& c, const std::function<QCoro::Task<bool>()>& navigate) {
    SCOPED_TRACE(c.path);
    router = makeRouter();
    // Taken before navigating, so that refusals and failures can show that no page was left half
    // opened.
    const QStringList before = router->stackNames();
    // No exception is expected on this branch. If one is thrown, it leaves this method and fails
    // the whole test, and the rows after this one are not run.
    if (c.outcome == RouteOutcome::opens || c.outcome == RouteOutcome::refused) {
      const bool opened = run(navigate());
      EXPECT_EQ(opened, c.outcome == RouteOutcome::opens);
      if (c.outcome == RouteOutcome::refused) {
        EXPECT_EQ(router->stackNames(), before);
        return;
      }
      ASSERT_NE(router->current(), nullptr);
      EXPECT_EQ(router->current()->name, c.page);
      if (c.check) c.check(*router->current());
      return;
    }
    try {
      run(navigate());
      // This records the failure without leaving the method, so the stack is still compared below
      // and shows whether a page opened.
      ADD_FAILURE() << "navigation did not fail";
    } catch (const RouteException& e) {
      EXPECT_EQ(e.kind(), kindOf(c.outcome)) << e.what();
    }
    EXPECT_EQ(router->stackNames(), before);
  }
};

TEST_F(RouteTableTest, EveryPathOpensItsPageOrFailsAsItsArgumentsSay) {
  // A path carries no record, so the outcome depends on what the page can do without one. Where
  // the fields have defaults the page opens on them; where one is required, as for /reports, the
  // outcome is missingArgument. /order is refused by its guard instead, and merchants/twelve is a
  // missingParameter because merchantId must be a number. /order-list/everything matches no row,
  // although its first part does.
  const PathCase cases[] = {
      {"/", RouteOutcome::opens, "AuthRoute"},
      {"/app-store", RouteOutcome::opens, "AppStoreRoute"},
      {"/app-store/details", RouteOutcome::missingArgument, ""},
      {"/call-me", RouteOutcome::opens, "CallMeRoute"},
      {"/reasons-and-notes", RouteOutcome::opens, "ReasonsAndNotesCategoriesRoute"},
      {"/tax-and-fees", RouteOutcome::opens, "TaxesAndFeesListRoute"},
      {"/types-of-payments", RouteOutcome::opens, "TypesOfPaymentsRoute"},
      {"/access-types", RouteOutcome::opens, "AccessTypesCategoriesRoute"},
      {"/master-wizard", RouteOutcome::opens, "MasterWizardPreregistrationRoute"},
      {"/pin", RouteOutcome::opens, "AuthPinRoute"},
      {"/server", RouteOutcome::opens, "ServerSettingsRoute"},
      {"/server-client", RouteOutcome::opens, "ServerClientSettingsRoute"},
      {"/status", RouteOutcome::missingArgument, ""},
      {"/order-checkout", RouteOutcome::missingArgument, ""},
      {"/order-tips", RouteOutcome::missingArgument, ""},
      {"/checkout-shelter-receipt", RouteOutcome::missingArgument, ""},
      {"/table-guests", RouteOutcome::missingArgument, ""},
      {"/select-workplace", RouteOutcome::opens, "SelectWorkplaceRoute"},
      {"/terminal", RouteOutcome::opens, "TerminalRoute",
       record<TerminalRouteArgs>([](const TerminalRouteArgs& a) {
         // Opened without a payment or a report: the record exists with its defaults, and the page
         // has to cope with none of the three being set.
         EXPECT_FALSE(a.isPayHere);
         EXPECT_FALSE(a.paymentData || a.reportData || a.paymentDevice);
       })},
      {"/delivery", RouteOutcome::opens, "DeliveryRoute"},
      {"/kds", RouteOutcome::opens, "KitchenRoute"},
      {"/order-ready", RouteOutcome::opens, "OrderReadyRoute"},
      {"/mini-apps", RouteOutcome::missingArgument, ""},
      {"/reports", RouteOutcome::missingArgument, ""},
      {"/eod", RouteOutcome::opens, "QuendaEODRoute"},
      {"/price-checker", RouteOutcome::opens, "PriceCheckerRoute"},
      {"/dashboard", RouteOutcome::missingParameter, ""},  // "restaurant_name" travels only in a record
      {"/table-service", RouteOutcome::opens, "TablesRoute",
       record<TablesRouteArgs>([](const TablesRouteArgs& a) {
         EXPECT_FALSE(a.isTransferCheck || a.isChangingOrder || a.isMergeTables || a.isMovingTOrders ||
                      a.fromPINScreen);
         EXPECT_FALSE(a.tableForAutoSelect.has_value());
         EXPECT_FALSE(a.tableName.has_value());
       })},
      {"/order", RouteOutcome::refused, ""},
      {"/order-split", RouteOutcome::missingArgument, ""},
      {"/clock-time", RouteOutcome::missingArgument, ""},
      {"/order-list", RouteOutcome::missingArgument, ""},
      {"/settings", RouteOutcome::opens, "SettingsRoute",
       record<SettingsRouteArgs>([](const auto& a) { EXPECT_FALSE(a.fromLogin); })},
      {"/yorv-custom-item", RouteOutcome::opens, "CustomItemRoute"},
      {"/transactions-history", RouteOutcome::opens, "TransactionsRoute",
       record<TransactionsRouteArgs>([](const auto& a) {
         EXPECT_EQ(a.tipsFilter, TipsFilterType::all);
         EXPECT_FALSE(a.employeeId.has_value());
       })},
      {"/kAreaConstructor", RouteOutcome::opens, "IAreaConstructorRoute"},
      {"/order-checkout-calculator", RouteOutcome::missingArgument, ""},
      {"/order-part-refund", RouteOutcome::missingArgument, ""},
      {"/yorv-detail-order", RouteOutcome::missingArgument, ""},
      {"/yorv-help", RouteOutcome::opens, "YorvHelpRoute"},
      {"/yorv-detail-preview-order", RouteOutcome::opens, "YorvPortraitPreviewRoute",
       hasRecord<YorvPortraitPreviewRouteArgs>()},
      {"/kioskNewStart", RouteOutcome::opens, "KioskNewStartRoute", hasRecord<KioskNewStartRouteArgs>()},
      {"/customer_screen", RouteOutcome::opens, "CustomerRoute"},
      {"/kioskNewMenuSelected", RouteOutcome::opens, "KioskNewMenuSelectedRoute",
       record<KioskNewMenuSelectedRouteArgs>([](const auto& a) { EXPECT_EQ(a.keyboardText, ""); })},
      {"/kioskCheckout", RouteOutcome::opens, "KioskCheckoutRoute",
       record<KioskCheckoutRouteArgs>([](const auto& a) { EXPECT_FALSE(a.isVoiceAvailable); })},
      {"/kioskCheckoutTips", RouteOutcome::missingArgument, ""},
      {"/transaction", RouteOutcome::opens, "TransactionRoute"},
      {"/printout", RouteOutcome::opens, "PrintoutRoute"},
      {"/clock-time/time-cards", RouteOutcome::opens, "TimeCardsRoute"},
      {"/settings/hardware-logs", RouteOutcome::opens, "HardwareSettingsLogsRoute"},
      {"/logs", RouteOutcome::opens, "LogsRoute"},
      {"/details", RouteOutcome::missingArgument, ""},
      {"/socket-logs", RouteOutcome::opens, "SocketLogsRoute"},
      {"/diagnostics-screen", RouteOutcome::opens, "DiagnosticsRoute"},
      {"/checkout-partial", RouteOutcome::missingArgument, ""},
      {"/checkout-partial-done", RouteOutcome::missingArgument, ""},
      {"/tovel-menu", RouteOutcome::missingArgument, ""},
      {"/split-check", RouteOutcome::missingArgument, ""},
      {"/items-dashboard", RouteOutcome::opens, "ItemsDashboardRoute"},
      {"/categories-dashboard", RouteOutcome::opens, "CategoriesDashboardRoute"},
      {"/menu-rotation-dashboard", RouteOutcome::opens, "MenuRotationDashboardRoute"},
      {"/modifiers-dashboard", RouteOutcome::opens, "ModifiersDashboardRoute"},
      {"/tips-dashboard", RouteOutcome::opens, "TipsDashboardRoute"},
      {"/item-selection", RouteOutcome::missingArgument, ""},
      {"/schedule-selection", RouteOutcome::missingArgument, ""},
      {"/add-item", RouteOutcome::opens, "AddItemRoute", hasRecord<AddItemRouteArgs>()},
      {"/add-edit-tips-dashboard", RouteOutcome::opens, "AddEditTipsRoute",
       hasRecord<AddEditTipsRouteArgs>()},
      {"/add-schedule", RouteOutcome::opens, "AddScheduleRoute", hasRecord<AddScheduleRouteArgs>()},
      {"/add-category", RouteOutcome::opens, "AddCategoryRoute", hasRecord<AddCategoryRouteArgs>()},
      {"/add-menu-rotation", RouteOutcome::opens, "AddMenuRotationRoute",
       hasRecord<AddMenuRotationRouteArgs>()},
      {"/happy-hour", RouteOutcome::opens, "HappyHourRoute"},
      {"/add-happy-hour", RouteOutcome::opens, "AddHappyHourRoute"},
      {"/simple-barcode-scanner", RouteOutcome::missingArgument, ""},
      {"/add-edit-modifier-group", RouteOutcome::opens, "AddEditModifierGroupRoute",
       record<AddEditModifierGroupRouteArgs>([](const auto& a) {
         // This flag defaults to true, unlike the flags of the tables page, so code that wants it
         // off has to say so.
         EXPECT_TRUE(a.showAddToItem);
         EXPECT_FALSE(a.modifier || a.copiedModifier);
       })},
      {"/add-update-modifier", RouteOutcome::missingArgument, ""},
      {"/categories-selection", RouteOutcome::missingArgument, ""},
      {"/modifier-group-selection", RouteOutcome::missingArgument, ""},
      {"/add-new-modifiers-group-into", RouteOutcome::opens, "AddNewModifiersGroupIntoRoute",
       hasRecord<AddNewModifiersGroupIntoRouteArgs>()},
      {"/add-new-modifier-into", RouteOutcome::missingArgument, ""},
      {"/yorv-main-menu", RouteOutcome::opens, "YorvMainMenuRoute"},
      {"/yorv-receipt-route", RouteOutcome::missingArgument, ""},
      {"/tovel-display-options", RouteOutcome::opens, "TovelDisplayOptionsRoute"},
      {"/sales-points", RouteOutcome::opens, "SalesPointsDashboardRoute",
       record<SalesPointsDashboardRouteArgs>([](const auto& a) { EXPECT_TRUE(a.showDrawer); })},
      {"/add-edit-sales-points", RouteOutcome::opens, "AddEditSalesPointRoute",
       hasRecord<AddEditSalesPointRouteArgs>()},
      {"/add-edit-workplace", RouteOutcome::opens, "AddEditWorkplaceRoute",
       hasRecord<AddEditWorkplaceRouteArgs>()},
      {"/add-edit-room", RouteOutcome::opens, "AddEditRoomRoute", hasRecord<AddEditRoomRouteArgs>()},
      {"/add-edit-table", RouteOutcome::opens, "AddEditTablesRoute", hasRecord<AddEditTablesRouteArgs>()},
      {"/employees", RouteOutcome::opens, "EmployeesDashboardRoute"},
      {"/employee-restore", RouteOutcome::opens, "EmployeeRestoreRoute"},
      {"/add-employees", RouteOutcome::opens, "AddEditEmployeeRoute", hasRecord<AddEditEmployeeRouteArgs>()},
      {"/ai-chat", RouteOutcome::opens, "AiChatRoute"},
      {"/inventory-import", RouteOutcome::opens, "InventoryImportRoute"},
      {"/order-list/remove", RouteOutcome::opens, "OrderListMarkOrdersDeletedRoute"},
      {"/order-list/delete", RouteOutcome::opens, "OrderListDeleteOrdersRoute"},
      {"/dravon-inventory", RouteOutcome::opens, "InventoryItemsCatalogRoute"},
      {"/partner-portal", RouteOutcome::opens, "PartnerCatalogRoute"},
      // Child paths: parameters come from the path and reach the page.
      {"/dashboard-data/Cafe%20One/netSales", RouteOutcome::opens, "DashboardDataRoute",
       record<DashboardDataRouteArgs>([](const auto& a) {
         // The parameter is percent-decoded on the way: Cafe%20One arrives as Cafe One. The path's
         // restaurant_name and data_to_load fill restaurantName and dataToLoad.
         EXPECT_EQ(a.restaurantName, "Cafe One");
         EXPECT_EQ(a.dataToLoad, "netSales");
       })},
      {"/tax-and-fees/change/5", RouteOutcome::opens, "TaxesAndFeesEditRoute",
       record<TaxesAndFeesEditRouteArgs>([](const auto& a) { EXPECT_EQ(a.id, "5"); })},
      {"/access-types/change/6", RouteOutcome::opens, "AccessTypesEditCategoryRoute",
       record<AccessTypesEditCategoryRouteArgs>([](const auto& a) { EXPECT_EQ(a.id, "6"); })},
      {"/reasons-and-notes/item/drinks", RouteOutcome::opens, "ReasonsAndNotesCategoryItemsRoute",
       record<ReasonsAndNotesCategoryItemsRouteArgs>(
           [](const auto& a) { EXPECT_EQ(a.categoryName, "drinks"); })},
      {"/reasons-and-notes/change/9", RouteOutcome::opens, "ReasonsAndNotesEditRoute",
       record<ReasonsAndNotesEditRouteArgs>([](const auto& a) { EXPECT_EQ(a.sNoteId, "9"); })},
      {"/reasons-and-notes/create/7", RouteOutcome::opens, "ReasonsAndNotesAddRoute",
       record<ReasonsAndNotesAddRouteArgs>([](const auto& a) { EXPECT_EQ(a.clonedNoteItemId, "7"); })},
      {"/types-of-payments/edit/3", RouteOutcome::opens, "TypesOfPaymentsAddEditRoute",
       record<TypesOfPaymentsAddEditRouteArgs>([](const auto& a) { EXPECT_EQ(a.paymentTypeId, "3"); })},
      {"/partner-portal/5", RouteOutcome::opens, "MerchantCatalogRoute"},
      {"/partner-portal/5/merchants/12", RouteOutcome::opens, "EditMerchantRoute",
       record<EditMerchantRouteArgs>([](const auto& a) { EXPECT_EQ(a.merchantId, 12); })},
      {"/partner-portal/5/merchants/twelve", RouteOutcome::missingParameter, ""},
      {"/partner-portal/access_types", RouteOutcome::opens, "PartnerAccessTypesCatalogRoute"},
      {"/partner-portal/access_types/4", RouteOutcome::opens, "PartnerEditAccessTypeRoute"},
      {"/partner-portal/employees", RouteOutcome::opens, "PartnerEmployeesCatalogRoute"},
      {"/partner-portal/employees/8", RouteOutcome::opens, "PartnerEmployeeRoute",
       record<PartnerEmployeeRouteArgs>([](const auto& a) { EXPECT_EQ(a.id, 8); })},
      {"/dravon-inventory/modifiers", RouteOutcome::opens, "InventoryModifiersCatalogRoute"},
      {"/master-wizard/create-buisness-details", RouteOutcome::opens,
       "MasterWizardCreateBusinessDetailsRoute"},
      {"/app-store/details", RouteOutcome::missingArgument, ""},
      {"/nowhere", RouteOutcome::noRouteMatch, ""},
      {"/order-list/everything", RouteOutcome::noRouteMatch, ""},
  };
  for (const PathCase& c : cases) {
    // The lambda keeps its own copy of the path but reaches the router through this, so it uses
    // the one expectCase() has just made.
    expectCase(c, [this, path = QString::fromUtf8(c.path)] { return router->pushPath(path); });
  }
}

TEST_F(RouteTableTest, TopLevelEntriesKeepTheirOrderAndExactPaths) {
  // Rows are checked by position, so a new row shifts those after it: adding one means moving the
  // fixed indices behind it and changing the totals here and in the next test.
  const auto& routes = router->routes();
  // The shell's 48 rows (the dashboard's data page last), then the 52 that
  // the features register, in the order the shell registers them: the sign-in
  // pages and the PIN screen right after the status page, the checkout's
  // cash payment and thank-you pages right after the checkout, the Yorv
  // cash-received and e-mail/text pages after the refunds, the floor-plan
  // editor after the tables, the order page and its split page after the
  // tables' guests, the order detail inside the order list's routes, the
  // Vantor menu after them, then the settings with the Tovel display options and their diagnostics and the local roles' pages; the
  // support, assistant, store and mini app pages, then the kiosk's start, menu, checkout and tips pages and
  // the delivery board last; the transactions page and the kitchen display after the logs' pages. The reasons
  // and notes keep the shell's row with its nested pages and take its screen.
  ASSERT_EQ(routes.size(), 100u);
  EXPECT_EQ(routes[0].path, "/reasons-and-notes");
  EXPECT_FALSE(routes[0].screen.isEmpty());
  EXPECT_EQ(routes[12].path, "/customer_screen");
  EXPECT_EQ(routes[46].path, "/partner-portal");
  // Index 47 ends the shell's block of 48 and index 48 begins the features' block, so this line
  // and the next mark the border between them.
  EXPECT_EQ(routes[47].path, "/dashboard-data/:restaurant_name/:data_to_load");
  EXPECT_EQ(routes[48].path, "/status");
  EXPECT_EQ(routes[49].path, "/");
  EXPECT_EQ(routes[50].path, "/select-workplace");
  EXPECT_EQ(routes[51].path, "/pin");
  EXPECT_EQ(routes[52].path, "/order-checkout");
  EXPECT_EQ(routes[53].path, "/yorv-split-custom-amount");
  EXPECT_EQ(routes[54].path, "/checkout-partial");
  EXPECT_FALSE(routes[54].screen.isEmpty());
  EXPECT_EQ(routes[55].path, "/checkout-partial-done");
  EXPECT_FALSE(routes[55].screen.isEmpty());
  EXPECT_EQ(routes[58].path, "/yorv-custom-amount");
  EXPECT_EQ(routes[59].path, "/yorv-email-text-receipt");
  EXPECT_FALSE(routes[59].screen.isEmpty());
  // From here on the rows are checked as offsets from /clock-time, so a row added before it leaves
  // these offsets valid; only the absolute indices and the totals need a change.
  const auto clockTime = std::find_if(routes.begin(), routes.end(),
                                      [](const RouteEntry& entry) { return entry.path == "/clock-time"; });
  // find_if() gives end() when the row is missing, and the offsets below would then read past the
  // vector, hence the fatal assertion.
  ASSERT_NE(clockTime, routes.end());
  ASSERT_GT(clockTime - routes.begin(), 55);
  EXPECT_EQ((clockTime + 1)->path, "/clock-time/time-cards");
  EXPECT_EQ((clockTime + 2)->path, "/table-service");
  EXPECT_EQ((clockTime + 3)->path, "/kAreaConstructor");
  // The check says only that the row has a guard, not which one. With an empty list, nothing on
  // the row itself would stop a path from opening the page.
  EXPECT_FALSE((clockTime + 3)->guards.empty());
  EXPECT_EQ((clockTime + 4)->path, "/table-guests");
  EXPECT_EQ((clockTime + 5)->path, "/order");
  EXPECT_FALSE((clockTime + 5)->guards.empty());
  EXPECT_EQ((clockTime + 6)->path, "/order-split");
  EXPECT_FALSE((clockTime + 6)->screen.isEmpty());
  EXPECT_EQ((clockTime + 7)->path, "/order-list");
  EXPECT_EQ((clockTime + 8)->path, "/yorv-detail-order");
  EXPECT_FALSE((clockTime + 8)->screen.isEmpty());
  // This row and the next stand beside /order-list, not among its children, so their full paths
  // are written out.
  EXPECT_EQ((clockTime + 9)->path, "/order-list/remove");
  EXPECT_EQ((clockTime + 10)->path, "/order-list/delete");
  EXPECT_EQ((clockTime + 11)->path, "/tovel-menu");
  EXPECT_FALSE((clockTime + 11)->screen.isEmpty());
  EXPECT_EQ((clockTime + 12)->path, "/settings");
  EXPECT_EQ((clockTime + 13)->path, "/settings/hardware-logs");
  EXPECT_FALSE((clockTime + 13)->screen.isEmpty());
  EXPECT_EQ((clockTime + 14)->path, "/tovel-display-options");
  EXPECT_FALSE((clockTime + 14)->screen.isEmpty());
  EXPECT_EQ((clockTime + 15)->path, "/diagnostics-screen");
  EXPECT_FALSE((clockTime + 15)->screen.isEmpty());
  EXPECT_EQ((clockTime + 16)->path, "/server-client");
  EXPECT_FALSE((clockTime + 16)->screen.isEmpty());
  EXPECT_EQ((clockTime + 17)->path, "/server");
  EXPECT_FALSE((clockTime + 17)->guards.empty());
  // A second anchor, for the rows around the logs. The two rows right after /logs are not pinned,
  // the three after them are.
  const auto logs = std::find_if(routes.begin(), routes.end(),
                                 [](const RouteEntry& entry) { return entry.path == "/logs"; });
  ASSERT_NE(logs, routes.end());
  EXPECT_FALSE((logs + 3)->screen.isEmpty());
  EXPECT_EQ((logs + 3)->path, "/transactions-history");
  EXPECT_EQ((logs + 4)->path, "/kds");
  EXPECT_FALSE((logs + 4)->screen.isEmpty());
  EXPECT_EQ((logs + 5)->path, "/simple-barcode-scanner");
  EXPECT_FALSE((logs + 5)->screen.isEmpty());
  // Absolute positions again, for the last twelve rows, 88 to 99.
  EXPECT_EQ(routes[88].path, "/transaction");
  EXPECT_EQ(routes[89].path, "/call-me");
  EXPECT_EQ(routes[90].path, "/yorv-help");
  EXPECT_EQ(routes[91].path, "/ai-chat");
  EXPECT_FALSE(routes[91].guards.empty());
  EXPECT_EQ(routes[92].path, "/app-store");
  EXPECT_FALSE(routes[92].guards.empty());
  EXPECT_EQ(routes[93].path, "/app-store/details");
  EXPECT_FALSE(routes[93].guards.empty());
  EXPECT_EQ(routes[94].path, "/mini-apps");
  EXPECT_FALSE(routes[94].guards.empty());
  EXPECT_EQ(routes[95].path, "/kioskNewStart");
  EXPECT_FALSE(routes[95].screen.isEmpty());
  EXPECT_EQ(routes[96].path, "/kioskNewMenuSelected");
  EXPECT_FALSE(routes[96].screen.isEmpty());
  EXPECT_EQ(routes[97].path, "/kioskCheckout");
  EXPECT_FALSE(routes[97].screen.isEmpty());
  EXPECT_EQ(routes[98].path, "/kioskCheckoutTips");
  EXPECT_FALSE(routes[98].screen.isEmpty());
  EXPECT_EQ(routes[99].path, "/delivery");
  EXPECT_FALSE(routes[99].screen.isEmpty());
  // A set drops duplicates, so 100 paths from 100 rows means that no path is used twice; with one
  // duplicate only 99 would remain.
  QSet<QString> paths;
  for (const RouteEntry& entry : routes) paths.insert(entry.path);
  EXPECT_EQ(paths.size(), 100);
}

// A row copied for a new screen that keeps the old route class would make
// the old page unreachable by name.
TEST_F(RouteTableTest, EveryRowNamesItsOwnRouteClassAndAScreenOnlyByResourceUrl) {
  QStringList names;
  int screens = 0;
  // Has to be a std::function with a written-out type, because the lambda calls itself through the
  // reference it captures, and an auto variable cannot be used in its own initializer. Going
  // through children brings the nested rows in as well.
  std::function<void(const std::vector<RouteEntry>&)> collect = [&](const std::vector<RouteEntry>& rows) {
    for (const RouteEntry& row : rows) {
      names << row.name;
      if (!row.screen.isEmpty()) {
        ++screens;
        EXPECT_TRUE(row.screen.startsWith("qrc:/qt/qml/Velmar/") && row.screen.endsWith(".qml"))
            << row.screen.toStdString();
      }
      collect(row.children);
    }
  };
  collect(router->routes());
  // 100 top-level rows, as the test before counts them, plus 46 nested ones. A new row at either
  // level changes this number.
  EXPECT_EQ(names.size(), 146);
  // Equal sizes mean that no name occurs twice at any depth; one repeated name would give 145
  // against 146.
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
  // With no screens collected, the URL check above would have passed without looking at anything.
  EXPECT_GE(screens, 2);
}

TEST_F(RouteTableTest, RecordsBuiltByCodeReachTheirPages) {
  // Matched by index with navigations below, so both arrays have to keep the same order and
  // length. The loop counts by cases and would read past navigations if that were the shorter one.
  const PathCase cases[] = {
      {"OrderRoute", RouteOutcome::opens, "OrderRoute", record<OrderRouteArgs>([](const OrderRouteArgs& a) {
         EXPECT_EQ(a.dOrderType, DOrderType::tableService);
         EXPECT_EQ(a.numberOfGuests, 0);
         EXPECT_EQ(a.locationID, "");
       })},
      {"DetailsRoute", RouteOutcome::opens, "DetailsRoute",
       record<DetailsRouteArgs>([](const auto& a) { EXPECT_EQ(a.stackTrace, "trace"); })},
      {"ReportsRoute with another record", RouteOutcome::wrongArgument, ""},
      {"AppStoreDetailsRoute", RouteOutcome::opens, "AppStoreDetailsRoute",
       record<AppStoreDetailsRouteArgs>([](const auto& a) { EXPECT_EQ(a.applicationId, "app-1"); })},
      {"ReasonsAndNotesAddRoute", RouteOutcome::opens, "ReasonsAndNotesAddRoute",
       record<ReasonsAndNotesAddRouteArgs>([](const auto& a) { EXPECT_EQ(a.clonedNoteItemId, "7"); })},
  };
  // Each lambda reads router when it is called, after expectCase() has replaced it. The third
  // pushes the reports route with the tables' record: the type does not fit, so navigation throws
  // wrongArgument, where a path with no record gives missingArgument.
  const std::function<QCoro::Task<bool>()> navigations[] = {
      [this] {
        return router->push(
            OrderRoute(argsWith<OrderRouteArgs>([](auto& a) { a.navigateTo = NavigateTo::tables; })));
      },
      [this] {
        return router->push(DetailsRoute(argsWith<DetailsRouteArgs>([](auto& a) {
          a.text = "t";
          a.details = "d";
          a.stackTrace = "trace";
        })));
      },
      [this] { return router->push(PageRouteInfo(ReportsRoute::kName, TablesRouteArgs{}, {})); },
      [this] { return router->push(PageRouteInfo(routeTo(details("app-1")))); },
      [this] {
        // The add page is nested, so it is pushed inside its section's wrapper, which takes the
        // child routes to open.
        return router->push(ReasonsAndNotesWrapperRoute({ReasonsAndNotesAddRoute(
            argsWith<ReasonsAndNotesAddRouteArgs>([](auto& a) { a.clonedNoteItemId = "7"; }))}));
      },
  };
  for (size_t i = 0; i < std::size(cases); ++i) expectCase(cases[i], navigations[i]);
  // router is now the one of the last case. The 7 in its path comes from the record's
  // clonedNoteItemId, so a record fills the path's parameter and not only the reverse.
  EXPECT_EQ(router->currentPath(), "/reasons-and-notes/create/7");
}

TEST_F(RouteTableTest, RecordsPrintTheirFieldsInOrder) {
  EXPECT_TRUE(
      RouteRecord::text(TablesRouteArgs{}).startsWith("TablesRouteArgs{key: null, isTransferCheck: false"));
  // The text follows the record's own field order, here status, key, data, not the alphabet. Unset
  // fields are printed as null rather than skipped, and an enum value comes with its type name.
  const auto status = argsWith<CustomStatusRouteArgs>([](auto& a) {
    a.status = CustomStatusType::failure;
    a.data = "boom";
  });
  EXPECT_EQ(RouteRecord::text(status),
            "CustomStatusRouteArgs{status: CustomStatusType.failure, key: null, data: boom}");
  const auto miniApp = argsWith<MiniAppRouteArgs>([](auto& a) { a.title = "T"; });
  EXPECT_EQ(RouteRecord::text(miniApp), "MiniAppRouteArgs{title: T, url: null, applicationId: null}");
}

TEST_F(RouteTableTest, ANestedPageReplacesTheOpenOneAndMergedParamsFollowTheOpenPages) {
  run(router->push(ReasonsAndNotesWrapperRoute()));
  // The list is on top, so the first edit page is added above it.
  run(router->pushOrReplaceIfTop(ReasonsAndNotesEditRoute(noteEdit("a"))));
  EXPECT_EQ(nestedNames(), QStringList({"ReasonsAndNotesCategoriesRoute", "ReasonsAndNotesEditRoute"}));
  // Now an edit page is already on top, so this one takes its place: there are still two pages,
  // and the record is that of b.
  run(router->pushOrReplaceIfTop(ReasonsAndNotesEditRoute(noteEdit("b"))));
  EXPECT_EQ(nestedNames(), QStringList({"ReasonsAndNotesCategoriesRoute", "ReasonsAndNotesEditRoute"}));
  EXPECT_EQ(router->current()->argsAs<ReasonsAndNotesEditRouteArgs>()->sNoteId, "b");

  run(router->pushPath(QStringLiteral("/partner-portal/42/merchants/7")));
  // Parameters are merged along the open pages: partnerId comes from the partner page and
  // merchantId from the merchant page inside it.
  const PathParams params = router->routerFullParams();
  EXPECT_EQ(params.value("partnerId"), "42");
  EXPECT_EQ(params.value("merchantId"), "7");
  EXPECT_EQ(router->currentPath(), "/partner-portal/42/merchants/7");
  EXPECT_TRUE(router->back());
  // The merchant page is alone in its outlet, so the partner list under the partner page takes the pop.
  EXPECT_EQ(router->currentPath(), "/partner-portal");
  EXPECT_EQ(router->current()->name, "PartnerCatalogRoute");
}

}  // namespace
