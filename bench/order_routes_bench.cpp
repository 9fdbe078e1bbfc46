// The local server's order routes on loopback over a real database file:
// /searchOrders assembling 200 orders of 10 lines (each line with 2 taxes, a
// cooking row and an item with a stop-list row), and /addOrder of one order of
// 50 lines. Run it from the build tree:
//   bench/order_routes_bench
// The goals: the search under 25 ms per request, with at most 10 statements,
// printed beside the same statements stepped bare through SQLite (every
// column of every row), and four searches sent at once answered within 3.2
// times one alone (four one after another take 4 times; on two cores they
// can share no better than 2). The time is that of the request and its answer;
// reading the answer's JSON on the client is left out. The statements are
// counted as SQLite starts them, on every connection.
// The same search of a day's 200 orders is also timed on a venue's database
// that holds 20,000 orders of earlier days besides, each with its lines,
// taxes, cooking rows, payment and discount, with the indexes the terminal
// adds to the delivered schema: the goal is the same, beside the same floor.
// On that database, the cost of the two indexes that choose the headers by
// their creation and closing time is measured on the writes they slow: an
// order's write through /addOrder and a pull's write of headers through the
// sync writer, each timed with and without them in turns (no goal).
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/startup/local_servers.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/local/local_indexes.h"
#include "server/app_local_server.h"
#include "server/order_tables_fixture.h"
#include "sqlite_statement_count.h"

namespace {

constexpr int kOrders = 200;
constexpr int kLines = 10;
constexpr int kAddLines = 50;

Json taxOf(const std::string& id, const std::string& order, const std::string& line) {
  Json tax = TOrderTaxRemote::fromJson(Json::object());
  tax["id"] = id;
  tax["d_order_id"] = order;
  tax["t_order_id"] = line;
  tax["tax_amount"] = 0.25;
  return tax;
}

// The rows of orders as a till stores them, inserted together.
struct OrderRows {
  Json headers = Json::array();
  Json lines = Json::array();
  Json taxes = Json::array();
  Json cooking = Json::array();
  Json payments = Json::array();
  Json discounts = Json::array();

  // An order of `lineCount` lines, each with 2 taxes and a cooking row; a
  // paid one has an order-level tax, a payment and a discount too.
  void add(const std::string& order, const char* created, int lineCount, bool paid) {
    Json header = DOrderRemote::fromJson(Json::object());
    header["id"] = order;
    if (created) header["creationdt"] = created;
    headers.push_back(header);
    for (int l = 0; l < lineCount; ++l) {
      const std::string line = order + "-" + std::to_string(l);
      Json row = TOrderRemote::fromJson(Json::object()).toJson();
      row["id"] = line;
      row["orderid"] = order;
      row["itemid"] = "item" + std::to_string(l);
      lines.push_back(row);
      taxes.push_back(taxOf(line + "-a", order, line));
      taxes.push_back(taxOf(line + "-b", order, line));
      Json cook = TOrderCookingTimeRemote::fromJson(Json::object());
      cook["id"] = line + "-c";
      cook["t_order_id"] = line;
      cooking.push_back(TOrderCookingTimeRemote::toJson(cook));
    }
    if (!paid) return;
    taxes.push_back(taxOf(order + "-tax", order, "0"));
    Json payment = TOrderPriceTypeRemote::fromJson(Json::object());
    payment["id"] = order + "-pay";
    payment["orderid"] = order;
    payment["sum"] = 12.5;
    payments.push_back(payment);
    Json discount = TOrderDiscountRemote::fromJson(Json::object());
    discount["id"] = order + "-disc";
    discount["d_order_id"] = order;
    discount["discount_amount"] = 1.5;
    discounts.push_back(discount);
  }
};

class OrderRoutesBenchmark : public OrderTablesFixture {
 protected:
  // The lines' items are items of the menu, each of an open price and with
  // a stop-list row; then the orders' rows.
  void insertOrders(const OrderRows& rows) {
    Json items = Json::array();
    Json stops = Json::array();
    for (int l = 0; l < kLines; ++l) {
      const std::string id = "item" + std::to_string(l);
      items.push_back(Json{{"id", id}, {"name", id}, {"price", -1}, {"isgroup", "0"}, {"mark_deleted", "0"}});
      Json stop = SStopListRemote::fromJson(Json::object());
      stop["id"] = "stop" + std::to_string(l);
      stop["menu_item_id"] = id;
      stops.push_back(stop);
    }
    insert(QStringLiteral("s_items"), items);
    insert(QStringLiteral("d_order"), rows.headers);
    insert(QStringLiteral("t_order"), rows.lines);
    insert(QStringLiteral("t_order_tax"), rows.taxes);
    insert(QStringLiteral("t_order_cookingtime"), rows.cooking);
    if (!rows.payments.empty()) insert(QStringLiteral("t_order_price_type"), rows.payments);
    if (!rows.discounts.empty()) insert(QStringLiteral("t_order_discount"), rows.discounts);
    insert(QStringLiteral("s_stop_list"), stops);
  }

  struct SearchFigures {
    double search = 0;  // the request and its answer, us
    double server = 0;  // the server's own time of it, us
    double bare = 0;    // its statements stepped bare, us
    long statements = 0;
    size_t stepped = 0;
  };

  // One warm-up, then the median of nine searches, each followed by the
  // statements of the first of them stepped bare; every answer must hold
  // `expected` orders.
  SearchFigures timeSearch(const Json& body, size_t expected) {
    // The server's own time of each request, from its arrival to its answer
    // handed to the socket, as the request log line gives it.
    double serverMs = 0;
    LocalServers::httpServer().setRequestLog([&serverMs](const QString& line) {
      const QStringList fields = line.simplified().split(QLatin1Char(' '));
      if (fields.size() > 1) serverMs = fields[1].chopped(2).toDouble();
    });
    constexpr int kRounds = 9;
    std::vector<double> searchUs;
    std::vector<double> serverUs;
    std::vector<double> bareUs;
    std::vector<std::string> stepped;
    SearchFigures figures;
    const std::string file = LocalDB::instance().openPath().toStdString();
    for (int round = 0; round <= kRounds; ++round) {
      const long before = SqliteStatementCount::now();
      if (round == 1) SqliteStatementCount::startKeeping();
      QElapsedTimer timer;
      timer.start();
      const Answer answer = post(QStringLiteral("/searchOrders"), body);
      const double us = timer.nsecsElapsed() / 1e3;
      figures.statements = SqliteStatementCount::now() - before;
      if (round == 1) stepped = SqliteStatementCount::stopKeeping();
      if (round > 0) {
        searchUs.push_back(us);
        serverUs.push_back(serverMs * 1e3);
        bareUs.push_back(SqliteStatementCount::bareUs(file, stepped));
      }
      const Json reply = answer.json();
      EXPECT_EQ(reply["data"].size(), expected) << answer.body.left(300).toStdString();
    }
    LocalServers::httpServer().setRequestLog(nullptr);
    figures.search = median(searchUs);
    figures.server = median(serverUs);
    figures.bare = median(bareUs);
    figures.stepped = stepped.size();
    return figures;
  }

  static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }
};


// A venue's database after many days: the day's orders searched by their
// time among 20,000 orders of earlier days, each of 3 lines (2 taxes and a
// cooking row each), an order-level tax, a payment and a discount.
TEST_F(OrderRoutesBenchmark, SearchAmongManyDaysOfOrders) {
  constexpr int kEarlier = 20'000;
  constexpr int kEarlierLines = 3;
  run(LocalIndexes::ensure(LocalDB::instance()));
  OrderRows rows;
  // The earlier days first, as a till writes them.
  for (int o = 0; o < kEarlier; ++o) rows.add("e" + std::to_string(o), "2026-12-01 12:00:00", kEarlierLines, true);
  for (int o = 0; o < kOrders; ++o) rows.add("o" + std::to_string(o), "2026-12-31 12:00:00", kLines, true);
  insertOrders(rows);

  Json body = Json::object();
  body["condition"] = Json{{"d_order", "`creationdt` >= '2026-12-31 00:00:00'"}, {"t_order_price_type", ""},
                           {"t_order", ""}};
  body["page"] = 0;
  const SearchFigures figures = timeSearch(body, kOrders);
  std::printf(
      "POST searchOrders, the day's %d orders x %d lines among %d earlier orders  %8.0f us/request (median of 9), "
      "%ld statements (goal: under 25000 us, at most 10)\n",
      kOrders, kLines, kEarlier, figures.search, figures.statements);
  std::printf("  of which the server: %.0f us; the same %zu statements stepped bare: %.0f us; the request %.2fx, "
              "the server %.2fx\n",
              figures.server, figures.stepped, figures.bare, figures.search / figures.bare,
              figures.server / figures.bare);
  EXPECT_LT(figures.search, 25'000);
  EXPECT_LE(figures.statements, 10);
}

// The indexes on the headers' creation and closing time, dropped and made
// again between the timed writes (the journal put in the file after each
// change), so that each write is timed on the same database with them and
// without them in turns.
TEST_F(OrderRoutesBenchmark, TheHeaderTimeIndexesCostOnAnOrdersWriteAndAPullsWrite) {
  constexpr int kEarlier = 20'000;
  constexpr int kPulledHeaders = 2'000;
  constexpr int kTurns = 5;
  run(LocalIndexes::ensure(LocalDB::instance()));
  OrderRows rows;
  for (int o = 0; o < kEarlier; ++o) rows.add("e" + std::to_string(o), "2026-12-01 12:00:00", 3, true);
  insertOrders(rows);
  const auto setIndexes = [this](bool on) {
    if (on) {
      run(LocalIndexes::ensure(LocalDB::instance()));
    } else {
      exec(QStringLiteral("DROP INDEX IF EXISTS velmar_idx_d_order_creationdt"));
      exec(QStringLiteral("DROP INDEX IF EXISTS velmar_idx_d_order_dtclose"));
    }
    // What making or dropping an index wrote is put in the file now, not
    // by the timed write that comes next.
    query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return query(QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE type = 'index' AND name IN "
                                "('velmar_idx_d_order_creationdt', 'velmar_idx_d_order_dtclose')"))
               .front()["n"]
               .get<int>();
  };
  // An order of 10 lines as a till sends it.
  const auto addOrder = [this](const std::string& id) {
    Json body = Json::object();
    body["d_order"] = Json{{"id", id}, {"changeid", "s1"}};
    Json sent = Json::array();
    for (int l = 0; l < kLines; ++l) {
      const std::string line = id + "-" + std::to_string(l);
      sent.push_back(Json{{"id", line}, {"itemid", "item" + std::to_string(l)}, {"quantity", "1"},
                          {"t_order_tax", Json::array({taxOf(line + "-a", "", "")})}});
    }
    body["t_order"] = sent;
    QElapsedTimer timer;
    timer.start();
    const Answer answer = post(QStringLiteral("/addOrder"), body);
    const double us = timer.nsecsElapsed() / 1e3;
    EXPECT_EQ(answer.json()["t_order"].size(), static_cast<size_t>(kLines)) << answer.body.left(300).toStdString();
    return us;
  };
  // Headers pulled from the back office, created and closed on the pulled day.
  DBLocalSourceImpl local;
  const auto pull = [&local](int turn) {
    Rows headers;
    for (int h = 0; h < kPulledHeaders; ++h) {
      Json header = DOrderRemote::fromJson(Json::object());
      header["id"] = "p" + std::to_string(turn) + "-" + std::to_string(h);
      header["creationdt"] = "2026-12-30 1" + std::to_string(h % 10) + ":00:00";
      header["dtclose"] = "2026-12-30 2" + std::to_string(h % 4) + ":00:00";
      headers.push_back(std::move(header));
    }
    QElapsedTimer timer;
    timer.start();
    run(local.updateTable(QStringLiteral("d_order"), std::move(headers)));
    return timer.nsecsElapsed() / 1e3;
  };

  std::vector<double> orderWith, orderWithout, pullWith, pullWithout;
  for (int turn = 0; turn <= 2 * kTurns; ++turn) {
    // The first turn warms up; then without and with take turns, the
    // first of each pair changing.
    const int pair = (turn - 1) / 2;
    const bool firstOfPair = (turn - 1) % 2 == 0;
    const bool with = turn == 0 || firstOfPair == (pair % 2 == 1);
    ASSERT_EQ(setIndexes(with), with ? 2 : 0);
    const double order = addOrder("w" + std::to_string(turn));
    const double pulled = pull(turn);
    if (turn == 0) continue;
    (with ? orderWith : orderWithout).push_back(order);
    (with ? pullWith : pullWithout).push_back(pulled);
  }
  ASSERT_EQ(orderWith.size(), static_cast<size_t>(kTurns));
  std::printf("the header time indexes among %d earlier orders (medians of %d, with and without in turns):\n",
              kEarlier, kTurns);
  std::printf("  POST addOrder, %d lines:            %8.0f us with, %8.0f us without, %.3fx\n", kLines,
              median(orderWith), median(orderWithout), median(orderWith) / median(orderWithout));
  std::printf("  the sync writer, %d pulled headers: %8.0f us with, %8.0f us without, %.3fx\n", kPulledHeaders,
              median(pullWith), median(pullWithout), median(pullWith) / median(pullWithout));
}

TEST_F(OrderRoutesBenchmark, SearchAndAddOnLoopback) {
  OrderRows rows;
  for (int o = 0; o < kOrders; ++o) rows.add("o" + std::to_string(o), nullptr, kLines, false);
  insertOrders(rows);

  const SearchFigures figures = timeSearch(Json::object(), kOrders);
  const double search = figures.search;
  const double server = figures.server;
  const double bare = figures.bare;
  const long statements = figures.statements;
  constexpr int kRounds = 9;

  // Four terminals searching at once, against one search alone.
  const auto together = [this](int count) {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1.9/searchOrders").arg(httpPort())));
    request.setRawHeader("Authorization", bearer());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::vector<QNetworkReply*> replies;
    int left = count;
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
      QNetworkReply* reply = network.post(request, QByteArray("{}"));
      QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        if (--left == 0) loop.quit();
      });
      replies.push_back(reply);
    }
    loop.exec();
    const double us = timer.nsecsElapsed() / 1e3;
    int full = 0;
    for (QNetworkReply* reply : replies) {
      if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
          json::parseOrNull(QString::fromUtf8(reply->readAll()))["data"].size() == static_cast<size_t>(kOrders))
        ++full;
      reply->deleteLater();
    }
    return std::make_pair(us, full);
  };
  std::vector<double> oneUs;
  std::vector<double> fourUs;
  int fullAnswers = 0;
  for (int round = 0; round <= 5; ++round) {
    const auto [alone, one] = together(1);
    const auto [atOnce, four] = together(4);
    if (round == 0) continue;
    oneUs.push_back(alone);
    fourUs.push_back(atOnce);
    fullAnswers += one + four;
  }
  const double one = median(oneUs);
  const double four = median(fourUs);

  std::vector<double> addUs;
  for (int round = 0; round < 5; ++round) {
    Json body = Json::object();
    Json header = Json::object();
    header["id"] = "new" + std::to_string(round);
    header["changeid"] = "s1";
    body["d_order"] = header;
    Json sent = Json::array();
    for (int l = 0; l < kAddLines; ++l) {
      const std::string line = "new" + std::to_string(round) + "-" + std::to_string(l);
      Json row = Json::object();
      row["id"] = line;
      row["itemid"] = "item" + std::to_string(l % kLines);
      row["quantity"] = "1";
      row["t_order_tax"] = Json::array({taxOf(line + "-a", "", ""), taxOf(line + "-b", "", "")});
      Json cook = Json::object();
      cook["id"] = line + "-c";
      row["t_order_cookingtime"] = Json::array({cook});
      sent.push_back(row);
    }
    body["t_order"] = sent;
    QElapsedTimer timer;
    timer.start();
    const Answer answer = post(QStringLiteral("/addOrder"), body);
    addUs.push_back(timer.nsecsElapsed() / 1e3);
    const Json reply = answer.json();
    ASSERT_EQ(reply["t_order"].size(), static_cast<size_t>(kAddLines)) << answer.body.left(300).toStdString();
  }
  std::printf(
      "POST searchOrders, %d orders x %d lines  %8.0f us/request (median of %d), %ld statements (goal: "
      "under 25000 us, at most 10)\n",
      kOrders, kLines, search, kRounds, statements);
  std::printf(
      "  of which the server, from the request's arrival to its answer handed to the socket: %.0f us\n",
      server);
  std::printf("  the same %zu statements stepped bare through SQLite: %.0f us; the request %.2fx, the server %.2fx\n",
              figures.stepped, bare, search / bare, server / bare);
  std::printf(
      "four searches sent at once: %.0f us, %.2fx one alone (%.0f us; goal: under 3.2x, 4x being four in turn), "
      "%d of %d answers full\n",
      four, four / one, one, fullAnswers, 25);
  std::printf("POST addOrder, %d lines                 %8.0f us/request (median of 5)\n", kAddLines,
              median(addUs));
  EXPECT_LT(search, 25'000);
  EXPECT_LE(statements, 10);
  EXPECT_LT(four, 3.2 * one);
  EXPECT_EQ(fullAnswers, 25);
}

}  // namespace
