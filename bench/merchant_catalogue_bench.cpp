// The merchant catalogue of a signed-in partner with 2,000 sub-partners and
// 20,000 merchant accounts, over the simulated back office on loopback
// (its replies stored after the first read).
//
// One catalogue query from the "/partner/all-subs" answer (decode, tree,
// subtree, filter, sort), for a table of queries, printed beside the
// transfer: the repository's whole read (two requests) and the bare replay
// of the same requests (bare_replay.h: the same bytes over one connection,
// decoded by nlohmann's parser). Goal: the query under 100 ms (median).
//
// The catalogue page's table over the 20,000 accounts, offscreen at
// 1280 x 800, scrolled from the first row to the last one fling frame at a
// time (scroll_to_end.h), beside the floor of the same run: a frame with
// nothing moved, timed every 20 steps in turns with them. Goals: the worst
// step under 16 ms, the rows made only as they come into view, and the
// rows shown holding their accounts.
//
// Run it from the build tree:
//   bench/merchant_catalogue_bench
// VELMAR_BENCH_RUNS sets the number of timed rounds of the queries (10 by default).
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "app/screens/shell_seams.h"
#include "bare_replay.h"
#include "core/l10n/app_localizations.h"
#include "data/models/partner_portal_records.h"
#include "data/repositories/partner_portal_merchant_repository.h"
#include "data/repositories/partner_repository.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "display/partner_portal/merchants/merchant_catalog_controller.h"
#include "display/partner_portal/partner_portal_controller.h"
#include "display/partner_portal/partner_portal_pages.h"
#include "display/screen_window.h"
#include "scroll_to_end.h"
#include "support/back_office_fixture.h"
#include "ui_kit/theme/velmar_font_loader.h"

namespace {

constexpr qint64 kSubPartners = 2'000;
constexpr qint64 kMerchantAccounts = 20'000;
constexpr int kDefaultQueryRuns = 10;
constexpr double kQueryGoalMs = 100;
constexpr double kStepGoalMs = 16;
// One frame of a fast fling.
constexpr qreal kScrollStepPx = 160;
// The steps between two frames with nothing moved.
constexpr int kStillEvery = 20;

using SortKind = MerchantCatalogSort::Kind;
using SortDir = MerchantCatalogSort::Direction;

double merchantBenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Whether a visible text under `item` reads `text` (the rows of a list are
// its items' children, not its objects').
bool showsText(const QQuickItem* item, const QString& text) {
  for (const QQuickItem* child : item->childItems()) {
    if (!child->isVisible()) continue;
    if (child->objectName() == QLatin1String("selectableTextShown") && child->property("text").toString() == text)
      return true;
    if (showsText(child, text)) return true;
  }
  return false;
}

// Partner 1 is signed in; partner n > 1 belongs to (n - 2) / 4 + 1, a tree
// four wide at every level. Each sub-partner owns ten accounts, whose logins
// and names are spread so that a sort moves nearly every row.
class MerchantCatalogueBenchmark : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
    // The demo's own signed-in partner, with its whole profile.
    Json partners = Json::array();
    partners.push_back(account->partnerPortal()["partners"][0]);
    for (qint64 n = 2; n <= kSubPartners + 1; ++n) {
      Json partner = Json::object();
      partner["id"] = n;
      partner["parent_partner_id"] = (n - 2) / 4 + 1;
      partner["username"] = "partner." + std::to_string((n * 7919) % 10007) + "." + std::to_string(n);
      partner["fio"] = "Partner Person " + std::to_string(n);
      partner["dba"] = "Partner Trade " + std::to_string(n);
      partner["phone"] = "+1555" + std::to_string(n);
      partner["details"] = "";
      partners.push_back(partner);
    }
    Json accounts = Json::array();
    for (qint64 a = 1; a <= kMerchantAccounts; ++a) {
      Json merchant = Json::object();
      merchant["id"] = a;
      merchant["username"] = "venue." + std::to_string((a * 7919) % 20011) + "." + std::to_string(a);
      merchant["fio"] = "Owner " + std::to_string((a * 104729) % 30011) + " Person";
      merchant["account_info"] = a % 5 == 0 ? "Card (Visa*) only" : "M-" + std::to_string(4000 + a);
      merchant["partnerid"] = 2 + (a - 1) % kSubPartners;
      accounts.push_back(merchant);
    }
    account->partnerPortal()["partners"] = partners;
    account->partnerPortal()["accounts"] = accounts;
    // The back office builds the large answer once.
    server.storeReplies(true);
  }

  std::shared_ptr<PartnerDataSourceImpl> api = std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared);
};

struct CatalogueQuery {
  const char* what;
  std::optional<PartnerId> partner;
  MerchantCatalogFilter filter;
  std::optional<MerchantCatalogSort> sort;
};

TEST_F(MerchantCatalogueBenchmark, AQueryFromTheAllSubsAnswerBesideItsTransfer) {
  MerchantRepositoryImpl repository(api);
  const CatalogueQuery queries[] = {
      {"every account, by login ascending", std::nullopt, {}, MerchantCatalogSort{SortKind::account, SortDir::ascending}},
      {"search \"  OWNER 1\", by name descending", std::nullopt, {QStringLiteral("  OWNER 1"), false},
       MerchantCatalogSort{SortKind::name, SortDir::descending}},
      {"partner 2's subtree, search \"visa*\", by partner", 2, {QStringLiteral("visa*"), false},
       MerchantCatalogSort{SortKind::partner, SortDir::ascending}},
      {"partner 2's own accounts, tree order", 2, {QString(), true}, std::nullopt},
  };

  // The first read fills the back office's store; the second is recorded.
  run(repository.fetchForPartner(std::nullopt, {}, std::nullopt));
  BareReplay::Replay replay;
  replay.start(QString(), server);
  const std::vector<OwnedMerchant> all = run(repository.fetchForPartner(std::nullopt, {}, std::nullopt));
  replay.stop(server);
  ASSERT_EQ(all.size(), size_t(kMerchantAccounts));
  ASSERT_EQ(replay.unstored(), 0);
  ASSERT_EQ(replay.requests(), 2u);
  QByteArray allSubs;
  for (const RecordedRequest& request : server.requests()) {
    if (request.path.endsWith(QLatin1String("/partner/all-subs"))) allSubs = server.storedBody(request).value_or("");
  }
  ASSERT_FALSE(allSubs.isEmpty());

  const int asked = qEnvironmentVariableIntValue("VELMAR_BENCH_RUNS");
  const int runs = asked > 0 ? asked : kDefaultQueryRuns;
  std::vector<double> bareMs;
  for (int i = 0; i < runs; ++i) bareMs.push_back(replay.runUs() / 1e3);
  const double bare = merchantBenchMedian(bareMs);
  std::printf("%lld sub-partners, %lld merchant accounts, the all-subs answer %.1f MB; medians of %d\n",
              static_cast<long long>(kSubPartners), static_cast<long long>(kMerchantAccounts),
              double(allSubs.size()) / 1e6, runs);
  std::printf("the transfer: bare replay of the %zu requests %.2f ms\n", replay.requests(), bare);

  for (const CatalogueQuery& q : queries) {
    SCOPED_TRACE(q.what);
    std::vector<double> decodeMs, treeMs, catalogueMs, queryMs, fetchMs;
    std::vector<OwnedMerchant> fromAnswer;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer timer;
      timer.start();
      const AllPartnerPortalDataDto data = AllPartnerPortalDataDto::fromJson(Json::parse(allSubs.constData()));
      const double decoded = msSince(timer);
      const PartnersTree tree = buildPartnersTree(1, data);
      const double built = msSince(timer);
      fromAnswer = MerchantRepositoryImpl::catalogue(tree, q.partner, q.filter, q.sort);
      const double done = msSince(timer);
      decodeMs.push_back(decoded);
      treeMs.push_back(built - decoded);
      catalogueMs.push_back(done - built);
      queryMs.push_back(done);

      timer.restart();
      const std::vector<OwnedMerchant> fetched = run(repository.fetchForPartner(q.partner, q.filter, q.sort));
      fetchMs.push_back(msSince(timer));
      ASSERT_EQ(fetched, fromAnswer);
    }
    const double query = merchantBenchMedian(queryMs);
    std::printf("%s: %zu rows\n", q.what, fromAnswer.size());
    std::printf("  query from the answer %.2f ms (decode %.2f, tree %.2f, subtree/filter/sort %.2f; goal < %.0f ms)\n",
                query, merchantBenchMedian(decodeMs), merchantBenchMedian(treeMs), merchantBenchMedian(catalogueMs),
                kQueryGoalMs);
    std::printf("  the repository's whole read %.2f ms beside the bare transfer %.2f ms\n",
                merchantBenchMedian(fetchMs), bare);
    EXPECT_FALSE(fromAnswer.empty());
    EXPECT_LT(query, kQueryGoalMs);
  }
}

TEST_F(MerchantCatalogueBenchmark, TheTableOfTwentyThousandAccountsScrollsWithRowsMadeLazily) {
  VelmarFontLoader::loadNow();
  auto container = std::make_shared<PartnerPortalContainer>();
  container->api = api;
  container->partners = std::make_shared<PartnerRepositoryImpl>(api);
  container->merchants = std::make_shared<MerchantRepositoryImpl>(api);
  AppRouter router([] { return layoutForWidth(1280); });
  ASSERT_TRUE(run(router.pushPath(QStringLiteral("/partner-portal/me/merchants"))));
  PartnerPortalController::Services services;
  services.routing = partnerPortalRouting(router);
  PartnerPortalPageDeps deps;
  deps.container = container;
  deps.catalogue = std::make_shared<PartnerCatalogBloc>(container->partners, clock);
  deps.navigator = services.routing.navigator;
  addPartnerPortalPages(services, deps);
  PartnerPortalController portal(std::move(services));

  QElapsedTimer loading;
  loading.start();
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/PartnerPortal/PartnerPortalRootScreen.qml", &portal,
                      QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  const auto catalogue = [&] { return qobject_cast<MerchantCatalogController*>(portal.pageController()); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue() && catalogue()->rowCount() == kMerchantAccounts; }, 60'000));
  window.view().grabWindow();
  const double loadMs = msSince(loading);

  QQuickItem* rows = window.item(QStringLiteral("merchantTableRows"));
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(rows->isVisible());
  ASSERT_EQ(rows->property("count").toInt(), kMerchantAccounts);
  const ScrollTimes times = scrollToEnd(window.view(), rows, kScrollStepPx, kStillEvery);
  ASSERT_FALSE(times.steps.empty());
  ASSERT_FALSE(times.stillFrames.empty());
  std::printf("merchant table: %lld rows read, laid out and first drawn in %.0f ms (the first read builds the "
              "back office's answer)\n",
              static_cast<long long>(kMerchantAccounts), loadMs);
  times.print(kScrollStepPx);
  std::vector<double> still = times.stillFrames;
  std::printf("floor, the frame alone (nothing moved, %zu frames in turns with the steps): median %.2f ms, "
              "worst %.2f ms\n",
              still.size(), merchantBenchMedian(still), *std::max_element(still.begin(), still.end()));
  std::printf("rows alive at most: %d of %lld\n", times.mostDelegates, static_cast<long long>(kMerchantAccounts));
  EXPECT_LT(times.mostDelegates, 60);
  EXPECT_LT(times.worst(), kStepGoalMs);
  // A row that could not be made would scroll fast: the last account's row
  // must show its login at the end.
  const QModelIndex last = catalogue()->rowsModel()->index(kMerchantAccounts - 1, 0);
  const QString lastLogin = last.data(catalogue()->rowsModel()->roleNames().key("username")).toString();
  ASSERT_FALSE(lastLogin.isEmpty());
  EXPECT_TRUE(showsText(rows, lastLogin)) << lastLogin.toStdString();
}

}  // namespace
