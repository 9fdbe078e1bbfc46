/*
 * Exercises retries of an order create whose answer did not arrive in time. createTimingOut drives
 * the first attempt to its limit, then the same order id is handed to handle() again, and the
 * server's recorded requests show whether the use case looked the order up by guid, sent it again
 * or did both. What is remembered between attempts is static, not held by the fixture's
 * createOrder.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/repositories/orders_repository.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "support/orders_back_office_fixture.h"

namespace {

// A create whose answer never came, then the retry of the same order.
class CreateRemoteOrderTest : public OrdersBackOfficeTest {
 protected:
  // The reset is a static call, so remembered timeouts outlive any one use case object. Without
  // it, an order left unresolved by one test could make another test's first create start with a
  // lookup.
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    CreateRemoteOrder::resetForTests();
  }
  void TearDown() override {
    CreateRemoteOrder::resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  AddOrderArgs order(const QString& id) {
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    args.tOrders.push_back(newLine(id + QStringLiteral("1"), id));
    return args;
  }

  // Runs the create while the server stalls past the create's limit.
  Outcome<AOrder> createTimingOut(AddOrderArgs args) {
    std::optional<Outcome<AOrder>> outcome;
    // Counting first lets the wait below recognise this attempt's request even when the server has
    // already received earlier ones.
    const int before = static_cast<int>(server.requestsTo("/api/v1.9/addOrder").size());
    // The lambda captures nothing and takes all it needs as parameters, since captures would live
    // in a temporary that is gone once the coroutine suspends, while parameters are kept in the
    // coroutine frame. The reference and the pointer stay valid because this method waits for the
    // outcome before it returns.
    auto task = [](CreateRemoteOrder& useCase, AddOrderArgs args, std::optional<Outcome<AOrder>>* out) -> QCoro::Task<> {
      *out = co_await useCase.handle(std::move(args));
    }(createOrder, std::move(args), &outcome);
    // The clock may move only after the request has reached the server; otherwise the jump could
    // pass before the create's limit is being timed.
    spinUntil([&] { return server.requestsTo("/api/v1.9/addOrder").size() > before; });
    clock->advance(OrdersRemoteSourceImpl::kAddOrderTimeoutMs);
    spinUntil([&] { return outcome.has_value(); });
    // If the outcome never arrives, the caller gets a failure with its own text, which the
    // comparison with timeoutText() tells apart from a real timeout.
    return outcome.value_or(Outcome<AOrder>::fail(QStringLiteral("(still running)")));
  }

  // Guids in the order they were sent, one for each addOrder request, so a resend shows up as a
  // second entry.
  QStringList sentGuids() const {
    QStringList guids;
    for (const RecordedRequest& r : server.requestsTo("/api/v1.9/addOrder")) {
      guids << QString::fromStdString(r.json()["d_order"]["guid"].get<std::string>());
    }
    return guids;
  }

  // Must stay declared before createOrder, because members are initialised in declaration order
  // and createOrder is built from it.
  std::shared_ptr<OrdersRepository> repository = std::make_shared<OrdersRepositoryImpl>(
      std::make_shared<OrdersLocalSourceImpl>(), std::make_shared<OrdersRemoteSourceImpl>());
  CreateRemoteOrder createOrder{repository};
};

TEST_F(CreateRemoteOrderTest, RetryOfATimedOutCreateThatWasStoredMakesNoSecondOrder) {
  // The failure text is checked in English below, so the language is fixed first.
  AppLocalizations::instance().load(QStringLiteral("en"));
  orders().stall(QStringLiteral("addOrder"), 60'000);
  const Outcome<AOrder> first = createTimingOut(order(QStringLiteral("6001")));
  ASSERT_TRUE(first.isFailure());
  EXPECT_EQ(*first.failure, OrdersRepository::timeoutText());
  EXPECT_TRUE(first.failure->contains("did not answer in time")) << first.failure->toStdString();
  ASSERT_EQ(orders().orderCount(), 1);  // the server stored it all the same

  orders().unstall(QStringLiteral("addOrder"));
  // The screen retries with the header it holds, which never got the guid.
  const Outcome<AOrder> retry = run(createOrder.handle(order(QStringLiteral("6001"))));
  ASSERT_FALSE(retry.isFailure()) << retry.failure->toStdString();
  EXPECT_EQ(orders().orderCount(), 1);
  EXPECT_EQ(server.requestsTo("/api/v1.9/addOrder").size(), 1);  // looked up, not sent again
  EXPECT_EQ(retry.value->dOrder.id, "6001");
  EXPECT_EQ(retry.value->dOrder.guid, sentGuids().front());
  EXPECT_EQ(retry.value->tOrders.size(), 1u);
  const Json lookup = server.requestsTo("/api/v1.9/searchOrders").last().json();
  // The lookup can only work because the guid is chosen on this side before sending: the server's
  // answer with the stored order was never received.
  EXPECT_EQ(lookup["condition"]["d_order"], ("`guid` = '" + sentGuids().front() + "'").toStdString());

  // Once answered, the order is forgotten: a new create goes straight out.
  const Outcome<AOrder> again = run(createOrder.handle(order(QStringLiteral("6001"))));
  // The id 6001 is already stored, so a direct create must be rejected as a duplicate. Had the
  // order still been remembered, the lookup would have found it and returned success.
  ASSERT_TRUE(again.isFailure());
  EXPECT_TRUE(again.failure->contains("Duplicate entry"));
}

TEST_F(CreateRemoteOrderTest, RetryOfATimedOutCreateThatWasLostCreatesItOnceWithTheSameGuid) {
  // A server that swallows the first create without storing it.
  server.on("/api/v1.9/addOrder", [](const RecordedRequest&) {
    ScriptedReply reply = ScriptedReply::ofJson(Json::object());
    reply.delayMs = 60'000;
    return reply;
  });
  const Outcome<AOrder> first = createTimingOut(order(QStringLiteral("6002")));
  ASSERT_TRUE(first.isFailure());
  ASSERT_EQ(orders().orderCount(), 0);

  // From here the simulated back office handles addOrder itself again and stores what it receives.
  server.removeHandler("/api/v1.9/addOrder");
  const Outcome<AOrder> retry = run(createOrder.handle(order(QStringLiteral("6002"))));
  ASSERT_FALSE(retry.isFailure()) << retry.failure->toStdString();
  EXPECT_EQ(orders().orderCount(), 1);
  // The lookup finds nothing, so the order is sent a second time under its first guid. That keeps
  // one guid for the order whichever of the sends reaches the server.
  ASSERT_EQ(sentGuids().size(), 2);
  EXPECT_EQ(sentGuids()[0], sentGuids()[1]);
  EXPECT_EQ(server.requestsTo("/api/v1.9/searchOrders").size(), 1);
}

TEST_F(CreateRemoteOrderTest, RetryIsRefusedWhileTheLookupCannotBeAnswered) {
  orders().stall(QStringLiteral("addOrder"), 60'000);
  ASSERT_TRUE(createTimingOut(order(QStringLiteral("6003"))).isFailure());
  orders().unstall(QStringLiteral("addOrder"));
  // With the lookup failing, nobody knows whether the first create was stored. Sending again could
  // double the order and reporting success could lose it, so the retry has to fail and keep the
  // guid for the next attempt.
  server.reply("/api/v1.9/searchOrders", Json{{"message", "unavailable"}}, 503);

  const Outcome<AOrder> retry = run(createOrder.handle(order(QStringLiteral("6003"))));
  ASSERT_TRUE(retry.isFailure());
  EXPECT_EQ(server.requestsTo("/api/v1.9/addOrder").size(), 1);

  // When the server answers again the stored order is found.
  server.removeHandler("/api/v1.9/searchOrders");
  const Outcome<AOrder> later = run(createOrder.handle(order(QStringLiteral("6003"))));
  ASSERT_FALSE(later.isFailure());
  EXPECT_EQ(orders().orderCount(), 1);
}

TEST_F(CreateRemoteOrderTest, AnOrderThatNeverTimedOutIsNotLookedUp) {
  const Outcome<AOrder> created = run(createOrder.handle(order(QStringLiteral("6004"))));
  ASSERT_FALSE(created.isFailure());
  EXPECT_TRUE(server.requestsTo("/api/v1.9/searchOrders").isEmpty());
  // 36 characters is a UUID as text without braces: 32 hex digits and 4 hyphens.
  EXPECT_EQ(created.value->dOrder.guid.size(), 36);
}

}  // namespace
