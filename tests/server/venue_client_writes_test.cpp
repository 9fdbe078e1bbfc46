#include <gtest/gtest.h>

#include <memory>

#include "data/repositories/db_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "domain/reports/current_status_bloc.h"
#include "domain/tables/table_writes.h"
#include "domain/usecases/orders/update_remote_r_table_details.h"
#include "server/local_server_fixture.h"

namespace {

// A client terminal of the venue server changes rows it keeps a copy of
// (a table's note and its merge, an order's record, a customer) through the
// same calls its screens make, none of which names a version: each row goes
// with the version of the terminal's copy, which the server takes, and the
// server refuses the same change sent bare.
class VenueClientWritesTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("token"), token);
    setPref(QStringLiteral("is_client_on"), QStringLiteral("true"));
    RemoteDB::resetForTests();
    grantRights(QStringLiteral("5"), {QStringLiteral("s_automated_point")});
    const auto versioned = [](Json row) {
      row["dtedit"] = "2025-03-02 09:00:00";
      row["mark_deleted"] = "0";
      return row;
    };
    insert(QStringLiteral("s_objects"), Json::array({versioned(Json{{"id", "101"}, {"name", "T1"}, {"parentid", "0"}}),
                                                     versioned(Json{{"id", "102"}, {"name", "T2"}, {"parentid", "0"}})}));
    insert(QStringLiteral("r_table_details"),
           Json::array({versioned(Json{{"id", "rd1"}, {"table_name", "t_order"}, {"key_name", "compliment"}})}));
    insert(QStringLiteral("s_clients"), Json::array({versioned(Json{{"id", "c1"}, {"name", "Anna"}})}));
  }

  QString text(const char* table, const char* id, const char* column) {
    Json args = Json::array();
    args.push_back(id);
    const Rows rows = query(QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" WHERE id = ?"), args);
    return rows.empty() ? QString() : json::text(rows.front(), column);
  }

  std::shared_ptr<DBRepositoryImpl> repository =
      std::make_shared<DBRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
};

TEST_F(VenueClientWritesTest, EachChangeGoesWithTheVersionOfTheTerminalsCopy) {
  // Sent bare, as the calls below send their rows, a change is refused.
  EXPECT_EQ(put(QStringLiteral("/update"), Json::parse(R"({"table":"s_objects","data":{"id":"101","note":"x"}})"))
                .json()["message"],
            "Bad Request s_objects 101 changed since it was read");

  EXPECT_TRUE(run(repository->updateRemoteRow(Json{{"note", "By the window"}}, QStringLiteral("101"),
                                              QStringLiteral("s_objects"))));
  EXPECT_EQ(text("s_objects", "101", "note"), QStringLiteral("By the window"));

  Rows merged{Json{{"id", "101"}, {"parentid", "102"}}, Json{{"id", "102"}, {"parentid", "102"}}};
  run(repository->updateMultipleRemoteRows(merged, QStringLiteral("s_objects")));
  EXPECT_EQ(text("s_objects", "101", "parentid"), QStringLiteral("102"));
  EXPECT_EQ(text("s_objects", "102", "parentid"), QStringLiteral("102"));

  run(repository->updateRemoteRows(Json{{"parentid", "0"}}, Json::array({"101", "102"}), QStringLiteral("s_objects")));
  EXPECT_EQ(text("s_objects", "101", "parentid"), QStringLiteral("0"));
  EXPECT_EQ(text("s_objects", "102", "parentid"), QStringLiteral("0"));

  run(UpdateRemoteRTableDetails(repository).handle(Json{{"mark_deleted", "1"}}, QStringLiteral("rd1")));
  EXPECT_EQ(text("r_table_details", "rd1", "mark_deleted"), QStringLiteral("1"));

  // An editor's change made without a read time, "now()" in its body.
  const TableRows clients(repository, QStringLiteral("s_clients"));
  const RowWriteOutcome renamed = run(clients.change(Json{{"name", "Anna B."}}, QStringLiteral("c1"), QString()));
  EXPECT_TRUE(renamed.ok) << renamed.refusal.toStdString();
  EXPECT_EQ(text("s_clients", "c1", "name"), QStringLiteral("Anna B."));
}

// The rows a terminal reads from the server each time and keeps no copy
// of: an order's deletion mark and a shift's close are taken as the
// terminals send them, any other change of those rows names its version.
TEST_F(VenueClientWritesTest, AnOrdersDeletionMarkAndAShiftsCloseAreTakenAsTheTerminalsSendThem) {
  insert(QStringLiteral("d_order"), Json::array({Json{{"id", "o1"}, {"closed", "0"}, {"mark_deleted", "0"},
                                                      {"dtedit", "2025-03-02 09:00:00"}}}));
  insert(QStringLiteral("d_changes"), Json::array({Json{{"id", "sh1"}, {"employeeid", "5"}, {"idautomated_point", "1"},
                                                        {"closed", "0"}, {"dtedit", "2025-03-02 09:00:00"}}}));
  const struct {
    const char* name;
    const char* body;
    const char* message;
  } bare[] = {
      {"an order's note", R"({"table":"d_order","data":{"id":"o1","note":"x"}})",
       "Bad Request d_order o1 changed since it was read"},
      {"a shift's employee", R"({"table":"d_changes","data":{"id":"sh1","employeeid":"5"}})",
       "Bad Request d_changes sh1 changed since it was read"},
  };
  for (const auto& c : bare) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(put(QStringLiteral("/update"), Json::parse(c.body)).json()["message"], c.message);
  }

  run(OrdersRemoteSourceImpl().markOrdersDeleted({QStringLiteral("o1")}));
  EXPECT_EQ(text("d_order", "o1", "mark_deleted"), QStringLiteral("1"));
  DChange shift;
  shift.id = QStringLiteral("sh1");
  shift.idautomated_point = QStringLiteral("1");
  run(repository->updateRemoteRowNew(CurrentStatusBloc::closeShiftData(shift), QStringLiteral("sh1"),
                                     QStringLiteral("d_changes")));
  EXPECT_EQ(text("d_changes", "sh1", "closed"), QStringLiteral("1"));
}

}  // namespace
