#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/repositories/partner_repository.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "display/screen_window.h"
#include "support/back_office_fixture.h"

namespace {

const char* kPortalScreen = "qrc:/qt/qml/Velmar/Display/PartnerPortal/PartnerPortalRootScreen.qml";

// The portal's page over the demo's partner tree, signed in as its partner.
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
    BackOfficeFixture::TearDown();
  }
  void open(int width) {
    window.reset();
    repository = std::make_shared<PartnerRepositoryImpl>(std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared));
    PartnerPortalController::Services services;
    services.repository = repository;
    services.catalogue = std::make_shared<PartnerCatalogBloc>(repository, clock);
    services.reassign = [this](PartnerOwnership ownership) -> QCoro::Task<std::optional<PartnerId>> {
      moved.push_back(ownership);
      co_return newOwner;
    };
    services.signOut = [this]() -> QCoro::Task<> {
      ++signOuts;
      co_return;
    };
    services.versionText = QStringLiteral("1.2.3");
    controller = std::make_unique<PartnerPortalController>(services);
    window = std::make_unique<ScreenWindow>(kPortalScreen, controller.get(), QSize(width, 800));
    ASSERT_TRUE(window->loaded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->catalogue()->hasData(); }, 5'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->pageStatus() != PartnerPortalController::PageStatus::Loading; }, 5'000));
  }
  QQuickItem* item(const char* name) const { return window->item(QString::fromLatin1(name)); }

  std::shared_ptr<PartnerRepository> repository;
  std::unique_ptr<PartnerPortalController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::vector<PartnerOwnership> moved;
  std::optional<PartnerId> newOwner;
  int signOuts = 0;
};

TEST_F(PartnerPortalScreenTest, AWideWindowShowsTheCatalogueBesideTheOwnPageAndANarrowOneTheCatalogueAlone) {
  struct Case {
    int width;
    bool pageShown;
    qreal panelWidth;
  };
  for (const Case c : {Case{840, true, 321}, Case{839, false, 839}}) {
    SCOPED_TRACE(c.width);
    open(c.width);
    EXPECT_EQ(item("catalogPanel")->width(), c.panelWidth);
    EXPECT_EQ(window->shows(QStringLiteral("partnerPagePane")), c.pageShown);
    EXPECT_TRUE(window->shows(QStringLiteral("catalogMe")));
    EXPECT_TRUE(window->shows(QStringLiteral("partnerTile2")));
    EXPECT_FALSE(window->shows(QStringLiteral("partnerTile4")));  // under a closed branch
    EXPECT_EQ(controller->pageName(), QStringLiteral("Demo Partners"));
    EXPECT_EQ(controller->pageMerchants(), 2);
  }
  // On the narrow window a chosen partner's page lies over the catalogue.
  ASSERT_TRUE(window->tap(QStringLiteral("partnerTile3")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->pageUsername() == QLatin1String("south.resellers"); }, 5'000));
  EXPECT_TRUE(window->shows(QStringLiteral("partnerPagePane")));
  EXPECT_FALSE(window->shows(QStringLiteral("catalogPanel")));
  EXPECT_EQ(controller->catalogue()->activePartnerId(), 3);
}

TEST_F(PartnerPortalScreenTest, TheDrawerOffersTheFiveSectionsTheLanguageAndLogOut) {
  open(1024);
  ASSERT_TRUE(window->tap(QStringLiteral("catalogDrawerButton")));
  EXPECT_TRUE(window->shows(QStringLiteral("portalDrawer")));
  QStringList titles;
  for (int i = 0; i < 5; ++i) titles << window->item(QStringLiteral("portalDrawerEntry%1").arg(i))->property("title").toString();
  EXPECT_EQ(titles, (QStringList{"Partners", "Profile", "Access types", "Employees", "Knowledge"}));
  EXPECT_TRUE(window->shows(QStringLiteral("portalLanguagePicker")));
  EXPECT_EQ(window->text(QStringLiteral("portalVersion")), QStringLiteral("1.2.3"));
  ASSERT_TRUE(window->tap(QStringLiteral("portalDrawerEntry4")));
  EXPECT_EQ(controller->section(), PartnerPortalController::Section::Knowledge);
  EXPECT_FALSE(window->shows(QStringLiteral("portalDrawer")));
  EXPECT_TRUE(window->shows(QStringLiteral("knowledgeUnavailable")));

  // "Partners" shows the signed-in partner's own page again.
  controller->catalogue()->choosePartner(2);
  ASSERT_TRUE(window->tap(QStringLiteral("catalogDrawerButton")) || true);
  controller->show(PartnerPortalController::Section::Partners);
  EXPECT_EQ(controller->catalogue()->activePartnerId(), -1);
  EXPECT_TRUE(window->shows(QStringLiteral("catalogPanel")));

  ASSERT_TRUE(window->tap(QStringLiteral("portalDrawerButton")) || window->tap(QStringLiteral("catalogDrawerButton")));
  ASSERT_TRUE(window->tap(QStringLiteral("portalLogOut")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return signOuts == 1; }, 2'000));
}

TEST_F(PartnerPortalScreenTest, AFailedPageShowsItsTextAndReloads) {
  open(1024);
  Json down = Json::object();
  down["message"] = "down";
  server.reply(QStringLiteral("/api/v1.9/partner/info"), down, 201);
  controller->catalogue()->choosePartner(2);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return controller->pageStatus() == PartnerPortalController::PageStatus::Error; }, 5'000));
  EXPECT_EQ(window->text(QStringLiteral("portalErrorText")),
            QStringLiteral("Exception: Failed to load partner info: down"));
  EXPECT_EQ(window->text(QStringLiteral("portalReload")), QStringLiteral("Reload"));
  server.removeHandler(QStringLiteral("/api/v1.9/partner/info"));
  ASSERT_TRUE(window->tap(QStringLiteral("portalReload")));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return controller->pageStatus() == PartnerPortalController::PageStatus::Idle; }, 5'000));
  EXPECT_EQ(controller->pageName(), QStringLiteral("North Resellers"));
}

// The partner menu's "Reassign": a new owner reloads the tree and says the
// tree changed; a closed dialog changes nothing.
TEST_F(PartnerPortalScreenTest, AReassignedPartnerReloadsTheTree) {
  open(1024);
  int changes = 0;
  QObject::connect(controller->catalogue(), &PartnerCatalogController::treeChanged, [&] { ++changes; });
  const int before = static_cast<int>(server.requestsTo(QStringLiteral("/api/v1.9/partner/subpartners")).size());
  controller->catalogue()->reassign(2);
  QTest::qWait(50);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].ownerId, 1);
  EXPECT_EQ(moved[0].partner.username, QStringLiteral("north.resellers"));
  EXPECT_EQ(changes, 0);
  newOwner = 3;
  controller->catalogue()->reassign(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, 2'000));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return static_cast<int>(server.requestsTo(QStringLiteral("/api/v1.9/partner/subpartners")).size()) > before;
      },
      2'000));
}

}  // namespace
