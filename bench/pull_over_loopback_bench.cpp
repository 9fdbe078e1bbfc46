// A pull of 20,000 rows over loopback from the simulated back office, with
// the time split into the HTTP exchange, the JSON decoding and the SQLite
// writes. Run it from the build tree:
//   bench/pull_over_loopback_bench
// The goal: the terminal's own work, its JSON decoding and SQLite writes,
// at most half of the transfer on precomputed replies (the stored page
// bodies, which the server does not build again).
// Most of the live exchange is the simulated back office building its pages,
// so the same pull runs again on the stored page bodies: what is left of the
// HTTP time there is the transfer and the terminal's own client.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "domain/usecases/sync/sync_fixture.h"

namespace {

constexpr int kRows = 20'000;
constexpr int kPage = 1000;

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
  Rows fetched = run(repository->getRemoteTable("s_items", 0, options));
  const qint64 fetchMs = timer.elapsed();
  ASSERT_EQ(static_cast<int>(fetched.size()), account->count("s_items"));

  const int pagesBuilt = server.storedReplies();
  timer.restart();
  const Rows fetchedAgain = run(repository->getRemoteTable("s_items", 0, options));
  const qint64 storedFetchMs = timer.elapsed();
  ASSERT_EQ(fetchedAgain.size(), fetched.size());
  // Every page of the second pull came from the store.
  EXPECT_EQ(server.storedReplies(), pagesBuilt);

  timer.restart();
  run(repository->updateLocalTable("s_items", std::move(fetched)));
  const qint64 sqliteMs = timer.elapsed();

  // The decoding the client did, on page bodies of the same size.
  std::vector<std::string> pages;
  for (size_t start = 0; start < rows.size(); start += kPage) {
    Json page = Json::object();
    page["data"] = Json(rows.begin() + start, rows.begin() + std::min(rows.size(), start + kPage));
    page["lastPage"] = kRows / kPage - 1;
    pages.push_back(page.dump());
  }
  timer.restart();
  size_t decoded = 0;
  for (const std::string& body : pages) decoded += Json::parse(body)["data"].size();
  const qint64 jsonMs = timer.elapsed();
  EXPECT_EQ(decoded, size_t(kRows));

  const qint64 httpMs = std::max<qint64>(fetchMs - jsonMs, 0);
  const qint64 totalMs = fetchMs + sqliteMs;
  const double rowsPerSecond = totalMs > 0 ? kRows * 1000.0 / totalMs : 0;
  std::printf("pull of %d rows: %lld ms, %.0f rows/s; HTTP %lld ms (%.0f%%), JSON %lld ms (%.0f%%), SQLite %lld ms (%.0f%%)\n",
              kRows, static_cast<long long>(totalMs), rowsPerSecond, static_cast<long long>(httpMs),
              100.0 * httpMs / totalMs, static_cast<long long>(jsonMs), 100.0 * jsonMs / totalMs,
              static_cast<long long>(sqliteMs), 100.0 * sqliteMs / totalMs);
  const qint64 storedHttpMs = std::max<qint64>(storedFetchMs - jsonMs, 0);
  std::printf("on stored page bodies: fetch %lld ms; HTTP %lld ms, JSON %lld ms; the pages took %lld ms to build\n",
              static_cast<long long>(storedFetchMs), static_cast<long long>(storedHttpMs),
              static_cast<long long>(jsonMs), static_cast<long long>(std::max<qint64>(fetchMs - storedFetchMs, 0)));
  const double ownShare = double(jsonMs + sqliteMs) / double(std::max<qint64>(storedHttpMs, 1));
  std::printf("the terminal's JSON and SQLite against the transfer on stored page bodies: %.2f (goal: at most 0.5)\n",
              ownShare);
  EXPECT_LE(ownShare, 0.5);
}

}  // namespace
