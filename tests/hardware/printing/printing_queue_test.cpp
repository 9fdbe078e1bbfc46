#include <gtest/gtest.h>

#include "domain/usecases/devices/get_local_printers.h"
#include "hardware/printer/printer_star.h"
#include "hardware/printing/open_cash_drawer.h"
#include "platform/channels/local_socket_messenger.h"
#include "printing_fixture.h"
#include "support/scripted_channel_peer.h"

namespace {

class PrintingQueueTest : public PrintingFixture {
 protected:
  // Jobs that the fake printer got, as text, in the order they came.
  QStringList printedTexts() const {
    QStringList texts;
    for (int i = 0; i < fake.connectionCount(); ++i) texts << QString::fromLatin1(fake.received(i));
    return texts;
  }
};

TEST_F(PrintingQueueTest, JobIsStoredOnTheServerAndPrintedAtOnce) {
  const SPrinter printer = addPrinter("7", "Bar");
  PrintJobArgs args;
  args.documentNumber = QStringLiteral("42");
  args.sourceTxt = QStringList{"Tea"};
  EXPECT_TRUE(run(queue()->handle(printer, TemplateType::paymentReceipt, args)));

  const Json created = bodiesTo("create").back();
  EXPECT_EQ(created["table"], "print_queue");
  const Json& data = created["data"];
  EXPECT_EQ(data["drawer_need_open"], 0);
  EXPECT_EQ(data["attempt_count"], 0);
  EXPECT_EQ(data["is_print_server"], "1");
  EXPECT_EQ(data["start_print_dt"], "now()");
  EXPECT_EQ(data["document_type"], "paymentReceipt");
  EXPECT_EQ(data["document_number"], "42");
  EXPECT_EQ(data["printer_id"], "7");
  EXPECT_EQ(data["wp_id"], "1");

  ASSERT_TRUE(waitForPrints(1));
  EXPECT_TRUE(printedTexts()[0].contains("Tea"));
  const Json row = serverRow(json::qs(data["id"].get<std::string>()));
  EXPECT_EQ(json::text(row, "last_result"), "Printing is done");
  EXPECT_EQ(json::text(row, "attempt_count"), "1");
  EXPECT_EQ(shown.front(), "Adding to print queue Bar");
}

// An item name with a letter the printer's table lacks still prints, the
// letter as "?"; a printer set to Windows-1252 prints it as it is.
TEST_F(PrintingQueueTest, KitchenTicketWithAnAccentedItemNamePrintsInThePrintersCodeTable) {
  struct Case {
    const char* codePage;
    QByteArray printed;
  };
  const std::vector<Case> cases = {{"7", QByteArray("Cr?me br?l?e")},
                                   {"16", QByteArray("Cr\xe8me br\xfbl\xe9"
                                                     "e")}};
  int jobs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    const QString id = QString::number(70 + jobs);
    const SPrinter printer = addPrinter(id, "Kitchen", std::nullopt, QStringLiteral("lan"),
                                        QStringLiteral("text"), QString::fromLatin1(c.codePage));
    PrintJobArgs args;
    args.sourceTxt = QStringList{QStringLiteral("Crème brûlée"), QStringLiteral("Tea")};
    ASSERT_TRUE(run(queue()->handle(printer, TemplateType::kitchenReceipt, args)));
    ASSERT_TRUE(waitForPrints(++jobs));
    const QByteArray bytes = fake.received(jobs - 1);
    EXPECT_TRUE(bytes.contains(c.printed + "\nTea\n")) << bytes.toHex().toStdString();
    const Json created = bodiesTo("create").back();
    EXPECT_EQ(json::text(serverRow(json::qs(created["data"]["id"].get<std::string>())), "last_result"),
              "Printing is done");
  }
}

// A test receipt tries the printer's kind against the device first: a
// kind that cannot fit is shown at once, and nothing is queued or printed.
TEST_F(PrintingQueueTest, TestReceiptOfAPrinterWhoseKindDoesNotFitIsRefusedBeforeItIsQueued) {
  struct Case {
    const char* name;
    const char* type;
    bool answersStarStatus;
    bool queued;
  };
  const std::vector<Case> cases = {
      {"an ESC/POS printer", "lan", false, true},
      {"a Star printer set up as ESC/POS", "lan", true, false},
      {"a built-in printer of other hardware", "sunmiPrinter", false, false},
  };
  const QString incorrect = printerStatusMessage(PrinterStatusType::incorrectType);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedChannelPeer peer;
    const ChannelValue ready =
        channelMap({{"offline", false}, {"is_success", true}, {"ModelName", "TSP143IIIW"}});
    peer.onMethod(QString::fromLatin1(StarPrnt::kChannel), "checkStatus", [&](const auto&) {
      return c.answersStarStatus ? ScriptedChannelPeer::Reply::of(ready)
                                 : ScriptedChannelPeer::Reply::unhandled();
    });
    PrintingQueue::Services services = queueServices();
    services.printer.messenger = std::make_shared<LocalSocketMessenger>(peer.serverName());
    services.printer.starStatusTimeoutMs = 300;
    const SPrinter printer = addPrinter("7", "Bar", std::nullopt, QString::fromLatin1(c.type));
    const size_t createsBefore = bodiesTo("create").size();
    shown.clear();
    PrintJobArgs args;
    args.sourceTxt = QStringList{"Test"};

    EXPECT_EQ(run(PrintingQueue(services, busy, BottomStatusBarStream::instance())
                      .handle(printer, TemplateType::testReceipt, args)),
              c.queued);
    EXPECT_EQ(bodiesTo("create").size(), createsBefore + (c.queued ? 1 : 0));
    EXPECT_EQ(shown.contains(incorrect), !c.queued) << shown.join(" | ").toStdString();
    EXPECT_FALSE(busy.isPrinting());
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_printers"), Json::array()));
  }
  EXPECT_EQ(fake.connectionCount(), 1);
}

TEST_F(PrintingQueueTest, WorkplaceThatIsNoPrintServerOnlyStoresItsJobs) {
  queueConfig(R"({"this_wp_print_queue":"0"})");
  const SPrinter printer = addPrinter("7", "Bar");
  PrintJobArgs args;
  args.sourceTxt = QStringList{"Tea"};
  EXPECT_TRUE(run(queue()->handle(printer, TemplateType::kitchenReceipt, args)));
  EXPECT_EQ(bodiesTo("create").back()["data"]["is_print_server"], "0");
  EXPECT_TRUE(shown.contains("Added to print queue Printer Server is off"));
  EXPECT_FALSE(busy.isPrinting());

  serverJob("501", "2", "0", 120);
  runAdvancing(queue()->printTimerOrSocket(false));
  runAdvancing(queue()->printTimerOrSocket(true));
  QCoreApplication::processEvents();
  EXPECT_EQ(fake.connectionCount(), 0);
  EXPECT_TRUE(bodiesTo("get").empty());  // its drains never even read the queue
}

TEST_F(PrintingQueueTest, JobTheServerDidNotStoreIsReportedAsNotQueued) {
  const SPrinter printer = addPrinter("7", "Bar");
  server.reply("/api/v1.9/create", Json{{"error", "500"}, {"message", "down"}});
  EXPECT_FALSE(run(queue()->handle(printer, TemplateType::paymentReceipt, {})));
  EXPECT_FALSE(busy.isPrinting());
  EXPECT_EQ(fake.connectionCount(), 0);
}

TEST_F(PrintingQueueTest, JobForAPrinterThisTerminalNoLongerHasLeavesTheBusyFlagDown) {
  SPrinter removed;
  removed.id = QStringLiteral("99");
  removed.name = QStringLiteral("Gone");
  removed.type = QStringLiteral("lan");
  EXPECT_TRUE(run(queue()->handle(removed, TemplateType::paymentReceipt, {})));
  // A flag left raised would hold every later drain back.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !busy.isPrinting(); }, 5000));
}

TEST_F(PrintingQueueTest, JobIdThatIsNoWholeNumberIsNeverAskedFor) {
  EXPECT_FALSE(run(remoteQueue->queueWithId(QStringLiteral("1 OR 1=1"))).has_value());
  EXPECT_TRUE(bodiesTo("get").empty());
  serverJob("41", "1", "1", 100);
  ASSERT_TRUE(run(remoteQueue->queueWithId(QStringLiteral("41"))).has_value());
  EXPECT_EQ(bodiesTo("get").back()["condition"], "id = 41");
}

TEST(PrintQueueConditionTest, DrainConditionsOfBothServerDialects) {
  struct Case {
    ConnectionType dialect;
    QString timeQueue;
    bool older;
    QString condition;
  } cases[] = {
      {ConnectionType::remoteMysql, "60", true,
       "drawer_need_open=0 and printed_dt IS NULL AND attempt_count < 5 AND mark_deleted = 0 AND "
       "TIMESTAMPDIFF(MINUTE, dt, CURRENT_TIMESTAMP)<60 AND TIMESTAMPDIFF( SECOND, dt, CURRENT_TIMESTAMP ) > "
       "30"},
      {ConnectionType::remoteMysql, "15", false,
       "drawer_need_open=0 and printed_dt IS NULL AND attempt_count < 5 AND mark_deleted = 0 AND "
       "TIMESTAMPDIFF(MINUTE, dt, CURRENT_TIMESTAMP)<15 "},
      // A queue time that is not a whole number never reaches the statement.
      {ConnectionType::remoteMysql, "5 OR 1=1", false,
       "drawer_need_open=0 and printed_dt IS NULL AND attempt_count < 5 AND mark_deleted = 0 AND "
       "TIMESTAMPDIFF(MINUTE, dt, CURRENT_TIMESTAMP)<60 "},
      // The timer leaves the youngest jobs to the immediate print; a notice
      // drains a job of a workplace that does not print itself at once.
      {ConnectionType::remoteSqlite, "60", true,
       "drawer_need_open=0 AND printed_dt IS NULL AND attempt_count < 5 AND mark_deleted = 0 AND "
       "(strftime(\"%s\", CURRENT_TIMESTAMP) - strftime(\"%s\", dt)) / 60 < 60 AND "
       "(strftime(\"%s\", CURRENT_TIMESTAMP) - strftime(\"%s\", dt)) > 30"},
      {ConnectionType::remoteSqlite, "60", false,
       "drawer_need_open=0 AND printed_dt IS NULL AND attempt_count < 5 AND mark_deleted = 0 AND "
       "(strftime(\"%s\", CURRENT_TIMESTAMP) - strftime(\"%s\", dt)) / 60 < 60"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetRemotePrintQueue::condition(c.dialect, c.timeQueue, c.older).toStdString(),
              c.condition.toStdString());
  }
}

TEST_F(PrintingQueueTest, DrainOfTheBackOfficeSendsTheMysqlConditionOldestFirst) {
  setPref(QStringLiteral("hostDBType"), QStringLiteral("mysql"));
  // The simulated server runs SQLite and refuses the MySQL functions; the request is what counts here.
  EXPECT_ANY_THROW(run(remoteQueue->handle(true)));
  const Json read = bodiesTo("get").back();
  EXPECT_EQ(read["table"], "print_queue");
  EXPECT_EQ(read["sort"], "dt asc");
  EXPECT_EQ(read["condition"],
            GetRemotePrintQueue::condition(ConnectionType::remoteMysql, "60", true).toStdString());
}

TEST_F(PrintingQueueTest, TimerDrainPrintsOwnAndServerlessJobsAndLeavesTheRest) {
  queueConfig(R"({"print_debug":"1"})");
  addPrinter("7", "Bar");
  serverJob("1", "1", "1", 300);            // this workplace's own job
  serverJob("2", "2", "1", 250);            // a print server's job of another workplace
  serverJob("3", "2", "0", 200);            // a workplace that does not print itself
  serverJob("4", "1", "1", 150, "4");       // a fifth attempt is still made
  serverJob("5", "1", "1", 100, "5");       // five attempts made
  serverJob("6", "1", "1", 61 * 60);        // older than the queue time
  serverJob("7", "1", "1", 100, "0", "1");  // a drawer opening
  serverJob("8", "1", "1", 10);             // left to its immediate print
  runAdvancing(queue()->printTimerOrSocket(false));

  const QStringList texts = printedTexts();
  ASSERT_EQ(texts.size(), 3) << log->entries.join("\n").toStdString();
  EXPECT_TRUE(texts[0].contains("printQueueId: 1") && texts[0].contains("PrintingQueue.print_server&wpid"));
  EXPECT_TRUE(texts[1].contains("printQueueId: 3") && texts[1].contains("PrintingQueuee.notPrintServer"));
  EXPECT_TRUE(texts[2].contains("printQueueId: 4"));
  for (const char* id : {"1", "3"}) EXPECT_EQ(json::text(serverRow(id), "attempt_count"), "1") << id;
  EXPECT_EQ(json::text(serverRow("4"), "attempt_count"), "5");
  for (const char* id : {"2", "5", "6", "7", "8"}) EXPECT_TRUE(serverRow(id)["printed_dt"].is_null()) << id;

  // After its fifth attempt a job is no longer read; the other print server's job still is.
  QStringList readIds;
  for (const PrintQueue& job : run(remoteQueue->handle(true))) readIds << job.id;
  EXPECT_EQ(readIds, QStringList{"2"});
}

TEST_F(PrintingQueueTest, SocketDrainPrintsOnlyTheJobsOfWorkplacesThatDoNotPrint) {
  queueConfig(R"({"print_debug":"1"})");
  addPrinter("7", "Bar");
  serverJob("1", "1", "1", 300);
  serverJob("3", "2", "0", 200);
  runAdvancing(queue()->printTimerOrSocket(true));
  const QStringList texts = printedTexts();
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains("printQueueId: 3") && texts[0].contains("PrintingQueue.socket"));
  EXPECT_FALSE(busy.isPrinting());

  // A raised busy flag holds every drain back.
  busy.raise();
  serverJob("9", "2", "0", 200);
  runAdvancing(queue()->printTimerOrSocket(true));
  EXPECT_EQ(fake.connectionCount(), 1);
  // Once the flag is down the held drain prints the job, and the case ends
  // with no print running.
  busy.lower();
  ASSERT_TRUE(waitUntilHolds([&] {
    if (pauseClock->sleepers() > 0) pauseClock->advance(1000);
    return fake.connectionCount() == 2 && !busy.isPrinting();
  }));
  EXPECT_TRUE(printedTexts().last().contains("printQueueId: 9"));
}

// A notice that comes while this terminal prints is not lost: the jobs it
// told of print as soon as the running print ends, without a timer drain.
TEST_F(PrintingQueueTest, ANoticeDuringAPrintIsDrainedOnceThePrintEnds) {
  queueConfig(R"({"print_debug":"1"})");
  addPrinter("7", "Bar");
  serverJob("3", "2", "0", 200);
  busy.raise();
  runAdvancing(queue()->printTimerOrSocket(true));
  runAdvancing(queue()->printTimerOrSocket(true));
  EXPECT_EQ(fake.connectionCount(), 0);

  busy.lower();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        if (pauseClock->sleepers() > 0) pauseClock->advance(1000);
        return fake.connectionCount() >= 1 && !busy.isPrinting();
      },
      5000));
  const QStringList texts = printedTexts();
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].contains("printQueueId: 3") && texts[0].contains("PrintingQueue.socket"));
  EXPECT_FALSE(serverRow("3")["printed_dt"].is_null());
}

TEST_F(PrintingQueueTest, DrawerJobsGoToEveryCashDrawerPrinterInNameOrder) {
  addPrinter("8", "B drawer");
  addPrinter("9", "A drawer");
  auto printers =
      std::make_shared<GetLocalDefaultPrinters>(std::make_shared<GetLocalPrinters>(devices), settings);
  OpenCashDrawer drawer(printers, [this] { return queue(); });
  // No drawer printer set: the sheet is told so rather than "done".
  EXPECT_EQ(run(drawer.open()).statusType, PrinterStatusType::offline);
  setting(QStringLiteral("printers.settings"), R"({"cash_drawer_printers":[{"id":"8"},{"id":"9"}]})");
  EXPECT_EQ(run(drawer.open()).statusType, PrinterStatusType::success);
  const Json created = bodiesTo("create");
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0]["data"]["printer_id"], "9");
  EXPECT_EQ(created[1]["data"]["printer_id"], "8");
  for (const Json& body : created) {
    EXPECT_EQ(body["data"]["drawer_need_open"], "1");
    EXPECT_EQ(body["data"]["document_type"], "openCashDrawer");
  }
  ASSERT_TRUE(waitForPrints(2));
  // A drain never reads a drawer job.
  EXPECT_TRUE(run(remoteQueue->handle(false)).empty());
}

TEST_F(PrintingQueueTest, DelayedKitchenLineIsReleasedAndItsOrderPrinted) {
  const QString sixMinutesAgo = clock->now().addSecs(-6 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  account->putRows(
      QStringLiteral("d_order"),
      Json::array(
          {Json{{"id", "700"}, {"order_type", "1"}, {"wpid", "1"}, {"mark_deleted", "0"}, {"closed", "0"}}}));
  account->putRows(QStringLiteral("t_order"), Json::array({Json{{"id", "701"},
                                                                {"orderid", "700"},
                                                                {"parentid", "0"},
                                                                {"itemid", "11"},
                                                                {"name", "Soup"},
                                                                {"quantity", "1"},
                                                                {"printed", "1"},
                                                                {"print_priority", "5"},
                                                                {"dt", json::utf8(sixMinutesAgo)},
                                                                {"mark_deleted", "0"}},
                                                           Json{{"id", "702"},
                                                                {"orderid", "700"},
                                                                {"parentid", "0"},
                                                                {"itemid", "12"},
                                                                {"name", "Tea"},
                                                                {"quantity", "1"},
                                                                {"printed", "2"},
                                                                {"print_priority", "0"},
                                                                {"dt", json::utf8(sixMinutesAgo)},
                                                                {"mark_deleted", "0"}}}));
  QStringList printedOrders;
  printKitchen = [&](QString orderId, QStringList lines) -> QCoro::Task<> {
    printedOrders << orderId + QLatin1Char(':') + lines.join(QLatin1Char(','));
    co_return;
  };
  EXPECT_FALSE(run(queue()->printOrderPriority()));
  const Json line = account->rows(QStringLiteral("t_order"), QStringLiteral("id = '701'"))[0];
  EXPECT_EQ(json::text(line, "print_priority"), "-1");
  EXPECT_EQ(json::text(line, "printed"), "1");
  EXPECT_EQ(json::text(account->rows(QStringLiteral("t_order"), QStringLiteral("id = '702'"))[0], "printed"),
            "2");
  EXPECT_EQ(printedOrders, QStringList{"700:701"});

  // Nothing delayed any more: nothing is searched.
  const auto searches = bodiesTo("searchOrders").size();
  EXPECT_FALSE(run(queue()->printOrderPriority()));
  EXPECT_EQ(bodiesTo("searchOrders").size(), searches);
}

TEST_F(PrintingQueueTest, ReportCopiesGoOnlyToFlaggedEmployeesOfThisWorkplace) {
  run(LocalDB::instance().rawUpdate(QStringLiteral(
      "INSERT INTO t_employee_popup (id, employee_id, u_OtherEmployeesReport, mark_deleted) VALUES "
      "('1', '1', '1', '0'), ('2', '2', '1', '0'), ('3', '3', '0', '0')")));
  run(LocalDB::instance().rawUpdate(QStringLiteral(
      "INSERT INTO s_employee (id, name, email, mark_deleted) VALUES ('1', 'Ann', 'ann@bistro.test', '0'), "
      "('2', 'Bob', 'bob@bistro.test', '0'), ('3', 'Cid', 'cid@bistro.test', '0')")));
  run(LocalDB::instance().rawUpdate(QStringLiteral(
      "INSERT INTO t_employee_workplace (id, employeeid, wpid, mark_deleted) VALUES ('1', '1', '1', '0'), "
      "('2', '2', '2', '0'), ('3', '3', '1', '0')")));
  run(queue()->sendEmail(QStringList{"Total  <b>9</b>", "Tip & tax"}, TemplateType::batchReport));
  const auto& mails = account->orders().emails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0]["email"], "ann@bistro.test");
  EXPECT_EQ(mails[0]["subject"], "batchReport");
  EXPECT_EQ(mails[0]["message"], "<br>Total&nbsp;&nbsp;&lt;b&gt;9&lt;/b&gt;<br>Tip&nbsp;&amp;&nbsp;tax");
}

}  // namespace
