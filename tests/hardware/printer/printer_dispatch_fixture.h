/*
 * Sets up what a dispatch run touches: a local printer table, a simulated back office, a fake
 * network printer, the busy flag and the status texts. A test adds a printer row, stores a job for
 * it and runs the Printer that printer() builds. It then reads the job from the server, the
 * updates that were sent, the texts shown and the bytes the fake printer received. The driver's
 * pause between tries follows the test clock, so it passes when a test advances that clock.
 */
#pragma once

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
#include "support/watched_task.h"

// A signed-in terminal with its local printer table, the simulated back
// office that stores the jobs, a fake network printer and the bottom bar's
// texts as they are posted.
class PrinterDispatchTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
    // With context as the receiver the connection ends with the fixture, while the stream instance
    // lives on.
    QObject::connect(&BottomStatusBarStream::instance(), &BottomStatusBarStream::statusAdded, &context,
                     [this](const BottomStatus& status) { shown << status.type.text; });
  }

  Printer printer(qint64 writeTimeoutMs = 5000) {
    Printer::Options options = printerOptions;
    // The whole lan part is replaced, so nothing set in printerOptions.lan survives. The timeout
    // argument lands in connectTimeoutMs, and the fixed print time keeps golden streams stable.
    options.lan = {.clock = clock,
                   .connectTimeoutMs = writeTimeoutMs,
                   .printedDateTime = [] { return QStringLiteral("15.01.2026 12:00:00"); }};
    return Printer(repository, busy, BottomStatusBarStream::instance(), options);
  }

  void addPrinter(const QString& id, const QString& type, const QString& port = {},
                  const QString& paper = QStringLiteral("mm80"), const QString& ip = QStringLiteral("127.0.0.1"),
                  const QString& mac = {}) {
    // The order follows the numbered parameters, not the column list: the port is ?3 and the ip
    // ?5. ?1 fills both id and name.
    Json args = Json::array({json::utf8(id), json::utf8(type), json::utf8(port), json::utf8(paper), json::utf8(ip),
                             json::utf8(mac)});
    run(LocalDB::instance().rawUpdate(
        QStringLiteral("INSERT INTO s_printers (id, name, mark_deleted, type, ip, port, paper_size, code_page, "
                       "font_size, text_size, mac, sysname) VALUES (?1, ?1, '0', ?2, ?5, ?3, ?4, '21', '3', '', ?6, "
                       "'Kitchen')"),
        args));
    // The back office gets just the id and type; address and paper size stay in the local table.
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
    // Without lines the text stays unset, as drawer and picture jobs need it.
    if (lines) job.printDataText = PrintQueueLines::encode(*lines);
    // EXPECT is used because ASSERT cannot return from a function that gives back a value.
    EXPECT_TRUE(run(remote.addPrintQueue(job)).has_value());
    return job;
  }

  Json serverJob(const PrintQueue& job) const {
    const Json rows = account->rows(QStringLiteral("print_queue"), QStringLiteral("id = '") + job.id + "'");
    // An unknown job reads as an empty object instead of indexing an empty array.
    return rows.empty() ? Json::object() : rows[0];
  }

  // Runs `task` until the driver waits out the pause before its second try,
  // then moves the clock past it.
  void runPastRetryPause(const std::function<QCoro::Task<>()>& start) {
    // Counted before the start, because the task may run as far as its pause before start()
    // returns.
    const int sleepersBefore = clock->sleepers();
    QCoro::Task<> task = start();
    bool done = false;
    // done also ends the wait below when the task finishes without pausing.
    QCoro::Task<> watched = settingDoneAfter(std::move(task), done);
    while (clock->sleepers() == sleepersBefore && !done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    clock->advance(3000);
    run(std::move(watched));
  }

  // Lists what the terminal sent, not what the server made of it, in the order of the requests;
  // back() is the latest.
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
  // What the tests hand the dispatch beside its clock and network timings.
  Printer::Options printerOptions;
  PrintBusyFlag busy;
  FakeNetworkPrinter fake;
  // Stores jobs for the tests, apart from the repository that the Printer works with.
  DBRemoteSourceImpl remote;
  std::shared_ptr<DevicesRepository> repository = std::make_shared<DevicesRepositoryImpl>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
};
