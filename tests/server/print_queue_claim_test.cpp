#include <gtest/gtest.h>

#include <QTest>

#include "core/status/bottom_status_bar_stream.h"
#include "data/models/print_queue.h"
#include "data/sources/local/sync_local_source.h"
#include "domain/rights/pin_encoding.h"
#include "server/core/print_queue_claim.h"
#include "server/local_server_fixture.h"
#include "server/token/local_server_token_maker.h"
#include "support/fake_network_printer.h"
#include "support/print_queue_wiring.h"

namespace {

// Two print servers of one venue, both clients of the local server whose
// database holds the print queue, each with the fake kitchen printer.
class PrintQueueClaimTest : public LocalServerFixture {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    // The queue table comes with the delivered schema; the claim's columns
    // are the server's own additions.
    SyncLocalSource schema(LocalDB::instance());
    run(schema.ensureLocalAdditions());
    Json printer = Json::object();
    printer["id"] = "7";
    printer["name"] = "Kitchen";
    printer["mark_deleted"] = "0";
    printer["type"] = "lan";
    printer["ip"] = "127.0.0.1";
    printer["port"] = json::utf8(QString::number(fake.port()));
    printer["paper_size"] = "mm80";
    printer["code_page"] = "7";
    printer["font_size"] = "0";
    printer["text_size"] = "";
    printer["type_print"] = "text";
    insert(QStringLiteral("s_printers"), Json::array({printer}));
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("hostDBType"), QStringLiteral("sqlite"));
    setPref(QStringLiteral("token"), token);
    setPref(QStringLiteral("wpid"), QStringLiteral("1"));
  }

  // The terminals drain as the venue's print server: workplace 1, which
  // prints the queue, signed in under its own token.
  void signInAsPrintServer() {
    const QString printServer =
        LocalServerTokenMaker::encrypt(QByteArray(32, 'k'), QStringLiteral("workplace:1:"));
    insert(
        QStringLiteral("t_workplace"),
        Json::array({Json{
            {"id", "1"}, {"login", "bar"}, {"cookie_key", json::utf8(printServer)}, {"mark_deleted", "0"}}}));
    setPref(QStringLiteral("token"), printServer);
  }

  // A kitchen ticket of a workplace that does not print itself, old enough
  // for every drain, optionally claimed by a terminal `claimAgeSeconds` ago.
  void kitchenJob(const QString& id, const QString& claimedBy = {}, qint64 claimAgeSeconds = 0) {
    Json job = Json::object();
    job["id"] = json::utf8(id);
    job["dt"] = json::utf8(QDateTime::currentDateTimeUtc().addSecs(-60).toString("yyyy-MM-dd HH:mm:ss"));
    job["wp_id"] = "2";
    job["is_print_server"] = "0";
    job["attempt_count"] = "0";
    job["drawer_need_open"] = "0";
    job["mark_deleted"] = "0";
    job["last_result"] = "";
    job["document_type"] = "kitchenReceipt";
    job["print_data_text"] = "[Soup]";
    job["printer_id"] = "7";
    if (!claimedBy.isEmpty()) {
      job[PrintQueue::claimedByColumn] = json::utf8(claimedBy);
      job[PrintQueue::claimedAtColumn] =
          json::utf8(Clock::instance().now().addSecs(-claimAgeSeconds).toString("yyyy-MM-dd HH:mm:ss"));
    }
    insert(QStringLiteral("print_queue"), Json::array({job}));
  }

  // The claim of `device` as the server stores it under `holder`'s token.
  QString claimOf(const QString& holder, const QString& device) {
    return run(PrintQueueClaim::claimantOf(LocalDB::instance(), holder, device));
  }

  Row job(const QString& id) {
    const Rows rows =
        query(QStringLiteral("SELECT * FROM print_queue WHERE id = ?"), Json::array({json::utf8(id)}));
    return rows.empty() ? Json::object() : rows.front();
  }

  // One print server: its own device id and busy flag, the shared database.
  struct Terminal {
    PrintBusyFlag busy;
    std::unique_ptr<PrintingQueue> queue;
  };
  std::unique_ptr<Terminal> terminal(const QString& deviceSn) {
    auto t = std::make_unique<Terminal>();
    t->queue = std::make_unique<PrintingQueue>(wiring.services(deviceSn, clock, pauseClock), t->busy,
                                               BottomStatusBarStream::instance());
    return t;
  }

  // Runs the socket drains of the terminals side by side, as print servers
  // that heard the same notice.
  void drainTogether(const std::vector<Terminal*>& terminals) {
    std::vector<QCoro::Task<>> drains;
    for (Terminal* t : terminals) drains.push_back(t->queue->printTimerOrSocket(true));
    runAdvancing(std::move(drains), *pauseClock);
  }

  std::shared_ptr<FakeClock> pauseClock = std::make_shared<FakeClock>();
  FakeNetworkPrinter fake;
  PrintQueueWiring wiring;
};

TEST_F(PrintQueueClaimTest, TwoPrintServersDrainingTogetherPrintAKitchenTicketOnce) {
  signInAsPrintServer();
  kitchenJob(QStringLiteral("501"));
  auto first = terminal(QStringLiteral("SN-A"));
  auto second = terminal(QStringLiteral("SN-B"));

  drainTogether({first.get(), second.get()});

  ASSERT_TRUE(fake.waitForClosedConnections(1));
  QTest::qWait(300);
  EXPECT_EQ(fake.connectionCount(), 1);
  EXPECT_TRUE(fake.received(0).contains("Soup"));
  const Row printed = job(QStringLiteral("501"));
  EXPECT_EQ(json::text(printed, "attempt_count"), "1");
  EXPECT_EQ(json::text(printed, "last_result"), "Printing is done");
  const QString holder = json::text(printed, PrintQueue::claimedByColumn);
  EXPECT_TRUE(holder.endsWith(QLatin1String("/SN-A")) || holder.endsWith(QLatin1String("/SN-B")))
      << holder.toStdString();
}

// A terminal that stopped while printing keeps its claim only until the
// time-out: after it another print server prints the job, before it nobody.
TEST_F(PrintQueueClaimTest, ClaimOfAStoppedTerminalIsTakenOverOnlyAfterTheTimeOut) {
  struct Case {
    const char* name;
    qint64 claimAgeSeconds;
    bool printed;
  };
  const Case cases[] = {
      {"stale claim", PrintQueueClaim::kTimeoutSeconds + 1, true},
      {"fresh claim", PrintQueueClaim::kTimeoutSeconds - 10, false},
  };
  signInAsPrintServer();
  int jobs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString id = QString::number(600 + jobs++);
    exec(QStringLiteral("DELETE FROM print_queue"));
    kitchenJob(id, QStringLiteral("SN-GONE"), c.claimAgeSeconds);
    const int before = fake.connectionCount();
    auto drain = terminal(QStringLiteral("SN-A"));

    drainTogether({drain.get()});

    if (c.printed) ASSERT_TRUE(fake.waitForClosedConnections(before + 1));
    QTest::qWait(300);
    EXPECT_EQ(fake.connectionCount(), before + (c.printed ? 1 : 0));
    const Row row = job(id);
    const QString holder = json::text(row, PrintQueue::claimedByColumn);
    EXPECT_TRUE(c.printed ? holder.endsWith(QLatin1String("/SN-A")) : holder == QLatin1String("SN-GONE"))
        << holder.toStdString();
    EXPECT_EQ(json::text(row, "attempt_count"), c.printed ? "1" : "0");
  }
}

}  // namespace

namespace {

// A plain change of a job cannot take, move or date a claim, nor mark an
// unclaimed job printed: the claim and its holder's print result alone do.
TEST_F(PrintQueueClaimTest, APlainChangeNeitherForgesAClaimNorMarksAnUnclaimedJobPrinted) {
  kitchenJob(QStringLiteral("701"));
  kitchenJob(QStringLiteral("702"), claimOf(token, QStringLiteral("SN-A")), 5);
  const Row claimed = job(QStringLiteral("702"));
  struct Case {
    const char* name;
    Json data;
  };
  const Case cases[] = {
      {"claim in another's name with a time", Json{{"id", "701"},
                                                   {PrintQueue::claimedByColumn, "SN-B"},
                                                   {PrintQueue::claimedAtColumn, "9999-12-31 00:00:00"}}},
      {"backdate a claim", Json{{"id", "702"}, {PrintQueue::claimedAtColumn, "2000-01-01 00:00:00"}}},
      {"mark an unclaimed job printed", Json{{"id", "701"}, {"printed_dt", "2025-03-02 10:00:00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply =
        put(QStringLiteral("/update"), Json{{"table", "print_queue"}, {"data", c.data}}).json();
    EXPECT_EQ(reply["error"], "400") << reply.dump();
  }
  const Row unclaimed = job(QStringLiteral("701"));
  EXPECT_TRUE(json::text(unclaimed, PrintQueue::claimedByColumn).isEmpty() ||
              json::text(unclaimed, PrintQueue::claimedByColumn) == QLatin1String("null"));
  EXPECT_TRUE(json::text(unclaimed, "printed_dt").isEmpty() ||
              json::text(unclaimed, "printed_dt") == QLatin1String("null"));
  EXPECT_EQ(job(QStringLiteral("702")), claimed);
  // The holder's print result marks its job printed.
  EXPECT_EQ(put(QStringLiteral("/update"),
                Json{{"table", "print_queue"},
                     {"data", Json{{"id", "702"}, {"printed_dt", "2025-03-02 10:00:00"}}}})
                .json()["message"],
            "success");
}

// A workplace that prints its own queue, signed in to the venue's server
// under a waiter's token, prints a kitchen ticket at once on Send: its run
// claims the job, marks it printed and stamps the printer that answered,
// and the server refuses none of it.
TEST_F(PrintQueueClaimTest, AWorkplacePrintingItsOwnTicketThroughTheVenueServerIsRefusedNothing) {
  insert(QStringLiteral("c_base_config"),
         Json::array({Json{{"id", "pq1"},
                           {"key_name", "print_queue_config"},
                           {"key_value", R"({"this_wp_print_queue":"1"})"},
                           {"ap_id", "0"},
                           {"wp_id", "1"},
                           {"mark_deleted", "0"}}}));
  auto till = terminal(QStringLiteral("SN-T"));
  const Rows printers = query(QStringLiteral("SELECT * FROM s_printers WHERE id = '7'"));
  ASSERT_EQ(printers.size(), 1u);
  PrintJobArgs args;
  args.sourceTxt = QStringList{QStringLiteral("Tomato soup")};

  EXPECT_TRUE(run(till->queue->handle(SPrinter::fromJson(printers.front()), TemplateType::kitchenReceipt, args)));

  ASSERT_TRUE(fake.waitForClosedConnections(1));
  EXPECT_TRUE(fake.received(0).contains("Tomato soup"));
  const Rows jobs = query(QStringLiteral("SELECT * FROM print_queue WHERE printer_id = '7'"));
  ASSERT_EQ(jobs.size(), 1u);
  const QString id = json::text(jobs.front(), "id");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return json::text(job(id), "last_result") == QLatin1String("Printing is done"); }, 5000))
      << job(id).dump();
  const Row printed = job(id);
  EXPECT_FALSE(json::text(printed, "printed_dt").isEmpty());
  EXPECT_TRUE(json::text(printed, PrintQueue::claimedByColumn).endsWith(QLatin1String("/SN-T")));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QString online =
            json::text(query(QStringLiteral("SELECT last_dt_online FROM s_printers WHERE id = '7'")).front(),
                       "last_dt_online");
        return !online.isEmpty() && online != QLatin1String("null");
      },
      5000));
  // The run is done with the terminal once its busy flag is down.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !till->busy.isPrinting(); }, 5000));
}

}  // namespace

namespace {

// The server, not the caller, says who holds a claim: a waiter's terminal
// claims no job it did not make, neither in its own name nor in the print
// server's, nor marks another's job printed, nor changes what a job prints;
// a print server's claim runs out unless its print results renew it, a few
// times at most, and a job is printed at the server's time.
TEST_F(PrintQueueClaimTest, AClaimIsTheCallersOwnAndOnlyItsHolderWritesTheResult) {
  insert(QStringLiteral("t_workplace"),
         Json::array({Json{{"id", "8"},
                           {"login", "printserver"},
                           {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("66")))},
                           {"apid", "1"},
                           {"mark_deleted", "0"}}}));
  const QString waiter = token;
  const QString printServer = json::text(
      call("POST", QStringLiteral("/api/v1.9/getToken"),
           json::dump(Json{{"login", "printserver.cafe"}, {"password", "66"}}).toUtf8(), {})
          .json(),
      "token");
  ASSERT_FALSE(printServer.isEmpty());
  const auto claim = [this](const QString& as, const char* jobId, const char* device) {
    token = as;
    return put(QStringLiteral("/update"),
               Json{{"table", "print_queue"}, {"data", Json{{"id", jobId}, {PrintQueue::claimedByColumn, device}}}})
        .json();
  };
  const auto change = [this](const QString& as, Json data) {
    token = as;
    return put(QStringLiteral("/update"), Json{{"table", "print_queue"}, {"data", std::move(data)}}).json();
  };

  // The waiter claims in the print server's device name: refused, the job
  // unclaimed; the print server's own claims are its own.
  kitchenJob(QStringLiteral("801"));
  kitchenJob(QStringLiteral("802"));
  const Json waitersClaim = claim(waiter, "801", "SN-PS");
  EXPECT_EQ(waitersClaim["error"], "400") << waitersClaim.dump();
  EXPECT_NE(
      json::text(waitersClaim, "message").indexOf(QLatin1String("only a workplace that prints the queue")),
      -1)
      << waitersClaim.dump();
  EXPECT_TRUE(json::text(job(QStringLiteral("801")), PrintQueue::claimedByColumn).isEmpty() ||
              json::text(job(QStringLiteral("801")), PrintQueue::claimedByColumn) == QLatin1String("null"));
  EXPECT_NE(claimOf(waiter, QStringLiteral("SN-PS")), claimOf(printServer, QStringLiteral("SN-PS")));
  EXPECT_FALSE(claim(printServer, "801", "SN-PS")["data"].empty());
  EXPECT_EQ(json::text(job(QStringLiteral("801")), PrintQueue::claimedByColumn),
            claimOf(printServer, QStringLiteral("SN-PS")));
  EXPECT_FALSE(claim(printServer, "802", "SN-PS")["data"].empty());

  // Claiming again does not date the claim anew: it still runs out.
  const QString claimedAt = json::text(job(QStringLiteral("801")), PrintQueue::claimedAtColumn);
  clock->setNow(Clock::instance().now().addSecs(60));
  EXPECT_FALSE(claim(printServer, "801", "SN-PS")["data"].empty());
  EXPECT_EQ(json::text(job(QStringLiteral("801")), PrintQueue::claimedAtColumn), claimedAt);
  // A failed print renews it, a few times and no more.
  for (int attempt = 1; attempt <= PrintQueueClaim::kMaxRenewals + 1; ++attempt) {
    SCOPED_TRACE(attempt);
    clock->setNow(Clock::instance().now().addSecs(PrintQueueClaim::kTimeoutSeconds - 1));
    EXPECT_EQ(change(printServer, Json{{"id", "801"},
                                       {"attempt_count", json::utf8(QString::number(attempt))},
                                       {"last_result", "Paper out"}})["message"],
              "success");
    const bool renewed = attempt <= PrintQueueClaim::kMaxRenewals;
    EXPECT_EQ(json::text(job(QStringLiteral("801")), PrintQueue::claimedAtColumn) ==
                  Clock::instance().now().toString("yyyy-MM-dd HH:mm:ss"),
              renewed);
  }
  clock->setNow(Clock::instance().now().addSecs(PrintQueueClaim::kTimeoutSeconds));
  EXPECT_FALSE(claim(printServer, "801", "SN-PS2")["data"].empty());
  EXPECT_TRUE(
      json::text(job(QStringLiteral("801")), PrintQueue::claimedByColumn).endsWith(QLatin1String("/SN-PS2")));

  // The waiter marks neither job printed; nobody rewrites what a job prints.
  struct Case {
    const char* name;
    Json data;
  };
  const Case refused[] = {
      {"printed", Json{{"id", "802"}, {"printed_dt", "2025-03-02 10:00:00"}}},
      {"a failed attempt", Json{{"id", "802"}, {"attempt_count", "5"}, {"last_result", "Paper out"}}},
      {"the text", Json{{"id", "802"}, {"print_data_text", "[FREE BEER]"}}},
      {"the printer", Json{{"id", "801"}, {"printer_id", "9"}}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(change(waiter, c.data)["error"], "400");
  }
  token = waiter;
  EXPECT_EQ(post(QStringLiteral("/create"), Json{{"table", "print_queue"},
                                                 {"data", Json{{"id", "803"},
                                                               {"printer_id", "7"},
                                                               {"print_data_text", "[Soup]"},
                                                               {"printed_dt", "2025-03-02 10:00:00"}}}})
                .json()["error"],
            "400");
  EXPECT_TRUE(job(QStringLiteral("803")).empty());
  EXPECT_EQ(change(printServer, Json{{"id", "802"}, {"print_data_text", "[FREE BEER]"}})["error"], "400");
  EXPECT_EQ(json::text(job(QStringLiteral("802")), "print_data_text"), QStringLiteral("[Soup]"));
  EXPECT_EQ(json::text(job(QStringLiteral("802")), "attempt_count"), QStringLiteral("0"));
  // The holder's result, sent with the job as it stands, is taken, and the
  // job is printed when the server heard so.
  EXPECT_EQ(change(printServer, Json{{"id", "802"},
                                     {"print_data_text", "[Soup]"},
                                     {"printed_dt", "2025-03-02 10:00:00"},
                                     {"attempt_count", "1"},
                                     {"last_result", "Printing is done"}})["message"],
            "success");
  EXPECT_EQ(json::text(job(QStringLiteral("802")), "last_result"), QStringLiteral("Printing is done"));
  EXPECT_EQ(json::text(job(QStringLiteral("802")), "printed_dt"),
            Clock::instance().now().toString("yyyy-MM-dd HH:mm:ss"));
  token = waiter;
}

}  // namespace
