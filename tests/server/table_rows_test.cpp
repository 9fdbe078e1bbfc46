#include <gtest/gtest.h>

#include <functional>

#include "core/utils/old_utils.h"
#include "data/repositories/db_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "domain/tables/table_writes.h"
#include "server/editor_row_cases.h"
#include "server/local_server_fixture.h"
#include "support/back_office_fixture.h"

namespace {

// An editor's writes from a client terminal of the venue's local server:
// the server terminal runs here, and the client speaks to it on loopback
// with the waiter's token.
class TableRowsOverLocalServerTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    setPref(QStringLiteral("is_server_on"), QStringLiteral("false"));
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("token"), token);
    RemoteDB::resetForTests();
    Json client = Json::object();
    client["id"] = "71";
    client["name"] = "Ada";
    client["phone"] = "555";
    client["mark_deleted"] = "0";
    client["dtedit"] = "2026-01-15 11:00:00";
    insert(QStringLiteral("s_clients"), Json::array({client}));
  }
  void TearDown() override {
    RemoteDB::resetForTests();
    LocalServerFixture::TearDown();
  }

  TableRows rows{std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(),
                                                    std::make_shared<DBRemoteSourceImpl>()),
                 QStringLiteral("s_clients")};
};

TEST_F(TableRowsOverLocalServerTest, AChangeToARowAnotherTerminalChangedSinceItWasReadIsRefused) {
  const std::optional<Json> read = run(rows.read(QStringLiteral("71")));
  ASSERT_TRUE(read.has_value());

  // Another terminal changes the client meanwhile; the server stamps it.
  Json other = *read;
  other["name"] = "Ada King";
  const Json answer = put(QStringLiteral("/update"), Json{{"table", "s_clients"}, {"data", other}}).json();
  ASSERT_EQ(answer["message"], "success") << json::dump(answer).toStdString();

  Json mine = *read;
  mine["phone"] = "556";
  const RowWriteOutcome refused = run(rows.update(mine));
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.refusal.contains(QStringLiteral("changed since it was read")))
      << refused.refusal.toStdString();
  const Rows held = query(QStringLiteral("SELECT name, phone FROM s_clients WHERE id = '71'"));
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(json::text(held[0], "name"), QStringLiteral("Ada King"));
  EXPECT_EQ(json::text(held[0], "phone"), QStringLiteral("555"));

  // Read again, the same change is stored.
  Json again = *run(rows.read(QStringLiteral("71")));
  again["phone"] = "556";
  const RowWriteOutcome stored = run(rows.update(again));
  ASSERT_TRUE(stored.ok) << stored.refusal.toStdString();
  EXPECT_EQ(json::text(query(QStringLiteral("SELECT phone FROM s_clients WHERE id = '71'"))[0], "phone"),
            QStringLiteral("556"));
}

// Two managers edit one row on two terminals of the venue: the later save
// was made over the earlier one and is refused, with the server's words the
// editor shows; read again, it is stored.
class EditorSaveOverLocalServerTest : public TableRowsOverLocalServerTest,
                                      public ::testing::WithParamInterface<EditorRowCase> {
 protected:
  void holdRows(const EditorRowCase& c) {
    QStringList rights{QLatin1String(c.right)};
    for (const EditorAlongRow& along : c.along) rights << QLatin1String(along.right);
    grantRights(QStringLiteral("5"), rights);
    insert(QLatin1String(c.table), Json::array({c.row}));
    for (const EditorAlongRow& along : c.along) insert(QLatin1String(along.table), Json::array({along.row}));
  }
  Json heldAlong(const EditorAlongRow& along) {
    const Rows held = query(QStringLiteral("SELECT * FROM ") + QLatin1String(along.table) +
                                QStringLiteral(" WHERE id = ?"),
                            Json::array({along.row["id"]}));
    return held.empty() ? Json() : held.front();
  }
  Json heldRow(const EditorRowCase& c) {
    const Rows held = query(QStringLiteral("SELECT * FROM ") + QLatin1String(c.table) + QStringLiteral(" WHERE id = ?"),
                            Json::array({c.row["id"]}));
    return held.empty() ? Json() : held.front();
  }
};

TEST_P(EditorSaveOverLocalServerTest, ASaveOverAnotherTerminalsChangeIsRefusedAndStoredOnceReadAgain) {
  const EditorRowCase& c = GetParam();
  holdRows(c);
  EditorWrites writes(false);
  const Json read = heldRow(c);
  ASSERT_TRUE(read.is_object()) << c.table;

  // The other terminal saves the row as it read it; the server stamps it.
  const Json answer = put(QStringLiteral("/update"), changedElsewhere(c, read)).json();
  ASSERT_EQ(answer["message"], "success") << json::dump(answer).toStdString();

  const RowWriteOutcome refused = run(c.save(writes, read, QStringLiteral("Typed here")));
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.refusal.contains(QStringLiteral("changed since it was read"))) << refused.refusal.toStdString();
  EXPECT_EQ(json::text(heldRow(c), c.column), QStringLiteral("Changed elsewhere"))
      << "the other terminal's change stands";

  for (const EditorAlongRow& along : c.along)
    EXPECT_EQ(json::text(heldAlong(along), c.column), json::text(along.row, c.column)) << along.table << " untouched";

  const RowWriteOutcome stored = run(c.save(writes, heldRow(c), QStringLiteral("Typed here")));
  ASSERT_TRUE(stored.ok) << stored.refusal.toStdString();
  EXPECT_EQ(json::text(heldRow(c), c.column), QStringLiteral("Typed here"));
  for (const EditorAlongRow& along : c.along)
    EXPECT_EQ(json::text(heldAlong(along), c.column), QStringLiteral("Typed here")) << along.table;
}

// A save right after the read, with nothing changed elsewhere, is stored.
TEST_P(EditorSaveOverLocalServerTest, ASaveOfTheRowAsReadIsStored) {
  const EditorRowCase& c = GetParam();
  holdRows(c);
  EditorWrites writes(false);
  const RowWriteOutcome stored = run(c.save(writes, heldRow(c), QStringLiteral("Typed here")));
  ASSERT_TRUE(stored.ok) << stored.refusal.toStdString();
  EXPECT_EQ(json::text(heldRow(c), c.column), QStringLiteral("Typed here"));
  for (const EditorAlongRow& along : c.along)
    EXPECT_EQ(json::text(heldAlong(along), c.column), QStringLiteral("Typed here")) << along.table;
}

INSTANTIATE_TEST_SUITE_P(BackOfficeRows, EditorSaveOverLocalServerTest, ::testing::ValuesIn(editorRowCases()),
                         editorRowName<EditorRowCase>);

// An editor's delete over the venue server: each row is marked with the
// change time it was read at, so a delete of rows as read is stored and one
// over another terminal's change is refused, leaving every row live.
class EditorDeleteOverLocalServerTest : public TableRowsOverLocalServerTest,
                                        public ::testing::WithParamInterface<EditorDeleteCase> {
 protected:
  void holdRows(const EditorDeleteCase& c) {
    QStringList rights;
    for (const EditorAlongRow& row : c.rows) rights << QLatin1String(row.right);
    grantRights(QStringLiteral("5"), rights);
    for (const EditorAlongRow& row : c.rows) insert(QLatin1String(row.table), Json::array({row.row}));
  }
  Json held(const EditorAlongRow& row) {
    const Rows found =
        query(QStringLiteral("SELECT * FROM ") + QLatin1String(row.table) + QStringLiteral(" WHERE id = ?"),
              Json::array({row.row["id"]}));
    return found.empty() ? Json() : found.front();
  }
  std::vector<Json> read(const EditorDeleteCase& c) {
    std::vector<Json> rows;
    for (const EditorAlongRow& row : c.rows) rows.push_back(held(row));
    return rows;
  }
  void expectMarks(const EditorDeleteCase& c, const char* mark) {
    for (const EditorAlongRow& row : c.rows)
      EXPECT_EQ(json::text(held(row), "mark_deleted"), QLatin1String(mark))
          << row.table << " " << json::text(row.row, "id").toStdString();
  }
};

TEST_P(EditorDeleteOverLocalServerTest, ADeleteOfTheRowsAsReadIsStored) {
  const EditorDeleteCase& c = GetParam();
  holdRows(c);
  EditorWrites writes(false);
  const RowWriteOutcome stored = run(c.remove(writes, read(c)));
  ASSERT_TRUE(stored.ok) << stored.refusal.toStdString();
  expectMarks(c, "1");
}

TEST_P(EditorDeleteOverLocalServerTest, ADeleteOverAnotherTerminalsChangeIsRefusedAndStoredOnceReadAgain) {
  const EditorDeleteCase& c = GetParam();
  holdRows(c);
  EditorWrites writes(false);
  const std::vector<Json> mine = read(c);

  Json other = Json::object();
  other["id"] = mine[0]["id"];
  other["name"] = "Changed elsewhere";
  other["dtedit"] = mine[0]["dtedit"];
  const Json answer = put(QStringLiteral("/update"), Json{{"table", c.rows[0].table}, {"data", other}}).json();
  ASSERT_EQ(answer["message"], "success") << json::dump(answer).toStdString();

  const RowWriteOutcome refused = run(c.remove(writes, mine));
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.refusal.contains(QStringLiteral("changed since it was read"))) << refused.refusal.toStdString();
  expectMarks(c, "0");

  const RowWriteOutcome stored = run(c.remove(writes, read(c)));
  ASSERT_TRUE(stored.ok) << stored.refusal.toStdString();
  expectMarks(c, "1");
}

INSTANTIATE_TEST_SUITE_P(BackOfficeRows, EditorDeleteOverLocalServerTest, ::testing::ValuesIn(editorDeleteCases()),
                         editorRowName<EditorDeleteCase>);

// The venue server answers an employee's change with the PIN hash and the
// token blanked: the terminal's local copy keeps both, or the employee could
// no longer sign in here until the next pull.
TEST_F(TableRowsOverLocalServerTest, AnEmployeesSaveLeavesTheLocalCopysPinAndTokenAsTheyWere) {
  grantRights(QStringLiteral("5"), {QStringLiteral("s_employee")});
  insert(QStringLiteral("s_employee"),
         Json::array({editorRow({{"id", "314"}, {"name", "grace"}, {"fio", "Grace"}, {"isuser", "1"},
                                 {"password", "5f4dcc3b5aa765d61d8327deb882cf99"}, {"cookie_key", "grace-token"}})}));
  EditorWrites writes(false);
  const QString readAt = run(writes.employees.readTime(QStringLiteral("314")));
  EXPECT_EQ(readAt, kReadAt);
  run(writes.employees.handle(Json{{"fio", "Grace Hopper"}}, QStringLiteral("314"), readAt));

  const Rows held = query(QStringLiteral("SELECT fio, password, cookie_key, dtedit FROM s_employee WHERE id = '314'"));
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(json::text(held[0], "fio"), QStringLiteral("Grace Hopper"));
  EXPECT_EQ(json::text(held[0], "password"), QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99"));
  EXPECT_EQ(json::text(held[0], "cookie_key"), QStringLiteral("grace-token"));
  EXPECT_NE(json::text(held[0], "dtedit"), kReadAt) << "the stored change time, which a second save is sent with";
  EXPECT_EQ(run(writes.employees.readTime(QStringLiteral("314"))), json::text(held[0], "dtedit"));

  // A new PIN is held as sent, so that it signs in here at once.
  run(writes.employees.handle(Json{{"password", "81dc9bdb52d04dc20036dbd8313ed055"}}, QStringLiteral("314"),
                              json::text(held[0], "dtedit")));
  EXPECT_EQ(json::text(query(QStringLiteral("SELECT password FROM s_employee WHERE id = '314'"))[0], "password"),
            QStringLiteral("81dc9bdb52d04dc20036dbd8313ed055"));
}

// The same saves to the back office: it is never sent the time the row was
// read at, which it would keep and so hide the change from the other
// terminals' pulls; it stamps the change itself.
class EditorSaveToBackOfficeTest : public BackOfficeFixture, public ::testing::WithParamInterface<EditorRowCase> {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
  }
};

TEST_P(EditorSaveToBackOfficeTest, TheWriteIsStampedByTheBackOffice) {
  const EditorRowCase& c = GetParam();
  account->putRows(QLatin1String(c.table), Json::array({c.row}));
  run(LocalDB::instance().insert(QLatin1String(c.table), c.row));
  for (const EditorAlongRow& along : c.along) {
    account->putRows(QLatin1String(along.table), Json::array({along.row}));
    run(LocalDB::instance().insert(QLatin1String(along.table), along.row));
  }
  EditorWrites writes(true);
  const RowWriteOutcome stored = run(c.save(writes, c.row, QStringLiteral("Typed here")));
  ASSERT_TRUE(stored.ok) << stored.refusal.toStdString();

  // One update of the row, then one of each row changed along with it.
  const auto updates = server.requestsTo("/api/v1.9/update");
  ASSERT_EQ(updates.size(), 1 + static_cast<qsizetype>(c.along.size()));
  for (size_t i = 0; i < c.along.size(); ++i) {
    const Json along = updates[static_cast<qsizetype>(i) + 1].json();
    EXPECT_EQ(along["table"], c.along[i].table);
    const Json rows = along["data"].is_array() ? along["data"] : Json::array({along["data"]});
    for (const Json& row : rows) EXPECT_NE(json::text(row, "dtedit"), kReadAt) << json::dump(row).toStdString();
  }
  EXPECT_EQ(updates[0].json()["table"], c.table);
  const Json sent = updates[0].json()["data"];
  EXPECT_EQ(json::text(sent, c.column), QStringLiteral("Typed here"));
  EXPECT_NE(json::text(sent, "dtedit"), kReadAt) << json::dump(sent).toStdString();
  if (sent.contains("dtedit")) EXPECT_EQ(sent["dtedit"], "now()");
  const Json held = account->rows(QLatin1String(c.table), QStringLiteral("id = '") + json::text(c.row, "id") + "'");
  ASSERT_EQ(held.size(), 1u);
  EXPECT_NE(json::text(held[0], "dtedit"), kReadAt);
}

INSTANTIATE_TEST_SUITE_P(BackOfficeRows, EditorSaveToBackOfficeTest, ::testing::ValuesIn(editorRowCases()),
                         editorRowName<EditorRowCase>);

}  // namespace
