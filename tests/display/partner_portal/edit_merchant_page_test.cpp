#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "app/screens/shell_seams.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/location_repository.h"
#include "data/repositories/partner_portal_merchant_repository.h"
#include "data/repositories/partner_repository.h"
#include "data/sources/remote/location_remote_source.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "display/partner_portal/merchants/edit_merchant_controller.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "display/partner_portal/partner_portal_pages.h"
#include "display/screen_window.h"
#include "support/back_office_fixture.h"
#include "ui_kit/forms/form_field.h"

namespace {

const char* kEditMerchantScreen = "qrc:/qt/qml/Velmar/Display/PartnerPortal/PartnerPortalRootScreen.qml";

// north.diner's page, opened by its path below the signed-in partner's merchants.
class EditMerchantPageTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
    auto api = std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared);
    container = std::make_shared<PartnerPortalContainer>();
    container->api = api;
    container->partners = std::make_shared<PartnerRepositoryImpl>(api);
    container->merchants = std::make_shared<MerchantRepositoryImpl>(api);
  }
  void TearDown() override {
    window.reset();
    portal.reset();
    router.reset();
    QTest::qWait(50);
    BackOfficeFixture::TearDown();
  }
  void open(int width) {
    window.reset();
    portal.reset();
    windowWidth = width;
    router = std::make_unique<AppRouter>([this] { return layoutForWidth(windowWidth); });
    ASSERT_TRUE(run(router->pushPath(QStringLiteral("/partner-portal/me/merchants/11"))));
    PartnerPortalController::Services s;
    s.routing = partnerPortalRouting(*router);
    PartnerPortalPageDeps deps;
    deps.container = container;
    deps.catalogue = std::make_shared<PartnerCatalogBloc>(container->partners, clock);
    deps.navigator = s.routing.navigator;
    deps.clock = clock;
    deps.locations = std::make_shared<LocationRepositoryImpl>(
        std::make_shared<LocationRemoteSourceImpl>(&RemoteDB::shared));
    addPartnerPortalPages(s, deps);
    portal = std::make_unique<PartnerPortalController>(std::move(s));
    window = std::make_unique<ScreenWindow>(kEditMerchantScreen, portal.get(), QSize(width, 800));
    ASSERT_TRUE(window->loaded());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return editor() && editor()->addressFields() && !editor()->addressFields()->cityNames().isEmpty() &&
                 window->shows(QStringLiteral("partnerField_city"));
        },
        5'000));
  }
  EditMerchantController* editor() const {
    return qobject_cast<EditMerchantController*>(portal->pageController());
  }
  qreal xOf(const char* name) const {
    QQuickItem* item = window->item(QString::fromLatin1(name));
    return item ? item->mapToScene(QPointF(0, 0)).x() : -1;
  }

  int windowWidth = 1024;
  std::shared_ptr<PartnerPortalContainer> container;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<PartnerPortalController> portal;
  std::unique_ptr<ScreenWindow> window;
};

TEST_F(EditMerchantPageTest, TheTenFieldsStandOneARowWhenNarrowAndTwoWhenWide) {
  struct Case {
    int width;
    bool pairs;
  };
  for (const Case& c : {Case{839, false}, Case{840, true}}) {
    SCOPED_TRACE(c.width);
    open(c.width);
    for (const char* name :
         {"editMerchantFio", "partnerField_country", "partnerField_currency", "partnerField_region",
          "partnerField_city", "partnerField_timezone", "editMerchantNotes"}) {
      EXPECT_TRUE(window->shows(QString::fromLatin1(name))) << name;
    }
    // The city stands beside the region only on a wide window.
    EXPECT_EQ(xOf("partnerField_city") > xOf("partnerField_region"), c.pairs);
    EXPECT_EQ(editor()->addressFields()->region()->text(), QStringLiteral("New York"));
  }
}

}  // namespace
