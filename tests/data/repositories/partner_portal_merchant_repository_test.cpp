/*
 * Checks the merchant repository against the demo back office: listing with filter and sort,
 * profile updates, and moving an account to another partner. Most listing tests reduce the answer
 * to login names, so an expected list pins both content and order. The tests that write compare
 * the recorded request as well as the result, and the reassign test clears the log before each
 * later look at the calls, so that earlier requests do not count.
 */
#include <gtest/gtest.h>

#include "data/repositories/partner_portal_merchant_repository.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "support/back_office_fixture.h"
#include "support/failure_text.h"

namespace {

QString merchantCallPath(const char* call) { return QStringLiteral("/api/v1.9/partner/") + QLatin1String(call); }

using SortKind = MerchantCatalogSort::Kind;
using SortDir = MerchantCatalogSort::Direction;

// The demo's organisation: partner 1 owns demo.bistro and demo.office, its
// sub-partner 2 north.diner (and 2's sub-partner 4 north.bakery), its
// sub-partner 3 nothing (and 3's sub-partner 5 south.grill and Zed.kiosk).
class MerchantRepositoryTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
  }

  QStringList logins(std::optional<PartnerId> partner, MerchantCatalogFilter filter,
                     std::optional<MerchantCatalogSort> sort = std::nullopt) {
    QStringList out;
    for (const OwnedMerchant& entry : run(repository.fetchForPartner(partner, filter, sort))) {
      out << entry.merchant.user.username;
    }
    return out;
  }
  QStringList calls() const {
    QStringList out;
    for (const RecordedRequest& request : server.requests()) {
      // Section 0 is the empty piece before the leading slash, so section 4 onwards of
      // /api/v1.9/partner/account/reassign is account/reassign.
      if (request.path.contains(QLatin1String("/partner/"))) out << request.path.section(QLatin1Char('/'), 4);
    }
    return out;
  }
  // Reads the demo account's data directly instead of asking the repository, so a move is
  // confirmed where it is stored. The result is -1 when no account has that id.
  qint64 ownerOf(qint64 merchant) {
    for (const Json& entry : account->partnerPortal()["accounts"]) {
      if (entry["id"] == merchant) return entry["partnerid"].get<qint64>();
    }
    return -1;
  }

  MerchantRepositoryImpl repository{std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared)};
};

TEST_F(MerchantRepositoryTest, ASubtreeListsItsOwnAccountsFirstThenEachSubPartnerDepthFirst) {
  struct Case {
    std::optional<PartnerId> partner;
    bool directOnly;
    QStringList expected;
  };
  // No partner means starting at the signed-in one, partner 1. Partner 3 shows what directOnly
  // changes: alone it lists nothing, while its subtree yields the two accounts of sub-partner 5.
  const Case cases[] = {
      {std::nullopt, false,
       {"demo.bistro", "demo.office", "north.diner", "north.bakery", "south.grill", "Zed.kiosk"}},
      {std::nullopt, true, {"demo.bistro", "demo.office"}},
      {2, false, {"north.diner", "north.bakery"}},
      {2, true, {"north.diner"}},
      {3, true, {}},
      {3, false, {"south.grill", "Zed.kiosk"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logins(c.partner, MerchantCatalogFilter{QString(), c.directOnly}), c.expected)
        << "partner " << c.partner.value_or(0) << " direct " << c.directOnly;
  }
  // Every entry's owner is the node that lists it.
  const auto all = run(repository.fetchForPartner(std::nullopt, {}, std::nullopt));
  // Index 3 is north.bakery. Its owner is partner 4, which holds it directly, and not partner 2,
  // whose subtree also contains it.
  EXPECT_EQ(all[3].owner.username, QStringLiteral("north.cafes"));
  EXPECT_EQ(all[3].merchant.accountInfo, QStringLiteral("Card (Visa*) only"));
  EXPECT_EQ(all[3].merchant.user, (MerchantAccountUser{12, QStringLiteral("Ann Berg"), QStringLiteral("north.bakery")}));
}

TEST_F(MerchantRepositoryTest, TheSearchIsTrimmedIgnoresCaseAndNeverMatchesTheOwner) {
  struct Case {
    const char* query;
    QStringList expected;
  };
  // Trimming comes before matching, so the query of three spaces becomes empty and filters nothing
  // out. The lone ( finds the notes "Card (Visa*) only"; read as a regular expression it would be
  // an invalid pattern.
  const Case cases[] = {
      {"  BISTRO ", {"demo.bistro"}},          // login, trimmed, case ignored
      {"rosa", {"south.grill"}},               // holder's name
      {"visa*", {"north.bakery"}},             // notes, taken literally
      {"MONDAYS", {"north.diner"}},            // notes in capitals
      {"resellers", {}},                       // only the owners' usernames hold it
      {"   ", {"demo.bistro", "demo.office", "north.diner", "north.bakery", "south.grill", "Zed.kiosk"}},
      {"(", {"north.bakery"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logins(std::nullopt, MerchantCatalogFilter{QString::fromLatin1(c.query), false}), c.expected)
        << c.query;
  }
  // The search and directOnly both apply: north.bakery matches the text too, but belongs to
  // partner 4.
  EXPECT_EQ(logins(2, MerchantCatalogFilter{QStringLiteral("north"), true}), QStringList{"north.diner"});
}

TEST_F(MerchantRepositoryTest, SortsCompareCodeUnitsAndKeepTheTreeOrderBetweenEqualKeys) {
  struct Case {
    SortKind kind;
    SortDir direction;
    QStringList expected;
  };
  // Z is code unit 90 and d is 100, so Zed.kiosk comes before demo.bistro in ascending order; a
  // comparison that ignored case would put it last. Descending by partner is not the ascending
  // list reversed: demo.bistro stays ahead of demo.office under their common owner.
  const Case cases[] = {
      {SortKind::account, SortDir::ascending,
       {"Zed.kiosk", "demo.bistro", "demo.office", "north.bakery", "north.diner", "south.grill"}},
      {SortKind::account, SortDir::descending,
       {"south.grill", "north.diner", "north.bakery", "demo.office", "demo.bistro", "Zed.kiosk"}},
      {SortKind::name, SortDir::ascending,
       {"north.bakery", "demo.bistro", "north.diner", "demo.office", "south.grill", "Zed.kiosk"}},
      // Owners: north.cafes < north.resellers < partners@... < south.bars; equal
      // owners keep the tree order in both directions.
      {SortKind::partner, SortDir::ascending,
       {"north.bakery", "north.diner", "demo.bistro", "demo.office", "south.grill", "Zed.kiosk"}},
      {SortKind::partner, SortDir::descending,
       {"south.grill", "Zed.kiosk", "demo.bistro", "demo.office", "north.diner", "north.bakery"}},
  };
  for (const Case& c : cases) {
    const MerchantCatalogSort sort{c.kind, c.direction};
    EXPECT_EQ(logins(std::nullopt, {}, sort), c.expected) << sort.toString().toStdString();
  }
}

TEST_F(MerchantRepositoryTest, APartnerOutsideTheTreeFailsWithItsId) {
  EXPECT_EQ(failureOf(repository.fetchForPartner(99, {}, std::nullopt)),
            QStringLiteral("MerchantException$PartnerNotFound(id: 99)"));
  // A partner of the tree is found however deep it lies.
  EXPECT_EQ(logins(5, {}), (QStringList{"south.grill", "Zed.kiosk"}));
}

TEST_F(MerchantRepositoryTest, AnUpdateSendsTheFormAndAnswersTheSavedProfile) {
  UpdateMerchantFormData form;
  form.fio = QStringLiteral("Lee Park-Moreau");
  form.timezone = QStringLiteral("America/Chicago");
  // The order is country, region, city, as the body below shows: 5681 goes out as country_id, 2 as
  // region_id and 101 as city_id.
  form.address = Address{5681, 2, 101};
  form.details = QStringLiteral("Now open on Mondays");
  const MerchantInfo saved = run(repository.updateMerchant(11, form));
  const RecordedRequest sent = server.requestsTo(merchantCallPath("account/update")).last();
  EXPECT_EQ(sent.body,
            R"({"id":11,"fio":"Lee Park-Moreau","timezone":"America/Chicago","city_id":101,"region_id":2,)"
            R"("country_id":5681,"account_info":"Now open on Mondays"})");
  EXPECT_EQ(saved.id, 11);
  EXPECT_EQ(saved.details, QStringLiteral("Now open on Mondays"));
  EXPECT_EQ(saved.address, (Address{5681, 2, 101}));
  // A fresh read must equal the answer of the update. That answer also carries the username, which
  // the request body does not contain.
  EXPECT_EQ(run(repository.fetchInfo(11)), saved);
  EXPECT_EQ(saved.username, QStringLiteral("north.diner"));
}

TEST_F(MerchantRepositoryTest, AReassignWithoutATargetMovesToTheSignedInPartnerAndAlwaysSends) {
  const Merchant bakery{12, MerchantAccountUser{12, QStringLiteral("Ann Berg"), QStringLiteral("north.bakery")}, {}};
  // Without a target the repository first requests info to learn the signed-in partner's id, 1,
  // and then returns the new owner's id. With an explicit target, as further down, it skips that
  // request.
  EXPECT_EQ(run(repository.reassign(bakery, std::nullopt)), 1);
  EXPECT_EQ(calls(), (QStringList{"info", "account/reassign"}));
  EXPECT_EQ(server.requestsTo(merchantCallPath("account/reassign")).last().body,
            R"({"account_id":12,"to_partner_id":1})");
  EXPECT_EQ(ownerOf(12), 1);

  server.clearRequests();
  EXPECT_EQ(run(repository.reassign(bakery, 1)), 1);  // already its owner: sent all the same
  EXPECT_EQ(calls(), QStringList{"account/reassign"});

  // The back office refuses a target outside the organisation; the account stays.
  EXPECT_NE(failureOf(repository.reassign(bakery, 77)), QStringLiteral("(no failure)"));
  // Still 1 from the moves above, so the refused call changed nothing.
  EXPECT_EQ(ownerOf(12), 1);

  // Without the own profile nothing is moved.
  Json busy = Json::object();
  busy["message"] = "busy";
  // From here on info answers with status 500, so the own id cannot be learned and the call must
  // end before account/reassign is sent.
  server.on(merchantCallPath("info"), [busy](const RecordedRequest&) { return ScriptedReply::ofJson(busy, 500); });
  server.clearRequests();
  EXPECT_NE(failureOf(repository.reassign(bakery, std::nullopt)), QStringLiteral("(no failure)"));
  EXPECT_EQ(calls(), QStringList{"info"});
}

}  // namespace
