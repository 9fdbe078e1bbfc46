#include <gtest/gtest.h>

#include "data/models/partner_portal_access_type.h"
#include "data/sources/remote/partner_portal_access_type_source.h"
#include "data/sources/remote/remote_db.h"
#include "support/back_office_fixture.h"
#include "support/failure_text.h"

namespace {

QString roleCallPath(const QString& call) { return QStringLiteral("/api/v1.9/partner/subaccess/") + call; }

// The demo partner signed in, with its access types Managers (1), Support
// (2) and Sales (3).
class AccessTypeSourceTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
  }

  void answer(const QString& call, QByteArray body) {
    server.on(roleCallPath(call), [body](const RecordedRequest&) {
      ScriptedReply reply;
      reply.body = body;
      return reply;
    });
  }
  QList<RecordedRequest> roleRequests() const {
    QList<RecordedRequest> sent;
    for (const RecordedRequest& r : server.requests()) {
      if (r.path.contains(QLatin1String("/subaccess/"))) sent << r;
    }
    return sent;
  }

  PartnerAccessTypesRemoteSource source{&RemoteDB::shared};
};

PartnerAccessGroup groupOf(qint64 id, const char* name, std::vector<PartnerAccessValue> values) {
  return PartnerAccessGroup{id, QString::fromUtf8(name), {}}.updatedAccesses(std::move(values));
}

TEST_F(AccessTypeSourceTest, EveryCallGoesWithItsMethodPathAndBody) {
  const std::vector<PartnerAccessType> types = run(source.fetchAllTypes());
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].name, QStringLiteral("Managers"));
  const PartnerAccessGroups tree = run(source.fetchAccessTypePermissions({2}));
  ASSERT_FALSE(tree.empty());
  EXPECT_EQ(tree[0].accesses->at(0).key, QStringLiteral("merchants.view"));
  EXPECT_TRUE(tree[0].accesses->at(0).value);
  const std::vector<PartnerAccessGroupDto> catalogue = run(source.fetchPermissions());
  EXPECT_EQ(catalogue.size(), tree.size());
  const PartnerAccessTypeId created = run(source.createAccessType(QStringLiteral("Night shift")));
  run(source.updateAccessType(created, QStringLiteral("Nights")));
  run(source.updateAccessTypePermissions(
      created, {groupOf(1, "Merchants", {{11, QStringLiteral("View merchants"), QStringLiteral("merchants.view"), true}}),
                groupOf(5, "Reports", {})}));
  run(source.updateAccessTypePermissions(created, {}));
  run(source.deleteAccessType(created));

  const QString id = QString::number(created.value);
  struct Sent {
    const char* method;
    QString path;
    QByteArray body;
  };
  const std::vector<Sent> expected = {
      {"GET", QStringLiteral("roles"), {}},
      {"GET", QStringLiteral("role/2/permissions"), {}},
      {"GET", QStringLiteral("permissions"), {}},
      {"POST", QStringLiteral("role/create"), R"({"name":"Night shift"})"},
      {"PUT", QStringLiteral("role/%1/update").arg(id), R"({"name":"Nights"})"},
      {"PUT", QStringLiteral("role/%1/permissions/update").arg(id),
       R"([{"id":1,"name":"Merchants","children":[{"id":11,"name":"View merchants",)"
       R"("permission_key":"merchants.view","allow":true}]},{"id":5,"name":"Reports","children":[]}])"},
      {"PUT", QStringLiteral("role/%1/permissions/update").arg(id), "[]"},
      {"DELETE", QStringLiteral("role/%1/delete").arg(id), {}},
  };
  const QList<RecordedRequest> sent = roleRequests();
  ASSERT_EQ(sent.size(), static_cast<qsizetype>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].path.toStdString());
    EXPECT_EQ(sent[i].method, QLatin1String(expected[i].method));
    EXPECT_EQ(sent[i].path, roleCallPath(expected[i].path));
    EXPECT_EQ(sent[i].body, expected[i].body);
    EXPECT_TRUE(sent[i].header(QStringLiteral("authorization")).startsWith(QLatin1String("Bearer partner-1-")));
  }
  EXPECT_EQ(run(source.fetchAllTypes()).size(), 3u);
}

TEST_F(AccessTypeSourceTest, AReplyOfTheWrongShapeFailsWithWhatFailed) {
  struct Case {
    const char* call;
    QByteArray body;
    std::function<QCoro::Task<>(PartnerAccessTypesRemoteSource&)> send;
    const char* failure;
  };
  auto types = [](PartnerAccessTypesRemoteSource& s) -> QCoro::Task<> { co_await s.fetchAllTypes(); };
  auto create = [](PartnerAccessTypesRemoteSource& s) -> QCoro::Task<> { co_await s.createAccessType({}); };
  auto rename = [](PartnerAccessTypesRemoteSource& s) -> QCoro::Task<> { co_await s.updateAccessType({5}, {}); };
  auto permissions = [](PartnerAccessTypesRemoteSource& s) -> QCoro::Task<> {
    co_await s.updateAccessTypePermissions({5}, {});
  };
  auto remove = [](PartnerAccessTypesRemoteSource& s) -> QCoro::Task<> { co_await s.deleteAccessType({5}); };
  const std::vector<Case> cases = {
      {"roles", R"({"data":[]})", types, "(no failure)"},
      {"roles", R"({"rows":[]})", types, "Exception: Failed to load all access types: null"},
      {"roles", R"({"error":"Forbidden"})", types, "Exception: Failed to load all access types: Forbidden"},
      {"role/create", R"({"meta":{"id":7}})", create, "(no failure)"},
      {"role/create", R"({"data":{"id":7}})", create, "Exception: Failed to create access type: null"},
      {"role/create", R"({"meta":{"id":7.5},"error":"odd"})", create, "Exception: Failed to create access type: odd"},
      {"role/5/update", R"({"data":{"message":"success"}})", rename, "(no failure)"},
      {"role/5/update", R"({"data":{"message":"Success"}})", rename, "Exception: Failed to update access type: null"},
      {"role/5/permissions/update", R"({"data":{"message":"Success"},"error":"no"})", permissions,
       "Exception: Failed to update access type permissions: no"},
      {"role/5/delete", R"({"data":{"message":"success"}})", remove, "(no failure)"},
      {"role/5/delete", R"({"data":"success"})", remove, "Exception: Failed to delete access type: null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    answer(QString::fromUtf8(c.call), c.body);
    EXPECT_EQ(failureOf(c.send(source)), QString::fromUtf8(c.failure));
  }
}

TEST_F(AccessTypeSourceTest, ABodyThatCannotBeAskedForItsErrorIsATypeError) {
  answer(QStringLiteral("roles"), R"([{"id":1,"name":"Managers"}])");
  const QString bare = failureOf(source.fetchAllTypes());
  EXPECT_TRUE(bare.contains(QLatin1String("type error"))) << bare.toStdString();
  answer(QStringLiteral("roles"), R"({"data":[1]})");
  EXPECT_TRUE(failureOf(source.fetchAllTypes()).contains(QLatin1String("type error")));
}

TEST_F(AccessTypeSourceTest, RecordsReadByTheirRulesOrFailTheWholeCall) {
  struct Case {
    const char* call;
    QByteArray body;
    const char* failure;  // empty: it reads
  };
  const std::vector<Case> cases = {
      {"roles", R"({"data":[{"id":4,"name":"Bar","extra":true}]})", ""},
      {"roles", R"({"data":[{"id":"4","name":"Bar"}]})", R"(Invalid json format: {"id":"4","name":"Bar"})"},
      {"roles", R"({"data":[{"id":4.0,"name":"Bar"}]})", R"(Invalid json format: )"},
      {"permissions", R"([{"id":3.0,"name":"G","children":[{"id":31.7,"name":"A","permission_key":"a"}]}])", ""},
      {"permissions", R"([{"id":3,"name":"G","children":[{"id":31,"name":"A"}]}])", "permission_key"},
      {"role/5/permissions", R"([{"id":3.0,"name":"G","children":[]}])", R"(Invalid json format: {"id":3.0,)"},
      {"role/5/permissions", R"([{"id":3,"name":"G","children":[{"id":31,"name":"A","permission_key":"a"}]}])",
       R"(Invalid json format: {"id":31,"name":"A","permission_key":"a"})"},
      {"role/5/permissions",
       R"([{"id":3,"name":"G","children":[{"id":31,"name":"A","permission_key":"a","allow":null}]}])",
       "Invalid json format: "},
      {"role/5/permissions", R"([{"id":3,"name":"G","children":["a"]}])", "list of objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    const QString call = QString::fromUtf8(c.call);
    answer(call, c.body);
    QString failure;
    if (call == QLatin1String("roles")) {
      failure = failureOf(source.fetchAllTypes());
    } else if (call == QLatin1String("permissions")) {
      failure = failureOf(source.fetchPermissions());
    } else {
      failure = failureOf(source.fetchAccessTypePermissions({5}));
    }
    if (*c.failure == '\0') {
      EXPECT_EQ(failure, QStringLiteral("(no failure)"));
    } else {
      EXPECT_TRUE(failure.contains(QString::fromUtf8(c.failure))) << failure.toStdString();
    }
  }
  answer(QStringLiteral("roles"), R"({"data":[{"id":4,"name":"Bar","extra":true}]})");
  const std::vector<PartnerAccessType> read = run(source.fetchAllTypes());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].toString(), QStringLiteral("PartnerAccessType(id: 4, name: Bar)"));
  answer(QStringLiteral("permissions"), R"([{"id":3.0,"name":"G","children":[{"id":31.7,"name":"A","permission_key":"a"}]}])");
  const std::vector<PartnerAccessGroupDto> catalogue = run(source.fetchPermissions());
  EXPECT_EQ(catalogue[0].id, 3);
  EXPECT_EQ(catalogue[0].children[0].id, 31);
}

TEST_F(AccessTypeSourceTest, WithoutAStoredTokenNothingIsSentAndARejectedOneFailsAsAuthorization) {
  run(SharedDB::instance().remove(QStringLiteral("authentication.partner.token")));
  EXPECT_EQ(failureOf(source.fetchAllTypes()), QStringLiteral("Exception: Partner token is not available"));
  EXPECT_EQ(failureOf(source.deleteAccessType({1})), QStringLiteral("Exception: Partner token is not available"));
  EXPECT_TRUE(roleRequests().isEmpty());

  setPref(QStringLiteral("authentication.partner.token"), QStringLiteral("partner-1-revoked"));
  EXPECT_EQ(failureOf(source.fetchAllTypes()), QStringLiteral("Exception: Authorization failed"));
}

}  // namespace
