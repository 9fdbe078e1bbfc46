#include <gtest/gtest.h>

#include "data/db/shared_db.h"
#include "data/models/partner_portal_employee.h"
#include "data/repositories/partner_portal_employees_repository.h"
#include "data/sources/remote/partner_portal_employee_source.h"
#include "data/sources/remote/remote_db.h"
#include "support/back_office_fixture.h"
#include "support/failure_text.h"

namespace {

QString employeeCallPath(const QString& call) { return QStringLiteral("/api/v1.9/partner/subaccess/") + call; }

// The demo partner signed in, with its employees 101 (Managers), 102
// (Support) and 103 (an access type the partner no longer has).
class EmployeeSourceTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
  }

  void answer(const QString& call, QByteArray body) {
    server.on(employeeCallPath(call), [body](const RecordedRequest&) {
      ScriptedReply reply;
      reply.body = body;
      return reply;
    });
  }
  // "METHOD tail body" of every employee request since the last call.
  QStringList takeSent() {
    QStringList sent;
    const QList<RecordedRequest> all = server.requests();
    for (qsizetype i = seen_; i < all.size(); ++i) {
      const qsizetype at = all[i].path.indexOf(QLatin1String("/subaccess/"));
      if (at < 0) continue;
      QString line = all[i].method + QLatin1Char(' ') + all[i].path.mid(at + 11);
      if (!all[i].body.isEmpty()) line += QLatin1Char(' ') + QString::fromUtf8(all[i].body);
      sent << line;
    }
    seen_ = all.size();
    return sent;
  }

  std::shared_ptr<PartnerEmployeesRemoteSource> source = std::make_shared<PartnerEmployeesRemoteSource>(&RemoteDB::shared);
  PartnerEmployeesRepositoryImpl repository{source};
  qsizetype seen_ = 0;
};

TEST_F(EmployeeSourceTest, EveryCallGoesWithItsMethodPathBodyAndToken) {
  const std::vector<PartnerEmployee> employees = run(source->fetchAll());
  ASSERT_EQ(employees.size(), 3u);
  EXPECT_EQ(employees[0].toString(),
            QStringLiteral("PartnerEmployee(id: 101, email: mia.chen@demo.velmar.test, phone: +1 555 201 3344, "
                           "accessType: PartnerAccessType(id: 1, name: Managers))"));
  EXPECT_EQ(employees[2].accessType.name, QStringLiteral("Former auditors"));
  run(source->invite({QStringLiteral("new@demo.velmar.test"), QStringLiteral("+1 555 123 4567"), {2, "Support"}}));
  run(source->setRole(102, 3));
  run(source->revoke(101));
  EXPECT_EQ(takeSent(), (QStringList{
                            "GET list",
                            R"(POST invite {"email":"new@demo.velmar.test","phone":"+1 555 123 4567","role_id":2})",
                            R"(POST set-role {"user_id":102,"role_id":3})",
                            R"(POST revoke {"user_id":101})",
                        }));
  for (const RecordedRequest& r : server.requests()) {
    if (r.path.contains(QLatin1String("/subaccess/")))
      EXPECT_TRUE(r.header(QStringLiteral("authorization")).startsWith(QLatin1String("Bearer partner-1-")));
  }
  // The back office kept all three.
  const std::vector<PartnerEmployee> after = run(source->fetchAll());
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].id, 102);
  EXPECT_EQ(after[0].accessType.name, QStringLiteral("Sales"));
  EXPECT_EQ(after[2].email, QStringLiteral("new@demo.velmar.test"));
}

TEST_F(EmployeeSourceTest, AReplyOfTheWrongShapeFailsNamingWhatFailed) {
  struct Case {
    const char* call;
    QByteArray body;
    std::function<QCoro::Task<>(PartnerEmployeesRemoteSource&)> send;
    const char* failure;
  };
  auto list = [](PartnerEmployeesRemoteSource& s) -> QCoro::Task<> { co_await s.fetchAll(); };
  auto invite = [](PartnerEmployeesRemoteSource& s) -> QCoro::Task<> { co_await s.invite({}); };
  auto revoke = [](PartnerEmployeesRemoteSource& s) -> QCoro::Task<> { co_await s.revoke(5); };
  auto setRole = [](PartnerEmployeesRemoteSource& s) -> QCoro::Task<> { co_await s.setRole(5, 1); };
  const std::vector<Case> cases = {
      {"list", R"({"data":[]})", list, "(no failure)"},
      {"list", R"({"data":null})", list, "Exception: Failed to load partner employees: null"},
      {"list", R"({"items":[]})", list, "Exception: Failed to load partner employees: null"},
      {"list", R"({"error":"Forbidden"})", list, "Exception: Failed to load partner employees: Forbidden"},
      {"invite", R"({"data":{"message":"success"}})", invite, "(no failure)"},
      {"invite", R"({"data":{"message":"Success"}})", invite, "Exception: Failed to invite partner employee: null"},
      {"invite", R"({"message":"success","error":"Taken"})", invite,
       "Exception: Failed to invite partner employee: Taken"},
      {"revoke", R"({"data":{"message":"success"}})", revoke, "(no failure)"},
      {"revoke", R"({"data":"success"})", revoke, "Exception: Failed to revoke partner employee: null"},
      {"set-role", R"({"data":{"message":"success"}})", setRole, "(no failure)"},
      {"set-role", R"({"data":{},"error":"No role"})", setRole,
       "Exception: Failed to change employee access type: No role"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    answer(QString::fromUtf8(c.call), c.body);
    EXPECT_EQ(failureOf(c.send(*source)), QString::fromUtf8(c.failure));
  }
}

TEST_F(EmployeeSourceTest, OneEmployeeThatBreaksTheRulesFailsTheWholeList) {
  const QByteArray good = R"({"user_id":1,"email":"a@b.c","phone":"+1","role":{"id":2,"name":"R"}})";
  struct Case {
    QByteArray second;  // beside a good employee
    const char* failure;  // empty: the list reads
  };
  const std::vector<Case> cases = {
      {R"({"user_id":2,"email":"x","phone":"y","role":{"id":3,"name":"S","level":1},"name":"extra"})", ""},
      {R"({"user_id":7.0,"email":"x","phone":"y","role":{"id":3,"name":"S"}})",
       R"(Invalid json format: {"user_id":7.0,)"},
      {R"({"user_id":7,"email":"x","phone":null,"role":{"id":3,"name":"S"}})",
       R"(Invalid json format: {"user_id":7,"email":"x","phone":null)"},
      {R"({"user_id":7,"email":"x","phone":"y","role":null})", "Invalid json format: "},
      {R"({"user_id":7,"email":"x","phone":"y","role":{"id":3}})", R"(Invalid json format: {"user_id":7,)"},
      {R"({"user_id":7,"email":"x","phone":"y","role":{"id":"3","name":"S"}})", "Invalid json format: "},
      {R"({"user_id":7,"phone":"y","role":{"id":3,"name":"S"}})", "Invalid json format: "},
      {R"("someone")", "type error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second.toStdString());
    answer(QStringLiteral("list"), "{\"data\":[" + good + "," + c.second + "]}");
    const QString failure = failureOf(source->fetchAll());
    if (*c.failure == '\0') {
      EXPECT_EQ(failure, QStringLiteral("(no failure)"));
    } else {
      EXPECT_TRUE(failure.contains(QString::fromUtf8(c.failure))) << failure.toStdString();
    }
  }
  answer(QStringLiteral("list"), R"([{"user_id":1}])");
  EXPECT_TRUE(failureOf(source->fetchAll()).contains(QLatin1String("type error")));
}

TEST_F(EmployeeSourceTest, WithoutAStoredTokenNothingIsSentAndARejectedOneFailsAsAuthorization) {
  run(SharedDB::instance().remove(QStringLiteral("authentication.partner.token")));
  EXPECT_EQ(failureOf(source->fetchAll()), QStringLiteral("Exception: Partner token is not available"));
  EXPECT_EQ(failureOf(source->revoke(101)), QStringLiteral("Exception: Partner token is not available"));
  EXPECT_TRUE(takeSent().isEmpty());

  setPref(QStringLiteral("authentication.partner.token"), QStringLiteral("partner-1-revoked"));
  EXPECT_EQ(failureOf(source->fetchAll()), QStringLiteral("Exception: Authorization failed"));
}

TEST_F(EmployeeSourceTest, OneEmployeeIsTheFirstOfTheListWithItsId) {
  answer(QStringLiteral("list"), R"({"data":[{"user_id":5,"email":"first","phone":"1","role":{"id":1,"name":"R"}},)"
                                 R"({"user_id":5,"email":"second","phone":"2","role":{"id":1,"name":"R"}}]})");
  EXPECT_EQ(run(repository.fetch(5)).email, QStringLiteral("first"));
  EXPECT_TRUE(failureOf(repository.fetch(6)).contains(QLatin1String("No element")));
  EXPECT_EQ(takeSent(), (QStringList{"GET list", "GET list"}));
}

TEST_F(EmployeeSourceTest, AChangeOfAccessTypeIsReadBackAndStandsWhenTheReadFails) {
  const PartnerEmployeeUpdate update = run(repository.updateAccessType(102, {3, QStringLiteral("Sales")}));
  ASSERT_TRUE(update.employee);
  EXPECT_EQ(update.employee->accessType.name, QStringLiteral("Sales"));
  EXPECT_EQ(takeSent(), (QStringList{R"(POST set-role {"user_id":102,"role_id":3})", "GET list"}));

  answer(QStringLiteral("list"), R"({"error":"Busy"})");
  const PartnerEmployeeUpdate unread = run(repository.updateAccessType(101, {2, QStringLiteral("Support")}));
  EXPECT_FALSE(unread.employee);
  ASSERT_TRUE(unread.readFailure);
  try {
    std::rethrow_exception(unread.readFailure);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Exception: Failed to load partner employees: Busy");
  }
  // A refused change is a failure, and nothing is read after it.
  answer(QStringLiteral("set-role"), R"({"error":"No role"})");
  EXPECT_EQ(failureOf(repository.updateAccessType(101, {9, {}})),
            QStringLiteral("Exception: Failed to change employee access type: No role"));
  takeSent();
  EXPECT_EQ(failureOf(repository.remove(555)), QStringLiteral("Exception: Failed to revoke partner employee: Employee not found"));
  EXPECT_EQ(takeSent(), QStringList{R"(POST revoke {"user_id":555})"});
}

}  // namespace
