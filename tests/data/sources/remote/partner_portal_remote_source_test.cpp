#include <gtest/gtest.h>

#include "core/storage/preference_store.h"
#include "data/db/dio_client.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/session_reset.h"
#include "support/back_office_fixture.h"
#include "support/failure_text.h"

namespace {

const QString kClientPartnerToken = QStringLiteral("authentication.partner.token");

QString clientPartnerPath(const char* call) { return QStringLiteral("/api/v1.9/partner/") + QLatin1String(call); }

// A partner signed in to the demo's partner tree.
class PartnerClientTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    token = account->issuePartnerToken();
    setPref(kClientPartnerToken, token);
  }

  RecordedRequest lastTo(const char* call) const {
    const QList<RecordedRequest> sent = server.requestsTo(clientPartnerPath(call));
    EXPECT_FALSE(sent.isEmpty()) << call;
    return sent.isEmpty() ? RecordedRequest{} : sent.last();
  }
  int partnerRequests() const {
    int count = 0;
    for (const RecordedRequest& request : server.requests()) count += request.path.contains(QLatin1String("/partner/"));
    return count;
  }
  void answer(const char* call, QByteArray body, int status = 200) {
    server.on(clientPartnerPath(call), [body, status](const RecordedRequest&) {
      ScriptedReply reply;
      reply.status = status;
      reply.body = body;
      return reply;
    });
  }

  PartnerDataSourceImpl api{&RemoteDB::shared};
  QString token;
};

TEST_F(PartnerClientTest, ReadsWithoutAnIdSendNoBodyAndWithOneSendOnlyTheId) {
  struct Case {
    const char* call;
    std::function<QCoro::Task<>(PartnerDataSourceImpl&, std::optional<PartnerId>)> send;
  };
  const std::vector<Case> cases = {
      {"info", [](PartnerDataSourceImpl& a, std::optional<PartnerId> id) -> QCoro::Task<> { co_await a.fetchPartnerInfo(id); }},
      {"subpartners",
       [](PartnerDataSourceImpl& a, std::optional<PartnerId> id) -> QCoro::Task<> { co_await a.fetchSubpartners(id); }},
      {"accounts",
       [](PartnerDataSourceImpl& a, std::optional<PartnerId> id) -> QCoro::Task<> { co_await a.fetchPartnerAccounts(id); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    run(c.send(api, std::nullopt));
    const RecordedRequest bare = lastTo(c.call);
    EXPECT_EQ(bare.method, "POST");
    EXPECT_TRUE(bare.body.isEmpty());
    EXPECT_TRUE(bare.header(QStringLiteral("content-type")).isEmpty());
    EXPECT_EQ(bare.header(QStringLiteral("authorization")), QStringLiteral("Bearer ") + token);
    run(c.send(api, 2));
    EXPECT_EQ(lastTo(c.call).body, R"({"partner_id":2})");
  }
}

TEST_F(PartnerClientTest, TheTokenIsReadAfreshFromTheStoreForEveryCall) {
  run(api.fetchPartnerInfo(std::nullopt));
  // Another writer of the store (the sign-in, another process) replaces it.
  const QString replaced = account->issuePartnerToken(2);
  PreferenceStore::instance().set(kClientPartnerToken, json::utf8(replaced));
  const PartnerInfoDto info = run(api.fetchPartnerInfo(std::nullopt));
  EXPECT_EQ(info.id, 2);
  EXPECT_EQ(lastTo("info").header(QStringLiteral("authorization")), QStringLiteral("Bearer ") + replaced);
}

TEST_F(PartnerClientTest, WithoutAStoredTokenNothingIsSent) {
  run(SharedDB::instance().remove(kClientPartnerToken));
  const std::vector<std::pair<const char*, std::function<QCoro::Task<>()>>> calls = {
      {"info", [this]() -> QCoro::Task<> { co_await api.fetchPartnerInfo(std::nullopt); }},
      {"tree", [this]() -> QCoro::Task<> { co_await api.fetchPartnersTree(); }},
      {"register", [this]() -> QCoro::Task<> { co_await api.registerPartner({}); }},
      {"remove", [this]() -> QCoro::Task<> { co_await api.removeSubPartner(2); }},
  };
  for (const auto& [name, call] : calls) {
    EXPECT_EQ(failureOf(call()), QStringLiteral("Exception: Partner token is not available")) << name;
  }
  EXPECT_EQ(partnerRequests(), 0);
}

TEST_F(PartnerClientTest, WritesSendTheirKeysInTheBackOfficesOrder) {
  UpdatePartnerFormDto sub;
  sub.id = 4;
  sub.fio = QStringLiteral("Alex Kim");
  sub.dba = QStringLiteral("Cafes");
  sub.timezone = QStringLiteral("UTC");
  sub.details = QStringLiteral("d");
  sub.valuteId = 2;
  sub.cityId = 100;
  sub.zipcode = QStringLiteral("10001");
  sub.password = QStringLiteral("pw");
  const UpdatedPartnerInfoDto updated = run(api.updateSubpartner(sub));
  EXPECT_EQ(updated.dba, QStringLiteral("Cafes"));
  EXPECT_EQ(lastTo("subpartner/update").body,
            R"({"id":4,"fio":"Alex Kim","dba":"Cafes","timezone":"UTC","details":"d","valute_id":2,"city_id":100,)"
            R"("zipcode":"10001","password":"pw"})");

  PartnerRegistrationFormDto created;
  created.username = QStringLiteral("new.partner");
  created.password = QStringLiteral("secret");
  created.parentPartnerId = 3;
  run(api.registerPartner(created));
  EXPECT_EQ(lastTo("registration").body,
            R"({"username":"new.partner","password":"secret","phone":"","email":"","fio":"","dba":"",)"
            R"("timezone":"","city_id":0,"valute_id":0,"zipcode":"","parent_partner_id":3,"details":""})");

  run(api.reassignPartner(3, 4));
  EXPECT_EQ(lastTo("subpartner/reassign").body, R"({"partner_id":4,"to_partner_id":3})");
  run(api.reassignAccount(2, 11));
  EXPECT_EQ(lastTo("account/reassign").body, R"({"account_id":11,"to_partner_id":2})");
  UpdateMerchantInfoDto merchant{11, QStringLiteral("Lee"), QStringLiteral("UTC"), 100, 1, 5681, QStringLiteral("n")};
  EXPECT_EQ(run(api.updateMerchantInfo(merchant)).accountInfo, QStringLiteral("n"));
  EXPECT_EQ(lastTo("account/update").body,
            R"({"id":11,"fio":"Lee","timezone":"UTC","city_id":100,"region_id":1,"country_id":5681,"account_info":"n"})");
}

TEST_F(PartnerClientTest, AReplyOfTheWrongShapeOrStatusFailsWithWhatFailedAndTheServersMessage) {
  struct Case {
    const char* call;
    QByteArray body;
    int status;
    std::function<QCoro::Task<>(PartnerDataSourceImpl&)> send;
    const char* failure;
  };
  auto subs = [](PartnerDataSourceImpl& a) -> QCoro::Task<> { co_await a.fetchSubpartners(std::nullopt); };
  auto info = [](PartnerDataSourceImpl& a) -> QCoro::Task<> { co_await a.fetchPartnerInfo(std::nullopt); };
  const std::vector<Case> cases = {
      {"subpartners", "{}", 200, subs, "Exception: Failed to load subpartners: null"},
      {"subpartners", R"({"message":"busy"})", 200, subs, "Exception: Failed to load subpartners: busy"},
      {"subpartners", "[]", 202, subs, "Exception: Failed to load subpartners: null"},
      {"info", R"([{"id":1}])", 200, info, "Exception: Failed to load partner info: null"},
      {"accounts", "", 200,
       [](PartnerDataSourceImpl& a) -> QCoro::Task<> { co_await a.fetchPartnerAccounts(std::nullopt); },
       "Exception: Failed to load partner accounts: null"},
      {"account/info", R"({"message":"gone"})", 201,
       [](PartnerDataSourceImpl& a) -> QCoro::Task<> { co_await a.fetchMerchantInfo(11); },
       "Exception: Failed to load merchant info: gone"},
      {"account/update", "[]", 200,
       [](PartnerDataSourceImpl& a) -> QCoro::Task<> { co_await a.updateMerchantInfo({}); },
       "Exception: Failed to update merchant info: null"},
      {"subpartner/remove", R"({"message":"owns merchants"})", 201,
       [](PartnerDataSourceImpl& a) -> QCoro::Task<> { co_await a.removeSubPartner(2); },
       "Exception: Failed to remove partner: owns merchants"},
      {"account/remove", "", 204,
       [](PartnerDataSourceImpl& a) -> QCoro::Task<> { co_await a.removeMerchant(11); },
       "Exception: Failed to remove merchant: null"},
      {"subpartner/reassign", R"({"message":"cycle"})", 201,
       [](PartnerDataSourceImpl& a) -> QCoro::Task<> { co_await a.reassignPartner(2, 3); },
       "Exception: Failed to update owner of partner: cycle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + c.body.toStdString());
    answer(c.call, c.body, c.status);
    EXPECT_EQ(failureOf(c.send(api)), QString::fromUtf8(c.failure));
    server.removeHandler(clientPartnerPath(c.call));
  }
}

TEST_F(PartnerClientTest, ARecordThatDoesNotReadFailsTheWholeCall) {
  struct Case {
    const char* call;
    QByteArray body;
    const char* named;
  };
  const std::vector<Case> cases = {
      // The second child's id is a text.
      {"subpartners",
       R"([{"id":2,"username":"a","parent_partner_id":1,"children":[{"id":"4","username":"b","parent_partner_id":2,"children":[]}]}])",
       "\"id\""},
      {"subpartners", R"([{"id":2,"username":"a","parent_partner_id":1}])", "\"children\""},
      {"accounts", R"([{"id":1,"username":"a","fio":"f","account_info":"","partner":{"id":1,"fio":"f","username":"u"}}])",
       "\"dba\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    answer(c.call, c.body);
    const QString failure = c.call == std::string("subpartners") ? failureOf(api.fetchSubpartners(std::nullopt))
                                                                  : failureOf(api.fetchPartnerAccounts(std::nullopt));
    EXPECT_TRUE(failure.contains(QLatin1String(c.named))) << failure.toStdString();
    server.removeHandler(clientPartnerPath(c.call));
  }
  // Ids may come as any number; they are truncated.
  answer("subpartners", R"([{"id":2.9,"username":"a","parent_partner_id":1,"children":[]}])");
  EXPECT_EQ(run(api.fetchSubpartners(std::nullopt)).at(0).id, 2);
}

struct SignOutWatch : ResetEventReceiver<AuthReset> {
  void receive(const AuthReset&) override { ++resets; }
  int resets = 0;
};

TEST_F(PartnerClientTest, ARejectedTokenSignsThePartnerOutAndFailsAsAuthorizationFailed) {
  auto watch = std::make_shared<SignOutWatch>();
  SessionReset::instance().attach<AuthReset>(watch);
  QStringList dialogs;
  QObject::connect(&SessionReset::instance(), &SessionReset::authenticationErrorDialogRequested,
                   [&](const QString&, const QString& message, const QString&) { dialogs << message; });
  answer("info", R"({"error":"103","message":"Token expired"})");
  EXPECT_EQ(failureOf(api.fetchPartnerInfo(std::nullopt)), QStringLiteral("Exception: Authorization failed"));
  // The sign-in's reset, which forgets the partner token, and the dialog.
  EXPECT_EQ(watch->resets, 1);
  EXPECT_EQ(dialogs, QStringList{QStringLiteral("Token expired")});
}

TEST_F(PartnerClientTest, RegisteringSucceedsUnlessTheServerSaysOtherwise) {
  struct Case {
    QByteArray body;
    int status;
    const char* failure;
  };
  const std::vector<Case> cases = {
      {R"({"message":"success"})", 200, "(no failure)"},
      {"{}", 200, "(no failure)"},
      {"", 200, "(no failure)"},
      {"[1]", 200, "(no failure)"},
      {R"({"message":"dup"})", 200, "Exception: Failed to register partner: dup"},
      {R"({"message":null})", 200, "Exception: Failed to register partner: null"},
      {R"({"message":"success"})", 201, R"(Exception: Failed to register partner: {"message":"success"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    answer("registration", c.body, c.status);
    EXPECT_EQ(failureOf(api.registerPartner({})), QString::fromUtf8(c.failure));
  }
}

TEST_F(PartnerClientTest, TheTreeHoldsEveryPartnerAndAccountBelowTheSignedInPartner) {
  const PartnersTree tree = run(api.fetchPartnersTree());
  EXPECT_TRUE(lastTo("info").body.isEmpty());
  EXPECT_TRUE(lastTo("all-subs").body.isEmpty());
  EXPECT_EQ(lastTo("all-subs").header(QStringLiteral("authorization")), QStringLiteral("Bearer ") + token);
  EXPECT_EQ(tree.root.partner.id, 1);
  EXPECT_FALSE(tree.root.partner.parentPartnerId.has_value());
  ASSERT_EQ(tree.root.children.size(), 2u);
  EXPECT_EQ(tree.root.children[0].partner.username, QStringLiteral("north.resellers"));
  ASSERT_EQ(tree.root.accounts.size(), 2u);
  EXPECT_EQ(tree.root.accounts[1].username, QStringLiteral("demo.office"));
  const PartnerNode* cafes = tree.findSubtree(4);
  ASSERT_NE(cafes, nullptr);
  EXPECT_TRUE(cafes->children.empty());
  ASSERT_EQ(cafes->accounts.size(), 1u);
  EXPECT_EQ(cafes->accounts[0].partnerId, 4);
  EXPECT_EQ(cafes->owner().dba, QStringLiteral("North Cafes"));
  EXPECT_EQ(tree.findSubtree(99), nullptr);
}

Json allPartner(qint64 id, std::vector<qint64> subs, std::vector<qint64> accounts) {
  Json partner = Json::object();
  partner["id"] = id;
  for (const char* key : {"username", "fio", "dba", "phone", "details"}) partner[key] = "x";
  partner["subpartners"] = subs;
  partner["accounts"] = accounts;
  return partner;
}

TEST_F(PartnerClientTest, ABrokenHierarchyFailsTheTreeNamingWhatIsMissing) {
  Json account = Json::object();
  account["id"] = 5;
  account["username"] = "m";
  account["fio"] = "f";
  account["account_info"] = "";
  account["partnerid"] = 7;
  struct Case {
    const char* name;
    Json partners;
    const char* failure;
  };
  const std::vector<Case> cases = {
      {"unknown sub-partner", Json::array({allPartner(1, {7, 42}, {}), allPartner(7, {}, {})}),
       "MerchantException$BuildTree$PartnerNotFount(targetPartnerId: null, missingPartnerId: 42)"},
      {"unknown account", Json::array({allPartner(1, {7}, {}), allPartner(7, {}, {5, 99})}),
       "MerchantException$BuildTree$AccountNotFount(targetPartnerId: 7, missingAccountId: 99)"},
      {"a partner that owns its owner", Json::array({allPartner(1, {7}, {}), allPartner(7, {1}, {})}),
       "MerchantException$BuildTree$PartnerNotFount(targetPartnerId: null, missingPartnerId: 1)"},
      {"signed-in partner missing", Json::array({allPartner(7, {}, {})}),
       "MerchantException$BuildTree$PartnerNotFount(targetPartnerId: null, missingPartnerId: 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json data = Json::object();
    data["partners"] = c.partners;
    data["accounts"] = Json::array({account});
    answer("all-subs", QByteArray::fromStdString(data.dump()));
    EXPECT_EQ(failureOf(api.fetchPartnersTree()), QString::fromUtf8(c.failure));
  }
}

TEST_F(PartnerClientTest, AnOwnerIsOptionalInTheFlatListButRequiredInTheProfile) {
  Json data = Json::object();
  data["partners"] = Json::array({allPartner(1, {}, {})});
  data["accounts"] = Json::array();
  answer("all-subs", QByteArray::fromStdString(data.dump()));
  const PartnersTree alone = run(api.fetchPartnersTree());
  EXPECT_TRUE(alone.root.children.empty());
  EXPECT_TRUE(alone.root.accounts.empty());

  Json info = account->partnerPortal()["partners"][0];
  info.erase("parent_partner_id");
  answer("info", QByteArray::fromStdString(info.dump()));
  EXPECT_TRUE(failureOf(api.fetchPartnerInfo(std::nullopt)).contains(QLatin1String("parent_partner_id")));
  // The flat list's own failures all read as a failed load of the accounts.
  answer("all-subs", R"({"message":"later"})", 201);
  server.removeHandler(clientPartnerPath("info"));
  EXPECT_TRUE(failureOf(api.fetchPartnersTree()).contains(QLatin1String("Failed to load partner accounts: later")));
}

}  // namespace
