/*
 * Checks which rows the audit writer sends to the order's server, with which values and in what
 * order. Each test passes a request to the writer taken from the registry, then reads the requests
 * the simulated server recorded, the rows it stored or the reports sent to the sink. The recorded
 * requests add up over a test, so they are cleared wherever a step must be judged by itself. A
 * result of nullopt means the row was written; a text says why it was refused.
 */
#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "core/utils/employee_utils.h"
#include "data/db/local_db.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/r_table_record_writer.h"
#include "support/registered_terminal.h"

namespace {

// The terminal's own audit-row writer, as the registry hands it to the order
// operations, against the simulated back office as the order's server.
class RTableRecordWriterTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    // Collects the error reports, so a test can check both that a refusal is reported and that a
    // success is not.
    ExceptionUtils::setSink(reports);
    // The signed-in employee; the "employee_id":"1" in the expected values comes from here.
    EmployeeUtils::instance().setEmployee(QStringLiteral("1"));
    writer = sl<OrderReasonsWriter>();
    // Drops what the sign-in and set-up sent, leaving only the writer's own requests to count.
    server.clearRequests();
  }

  std::optional<QString> record(OrderReasonCreateRTableDetail request) {
    return run(writer->createRTableRecord(std::move(request)));
  }

  // The rows the writer asked the server to create, in order.
  std::vector<Json> created() const {
    std::vector<Json> rows;
    for (const RecordedRequest& request : server.requestsTo("/api/v1.9/create")) {
      const Json body = request.json();
      // Other tables can be created through the same path, so the table name decides.
      if (body["table"] == "r_table_details") rows.push_back(body["data"]);
    }
    return rows;
  }

  // "create" and "update" of r_table_details, in the order they were sent.
  QStringList writes() const {
    QStringList sent;
    for (const RecordedRequest& request : server.requests()) {
      const Json body = request.json();
      // value() throws on a body that is not an object, so that is ruled out first.
      if (!body.is_object() || body.value("table", Json()) != "r_table_details") continue;
      if (request.path.endsWith("/create")) sent << "create";
      // An update carries the id of the row it changes, as in "update 900", so a test can see
      // which row was hit; a new row's id is not predictable and is left out.
      if (request.path.endsWith("/update")) sent << "update " + json::text(body["data"], "id");
    }
    return sent;
  }

  // A live row of order 7001 with the empty value "{}", which makes a later rewrite of the value
  // or a change of the mark visible.
  void storeOnBackOffice(const char* id, const char* keyName) {
    account->putRows("r_table_details", Json::array({Json{{"id", id},
                                                          {"table_name", "d_order"},
                                                          {"table_row_id", "7001"},
                                                          {"key_name", keyName},
                                                          {"key_value", "{}"},
                                                          {"mark_deleted", "0"}}}));
  }

  std::shared_ptr<ReportRecorder> reports = std::make_shared<ReportRecorder>();
  std::shared_ptr<OrderReasonsWriter> writer;
};

TEST_F(RTableRecordWriterTest, AVoidsAuditRowIsStoredOnTheOrdersServerAndPulledHere) {
  EXPECT_EQ(record({RTableDetailType::removeItem, "L1", "Wrong dish"}), std::nullopt);

  const Json stored = account->rows("r_table_details", "table_row_id = 'L1'");
  // Fails the test before stored[0] is read if the row never reached the server.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["table_name"], "t_order");
  EXPECT_EQ(stored[0]["key_name"], "remove_item");
  EXPECT_EQ(stored[0]["key_value"], R"({"reason":"Wrong dish","employee_id":"1","wp_id":"1"})");
  const Rows local =
      run(LocalDB::instance().rawQuery("SELECT id, key_name FROM r_table_details WHERE table_row_id = 'L1'"));
  ASSERT_EQ(local.size(), 1u);
  // The same id on both sides shows that the local row is the server's row pulled down and not a
  // second one made here.
  EXPECT_EQ(local[0]["id"], stored[0]["id"]);
  EXPECT_TRUE(reports->reports.isEmpty()) << reports->reports.join('\n').toStdString();
}

TEST_F(RTableRecordWriterTest, EachKindWritesItsTableKeyAndMembers) {
  // The close_batch request does not name a provider. The writer has to find this device through
  // the request's row id "pd1" and take payment_provider from its type_provider.
  run(LocalDB::instance().insert(
      "s_payment_devices",
      Json{{"id", "pd1"}, {"name", "Counter"}, {"type_provider", "netevia"}, {"mark_deleted", "0"}}));
  OrderReasonCreateRTableDetail compliment{
      .type = RTableDetailType::compliment, .rowId = "L2", .reason = "Birthday"};
  compliment.price = "12.5";
  compliment.modifiers = Json::array({Json{{"t_order.id", "M1"}, {"t_order.price", 1.5}}});
  OrderReasonCreateRTableDetail service{
      .type = RTableDetailType::changeAutogratuity, .rowId = "7001", .reason = "Large party"};
  // The flag is written as the text "true", not as a JSON boolean, as the expected value below
  // shows.
  service.isPercent = true;
  service.autoGratuityValue = "18";
  OrderReasonCreateRTableDetail voided{
      .type = RTableDetailType::voidTransaction, .rowId = "7001", .reason = "Sum: $10.00"};
  voided.paymentData = Json{{"netevia", Json{{"ref", "A1"}}}};
  OrderReasonCreateRTableDetail batch{
      .type = RTableDetailType::closeBatch, .rowId = "pd1", .reason = "Close batch"};
  batch.batchData = Json{{"count", 3}};
  struct Case {
    OrderReasonCreateRTableDetail request;
    const char* table;
    const char* key;
    const char* value;
    bool live;  // sent with mark_deleted "0"
  };
  // The expected values are compared as whole strings, so the order of the members counts too, and
  // so does a member that should not be there.
  const Case cases[] = {
      {{RTableDetailType::changeOrderType, "7001", "Dine in --> Pick up"},
       "d_order",
       "change_order_type",
       R"({"reason":"Dine in --> Pick up","employee_id":"1","wp_id":"1"})",
       false},
      {{RTableDetailType::moveItem, "L3", "Move item"},
       "t_order",
       "move_item",
       R"({"reason":"Move item","employee_id":"1","wp_id":"1"})",
       false},
      {compliment, "t_order", "compliment",
       R"({"reason":"Birthday","employee_id":"1","price":"12.5","modifiers":[{"t_order.id":"M1","t_order.price":1.5}],"wp_id":"1"})",
       false},
      {service, "d_order", "change_autogratuity_tax",
       R"({"reason":"Large party","employee_id":"1","isPercent":"true","value":"18","wp_id":"1"})", true},
      {voided, "d_order", "void_transaction",
       R"({"reason":"Sum: $10.00","employee_id":"1","wp_id":"1","payment_data":{"netevia":{"ref":"A1"}}})",
       false},
      {batch, "s_payment_devices", "close_batch",
       R"({"reason":"Close batch","employee_id":"1","wp_id":"1","batch_data":{"count":3},"payment_provider":"netevia"})",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Without this, created() would also return the rows of the cases before and the size check
    // would fail from the second case on.
    server.clearRequests();
    EXPECT_EQ(record(c.request), std::nullopt);
    const std::vector<Json> rows = created();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["table_name"], c.table);
    EXPECT_EQ(json::text(rows[0], "table_row_id"), c.request.rowId);
    EXPECT_EQ(rows[0]["key_name"], c.key);
    EXPECT_EQ(rows[0]["key_value"], c.value);
    // Only the service charge row is sent with mark_deleted; for the others the member must be
    // absent, not just "0".
    EXPECT_EQ(rows[0].contains("mark_deleted"), c.live);
    EXPECT_FALSE(json::text(rows[0], "id").isEmpty());
    // Every row asks the server for its creation time: the log of
    // operations lists a period's rows by it, a batch close ends its period.
    EXPECT_EQ(rows[0].value("dtcreate", Json()), Json("now()"));
  }
}

TEST_F(RTableRecordWriterTest, AnEarlierRowIsRetiredOrRewrittenOnlyAfterTheNewRow) {
  storeOnBackOffice("900", "split_order_by_count");
  storeOnBackOffice("901", "tax_exempt");
  storeOnBackOffice("902", "change_autogratuity_tax");
  // The reason "4" is the same in each request, so a rewritten row can be recognised by
  // "reason":"4" in place of its first value "{}".
  auto naming = [](RTableDetailType type, std::optional<QString> earlier) {
    return OrderReasonCreateRTableDetail{
        .type = type, .rowId = "7001", .reason = "4", .rTableDetailsId = earlier};
  };
  struct Case {
    const char* name;
    OrderReasonCreateRTableDetail request;
    QStringList writes;
    // Null where the request names no earlier row, and the checks on that row are then skipped.
    const char* earlierMarkDeleted;
    const char* earlierKeyValue;
  };
  // Three outcomes for an earlier row: a new split marks it deleted and leaves its value, a new
  // exemption ID keeps it live and rewrites its value, and a service charge change rewrites it
  // without creating a new row.
  const Case cases[] = {
      {"a split replaces the split before it",
       naming(RTableDetailType::splitOrderBySeats, "900"),
       {"create", "update 900"},
       "1",
       "{}"},
      {"a first split names none",
       naming(RTableDetailType::spltOrderByCount, std::nullopt),
       {"create"},
       nullptr,
       nullptr},
      {"the exemption's new ID rewrites its row",
       naming(RTableDetailType::updateTaxExempt, "901"),
       {"create", "update 901"},
       "0",
       R"({"reason":"4","employee_id":"1","wp_id":"1"})"},
      {"a changed service charge rewrites its row only",
       naming(RTableDetailType::changeAutogratuity, "902"),
       {"update 902"},
       "0",
       R"({"reason":"4","employee_id":"1","isPercent":"false","value":"","wp_id":"1"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    EXPECT_EQ(record(c.request), std::nullopt);
    // Comparing the whole list fixes the order as well: the create has to come before the update.
    EXPECT_EQ(writes(), c.writes);
    if (!c.earlierMarkDeleted) continue;
    const Json earlier = account->rows("r_table_details", "id = '" + *c.request.rTableDetailsId + "'");
    ASSERT_EQ(earlier.size(), 1u);
    EXPECT_EQ(json::text(earlier[0], "mark_deleted"), c.earlierMarkDeleted);
    EXPECT_EQ(earlier[0]["key_value"], c.earlierKeyValue);
  }

  // Removing an exemption must name the row it retires.
  server.clearRequests();
  reports->reports.clear();
  // The refusal comes before anything is sent: the text names the kind, no write reaches the
  // server and exactly one report is made.
  const std::optional<QString> refused = record(naming(RTableDetailType::removeTaxExempt, std::nullopt));
  ASSERT_TRUE(refused.has_value());
  EXPECT_TRUE(refused->contains("remove_tax_exempt")) << refused->toStdString();
  EXPECT_TRUE(writes().isEmpty());
  ASSERT_EQ(reports->reports.size(), 1);
  EXPECT_TRUE(reports->reports[0].contains("OrderReasonsBloc")) << reports->reports[0].toStdString();
}

TEST_F(RTableRecordWriterTest, TheAccessPinsEmployeeSignsOnlyTheRowOfItsOperation) {
  // The grant is given through the concrete class. The cast shares the same object, so it applies
  // to the rows record() sends through the interface pointer.
  auto own = std::dynamic_pointer_cast<RTableRecordWriter>(writer);
  ASSERT_NE(own, nullptr);
  auto employeeOfLastRow = [&] {
    const std::vector<Json> rows = created();
    // key_value is itself JSON held as a string inside the row, so it is parsed a second time to
    // reach the employee.
    return rows.empty() ? QString()
                        : json::text(json::parseOrNull(json::text(rows.back(), "key_value")), "employee_id");
  };
  own->granted(QStringLiteral("3"));

  // A refused row still used up the grant: the log keeps the row, and the
  // next operation is the signed-in employee's.
  server.reply("/api/v1.9/create", Json{{"error", 1}, {"message", "Table is locked"}});
  const std::optional<QString> refused = record({RTableDetailType::discountOrder, "7001", "VIP"});
  ASSERT_TRUE(refused.has_value());
  EXPECT_TRUE(refused->contains("Table is locked")) << refused->toStdString();
  EXPECT_EQ(employeeOfLastRow(), "3");
  ASSERT_FALSE(reports->reports.isEmpty());
  EXPECT_TRUE(reports->reports.back().contains("discount_order")) << reports->reports.back().toStdString();
  EXPECT_TRUE(reports->reports.back().contains("7001")) << reports->reports.back().toStdString();
  // Later creates must be handled normally again, or the next rows would be refused too.
  server.removeHandler("/api/v1.9/create");

  // The same request again, now signed by "1": the grant to "3" was spent by the refused attempt.
  EXPECT_EQ(record({RTableDetailType::discountOrder, "7001", "VIP"}), std::nullopt);
  EXPECT_EQ(employeeOfLastRow(), "1");
  // One grant covers one row: of the two equal requests that follow, the first is signed by "3"
  // and the second by "1" again.
  own->granted(QStringLiteral("3"));
  EXPECT_EQ(record({RTableDetailType::discountItem, "L1", "VIP"}), std::nullopt);
  EXPECT_EQ(employeeOfLastRow(), "3");
  EXPECT_EQ(record({RTableDetailType::discountItem, "L1", "VIP"}), std::nullopt);
  EXPECT_EQ(employeeOfLastRow(), "1");

  // Without anybody signed in nothing is written.
  EmployeeUtils::instance().reset();
  server.clearRequests();
  EXPECT_EQ(record({RTableDetailType::discountItem, "L1", "VIP"}), RTableRecordWriter::kNoEmployee);
  EXPECT_TRUE(writes().isEmpty());
}

}  // namespace
