/*
 * Follows print, drawer and probe runs from the dispatch to the fake network printer and on to the
 * job row on the server. What a run did is read from the connections and bytes the printer saw,
 * from last_result and attempt_count, from the texts in shown and from the stamps sent for
 * s_printers. A job finds its printer through the id of the local row. Where a job is dispatched
 * again, the test first writes the stored result and count into the object, as a later drain would
 * have read them.
 */
#include "hardware/printer/printer_outages.h"
#include "printer_dispatch_fixture.h"

namespace {

TEST_F(PrinterDispatchTest, PrintedLanJobIsRecordedAndThePrinterStamped) {
  // "LAN" and the "lan" of other tests reach the same driver, so the case of the type does not
  // matter; the status texts show it as stored.
  addPrinter("7", "LAN", lanPort());
  PrintQueue job = storedJob("7", QStringList{"#hTOTAL", "Tea %b2.00", QStringLiteral("Привет"),
                                              "#0000-00-0000:00:00", "&qrText x"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));

  // The received bytes are complete once the connection has closed, so the test waits before
  // reading them.
  ASSERT_TRUE(fake.waitForClosedConnections(1));
  EXPECT_EQ(decimal(fake.received(0)), decimal(goldenBytes("text_job.txt")));
  const Json stored = serverJob(job);
  EXPECT_EQ(json::text(stored, "attempt_count"), "1");
  // The back office puts its own time in place of "now()".
  EXPECT_EQ(json::text(updatesOf("print_queue").back(), "printed_dt"), "now()");
  EXPECT_EQ(json::text(stored, "last_result"), "Printing is done");
  const Json stamps = printerStamps();
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_EQ(stamps[0]["id"], "7");
  // The comparison stops at the dot, which leaves the fraction of the second open.
  EXPECT_TRUE(
      json::text(stamps[0], "last_dt_online").startsWith(clock->now().toString("yyyy-MM-dd HH:mm:ss.")));
  // The shown text ends with a blank where a description could follow; last_result holds it
  // without one.
  EXPECT_EQ(shown, (QStringList{"Connect " + description("LAN"), "Printing " + description("LAN"),
                                "Printing is done "}));
  EXPECT_FALSE(busy.isPrinting());
}

TEST_F(PrinterDispatchTest, UnreachablePrinterStoresTheTimeoutOnceAndThenOnlyCountsAttempts) {
  addPrinter("7", "lan", lanPort());
  fake.setMode(FakeNetworkPrinter::Mode::refuse);
  PrintQueue job = storedJob("7");
  Printer dispatch = printer();
  // Nothing connects, so the driver waits before its second try. The helper moves the clock past
  // that pause, or the run would not end.
  runPastRetryPause([&] { return dispatch.devicePrint(QStringLiteral("addPrintQueue"), job); });
  EXPECT_EQ(shown, (QStringList{"Connect " + description("lan"), "Connect attempt 2 127.0.0.1: " + lanPort(),
                                "Connection timeout " + description("lan")}));
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Connection timeout");
  // Both connects belong to one run and count as one attempt.
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "1");
  EXPECT_FALSE(busy.isPrinting());

  // A later drain reads the job back as it is stored.
  job.lastResult = QStringLiteral("Connection timeout");
  job.attemptCount = QStringLiteral("1");
  shown.clear();
  runPastRetryPause([&] { return dispatch.devicePrint(QStringLiteral("PrintingQueue.socket"), job); });
  // The job already carries this result, so the text is not shown a second time.
  EXPECT_FALSE(shown.contains("Connection timeout " + description("lan")));
  // The count goes on from the value in the job, 1 to 2.
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "2");
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Connection timeout");
  EXPECT_TRUE(printerStamps().empty());
  EXPECT_FALSE(busy.isPrinting());
}

// A printer that is away is told of when the outage begins: the queue's
// retries knock quietly, show nothing and spend no attempt until it answers
// again; once it came back, the next outage is told anew.
TEST_F(PrinterDispatchTest, RetriesOnAnAbsentPrinterAreQuietUntilItAnswersAgain) {
  // The test keeps its own pointer to the outages, so it can ask isDown() after each run.
  printerOptions.outages = std::make_shared<PrinterOutages>();
  addPrinter("7", "lan", lanPort());
  fake.setMode(FakeNetworkPrinter::Mode::refuse);
  PrintQueue job = storedJob("7");
  Printer dispatch = printer();
  runPastRetryPause([&] { return dispatch.devicePrint(QStringLiteral("addPrintQueue"), job); });
  EXPECT_TRUE(shown.contains("Connection timeout " + description("lan")));
  EXPECT_TRUE(printerOptions.outages->isDown(QStringLiteral("7")));

  job.lastResult = QStringLiteral("Connection timeout");
  job.attemptCount = QStringLiteral("1");
  shown.clear();
  // Plain run() does not move the clock, so these retries also show that a known outage is met
  // without waiting for a second try.
  for (int minute = 0; minute < 3; ++minute)
    run(dispatch.devicePrint(QStringLiteral("PrintingQueue.print_server&wpid"), job));
  EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
  // Still the one attempt of the first run; the three quiet retries added none.
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "1");
  EXPECT_FALSE(busy.isPrinting());

  fake.setMode(FakeNetworkPrinter::Mode::accept);
  // The job prints at the first knock that is answered, and this success ends the outage.
  run(dispatch.devicePrint(QStringLiteral("PrintingQueue.print_server&wpid"), job));
  ASSERT_TRUE(fake.waitForClosedConnections(1));
  EXPECT_TRUE(shown.contains("Printing is done "));
  EXPECT_FALSE(printerOptions.outages->isDown(QStringLiteral("7")));

  fake.setMode(FakeNetworkPrinter::Mode::refuse);
  shown.clear();
  // The caller is the same as in the quiet retries, so it is the ended outage that brings the
  // texts back. The full course with its pause is back as well, hence the helper.
  runPastRetryPause([&] { return dispatch.devicePrint(QStringLiteral("PrintingQueue.print_server&wpid"), job); });
  EXPECT_TRUE(shown.contains("Connect " + description("lan"))) << "a new outage is told";
}

// Every way a print can fail leaves a failure on the job, counts the
// attempt and lowers the busy flag.
TEST_F(PrinterDispatchTest, FailedPrintsRecordTheFailureAndFreeTheQueue) {
  struct Case {
    const char* name;
    QString type;
    QString paper;
    QStringList lines;
    // Also picks the printer's mode below: a value under 5000 gets the stalling printer.
    qint64 writeTimeoutMs;
    QString lastResult;  // what the job ends with
    QString lastShown;
  };
  // Half again as big as what the loopback buffers hold (a sending socket's
  // buffer grows to 4 MB here), so that it cannot all get out.
  const QStringList flood(12000, QString(500, QLatin1Char('x')));
  const QString lanDesc = description("lan");
  // The printer rows point at a port that answers, so apart from the stalled write these failures
  // arise on the terminal's side: a paper size, a letter or a driver that is lacking.
  const std::vector<Case> cases = {
      {"no paper size",
       "lan",
       "",
       {"Tea"},
       5000,
       "The printer has no paper size",
       "Error Error when connecting: The printer has no paper size. " + lanDesc},
      {"a write that never finishes", "lan", "mm80", flood, 300, "Error", "Error " + lanDesc},
      {"a letter the dot-matrix printer lacks",
       "starMatrix",
       "mm80",
       {QStringLiteral("Café")},
       5000,
       "Error",
       "Error " + description("starMatrix")},
      {"a Bluetooth LE printer, which this terminal cannot reach",
       "bluetooth",
       "mm80",
       {"Tea"},
       5000,
       "Bluetooth LE printers are not available on this terminal",
       "Error Error when connecting: Bluetooth LE printers are not available on this terminal"},
      {"a built-in printer of another device",
       "sunmiPrinter",
       "mm80",
       {"Tea"},
       5000,
       "sunmiPrinter printers are not available on this terminal",
       "Error Error when connecting: sunmiPrinter"},
      {"a Landi printer", "Landi", "mm80", {"Tea"}, 5000, "connect() is not implemented.", "Error"},
  };
  int id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ids start at 11 and grow, because the rows of all cases stay in one table.
    const QString printerId = QString::number(++id);
    addPrinter(printerId, c.type, lanPort(), c.paper);
    fake.setMode(c.writeTimeoutMs < 5000 ? FakeNetworkPrinter::Mode::stall
                                         : FakeNetworkPrinter::Mode::accept);
    PrintQueue job = storedJob(printerId, c.lines);
    // The fixture is shared by the cases, so the texts of the case before have to go.
    shown.clear();
    run(printer(c.writeTimeoutMs).devicePrint(QStringLiteral("addPrintQueue"), job));
    const Json stored = serverJob(job);
    EXPECT_NE(json::text(stored, "last_result"), "Printing is done");
    if (!c.lastResult.isEmpty()) {
      EXPECT_EQ(json::text(stored, "last_result"), c.lastResult);
    }
    EXPECT_EQ(json::text(stored, "attempt_count"), "1");
    // "now()" in printed_dt is what marks a job as printed, so the last update of a failed job
    // must not carry it.
    EXPECT_NE(json::text(updatesOf("print_queue").back(), "printed_dt"), "now()");
    ASSERT_FALSE(shown.isEmpty());
    // Just the start is compared, since some of the texts go on with a description of the printer.
    EXPECT_TRUE(shown.last().startsWith(c.lastShown)) << shown.last().toStdString();
    EXPECT_FALSE(shown.contains("Printing is done "));
    EXPECT_FALSE(busy.isPrinting());
  }
  // Checked once after the loop, which covers every case: none of the failures stamped a printer.
  EXPECT_TRUE(printerStamps().empty());
}

TEST_F(PrinterDispatchTest, UnknownKindShowsAnErrorAndCountsTheAttemptOnly) {
  addPrinter("7", "plotter", lanPort());
  PrintQueue job = storedJob("7");
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));
  EXPECT_EQ(shown.last(), "Error 127.0.0.1: " + lanPort() + ". Type: plotter");
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "1");
  // No driver ran, so there is no result to store, although the attempt is counted.
  EXPECT_TRUE(json::text(serverJob(job), "last_result").isEmpty());
  // The row holds a port that would answer, so the type alone kept the dispatch from connecting.
  EXPECT_EQ(fake.connectionCount(), 0);
}

TEST_F(PrinterDispatchTest, JobOfAPrinterThisTerminalDoesNotKnowIsLeftAsItIs) {
  PrintQueue job = storedJob("99");
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));
  EXPECT_TRUE(shown.isEmpty());
  // "0" is the count the job was stored with: a terminal without that printer does not use up its
  // attempts.
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "0");
  EXPECT_FALSE(busy.isPrinting());
}

TEST_F(PrinterDispatchTest, DrawerOpensThroughEachKind) {
  // The four rows share one port, so the number of connections tells which kinds went to the
  // network printer.
  addPrinter("1", "lan", lanPort());
  addPrinter("2", "bluetooth", lanPort());
  addPrinter("3", "starCloud", lanPort());
  addPrinter("4", "starMatrix", lanPort());

  PrintQueue lan = storedJob("1", std::nullopt, true);
  run(printer().openCashDrawer(lan));
  ASSERT_TRUE(fake.waitForClosedConnections(1));
  // ESC @ resets the printer and ESC p sends the drawer pulse; no text and no cut follow.
  EXPECT_EQ(decimal(fake.received(0)), "27 64 27 112 0 25 250 ");
  EXPECT_EQ(json::text(serverJob(lan), "attempt_count"), "1");
  EXPECT_EQ(json::text(serverJob(lan), "last_result"), "Printing is done");
  EXPECT_TRUE(shown.contains("Open cash drawer " + description("lan")));

  PrintQueue bluetooth = storedJob("2", std::nullopt, true);
  run(printer().openCashDrawer(bluetooth));
  // Still the one connection of the lan drawer: the bluetooth kind fails without trying the port.
  EXPECT_EQ(fake.connectionCount(), 1);
  EXPECT_EQ(json::text(serverJob(bluetooth), "last_result"), "Error");
  EXPECT_EQ(json::text(serverJob(bluetooth), "attempt_count"), "1");

  PrintQueue cloud = storedJob("3", std::nullopt, true);
  run(printer().openCashDrawer(cloud));
  // A cloud printer's drawer is opened by a job handed to the back office, not by a connection
  // from the terminal.
  ASSERT_EQ(account->starJobs().size(), 1u);
  EXPECT_EQ(account->starJobs()[0]["drawer"], 1);
  // The mac field is filled from the printer's ip column; the mac column is empty in this row.
  EXPECT_EQ(account->starJobs()[0]["mac"], Json::array({"127.0.0.1"}));
  EXPECT_EQ(json::text(serverJob(cloud), "last_result"), "Printing is done");

  PrintQueue matrix = storedJob("4", std::nullopt, true);
  run(printer().openCashDrawer(matrix));
  // The matrix printer makes the second connection, which is why its bytes are read at index 1.
  ASSERT_TRUE(fake.waitForClosedConnections(2));
  EXPECT_EQ(decimal(fake.received(1)), "27 64 27 112 0 25 250 ");
  EXPECT_EQ(json::text(serverJob(matrix), "last_result"), "Printing is done");

  // A drawer opening is no proof that the printer prints: no stamp.
  EXPECT_TRUE(printerStamps().empty());
  EXPECT_FALSE(busy.isPrinting());
}

TEST_F(PrinterDispatchTest, UnreachableDrawerPrinterTimesOut) {
  addPrinter("1", "lan", lanPort());
  fake.setMode(FakeNetworkPrinter::Mode::refuse);
  PrintQueue job = storedJob("1", std::nullopt, true);
  Printer dispatch = printer();
  // A drawer uses the same connect course as a print: two tries with a pause between them, then
  // the timeout.
  runPastRetryPause([&] { return dispatch.openCashDrawer(job); });
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Connection timeout");
  EXPECT_EQ(shown.last(), "Connection timeout " + description("lan"));
  EXPECT_FALSE(busy.isPrinting());
}

}  // namespace

namespace {

TEST_F(PrinterDispatchTest, ProbeStampsOnlyThePrintersThatAnswer) {
  // A second printer on a port of its own that refuses, so one probe meets both kinds of answer.
  FakeNetworkPrinter silent;
  silent.setMode(FakeNetworkPrinter::Mode::refuse);
  addPrinter("1", "lan", lanPort());
  addPrinter("2", "starMatrix", lanPort());
  addPrinter("3", "lan", QString::number(silent.port()));
  addPrinter("4", "starMatrix", QString::number(silent.port()));
  // The bluetooth row points at the answering port, yet it must get no stamp.
  addPrinter("5", "bluetooth", lanPort());
  // The clock is not moved, so the probe has to finish without waiting for a retry.
  run(printer().testConnectDevices());
  QStringList stamped;
  for (const Json& stamp : printerStamps()) stamped << json::text(stamp, "id");
  // Sorted, so the check does not depend on the order in which the printers are stamped.
  stamped.sort();
  EXPECT_EQ(stamped, (QStringList{"1", "2"}));
  // The probe works in the background and posts nothing to the status bar.
  EXPECT_TRUE(shown.isEmpty());
  // This terminal's own rows hold the stamp at once: the hardware page reads
  // them, and the next pull comes only just before the next probe.
  QStringList online;
  for (const Json& row : run(LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_printers")))) {
    if (SPrinter::fromJson(row).isOnline) online << json::text(row, "id");
  }
  online.sort();
  EXPECT_EQ(online, (QStringList{"1", "2"}));
}

}  // namespace

namespace {

TEST_F(PrinterDispatchTest, AStarCloudJobHandsItsPictureToTheBackOfficeAndNeedsOne) {
  // The address of the cloud printer goes in as the ip argument, and the port stays empty.
  addPrinter("3", "starCloud", {}, "mm80", QStringLiteral("00:11:62:aa:bb:cc"));
  PrintQueue picture = storedJob("3", std::nullopt);
  // Set after the job was stored, so the dispatch takes the picture from the object it is given,
  // not from the server's row.
  picture.printDataImg = QStringLiteral("iVBORw0KGgo=");
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), picture));
  ASSERT_EQ(account->starJobs().size(), 1u);
  EXPECT_EQ(account->starJobs()[0]["mac"], Json::array({"00:11:62:aa:bb:cc"}));
  // The job's base64 text is passed on unchanged behind the data prefix.
  EXPECT_EQ(account->starJobs()[0]["logo"], "data:image/jpeg;base64,iVBORw0KGgo=");
  EXPECT_EQ(json::text(serverJob(picture), "last_result"), "Printing is done");

  PrintQueue text = storedJob("3");
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), text));
  // Still the one job of the picture: a text job without an image is refused before anything goes
  // to the back office.
  EXPECT_EQ(account->starJobs().size(), 1u);
  EXPECT_EQ(json::text(serverJob(text), "last_result"), "data image is empty");
  EXPECT_EQ(shown.last(), "data image is empty");
  EXPECT_FALSE(busy.isPrinting());
}

}  // namespace
