#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/status/bottom_status_bar_stream.h"
#include "data/db/local_db.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "golden_bytes.h"
#include "hardware/printer/print_queue_lines.h"
#include "hardware/printer/printer.h"
#include "support/back_office_fixture.h"
#include "support/fake_network_printer.h"

namespace {

class PrinterDispatchTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
    QObject::connect(&BottomStatusBarStream::instance(), &BottomStatusBarStream::statusAdded, &context,
                     [this](const BottomStatus& status) { shown << status.type.text; });
  }

  Printer printer(qint64 writeTimeoutMs = 5000) {
    Printer::Options options;
    options.lan = {.clock = clock,
                   .connectTimeoutMs = writeTimeoutMs,
                   .printedDateTime = [] { return QStringLiteral("15.01.2026 12:00:00"); }};
    return Printer(repository, busy, options);
  }

  void addPrinter(const QString& id, const QString& type, const QString& port = {},
                  const QString& paper = QStringLiteral("mm80")) {
    Json args = Json::array({json::utf8(id), json::utf8(type), json::utf8(port), json::utf8(paper)});
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("INSERT INTO s_printers (id, name, mark_deleted, type, ip, port, paper_size, code_page, "
                       "font_size, text_size) VALUES (?1, ?1, '0', ?2, '127.0.0.1', ?3, ?4, '21', '3', '')"),
        args));
    Json row = Json::object();
    row["id"] = json::utf8(id);
    row["type"] = json::utf8(type);
    account->putRows(QStringLiteral("s_printers"), Json::array({row}));
  }

  QString lanPort() const { return QString::number(fake.port()); }
  QString description(const QString& type) const {
    return QStringLiteral("127.0.0.1: ") + lanPort() + QStringLiteral(". Type: ") + type;
  }

  // The job as the queue stores it on the server before printing.
  PrintQueue storedJob(const QString& printerId, std::optional<QStringList> lines = QStringList{"Tea"},
                       bool drawer = false) {
    PrintQueue job;
    job.printerId = printerId;
    job.wpId = QStringLiteral("1");
    job.documentType = drawer ? QStringLiteral("openCashDrawer") : QStringLiteral("paymentReceipt");
    if (drawer) job.drawerNeedOpen = QStringLiteral("1");
    if (lines) job.printDataText = PrintQueueLines::encode(*lines);
    EXPECT_TRUE(run(remote.addPrintQueue(job)).has_value());
    return job;
  }

  Json serverJob(const PrintQueue& job) const {
    const Json rows = account->rows(QStringLiteral("print_queue"), QStringLiteral("id = '") + job.id + "'");
    return rows.empty() ? Json::object() : rows[0];
  }

  // Runs `task` until the driver waits out the pause before its second try,
  // then moves the clock past it.
  void runPastRetryPause(const std::function<QCoro::Task<>()>& start) {
    const int sleepersBefore = clock->sleepers();
    QCoro::Task<> task = start();
    bool done = false;
    auto watched = [&](QCoro::Task<> inner) -> QCoro::Task<> {
      co_await std::move(inner);
      done = true;
    }(std::move(task));
    while (clock->sleepers() == sleepersBefore && !done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    clock->advance(3000);
    run(std::move(watched));
  }

  Json updatesOf(const char* table) const {
    Json sent = Json::array();
    for (const auto& request : server.requestsTo(QStringLiteral("/api/v1.9/update"))) {
      const Json body = request.json();
      if (body["table"] == table) sent.push_back(body["data"]);
    }
    return sent;
  }
  Json printerStamps() const { return updatesOf("s_printers"); }

  QObject context;
  QStringList shown;
  PrintBusyFlag busy;
  FakeNetworkPrinter fake;
  DBRemoteSourceImpl remote;
  std::shared_ptr<DevicesRepository> repository = std::make_shared<DevicesRepositoryImpl>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
};

TEST_F(PrinterDispatchTest, PrintedLanJobIsRecordedAndThePrinterStamped) {
  addPrinter("7", "LAN", lanPort());
  PrintQueue job = storedJob("7", QStringList{"#hTOTAL", "Tea %b2.00", QStringLiteral("Привет"),
                                              "#0000-00-0000:00:00", "&qrText x"});
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));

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
  EXPECT_TRUE(json::text(stamps[0], "last_dt_online").startsWith(clock->now().toString("yyyy-MM-dd HH:mm:ss.")));
  EXPECT_EQ(shown, (QStringList{"Connect " + description("LAN"), "Printing " + description("LAN"),
                                "Printing is done "}));
  EXPECT_FALSE(busy.isPrinting());
}

TEST_F(PrinterDispatchTest, UnreachablePrinterStoresTheTimeoutOnceAndThenOnlyCountsAttempts) {
  addPrinter("7", "lan", lanPort());
  fake.setMode(FakeNetworkPrinter::Mode::refuse);
  PrintQueue job = storedJob("7");
  Printer dispatch = printer();
  runPastRetryPause([&] { return dispatch.devicePrint(QStringLiteral("addPrintQueue"), job); });
  EXPECT_EQ(shown, (QStringList{"Connect " + description("lan"), "Connect attempt 2 127.0.0.1: " + lanPort(),
                                "Connection timeout " + description("lan")}));
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Connection timeout");
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "1");
  EXPECT_FALSE(busy.isPrinting());

  // A later drain reads the job back as it is stored.
  job.lastResult = QStringLiteral("Connection timeout");
  job.attemptCount = QStringLiteral("1");
  shown.clear();
  runPastRetryPause([&] { return dispatch.devicePrint(QStringLiteral("PrintingQueue.socket"), job); });
  EXPECT_FALSE(shown.contains("Connection timeout " + description("lan")));
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "2");
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Connection timeout");
  EXPECT_TRUE(printerStamps().empty());
  EXPECT_FALSE(busy.isPrinting());
}

// Every way a print can fail leaves a failure on the job, counts the
// attempt and lowers the busy flag.
TEST_F(PrinterDispatchTest, FailedPrintsRecordTheFailureAndFreeTheQueue) {
  struct Case {
    const char* name;
    QString type;
    QString paper;
    QStringList lines;
    qint64 writeTimeoutMs;
    QString lastResult;  // what the job ends with
    QString lastShown;
  };
  // Bigger than what the loopback buffers hold, so that it cannot all get out.
  const QStringList flood(8000, QString(500, QLatin1Char('x')));
  const QString lanDesc = description("lan");
  const std::vector<Case> cases = {
      {"text the code page lacks", "lan", "mm80", {QStringLiteral("Café")}, 5000, "",
       "Error Error when connecting: "},
      {"no paper size", "lan", "", {"Tea"}, 5000, "The printer has no paper size",
       "Error Error when connecting: The printer has no paper size. " + lanDesc},
      {"a write that never finishes", "lan", "mm80", flood, 300, "Error", "Error " + lanDesc},
      {"a letter the dot-matrix printer lacks", "starMatrix", "mm80", {QStringLiteral("Café")}, 5000, "Error",
       "Error " + description("starMatrix")},
      {"a kind without a driver here", "windows", "mm80", {"Tea"}, 5000,
       "windows printers are not available on this terminal", ""},
  };
  int id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString printerId = QString::number(++id);
    addPrinter(printerId, c.type, lanPort(), c.paper);
    fake.setMode(c.writeTimeoutMs < 5000 ? FakeNetworkPrinter::Mode::stall : FakeNetworkPrinter::Mode::accept);
    PrintQueue job = storedJob(printerId, c.lines);
    shown.clear();
    run(printer(c.writeTimeoutMs).devicePrint(QStringLiteral("addPrintQueue"), job));
    const Json stored = serverJob(job);
    EXPECT_NE(json::text(stored, "last_result"), "Printing is done");
    if (!c.lastResult.isEmpty()) {
      EXPECT_EQ(json::text(stored, "last_result"), c.lastResult);
    }
    EXPECT_EQ(json::text(stored, "attempt_count"), "1");
    EXPECT_NE(json::text(updatesOf("print_queue").back(), "printed_dt"), "now()");
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().startsWith(c.lastShown)) << shown.last().toStdString();
    EXPECT_FALSE(shown.contains("Printing is done "));
    EXPECT_FALSE(busy.isPrinting());
  }
  EXPECT_TRUE(printerStamps().empty());
}

TEST_F(PrinterDispatchTest, UnknownKindShowsAnErrorAndCountsTheAttemptOnly) {
  addPrinter("7", "plotter", lanPort());
  PrintQueue job = storedJob("7");
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));
  EXPECT_EQ(shown.last(), "Error 127.0.0.1: " + lanPort() + ". Type: plotter");
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "1");
  EXPECT_TRUE(json::text(serverJob(job), "last_result").isEmpty());
  EXPECT_EQ(fake.connectionCount(), 0);
}

TEST_F(PrinterDispatchTest, JobOfAPrinterThisTerminalDoesNotKnowIsLeftAsItIs) {
  PrintQueue job = storedJob("99");
  run(printer().devicePrint(QStringLiteral("addPrintQueue"), job));
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(json::text(serverJob(job), "attempt_count"), "0");
  EXPECT_FALSE(busy.isPrinting());
}

TEST_F(PrinterDispatchTest, DrawerOpensThroughEachKind) {
  addPrinter("1", "lan", lanPort());
  addPrinter("2", "bluetooth", lanPort());
  addPrinter("3", "starCloud", lanPort());
  addPrinter("4", "starMatrix", lanPort());

  PrintQueue lan = storedJob("1", std::nullopt, true);
  run(printer().openCashDrawer(lan));
  ASSERT_TRUE(fake.waitForClosedConnections(1));
  EXPECT_EQ(decimal(fake.received(0)), "27 64 27 112 0 25 250 ");
  EXPECT_EQ(json::text(serverJob(lan), "attempt_count"), "1");
  EXPECT_EQ(json::text(serverJob(lan), "last_result"), "Printing is done");
  EXPECT_TRUE(shown.contains("Open cash drawer " + description("lan")));

  PrintQueue bluetooth = storedJob("2", std::nullopt, true);
  run(printer().openCashDrawer(bluetooth));
  EXPECT_EQ(fake.connectionCount(), 1);
  EXPECT_EQ(json::text(serverJob(bluetooth), "last_result"), "Error");
  EXPECT_EQ(json::text(serverJob(bluetooth), "attempt_count"), "1");

  PrintQueue cloud = storedJob("3", std::nullopt, true);
  run(printer().openCashDrawer(cloud));
  ASSERT_EQ(account->starJobs().size(), 1u);
  EXPECT_EQ(account->starJobs()[0]["drawer"], 1);
  EXPECT_EQ(account->starJobs()[0]["mac"], Json::array({"127.0.0.1"}));
  EXPECT_EQ(json::text(serverJob(cloud), "last_result"), "Printing is done");

  PrintQueue matrix = storedJob("4", std::nullopt, true);
  run(printer().openCashDrawer(matrix));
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
  runPastRetryPause([&] { return dispatch.openCashDrawer(job); });
  EXPECT_EQ(json::text(serverJob(job), "last_result"), "Connection timeout");
  EXPECT_EQ(shown.last(), "Connection timeout " + description("lan"));
  EXPECT_FALSE(busy.isPrinting());
}

}  // namespace

namespace {

TEST_F(PrinterDispatchTest, ProbeStampsOnlyThePrintersThatAnswer) {
  FakeNetworkPrinter silent;
  silent.setMode(FakeNetworkPrinter::Mode::refuse);
  addPrinter("1", "lan", lanPort());
  addPrinter("2", "starMatrix", lanPort());
  addPrinter("3", "lan", QString::number(silent.port()));
  addPrinter("4", "starMatrix", QString::number(silent.port()));
  addPrinter("5", "bluetooth", lanPort());
  run(printer().testConnectDevices());
  QStringList stamped;
  for (const Json& stamp : printerStamps()) stamped << json::text(stamp, "id");
  stamped.sort();
  EXPECT_EQ(stamped, (QStringList{"1", "2"}));
  EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
