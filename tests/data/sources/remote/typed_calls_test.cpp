/*
 * Runs the typed calls of the remote source against a simulated back office and checks three
 * things: the request that was sent, the row that was stored and the value handed back. Most
 * failures are expected as an empty or false result plus an entry in the log sink, not as an
 * exception, so the tests read the sink too. Where a test scripts a reply, it takes the place of
 * the simulated answer for that path.
 */
#include <gtest/gtest.h>

#include "data/models/print_queue.h"
#include "data/models/s_client.h"
#include "data/models/s_item.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_printer.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "devices_fixture.h"

namespace {

class TypedCallsTest : public DevicesBackOfficeTest {
 protected:
  // Gives the body of the latest request to an endpoint, so it has to be read before the next call
  // to the same one. With nothing sent it is a null Json.
  Json lastBody(const QString& endpoint) const {
    const auto sent = server.requestsTo(QStringLiteral("/api/v1.9/") + endpoint);
    return sent.isEmpty() ? Json() : sent.last().json();
  }

  DBRemoteSourceImpl remote;
};

TEST_F(TypedCallsTest, CreatorsReplaceTheIdExceptForItems) {
  Row printer = Json::object();
  // An id is sent along on purpose: the stored row must come back with another one.
  printer["id"] = "0";
  printer["name"] = "Pastry";
  printer["paper_size"] = "mm58";
  printer["text_size"] = "";
  const auto stored = run(remote.createSPrinter(printer));
  ASSERT_TRUE(stored.has_value());
  EXPECT_NE(stored->id, "0");
  EXPECT_EQ(stored->name, "Pastry");
  // Worked out from the paper size with an empty text size: mm58 gives 30 characters.
  EXPECT_EQ(stored->lineWidth, 30);
  EXPECT_EQ(lastBody("create")["table"], "s_printers");
  EXPECT_EQ(account->rows("s_printers", QStringLiteral("name = 'Pastry'")).size(), 1u);

  Row client = Json::object();
  client["id"] = "client-given";
  client["name"] = "Ann";
  client["phone"] = "+7 700 000 00 00";
  const auto created = run(remote.createSClient(client));
  ASSERT_TRUE(created.has_value());
  // A real looking id is replaced as well, not just the "0" placeholder.
  EXPECT_NE(created->id, "client-given");
  EXPECT_EQ(created->phone, "+7 700 000 00 00");

  Row item = Json::object();
  item["id"] = "0";
  item["name"] = "Soup";
  item["price"] = "5";
  run(remote.createSItem(item));
  // Items are the exception. The id is checked in the request, as that is where a replaced one
  // would show.
  EXPECT_EQ(lastBody("create")["data"]["id"], "0");
  EXPECT_TRUE(sink->entries.isEmpty()) << sink->messages.join(',').toStdString();
}

TEST_F(TypedCallsTest, PaymentDeviceCredentialsTravelAsGiven) {
  Row device = Json::object();
  device["name"] = "Front";
  device["type_provider"] = "kaspi";
  // The plus sign is a good probe: form encoding would turn it into a space. The text has to be
  // the same in the returned device and in the stored row.
  device["extra"] = "U2FsdGVkX1+cipher";
  const auto stored = run(remote.createPaymentDevices(device));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->extra, "U2FsdGVkX1+cipher");
  EXPECT_EQ(account->rows("s_payment_devices", QStringLiteral("name = 'Front'"))[0]["extra"], "U2FsdGVkX1+cipher");
}

TEST_F(TypedCallsTest, AReplyWithoutTheRowGivesNoneAndIsLogged) {
  // The reply reports success but holds no row, so there is nothing to build a printer from.
  server.reply("/api/v1.9/create", Json{{"message", "success"}});
  Row printer = Json::object();
  printer["name"] = "Bar";
  EXPECT_FALSE(run(remote.createSPrinter(printer)).has_value());
  // Stops the test on a mismatch, since front() below needs an entry.
  ASSERT_EQ(sink->entries, QStringList{"DBRemoteSourceImpl/createSPrinter"});
  EXPECT_TRUE(sink->options.front().disableZLog);
  EXPECT_TRUE(sink->options.front().disableSentry);

  server.on("/api/v1.9/create", [](const RecordedRequest&) { return ScriptedReply(); });
  // The printer row serves here as a client, because the scripted reply does not look at what was
  // sent.
  EXPECT_FALSE(run(remote.createSClient(printer)).has_value());
  EXPECT_EQ(sink->entries.size(), 1);  // no body: nothing, without a failure
}

TEST_F(TypedCallsTest, ImageUploadIsAMultipartForm) {
  // Bytes that are not valid UTF-8 and a line that looks like a form boundary: a body handled as
  // text, or cut at the wrong place, would not compare equal below.
  const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(3000, '\x01') + QByteArray("\r\n--x\r\n") +
                          QByteArray("\xFF\xD9", 2);
  const ImageUploadResult result = run(remote.addImage(jpeg));
  ASSERT_TRUE(result.ok) << result.value.toStdString();
  ASSERT_EQ(account->imageUploads().size(), 1u);
  const auto& form = account->imageUploads().front();
  ASSERT_TRUE(form.count(QStringLiteral("id")));
  ASSERT_TRUE(form.count(QStringLiteral("file_upload")));
  EXPECT_EQ(form.at(QStringLiteral("file_upload")).bytes, jpeg);
  EXPECT_FALSE(form.at(QStringLiteral("file_upload")).fileName.isEmpty());
  // A plain field has no file name; that is what sets it apart from the uploaded file in a
  // multipart form.
  EXPECT_TRUE(form.at(QStringLiteral("id")).fileName.isEmpty());
  // Only WebP bytes are declared as a picture kind.
  EXPECT_EQ(form.at(QStringLiteral("file_upload")).contentType, "application/octet-stream");
  // The picture's address is built from the id that travelled in the form, so both must be the
  // same value.
  EXPECT_EQ(result.value, QStringLiteral("https://images.velmar.test/") +
                              QString::fromUtf8(form.at(QStringLiteral("id")).bytes) + QStringLiteral(".jpg"));
  const RecordedRequest sent = server.requestsTo("/api/v1.9/addImage").last();
  EXPECT_TRUE(sent.header("content-type").startsWith("multipart/form-data; boundary="));
  EXPECT_TRUE(sent.header("authorization").startsWith("Bearer "));
}

TEST_F(TypedCallsTest, ImageUploadFailureGivesItsText) {
  server.reply("/api/v1.9/addImage", Json{{"error", "x"}}, 500);
  const ImageUploadResult result = run(remote.addImage(QByteArray("img")));
  EXPECT_FALSE(result.ok);
  // The value field has two uses: the address when ok is true, the error text when it is false.
  // Here it has to name the HTTP status.
  EXPECT_TRUE(result.value.contains(QStringLiteral("500"))) << result.value.toStdString();
  EXPECT_EQ(sink->entries, QStringList{"DBRemoteSourceImpl/addImage"});
}

TEST_F(TypedCallsTest, CloudPrinterJobsOpenTheDrawerOrCarryTheLogo) {
  // The flag and the logo make two kinds of job: true with no logo opens the drawer, false with a
  // logo prints it. Each job carries only its own key.
  EXPECT_EQ(run(remote.addStarQueue(true, QStringLiteral("00:11:62:aa"), QString())), "queued");
  EXPECT_EQ(run(remote.addStarQueue(false, QStringLiteral("00:11:62:aa"), QStringLiteral("QUJD"))), "queued");
  const Json& jobs = account->starJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0]["drawer"], 1);
  EXPECT_FALSE(jobs[0].contains("logo"));
  EXPECT_EQ(jobs[0]["mac"], Json::array({"00:11:62:aa"}));
  // The caller passes bare base64; the data prefix is added on the way.
  EXPECT_EQ(jobs[1]["logo"], "data:image/jpeg;base64,QUJD");
  EXPECT_FALSE(jobs[1].contains("drawer"));
  EXPECT_NE(jobs[0]["id"], jobs[1]["id"]);
  // The job goes as one JSON text.
  EXPECT_EQ(server.requestsTo("/api/v1.9/addQueueToPrint").last().body.left(7), "{\"id\":\"");

  server.on("/api/v1.9/addQueueToPrint", [](const RecordedRequest&) { return ScriptedReply(); });
  // A reply without a body gives an empty text, not an exception.
  EXPECT_EQ(run(remote.addStarQueue(true, QStringLiteral("m"), QString())), "");
}

TEST_F(TypedCallsTest, PrintJobsTakeANewIdAndUpdatesLeaveTheImageOut) {
  PrintQueue job;
  job.id = QStringLiteral("caller");
  job.printDataImg = QStringLiteral("iVBORw0KGgo=");
  job.documentType = QStringLiteral("kitchenReceipt");
  job.wpId = QStringLiteral("1");
  const auto stored = run(remote.addPrintQueue(job));
  ASSERT_TRUE(stored.has_value());
  // addPrintQueue writes the new id into the caller's job. The update further down relies on that
  // to find the stored row.
  EXPECT_NE(job.id, "caller");
  EXPECT_EQ(stored->id, job.id);
  EXPECT_EQ(stored->documentType, "kitchenReceipt");
  EXPECT_EQ(lastBody("create")["data"]["attempt_count"], 0);

  job.lastResult = QStringLiteral("Connection timeout");
  EXPECT_TRUE(run(remote.updatePrintQueue(job)));
  const Json update = lastBody("update");
  EXPECT_EQ(update["table"], "print_queue");
  // The image is left out of the update rather than sent empty, so the stored one survives, as the
  // last check shows.
  EXPECT_FALSE(update["data"].contains("print_data_img"));
  EXPECT_EQ(account->rows("print_queue")[0]["last_result"], "Connection timeout");
  EXPECT_EQ(account->rows("print_queue")[0]["print_data_img"], "iVBORw0KGgo=");
}

TEST_F(TypedCallsTest, DelayedKitchenPrintsOfTheLocalServerDialect) {
  setPref(QStringLiteral("wpid"), QStringLiteral("12"));
  // Only ids that are texts are taken: the number 502 and the row without an id are skipped, the
  // rest keep their order.
  server.reply("/api/v1.9/getReport", Json::array({Json{{"id", "501"}}, Json{{"id", 502}}, Json{{"x", "1"}},
                                                   Json{{"id", "503"}}}));
  EXPECT_EQ(run(remote.getOrderListToPrintPriority(QStringLiteral("60"))), (QStringList{"501", "503"}));
  const QString query = json::qs(lastBody("getReport")["query"].get<std::string>());
  // The window goes into the statement as a number, which is why the test below hands in one that
  // is not.
  EXPECT_TRUE(query.contains(QStringLiteral("/ 60 < 60) AND"))) << query.toStdString();
  EXPECT_TRUE(query.contains(QStringLiteral("DATETIME(t_order.dt, '+' || t_order.print_priority || ' minutes')")));
  // Only this workplace's lines: another terminal of the venue releases its own.
  EXPECT_TRUE(query.contains(QStringLiteral("(d_order.wpid=12 AND "))) << query.toStdString();

  // A window that is not a whole number never reaches the statement text.
  run(remote.getOrderListToPrintPriority(QStringLiteral("1); DROP TABLE t_order; --")));
  EXPECT_FALSE(json::qs(lastBody("getReport")["query"].get<std::string>()).contains(QStringLiteral("DROP")));

  // A reply that is not a list of rows gives an empty list.
  server.reply("/api/v1.9/getReport", Json("no rows"));
  EXPECT_TRUE(run(remote.getOrderListToPrintPriority(QStringLiteral("60"))).isEmpty());
}

TEST_F(TypedCallsTest, DelayedKitchenPrintsOfTheBackOfficeAreThisWorkplaces) {
  // This setting switches the statement to MySQL, which counts the minutes with TIMESTAMPDIFF
  // where the local dialect uses DATETIME. The reply is empty because only the wording matters
  // here.
  setPref(QStringLiteral("hostDBType"), QStringLiteral("mysql"));
  setPref(QStringLiteral("wpid"), QStringLiteral("12"));
  server.reply("/api/v1.9/getReport", Json::array());
  run(remote.getOrderListToPrintPriority(QStringLiteral("30")));
  const QString query = json::qs(lastBody("getReport")["query"].get<std::string>());
  EXPECT_TRUE(query.contains(QStringLiteral("(d_order.wpid=12 AND TIMESTAMPDIFF(MINUTE, t_order.dt, now()) < 30)")))
      << query.toStdString();
}

TEST_F(TypedCallsTest, PushIsSentAgainOnlyWhenTheFirstAnswerIsAnError) {
  struct Case {
    Json reply;
    int sends;
  };
  // A second send needs a list whose first entry has an error text as its response. The same text
  // in a bare object, or an empty list, is not enough.
  const Case cases[] = {
      {Json::array({Json{{"response", "error: no device"}}}), 2},
      {Json::array({Json{{"response", "sent"}}}), 1},
      {Json{{"response", "error"}}, 1},
      {Json::array(), 1},
  };
  for (const Case& c : cases) {
    // The sends are counted for each case, so those of the case before must be gone.
    server.clearRequests();
    server.reply("/api/v1.9/push", c.reply);
    run(remote.sendPush(QStringLiteral("7"), QStringLiteral("Order 12 is ready"), QStringLiteral("KDS"),
                        QStringLiteral("3")));
    EXPECT_EQ(server.requestsTo("/api/v1.9/push").size(), c.sends) << c.reply.dump();
  }
  // Compares the whole body, so an extra or missing key fails too.
  EXPECT_EQ(lastBody("push"),
            (Json{{"ap_id", "7"}, {"wp_id", "3"}, {"message", {{"title", "KDS"}, {"body", "Order 12 is ready"}}}}));

  // Takes the scripted reply away, so that the simulated account answers and records the push. A
  // null workplace is sent as an empty text.
  server.removeHandler("/api/v1.9/push");
  run(remote.sendPush(QStringLiteral("7"), QStringLiteral("body text"), QStringLiteral("title text"), QString()));
  EXPECT_EQ(account->pushes().back()["wp_id"], "");
}

TEST_F(TypedCallsTest, DeliveryStatusIsStoredAndAFailureOnlyLogged) {
  account->putRows("d_order_delivery",
                   Json::array({Json{{"id", "d1"}, {"d_order_id", "o1"}, {"status_id", "1"}}}));
  Row change = Json::object();
  // The order's id, not the delivery row's own "d1": the row is looked up through d_order_id.
  change["id"] = "o1";  // the delivery's order
  change["status"] = "3";
  change["cooktime"] = "15";
  EXPECT_TRUE(run(remote.updateDeliveryStatus(change)));
  EXPECT_EQ(server.requestsTo("/api/v1.9/setDeliveryOrderStatus").last().method, "PUT");
  const Json stored = account->rows("d_order_delivery")[0];
  EXPECT_EQ(stored["status_id"], "3");
  EXPECT_EQ(stored["cooktime"], "15");
  EXPECT_TRUE(sink->entries.isEmpty());

  change["id"] = "missing";
  // Starts as true, so the false checked below can only come from the call.
  bool accepted = true;
  EXPECT_NO_THROW(accepted = run(remote.updateDeliveryStatus(change)));
  EXPECT_FALSE(accepted);
  ASSERT_EQ(sink->entries, QStringList{"DBRemoteSourceImpl/updateDeliveryStatus"});
  EXPECT_EQ(sink->messages.front(), "Delivery order not found");
  // Both flags stay off here, unlike for the printer reply without its row.
  EXPECT_FALSE(sink->options.front().disableZLog);
  EXPECT_FALSE(sink->options.front().disableSentry);
}

}  // namespace
