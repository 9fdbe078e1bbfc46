#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "app/screens/shell_seams.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/location_repository.h"
#include "data/repositories/partner_repository.h"
#include "data/sources/remote/location_remote_source.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "display/partner_portal/partner_catalog_controller.h"
#include "display/partner_portal/partner_page_controller.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "display/partner_portal/partner_portal_pages.h"
#include "display/partner_portal/partner_portal_screens.h"
#include "display/partner_portal/portal_drawer_buttons.h"
#include "display/screen_window.h"
#include "domain/navigation/partner_portal_routes.h"
#include "support/back_office_fixture.h"
#include "support/temp_profile.h"
#include "support/wait_bound.h"

namespace {

const char* kPortalScreen = "qrc:/qt/qml/Velmar/Display/PartnerPortal/PartnerPortalRootScreen.qml";

// The portal's root page over the demo's partner tree, signed in as its
// partner, following the shell's route table.
class PartnerPortalScreenTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
  }
  void TearDown() override {
    window.reset();
    controller.reset();
    router.reset();
    BackOfficeFixture::TearDown();
  }
  // The services the terminal gives the page, with `extra` rows plugged in.
  PartnerPortalController::Services services(std::vector<PartnerPortalPageRow> extra = {}) {
    repository = std::make_shared<PartnerRepositoryImpl>(std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared));
    PartnerPortalController::Services s;
    s.routing = partnerPortalRouting(*router);
    PartnerPortalPageDeps deps;
    deps.container = std::make_shared<PartnerPortalContainer>();
    deps.container->partners = repository;
    deps.catalogue = std::make_shared<PartnerCatalogBloc>(repository, clock);
    deps.reassign = [this](PartnerOwnership ownership) -> QCoro::Task<std::optional<PartnerId>> {
      moved.push_back(ownership);
      co_return newOwner;
    };
    deps.navigator = s.routing.navigator;
    deps.locations =
        std::make_shared<LocationRepositoryImpl>(std::make_shared<LocationRemoteSourceImpl>(&RemoteDB::shared));
    deps.snack = [this](const QString& text) { snacks << text; };
    deps.message = [this](const QString& text) { messages << text; };
    addPartnerPortalPages(s, deps);
    // A plugged-in page comes before the portal's own.
    s.pages.insert(s.pages.begin(), extra.begin(), extra.end());
    s.signOut = [this]() -> QCoro::Task<> {
      ++signOuts;
      co_return;
    };
    s.versionText = QStringLiteral("1.2.3");
    s.knowledgeAddress = knowledgeAddress;
    return s;
  }
  void open(int width, std::vector<PartnerPortalPageRow> extra = {}) {
    window.reset();
    controller.reset();
    windowWidth = width;
    router = std::make_unique<AppRouter>([this] { return layoutForWidth(windowWidth); });
    ASSERT_TRUE(run(router->pushPath(QStringLiteral("/partner-portal"))));
    controller = std::make_unique<PartnerPortalController>(services(std::move(extra)));
    window = std::make_unique<ScreenWindow>(kPortalScreen, controller.get(), QSize(width, 800));
    ASSERT_TRUE(window->loaded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue() && catalogue()->hasData(); }, 5'000));
  }
  PartnerCatalogController* catalogue() const {
    return qobject_cast<PartnerCatalogController*>(controller->sectionController());
  }
  PartnerPageController* partnerPage() const {
    return qobject_cast<PartnerPageController*>(controller->pageController());
  }
  bool pageSettled() const {
    return partnerPage() && partnerPage()->status() != PartnerPageController::PageStatus::Loading;
  }
  QQuickItem* item(const char* name) const { return window->item(QString::fromLatin1(name)); }
  // The open pages below the portal's root, one stack a line.
  QStringList portalStacks() const {
    QStringList stacks;
    for (const std::vector<RouteMatch>* stack = &router->stack().back().children; !stack->empty();
         stack = &stack->back().children) {
      QStringList names;
      for (const RouteMatch& match : *stack) names << match.name;
      stacks << names.join(" ");
    }
    return stacks;
  }

  int windowWidth = 1024;
  QString knowledgeAddress;
  std::unique_ptr<AppRouter> router;
  std::shared_ptr<PartnerRepository> repository;
  std::unique_ptr<PartnerPortalController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::vector<PartnerOwnership> moved;
  std::optional<PartnerId> newOwner;
  int signOuts = 0;
  QStringList snacks;
  QStringList messages;
};

TEST_F(PartnerPortalScreenTest, AWideWindowShowsTheCatalogueBesideTheOwnPageAndANarrowOneTheCatalogueAlone) {
  struct Case {
    int width;
    bool panelShown;
    QString page;
  };
  for (const Case& c : {Case{840, true, "PartnerRootRoute"}, Case{839, false, "PartnerCatalogRoute"}}) {
    SCOPED_TRACE(c.width);
    open(c.width);
    EXPECT_EQ(controller->section(), PartnerPortalController::Section::Partners);
    EXPECT_EQ(controller->pageRoute(), c.page);
    EXPECT_EQ(window->shows(QStringLiteral("portalPanel")), c.panelShown);
    // Beside the catalogue the own page shows no drawer button of its own.
    EXPECT_EQ(shownDrawerButtons(*window), "catalogDrawerButton");
    if (c.panelShown) EXPECT_EQ(item("portalPanel")->width(), 321);
    EXPECT_EQ(window->shows(QStringLiteral("partnerPagePane")), c.panelShown);
    EXPECT_TRUE(window->shows(QStringLiteral("catalogMe")));
    EXPECT_TRUE(window->shows(QStringLiteral("partnerTile2")));
    EXPECT_FALSE(window->shows(QStringLiteral("partnerTile4")));  // under a closed branch
  }
  open(840);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pageSettled(); }, 5'000));
  EXPECT_EQ(partnerPage()->name(), QStringLiteral("Demo Partners"));
  EXPECT_EQ(partnerPage()->merchants(), 2);
  EXPECT_EQ(window->text(QStringLiteral("partnerPageName")), QStringLiteral("Demo Partners"));
}

// Each expand button opens its own branch, whatever rows lie above it
// (the second top-level partner's place among its siblings is not its row).
TEST_F(PartnerPortalScreenTest, TheSecondBranchOpensByItsOwnButton) {
  open(840);
  ASSERT_TRUE(window->tap(QStringLiteral("partnerExpand3")));
  ASSERT_TRUE(waitUntilHolds([&] { return window->shows(QStringLiteral("partnerTile5")); }));
  EXPECT_FALSE(window->shows(QStringLiteral("partnerTile4")));  // north's branch stays closed
  // The rows made again stand still and the old ones are gone before the
  // next tap, as for a finger's; the tap itself waits for the window to lay
  // the new rows out.
  ASSERT_TRUE(waitUntilHolds(
      [&] { return item("partnerTile5")->height() == 56 && item("partnerTile2")->height() == 56; }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(window->tap(QStringLiteral("partnerExpand2")));
  ASSERT_TRUE(waitUntilHolds([&] { return window->shows(QStringLiteral("partnerTile4")); }));
}

// A chosen partner's page is the partner's route: on a narrow window it lies
// over the catalogue and its back button returns to it; on a wide one it
// takes the place of the open partner, the catalogue beside it marking it.
TEST_F(PartnerPortalScreenTest, AChosenPartnerOpensItsRoute) {
  open(839);
  ASSERT_TRUE(window->tap(QStringLiteral("partnerTile3")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return pageSettled(); }, 5'000));
  EXPECT_EQ(router->currentPath(), QStringLiteral("/partner-portal/3/merchants"));
  EXPECT_EQ(partnerPage()->username(), QStringLiteral("south.resellers"));
  EXPECT_TRUE(window->shows(QStringLiteral("partnerPagePane")));
  EXPECT_FALSE(window->shows(QStringLiteral("catalogMe")));
  EXPECT_EQ(catalogue()->activePartnerId(), 3);
  ASSERT_TRUE(window->tap(QStringLiteral("portalPageBack")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->pageRoute() == QLatin1String("PartnerCatalogRoute"); }, 2'000));
  EXPECT_TRUE(window->shows(QStringLiteral("catalogMe")));
  EXPECT_EQ(catalogue()->activePartnerId(), -1);

  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("partnerTile3")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentPath() == QLatin1String("/partner-portal/3/merchants"); }, 2'000));
  ASSERT_TRUE(window->tap(QStringLiteral("partnerTile2")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentPath() == QLatin1String("/partner-portal/2/merchants"); }, 2'000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return pageSettled(); }, 5'000));
  EXPECT_EQ(partnerPage()->username(), QStringLiteral("north.resellers"));
  EXPECT_EQ(catalogue()->activePartnerId(), 2);
  // The partners' own stack holds one partner's page, not every one chosen.
  EXPECT_EQ(portalStacks().value(1), QStringLiteral("PartnerRootRoute"));
}

TEST_F(PartnerPortalScreenTest, TheDrawerOpensTheSectionsRoutes) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("catalogDrawerButton")));
  EXPECT_TRUE(window->shows(QStringLiteral("portalDrawer")));
  QStringList titles;
  for (int i = 0; i < 5; ++i) titles << window->item(QStringLiteral("portalDrawerEntry%1").arg(i))->property("title").toString();
  EXPECT_EQ(titles, (QStringList{"Partners", "Profile", "Access types", "Employees", "Knowledge"}));
  EXPECT_TRUE(window->shows(QStringLiteral("portalLanguagePicker")));
  EXPECT_EQ(window->text(QStringLiteral("portalVersion")), QStringLiteral("1.2.3"));

  struct Case {
    int entry;
    PartnerPortalController::Section section;
    QString route;
    QString shown;
  };
  const Case cases[] = {
      {1, PartnerPortalController::Section::Profile, "PartnerProfileRoute", "partnerEditorPage"},
      {2, PartnerPortalController::Section::AccessTypes, "PartnerAccessTypesCatalogRoute", "portalTitlePage"},
      {3, PartnerPortalController::Section::Employees, "PartnerEmployeesCatalogRoute", "portalTitlePage"},
      {0, PartnerPortalController::Section::Partners, "MerchantCatalogRoute", "partnerPagePane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    if (!window->shows(QStringLiteral("portalDrawer"))) ASSERT_TRUE(window->tap(QStringLiteral("portalDrawerButton")));
    ASSERT_TRUE(window->tap(QStringLiteral("portalDrawerEntry%1").arg(c.entry)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->current() && router->current()->name == c.route; }, 2'000));
    EXPECT_EQ(controller->section(), c.section);
    EXPECT_FALSE(window->shows(QStringLiteral("portalDrawer")));
    EXPECT_TRUE(window->shows(c.shown));
    // A section replaces the one open: no way back to it.
    for (const QString& stack : portalStacks()) EXPECT_FALSE(stack.contains(' ')) << stack.toStdString();
  }
  // "Partners" on a wide window is the signed-in partner's own page.
  EXPECT_EQ(router->routerFullParams().value("partnerId"), "me");
  EXPECT_TRUE(window->shows(QStringLiteral("portalPanel")));

  ASSERT_TRUE(window->tap(QStringLiteral("catalogDrawerButton")));
  ASSERT_TRUE(window->tap(QStringLiteral("portalDrawerEntry4")));
  EXPECT_EQ(controller->section(), PartnerPortalController::Section::Knowledge);
  EXPECT_TRUE(window->shows(QStringLiteral("knowledgeUnavailable")));
  ASSERT_TRUE(window->tap(QStringLiteral("knowledgeBack")));
  EXPECT_EQ(controller->section(), PartnerPortalController::Section::Partners);

  ASSERT_TRUE(window->tap(QStringLiteral("catalogDrawerButton")));
  ASSERT_TRUE(window->tap(QStringLiteral("portalLogOut")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return signOuts == 1; }, 2'000));
}

// A page plugged in for a route deeper than the portal's own pages shows in
// their place, made from the section's controller and the path; moving
// between the pages of a section keeps the section's controller, leaving
// the section drops it.
TEST_F(PartnerPortalScreenTest, APluggedInPageShowsForItsRouteWithTheSectionsController) {
  std::vector<std::pair<QObject*, PathParams>> made;
  PartnerPortalPageRow merchants;
  merchants.route = QStringLiteral("MerchantCatalogRoute");
  merchants.screen = QStringLiteral("qrc:/qt/qml/Velmar/Display/PartnerPortal/PortalTitlePage.qml");
  merchants.controller = [&made](QObject* section, const PathParams& params) {
    made.emplace_back(section, params);
    return std::make_unique<QObject>();
  };
  open(1024, {merchants});
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].first, controller->sectionController());
  EXPECT_EQ(made[0].second.value("partnerId"), "me");
  EXPECT_EQ(controller->pageRoute(), "MerchantCatalogRoute");
  EXPECT_TRUE(window->shows(QStringLiteral("portalTitlePage")));
  EXPECT_TRUE(window->shows(QStringLiteral("portalPanel")));

  // The portal hosts the create-partner page: the add button shows.
  EXPECT_TRUE(window->shows(QStringLiteral("catalogAdd")));

  QPointer<QObject> section = controller->sectionController();
  QPointer<QObject> firstPage = controller->pageController();
  ASSERT_TRUE(window->tap(QStringLiteral("partnerTile3")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return made.size() == 2; }, 2'000));
  EXPECT_EQ(made[1].second.value("partnerId"), "3");
  EXPECT_EQ(controller->sectionController(), section.data());
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstPage.isNull(); }, 2'000));

  // A page over the portal (the wizard a merchant list opens) leaves the
  // section and its page as they were for when the portal shows again.
  QPointer<QObject> shownPage = controller->pageController();
  ASSERT_TRUE(run(router->pushPath(QStringLiteral("/price-checker"))));
  EXPECT_EQ(controller->sectionController(), section.data());
  EXPECT_EQ(controller->pageController(), shownPage.data());
  router->pop();
  EXPECT_EQ(controller->sectionController(), section.data());
  EXPECT_EQ(controller->pageController(), shownPage.data());

  controller->show(PartnerPortalController::Section::Profile);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->pageRoute() == QLatin1String("PartnerProfileRoute"); }, 2'000));
  EXPECT_EQ(controller->sectionController(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return section.isNull(); }, 2'000));
  EXPECT_FALSE(window->shows(QStringLiteral("portalPanel")));
}

// The add button opens the create-partner page once one is hosted, and the
// tree reads again when the page closes.
TEST_F(PartnerPortalScreenTest, TheAddButtonOpensTheCreatePageAndTheTreeReloadsWhenItCloses) {
  PartnerPortalPageRow create;
  create.route = QStringLiteral("CreatePartnerRoute");
  create.screen = QStringLiteral("qrc:/qt/qml/Velmar/Display/PartnerPortal/PortalTitlePage.qml");
  open(1024, {create});
  QObject* section = controller->sectionController();
  ASSERT_TRUE(window->tap(QStringLiteral("catalogAdd")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->pageRoute() == QLatin1String("CreatePartnerRoute"); }, 2'000));
  const auto loads = [&] {
    return static_cast<int>(server.requestsTo(QStringLiteral("/api/v1.9/partner/subpartners")).size());
  };
  EXPECT_EQ(controller->sectionController(), section);
  const int before = loads();
  controller->back();
  ASSERT_TRUE(QTest::qWaitFor([&] { return loads() > before; }, 2'000));
  EXPECT_EQ(controller->pageRoute(), QStringLiteral("PartnerRootRoute"));
}

// "Knowledge" opens the configured site over the pages, and nothing
// without one. A headless run has no web engine: the page says it could not
// be loaded rather than showing an empty area.
TEST_F(PartnerPortalScreenTest, KnowledgeShowsTheConfiguredSiteOrSaysItIsMissing) {
  open(1024);
  controller->show(PartnerPortalController::Section::Knowledge);
  EXPECT_TRUE(window->shows(QStringLiteral("knowledgeUnavailable")));
  EXPECT_EQ(window->text(QStringLiteral("knowledgeUnavailable")), QStringLiteral("The knowledge base address is not set"));
  EXPECT_FALSE(window->shows(QStringLiteral("knowledgeWeb")));

  knowledgeAddress = QStringLiteral("https://help.example.test/tutorials");
  open(1024);
  EXPECT_FALSE(window->shows(QStringLiteral("knowledgePage")));
  controller->show(PartnerPortalController::Section::Knowledge);
  EXPECT_FALSE(window->shows(QStringLiteral("knowledgeUnavailable")));
  EXPECT_TRUE(window->shows(QStringLiteral("knowledgeWeb")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->shows(QStringLiteral("webPageFailure")); }, 5'000));
  EXPECT_EQ(window->text(QStringLiteral("webPageFailure")), QStringLiteral("The page could not be loaded"));
  EXPECT_TRUE(controller->knowledgeNavigable(QUrl(QStringLiteral("https://help.example.test/next"))));
  EXPECT_FALSE(controller->knowledgeNavigable(QUrl(QStringLiteral("https://elsewhere.example.test/tutorials"))));
}

TEST_F(PartnerPortalScreenTest, AFailedPageShowsItsTextAndReloads) {
  open(1024);
  Json down = Json::object();
  down["message"] = "down";
  server.reply(QStringLiteral("/api/v1.9/partner/info"), down, 201);
  ASSERT_TRUE(window->tap(QStringLiteral("partnerTile2")));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return partnerPage() && partnerPage()->status() == PartnerPageController::PageStatus::Error; }, 5'000));
  EXPECT_EQ(window->text(QStringLiteral("portalErrorText")),
            QStringLiteral("Error occured, please try again later"));
  EXPECT_EQ(window->text(QStringLiteral("portalReload")), QStringLiteral("Reload"));
  server.removeHandler(QStringLiteral("/api/v1.9/partner/info"));
  ASSERT_TRUE(window->tap(QStringLiteral("portalReload")));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return partnerPage()->status() == PartnerPageController::PageStatus::Idle; }, 5'000));
  EXPECT_EQ(partnerPage()->name(), QStringLiteral("North Resellers"));
}

// The partner menu's "Reassign": a new owner reloads the tree and says the
// tree changed, and the open partner's page reloads; a closed dialog
// changes nothing.
TEST_F(PartnerPortalScreenTest, AReassignedPartnerReloadsTheTree) {
  open(1024);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pageSettled(); }, 5'000));
  int changes = 0;
  QObject::connect(catalogue(), &PartnerCatalogController::treeChanged, [&] { ++changes; });
  const auto count = [&](const char* path) {
    return static_cast<int>(server.requestsTo(QString::fromLatin1(path)).size());
  };
  const int before = count("/api/v1.9/partner/subpartners");
  const int pagesBefore = count("/api/v1.9/partner/info");
  catalogue()->reassign(2);
  QTest::qWait(50);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].ownerId, 1);
  EXPECT_EQ(moved[0].partner.username, QStringLiteral("north.resellers"));
  EXPECT_EQ(changes, 0);
  newOwner = 3;
  catalogue()->reassign(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, 2'000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/v1.9/partner/subpartners") > before; }, 2'000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/v1.9/partner/info") > pagesBefore; }, 2'000));
}

}  // namespace

// The partner editor and the create page show their forms beside the
// catalogue on wide windows and alone on narrow ones; Save on an empty
// create form sends nothing, and the close buttons leave the pages.
TEST_F(PartnerPortalScreenTest, ThePartnerFormsShowOnNarrowAndWideWindows) {
  for (const int width : {839, 840}) {
    SCOPED_TRACE(width);
    open(width);
    ASSERT_TRUE(run(router->pushPath(QStringLiteral("/partner-portal/6/edit"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->shows(QStringLiteral("partnerField_fio")); }, 5'000));
    EXPECT_TRUE(window->shows(QStringLiteral("partnerEditorPage")));
    EXPECT_EQ(window->shows(QStringLiteral("portalPanel")), width >= 840);
    ASSERT_TRUE(window->tap(QStringLiteral("partnerEditorClose")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->pageRoute() != QLatin1String("EditPartnerRoute"); }, 2'000));

    ASSERT_TRUE(run(router->pushPath(QStringLiteral("/partner-portal/me/create"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->shows(QStringLiteral("partnerField_password")); }, 5'000));
    EXPECT_EQ(window->shows(QStringLiteral("portalPanel")), width >= 840);
    ASSERT_TRUE(window->tap(QStringLiteral("createPartnerSave")));
    QTest::qWait(100);
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/partner/registration")).isEmpty());
    ASSERT_TRUE(window->tap(QStringLiteral("createPartnerClose")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->pageRoute() != QLatin1String("CreatePartnerRoute"); }, 2'000));
  }
}
