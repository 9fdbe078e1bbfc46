/*
 * Drives the partner repository against the fixture's server and checks both what comes back and
 * which requests went out. SetUp stores a partner token, each test runs its asynchronous calls to
 * the end with run(), and partnerRequests() and calls() then read the server's log. The log, the
 * canned replies and the stored token last from one step of a test to the next, so the steps
 * depend on their order. clearRequests() starts a new phase of the log, while a reply set for a
 * path keeps answering until it is removed.
 */
#include <gtest/gtest.h>

#include "core/async/parallel_wait.h"
#include "data/repositories/partner_repository.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "support/back_office_fixture.h"
#include "support/failure_text.h"

namespace {

const QString kRepositoryPartnerToken = QStringLiteral("authentication.partner.token");

QString repositoryPartnerPath(const char* call) { return QStringLiteral("/api/v1.9/partner/") + QLatin1String(call); }

// The demo's partner tree: 1 owns 2 ("north.resellers", owning 4
// "north.cafes") and 3 ("south.resellers", owning 5 "south.bars").
class PartnerRepositoryTest : public BackOfficeFixture {
 protected:
  // The base set-up runs first because the token comes from the fixture's account and goes into
  // its preferences.
  void SetUp() override {
    BackOfficeFixture::SetUp();
    setPref(kRepositoryPartnerToken, account->issuePartnerToken());
  }

  // Keeps the server's order and drops requests to other paths, so the counts and first() or
  // last() in the tests concern partner calls alone.
  QList<RecordedRequest> partnerRequests() const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& request : server.requests()) {
      if (request.path.contains(QLatin1String("/partner/"))) out << request;
    }
    return out;
  }
  QStringList calls() const {
    QStringList out;
    // Splitting "/api/v1.9/partner/subpartner/reassign" at the slashes gives an empty section 0,
    // then api, v1.9 and partner. Section 4 to the end is "subpartner/reassign", so calls of two
    // parts stay whole.
    for (const RecordedRequest& request : partnerRequests()) out << request.path.section(QLatin1Char('/'), 4);
    return out;
  }
  static QStringList usernames(const std::vector<PartnerMeta>& metas) {
    QStringList out;
    for (const PartnerMeta& meta : metas) out << meta.username;
    return out;
  }

  // Built with the fixture object, before SetUp runs. The data source is handed the function
  // RemoteDB::shared itself, not its result, so this line does not call it.
  PartnerRepositoryImpl repository{std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared)};
};

TEST_F(PartnerRepositoryTest, AProfileComesWithItsMerchantAndSubPartnerCounts) {
  const PartnerInfo own = run(repository.fetchPartnerInfo(std::nullopt));
  EXPECT_EQ(own.id, 1);
  EXPECT_EQ(own.dba, QStringLiteral("Demo Partners"));
  EXPECT_EQ(own.merchantsCount, 2);
  // Four partners lie below partner 1, but 4 and 5 hang under 2 and 3, which leaves 2.
  EXPECT_EQ(own.subPartnersCount, 2);  // the top level only
  EXPECT_EQ(own.address, (Address{5681, 1, 100}));
  // The position of "info" alone is pinned; the two count reads that follow may come in either
  // order.
  EXPECT_EQ(calls().first(), QStringLiteral("info"));
  EXPECT_EQ(calls().size(), 3);
  // The own profile is asked for without a partner id, so all three bodies are empty; for partner
  // 2 below, all three name it.
  for (const RecordedRequest& request : partnerRequests()) EXPECT_TRUE(request.body.isEmpty());

  server.clearRequests();
  const PartnerInfo north = run(repository.fetchPartnerInfo(2));
  EXPECT_EQ(north.parentId, 1);
  EXPECT_EQ(north.merchantsCount, 1);
  EXPECT_EQ(north.subPartnersCount, 1);
  for (const RecordedRequest& request : partnerRequests()) EXPECT_EQ(request.body, R"({"partner_id":2})");

  // A profile without a trade name shows an empty one.
  Json info = account->partnerPortal()["partners"][1];
  // Works on a copy, so the account's own partner tree keeps its trade name.
  info.erase("dba");
  server.reply(repositoryPartnerPath("info"), info);
  // QString's comparison treats null and empty as equal, so either passes.
  EXPECT_EQ(run(repository.fetchPartnerInfo(2)).dba, QString());
}

TEST_F(PartnerRepositoryTest, CountReadsThatFailTogetherGiveOneCombinedFailure) {
  // An object with nothing but a message is taken as a failed read, and its text ends up in the
  // error.
  Json busy = Json::object();
  busy["message"] = "busy";
  server.reply(repositoryPartnerPath("accounts"), busy);
  Json later = Json::object();
  later["message"] = "later";
  server.reply(repositoryPartnerPath("subpartners"), later);
  try {
    run(repository.fetchPartnerInfo(std::nullopt));
    FAIL() << "the profile read did not fail";
  } catch (const ParallelWaitFailure& failure) {
    // Stops the test here on a wrong size, since the next checks index both places. The places are
    // fixed: accounts first, subpartners second, whichever read failed first.
    ASSERT_EQ(failure.errors().size(), 2u);
    EXPECT_EQ(ExceptionUtils::describe(failure.errors()[0]),
              QStringLiteral("Exception: Failed to load partner accounts: busy"));
    EXPECT_EQ(ExceptionUtils::describe(failure.errors()[1]),
              QStringLiteral("Exception: Failed to load subpartners: later"));
  }
  // One failing read still names itself; the other's place stays empty.
  server.removeHandler(repositoryPartnerPath("accounts"));
  // The canned reply for "subpartners" is still in place, so this time one of the two reads fails.
  try {
    run(repository.fetchPartnerInfo(std::nullopt));
    FAIL() << "the profile read did not fail";
  } catch (const ParallelWaitFailure& failure) {
    // An empty exception pointer marks the read that succeeded; closing the gap would lose which
    // read the remaining error belongs to.
    EXPECT_FALSE(failure.errors()[0]);
    EXPECT_TRUE(failure.toString().contains(QLatin1String("Failed to load subpartners: later")));
  }
}

TEST_F(PartnerRepositoryTest, UpdatingTheOwnProfileStoresANewTokenBeforeTheCountsAreRead) {
  UpdatePartnerInfoFormData form;
  form.fio = QStringLiteral("Dana R.");
  form.dba = QStringLiteral("Demo Partners");
  form.address = Address{5681, 1, 101};
  // An empty password means "keep the present one": the field is left out of the request and the
  // stored token stays as it was.
  form.password = QString();
  const QString before = pref(kRepositoryPartnerToken);
  const PartnerInfo unchanged = run(repository.updatePartner(std::nullopt, form));
  EXPECT_EQ(unchanged.fio, QStringLiteral("Dana R."));
  const Json sent = server.requestsTo(repositoryPartnerPath("update")).last().json();
  EXPECT_FALSE(sent.contains("password"));
  // The own profile is updated without an id; the update of partner 4 below carries one.
  EXPECT_FALSE(sent.contains("id"));
  EXPECT_EQ(sent["city_id"], 101);
  EXPECT_EQ(pref(kRepositoryPartnerToken), before);

  server.clearRequests();
  form.password = QStringLiteral("n3w");
  // The same form with a password makes the repository replace the stored token as part of the
  // update.
  const PartnerInfo changed = run(repository.updatePartner(std::nullopt, form));
  EXPECT_EQ(changed.merchantsCount, 2);
  const QString renewed = pref(kRepositoryPartnerToken);
  EXPECT_NE(renewed, before);
  EXPECT_EQ(server.requestsTo(repositoryPartnerPath("update")).last().json()["password"], "n3w");
  // The old token would show up in these headers if the counts were read before the new one was
  // stored, so the check proves the order as well as the value.
  for (const char* count : {"accounts", "subpartners"}) {
    EXPECT_EQ(server.requestsTo(repositoryPartnerPath(count)).last().header(QStringLiteral("authorization")),
              QStringLiteral("Bearer ") + renewed);
  }

  // A sub-partner's update names it and never touches the token.
  const PartnerInfo sub = run(repository.updatePartner(4, form));
  EXPECT_EQ(sub.id, 4);
  EXPECT_EQ(server.requestsTo(repositoryPartnerPath("subpartner/update")).last().json()["id"], 4);
  // The form still holds the password "n3w", so it is the given partner id, not a missing
  // password, that keeps the token unchanged here.
  EXPECT_EQ(pref(kRepositoryPartnerToken), renewed);
}

TEST_F(PartnerRepositoryTest, SearchIgnoresCaseAndGivesEachHitWithItsOwners) {
  struct Case {
    const char* query;
    QStringList hits;
    // Runs parallel to hits: owners[i] lists the partners above hits[i].
    std::vector<QStringList> owners;
  };
  // The query is matched as plain text anywhere in the username: "h.b" is found across the dot of
  // "south.bars", and a lone "(" finds nothing instead of failing. Owners leave out the signed-in
  // partner, so "north.resellers" has none and "north.cafes" has just "north.resellers".
  const std::vector<Case> cases = {
      {"NORTH", {"north.resellers", "north.cafes"}, {{}, {"north.resellers"}}},
      {"h.b", {"south.bars"}, {{"south.resellers"}}},
      {"resellers", {"north.resellers", "south.resellers"}, {{}, {}}},
      {"(", {}, {}},
      {"nothing here", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const PartnerCatalogData data = run(repository.searchSubPartners(QString::fromUtf8(c.query)));
    ASSERT_EQ(data.kind, PartnerCatalogData::Kind::searchResult);
    EXPECT_EQ(data.query, QString::fromUtf8(c.query));
    QStringList hits;
    std::vector<QStringList> owners;
    for (const PartnerHierarchy& hit : data.searchResult) {
      hits << hit.partner.username;
      owners.push_back(usernames(hit.hierarchy));
    }
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(owners, c.owners);
  }
  // An empty query gives the tree instead of hits, in another field of the result, which is why
  // the kind is checked before the field is read.
  const PartnerCatalogData graph = run(repository.searchSubPartners(QString()));
  ASSERT_EQ(graph.kind, PartnerCatalogData::Kind::graph);
  ASSERT_EQ(graph.graph.size(), 2u);
  EXPECT_EQ(graph.graph[0].subPartners.at(0).meta, (PartnerMeta{4, 2, QStringLiteral("north.cafes")}));
}

TEST_F(PartnerRepositoryTest, TheReassignChoiceLeavesOutTheMovedPartnerAndEverythingBelowIt) {
  // Leaving out 2 takes 4 with it, so 3 remains with its child 5. Offering 4 as the new owner of 2
  // would make a loop.
  const std::vector<Partner> withoutNorth = run(repository.fetchAllSubPartners(2));
  ASSERT_EQ(withoutNorth.size(), 1u);
  EXPECT_EQ(withoutNorth[0].meta.username, QStringLiteral("south.resellers"));
  EXPECT_TRUE(withoutNorth[0].hasSubpartners());
  // Leaving out the leaf 5 keeps both top partners, but 3 now has no children.
  const std::vector<Partner> withoutBars = run(repository.fetchAllSubPartners(5));
  ASSERT_EQ(withoutBars.size(), 2u);
  EXPECT_FALSE(withoutBars[1].hasSubpartners());
  EXPECT_TRUE(withoutBars[0].hasSubpartners());
  // Whatever is excluded, the whole list is asked.
  for (const RecordedRequest& request : server.requestsTo(repositoryPartnerPath("subpartners"))) {
    EXPECT_TRUE(request.body.isEmpty());
  }
}

TEST_F(PartnerRepositoryTest, ReassigningSendsOnlyARealMove) {
  const PartnerMeta cafes{4, 2, QStringLiteral("north.cafes")};
  // The target equals the parent already held in the meta, so the answer comes back without a
  // request.
  EXPECT_EQ(run(repository.reassign(cafes, 2)), 2);
  EXPECT_TRUE(partnerRequests().isEmpty());

  EXPECT_EQ(run(repository.reassign(cafes, 3)), 3);
  EXPECT_EQ(calls(), QStringList{QStringLiteral("subpartner/reassign")});
  EXPECT_EQ(partnerRequests().last().body, R"({"partner_id":4,"to_partner_id":3})");

  // No owner given: the signed-in partner, learned first.
  server.clearRequests();
  // The meta now names 3 as the parent, matching the move just made; the missing target becomes 1,
  // the id from the "info" answer.
  EXPECT_EQ(run(repository.reassign(PartnerMeta{4, 3, QStringLiteral("north.cafes")}, std::nullopt)), 1);
  EXPECT_EQ(calls(), (QStringList{QStringLiteral("info"), QStringLiteral("subpartner/reassign")}));
  EXPECT_EQ(partnerRequests().last().body, R"({"partner_id":4,"to_partner_id":1})");

  // When the owner cannot be learned, nothing is moved.
  server.clearRequests();
  server.reply(repositoryPartnerPath("info"), Json::array());
  // The wording of the failure is left open; just the text "no failure" is ruled out.
  EXPECT_FALSE(failureOf(repository.reassign(cafes, std::nullopt)).contains(QLatin1String("no failure")));
  EXPECT_EQ(calls(), QStringList{QStringLiteral("info")});
}

TEST_F(PartnerRepositoryTest, ANewPartnerGoesUnderTheGivenParentOrTheSignedInPartner) {
  CreatePartnerInfoFormData form;
  form.username = QStringLiteral("west.resellers");
  form.password = QStringLiteral("pw");
  form.address = Address{5681, 2, 201};
  run(repository.createPartner(3, form));
  Json sent = server.requestsTo(repositoryPartnerPath("registration")).last().json();
  EXPECT_EQ(sent["parent_partner_id"], 3);
  EXPECT_EQ(sent["city_id"], 201);
  // The city id stands for the whole address; the country and region of the form are not sent.
  EXPECT_FALSE(sent.contains("country_id"));
  EXPECT_FALSE(sent.contains("region_id"));
  run(repository.createPartner(std::nullopt, form));
  // Without a parent the request still names one, the signed-in partner's id 1.
  EXPECT_EQ(server.requestsTo(repositoryPartnerPath("registration")).last().json()["parent_partner_id"], 1);
  const PartnerCatalogData found = run(repository.searchSubPartners(QStringLiteral("west")));
  // Both registrations used the same username, and the search gives both back.
  EXPECT_EQ(found.searchResult.size(), 2u);
}

}  // namespace
