#include <gtest/gtest.h>

#include <QSet>

#include <functional>

#include "app/router/app_routes.h"
#include "app/router/route_exception.h"
#include "router_fixture.h"

namespace {

enum class Outcome { opens, refused, missingArgument, wrongArgument, missingParameter, noRouteMatch };

using Check = std::function<void(const RouteMatch&)>;

template <typename Args>
Check hasRecord() {
  return [](const RouteMatch& page) { EXPECT_NE(page.argsAs<Args>(), nullptr) << page.name.toStdString(); };
}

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

struct PathCase {
  const char* path;
  Outcome outcome;
  const char* page;  // the innermost page that opens
  Check check = nullptr;
};

RouteException::Kind kindOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::wrongArgument:
      return RouteException::Kind::wrongArgument;
    case Outcome::missingParameter:
      return RouteException::Kind::missingParameter;
    case Outcome::noRouteMatch:
      return RouteException::Kind::noRouteMatch;
    default:
      return RouteException::Kind::missingArgument;
  }
}

class RouteTableTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    width = 800;  // narrow: the sections open on their lists
    grantAllRights();
  }

  void expectCase(const PathCase& c, const std::function<QCoro::Task<bool>()>& navigate) {
    SCOPED_TRACE(c.path);
    router = std::make_unique<AppRouter>([this] { return layoutForWidth(width); });
    const QStringList before = router->stackNames();
    if (c.outcome == Outcome::opens || c.outcome == Outcome::refused) {
      const bool opened = run(navigate());
      EXPECT_EQ(opened, c.outcome == Outcome::opens);
      if (c.outcome == Outcome::refused) {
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
      ADD_FAILURE() << "navigation did not fail";
    } catch (const RouteException& e) {
      EXPECT_EQ(e.kind(), kindOf(c.outcome)) << e.what();
    }
    EXPECT_EQ(router->stackNames(), before);
  }
};

TEST_F(RouteTableTest, EveryPathOpensItsPageOrFailsAsItsArgumentsSay) {
  const PathCase cases[] = {
      {"/", Outcome::opens, "AuthRoute"},
      {"/app-store", Outcome::opens, "AppStoreListRoute"},
      {"/call-me", Outcome::opens, "CallMeRoute"},
      {"/reasons-and-notes", Outcome::opens, "ReasonsAndNotesCategoriesRoute"},
      {"/tax-and-fees", Outcome::opens, "TaxesAndFeesListRoute"},
      {"/types-of-payments", Outcome::opens, "TypesOfPaymentsRoute"},
      {"/access-types", Outcome::opens, "AccessTypesCategoriesRoute"},
      {"/master-wizard", Outcome::opens, "MasterWizardPreregistrationRoute"},
      {"/pin", Outcome::opens, "AuthPinRoute"},
      {"/server", Outcome::opens, "ServerSettingsRoute"},
      {"/server-client", Outcome::opens, "ServerClientSettingsRoute"},
      {"/status", Outcome::missingArgument, ""},
      {"/order-checkout", Outcome::missingArgument, ""},
      {"/order-tips", Outcome::missingArgument, ""},
      {"/checkout-shelter-receipt", Outcome::missingArgument, ""},
      {"/table-guests", Outcome::missingArgument, ""},
      {"/select-workplace", Outcome::opens, "SelectWorkplaceRoute"},
      {"/terminal", Outcome::opens, "TerminalRoute",
       record<TerminalRouteArgs>([](const TerminalRouteArgs& a) {
         EXPECT_FALSE(a.isPayHere);
         EXPECT_FALSE(a.paymentData || a.reportData || a.paymentDevice);
       })},
      {"/delivery", Outcome::opens, "DeliveryRoute"},
      {"/kds", Outcome::opens, "KitchenRoute"},
      {"/order-ready", Outcome::opens, "OrderReadyRoute"},
      {"/mini-apps", Outcome::missingArgument, ""},
      {"/reports", Outcome::missingArgument, ""},
      {"/eod", Outcome::opens, "QuendaEODRoute"},
      {"/price-checker", Outcome::opens, "PriceCheckerRoute"},
      {"/dashboard", Outcome::missingParameter, ""},  // "restaurant_name" travels only in a record
      {"/table-service", Outcome::opens, "TablesRoute", record<TablesRouteArgs>([](const TablesRouteArgs& a) {
         EXPECT_FALSE(a.isTransferCheck || a.isChangingOrder || a.isMergeTables || a.isMovingTOrders ||
                      a.fromPINScreen);
         EXPECT_FALSE(a.tableForAutoSelect.has_value());
         EXPECT_FALSE(a.tableName.has_value());
       })},
      {"/order", Outcome::refused, ""},
      {"/order-split", Outcome::missingArgument, ""},
      {"/clock-time", Outcome::missingArgument, ""},
      {"/order-list", Outcome::missingArgument, ""},
      {"/settings", Outcome::opens, "SettingsRoute",
       record<SettingsRouteArgs>([](const auto& a) { EXPECT_FALSE(a.fromLogin); })},
      {"/yorv-custom-item", Outcome::opens, "CustomItemRoute"},
      {"/transactions-history", Outcome::opens, "TransactionsRoute",
       record<TransactionsRouteArgs>([](const auto& a) {
         EXPECT_EQ(a.tipsFilter, TipsFilterType::all);
         EXPECT_FALSE(a.employeeId.has_value());
       })},
      {"/kAreaConstructor", Outcome::opens, "IAreaConstructorRoute"},
      {"/order-checkout-calculator", Outcome::missingArgument, ""},
      {"/order-part-refund", Outcome::missingArgument, ""},
      {"/yorv-detail-order", Outcome::missingArgument, ""},
      {"/yorv-help", Outcome::opens, "YirvHelpRoute"},
      {"/yorv-detail-preview-order", Outcome::opens, "YirvPortraitPreviewRoute",
       hasRecord<YirvPortraitPreviewRouteArgs>()},
      {"/kioskNewStart", Outcome::opens, "KioskNewStartRoute", hasRecord<KioskNewStartRouteArgs>()},
      {"/customer_screen", Outcome::opens, "CustomerRoute"},
      {"/kioskNewMenuSelected", Outcome::opens, "KioskNewMenuSelectedRoute",
       record<KioskNewMenuSelectedRouteArgs>([](const auto& a) { EXPECT_EQ(a.keyboardText, ""); })},
      {"/transaction", Outcome::opens, "TransactionRoute"},
      {"/printout", Outcome::opens, "PrintoutRoute"},
      {"/clock-time/time-cards", Outcome::opens, "TimeCardsRoute"},
      {"/settings/hardware-logs", Outcome::opens, "HardwareSettingsLogsRoute"},
      {"/logs", Outcome::opens, "LogsRoute"},
      {"/details", Outcome::missingArgument, ""},
      {"/diagnostics-screen", Outcome::opens, "DiagnosticsRoute"},
      {"/checkout-partial", Outcome::missingArgument, ""},
      {"/checkout-partial-done", Outcome::missingArgument, ""},
      {"/tovel-menu", Outcome::missingArgument, ""},
      {"/split-check", Outcome::missingArgument, ""},
      {"/items-dashboard", Outcome::opens, "ItemsDashboardRoute"},
      {"/categories-dashboard", Outcome::opens, "CategoriesDashboardRoute"},
      {"/menu-rotation-dashboard", Outcome::opens, "MenuRotationDashboardRoute"},
      {"/modifiers-dashboard", Outcome::opens, "ModifiersDashboardRoute"},
      {"/tips-dashboard", Outcome::opens, "TipsDashboardRoute"},
      {"/item-selection", Outcome::missingArgument, ""},
      {"/schedule-selection", Outcome::missingArgument, ""},
      {"/add-item", Outcome::opens, "AddItemRoute", hasRecord<AddItemRouteArgs>()},
      {"/add-edit-tips-dashboard", Outcome::opens, "AddEditTipsRoute", hasRecord<AddEditTipsRouteArgs>()},
      {"/add-schedule", Outcome::opens, "AddScheduleRoute", hasRecord<AddScheduleRouteArgs>()},
      {"/add-category", Outcome::opens, "AddCategoryRoute", hasRecord<AddCategoryRouteArgs>()},
      {"/add-menu-rotation", Outcome::opens, "AddMenuRotationRoute", hasRecord<AddMenuRotationRouteArgs>()},
      {"/happy-hour", Outcome::opens, "HappyHourRoute"},
      {"/add-happy-hour", Outcome::opens, "AddHappyHourRoute"},
      {"/simple-barcode-scanner", Outcome::missingArgument, ""},
      {"/add-edit-modifier-group", Outcome::opens, "AddEditModifierGroupRoute",
       record<AddEditModifierGroupRouteArgs>([](const auto& a) {
         EXPECT_TRUE(a.showAddToItem);
         EXPECT_FALSE(a.modifier || a.copiedModifier);
       })},
      {"/add-update-modifier", Outcome::missingArgument, ""},
      {"/categories-selection", Outcome::missingArgument, ""},
      {"/modifier-group-selection", Outcome::missingArgument, ""},
      {"/add-new-modifiers-group-into", Outcome::opens, "AddNewModifiersGroupIntoRoute",
       hasRecord<AddNewModifiersGroupIntoRouteArgs>()},
      {"/add-new-modifier-into", Outcome::missingArgument, ""},
      {"/yorv-main-menu", Outcome::opens, "YirvMainMenuRoute"},
      {"/yorv-receipt-route", Outcome::missingArgument, ""},
      {"/tovel-display-options", Outcome::opens, "TovelDisplayOptionsRoute"},
      {"/sales-points", Outcome::opens, "SalesPointsDashboardRoute",
       record<SalesPointsDashboardRouteArgs>([](const auto& a) { EXPECT_TRUE(a.showDrawer); })},
      {"/add-edit-sales-points", Outcome::opens, "AddEditSalesPointRoute",
       hasRecord<AddEditSalesPointRouteArgs>()},
      {"/add-edit-workplace", Outcome::opens, "AddEditWorkplaceRoute",
       hasRecord<AddEditWorkplaceRouteArgs>()},
      {"/add-edit-room", Outcome::opens, "AddEditRoomRoute", hasRecord<AddEditRoomRouteArgs>()},
      {"/add-edit-table", Outcome::opens, "AddEditTablesRoute", hasRecord<AddEditTablesRouteArgs>()},
      {"/employees", Outcome::opens, "EmployeesDashboardRoute"},
      {"/employee-restore", Outcome::opens, "EmployeeRestoreRoute"},
      {"/add-employees", Outcome::opens, "AddEditEmployeeRoute", hasRecord<AddEditEmployeeRouteArgs>()},
      {"/ai-chat", Outcome::opens, "AiChatRoute"},
      {"/inventory-import", Outcome::opens, "InventoryImportRoute"},
      {"/order-list/remove", Outcome::opens, "OrderListMarkOrdersDeletedRoute"},
      {"/order-list/delete", Outcome::opens, "OrderListDeleteOrdersRoute"},
      {"/dravon-inventory", Outcome::opens, "InventoryItemsCatalogRoute"},
      {"/partner-portal", Outcome::opens, "PartnerCatalogRoute"},
      // Child paths: parameters come from the path and reach the page.
      {"/dashboard-data/Cafe%20One/netSales", Outcome::opens, "DashboardDataRoute",
       record<DashboardDataRouteArgs>([](const auto& a) {
         EXPECT_EQ(a.restaurantName, "Cafe One");
         EXPECT_EQ(a.dataToLoad, "netSales");
       })},
      {"/tax-and-fees/change/5", Outcome::opens, "TaxesAndFeesEditRoute",
       record<TaxesAndFeesEditRouteArgs>([](const auto& a) { EXPECT_EQ(a.id, "5"); })},
      {"/access-types/change/6", Outcome::opens, "AccessTypesEditCategoryRoute",
       record<AccessTypesEditCategoryRouteArgs>([](const auto& a) { EXPECT_EQ(a.id, "6"); })},
      {"/reasons-and-notes/item/drinks", Outcome::opens, "ReasonsAndNotesCategoryItemsRoute",
       record<ReasonsAndNotesCategoryItemsRouteArgs>(
           [](const auto& a) { EXPECT_EQ(a.categoryName, "drinks"); })},
      {"/reasons-and-notes/change/9", Outcome::opens, "ReasonsAndNotesEditRoute",
       record<ReasonsAndNotesEditRouteArgs>([](const auto& a) { EXPECT_EQ(a.sNoteId, "9"); })},
      {"/reasons-and-notes/create/7", Outcome::opens, "ReasonsAndNotesAddRoute",
       record<ReasonsAndNotesAddRouteArgs>([](const auto& a) { EXPECT_EQ(a.clonedNoteItemId, "7"); })},
      {"/types-of-payments/edit/3", Outcome::opens, "TypesOfPaymentsAddEditRoute",
       record<TypesOfPaymentsAddEditRouteArgs>([](const auto& a) { EXPECT_EQ(a.paymentTypeId, "3"); })},
      {"/partner-portal/5", Outcome::opens, "MerchantCatalogRoute"},
      {"/partner-portal/5/merchants/12", Outcome::opens, "EditMerchantRoute",
       record<EditMerchantRouteArgs>([](const auto& a) { EXPECT_EQ(a.merchantId, 12); })},
      {"/partner-portal/5/merchants/twelve", Outcome::missingParameter, ""},
      {"/partner-portal/access_types", Outcome::opens, "PartnerAccessTypesCatalogRoute"},
      {"/partner-portal/access_types/4", Outcome::opens, "PartnerEditAccessTypeRoute"},
      {"/partner-portal/employees", Outcome::opens, "PartnerEmployeesCatalogRoute"},
      {"/partner-portal/employees/8", Outcome::opens, "PartnerEmployeeRoute",
       record<PartnerEmployeeRouteArgs>([](const auto& a) { EXPECT_EQ(a.id, 8); })},
      {"/dravon-inventory/modifiers", Outcome::opens, "InventoryModifiersCatalogRoute"},
      {"/master-wizard/create-buisness-details", Outcome::opens, "MasterWizardCreateBusinessDetailsRoute"},
      {"/app-store/details", Outcome::missingArgument, ""},
      {"/nowhere", Outcome::noRouteMatch, ""},
      {"/order-list/everything", Outcome::noRouteMatch, ""},
  };
  for (const PathCase& c : cases) {
    expectCase(c, [this, path = QString::fromUtf8(c.path)] { return router->pushPath(path); });
  }
}

TEST_F(RouteTableTest, TopLevelEntriesKeepTheirOrderAndExactPaths) {
  const auto& routes = router->routes();
  ASSERT_EQ(routes.size(), 93u);  // the 92 of the table and the dashboard's data page
  EXPECT_EQ(routes[0].path, "/");
  EXPECT_EQ(routes[27].path, "/order");
  EXPECT_EQ(routes[34].path, "/kAreaConstructor");
  EXPECT_EQ(routes[41].path, "/customer_screen");
  EXPECT_EQ(routes[91].path, "/partner-portal");
  QSet<QString> paths;
  for (const RouteEntry& entry : routes) paths.insert(entry.path);
  EXPECT_EQ(paths.size(), 93);
}

// A row copied for a new screen that keeps the old route class would make
// the old page unreachable by name.
TEST_F(RouteTableTest, EveryRowNamesItsOwnRouteClassAndAScreenOnlyByResourceUrl) {
  QStringList names;
  int screens = 0;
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
  EXPECT_EQ(names.size(), 141);
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
  EXPECT_GE(screens, 2);
}

TEST_F(RouteTableTest, RecordsBuiltByCodeReachTheirPages) {
  const PathCase cases[] = {
      {"OrderRoute", Outcome::opens, "OrderRoute", record<OrderRouteArgs>([](const OrderRouteArgs& a) {
         EXPECT_EQ(a.dOrderType, DOrderType::tableService);
         EXPECT_EQ(a.numberOfGuests, 0);
         EXPECT_EQ(a.locationID, "");
       })},
      {"DetailsRoute", Outcome::opens, "DetailsRoute",
       record<DetailsRouteArgs>([](const auto& a) { EXPECT_EQ(a.stackTrace, "trace"); })},
      {"ReportsRoute with another record", Outcome::wrongArgument, ""},
      {"AppStoreDetailsRoute", Outcome::opens, "AppStoreDetailsRoute",
       record<AppStoreDetailsRouteArgs>([](const auto& a) { EXPECT_EQ(a.applicationId, "app-1"); })},
      {"ReasonsAndNotesAddRoute", Outcome::opens, "ReasonsAndNotesAddRoute",
       record<ReasonsAndNotesAddRouteArgs>([](const auto& a) { EXPECT_EQ(a.clonedNoteItemId, "7"); })},
  };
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
      [this] { return router->push(AppStoreRoute({AppStoreDetailsRoute(details("app-1"))})); },
      [this] {
        return router->push(ReasonsAndNotesWrapperRoute({ReasonsAndNotesAddRoute(
            argsWith<ReasonsAndNotesAddRouteArgs>([](auto& a) { a.clonedNoteItemId = "7"; }))}));
      },
  };
  for (size_t i = 0; i < std::size(cases); ++i) expectCase(cases[i], navigations[i]);
  EXPECT_EQ(router->currentPath(), "/reasons-and-notes/create/7");
}

TEST_F(RouteTableTest, RecordsPrintTheirFieldsInOrder) {
  EXPECT_TRUE(
      RouteRecord::text(TablesRouteArgs{}).startsWith("TablesRouteArgs{key: null, isTransferCheck: false"));
  const auto status = argsWith<CustomStatusRouteArgs>([](auto& a) {
    a.status = CustomStatusType::failure;
    a.data = "boom";
  });
  EXPECT_EQ(RouteRecord::text(status),
            "CustomStatusRouteArgs{status: CustomStatusType.failure, key: null, data: boom}");
  const auto miniApp = argsWith<MiniAppRouteArgs>([](auto& a) { a.title = "T"; });
  EXPECT_EQ(RouteRecord::text(miniApp), "MiniAppRouteArgs{title: T, url: null, applicationId: null}");
}

TEST_F(RouteTableTest, AppStoreDetailsReplaceTheOpenOneAndMergedParamsFollowTheOpenPages) {
  run(router->push(AppStoreRoute()));
  run(router->pushOrReplaceIfTop(AppStoreDetailsRoute(details("a"))));
  EXPECT_EQ(nestedNames(), QStringList({"AppStoreListRoute", "AppStoreDetailsRoute"}));
  run(router->pushOrReplaceIfTop(AppStoreDetailsRoute(details("b"))));
  EXPECT_EQ(nestedNames(), QStringList({"AppStoreListRoute", "AppStoreDetailsRoute"}));
  EXPECT_EQ(router->current()->argsAs<AppStoreDetailsRouteArgs>()->applicationId, "b");

  run(router->pushPath(QStringLiteral("/partner-portal/42/merchants/7")));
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
