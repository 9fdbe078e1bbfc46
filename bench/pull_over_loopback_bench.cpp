// A pull of 20,000 rows over loopback from the simulated back office, with
// the time split into the transfer, the decoding of the page bodies and the
// SQLite writes. Run it from the build tree:
//   bench/pull_over_loopback_bench
// The goal: the terminal's own work, its decoding and SQLite writes, at most
// half of the transfer on precomputed replies (the stored page bodies, which
// the server does not build again).
// Most of the live exchange is the simulated back office building its pages,
// so the transfer is timed on the stored page bodies, taken as they arrive
// and not decoded. The decoding and the writes are timed on those bodies,
// the shipped way (each body read straight into one flat batch, the batch
// bound to the insert) beside the earlier way (a JSON tree of every page,
// its rows written and freed), five times each; the figures are medians.
#include <QElapsedTimer>

#include <algorithm>

#include <gtest/gtest.h>

#include "data/db/dio_client.h"
#include "data/db/local_db.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"
#include "domain/usecases/sync/sync_fixture.h"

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

double elapsedMs(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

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

class PullBenchmark : public SyncFixture {};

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
  QElapsedTimer timer;
  timer.start();
  RowBatch fetched = run(repository->getRemoteRows("s_items", options));
  const double fetchMs = elapsedMs(timer);
  const int stored = account->count("s_items");
  ASSERT_EQ(static_cast<int>(fetched.size()), stored);
  const int pages = (stored + kPage - 1) / kPage;
  const int pagesBuilt = server.storedReplies();

  // The shipped pull on the stored page bodies, end to end.
  timer.restart();
  const RowBatch fetchedAgain = run(repository->getRemoteRows("s_items", options));
  const double storedFetchMs = elapsedMs(timer);
  ASSERT_EQ(fetchedAgain.size(), fetched.size());
  // The first write fills the table; the timed ones replace its rows, as
  // every later pull does.
  run(repository->updateLocalRows("s_items", std::move(fetched)));

  std::vector<double> transferMs, decodeMs, writeMs, treeMs, treeWriteMs;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    timer.restart();
    const std::vector<QByteArray> bodies = run(transferOf(options, pages));
    transferMs.push_back(elapsedMs(timer));
    ASSERT_EQ(static_cast<int>(bodies.size()), pages);

    timer.restart();
    RowBatch batch;
    for (const QByteArray& body : bodies) {
      Json envelope;
      ASSERT_TRUE(batch.appendPage(body, envelope));
    }
    decodeMs.push_back(elapsedMs(timer));
    ASSERT_EQ(static_cast<int>(batch.size()), stored);
    timer.restart();
    run(repository->updateLocalRows("s_items", std::move(batch)));
    writeMs.push_back(elapsedMs(timer));

    timer.restart();
    Rows tree;
    for (const QByteArray& body : bodies) {
      Json page = Json::parse(body.constData(), body.constData() + body.size());
      for (Json& row : page["data"]) tree.push_back(std::move(row));
    }
    treeMs.push_back(elapsedMs(timer));
    timer.restart();
    run(repository->updateLocalTable("s_items", std::move(tree)));
    treeWriteMs.push_back(elapsedMs(timer));
  }
  // Every page of the later pulls came from the store.
  EXPECT_EQ(server.storedReplies(), pagesBuilt);
  EXPECT_EQ(localCount("s_items"), stored);

  const double transfer = median(transferMs);
  const double decode = median(decodeMs);
  const double write = median(writeMs);
  const double tree = median(treeMs);
  const double treeWrite = median(treeWriteMs);
  std::printf("pull of %d rows: live %.0f ms (the pages took %.0f ms to build), on stored page bodies %.0f ms\n",
              stored, fetchMs, std::max(fetchMs - storedFetchMs, 0.0), storedFetchMs);
  std::printf("medians of %d: transfer %.1f ms; shipped: decoding %.1f ms, SQLite %.1f ms; "
              "a JSON tree: decoding %.1f ms, SQLite and freeing %.1f ms\n",
              kRepetitions, transfer, decode, write, tree, treeWrite);
  std::printf("against the transfer: a JSON tree %.2f, shipped %.2f (SQLite alone %.2f)\n",
              (tree + treeWrite) / transfer, (decode + write) / transfer, write / transfer);
  const double ownShare = (decode + write) / transfer;
  std::printf("the terminal's decoding and SQLite against the transfer on stored page bodies: %.2f "
              "(goal: at most 0.5)\n",
              ownShare);
  EXPECT_LE(ownShare, 0.5);
}

}  // namespace
