/*
 * Drives the purge page and the mark page of the order list through their controllers, in some
 * tests through the QML screen as well, against a simulated server and a local order store. The
 * fixture builds one set of services for both pages: factories for the delete repository and the
 * list bloc, and recorders for navigation, PIN checks, questions and snacks. A purge passes from
 * the question to the PIN check, then to the request, the snack and the pop of the page, and the
 * tests check how far each press got. Time comes from a simulated clock, so waits have to move
 * that clock as well as run the event loop.
 */
#include <QTest>

#include "display/edition_fixture.h"
#include "display/order_list/order_list_printing.h"

#include "data/repositories/orders_repository.h"
#include "display/checkout/checkout_recorders.h"
#include "display/order_list/order_list_deletion_screens.h"
#include "display/order_list/order_list_dialogs.h"
#include "domain/order_list/order_list_fixture.h"
#include "display/screen_window.h"
#include "display/order_list/order_list_pin.h"
#include "domain/usecases/staff/staff.h"

namespace {

// Answers every deletion question at once with `answer`, and keeps them.
class OrderListDeletionHost : public KitDialogHost {
 public:
  // Dialogs of other types are kept but get no reply, so a flow that waits for one of them would
  // stay open.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(dialog);
    if (auto* confirm = qobject_cast<OrderListDeletionConfirmDialog*>(dialog.get())) {
      questions << confirm->question();
      // The reply is queued, so raise() returns before the dialog closes. The answer is copied
      // here, so changing it later does not affect a question that is already up.
      QMetaObject::invokeMethod(
          confirm, [confirm, yes = answer] { yes ? confirm->yes() : confirm->no(); }, Qt::QueuedConnection);
    }
    return true;
  }
  bool answer = true;
  QStringList questions;
  // Shared ownership keeps a raised dialog alive until the host goes, so the queued reply still
  // finds its receiver.
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// The deletion pages over the simulated back office and a real local
// database: orders 401 (closed), 402 (closed, marked deleted) and its
// refund 403 (marked deleted).
class OrderListDeletionTest : public OrderListRepositoryTest {
 protected:
  void SetUp() override {
    OrderListRepositoryTest::SetUp();
    setPref(QStringLiteral("apid"), QStringLiteral("1"));
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(12, 0, 7, 250)));
    serverOrder("401", "1", "2026-03-02 09:00:00", "2026-03-02 09:30:00", {{"1", 20}});
    serverOrder("402", "1", "2026-03-02 09:10:00", "2026-03-02 10:00:00", {{"1", 20}}, "0", "1", "1");
    // The refund carries the opposite sum of its order, -20 against 20, and names 402. It also
    // closes later, at 10:30 against 10:00, which decides the order of the cards.
    serverOrder("403", "1", "2026-03-02 10:20:00", "2026-03-02 10:30:00", {{"1", -20}}, "402", "1", "1");
    // Request counts start from zero here, so nothing sent while the orders were set up is counted
    // in a test.
    server.clearRequests();
    navigator.stack = QStringList{QStringLiteral("OrderListRoute"), QStringLiteral("OrderListDeleteOrdersRoute")};
  }

  // The callbacks capture the fixture, and the navigator and the host are passed by address, so a
  // controller built from these services must be destroyed before the fixture. A local variable in
  // the test body meets this.
  OrderListDeletionServices deletionServices() {
    OrderListDeletionServices s;
    s.repository = [] {
      OrderListDeleteRepository::Services r;
      r.remoteOrders = sl<GetRemoteOrders>();
      r.orders = sl<OrdersRepository>();
      r.paymentTypes = sl<TypesOfPaymentsOperations>();
      r.objects = sl<GetLocalObjects>();
      r.employee = sl<GetLocalEmployee>();
      r.clients = sl<GetLocalClients>();
      // Gives the same apid of 1 that SetUp stores as a preference. Other keys read as absent.
      r.preference = [](const QString& key) -> std::optional<QString> {
        if (key == u"apid") return QStringLiteral("1");
        return std::nullopt;
      };
      return std::make_shared<OrderListDeleteRepository>(r);
    };
    s.makeBloc = [this] {
      OrderListBloc::Services b;
      b.repository = std::make_shared<OrderListRepository>(services());
      b.edition = []() -> const Edition& { return editionFor(AppInterface::velmarpos); };
      b.tipsInUse = [] { return true; };
      b.currentEmployee = [] { return std::optional<SEmployee>(); };
      return std::make_shared<OrderListBloc>(b);
    };
    s.clock = clock;
    s.navigator = &navigator;
    s.dialogHost = [this] { return &host; };
    s.accessPin = pin;
    // Text and outcome are appended together, so entry n of one list belongs to entry n of the
    // other.
    s.snack = [this](QString text, bool success) {
      snacks << text;
      successes << success;
    };
    s.timePattern = [] { return QStringLiteral("HH:mm"); };
    s.locale = [] { return QStringLiteral("en"); };
    return s;
  }

  // Moves the simulated clock by 100 ms at most ten times, one second in all, and runs the event
  // loop for 20 ms after each step. After that it waits in real time, up to 10 seconds, with the
  // clock standing still. A failed ASSERT returns from this helper alone: the test is marked as
  // failed, but its body carries on.
  template <typename Done>
  void waitFor(Done done) {
    for (int i = 0; i < 10 && !done(); ++i) {
      clock->advance(100);
      QTest::qWait(20);
    }
    ASSERT_TRUE(QTest::qWaitFor(done, 10'000));
  }

  // Keeps the order of the page, so comparing the result checks the sorting as well as the
  // content.
  QStringList cardTitles(const OrderListDeleteOrdersController& controller) {
    QStringList titles;
    for (int i = 0; i < controller.cardCount(); ++i) titles << controller.card(i)->title();
    return titles;
  }

  // Takes the last part of the path, so "update" counts the requests to /api/v1.9/update.
  int requests(const char* path) const {
    return static_cast<int>(server.requestsTo(QStringLiteral("/api/v1.9/") + QLatin1String(path)).size());
  }

  RecordingCheckoutNavigator navigator;
  OrderListDeletionHost host;
  std::shared_ptr<OrderListRecordingPin> pin = std::make_shared<OrderListRecordingPin>();
  QStringList snacks;
  // Whether each snack was a success or a refusal.
  QList<bool> successes;
};

TEST_F(OrderListDeletionTest, ThePurgePageListsTheMarkedOrdersRefundsIncludedAndPurgesThemBehindTheQuestionAndThePin) {
  OrderListDeleteOrdersController controller(deletionServices());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListDeleteOrdersScreen.qml", &controller);
  ASSERT_TRUE(window.loaded());
  controller.start();
  waitFor([&] { return controller.status() == OrderListDeleteOrdersController::Status::Loaded; });
  // The later closing time comes first, 10:30 before 10:00. Order 401 is closed too but carries no
  // mark, so it is missing.
  EXPECT_EQ(cardTitles(controller), (QStringList{"#403 (Refund)", "#402 (Dine in)"}));
  const Json search = server.requestsTo(kOrderListSearch).last().json();
  // The start of the condition is compared and not its whole text, so further filters may follow
  // the mark.
  EXPECT_TRUE(QString::fromStdString(search["condition"]["d_order"].get<std::string>())
                  .startsWith(QStringLiteral("`mark_deleted` = 1 ")));
  EXPECT_EQ(QString::fromStdString(search["sort"][0].get<std::string>()), QStringLiteral("dtclose DESC"));
  EXPECT_TRUE(window.shows(QStringLiteral("orderListDeleteCards")));
  EXPECT_TRUE(window.shows(QStringLiteral("appBarBack")));

  // Declining sends nothing.
  host.answer = false;
  ASSERT_TRUE(window.tap(QStringLiteral("orderListPurge")));
  // There is no event to wait for when nothing should happen, so the queued No gets 30 ms to
  // arrive before the counts are read.
  QTest::qWait(30);
  EXPECT_EQ(requests("removeDeletedOrders"), 0);
  EXPECT_TRUE(pin->asked.isEmpty());

  host.answer = true;
  ASSERT_TRUE(window.tap(QStringLiteral("orderListPurge")));
  // The pop is the sign that the purge went through. The checks below rely on the request, the
  // snack and the local removal being done by then.
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains(QStringLiteral("pop")); }, 10'000));
  EXPECT_EQ(host.questions.last(), QStringLiteral("This will delete all marked orders forever? The action is irreversible!"));
  EXPECT_EQ(pin->asked, QStringList{QStringLiteral("pos.orders.allow_clear_mark_deleted_orders")});
  ASSERT_EQ(requests("removeDeletedOrders"), 1);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/removeDeletedOrders")).last().body.isEmpty());
  EXPECT_EQ(snacks, QStringList{QStringLiteral("Orders deleted successfully")});
  EXPECT_EQ(successes, QList<bool>{true});
  // The purge removes the marked order from the local store as well, and leaves the unmarked 401
  // alone.
  EXPECT_TRUE(orders().order("402").is_null());
  EXPECT_FALSE(orders().order("401").is_null());
}

TEST_F(OrderListDeletionTest, AFailedPurgeShowsTheErrorAndTheButtonTriesAgainAndARefusedPinSendsNothing) {
  OrderListDeleteOrdersController controller(deletionServices());
  controller.start();
  waitFor([&] { return controller.status() == OrderListDeleteOrdersController::Status::Loaded; });

  pin->grant = false;
  controller.purge();
  QTest::qWait(30);
  EXPECT_EQ(requests("removeDeletedOrders"), 0);

  pin->grant = true;
  // An error reply puts the page into Failed. It stays open without a snack, so the same button
  // can try again.
  server.reply(QStringLiteral("/api/v1.9/removeDeletedOrders"), Json{{"error", "5"}, {"message", "Locked"}});
  controller.purge();
  waitFor([&] { return controller.status() == OrderListDeleteOrdersController::Status::Failed; });
  EXPECT_TRUE(snacks.isEmpty());
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("pop")));

  // Without the handler the server falls back to its usual reply, and the purge can succeed.
  server.removeHandler(QStringLiteral("/api/v1.9/removeDeletedOrders"));
  controller.purge();
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains(QStringLiteral("pop")); }, 10'000));
  // One request failed and one succeeded. The attempt with the refused PIN added none.
  EXPECT_EQ(requests("removeDeletedOrders"), 2);
}

TEST_F(OrderListDeletionTest, OnlyOnePurgeRunsAtATime) {
  OrderListDeleteOrdersController controller(deletionServices());
  controller.start();
  waitFor([&] { return controller.status() == OrderListDeleteOrdersController::Status::Loaded; });
  // Both events go straight to the bloc, past the question and the PIN check of the controller, so
  // the second one is added before the first has finished.
  controller.bloc().add(OrderListDeletePurge{});
  controller.bloc().add(OrderListDeletePurge{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains(QStringLiteral("pop")); }, 10'000));
  // Leaves time after the first pop for a second request to show up, which the count would miss
  // otherwise.
  QTest::qWait(50);
  EXPECT_EQ(requests("removeDeletedOrders"), 1);
}

TEST_F(OrderListDeletionTest, TheMarkPageMarksOnlyTheTickedOrdersAndSaysSoWhenNoneIs) {
  navigator.stack = QStringList{QStringLiteral("OrderListRoute"), QStringLiteral("OrderListMarkOrdersDeletedRoute")};
  OrderListMarkOrdersDeletedController controller(deletionServices());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/OrderListMarkOrdersDeletedScreen.qml", &controller);
  ASSERT_TRUE(window.loaded());
  controller.start();
  // Checked before the clock moves, while the first load is still under way.
  EXPECT_TRUE(window.shows(QStringLiteral("orderListMarkLoading")));
  waitFor([&] { return controller.status() == OrderListMarkOrdersDeletedController::Status::Listed; });
  // The closed orders that are not marked yet.
  ASSERT_EQ(controller.cardCount(), 1);

  // Nothing ticked: said so, nothing sent.
  ASSERT_TRUE(window.tap(QStringLiteral("orderListMarkConfirm")));
  QTest::qWait(30);
  EXPECT_EQ(snacks, QStringList{QStringLiteral("Tick the orders to mark deleted")});
  EXPECT_EQ(successes, QList<bool>{false}) << "a refusal";
  EXPECT_TRUE(host.questions.isEmpty());
  EXPECT_EQ(requests("update"), 0);

  controller.toggle(0);
  // A tick is handled asynchronously, so the test waits for the list of ids and does not read it
  // right after the call.
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.ticked() == QStringList{QStringLiteral("401")}; }, 2'000));
  // A tick, then a second tick on the same order, then a third.
  controller.toggle(0);
  // Each call flips the tick. Three calls in all give on, off, on, so 401 ends up ticked and is
  // listed once.
  controller.toggle(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.ticked() == QStringList{QStringLiteral("401")}; }, 2'000));
  controller.mark();
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains(QStringLiteral("pop")); }, 10'000));
  EXPECT_EQ(host.questions.last(),
            QStringLiteral("Are you sure you want to mark selected orders deleted? This action is irreversible!"));
  ASSERT_EQ(requests("update"), 1);
  // The whole body is compared, so an extra row or an extra column in the update would fail here.
  EXPECT_EQ(server.requestsTo(QStringLiteral("/api/v1.9/update")).last().json(),
            (Json{{"table", "d_order"}, {"data", Json::array({Json{{"id", "401"}, {"mark_deleted", "1"}}})}}));
  EXPECT_EQ(snacks.last(), QStringLiteral("Orders marked deleted"));
  EXPECT_TRUE(successes.last());
  // The mark is written to the local copy too, not just sent to the server.
  EXPECT_EQ(orders().order("401")["d_order"]["mark_deleted"], "1");
}

TEST_F(OrderListDeletionTest, AfterAFailedMarkTheButtonWorksAgain) {
  OrderListMarkOrdersDeletedController controller(deletionServices());
  controller.start();
  waitFor([&] { return controller.status() == OrderListMarkOrdersDeletedController::Status::Listed; });
  controller.toggle(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.ticked().isEmpty(); }, 2'000));
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", "1"}, {"message", "Locked"}});
  controller.mark();
  waitFor([&] { return controller.status() == OrderListMarkOrdersDeletedController::Status::Failed; });
  EXPECT_FALSE(navigator.calls.contains(QStringLiteral("pop")));
  // A failure keeps the ticks, so the second mark() sends the same order without a new tick.
  EXPECT_EQ(controller.ticked(), QStringList{QStringLiteral("401")});

  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  controller.mark();
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains(QStringLiteral("pop")); }, 10'000));
  EXPECT_EQ(requests("update"), 2);
}

}  // namespace
