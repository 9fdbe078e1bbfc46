/*
 * Drives the router through its guards and checks what each lets through: the rights guard with
 * its PIN dialog, the order page's busy and owner checks, and the layout guards that choose a
 * section's pages by window width. A fixture's SetUp seeds the state, the test pushes a route
 * through run(), and the returned bool is read together with the stack and what the fake dialogs
 * recorded. Rights, the signed-in employee and the clock are static state, so a change made by one
 * step holds for the next. Prompts pile up within a test until it clears them.
 */
#include <gtest/gtest.h>

#include "domain/rights/pin_encoding.h"
#include "domain/rights/right_utils.h"
#include "app/router/app_router_order_route_guard.h"
#include "app/router/app_routes.h"
#include "app/screens/shell_links.h"
#include "display/venue/taxes_and_fees/taxes_and_fees_controller.h"
#include "core/fake_clock.h"
#include "data/db/shared_db.h"
#include "router_fixture.h"

namespace {

using Rights = ApplicationRights;

class RightsGuardTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    // Employee 1 (signed in) may see the reports but not open them; employee
    // 2, PIN 1234, is a manager who may; employee 3, PIN 5555, may not.
    role("10");
    role("20");
    link("1", "10");
    link("2", "20");
    link("3", "10");
    // The two grants differ only in their second character. Role 10's loads as view without edit,
    // which the first test asserts before anything else; role 20's is enough for employee 2 to
    // open the page for others.
    grant("10", Rights::posInterfaceReports, "10000");
    grant("20", Rights::posInterfaceReports, "11000");
    employee("1", PinEncoding::encodePin("0001"));
    employee("2", PinEncoding::encodePin("1234"));
    employee("3", PinEncoding::encodePin("5555"));
    employee("4", PinEncoding::encodePin("9999"), /*deleted=*/true);
    EmployeeUtils::instance().setEmployee(QStringLiteral("1"));
    // The rights land in the static ApplicationRights fields at this point, so the roles, links
    // and grants must be in place first.
    run(RightUtils::setEmployeeRights(QStringLiteral("1")));
  }

  // True when the page opened, false when a guard stopped it. The record has to be given because a
  // bare /reports path fails with a missing argument.
  bool openReports() {
    return run(
        router->push(ReportsRoute(argsWith<ReportsRouteArgs>([](auto& a) { a.isTableService = true; }))));
  }
};

TEST_F(RightsGuardTest, ReportsWithViewButNotEditAskForThePinOfAnEmployeeWithTheRight) {
  ASSERT_TRUE(Rights::posInterfaceReports.view);
  ASSERT_FALSE(Rights::posInterfaceReports.edit);
  // Each prompt takes the next answer, and a rejected PIN brings a new prompt that carries the
  // reason. Four answers therefore give four prompts, with the error for the first answer, 7777,
  // in prompts[1]; 1234 is accepted and ends the exchange.
  pinDialog->answers = {QStringLiteral("7777"), QStringLiteral("9999"), QStringLiteral("5555"),
                        QStringLiteral("1234")};

  EXPECT_TRUE(openReports());
  EXPECT_EQ(router->currentName(), "ReportsRoute");
  ASSERT_EQ(pinDialog->prompts.size(), 4u);
  EXPECT_EQ(pinDialog->prompts[0].title, "Rights: Reports");
  EXPECT_EQ(pinDialog->prompts[0].pinLabel, "PIN");
  EXPECT_EQ(pinDialog->prompts[0].error, "");
  EXPECT_EQ(pinDialog->prompts[1].error, "Access denied. Employee doesn't exist.");
  EXPECT_EQ(pinDialog->prompts[2].error, "Access denied. Employee doesn't exist.");  // a deleted employee
  EXPECT_EQ(pinDialog->prompts[3].error, "Access restricted for this employee.");
  EXPECT_EQ(pinDialog->closed, 1);
  // The id of the employee whose PIN was accepted, not that of employee 1 who asked.
  EXPECT_EQ(grants, QStringList({"2"}));
  // The grant was for this navigation only.
  EXPECT_FALSE(Rights::posInterfaceReports.edit);
  EXPECT_EQ(EmployeeUtils::instance().employeeId(), QStringLiteral("1"));
}

TEST_F(RightsGuardTest, DismissedDialogOrNoViewRefusesAndLeavesTheStack) {
  EXPECT_FALSE(openReports());  // the dialog is dismissed at once
  EXPECT_EQ(router->stackNames(), QStringList({"AuthRoute"}));
  EXPECT_EQ(pinDialog->prompts.size(), 1u);

  // With no dialog to show, the guard cannot ask, so it refuses and logs the reason.
  AccessPinUtils::instance().setDialog(nullptr);
  EXPECT_FALSE(openReports());
  EXPECT_TRUE(log->entries.contains("AccessPinUtils/showAccessToFeatureDialog: context is null"));

  Rights::posInterfaceReports.edit = true;  // holding the right opens it without a dialog
  EXPECT_TRUE(openReports());
}

// The action that opens a guarded page asks its PIN first; the page's guard
// takes that grant once instead of asking again, and only while it is fresh.
TEST_F(RightsGuardTest, APinJustTypedForTheActionOpensItsPageWithoutAskingAgain) {
  auto clock = std::make_shared<FakeClock>();
  Clock::install(clock);
  const RightRefs reports{&Rights::posInterfaceReports};
  pinDialog->answers = {QStringLiteral("1234")};
  // The action's own question uses up the one answer and makes the first prompt. The push after it
  // must leave the count at one, or the page has asked again.
  ASSERT_TRUE(run(AccessPinUtils::instance().showAccessToFeatureDialog(reports)));
  EXPECT_TRUE(openReports());
  EXPECT_EQ(pinDialog->prompts.size(), 1u);
  EXPECT_FALSE(Rights::posInterfaceReports.edit);

  EXPECT_FALSE(openReports()) << "a grant opens one page";
  EXPECT_EQ(pinDialog->prompts.size(), 2u);

  pinDialog->answers = {QStringLiteral("1234")};
  ASSERT_TRUE(run(AccessPinUtils::instance().showAccessToFeatureDialog(reports)));
  // One millisecond past the limit. The prompt count shows the path: two so far, a third for the
  // action, and a fourth because the page no longer accepts the grant.
  clock->advance(AccessPinUtils::kJustGrantedMs + 1);
  EXPECT_FALSE(openReports()) << "a stale grant asks again";
  EXPECT_EQ(pinDialog->prompts.size(), 4u);
  Clock::install(nullptr);
}

TEST_F(RightsGuardTest, GrantFromThePinScreenSignsTheGrantingEmployeeIn) {
  // The open page decides what a grant does: the PIN that is recorded as "2" when asked over
  // AuthRoute is recorded as "2+login" over the PIN screen.
  run(router->replaceAll({AuthPinRoute()}));
  pinDialog->answers = {QStringLiteral("1234")};
  EXPECT_TRUE(openReports());
  EXPECT_EQ(grants, QStringList({"2+login"}));
}

TEST_F(RightsGuardTest, PinEncodingUsesTheSaltSetting) {
  // A PIN is encoded as text, not as a number: the leading zero of 01234 gives another result than
  // 1234. If these values changed, PINs already stored would stop matching.
  EXPECT_EQ(PinEncoding::encodePin("1234"), "3f06e94dfb1b61ddddd191f15d07e9e0");
  EXPECT_EQ(PinEncoding::encodePin("01234"), "6ed259de7eb63560f88d102d63c7847d");
  EXPECT_EQ(PinEncoding::salt(), PinEncoding::kDefaultSalt);

  // The salt is read when a PIN is encoded, not kept from the first use, so the same 1234 encodes
  // differently right after this write.
  run(SharedDB::instance().write(QString::fromLatin1(PinEncoding::kSaltPreference),
                                 QStringLiteral("otherSalt")));
  EXPECT_EQ(PinEncoding::encodePin("1234"), "9df834b3b3a8774d1be6e8644edab5b6");
  // The stored PINs were encoded with the default salt: none matches now.
  pinDialog->answers = {QStringLiteral("1234")};
  EXPECT_FALSE(openReports());
  EXPECT_EQ(pinDialog->prompts.back().error, "Access denied. Employee doesn't exist.");
}

TEST_F(RightsGuardTest, SettingsPasswordAlsoOpensTheSettings) {
  sql_(
      "CREATE TABLE c_base_config (id TEXT, key_name TEXT, key_value TEXT, dtedit TEXT, ap_id TEXT, wp_id "
      "TEXT,"
      " input_type TEXT, mark_deleted TEXT, name TEXT)");
  // The password is stored encoded like a PIN, under the key settings_password. None of the four
  // employees has 4242, so only this row can let the settings open.
  sql_("INSERT INTO c_base_config VALUES ('1', 'settings_password', ?, '', '0', '0', '', '0', '')",
       {PinEncoding::encodePin("4242")});
  pinDialog->answers = {QStringLiteral("4242")};
  EXPECT_TRUE(run(router->push(SettingsRoute())));
  EXPECT_EQ(grants, QStringList({""}));
  // The settings password opens nothing but the settings.
  pinDialog->answers = {QStringLiteral("4242")};
  EXPECT_FALSE(openReports());
}

TEST_F(RightsGuardTest, MoneyAndBackOfficeRoutesCheckTheirRights) {
  struct Guarded {
    PageRouteInfo route;
    const ApplicationRightModel* right;
  };
  const Guarded guarded[] = {
      {OrderRefundRoute(argsWith<OrderRefundRouteArgs>([](auto& a) { a.sum = 5; })),
       &Rights::posOrderRefundPayment},
      {OrderPartiallyRefundRoute({}), &Rights::posOrderRefundPayment},
      {OrderListDeleteOrdersRoute(), &Rights::posOrdersAllowClearMarkDeletedOrders},
      {OrderListMarkOrdersDeletedRoute(), &Rights::posOrdersAllowClearMarkDeletedOrders},
      {EmployeesDashboardRoute(), &Rights::sEmployee},
      {AddEditEmployeeRoute(), &Rights::sEmployee},
      {AccessTypesWrapperRoute(), &Rights::sRole},
      {TaxesAndFeesWrapperRoute(), &Rights::sNdsType},
      {TypesOfPaymentsWrapperRoute(), &Rights::sTypesOfPayment},
      {ServerSettingsRoute(), &Rights::posInterfaceServerSettings},
      {ItemsDashboardRoute(), &Rights::sItems},
      // The import writes the catalogue.
      {InventoryImportRoute(), &Rights::sItems},
      {AddEditSalesPointRoute(), &Rights::sAutomatedPoint},
      {AddMenuRotationRoute(), &Rights::sMenu},
      {AddScheduleRoute(), &Rights::sMenu},
      // The picker deletes schedules.
      {ScheduleSelectionRoute(argsWith<ScheduleSelectionRouteArgs>([](auto& a) { a.onApply = [](const std::vector<STimePrice>&) {}; })),
       &Rights::sMenu},
      {TipsDashboardRoute(), &Rights::sTips},
      {ModifiersDashboardRoute(), &Rights::sModifier},
      // The POSLink test menu moves money without an order.
      {TransactionRoute(), &Rights::posInterfaceSettings},
      // Reprints and removals of print jobs are a settings matter.
      {PrintoutRoute(), &Rights::posInterfaceSettings},
      // The Tovel menu's display options write the venue's order settings.
      {PageRouteInfo(Route<"TovelDisplayOptionsRoute">()), &Rights::posInterfaceSettings},
      // The board is reached from the drawer and the Vantor menu, each of
      // which asks too; a route opened by path must not pass by.
      {OrderReadyRoute(), &Rights::posInterfaceOrderReadyScreen},
      // The dashboard shows the figures of the reports.
      {DashboardRoute(argsWith<DashboardRouteArgs>([](auto& a) { a.restaurantName = QStringLiteral("Bistro"); })),
       &Rights::posInterfaceReports},
  };
  for (const Guarded& g : guarded) {
    SCOPED_TRACE(g.route.name.toStdString());
    pinDialog->prompts.clear();
    EXPECT_FALSE(run(router->push(g.route)));
    ASSERT_EQ(pinDialog->prompts.size(), 1u);
    EXPECT_EQ(pinDialog->prompts[0].title, QStringLiteral("Rights: ") + g.right->localize());
    // Writing through const_cast is defined only as long as the right it points to is not itself a
    // const object. Only edit is switched on, and that must be enough to open the page.
    const_cast<ApplicationRightModel*>(g.right)->edit = true;
    EXPECT_TRUE(run(router->push(g.route)));
    // The right has to go back off: sMenu guards three rows, and if the first left it on, the next
    // would open at once and fail the refusal check.
    const_cast<ApplicationRightModel*>(g.right)->edit = false;
  }
}

// Starts on the tables page as employee 1 without a role, so a refusal shows as an unchanged
// stack. A test that wants the rights out of the way calls grantAllRights() itself.
class OrderGuardTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    Clock::install(clock);
    EmployeeUtils::instance().setEmployee(QStringLiteral("1"));
    run(router->replaceAll({TablesRoute()}));
  }

  // Builds an order header with fields left out on demand: a null employee omits employeeid, and
  // an empty secondsAgo omits last_action_dt. A negative value puts the action in the future, as
  // -5 becomes now plus 5 seconds.
  Json header(const char* employee, std::optional<qint64> secondsAgo) {
    Json order = Json::object();
    order["id"] = "500";
    if (employee) order["employeeid"] = employee;
    if (secondsAgo) {
      order["last_action_dt"] =
          clock->now().addSecs(-*secondsAgo).toString("yyyy-MM-dd HH:mm:ss").toStdString();
    }
    return order;
  }
  bool openOrder(std::optional<Json> dOrder, DOrderType kind = DOrderType::tableService) {
    return run(router->push(OrderRoute(argsWith<OrderRouteArgs>([&](auto& a) {
      a.navigateTo = NavigateTo::tables;
      a.dOrder = dOrder;
      a.dOrderType = kind;
    }))));
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(OrderGuardTest, AnotherEmployeesOrderTouchedUnder30SecondsAgoIsBusy) {
  grantAllRights();
  // All rights are held, so only the busy check can refuse. An age of 29 seconds is below its
  // limit and 30 is not: the same header opens further down with one second more.
  EXPECT_FALSE(openOrder(header("2", 29)));
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].title, "");
  EXPECT_EQ(dialogs->shown[0].text, "Table is busy");
  EXPECT_EQ(router->currentName(), "TablesRoute");
  EXPECT_TRUE(pinDialog->prompts.empty());

  EXPECT_FALSE(openOrder(header("2", -5)));  // a last action in the future counts as busy too
  EXPECT_EQ(dialogs->shown.size(), 2u);

  EXPECT_TRUE(openOrder(header("2", 30)));
  EXPECT_EQ(router->currentName(), "OrderRoute");
  EXPECT_EQ(dialogs->shown.size(), 2u);

  // Without a view the busy order is refused all the same.
  AppDialogs::install(nullptr);
  EXPECT_FALSE(openOrder(header("2", 3)));
}

TEST_F(OrderGuardTest, RightsByOwnerAndOrderKind) {
  struct KindCase {
    const char* owner;
    std::optional<qint64> secondsAgo;
    DOrderType kind;
    QString title;  // of the PIN dialog; empty when no right is needed
  };
  const QString other = Rights::posOrdersAllowEditOtherEmployeesOrders.localize();
  // No rights are granted here, so what a case needs shows up in the prompt's title. An own order
  // needs the right of its kind, if the kind has one; another employee's order needs the right for
  // those too. The table service case needs both, and one prompt names them, joined by a comma.
  const KindCase cases[] = {
      {"1", std::nullopt, DOrderType::pickUp, ""},
      {"1", std::nullopt, DOrderType::kiosk, ""},
      {"1", std::nullopt, DOrderType::allTypes, ""},
      {"1", std::nullopt, DOrderType::togo, "Rights: " + Rights::posInterfaceToGoOrder.localize()},
      {"1", std::nullopt, DOrderType::delivery, "Rights: " + Rights::posInterfaceDelivery.localize()},
      {"1", std::nullopt, DOrderType::quickOrder, "Rights: " + Rights::posInterfaceQuickOrder.localize()},
      {"2", 30, DOrderType::tableService,
       "Rights: " + other + "," + Rights::posInterfaceTableService.localize()},
      {"2", std::nullopt, DOrderType::pickUp, "Rights: " + other},
      {nullptr, std::nullopt, DOrderType::pickUp, "Rights: " + other},  // a header without an employee
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    pinDialog->prompts.clear();
    const bool opened = openOrder(header(c.owner, c.secondsAgo), c.kind);
    EXPECT_EQ(opened, c.title.isEmpty());
    if (c.title.isEmpty()) {
      EXPECT_TRUE(pinDialog->prompts.empty());
    } else {
      ASSERT_EQ(pinDialog->prompts.size(), 1u);
      EXPECT_EQ(pinDialog->prompts[0].title, c.title);
    }
  }
  // A new order (no header) needs only the right of its kind.
  EXPECT_TRUE(openOrder(std::nullopt, DOrderType::pickUp));
}

TEST_F(OrderGuardTest, WithoutAnOrderRecordTheOrderScreenIsRefusedWithoutADialog) {
  grantAllRights();
  // Two ways to arrive without the order's record: a bare path, and the right route name with the
  // tables' record. Both must come back as false, where the reports page throws an exception for
  // the same mismatch.
  EXPECT_FALSE(run(router->pushPath(QStringLiteral("/order"))));
  EXPECT_FALSE(run(router->push(PageRouteInfo(OrderRoute::kName, TablesRouteArgs{}, {}))));
  EXPECT_TRUE(pinDialog->prompts.empty());
  EXPECT_TRUE(dialogs->shown.empty());
  EXPECT_EQ(router->stackNames(), QStringList({"TablesRoute"}));
}

TEST(OrderGuardLastAction, ParsesIsoTextsInLocalTimeUnlessZoned) {
  // The parser returns an optional that is empty for text it cannot read, so a caller must check
  // it before use. The space and the T form mean the same local moment, a fraction is kept as
  // milliseconds, and a trailing Z makes the result UTC.
  const QDateTime local(QDate(2026, 1, 15), QTime(11, 59, 31));
  EXPECT_EQ(AppRouterOrderRouteGuard::parseLastAction("2026-01-15 11:59:31"), local);
  EXPECT_EQ(AppRouterOrderRouteGuard::parseLastAction("2026-01-15T11:59:31"), local);
  EXPECT_EQ(AppRouterOrderRouteGuard::parseLastAction("2026-01-15T11:59:31.250")->time().msec(), 250);
  EXPECT_EQ(AppRouterOrderRouteGuard::parseLastAction("2026-01-15T11:59:31Z")->offsetFromUtc(), 0);
  EXPECT_FALSE(AppRouterOrderRouteGuard::parseLastAction(""));
  EXPECT_FALSE(AppRouterOrderRouteGuard::parseLastAction("yesterday"));
}

// Holds all rights so that the layout guards alone decide. Tests set the fixture's width before
// navigating, or before reevaluateGuards() for pages already open.
class LayoutGuardTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    grantAllRights();
  }
};

TEST(VelmarLayoutClasses, ByWindowWidth) {
  // Each class starts at its lower bound: 599 is compact and 600 already medium. The bound that
  // counts for the sections is 840, where isWideLayout() turns true, which is why the tests below
  // use 839 and 840.
  const std::pair<double, VelmarLayout> cases[] = {
      {0, VelmarLayout::compact},  {599, VelmarLayout::compact},  {600, VelmarLayout::medium},
      {839, VelmarLayout::medium}, {840, VelmarLayout::expanded}, {1199, VelmarLayout::expanded},
      {1200, VelmarLayout::large}, {1599, VelmarLayout::large},   {1600, VelmarLayout::xLarge}};
  for (const auto& [w, layout] : cases) EXPECT_EQ(layoutForWidth(w), layout) << w;
  EXPECT_FALSE(isWideLayout(layoutForWidth(839)));
  EXPECT_TRUE(isWideLayout(layoutForWidth(840)));
}

TEST_F(LayoutGuardTest, SectionsOpenOnTheirListWhenNarrowAndOnTheDetailWhenWide) {
  width = 840;
  run(router->pushPath(QStringLiteral("/tax-and-fees")));
  EXPECT_EQ(nestedNames(), QStringList({"TaxesAndFeesRoute"}));
  EXPECT_EQ(router->currentPath(), "/tax-and-fees/item");

  width = 839;
  run(router->pushPath(QStringLiteral("/tax-and-fees")));
  EXPECT_EQ(nestedNames(), QStringList({"TaxesAndFeesListRoute"}));

  // A narrow window puts the list under a record opened by path, so there is a page to go back to.
  run(router->pushPath(QStringLiteral("/access-types/change/5")));
  EXPECT_EQ(nestedNames(), QStringList({"AccessTypesCategoriesRoute", "AccessTypesEditCategoryRoute"}));

  // "menu" stands in for the list only in wide windows.
  EXPECT_FALSE(run(router->pushPath(QStringLiteral("/types-of-payments/menu"))));
  // False here does not mean that nothing moved: the section did open, with its list in place of
  // the refused placeholder.
  EXPECT_EQ(nestedNames(), QStringList({"TypesOfPaymentsRoute"}));
  width = 840;
  EXPECT_TRUE(run(router->pushPath(QStringLiteral("/types-of-payments/menu"))));
  EXPECT_EQ(nestedNames(), QStringList({"TypesOfPaymentsPlaceholderRoute"}));
  // Opened alone, the section's initial list gives way to the placeholder.
  EXPECT_TRUE(run(router->pushPath(QStringLiteral("/types-of-payments"))));
  EXPECT_EQ(nestedNames(), QStringList({"TypesOfPaymentsPlaceholderRoute"}));
}

// The section shows its panes itself: a path to one of its pages tells it
// where to open, whatever the layout put under that page.
TEST_F(LayoutGuardTest, APathIntoTheTaxesAndFeesTellsTheSectionWhereToOpen) {
  using At = TaxesAndFeesOpening::At;
  struct Case {
    const char* path;
    At at;
    const char* id;
  };
  const Case cases[] = {
      {"/tax-and-fees", At::start, ""},         {"/tax-and-fees/item", At::rows, ""},
      {"/tax-and-fees/create", At::create, ""}, {"/tax-and-fees/change/5", At::record, "5"},
      {"/tax-and-fees/change/x9", At::record, "x9"},
  };
  // The links are built once and asked again after each navigation, so they must answer from the
  // router's current state, not from the moment they were made.
  const VenueShellLinks links = venueShellLinks(*router);
  for (double w : {839.0, 840.0}) {
    width = w;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + (w < 840 ? " narrow" : " wide"));
      ASSERT_TRUE(run(router->pushPath(QString::fromLatin1(c.path))));
      const TaxesAndFeesOpening opening = taxesAndFeesOpeningOf(links);
      // A wide window opens the section on its rows: they are its start there.
      const At expected = c.at == At::start && w >= 840 ? At::rows : c.at;
      EXPECT_EQ(opening.at, expected);
      EXPECT_EQ(opening.id, QLatin1String(c.id));
    }
  }
}

TEST_F(LayoutGuardTest, CrossingTheWideThresholdReplacesTheListOrPutsItBack) {
  width = 839;
  run(router->pushPath(QStringLiteral("/tax-and-fees")));
  ASSERT_EQ(nestedNames(), QStringList({"TaxesAndFeesListRoute"}));

  width = 840;
  run(router->reevaluateGuards());
  EXPECT_EQ(nestedNames(), QStringList({"TaxesAndFeesRoute"}));

  width = 839;
  run(router->reevaluateGuards());
  // The detail page stays open and the list goes in beneath it, unlike the placeholder below,
  // which gives way to the list completely.
  EXPECT_EQ(nestedNames(), QStringList({"TaxesAndFeesListRoute", "TaxesAndFeesRoute"}));

  // A wide-only placeholder closes when the window becomes narrow.
  width = 840;
  run(router->pushPath(QStringLiteral("/access-types")));
  EXPECT_EQ(nestedNames(), QStringList({"AccessTypesPlaceholderRoute"}));
  width = 839;
  run(router->reevaluateGuards());
  EXPECT_EQ(nestedNames(), QStringList({"AccessTypesCategoriesRoute"}));
}

TEST_F(LayoutGuardTest, WidePartnerListOpensThePartnersOwnPage) {
  width = 1280;
  run(router->pushPath(QStringLiteral("/partner-portal")));
  EXPECT_EQ(router->routerFullParams().value("partnerId"), "me");
  EXPECT_EQ(router->current()->name, "MerchantCatalogRoute");
}

TEST_F(LayoutGuardTest, CreateAndInvitePagesOpenOnce) {
  run(router->pushPath(QStringLiteral("/partner-portal/employees")));
  EXPECT_TRUE(run(router->push(InvitePartnerEmployeeRoute())));
  EXPECT_FALSE(run(router->push(InvitePartnerEmployeeRoute())));
  const auto chain = router->activeChain();
  EXPECT_EQ(chain.back()->name, "InvitePartnerEmployeeRoute");
  // The element before the last holds the invite page; its two children are the employee list and
  // one invite page. A third would mean that the refused push still added a page.
  EXPECT_EQ(chain[chain.size() - 2]->children.size(), 2u);
}

}  // namespace
