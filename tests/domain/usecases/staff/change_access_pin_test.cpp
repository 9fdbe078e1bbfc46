/*
 * Runs the PIN change use case against a simulated back office and the local database, then
 * compares the reported outcome with what both stores hold. change() drives the use case, while
 * backOfficePin() and localPin() read the same column on either side, so a change that reached
 * just one of them shows up. The signed-in employee and the PIN lookup are shared state reached
 * through static accessors: the fixture sets and resets the first, and the test that alters the
 * second has to restore it.
 */
#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "core/utils/employee_utils.h"
#include "data/db/local_db.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/pin_encoding.h"
#include "domain/rights/rights_access.h"
#include "domain/usecases/staff/change_access_pin.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/registered_terminal.h"

namespace {

using PinChange = ChangeAccessPinResult::Outcome;

// The demo terminal with its employee table pulled from the simulated back
// office; Anna Berg (id "1", PIN 1111) is signed in. Employee "9" (PIN
// 5555) has been deleted.
class ChangeAccessPinTest : public RegisteredTerminal {
 protected:
  // The order matters: the deleted employee must be in the back office before the table sync, or
  // the local table would never hold that row. The base SetUp comes first because it provides the
  // account and server used here.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    // Employee 3's row serves as a template, so the new row has every column a real one has and
    // differs in just four of them.
    Json deleted = account->rows(QStringLiteral("s_employee"), QStringLiteral("id = '3'"));
    ASSERT_EQ(deleted.size(), 1u);
    deleted[0]["id"] = "9";
    deleted[0]["fio"] = "Old Hand";
    deleted[0]["mark_deleted"] = "1";
    deleted[0]["password"] = json::utf8(PinEncoding::encodePin(QStringLiteral("5555")));
    account->putRows(QStringLiteral("s_employee"), deleted);
    run(sl<SyncTable>()->handle(QStringLiteral("s_employee")));
    const Json anna = account->rows(QStringLiteral("s_employee"), QStringLiteral("id = '1'"));
    ASSERT_EQ(anna.size(), 1u);
    EmployeeUtils::instance().setEmployee(QStringLiteral("1"), anna[0]);
    // The sync above has already sent requests. Clearing them lets the tests count only what the
    // PIN change itself sends.
    server.clearRequests();
  }
  // The signed-in employee lives in a singleton, so without this reset it would carry over into
  // the next test.
  void TearDown() override {
    EmployeeUtils::instance().reset();
    RegisteredTerminal::TearDown();
  }

  ChangeAccessPinResult change(const char* current, const char* next) {
    ChangeAccessPinEvent event{QString::fromLatin1(current), QString::fromLatin1(next)};
    return run(sl<ChangeAccessPin>()->handle(event));
  }
  // Gives an empty string when the id has no row, as localPin() does, so a missing employee fails
  // a comparison instead of indexing into an empty list.
  QString backOfficePin(const char* id) {
    const Json rows =
        account->rows(QStringLiteral("s_employee"), QStringLiteral("id = '%1'").arg(QLatin1String(id)));
    return rows.empty() ? QString() : json::text(rows[0], "password");
  }
  QString localPin(const char* id) {
    const Rows rows = run(LocalDB::instance().rawQuery(
        QStringLiteral("SELECT password FROM s_employee WHERE id = ?"), Json::array({id})));
    return rows.empty() ? QString() : json::text(rows[0], "password");
  }
};

TEST_F(ChangeAccessPinTest, ANewPinIsStoredPulledAndAudited) {
  const ChangeAccessPinResult result = change("1111", "4321");
  ASSERT_EQ(result.outcome, PinChange::changed) << result.error.toStdString();
  const QString encoded = PinEncoding::encodePin(QStringLiteral("4321"));
  EXPECT_EQ(backOfficePin("1"), encoded);
  EXPECT_EQ(localPin("1"), encoded);

  const QList<RecordedRequest> updates = server.requestsTo(QStringLiteral("/api/v1.9/update"));
  ASSERT_EQ(updates.size(), 1);
  const Json body = updates[0].json();
  EXPECT_EQ(json::text(body, "table"), QStringLiteral("s_employee"));
  // Accepts the row either as the first element of a list or as a plain object, so the test does
  // not depend on how the request wraps it.
  const Json row = body["data"].is_array() ? body["data"][0] : body["data"];
  EXPECT_EQ(json::text(row, "id"), QStringLiteral("1"));
  // The edit time travels as the literal text now(), not as a clock value of the terminal.
  EXPECT_EQ(json::text(row, "dtedit"), QStringLiteral("now()"));
  EXPECT_EQ(json::text(row, "password"), encoded);
  // The whole row goes back, not only the PIN.
  EXPECT_EQ(json::text(row, "fio"), QStringLiteral("Anna Berg"));

  // The audit row is looked up in the back office account, so this also proves that it was
  // delivered. Its key_value column holds JSON as text, hence the second parse below.
  const Json audit = account->rows(QStringLiteral("r_table_details"),
                                   QStringLiteral("key_name = 'change_access_pin' AND table_row_id = '1'"));
  ASSERT_EQ(audit.size(), 1u);
  const Json value = Json::parse(json::text(audit[0], "key_value").toStdString());
  EXPECT_EQ(json::text(value, "reason"), QStringLiteral("Anna Berg changed his access pin"));
  EXPECT_EQ(json::text(audit[0], "table_name"), QStringLiteral("s_employee"));
}

TEST_F(ChangeAccessPinTest, RefusalsChangeNothing) {
  // The last three cases give the right current PIN, so they get past that check and fail on the
  // new PIN alone. As a number 01111 equals 1111, so that case would slip through if PINs were
  // compared by value instead of as text.
  const struct {
    const char* name;
    const char* current;
    const char* next;
    PinChange outcome;
  } cases[] = {
      {"wrong current PIN", "2222", "4321", PinChange::wrongCurrentPin},
      {"current PIN with a leading zero", "01111", "4321", PinChange::wrongCurrentPin},
      {"another employee's PIN", "1111", "2222", PinChange::occupied},
      {"a deleted employee's PIN", "1111", "5555", PinChange::occupied},
      {"the own PIN again", "1111", "1111", PinChange::occupied},
  };
  // Read once, before the loop: a change slipping through in one case would also show in the cases
  // after it.
  const QString before = backOfficePin("1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(change(c.current, c.next).outcome, c.outcome);
    EXPECT_EQ(backOfficePin("1"), before);
    EXPECT_EQ(localPin("1"), before);
  }
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty());
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/create")).isEmpty());
}

// A client terminal of a venue server holds no PIN hashes: the shared PIN
// check, which asks the server, says whose the current and the new PIN are.
TEST_F(ChangeAccessPinTest, WithoutHashesHereThePinCheckDecides) {
  // Only the local hashes go; the back office keeps its own, so backOfficePin() still works at the
  // end of this test.
  run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE s_employee SET password = NULL")));
  QStringList asked;
  RightsAccess::pinLookup().setServerCheck(
      [&asked](QString pin, bool) -> QCoro::Task<std::optional<PinMatch>> {
        asked << pin;
        // A PIN that belongs to nobody gets a default PinMatch, not an empty optional. The change
        // takes that answer as a wrong PIN for 9999 and as a free one for 4321.
        PinMatch match;
        if (pin == QLatin1String("1111") || pin == QLatin1String("2222")) {
          match.kind = PinMatch::Kind::one;
          match.employee = SEmployee();
          match.employee->id = pin == QLatin1String("1111") ? QStringLiteral("1") : QStringLiteral("2");
        }
        co_return match;
      });
  // Only the last case writes, so the three before it all run against Anna's unchanged PIN.
  const struct {
    const char* current;
    const char* next;
    PinChange outcome;
  } cases[] = {
      {"2222", "4321", PinChange::wrongCurrentPin},  // another employee's
      {"9999", "4321", PinChange::wrongCurrentPin},
      {"1111", "2222", PinChange::occupied},
      {"1111", "4321", PinChange::changed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current + std::string(" -> ") + c.next);
    // The expected list below has 1111 and 2222 twice, so each case must ask again instead of
    // reusing an earlier answer. The server check itself has to survive this reset.
    RightsAccess::pinLookup().reset();
    EXPECT_EQ(change(c.current, c.next).outcome, c.outcome);
  }
  // The order shows where a change stops: 2222 and 9999 fail as current PINs, so 4321 is not asked
  // about. The last two cases ask for the current PIN first and then the new one.
  EXPECT_EQ(asked, (QStringList{"2222", "9999", "1111", "2222", "1111", "4321"}));
  EXPECT_EQ(backOfficePin("1"), PinEncoding::encodePin(QStringLiteral("4321")));
  // The check holds a reference to the local list asked, so it must be gone before this test
  // returns.
  RightsAccess::pinLookup().setServerCheck({});
}

// The back office refusing the new PIN fails the change with its reason:
// the employee must not be told of a PIN that was never stored.
TEST_F(ChangeAccessPinTest, APinTheBackOfficeRefusesIsNoChange) {
  const QString before = backOfficePin("1");
  // The refusal arrives as an error code and message inside the reply body, so the change has to
  // read the body to notice it.
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", 5}, {"message", "bad row"}});
  const ChangeAccessPinResult result = change("1111", "4321");
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  EXPECT_EQ(result.outcome, PinChange::failed);
  EXPECT_TRUE(result.error.contains(QStringLiteral("bad row"))) << result.error.toStdString();
  EXPECT_EQ(backOfficePin("1"), before);
  // The local copy must not run ahead of the back office: with 4321 stored only here, the two
  // would disagree about Anna's PIN.
  EXPECT_EQ(localPin("1"), before);
  EXPECT_TRUE(account->rows(QStringLiteral("r_table_details"),
                            QStringLiteral("key_name = 'change_access_pin' AND table_row_id = '1'"))
                  .empty());
}

TEST_F(ChangeAccessPinTest, WithoutASignedInEmployeeItFailsWithItsReason) {
  // Undoes the sign-in done by SetUp.
  EmployeeUtils::instance().reset();
  const ChangeAccessPinResult result = change("1111", "4321");
  EXPECT_EQ(result.outcome, PinChange::failed);
  EXPECT_TRUE(result.error.contains(QStringLiteral("Current employee doesn't exist")))
      << result.error.toStdString();
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/update")).isEmpty());
}

}  // namespace
