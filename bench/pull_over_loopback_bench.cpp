// A full-table pull of 20,000 rows over loopback from the simulated back
// office. Run it from the build tree, pinned to two cores of its own:
//   taskset -c 2-3 bench/pull_over_loopback_bench
// Goals:
// - the event loop is never blocked more than 16 ms while the pull runs
//   (a 1 ms timer watches the loop's latency through whole pulls);
// - its write at most 1.15 times a bare C insert loop of the same rows into
//   the same emptied table (same schema and indexes, same journal mode);
// - its decoding at most 1.35 times the parser's own pass over the bodies
//   that reads every value and keeps nothing.
// Decoding and writing against the transfer is printed beside, not held to
// a goal: the bare insert loop alone takes several times the transfer, and
// the line "the floor" prints simdjson's pass and the bare loop against it.
// The transfer is timed on the stored page bodies (the simulated back office
// does not build them again), taken as they arrive and not decoded. Every
// figure is the median of five runs after one warm-up; the write's and the
// decoding's ratios are the medians of each run's own.
#include <QElapsedTimer>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>

#include <gtest/gtest.h>
#include <simdjson.h>

#include "data/db/dio_client.h"
#include "data/db/local_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"
#include "domain/usecases/sync/sync_fixture.h"
#include "simdjson_sink.h"

namespace {

constexpr int kRows = 20'000;
constexpr int kPage = 1000;
constexpr int kRepetitions = 5;

Json itemRows() {
  Json rows = Json::array();
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i);
    rows.push_back(Json{{"id", std::to_string(100000 + i)}, {"guid", ""}, {"idout", "ext-" + n}, {"idlink", ""},
                        {"mark_deleted", "0"}, {"sortindex", n}, {"name", "Benchmark item " + n},
                        {"alternative_name", "Item " + n}, {"measurement", "1"}, {"description", "A plain item"},
                        {"price", "12.5"}, {"isservice", "0"}, {"i_useInMenu", "1"}, {"product_type", "0"},
                        {"isgroup", "0"}, {"parentid", "1003"}, {"i_printer", "1"}, {"nds_type_id", "1"},
                        {"discount", "1"}, {"weight", "0"}, {"cost_price", "4.1"},
                        {"dtedit", "2026-01-11 10:00:00"}});
  }
  return rows;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double elapsedUs(const QElapsedTimer& timer) {
  return timer.nsecsElapsed() / 1e3;
}

// The page bodies of the pull as they arrive, none decoded.
QCoro::Task<std::vector<QByteArray>> transferOf(GetTableOptions options, int pages) {
  const RemoteTarget target = co_await RemoteTarget::select(options.inSync);
  std::vector<QByteArray> bodies;
  Json body = Json::object();
  body["table"] = "s_items";
  body["page"] = 0;
  body["sort"] = options.sort->toStdString();
  body["limit"] = *options.limit;
  for (int page = 0; page < pages; ++page) {
    body["page"] = page;
    RequestOptions request = target.options();
    request.takeBody = [&bodies](const QByteArray& raw) {
      bodies.push_back(raw);
      return true;
    };
    co_await RemoteDB::instance().post(QStringLiteral("/get"), body, std::move(request));
  }
  co_return bodies;
}

// The longest time between two ticks of a 1 ms timer: how long the event
// loop was kept from anything else.
class LoopWatch {
 public:
  LoopWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longestUs_ = std::max(longestUs_, elapsedUs(sinceTick_));
      sinceTick_.restart();
    });
  }
  void start() {
    longestUs_ = 0;
    sinceTick_.start();
    timer_.start();
  }
  double stop() {
    timer_.stop();
    return std::max(longestUs_, elapsedUs(sinceTick_));
  }

 private:
  QTimer timer_;
  QElapsedTimer sinceTick_;
  double longestUs_ = 0;
};

// nlohmann's lexer with a handler that keeps nothing.
struct LexerSink : nlohmann::json_sax<Json> {
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }
};

// The same rows written by a bare loop of the C interface into the same
// table, emptied in the same transaction, on a database file of its own
// with the local database's schema of the table and journal mode.
class BareInsertLoop {
 public:
  BareInsertLoop(const QString& path, const Rows& schema, const Json& rows) {
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db_), SQLITE_OK);
    exec("PRAGMA journal_mode=WAL");
    for (const Row& statement : schema) exec(statement["sql"].get<std::string>().c_str());
    // The table's own columns only, as the terminal stores them.
    std::vector<std::string> stored;
    sqlite3_stmt* columns = nullptr;
    sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('s_items')", -1, &columns, nullptr);
    while (sqlite3_step(columns) == SQLITE_ROW) {
      stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns, 0)));
    }
    sqlite3_finalize(columns);
    std::vector<std::string> kept;
    std::string names;
    std::string marks;
    for (auto it = rows.front().begin(); it != rows.front().end(); ++it) {
      if (std::find(stored.begin(), stored.end(), it.key()) == stored.end()) continue;
      kept.push_back(it.key());
      names += (names.empty() ? "" : ", ") + ("`" + it.key() + "`");
      marks += marks.empty() ? "?" : ", ?";
    }
    insert_ = "INSERT INTO s_items (" + names + ") VALUES (" + marks + ")";
    for (const Json& row : rows) {
      values_.emplace_back();
      for (const std::string& key : kept) values_.back().push_back(row[key].get<std::string>());
    }
  }
  ~BareInsertLoop() { sqlite3_close(db_); }

  double writeUs() {
    QElapsedTimer timer;
    timer.start();
    exec("BEGIN IMMEDIATE");
    exec("DELETE FROM s_items");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, insert_.c_str(), -1, &stmt, nullptr);
    for (const std::vector<std::string>& row : values_) {
      for (size_t i = 0; i < row.size(); ++i) {
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), row[i].data(), static_cast<int>(row[i].size()),
                          SQLITE_STATIC);
      }
      EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    exec("COMMIT");
    return elapsedUs(timer);
  }

 private:
  void exec(const char* sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }

  sqlite3* db_ = nullptr;
  std::string insert_;
  std::vector<std::vector<std::string>> values_;
};

class PullBenchmark : public SyncFixture {
 protected:
  // The pull of SyncTables for a whole table: every page, then the table
  // emptied and written in one transaction.
  QCoro::Task<size_t> fullPull(GetTableOptions options) {
    RowBatch rows = co_await repository->getRemoteRows(QStringLiteral("s_items"), options);
    const size_t count = rows.size();
    co_await sync->replaceTable(QStringLiteral("s_items"), std::move(rows));
    co_return count;
  }
};

TEST_F(PullBenchmark, TwentyThousandRowsOverLoopback) {
  createLocalSchema();
  const Json rows = itemRows();
  account->putRows("s_items", rows);

  GetTableOptions options;
  options.limit = kPage;
  options.sort = "dtedit asc, id asc";
  options.inSync = true;
  options.returnAllPages = true;
  server.storeReplies(true);
  // The warm-up: the back office builds and stores its pages (the demo
  // venue's own items among them).
  const int stored = account->count("s_items");
  ASSERT_EQ(run(fullPull(options)), static_cast<size_t>(stored));
  const int pages = (stored + kPage - 1) / kPage;
  const int pagesBuilt = server.storedReplies();

  const Rows schema = run(LocalDB::instance().rawQuery(QStringLiteral(
      "SELECT sql FROM sqlite_master WHERE tbl_name = 's_items' AND sql IS NOT NULL ORDER BY type DESC")));
  BareInsertLoop bare(path(QStringLiteral("bare.db")), schema, rows);

  std::vector<double> pullUs, blockUs, transferUs, decodeUs, lexerUs, simdPassUs, lexerPassUs, writeUs,
      bareUs;
  // Each run's own ratios: a change of load between runs moves both sides.
  std::vector<double> decodeRatios, writeRatios;
  LoopWatch watch;
  // One parser for every pass, as the terminal's reader keeps one: its
  // buffers are not part of the pass.
  simdjson::dom::parser parser;
  for (int repetition = 0; repetition <= kRepetitions; ++repetition) {
    const bool counted = repetition > 0;
    QElapsedTimer timer;
    watch.start();
    timer.start();
    EXPECT_EQ(run(fullPull(options)), static_cast<size_t>(stored));
    const double pull = elapsedUs(timer);
    const double block = watch.stop();

    timer.restart();
    const std::vector<QByteArray> bodies = run(transferOf(options, pages));
    const double transfer = elapsedUs(timer);
    ASSERT_EQ(static_cast<int>(bodies.size()), pages);

    // The decoding and simdjson's pass run back to back, in turns first,
    // so that both find the bodies in the same state of the caches.
    RowBatch batch;
    const auto decodeBodies = [&] {
      QElapsedTimer clock;
      clock.start();
      for (const QByteArray& body : bodies) {
        Json envelope;
        EXPECT_TRUE(batch.appendPage(body, envelope));
      }
      return elapsedUs(clock);
    };
    const auto passBodies = [&] {
      SimdjsonSink simdSink;
      QElapsedTimer clock;
      clock.start();
      for (const QByteArray& body : bodies) {
        simdjson::dom::element root;
        EXPECT_EQ(parser.parse(body.constData(), static_cast<size_t>(body.size())).get(root),
                  simdjson::SUCCESS);
        simdSink.visit(root);
      }
      return elapsedUs(clock);
    };
    double decode = 0;
    double simdPass = 0;
    if (repetition % 2 == 0) {
      decode = decodeBodies();
      simdPass = passBodies();
    } else {
      simdPass = passBodies();
      decode = decodeBodies();
    }
    ASSERT_EQ(static_cast<int>(batch.size()), stored);

    timer.restart();
    RowBatch lexed;
    for (const QByteArray& body : bodies) {
      Json envelope;
      ASSERT_TRUE(lexed.appendPage(body, envelope, RowBatch::Reader::lexer));
    }
    const double lexer = elapsedUs(timer);

    LexerSink lexerSink;
    timer.restart();
    for (const QByteArray& body : bodies) {
      ASSERT_TRUE(Json::sax_parse(body.constData(), body.constData() + body.size(), &lexerSink));
    }
    const double lexerPass = elapsedUs(timer);

    timer.restart();
    run(sync->replaceTable(QStringLiteral("s_items"), std::move(batch)));
    const double write = elapsedUs(timer);
    const double bareWrite = bare.writeUs();

    if (!counted) continue;
    pullUs.push_back(pull);
    blockUs.push_back(block);
    transferUs.push_back(transfer);
    decodeUs.push_back(decode);
    decodeRatios.push_back(decode / simdPass);
    writeRatios.push_back(write / bareWrite);
    lexerUs.push_back(lexer);
    simdPassUs.push_back(simdPass);
    lexerPassUs.push_back(lexerPass);
    writeUs.push_back(write);
    bareUs.push_back(bareWrite);
  }
  // Every page of the later pulls came from the store.
  EXPECT_EQ(server.storedReplies(), pagesBuilt);
  EXPECT_EQ(localCount("s_items"), stored);

  const double pull = median(pullUs);
  const double longestBlock = *std::max_element(blockUs.begin(), blockUs.end());
  const double transfer = median(transferUs);
  const double decode = median(decodeUs);
  const double lexer = median(lexerUs);
  const double simdPass = median(simdPassUs);
  const double lexerPass = median(lexerPassUs);
  const double write = median(writeUs);
  const double bareWrite = median(bareUs);
  std::printf("full pull of %d rows in pages of %d, medians of %d in us:\n", stored, kPage, kRepetitions);
  std::printf("  whole pull %.0f; longest event-loop block %.0f (median %.0f, goal < 16000)\n", pull,
              longestBlock, median(blockUs));
  std::printf("  transfer %.0f; decoding %.0f (nlohmann's lexer %.0f); write %.0f\n", transfer, decode, lexer,
              write);
  std::printf("  decoding + write against the transfer: %.2f; the floor, simdjson's pass + the bare "
              "loop, against the transfer: %.2f\n",
              (decode + write) / transfer, (simdPass + bareWrite) / transfer);
  const double writeRatio = median(writeRatios);
  const double decodeRatio = median(decodeRatios);
  std::printf(
      "  write against a bare C insert loop (%.0f): %.2f, the median of each run's own (goal <= 1.15); the "
      "bare loop alone against the transfer: %.2f\n",
      bareWrite, writeRatio, bareWrite / transfer);
  std::printf(
      "  decoding against simdjson's own pass (%.0f): %.2f, the median of each run's own (goal <= 1.35); the "
      "lexer's reading against its own pass (%.0f): %.2f\n",
      simdPass, decodeRatio, lexerPass, lexer / lexerPass);
  EXPECT_LT(longestBlock, 16'000);
  EXPECT_LE(writeRatio, 1.15);
  EXPECT_LE(decodeRatio, 1.35);
}

}  // namespace
