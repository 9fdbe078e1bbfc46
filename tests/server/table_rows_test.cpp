#include <gtest/gtest.h>

#include <functional>

#include "core/utils/old_utils.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/db_repository_impl.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/repositories/taxes_and_fees_data_source.h"
#include "data/repositories/venue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/remote_db.h"
#include "domain/tables/table_writes.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/sales_points.h"
#include "server/local_server_fixture.h"
#include "support/back_office_bound.h"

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

// The back-office editors' writes, over the terminal's own repositories, as
// each editor's machine calls them; to the back office or the venue server.

struct EditorRepositories {
  std::shared_ptr<CatalogueRepository> catalogue;
  std::shared_ptr<StaffRepository> staff;
  std::shared_ptr<VenueRepository> venue;
  std::shared_ptr<DevicesRepository> devices;

  static EditorRepositories make(bool toBackOffice) {
    const auto local = std::make_shared<DBLocalSourceImpl>();
    const auto remote = std::make_shared<DBRemoteSourceImpl>();
    if (toBackOffice) {
      return {std::make_shared<BackOfficeBound<CatalogueRepositoryImpl>>(local, remote),
              std::make_shared<BackOfficeBound<StaffRepositoryImpl>>(local, remote),
              std::make_shared<BackOfficeBound<VenueRepositoryImpl>>(local, remote),
              std::make_shared<BackOfficeBound<DevicesRepositoryImpl>>(local, remote)};
    }
    return {std::make_shared<CatalogueRepositoryImpl>(local, remote), std::make_shared<StaffRepositoryImpl>(local, remote),
            std::make_shared<VenueRepositoryImpl>(local, remote), std::make_shared<DevicesRepositoryImpl>(local, remote)};
  }
};

struct EditorWrites {
  explicit EditorWrites(bool toBackOffice) : repositories(EditorRepositories::make(toBackOffice)) {}
  EditorRepositories repositories;
  std::shared_ptr<CatalogueRepository> catalogue = repositories.catalogue;
  std::shared_ptr<StaffRepository> staff = repositories.staff;
  std::shared_ptr<VenueRepository> venue = repositories.venue;
  std::shared_ptr<DevicesRepository> devices = repositories.devices;
  SItemOperations items{catalogue};
  ModifierGroupWrites groups{catalogue};
  MenuWrites menus{catalogue};
  TimePriceWrites schedules{catalogue};
  EmployeeRowChanges employees{staff};
  SAutomatedPointsOperations salesPoints{venue, nullptr};
  TaxesAndFeesDataSourceImpl taxes{devices};
  TypesOfPaymentsOperations paymentTypes{devices};
  TipRowChanges tips{devices};
};

// A write that throws its refusal, as an outcome.
QCoro::Task<RowWriteOutcome> outcomeOf(std::function<QCoro::Task<Json>()> write) {
  std::exception_ptr failed;
  Json stored;
  try {
    stored = co_await write();
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) co_return RowWriteOutcome::refused(failureText(failed));
  co_return RowWriteOutcome::storedAs(std::move(stored));
}

// One kind of back-office row: the row both terminals read, the column this
// terminal's editor changes, and its save as the editor's machine makes it
// from the row it read (`read`, with the change time it was read at).
struct EditorRowCase {
  const char* kind;
  const char* table;
  const char* right;
  Json row;
  const char* column;
  std::function<QCoro::Task<RowWriteOutcome>(EditorWrites&, Json read, QString typed)> save;
};

const QString kReadAt = QStringLiteral("2026-01-15 11:00:00");

Json editorRow(Json columns) {
  columns["mark_deleted"] = "0";
  columns["dtedit"] = json::utf8(kReadAt);
  return columns;
}

std::vector<EditorRowCase> editorRowCases() {
  const auto changed = [](const char* column, const QString& typed) {
    Json values = Json::object();
    values[column] = json::utf8(typed);
    return values;
  };
  return {
      {"item", "s_items", "s_items",
       editorRow({{"id", "301"}, {"name", "Latte"}, {"isgroup", "0"}, {"parentid", "0"}, {"price", 4.5}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         return w.items.changeItem(changed("name", typed), json::text(read, "id"), json::text(read, "dtedit"));
       }},
      {"category", "s_items", "s_items",
       editorRow({{"id", "302"}, {"name", "Coffee"}, {"isgroup", "1"}, {"parentid", "0"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         return w.items.changeItem(changed("name", typed), json::text(read, "id"), json::text(read, "dtedit"));
       }},
      {"modifier group", "s_modifier", "s_modifier",
       editorRow({{"id", "303"}, {"name", "Milk"}, {"mincount", "0"}, {"maxcount", "1"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) -> QCoro::Task<RowWriteOutcome> {
         const QString id = json::text(read, "id");
         Json values = changed("name", typed);
         values["dtedit"] = "now()";
         co_return co_await w.groups.change(std::move(values), id, json::text(read, "dtedit"));
       }},
      {"employee", "s_employee", "s_employee",
       editorRow({{"id", "304"}, {"name", "ada"}, {"fio", "Ada"}, {"isuser", "1"}}), "fio",
       [changed](EditorWrites& w, Json read, QString typed) {
         return outcomeOf([&w, read, typed, changed]() -> QCoro::Task<Json> {
           const SEmployee stored =
               co_await w.employees.handle(changed("fio", typed), json::text(read, "id"), json::text(read, "dtedit"));
           co_return Json{{"id", json::utf8(stored.id)}};
         });
       }},
      {"menu", "s_menu", "s_menu", editorRow({{"id", "305"}, {"name", "Lunch"}, {"isgroup", "0"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         Json values = changed("name", typed);
         values["dtedit"] = "now()";
         return w.menus.change(std::move(values), json::text(read, "id"), json::text(read, "dtedit"));
       }},
      {"schedule", "s_time_price", "s_items",
       editorRow({{"id", "306"}, {"name", "Mornings"}, {"timestart", "08:00"}, {"timeend", "11:00"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         Json values = changed("name", typed);
         values["dtedit"] = "now()";
         return w.schedules.change(std::move(values), json::text(read, "id"), json::text(read, "dtedit"));
       }},
      {"sales point", "s_automated_point", "s_automated_point",
       editorRow({{"id", "307"}, {"name", "Bar"}, {"phone", "555"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         return outcomeOf([&w, read, typed, changed]() -> QCoro::Task<Json> {
           co_return co_await w.salesPoints.update(changed("name", typed), json::text(read, "id"),
                                                   json::text(read, "dtedit"));
         });
       }},
      {"tax or fee", "s_nds_type", "s_nds_type",
       editorRow({{"id", "308"}, {"name", "VAT"}, {"value", 10}, {"type", "0"}, {"included", "0"}, {"is_default", "0"}}),
       "name",
       [](EditorWrites& w, Json read, QString typed) {
         return outcomeOf([&w, read, typed]() -> QCoro::Task<Json> {
           SNDSType edited = SNDSType::fromJson(read);
           edited.name = typed;
           co_return (co_await w.taxes.update(std::move(edited))).toJson();
         });
       }},
      {"payment type", "s_types_of_payment", "s_types_of_payment", editorRow({{"id", "309"}, {"name", "Voucher"}}),
       "name",
       [](EditorWrites& w, Json read, QString typed) {
         STypesPayment edited = STypesPayment::fromJson(read);
         edited.name = typed;
         return w.paymentTypes.changeTypeOfPayment(std::move(edited));
       }},
      {"tip preset", "s_tips", "s_tips", editorRow({{"id", "310"}, {"name", "Ten"}, {"percent", "10"}}), "name",
       [changed](EditorWrites& w, Json read, QString typed) {
         return w.tips.change(changed("name", typed), json::text(read, "id"), json::text(read, "dtedit"));
       }},
  };
}

std::string editorRowName(const ::testing::TestParamInfo<EditorRowCase>& info) {
  std::string name = info.param.kind;
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name;
}

// Two managers edit one row on two terminals of the venue: the later save
// was made over the earlier one and is refused, with the server's words the
// editor shows; read again, it is stored.
class EditorSaveOverLocalServerTest : public TableRowsOverLocalServerTest,
                                      public ::testing::WithParamInterface<EditorRowCase> {
 protected:
  Json heldRow(const EditorRowCase& c) {
    const Rows held = query(QStringLiteral("SELECT * FROM ") + QLatin1String(c.table) + QStringLiteral(" WHERE id = ?"),
                            Json::array({c.row["id"]}));
    return held.empty() ? Json() : held.front();
  }
};

TEST_P(EditorSaveOverLocalServerTest, ASaveOverAnotherTerminalsChangeIsRefusedAndStoredOnceReadAgain) {
  const EditorRowCase& c = GetParam();
  grantRights(QStringLiteral("5"), {QLatin1String(c.right)});
  insert(QLatin1String(c.table), Json::array({c.row}));
  EditorWrites writes(false);
  const Json read = heldRow(c);
  ASSERT_TRUE(read.is_object()) << c.table;

  // The other terminal saves the row as it read it; the server stamps it.
  Json other = Json::object();
  other["id"] = read["id"];
  other[c.column] = "Changed elsewhere";
  other["dtedit"] = read["dtedit"];
  const Json answer = put(QStringLiteral("/update"), Json{{"table", c.table}, {"data", other}}).json();
  ASSERT_EQ(answer["message"], "success") << json::dump(answer).toStdString();

  const RowWriteOutcome refused = run(c.save(writes, read, QStringLiteral("Typed here")));
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.refusal.contains(QStringLiteral("changed since it was read"))) << refused.refusal.toStdString();
  EXPECT_EQ(json::text(heldRow(c), c.column), QStringLiteral("Changed elsewhere"))
      << "the other terminal's change stands";

  const RowWriteOutcome stored = run(c.save(writes, heldRow(c), QStringLiteral("Typed here")));
  ASSERT_TRUE(stored.ok) << stored.refusal.toStdString();
  EXPECT_EQ(json::text(heldRow(c), c.column), QStringLiteral("Typed here"));
}

INSTANTIATE_TEST_SUITE_P(BackOfficeRows, EditorSaveOverLocalServerTest, ::testing::ValuesIn(editorRowCases()),
                         editorRowName);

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
  EditorWrites writes(true);
  const RowWriteOutcome stored = run(c.save(writes, c.row, QStringLiteral("Typed here")));
  ASSERT_TRUE(stored.ok) << stored.refusal.toStdString();

  const auto updates = server.requestsTo("/api/v1.9/update");
  ASSERT_EQ(updates.size(), 1);
  const Json sent = updates[0].json()["data"];
  EXPECT_EQ(json::text(sent, c.column), QStringLiteral("Typed here"));
  EXPECT_NE(json::text(sent, "dtedit"), kReadAt) << json::dump(sent).toStdString();
  if (sent.contains("dtedit")) EXPECT_EQ(sent["dtedit"], "now()");
  const Json held = account->rows(QLatin1String(c.table), QStringLiteral("id = '") + json::text(c.row, "id") + "'");
  ASSERT_EQ(held.size(), 1u);
  EXPECT_NE(json::text(held[0], "dtedit"), kReadAt);
}

INSTANTIATE_TEST_SUITE_P(BackOfficeRows, EditorSaveToBackOfficeTest, ::testing::ValuesIn(editorRowCases()),
                         editorRowName);

}  // namespace
