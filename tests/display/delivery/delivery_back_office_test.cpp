/*
 * Runs a DeliveryBloc against the simulated back office from the base fixture and checks it from
 * three sides: the requests that reached the server, the rows left in the account, and the states
 * the bloc publishes. Tests seed orders with storeDelivery, then push events through settle, which
 * waits for states that are no longer loading. Ticket, receipt and notice callbacks are recorders,
 * so printing shows up as lists of order ids. The later tests enter through ChangeStreams instead,
 * the last one starting further out with a WebSocket message to the local push server.
 */
#include <QNetworkRequest>
#include <QWebSocket>

#include <gtest/gtest.h>

#include "app/socket/socket_data.h"
#include "app/startup/local_servers.h"
#include "core/async/guarded.h"
#include "core/utils/old_utils.h"
#include "data/db/local_db.h"
#include "data/repositories/delivery_repository.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "display/delivery/delivery_bloc.h"
#include "display/delivery/delivery_screens.h"
#include "display/delivery/delivery_sort_panel.h"
#include "domain/settings/delivery_interface_settings.h"
#include "domain/usecases/deliveries/get_remote_deliveries.h"
#include "server/socket_server.h"
#include "support/orders_back_office_fixture.h"

namespace delivery_back_office_test {

// The board's engine on the simulated back office: its reads, its sorted
// period and its stage changes go over the wire as the terminal sends them.
class DeliveryBackOfficeTest : public OrdersBackOfficeTest {
 protected:
  // The interface settings are static and outlive a test, so they are reset on both sides: a test
  // neither inherits a flag such as printNewDelivery nor leaves one set.
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    DeliveryInterfaceSettings::resetForTests();
  }
  void TearDown() override {
    // The engine goes first because its callbacks capture this fixture and use its members; the
    // base teardown must not run underneath a living engine.
    engine.reset();
    DeliveryInterfaceSettings::resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  // A delivery (or pickup) order of the demo sales point at stage `code`;
  // its delivery record has an id of its own, apart from the order's, so a
  // change that names the record by the wrong one finds nothing.
  void storeDelivery(const QString& id, const QString& code, bool pickup = false) {
    // The order itself is added through the remote source, while its delivery record is put
    // straight into the account further down. For id 8401 the line gets id 84011 and the delivery
    // record 98401.
    AddOrderArgs args;
    args.dOrder = newHeader(id, pickup ? DOrderType::pickUp : DOrderType::delivery);
    args.tOrders.push_back(newLine(id + QStringLiteral("1"), id));
    const Outcome<AOrder> stored = run(OrdersRemoteSourceImpl().addOrder(args));
    // A fatal assertion in a helper returns from the helper alone; the calling test carries on
    // without the delivery record.
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
    Json row = Json::object();
    row["id"] = (QStringLiteral("9") + id).toStdString();
    row["d_order_id"] = id.toStdString();
    // Matches the sales point in the conditions the tests expect (idautomated_point = '1', ap_id =
    // '1').
    row["ap_id"] = "1";
    row["status_id"] = code.toStdString();
    row["use_delivery"] = pickup ? "0" : "1";
    row["create_dt"] = BackOfficeAccount::now().toStdString();
    row["dtedit"] = BackOfficeAccount::now().toStdString();
    account->putRows(QStringLiteral("d_order_delivery"), Json::array({row}));
  }

  // Builds the engine on first use and hands back the same one for the rest of the test, so state
  // from an earlier event is still there for the next.
  DeliveryBloc& board() {
    if (engine) return *engine;
    DeliveryBloc::Services s;
    s.fetch = [this]() { return deliveries.handle(); };
    s.searchRange = [this](QDateTime from, QDateTime to) { return deliveries.getSearchDeliveries(from, to); };
    // The temporary source lives until the awaited call has finished, since it belongs to the same
    // full expression as the co_await.
    s.updateStatus = [](Json body) -> QCoro::Task<bool> {
      co_return co_await DBRemoteSourceImpl().updateDeliveryStatus(std::move(body));
    };
    // Records the id in place of printing. The co_return is what makes the lambda a coroutine that
    // yields a Task.
    s.printKitchen = [this](QString id) -> QCoro::Task<> {
      kitchenTickets << id;
      co_return;
    };
    s.printReceipt = [this](QString id) -> QCoro::Task<> {
      receipts << id;
      co_return;
    };
    s.notifyNewOrder = [this] { ++notices; };
    s.clock = clock;
    engine = std::make_unique<DeliveryBloc>(s);
    return *engine;
  }
  // Sends `event` and waits for the engine to settle on its answer.
  template <typename Event>
  void settle(Event event, int answers = 1) {
    // The subscription is made before the event is added, so an answer published straight away is
    // still counted.
    DeliveryBloc& bloc = board();
    int completed = 0;
    const Subscription watching = bloc.onState([&](const DeliveryState& s) {
      // A failed state counts as an answer too. A refused change followed by a fresh read
      // therefore gives two answers, and the caller has to ask for both.
      if (s.status != DeliveryState::Status::loading) ++completed;
    });
    bloc.add(std::move(event));
    spinUntil([&] { return completed >= answers; });
    // Turns a wait that ended without enough answers into a failure; more answers than asked for
    // are accepted.
    ASSERT_GE(completed, answers);
  }
  QString storedStatus(const QString& id) {
    const Json rows =
        account->rows(QStringLiteral("d_order_delivery"), QStringLiteral("d_order_id = '%1'").arg(id));
    if (rows.empty()) return QStringLiteral("<none>");
    // The stage may be held as text or as a number; both "3" and 3 come back as 3.
    const Json& status = rows[0]["status_id"];
    return QString::fromStdString(status.is_string() ? status.get<std::string>() : status.dump());
  }
  // Keeps the order of the input, so comparing the result checks the sorting as well as the
  // membership.
  static QStringList deliveryIds(const std::vector<AOrder>& orders) {
    QStringList ids;
    for (const AOrder& order : orders) ids << order.dOrder.id;
    return ids;
  }

  // Declared ahead of the engine, so it is destroyed after the engine whose callbacks call it.
  GetRemoteDeliveries deliveries{
      std::make_shared<DeliveryRepositoryImpl>(std::make_shared<DeliveriesRemoteSourceImpl>())};
  std::unique_ptr<DeliveryBloc> engine;
  QStringList kitchenTickets;
  QStringList receipts;
  int notices = 0;
};

// Checks one delivery and one pickup: both must appear on the board from a single read whose
// condition names both order types, and each stage change must reach the stored row.
TEST_F(DeliveryBackOfficeTest, TheBoardReadsItsSalesPointAndItsStageChangesAreStored) {
  storeDelivery(QStringLiteral("8401"), QStringLiteral("0"));
  storeDelivery(QStringLiteral("8402"), QStringLiteral("4"), true);
  settle(DeliveryEventFetch{});
  EXPECT_EQ(deliveryIds(board().state().deliveries), (QStringList{"8401", "8402"}));
  const Json read = server.requestsTo("/api/v1.9/searchOrders").last().json();
  EXPECT_EQ(read["condition"]["d_order"], "idautomated_point = '1' AND (order_type = 4 OR order_type = 5)");

  struct StageCase {
    const char* name;
    DeliveryEventPressDelivery press;
    Json body;
    QString stored;
    QStringList kitchen;
  };
  // The cases share one board and run in sequence: 8401 goes 0, 3, 4, 6 and 8402 goes 4, 7. The
  // expected bodies carry the order id, not the record's own id, and leave out cooktime and
  // cancel_reason when the press has none. Just the move to stage 3 is expected to produce a
  // kitchen ticket.
  const StageCase cases[] = {
      {"cooking for 20 minutes",
       {"8401", "3", "", QStringLiteral("20")},
       Json{{"id", "8401"}, {"status", "3"}, {"cooktime", "20"}},
       "3",
       {"8401"}},
      {"ready", {"8401", "4", "", std::nullopt}, Json{{"id", "8401"}, {"status", "4"}}, "4", {}},
      {"a pickup handed over",
       {"8402", "7", "", std::nullopt},
       Json{{"id", "8402"}, {"status", "7"}},
       "7",
       {}},
      {"cancelled with its reason",
       {"8401", "6", "No courier", std::nullopt},
       Json{{"id", "8401"}, {"status", "6"}, {"cancel_reason", "No courier"}},
       "6",
       {}},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.name);
    kitchenTickets.clear();
    // The request log keeps growing through the test, so each case measures from its own starting
    // count.
    const qsizetype reads = server.requestsTo("/api/v1.9/searchOrders").size();
    settle(c.press);  // the change answers with the board read again
    EXPECT_EQ(server.requestsTo("/api/v1.9/setDeliveryOrderStatus").last().json(), c.body);
    EXPECT_EQ(storedStatus(c.press.orderId), c.stored);
    EXPECT_EQ(kitchenTickets, c.kitchen);
    // Exactly one further read per change: with 1 read logged before the press, 2 are expected
    // after it.
    EXPECT_EQ(server.requestsTo("/api/v1.9/searchOrders").size(), reads + 1);
    EXPECT_EQ(board().state().status, DeliveryState::Status::completed);
  }
}

TEST_F(DeliveryBackOfficeTest, AChangeTheBackOfficeRefusesIsReportedAndPrintsNoTicket) {
  storeDelivery(QStringLiteral("8411"), QStringLiteral("0"));
  settle(DeliveryEventFetch{});
  // Removed after the fetch, so the board still holds the order while the back office no longer
  // has a record to change.
  account->removeRows(QStringLiteral("d_order_delivery"), QStringLiteral("d_order_id = '8411'"));
  // Each state is kept because the failure is followed by another read; looking at the final state
  // alone would miss it.
  std::vector<DeliveryState> seen;
  const Subscription watching = board().onState([&](const DeliveryState& s) { seen.push_back(s); });
  settle(DeliveryEventPressDelivery{"8411", "3", "", QStringLiteral("10")}, 2);  // refused, then read
  EXPECT_TRUE(kitchenTickets.isEmpty());
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const DeliveryState& s) {
    return s.status == DeliveryState::Status::failed && !s.error.isEmpty();
  }));
}

// One order of each kind is stored, so a panel that ignored the chosen kind would return both ids
// and fail the comparison.
TEST_F(DeliveryBackOfficeTest, TheSortPanelAsksForTodaysDeliveriesOfItsKind) {
  storeDelivery(QStringLiteral("8421"), QStringLiteral("0"));
  storeDelivery(QStringLiteral("8422"), QStringLiteral("0"), true);
  clock->advance(60'000);
  settle(DeliveryEventFetch{});

  struct KindCase {
    int kind;  // row of the panel's kinds: pickup, delivery
    QStringList ids;
  };
  for (const KindCase& c : {KindCase{1, {"8421"}}, KindCase{0, {"8422"}}}) {
    SCOPED_TRACE(c.kind);
    DeliverySortPanel::Services s;
    // The fixture's unique_ptr remains the owner. The empty deleter lets the panel hold a
    // shared_ptr without destroying the engine when the panel goes out of scope.
    s.engine = std::shared_ptr<DeliveryBloc>(&board(), [](DeliveryBloc*) {});
    s.clock = clock;
    DeliverySortPanel sheet(s);
    sheet.chooseKind(c.kind);
    // Both orders are at stage 0 and neither is numbered 99999, so if either choice narrowed the
    // search the expected id would be missing from the result.
    sheet.chooseStage(3);                      // kept, not narrowing
    sheet.editOrder(QStringLiteral("99999"));  // kept, not narrowing
    int answered = 0;
    const Subscription watching = board().onState([&](const DeliveryState& st) {
      // Requires showSorted as well as completed, so a plain read of the board is not taken for
      // the panel's answer.
      if (st.status == DeliveryState::Status::completed && st.showSorted) ++answered;
    });
    sheet.apply();
    spinUntil([&] { return answered > 0; });
    EXPECT_EQ(deliveryIds(board().state().sorting), c.ids);
    const Json body = server.requestsTo("/api/v1.9/searchDeliveryOrder").last().json();
    const QString today = clock->now().date().toString(Qt::ISODate);
    // The same text is expected for both kinds: it carries the day and the sales point, and the
    // kind is not part of it.
    EXPECT_EQ(
        QString::fromStdString(body["condition"]["d_order_delivery"].get<std::string>()),
        QStringLiteral("create_dt > '%1 00:00:00' AND create_dt < '%1 23:59:59' AND ap_id = '1'").arg(today));
  }
}

TEST_F(DeliveryBackOfficeTest, ChangeNoticesReadTheBoardAndANewOrderIsNoticedAndPrintedOnce) {
  DeliveryInterfaceSettings::printNewDelivery = true;
  storeDelivery(QStringLiteral("8431"), QStringLiteral("3"));
  settle(DeliveryEventFetch{});
  // Captured by reference in the handler below, so each case can switch the board between shown
  // and not shown without reconnecting.
  bool shown = true;
  // Context object of the connection: when it is destroyed at the end of the test, the handler and
  // its references to locals are disconnected.
  QObject listening;
  QObject::connect(&ChangeStreams::instance(), &ChangeStreams::changed, &listening,
                   [&](const QString& notice) { takeDeliveryNotice(board(), shown, notice); });
  const auto reads = [&] { return server.requestsTo("/api/v1.9/searchOrders").size(); };

  struct NoticeCase {
    const char* name;
    const char* notice;
    bool shown;
    const char* arrives;  // an order stored before the notice, or none
    bool reads;
    QStringList printed;
  };
  // The order of the cases matters. The second relies on the first having already read 8432. Order
  // 8433 arrives unread in the third, so the read in the fourth finds both 8433 and 8434 and still
  // prints neither.
  const NoticeCase cases[] = {
      {"a new order while the board is shown", "DeliveryNew", true, "8432", true, {"8432"}},
      {"the same board again prints nothing", "DeliveryNew", true, nullptr, true, {}},
      {"a new order while the board is not shown", "DeliveryNew", false, "8433", false, {}},
      {"an update reads the board plainly", "DeliveryUpdate", false, "8434", true, {}},
      {"another notice", "KDS", true, "8435", false, {}},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.arrives) storeDelivery(QString::fromLatin1(c.arrives), QStringLiteral("0"));
    shown = c.shown;
    notices = 0;
    receipts.clear();
    kitchenTickets.clear();
    const qsizetype before = reads();
    ChangeStreams::instance().addChange(QString::fromLatin1(c.notice));
    if (c.reads) {
      // The read count is tested along with the status because the status may still be completed
      // from the previous case.
      spinUntil(
          [&] { return reads() > before && board().state().status == DeliveryState::Status::completed; });
      // Tickets may be recorded after the state has settled, hence a second wait; with nothing to
      // print it is satisfied at once.
      spinUntil([&] { return kitchenTickets.size() >= c.printed.size(); });
    } else {
      // There is no event to wait for when nothing should happen, so the event loop gets a short
      // while in which an unwanted read could show itself.
      QTest::qWait(20);
    }
    EXPECT_EQ(reads(), before + (c.reads ? 1 : 0));
    EXPECT_EQ(notices, c.printed.isEmpty() ? 0 : 1);
    EXPECT_EQ(receipts, c.printed);
    EXPECT_EQ(kitchenTickets, c.printed);
  }
}

// The board on the venue's server terminal: what a client terminal sends on
// the push channel is handed to the socket dispatcher as the terminal wires
// it, and only a peer showing a token this server issued is heard.
TEST_F(DeliveryBackOfficeTest, PeersNoticesOnThePushChannelReachTheBoardOnlyFromAdmittedPeers) {
  const char* admitted = "q83vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";
  const char* neverIssued = "Aa3vEjRWeJCrze8SNFZ4kA==|MDEyMzQ1Njc4OWFiY2RlZg==";
  openLocalDb();
  createLocalSchema();
  // The single employee row carries the admitted token; the other token appears in no row.
  Rows employees{
      Json{{"id", "1"}, {"name", "Anna"}, {"isuser", "1"}, {"cookie_key", admitted}, {"mark_deleted", "0"}}};
  run(LocalDB::instance().insertManyBatch(QStringLiteral("s_employee"), employees));
  setPref(QStringLiteral("is_server_on"), QStringLiteral("true"));
  SocketData::instance().resetForTests();
  LocalServers::configure({0, 0, QHostAddress::LocalHost, {}});
  // The servers and SocketData are process-wide, so cleanup sits in a destructor: it also runs
  // when an ASSERT leaves the test early.
  struct StopPushChannel {
    ~StopPushChannel() {
      LocalServers::stop();
      LocalServers::configure({});
      LocalServers::pushServer().setTokenValidator(nullptr);
      LocalServers::pushServer().setMessageHandler(nullptr);
      SocketData::instance().resetForTests();
    }
  } stopPushChannel;
  ASSERT_TRUE(run(LocalServers::startPushServer()));
  LocalServers::pushServer().setMessageHandler([](QString message, QString source, QString sender) {
    // The strings are captured by value because the spawned work may still be running after the
    // handler has returned.
    spawnGuarded([=]() { return SocketData::instance().onDataSocket(message, source, sender); },
                 QStringLiteral("SocketData"), QStringLiteral("onDataSocket"));
  });

  DeliveryInterfaceSettings::printNewDelivery = true;
  storeDelivery(QStringLiteral("8441"), QStringLiteral("3"));
  settle(DeliveryEventFetch{});
  QObject listening;
  QObject::connect(&ChangeStreams::instance(), &ChangeStreams::changed, &listening,
                   [&](const QString& notice) { takeDeliveryNotice(board(), true, notice); });
  const auto reads = [&] { return server.requestsTo("/api/v1.9/searchOrders").size(); };

  struct PeerCase {
    const char* name;
    const char* token;
    const char* details;  // what the peer's notice says changed
    const char* arrives;  // the order stored before the notice
    bool heard;
    QStringList printed;
  };
  // All three orders are new at stage 0, so what differs is the notice and the token. The insert
  // in d_order leads to a read and a print, the update in d_order_delivery to a read without
  // printing, and the refused peer to neither.
  const PeerCase cases[] = {
      {"a new order from an admitted peer",
       admitted,
       R"({"d_order":{"insert":[{"id":"8442"}]}})",
       "8442",
       true,
       {"8442"}},
      {"a delivery update from an admitted peer",
       admitted,
       R"({"d_order_delivery":{"update":[{"id":"8443"}]}})",
       "8443",
       true,
       {}},
      {"a new order from a peer the server refuses",
       neverIssued,
       R"({"d_order":{"insert":[{"id":"8444"}]}})",
       "8444",
       false,
       {}},
  };
  for (const PeerCase& c : cases) {
    SCOPED_TRACE(c.name);
    storeDelivery(QString::fromLatin1(c.arrives), QStringLiteral("0"));
    notices = 0;
    receipts.clear();
    kitchenTickets.clear();
    const qsizetype before = reads();
    // The details go in unquoted because they are already JSON. Passing both values to one arg
    // call fills them in a single pass, so a percent sign inside one is not taken for a
    // placeholder.
    const QString text = QStringLiteral(R"({"accid":"%1","wpid":"2","data":["d_order","d_order_delivery"],)"
                                        R"("details":%2,"status":"updated"})")
                             .arg(pref(QStringLiteral("accid")), QString::fromLatin1(c.details));
    QWebSocket peer;
    bool closed = false;
    // Sent at once: the notice waits on the server while the token is checked.
    QObject::connect(&peer, &QWebSocket::connected, &peer, [&] { peer.sendTextMessage(text); });
    QObject::connect(&peer, &QWebSocket::disconnected, &peer, [&] { closed = true; });
    // The port is asked from the running server, not assumed.
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(LocalServers::pushServer().port())));
    // The token travels in the handshake request, so each case opens a socket of its own to
    // present its own token.
    request.setRawHeader("Authorization", QByteArray("Bearer ") + c.token);
    peer.open(request);
    if (c.heard) {
      spinUntil(
          [&] { return reads() > before && board().state().status == DeliveryState::Status::completed; });
      spinUntil([&] { return kitchenTickets.size() >= c.printed.size(); });
    } else {
      // For a refused peer the closed connection is the visible outcome. The short wait after it
      // leaves room for a read that should not come.
      spinUntil([&] { return closed; });
      ASSERT_TRUE(closed);
      QTest::qWait(20);
    }
    EXPECT_EQ(reads(), before + (c.heard ? 1 : 0));
    EXPECT_EQ(notices, c.printed.isEmpty() ? 0 : 1);
    EXPECT_EQ(receipts, c.printed);
    EXPECT_EQ(kitchenTickets, c.printed);
    peer.close();
  }
}

}  // namespace delivery_back_office_test
