/*
 * Runs the access-type repository over its real remote source and checks both what it returns and
 * which requests it sends. The request log is read through takeSent, which hands out each request
 * once. Because of that shared cursor, a test that cares about certain calls first drains what
 * earlier calls left behind.
 */
#include <gtest/gtest.h>

#include "data/repositories/partner_access_types_repository.h"
#include "data/sources/remote/remote_db.h"
#include "support/back_office_fixture.h"
#include "support/failure_text.h"

namespace {

// The repository over the real source, against the demo partner's access
// types: Managers (1), Support (2), Sales (3, nothing allowed).
class AccessTypesRepositoryTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
  }

  // "METHOD tail" of every access-type request since the last call.
  QStringList takeSent() {
    // The marker "/subaccess/" is 11 characters long, so a GET whose path ends in
    // /subaccess/role/2/permissions becomes "GET role/2/permissions". Requests without the marker
    // are skipped but still counted as seen.
    QStringList sent;
    const QList<RecordedRequest> all = server.requests();
    for (qsizetype i = seen_; i < all.size(); ++i) {
      const qsizetype at = all[i].path.indexOf(QLatin1String("/subaccess/"));
      if (at >= 0) sent << all[i].method + QLatin1Char(' ') + all[i].path.mid(at + 11);
    }
    seen_ = all.size();
    return sent;
  }
  void refuse(const QString& tail) {
    server.on(QStringLiteral("/api/v1.9/partner/subaccess/") + tail,
              [](const RecordedRequest&) { return ScriptedReply::ofJson(Json{{"error", "Refused"}}); });
  }
  // Asks the server afresh, so this call itself adds to the log that takeSent reads.
  int typesNamed(const QString& name) {
    int count = 0;
    for (const PartnerAccessType& type : run(repository.fetchAllTypes())) count += type.name == name;
    return count;
  }

  // Declared before repository because members are initialised in declaration order and repository
  // takes this pointer.
  std::shared_ptr<PartnerAccessTypesRemoteSource> source =
      std::make_shared<PartnerAccessTypesRemoteSource>(&RemoteDB::shared);
  PartnerAccessTypesRepositoryImpl repository{source};
  qsizetype seen_ = 0;
};

// Flattens the tree into one list in group order. Only the switch values are compared, not ids or
// keys, and an empty group adds nothing.
std::vector<bool> switchesOf(const PartnerAccessGroups& groups) {
  std::vector<bool> flags;
  for (const PartnerAccessGroup& group : groups) {
    for (const PartnerAccessValue& access : *group.accesses) flags.push_back(access.value);
  }
  return flags;
}

TEST_F(AccessTypesRepositoryTest, AProfileReadsTheListFirstAndAnUnknownIdStopsBeforeTheTree) {
  const PartnerAccessTypeProfile profile = run(repository.fetchProfile({2}));
  EXPECT_EQ(profile.id(), 2);
  EXPECT_EQ(profile.type.name, QStringLiteral("Support"));
  EXPECT_EQ(takeSent(), (QStringList{"GET roles", "GET role/2/permissions"}));

  EXPECT_TRUE(failureOf(repository.fetchProfile({99})).contains(QLatin1String("No element")));
  EXPECT_EQ(takeSent(), QStringList{"GET roles"});
}

TEST_F(AccessTypesRepositoryTest, TheDefaultTreeHasTheCatalogueWithEveryPermissionOff) {
  const PartnerAccessGroups groups = run(repository.fetchDefaultAccesses());
  const Json catalogue = account->partnerPortal()["permissions"];
  // Sizes are asserted, not just expected, because the loops index both sides and must not run
  // past the end.
  ASSERT_EQ(groups.size(), catalogue.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    EXPECT_EQ(groups[g].id, catalogue[g]["id"].get<qint64>());
    ASSERT_EQ(groups[g].accesses->size(), catalogue[g]["children"].size());
    for (size_t a = 0; a < groups[g].accesses->size(); ++a) {
      EXPECT_EQ(json::utf8(groups[g].accesses->at(a).key), catalogue[g]["children"][a]["permission_key"].get<std::string>());
      EXPECT_FALSE(groups[g].accesses->at(a).value);
    }
  }
  // The empty group of the catalogue stays, empty and off.
  EXPECT_TRUE(groups.back().accesses->empty());
  // The optional has to hold false; an empty optional would compare unequal.
  EXPECT_EQ(groups.back().generalValue(), std::optional<bool>(false));
}

TEST_F(AccessTypesRepositoryTest, ACopyKeepsTheSwitchesAndAddsCopyToTheName) {
  const PartnerAccessTypeProfile managers = run(repository.fetchProfile({1}));
  const PartnerAccessTypeCopy copy = PartnerAccessTypesRepository::prepareForCopy(managers);
  EXPECT_EQ(copy.name, QStringLiteral("Managers copy"));
  EXPECT_EQ(switchesOf(copy.groups), switchesOf(managers.groups));
  PartnerAccessTypeProfile unnamed = managers;
  // With an empty name the suffix keeps its leading space, so the result is not trimmed.
  unnamed.type.name.clear();
  EXPECT_EQ(PartnerAccessTypesRepository::prepareForCopy(unnamed).name, QStringLiteral(" copy"));
}

TEST_F(AccessTypesRepositoryTest, CreateAndUpdateRunTheirThreeStepsInOrderAndReadBackTheServersView) {
  PartnerAccessGroups groups = run(repository.fetchDefaultAccesses());
  // The list is copied, changed and put back through updatedAccesses, so only the second
  // permission of the first group is switched on.
  std::vector<PartnerAccessValue> first = *groups[0].accesses;
  first[1] = first[1].updatedValue(true);
  groups[0] = groups[0].updatedAccesses(first);
  takeSent();
  const PartnerAccessTypeProfile created = run(repository.create(QStringLiteral("Night shift"), groups));
  const QString id = QString::number(created.id());
  EXPECT_EQ(takeSent(), (QStringList{"POST role/create", "PUT role/" + id + "/permissions/update", "GET roles",
                                     "GET role/" + id + "/permissions"}));
  EXPECT_EQ(created.type.name, QStringLiteral("Night shift"));
  EXPECT_EQ(switchesOf(created.groups), switchesOf(groups));

  // Passing no groups still sends the permissions request. The profile then reads back with as
  // many switches as before, all of them off.
  const PartnerAccessTypeProfile updated = run(repository.update({created.id()}, {}, QStringLiteral("Nights")));
  EXPECT_EQ(takeSent(), (QStringList{"PUT role/" + id + "/update", "PUT role/" + id + "/permissions/update",
                                     "GET roles", "GET role/" + id + "/permissions"}));
  EXPECT_EQ(updated.type.name, QStringLiteral("Nights"));
  EXPECT_EQ(switchesOf(updated.groups), std::vector<bool>(switchesOf(groups).size(), false));
}

TEST_F(AccessTypesRepositoryTest, ACreationWhosePermissionWriteFailsLeavesOneTypeAndCanBeCompleted) {
  const PartnerAccessGroups groups = run(repository.fetchDefaultAccesses());
  // The path has to name the id before create runs, so the test counts on the back office giving
  // the new type id 5; with another id the write would not be refused.
  refuse(QStringLiteral("role/5/permissions/update"));
  // The callback must deliver the new id even though create as a whole fails, because
  // completeCreate needs it below.
  std::optional<PartnerAccessTypeId> heard;
  const QString failure =
      failureOf(repository.create(QStringLiteral("Bar"), groups, [&](PartnerAccessTypeId id) { heard = id; }));
  EXPECT_EQ(failure, QStringLiteral("Exception: Failed to update access type permissions: Refused"));
  ASSERT_TRUE(heard);
  EXPECT_EQ(typesNamed(QStringLiteral("Bar")), 1);

  server.removeHandler(QStringLiteral("/api/v1.9/partner/subaccess/role/5/permissions/update"));
  // Drops the requests of the failed create, whose POST would otherwise make the check below fail.
  takeSent();
  const PartnerAccessTypeProfile completed = run(repository.completeCreate(*heard, groups));
  EXPECT_EQ(completed.type.name, QStringLiteral("Bar"));
  EXPECT_FALSE(takeSent().contains(QStringLiteral("POST role/create")));
  EXPECT_EQ(typesNamed(QStringLiteral("Bar")), 1);
}

}  // namespace
