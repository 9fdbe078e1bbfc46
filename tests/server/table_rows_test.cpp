#include <gtest/gtest.h>

#include "data/repositories/db_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "domain/tables/table_writes.h"
#include "server/local_server_fixture.h"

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

}  // namespace
