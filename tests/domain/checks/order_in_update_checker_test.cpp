/*
 * Checks what is reported when an outgoing update changes an order line that was already printed.
 * A test stores an order through the remote source, whose reply fills the checker's cache, then
 * sends a changed line through UpdateRemoteOrder with the checker attached as a callback, and
 * reads the log. A mismatch is only logged: the update still goes out, with the same body. The
 * last two tests work without the back office, on how long a cached line lives and on which lines
 * count as void lines.
 */
#include <gtest/gtest.h>

#include "core/fake_clock.h"
#include "data/repositories/orders_repository.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "support/orders_back_office_fixture.h"

namespace {

// Both texts are complete log entries, prefix included, because the tests compare whole entries.
const QString kQuantityChanged = QStringLiteral(
    "SystemDataChecker/checkOrderInUpdate: Order quantity cannot be changed after it was printed");
const QString kNoteChanged =
    QStringLiteral("SystemDataChecker/checkOrderInUpdate: Order note cannot be changed after it was printed");

class OrderInUpdateCheckerTest : public OrdersBackOfficeTest {
 protected:
  // Stores the order with line <id>1 (printed as given, quantity 2, note
  // "no onion") and, when asked, its void line <id>2; reading the reply
  // fills the checker's cache.
  void storePrintedLine(qint64 printed, bool withVoidLine = false,
                        const QString& id = QStringLiteral("9001")) {
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    TOrder line = newLine(id + QStringLiteral("1"), id);
    line.printed = printed;
    line.quantity = 2;
    line.note = QStringLiteral("no onion");
    args.tOrders.push_back(line);
    if (withVoidLine) {
      TOrder voidLine = newLine(id + QStringLiteral("2"), id);
      // The void line is printed too, so its print state cannot be the reason why a changed note
      // on it goes unreported.
      voidLine.printed = 1;
      // Cancels the quantity of 2 on the line that refuse_id names.
      voidLine.quantity = -2;
      voidLine.note = QStringLiteral("guest left");
      voidLine.refuse_id = id + QStringLiteral("1");
      args.tOrders.push_back(voidLine);
    }
    const Outcome<AOrder> stored = run(OrdersRemoteSourceImpl().addOrder(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  }

  std::shared_ptr<OrdersRepository> repository() {
    return std::make_shared<OrdersRepositoryImpl>(std::make_shared<OrdersLocalSourceImpl>(),
                                                  std::make_shared<OrdersRemoteSourceImpl>());
  }

  // The callback uses the shared SystemDataChecker, the one whose cache was filled when the order
  // was stored. A separate checker would have no earlier state to compare the line with.
  UpdateRemoteOrder checkedUpdate() {
    return UpdateRemoteOrder(repository(), [](const Json& line) {
      SystemDataChecker::instance().orderInUpdateChecker().checkOutgoingLine(line);
    });
  }

  // Sends the line as raw JSON instead of a TOrder, so a test decides exactly which keys are
  // present and in what form. The outcome is dropped, since the tests judge by the log and the
  // requests.
  void sendLineMap(UpdateRemoteOrder& update, Json line, const QString& orderId = QStringLiteral("9001")) {
    UpdateOrderArgs args;
    args.orderId = orderId;
    args.tOrderMaps = std::vector<Json>{std::move(line)};
    (void)run(update.handle(args));
  }
};

TEST_F(OrderInUpdateCheckerTest, PrintedLinesAreReportedWhenTheirQuantityOrNoteChanges) {
  struct Case {
    const char* name;
    qint64 printed;
    bool voidLine;
    const char* lineSuffix;  // "1" the line, "2" its void line
    Json outgoing;
    QStringList logged;
  };
  // Read each case against the stored quantity of 2 and the note "no onion". A key that is absent
  // is not compared, and quantities are compared by value, so "2" and "2.0" both count as
  // unchanged. A printed value of 2 is guarded just like 1. When both fields change, the quantity
  // entry comes first, and the list comparison depends on that order.
  const Case cases[] = {
      {"quantity raised", 1, false, "1", {{"quantity", "3.0"}, {"note", "no onion"}}, {kQuantityChanged}},
      {"note changed", 1, false, "1", {{"quantity", "2.0"}, {"note", "extra onion"}}, {kNoteChanged}},
      {"both changed", 1, false, "1", {{"quantity", "3.0"}, {"note", ""}}, {kQuantityChanged, kNoteChanged}},
      {"void line's reason changed", 1, true, "2", {{"quantity", "-2.0"}, {"note", "mistake"}}, {}},
      {"unprinted line", 0, false, "1", {{"quantity", "5.0"}, {"note", "x"}}, {}},
      {"held line", 2, false, "1", {{"quantity", "1.0"}, {"note", "no onion"}}, {kQuantityChanged}},
      {"note only, no quantity key", 1, false, "1", {{"note", "no onion"}}, {}},
      {"cooking status only", 1, false, "1", {{"t_order_cookingtime", Json::array()}}, {}},
      {"unchanged", 1, false, "1", {{"quantity", "2"}, {"note", "no onion"}}, {}},
  };
  // Each case gets its own order id, from 9101 on, because the cache is shared and could still
  // hold the line of an earlier case.
  int next = 9100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString orderId = QString::number(++next);
    storePrintedLine(c.printed, c.voidLine, orderId);
    // Drops whatever storing the order has logged, so that the comparison sees the update alone.
    log->entries.clear();
    Json line = c.outgoing;
    // The suffix picks the line: in the fourth case, order 9104 with "2" gives 91042, the void
    // line.
    line["id"] = json::utf8(orderId + QLatin1String(c.lineSuffix));
    UpdateRemoteOrder update = checkedUpdate();
    sendLineMap(update, line, orderId);
    EXPECT_EQ(log->entries, c.logged);
  }
}

TEST_F(OrderInUpdateCheckerTest, TheUploadBodyIsTheSameWithOrWithoutTheCheck) {
  storePrintedLine(1);
  TOrder changed = newLine(QStringLiteral("90011"), QStringLiteral("9001"));
  changed.printed = 1;
  // Differs from the stored 2, so the bodies are compared in a case where the check does report
  // something; the last expectation confirms that it did.
  changed.quantity = 3;
  UpdateOrderArgs args;
  args.orderId = QStringLiteral("9001");
  args.tOrders = std::vector<TOrder>{changed};
  UpdateRemoteOrder checked = checkedUpdate();
  UpdateRemoteOrder unchecked(repository());
  (void)run(checked.handle(args));
  (void)run(unchecked.handle(args));
  // The checked update ran first, so entry 0 is its request and entry 1 the unchecked one.
  const auto sent = server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"));
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].json(), sent[1].json());
  EXPECT_TRUE(log->entries.contains(kQuantityChanged));
}

TEST_F(OrderInUpdateCheckerTest, AnUnreadableOutgoingLineIsLoggedAndStillSent) {
  storePrintedLine(1);
  log->entries.clear();
  UpdateRemoteOrder update = checkedUpdate();
  // The id is a number here, where the other tests send text, and that is what makes the line
  // unreadable. Only the prefix of the log entry is compared, which leaves the wording of the
  // error open.
  sendLineMap(update, Json{{"id", 90011}, {"quantity", "3.0"}});
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries[0].startsWith("SystemDataChecker/checkOrderInUpdate: "))
      << log->entries[0].toStdString();
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/updateOrder")).size(), 1);
}

// A line is kept an hour from the last time it was read: the cache sheds
// the older ones when it next prunes.
TEST(OrderInUpdateCacheTest, ALineIsForgottenAnHourAfterItWasLastRead) {
  auto clock = std::make_shared<FakeClock>();
  // The clock is global, so the test removes it again at its end. Until then time moves only
  // through advance().
  Clock::install(clock);
  OrderInUpdateChecker checker;
  const auto line = [](const QString& id) {
    DtoCheckOrderInUpdate snapshot;
    snapshot.id = id;
    snapshot.printed = 1;
    return snapshot;
  };
  // In minutes: "old" and "read again" are read at 0, "half an hour" at 30, and "read again" once
  // more at 59. At 61 their ages are 61, 31 and 2, so only "old" is past the hour.
  checker.addOrdersToCache({line(QStringLiteral("old")), line(QStringLiteral("read again"))});
  clock->advance(30 * 60'000);
  checker.addOrderToCache(line(QStringLiteral("half an hour")));
  clock->advance(29 * 60'000);
  checker.addOrderToCache(line(QStringLiteral("read again")));
  clock->advance(2 * 60'000);  // "old" is 61 minutes old now
  std::vector<DtoCheckOrderInUpdate> many;
  // Pruning is driven by additions, not by a timer. The inclusive bound adds one line more than
  // the interval, so a pruning falls due while the clock stands at 61 minutes.
  for (int i = 0; i <= OrderInUpdateChecker::kAdditionsBetweenPrunings; ++i) many.push_back(line(QString::number(i)));
  checker.addOrdersToCache(many);
  checker.addOrderToCache(line(QStringLiteral("last")));
  EXPECT_FALSE(checker.cached(QStringLiteral("old")).has_value());
  for (const char* kept : {"half an hour", "read again", "0", "last"})
    EXPECT_TRUE(checker.cached(QString::fromLatin1(kept)).has_value()) << kept;
  // A line read without some fields keeps them from its last read.
  DtoCheckOrderInUpdate bare;
  bare.id = QStringLiteral("read again");
  checker.addOrderToCache(bare);
  EXPECT_EQ(checker.cached(QStringLiteral("read again"))->printed, 1);
  Clock::install(nullptr);
}

TEST(DtoCheckOrderInUpdateTest, OnlyARefuseIdNamingALineMakesAVoidLine) {
  struct Case {
    Json refuseId;
    bool isVoid;
  };
  // Text and number forms have to agree: "0" and 0 name no line, "90011" and 90011 both name one.
  // The word "null" as text counts as absent, just like a real JSON null.
  const Case cases[] = {
      {"0", false},     {"null", false}, {"", false},   {0, false},
      {nullptr, false}, {"90011", true}, {90011, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refuseId.dump());
    EXPECT_EQ(DtoCheckOrderInUpdate::fromJson(Json{{"id", "1"}, {"refuse_id", c.refuseId}}).isVoid, c.isVoid);
  }
  // The table always writes the key, so a line without any refuse_id is tried separately.
  EXPECT_FALSE(DtoCheckOrderInUpdate::fromJson(Json{{"id", "1"}}).isVoid);
}

}  // namespace
