/*
 * Drives the reasons machine with events and checks the audit rows it sends to a simulated back
 * office. The fixture wires the machine to the registered writer, and its helpers read the
 * recorded requests back as rows or as a sequence of create, update and pull. The tests cover the
 * content of a row for each kind, who signs it, how an earlier row is retired or rewritten, and
 * how reasons load from the local database. Requests accumulate on the server, so a test clears
 * them before a step whose traffic it counts.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "app/registry/order_engine_session.h"
#include "app/registry/service_registry.h"
#include "core/utils/employee_utils.h"
#include "data/db/local_db.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "display/order/order_reasons_bloc.h"
#include "domain/order/r_table_record_writer.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/update_remote_r_table_details.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/registered_terminal.h"
#include "support/wait_bound.h"

namespace {

// The terminal's session on a device whose preference store has no workplace
// (the requests still name the demo workplace).
class NoWorkplaceSession : public AppOrderSession {
 public:
  std::optional<QString> preference(const QString& key) const override {
    // Only this key is withheld; other preferences still come from the normal session, so a
    // difference in the written row can be put down to the workplace alone.
    if (key == QLatin1String("wpid")) return std::nullopt;
    return AppOrderSession::preference(key);
  }
};

// The reasons machine over the terminal's registered services, writing its
// audit rows to the simulated back office as the order's server.
class OrderReasonsBlocTest : public RegisteredTerminal {
 protected:
  // The base set-up runs first because the service lookups and the server used below belong to the
  // registered terminal. E7 becomes the signed-in employee, the default signer the tests expect.
  // The requests are cleared last, so traffic from the set-up is not counted.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    ExceptionUtils::setSink(reports);
    EmployeeUtils::instance().setEmployee(QStringLiteral("E7"));
    // The cast yields null if another writer class is registered, and the fatal check then stops
    // before a machine is built on it.
    writer = std::dynamic_pointer_cast<RTableRecordWriter>(sl<OrderReasonsWriter>());
    ASSERT_NE(writer, nullptr);
    bloc = std::make_unique<OrderReasonsBloc>(OrderReasonsBloc::Services{sl<GetLocalNotes>(), writer});
    server.clearRequests();
  }

  void TearDown() override {
    // The machine holds services of the terminal, so it is released before the base class takes
    // the terminal down.
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  // Sends the event and waits until the machine has left `loading`.
  void send(OrderReasonsEvent event, std::source_location where = std::source_location::current()) {
    bloc->add(std::move(event));
    // `where` is a default argument and is therefore evaluated at the caller, so it names the
    // test's line instead of this helper. Work is finished once the status is either competed or
    // failed; the caller checks which.
    waitUntilHolds([&] { return bloc->state().status != OrderReasonsBlocStatus::loading; }, where);
  }

  // Collects the rows that were sent, not those that were stored: a create the server refused is
  // recorded too. The table name in the body filters out creates for other tables.
  std::vector<Json> created() const {
    std::vector<Json> rows;
    for (const RecordedRequest& request : server.requestsTo("/api/v1.9/create")) {
      const Json body = request.json();
      if (body["table"] == "r_table_details") rows.push_back(body["data"]);
    }
    return rows;
  }

  // "create", "update <id>" and "pull" of r_table_details, in the order sent.
  QStringList writes() const {
    QStringList sent;
    for (const RecordedRequest& request : server.requests()) {
      // The table may be named in the body or in the query, so both are searched before a request
      // is skipped. What remains and is neither a create nor an update counts as a pull.
      if (!request.body.contains("r_table_details") && !request.query.toString().contains("r_table_details")) {
        continue;
      }
      if (request.path.endsWith("/create")) {
        sent << "create";
      } else if (request.path.endsWith("/update")) {
        sent << "update " + json::text(request.json()["data"], "id");
      } else {
        sent << "pull";
      }
    }
    return sent;
  }

  // key_value is JSON kept as text inside the row, so it has to be parsed a second time before the
  // employee can be read.
  static QString employeeOf(const Json& row) {
    return json::text(json::parseOrNull(json::text(row, "key_value")), "employee_id");
  }

  void storeOnBackOffice(const char* id, const char* keyName) {
    // Puts the row straight into the simulated account as a live one, with mark_deleted "0", so
    // that a later "1" can only come from an update.
    account->putRows("r_table_details", Json::array({Json{{"id", id},
                                                          {"table_name", "d_order"},
                                                          {"table_row_id", "7001"},
                                                          {"key_name", keyName},
                                                          {"key_value", "{}"},
                                                          {"mark_deleted", "0"}}}));
  }
  QString markDeletedOnBackOffice(const char* id) {
    // A missing row gives an empty string, which matches neither "0" nor "1", so a lost row cannot
    // pass as a live or retired one.
    const Json rows = account->rows("r_table_details", QStringLiteral("id = '%1'").arg(QLatin1String(id)));
    return rows.empty() ? QString() : json::text(rows[0], "mark_deleted");
  }

  // Shared with ExceptionUtils as its sink, so a test can read what was reported.
  std::shared_ptr<ReportRecorder> reports = std::make_shared<ReportRecorder>();
  std::shared_ptr<RTableRecordWriter> writer;
  std::unique_ptr<OrderReasonsBloc> bloc;
};

TEST_F(OrderReasonsBlocTest, AMovedLineIsPostedAsItsRowAndTheTableIsPulledBack) {
  send(OrderReasonCreateRTableDetail{.type = RTableDetailType::moveItem, .rowId = "L1", .reason = "Move item"});

  EXPECT_EQ(bloc->state().status, OrderReasonsBlocStatus::competed) << bloc->state().error.value_or("").toStdString();
  const std::vector<Json> rows = created();
  ASSERT_EQ(rows.size(), 1u);
  // The id is not known beforehand, so it is taken from the sent row and put into the expected
  // text, then used again to find the same row in the local database.
  const QString id = json::text(rows[0], "id");
  EXPECT_FALSE(id.isEmpty());
  // Compares the whole text, so member order counts as well. The last piece needs the x delimiter
  // because `now()"` contains the two characters that would end a plain raw string.
  EXPECT_EQ(json::dump(rows[0]),
            QStringLiteral(R"({"id":"%1","table_name":"t_order","table_row_id":"L1","key_name":"move_item",)"
                           R"("key_value":"{\"reason\":\"Move item\",\"employee_id\":\"E7\",\"wp_id\":\"1\"}",)"
                           R"x("dtcreate":"now()"})x")
                .arg(id));
  // The pull follows the create, and the query below finds the new row in the local table under
  // the id that was posted.
  EXPECT_EQ(writes(), (QStringList{"create", "pull"}));
  const Rows local = run(LocalDB::instance().rawQuery("SELECT id FROM r_table_details WHERE table_row_id = 'L1'"));
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(local[0]["id"], id.toStdString());

  // A device without a workplace preference writes "0".
  server.clearRequests();
  // This writer is called directly, without the machine, and differs from the registered one in
  // its session. An empty optional as its result means that no error came back.
  RTableRecordWriter bare(RTableRecordWriter::Dependencies{
      .session = std::make_shared<NoWorkplaceSession>(),
      .repository = sl<DBRepository>(),
      .updateRemoteRTableDetails = sl<UpdateRemoteRTableDetails>(),
      .syncTable = sl<SyncTable>(),
      .paymentDevices = sl<GetPaymentDevices>(),
  });
  EXPECT_EQ(run(bare.createRTableRecord({.type = RTableDetailType::moveItem, .rowId = "L2", .reason = "Move item"})),
            std::nullopt);
  ASSERT_EQ(created().size(), 1u);
  EXPECT_EQ(json::text(json::parseOrNull(json::text(created()[0], "key_value")), "wp_id"), "0");
}

TEST_F(OrderReasonsBlocTest, EveryKindWritesItsTableKeyAndMembers) {
  const QStringList base{"reason", "employee_id", "wp_id"};
  struct Case {
    RTableDetailType type;
    const char* table;  // nullptr: never written
    const char* key;
    QStringList members;
    bool live = false;  // sent with mark_deleted "0"
  };
  // The rows stand in the order of the enum, since the loop compares each index with the enum
  // value: removeItem is second and must equal 1. A kind added in the middle has to be inserted at
  // the same place here.
  const Case cases[] = {
      {RTableDetailType::all, nullptr, "all", {}},
      {RTableDetailType::removeItem, "t_order", "remove_item", base},
      {RTableDetailType::compliment, "t_order", "compliment", {"reason", "employee_id", "price", "modifiers", "wp_id"}},
      {RTableDetailType::customPrice, "t_order", "custom_price", base},
      {RTableDetailType::removeAllItems, "d_order", "remove_all_items", base},
      {RTableDetailType::voidTransaction, "d_order", "void_transaction", base},
      {RTableDetailType::changeEmployee, "d_order", "change_employee", base},
      {RTableDetailType::reopen, "d_order", "order_reopen", base},
      {RTableDetailType::reorder, "d_order", "order_reorder", base},
      {RTableDetailType::changeOrderType, "d_order", "change_order_type", base},
      {RTableDetailType::discountOrder, "d_order", "discount_order", base},
      {RTableDetailType::discountItem, "t_order", "discount_item", base},
      {RTableDetailType::spltOrderByCount, "d_order", "split_order_by_count", base},
      {RTableDetailType::splitOrderBySeats, "d_order", "split_order_by_seats", base},
      {RTableDetailType::taxExempt, "d_order", "tax_exempt", base},
      {RTableDetailType::removeCompliment, "t_order", "remove_compliment", base},
      {RTableDetailType::removeTaxExempt, nullptr, "remove_tax_exempt", {}},  // needs the row it retires
      {RTableDetailType::changeAutogratuity, "d_order", "change_autogratuity_tax",
       {"reason", "employee_id", "isPercent", "value", "wp_id"}, true},
      {RTableDetailType::updateTaxExempt, nullptr, "update_tax_exempt", {}},  // needs the row it rewrites
      {RTableDetailType::changeTable, "d_order", "change_table", base},
      {RTableDetailType::moveItem, "t_order", "move_item", base},
      {RTableDetailType::removeItemDiscount, "t_order", "remove_item_discount", base},
      {RTableDetailType::removeOrderDiscount, "d_order", "remove_order_discount", base},
      {RTableDetailType::changeAccessPin, "s_employee", "change_access_pin", base},
      {RTableDetailType::closeBatch, "s_payment_devices", "close_batch", base},  // no such device: no provider
      {RTableDetailType::employeeEdited, "s_employee", "employee_edited", base},
      {RTableDetailType::itemEdited, "s_items", "item_edited", base},
      {RTableDetailType::salesPointEdited, "s_automated_point", "sales_point_edited", base},
      {RTableDetailType::workplaceEdited, "t_workplace", "workplace_edited", base},
      {RTableDetailType::roomEdited, "s_location", "room_edited", base},
      {RTableDetailType::tableEdited, "s_object", "table_edited", base},
  };
  // Ties the table to 31 rows, so a row dropped or added by mistake stops the build.
  static_assert(std::size(cases) == 31);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.key);
    EXPECT_EQ(static_cast<size_t>(c.type), i);
    EXPECT_EQ(RTableDetailTypes::keyName(c.type), c.key);
    server.clearRequests();
    // No earlier row id is given, which is why the kinds that need one fail here.
    send(OrderReasonCreateRTableDetail{.type = c.type, .rowId = "R1", .reason = "Why"});
    const std::vector<Json> rows = created();
    // A kind without a table must fail with an error and post nothing; there is no row to look at,
    // so the loop moves on.
    if (!c.table) {
      EXPECT_EQ(bloc->state().status, OrderReasonsBlocStatus::failed);
      EXPECT_TRUE(bloc->state().error.has_value());
      EXPECT_TRUE(rows.empty());
      continue;
    }
    EXPECT_EQ(bloc->state().status, OrderReasonsBlocStatus::competed);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["table_name"], c.table);
    EXPECT_EQ(rows[0]["table_row_id"], "R1");
    EXPECT_EQ(rows[0]["key_name"], c.key);
    // Presence is checked for each kind, so a mark_deleted that appears on an ordinary row fails
    // the test too.
    EXPECT_EQ(rows[0].contains("mark_deleted"), c.live);
    if (c.live) EXPECT_EQ(rows[0]["mark_deleted"], "0");
    const Json value = json::parseOrNull(json::text(rows[0], "key_value"));
    QStringList members;
    for (auto it = value.begin(); it != value.end(); ++it) members << QString::fromStdString(it.key());
    // The order is compared along with the names. For a compliment, price and modifiers stand
    // between employee_id and wp_id, not at the end.
    EXPECT_EQ(members, c.members);
  }
}

TEST_F(OrderReasonsBlocTest, AnAccessPinsEmployeeSignsOnlyTheRowOfTheOperationItGranted) {
  send(OrderReasonsSaveAdminEmployeeId{"E9"});
  EXPECT_EQ(bloc->state().adminEmployeeId, "E9");
  // Two identical events follow one grant. The first row takes E9 from the state and empties it,
  // so the second falls back to the signed-in E7.
  send(OrderReasonCreateRTableDetail{.type = RTableDetailType::discountItem, .rowId = "L1", .reason = "VIP"});
  EXPECT_EQ(bloc->state().adminEmployeeId, "");
  send(OrderReasonCreateRTableDetail{.type = RTableDetailType::discountItem, .rowId = "L1", .reason = "VIP"});
  ASSERT_EQ(created().size(), 2u);
  EXPECT_EQ(employeeOf(created()[0]), "E9");
  EXPECT_EQ(employeeOf(created()[1]), "E7");

  // A refused row used the grant up as well, and the log keeps what it said.
  server.clearRequests();
  send(OrderReasonsSaveAdminEmployeeId{"E9"});
  // This reply stays in place until the handler is removed, so the removal below must come before
  // the attempt that is expected to succeed.
  server.reply("/api/v1.9/create", Json{{"error", 1}, {"message", "Table is locked"}});
  send(OrderReasonCreateRTableDetail{.type = RTableDetailType::customPrice, .rowId = "L5", .reason = "Regular"});
  EXPECT_EQ(bloc->state().status, OrderReasonsBlocStatus::failed);
  ASSERT_TRUE(bloc->state().error.has_value());
  EXPECT_TRUE(bloc->state().error->contains("Table is locked")) << bloc->state().error->toStdString();
  EXPECT_EQ(bloc->state().adminEmployeeId, "");
  ASSERT_FALSE(reports->reports.isEmpty());
  // The state has already lost the grant at this point, yet the report still names E9 next to the
  // kind, the row and the reason.
  const QString logged = reports->reports.back();
  EXPECT_TRUE(logged.contains("OrderReasonsBloc") && logged.contains("custom_price") && logged.contains("L5") &&
              logged.contains("Regular") && logged.contains("E9"))
      << logged.toStdString();
  server.removeHandler("/api/v1.9/create");
  server.clearRequests();
  // The same change is sent again without a new grant, so E7 signs it; had the refusal kept the
  // grant, E9 would appear here.
  send(OrderReasonCreateRTableDetail{.type = RTableDetailType::customPrice, .rowId = "L5", .reason = "Regular"});
  ASSERT_EQ(created().size(), 1u);
  EXPECT_EQ(employeeOf(created()[0]), "E7");

  // Without anybody signed in nothing is written.
  EmployeeUtils::instance().reset();
  server.clearRequests();
  send(OrderReasonCreateRTableDetail{.type = RTableDetailType::customPrice, .rowId = "L5", .reason = "Regular"});
  EXPECT_EQ(bloc->state().error, RTableRecordWriter::kNoEmployee);
  EXPECT_TRUE(writes().isEmpty());
}

TEST_F(OrderReasonsBlocTest, AReplacedRowChangesOnlyAfterItsSuccessorIsStored) {
  storeOnBackOffice("900", "split_order_by_count");
  storeOnBackOffice("901", "tax_exempt");
  storeOnBackOffice("902", "change_autogratuity_tax");
  // 7001 is the order the stored rows belong to, while `earlier` is the id of the audit row that
  // is to be retired or rewritten.
  auto replacing = [](RTableDetailType type, const char* earlier) {
    return OrderReasonCreateRTableDetail{.type = type, .rowId = "7001", .reason = "4", .rTableDetailsId = earlier};
  };

  // Refused: the earlier rows stay as they were.
  server.reply("/api/v1.9/create", Json{{"error", 1}, {"message", "Table is locked"}});
  // A refusal ends the sequence after the create, with neither update nor pull. Updating first
  // would leave the order with its old row retired and no successor.
  for (RTableDetailType type : {RTableDetailType::spltOrderByCount, RTableDetailType::removeTaxExempt}) {
    server.clearRequests();
    send(replacing(type, type == RTableDetailType::spltOrderByCount ? "900" : "901"));
    EXPECT_EQ(bloc->state().status, OrderReasonsBlocStatus::failed);
    EXPECT_EQ(writes(), QStringList{"create"});
  }
  EXPECT_EQ(markDeletedOnBackOffice("900"), "0");
  EXPECT_EQ(markDeletedOnBackOffice("901"), "0");
  server.removeHandler("/api/v1.9/create");

  server.clearRequests();
  // Row 900 records a split by count and is retired by a split by seats, so the successor need not
  // be of the same kind. The create comes first, then the update that sets mark_deleted to "1".
  send(replacing(RTableDetailType::splitOrderBySeats, "900"));
  EXPECT_EQ(writes(), (QStringList{"create", "update 900", "pull"}));
  EXPECT_EQ(markDeletedOnBackOffice("900"), "1");

  server.clearRequests();
  // The same kind failed without an earlier id in the table of kinds above; with 901 it posts its
  // own row and then retires that one.
  send(replacing(RTableDetailType::removeTaxExempt, "901"));
  EXPECT_EQ(writes(), (QStringList{"create", "update 901", "pull"}));
  EXPECT_EQ(markDeletedOnBackOffice("901"), "1");

  // A changed service charge with its row rewrites that row and creates none.
  server.clearRequests();
  // The earlier id decides the path for this kind: without one a row is created, as in the table
  // of kinds, and with 902 that row is updated in place.
  send(replacing(RTableDetailType::changeAutogratuity, "902"));
  EXPECT_EQ(writes(), (QStringList{"update 902", "pull"}));
  const Json charge = account->rows("r_table_details", "id = '902'");
  ASSERT_EQ(charge.size(), 1u);
  // The stored "{}" is replaced as a whole, and the rewritten value carries the new reason and the
  // current employee.
  EXPECT_EQ(charge[0]["key_value"],
            R"({"reason":"4","employee_id":"E7","isPercent":"false","value":"","wp_id":"1"})");
}

TEST_F(OrderReasonsBlocTest, TheReasonsLoadFromTheNotesTable) {
  // The notes go directly into the local table, under two different parents; one load must bring
  // back both.
  run(LocalDB::instance().insert("s_note", Json{{"id", "n1"}, {"name", "Wrong dish"}, {"parentid", "-1"}}));
  run(LocalDB::instance().insert("s_note", Json{{"id", "n2"}, {"name", "Regular"}, {"parentid", "-4"}}));
  send(OrderReasonsLoadEvent{});
  EXPECT_EQ(bloc->state().status, OrderReasonsBlocStatus::competed);
  QStringList names;
  for (const SNote& note : bloc->state().notes) names << note.name;
  // Looks for the two names only, so further notes in the table or another order do not matter.
  EXPECT_TRUE(names.contains("Wrong dish") && names.contains("Regular")) << names.join(',').toStdString();
}

}  // namespace
