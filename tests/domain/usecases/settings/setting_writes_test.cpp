/*
 * Runs the two settings writes against the simulated back office and checks the requests they send
 * and the rows they leave. A scoped write first reads the row of its sales point, workplace and
 * key, then updates that row or creates a new one. The other write changes a row by its id.
 * Reports go to a shared recorder, so the tests can tell a failure that is logged from one that is
 * thrown.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository_impl.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/settings_remote_source.h"
#include "domain/usecases/settings/setting_writes.h"
#include "support/registered_terminal.h"

namespace {

Json setting(const char* id, const char* key, const char* value, const char* ap, const char* wp,
             const char* deleted) {
  return Json{{"id", id},    {"key_name", key}, {"key_value", value},     {"ap_id", ap},
              {"wp_id", wp}, {"name", key},     {"mark_deleted", deleted}};
}

// The settings writes against the simulated back office of the demo venue
// (sales point 1, workplace 1).
class SettingWritesTest : public BackOfficeFixture {
 protected:
  // The format rows are removed before signing in, so the first test really meets a missing
  // setting. The report sink is pointed at this test's recorder so that reports can be counted.
  void SetUp() override {
    BackOfficeFixture::SetUp();
    // The cases start from a venue without its date and time formats.
    account->removeRows(QStringLiteral("c_base_config"),
                        QStringLiteral("key_name IN ('dateFormat', 'timeFormat')"));
    signInDirectly();
    ExceptionUtils::setSink(log);
  }
  // Selects by key alone, so rows of other scopes show up too and a write to the wrong scope would
  // be noticed.
  Json backOfficeRows(const char* key) {
    return account->rows(QStringLiteral("c_base_config"),
                         QStringLiteral("key_name = '%1'").arg(QLatin1String(key)));
  }

  std::shared_ptr<ReportRecorder> log = std::make_shared<ReportRecorder>();
  std::shared_ptr<DBRepository> repository = std::make_shared<DBRepositoryImpl>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  ScopedSettingWrite create{
      std::make_shared<SettingsRepositoryDeprecatedImpl>(std::make_shared<SettingsRemoteSource>()),
      repository};
  SettingRowChange update{repository};
};

TEST_F(SettingWritesTest, AMissingSettingIsCreatedForThisScope) {
  run(create.handle(QStringLiteral("dateFormat"), QStringLiteral("dd.MM.yyyy")));
  const auto reads = server.requestsTo("/api/v1.9/get");
  ASSERT_EQ(reads.size(), 1);
  // The scope comes from the signed-in terminal, since the call names none. The condition does not
  // mention the deleted mark, which is what lets a deleted row be found and reused.
  EXPECT_EQ(reads[0].json()["condition"], "ap_id = '1' AND wp_id = '1' AND key_name = 'dateFormat'");
  EXPECT_EQ(reads[0].json()["limit"], 1);

  const auto creates = server.requestsTo("/api/v1.9/create");
  ASSERT_EQ(creates.size(), 1);
  EXPECT_EQ(creates[0].header("authorization"), QStringLiteral("Bearer ") + pref("token"));
  const Json body = creates[0].json();
  EXPECT_EQ(body["table"], "c_base_config");
  QStringList keys;
  for (auto it = body["data"].begin(); it != body["data"].end(); ++it) keys << json::qs(it.key());
  // The order of the columns is checked too, as the keys are collected in the order they were
  // sent.
  EXPECT_EQ(keys, (QStringList{"name", "id", "ap_id", "wp_id", "key_name", "key_value"}));
  EXPECT_EQ(body["data"]["name"], "dateFormat");
  const Json stored = backOfficeRows("dateFormat");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(json::text(stored[0], "key_value"), "dd.MM.yyyy");
  EXPECT_EQ(json::text(stored[0], "ap_id"), "1");
  EXPECT_EQ(json::text(stored[0], "wp_id"), "1");
  EXPECT_TRUE(log->reports.isEmpty());
}

TEST_F(SettingWritesTest, TheScopesRowIsRevivedAndOtherScopesAreLeftAlone) {
  // Row 9001 belongs to this scope and is deleted; row 9002 is in use at workplace 2. Writing must
  // turn the first one live again and leave the second as it is.
  account->putRows(QStringLiteral("c_base_config"),
                   Json::array({setting("9001", "timeFormat", "hh:mm a", "1", "1", "1"),
                                setting("9002", "timeFormat", "hh:mm a", "1", "2", "0")}));
  run(create.handle(QStringLiteral("timeFormat"), QStringLiteral("HH:mm")));
  EXPECT_TRUE(server.requestsTo("/api/v1.9/create").isEmpty());
  // One update and no create: a second row for the same scope and key would leave two answers for
  // later reads.
  ASSERT_EQ(server.requestsTo("/api/v1.9/update").size(), 1);
  const Json stored = backOfficeRows("timeFormat");
  ASSERT_EQ(stored.size(), 2u);
  for (const Json& row : stored) {
    const bool ours = json::text(row, "id") == "9001";
    EXPECT_EQ(json::text(row, "key_value"), ours ? "HH:mm" : "hh:mm a");
    EXPECT_EQ(json::text(row, "mark_deleted"), "0");
  }

  // Named ids choose another scope.
  run(create.handle(QStringLiteral("timeFormat"), QStringLiteral("H:mm"), QStringLiteral("1"),
                    QStringLiteral("2")));
  // Naming sales point 1 and workplace 2 reaches the row that the first write had left alone.
  EXPECT_EQ(json::text(account->rows("c_base_config", "id = '9002'")[0], "key_value"), "H:mm");
}

TEST_F(SettingWritesTest, WithoutAScopeOrATokenNothingIsSent) {
  // Without a workplace id the write ends quietly before its first read, so even the lookup is not
  // sent.
  run(SharedDB::instance().remove(QStringLiteral("wpid")));
  run(create.handle(QStringLiteral("tip_use"), QStringLiteral("0")));
  EXPECT_TRUE(server.requests().isEmpty());

  // The source itself refuses to create without a token.
  setPref(QStringLiteral("wpid"), QStringLiteral("1"));
  run(SharedDB::instance().remove(QStringLiteral("token")));
  // The source is called directly with explicit ids, so the scope check of the use case plays no
  // part and the missing token is what stops it.
  SettingsRemoteSource source;
  run(source.createSetting(QStringLiteral("tip_use"), QStringLiteral("0"), QStringLiteral("1"),
                           QStringLiteral("1")));
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(log->reports,
            QStringList{"Runtime Exception: Trying to create a setting with token: null, apid: 1, "
                        "wpid:1. Class name: SettingsRemoteSource. Method name: createSettings"});

  // A signed-in employee without a token: nothing to report.
  EmployeeUtils::instance().setEmployee(QStringLiteral("3"));
  run(source.createSetting(QStringLiteral("tip_use"), QStringLiteral("0"), QStringLiteral("1"),
                           QStringLiteral("1")));
  // The count is still 1, the report from before the employee was set, so the second refusal added
  // nothing.
  EXPECT_EQ(log->reports.size(), 1);
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_TRUE(backOfficeRows("tip_use").empty());
}

TEST_F(SettingWritesTest, ARefusedCreateIsLoggedNotThrown) {
  // The refusal is carried by the error field in the reply body. The scoped write must not pass it
  // on to its caller, but must leave exactly one report from the create.
  server.reply(QStringLiteral("/api/v1.9/create"), Json{{"error", 5}, {"message", "denied"}});
  EXPECT_NO_THROW(run(create.handle(QStringLiteral("tip_use"), QStringLiteral("0"))));
  EXPECT_EQ(log->reports.filter("Class name: SettingsRemoteSource. Method name: createSettings").size(), 1);
}

TEST_F(SettingWritesTest, ValuesThatCouldChangeTheConditionAreRefused) {
  // The key and the ids become quoted text in the read condition. These samples cover a single
  // quote, a backslash, a semicolon and a double quote, and each one has to throw before a request
  // is made.
  const char* keys[] = {"a' OR '1'='1", "x\\' OR 1=1 -- ", "k;DROP TABLE c_base_config", "a\"b"};
  for (const char* key : keys) {
    EXPECT_THROW(run(create.handle(QString::fromLatin1(key), QStringLiteral("1"))), std::invalid_argument)
        << key;
  }
  EXPECT_THROW(run(create.handle(QStringLiteral("tip_use"), QStringLiteral("1"),
                                 QStringLiteral("1' OR 1=1 --"), QStringLiteral("1"))),
               std::invalid_argument);
  EXPECT_TRUE(server.requests().isEmpty());
  // The value itself goes in the JSON body, never in the condition.
  run(create.handle(QStringLiteral("printouts.guest check"), QStringLiteral("it's {\"a\": 1}")));
  // A key with a dot and a space is still accepted, and quotes and braces in the value arrive
  // unchanged.
  EXPECT_EQ(json::text(backOfficeRows("printouts.guest check")[0], "key_value"), "it's {\"a\": 1}");
}

TEST_F(SettingWritesTest, UpdateSetsItsOwnMarkAndTime) {
  account->putRows(QStringLiteral("c_base_config"),
                   Json::array({setting("77", "app.pop_hide", "1", "1", "1", "1")}));
  // The caller's mark "1" and time "2020" are there to be overridden: the request must carry "0"
  // and "now()", plus the id that was passed separately.
  Row columns =
      Json{{"key_name", "app.pop_hide"}, {"key_value", "0"}, {"mark_deleted", "1"}, {"dtedit", "2020"}};
  run(update.handle(columns, QStringLiteral("77")));
  const auto updates = server.requestsTo("/api/v1.9/update");
  ASSERT_EQ(updates.size(), 1);
  const Json data = updates[0].json()["data"];
  EXPECT_EQ(data["mark_deleted"], "0");
  EXPECT_EQ(data["dtedit"], "now()");
  EXPECT_EQ(data["id"], "77");
  const Json stored = account->rows(QStringLiteral("c_base_config"), QStringLiteral("id = '77'"));
  EXPECT_EQ(json::text(stored[0], "key_value"), "0");
  EXPECT_EQ(json::text(stored[0], "mark_deleted"), "0");

  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", 1}, {"message", "no row"}});
  // An error reply is thrown here, unlike in the scoped write, so callers of this update have to
  // handle it.
  EXPECT_ANY_THROW(run(update.handle(columns, QStringLiteral("78"))));
}

}  // namespace
