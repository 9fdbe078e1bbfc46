/*
 * Runs the remote order source against a simulated back office and checks both ends of the
 * exchange: what the server recorded, and what the caller gets back as a value, a failure text, an
 * exception or a log entry. A test usually stores orders through the real addOrder() path, then
 * either lets the simulated server answer or scripts a reply for one endpoint, and finally reads
 * the outcome. Server, clock, log and math checks are shared through the base fixture, so counts
 * such as log->entries.size() cover the whole test up to that point. Scripting has to come before
 * the call it is meant for, and clearing recorded requests before the calls to be counted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/errors/server_unreachable.h"
#include "core/l10n/app_localizations.h"
#include "data/sources/remote/orders_remote_source_impl.h"
#include "support/orders_back_office_fixture.h"

namespace {

class OrdersRemoteSourceTest : public OrdersBackOfficeTest {
 protected:
  void storeOrder(const QString& id, DOrderType kind = DOrderType::tableService, const QString& apId = "1") {
    AddOrderArgs args;
    args.dOrder = newHeader(id, kind);
    args.dOrder.idautomated_point = apId;
    args.tOrders.push_back(newLine(id + QStringLiteral("1"), id));
    const Outcome<AOrder> stored = run(source.addOrder(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  }

  // Keeps the order of the list, so comparing the result also checks the sequence in which orders
  // came back.
  static QStringList idsOf(const std::vector<AOrder>& list) {
    QStringList ids;
    for (const AOrder& order : list) ids << order.dOrder.id;
    return ids;
  }

  // Page numbers in the order the requests arrived, counted since the last clearRequests(). Each
  // recorded search must carry a numeric "page", so this suits getOrders() and not searchOrders(),
  // whose body has none.
  QList<int> pagesAsked() const {
    QList<int> pages;
    for (const RecordedRequest& r : server.requestsTo("/api/v1.9/searchOrders")) pages << r.json()["page"].get<int>();
    return pages;
  }

  // A server order object as the back office sends it.
  static Json orderObject(const char* id, const Json& orderType = Json("1")) {
    // The kind is passed through as given, number or text, so a test can send a form that
    // newHeader() with its enum could not express.
    Json header = Json::object();
    header["id"] = id;
    header["order_type"] = orderType;
    Json object = Json::object();
    object["d_order"] = header;
    object["t_order"] = Json::array();
    return object;
  }

  // Constructed after the base fixture's constructor and before SetUp(), anew for each test, so
  // nothing the source remembers in its own members passes from one test to the next.
  OrdersRemoteSourceImpl source;
};

TEST_F(OrdersRemoteSourceTest, CreateFailuresAreTextsAndNoMathCheckRuns) {
  storeOrder(QStringLiteral("5001"));
  // Storing 5001 successfully may itself run a math check; clearing here makes the final check
  // speak only for the failed creates.
  mathChecks.clear();
  struct Case {
    QString name;
    std::function<void()> script;
    QString failure;
  };
  // The first case scripts nothing, so the simulated back office itself refuses the second 5001.
  // It has to come first, because nothing here takes a scripted addOrder reply away again.
  const Case cases[] = {
      {"the same id again", [] {}, "Duplicate entry '5001' for key 'PRIMARY'"},
      {"a reply with only a message",
       [this] { server.reply("/api/v1.9/addOrder", Json{{"message", "Shift is closed"}}); },
       "Shift is closed"},
  };
  for (const Case& c : cases) {
    c.script();
    AddOrderArgs args;
    args.dOrder = newHeader(QStringLiteral("5001"));
    const Outcome<AOrder> outcome = run(source.addOrder(args));
    ASSERT_TRUE(outcome.isFailure()) << c.name.toStdString();
    EXPECT_EQ(*outcome.failure, c.failure) << c.name.toStdString();
  }
  EXPECT_TRUE(mathChecks.empty());
  // Still the one order from storeOrder(): neither failed create added a second.
  EXPECT_EQ(orders().orderCount(), 1);
}

// What a user reads of an update that was not stored, in the user's
// language: the server's own words where it answered an error, a plain
// sentence where it answered nothing usable, which server and why where it
// did not answer at all.
TEST_F(OrdersRemoteSourceTest, AnUpdateNotStoredSaysWhyInTheUsersLanguage) {
  storeOrder(QStringLiteral("5005"));
  struct Case {
    const char* name;
    const char* language;
    std::function<void()> script;
    QString failure;
  };
  // The first three cases script a reply to updateOrder. The one that kills the server must stay
  // last, since nothing starts the server again for a later case.
  const Case cases[] = {
      {"an error answered", "en",
       [this] { server.reply("/api/v1.9/updateOrder", Json{{"error", "1"}, {"message", "Order is closed"}}); },
       "Order is not updated: Order is closed"},
      {"an error status with its words", "ru",
       [this] { server.reply("/api/v1.9/updateOrder", Json{{"message", "down"}}, 500); },
       QStringLiteral("Заказ не обновлён: down")},
      {"an answer without the order", "en",
       [this] { server.reply("/api/v1.9/updateOrder", Json::object()); }, "Order is not updated!"},
      {"no answer", "en", [this] { server.kill(); },
       "Cannot reach the back office: the server refused the connection."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The language is loaded before the call because the failure text is put together during it:
    // "down" arrives the same in any language, while the sentence around it is translated.
    AppLocalizations::instance().load(QLatin1String(c.language));
    c.script();
    Json changeSet = Json::object();
    changeSet["d_order"] = Json{{"id", "5005"}, {"note", "window seat"}};
    const Outcome<AOrder> outcome = run(source.updateOrder(changeSet, false));
    ASSERT_TRUE(outcome.isFailure());
    // A failed update hands back no order at all, not even the unchanged one, so callers must look
    // at the failure before using the value.
    EXPECT_FALSE(outcome.value.has_value());
    EXPECT_EQ(*outcome.failure, c.failure);
  }
  // The localization object is shared by the whole process; without this the language of the last
  // case would carry over into whatever runs next.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

// Its words are those of every other call that got no answer.
TEST_F(OrdersRemoteSourceTest, CreateThatStallsPastItsLimitSaysTheServerDidNotAnswerInTime) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The stall of 60 seconds is far beyond the limit of the create call, so the only thing that can
  // end the call within this test is its own timeout.
  orders().stall(QStringLiteral("addOrder"), 60'000);
  AddOrderArgs args;
  args.dOrder = newHeader(QStringLiteral("5002"));
  std::optional<Outcome<AOrder>> outcome;
  // Started by hand because run() returns only a finished outcome, and here the clock must move
  // while the call is pending. The lambda captures nothing: captures would live in the temporary
  // lambda object, which is gone after this statement, while parameters are kept in the coroutine
  // frame. The source and the outcome are reached by reference and pointer, and both outlive the
  // task.
  auto task = [](OrdersRemoteSourceImpl& source, AddOrderArgs args,
                 std::optional<Outcome<AOrder>>* out) -> QCoro::Task<> {
    *out = co_await source.addOrder(std::move(args));
  }(source, args, &outcome);
  // The clock may move only once the request is recorded; otherwise the time could pass before the
  // call is really waiting for an answer.
  spinUntil([&] { return !server.requestsTo("/api/v1.9/addOrder").isEmpty(); });
  // Stops one millisecond short: with a limit of 5000 ms this is 4999, and the advance by 1 below
  // reaches the limit exactly. Together they pin the boundary from both sides.
  clock->advance(OrdersRemoteSourceImpl::kAddOrderTimeoutMs - 1);
  // Gives an expired timer the chance to finish the call, so that the missing outcome below proves
  // it is still waiting and not merely undelivered.
  QCoreApplication::processEvents();
  EXPECT_FALSE(outcome.has_value());  // not the client's 120 s, but not before 5 s either
  clock->advance(1);
  spinUntil([&] { return outcome.has_value(); });
  ASSERT_TRUE(outcome.has_value());
  ASSERT_TRUE(outcome->isFailure());
  EXPECT_EQ(*outcome->failure, "Cannot reach the back office: the server did not answer in time.");
  // Running into the time limit is reported to the user only; unlike the error status and the
  // refused connection in the next tests, it leaves no log entry.
  EXPECT_TRUE(log->entries.isEmpty());
  // The server may well have stored it: that is what the retry must respect.
  EXPECT_EQ(orders().orderCount(), 1);
}

TEST_F(OrdersRemoteSourceTest, CreateTransportErrorIsLoggedWithTheExchange) {
  server.reply("/api/v1.9/addOrder", Json{{"message", "boom"}}, 500);
  AddOrderArgs args;
  args.dOrder = newHeader(QStringLiteral("5003"));
  const Outcome<AOrder> outcome = run(source.addOrder(args));
  ASSERT_TRUE(outcome.isFailure());
  // The user reads the server's words; the log keeps the transport's.
  EXPECT_EQ(*outcome.failure, "boom");
  // Entries and details run in parallel, so details.front() belongs to entries.front(). The size
  // is asserted first because front() on an empty list is undefined.
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries.front().startsWith("OrdersRemoteSourceImpl/addOrder(): "));
  // A failed create logs the endpoint as its request, whereas a missing order in getOrder() logs
  // the request body.
  EXPECT_EQ(log->details.front().request, "/addOrder");
  EXPECT_EQ(log->details.front().response, R"({"message":"boom"})");
  EXPECT_TRUE(log->details.front().details.startsWith("message : "));
}

// A call that got no answer tells the user which server and why in words,
// while the log keeps the transport's own text.
TEST_F(OrdersRemoteSourceTest, AnUnansweredCallSaysWhichServerAndWhyAndTheLogKeepsTheTransportText) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const QString sentence =
      QStringLiteral("Cannot reach the back office: the server refused the connection.");
  // Killed before the first call, so each call below meets a refused connection. The same sentence
  // must come out of three channels: a failure text, a read result and an exception.
  server.kill();
  AddOrderArgs args;
  args.dOrder = newHeader(QStringLiteral("5004"));
  const Outcome<AOrder> sent = run(source.addOrder(args));
  ASSERT_TRUE(sent.isFailure());
  EXPECT_EQ(*sent.failure, sentence);
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries.front().contains("DioException [connection error]")) << log->entries.front().toStdString();

  // Reading a single order does not throw when the server is gone. It sets the unreachable flag,
  // which lets a caller tell this apart from an order that does not exist.
  const RemoteOrderRead read = run(source.getOrder(QStringLiteral("5004")));
  EXPECT_TRUE(read.unreachable);
  // value_or() turns an absent text into an empty string, so a missing sentence shows up as a
  // failed comparison and not as access to an empty optional.
  EXPECT_EQ(read.failure.value_or(QString()), sentence);
  try {
    run(source.checkIsShiftOpen(QStringLiteral("1"), false));
    // Reached only if the call returned. A shift read has no way to say "unknown" in its result,
    // so silence from the server must surface as an exception and not as open or closed.
    ADD_FAILURE() << "an unanswered shift read is no answer";
  } catch (const ServerUnreachableException& e) {
    EXPECT_EQ(e.operatorText(), sentence);
  }
  EXPECT_THROW(run(source.getOrders(GetOrdersArgs{})), ServerUnreachableException);
}

TEST_F(OrdersRemoteSourceTest, ReadAfterWriteAndMissingOrders) {
  storeOrder(QStringLiteral("5010"), DOrderType::togo);
  // A read ends in one of three ways: an order, a failure, or neither. The last means that the
  // server answered and has no such order, as the read of 404 below shows.
  const RemoteOrderRead found = run(source.getOrder(QStringLiteral("5010")));
  ASSERT_FALSE(found.failed());
  const std::optional<AOrder>& read = found.order;
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->dOrder.order_type, DOrderType::togo);
  ASSERT_EQ(read->tOrders.size(), 1u);
  EXPECT_EQ(read->tOrders.front().id, "50101");
  EXPECT_FALSE(read->dOrderDelivery.has_value());  // the server sent [] for it
  // Lines read from the server are remembered by the order-data checker.
  EXPECT_TRUE(SystemDataChecker::instance().orderInUpdateChecker().cached("50101").has_value());

  const RemoteOrderRead missing = run(source.getOrder(QStringLiteral("404")));
  EXPECT_FALSE(missing.order.has_value());
  EXPECT_FALSE(missing.failed());  // the server answered: the order does not exist
  // One entry in total: the successful read of 5010 logged nothing, and the missing order is
  // logged although it does not count as a failure.
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_EQ(log->entries.front(), "OrdersRemoteSource/getOrder: Order ID does not exist (404)");
  EXPECT_EQ(log->details.front().request, R"({"id":"404"})");
}

// Five objects go in and three come out. 3 and "3" both read as togo, the unknown number 9 falls
// back to quickOrder, while the text "dine in" and the object without a header are left out
// without losing their neighbours.
TEST_F(OrdersRemoteSourceTest, OrderKindsReadFromNumbersOrTextsAndABadKindFailsOnlyItsOrder) {
  Json data = Json::array();
  data.push_back(orderObject("1", Json(3)));
  data.push_back(orderObject("2", Json("3")));
  data.push_back(orderObject("3", Json("dine in")));
  data.push_back(Json{{"t_order", Json::array()}});  // no header
  data.push_back(orderObject("4", Json(9)));
  server.reply("/api/v1.9/searchOrders", Json{{"data", data}});
  const std::vector<AOrder> found = run(source.searchOrders(QStringLiteral("id = '1'")));
  EXPECT_EQ(idsOf(found), (QStringList{"1", "2", "4"}));
  EXPECT_EQ(found[0].dOrder.order_type, DOrderType::togo);
  EXPECT_EQ(found[1].dOrder.order_type, DOrderType::togo);
  EXPECT_EQ(found[2].dOrder.order_type, DOrderType::quickOrder);
  // Two objects were dropped but there is a single entry, so one of them is skipped silently.
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries.front().startsWith("OrdersRemoteSource/_parseOrder: "));
  // The caller's condition is applied to the lines, under "t_order"; the header condition is sent
  // as an empty text and not left out.
  EXPECT_EQ(server.requestsTo("/api/v1.9/searchOrders").front().json(),
            (Json{{"condition", {{"d_order", ""}, {"t_order", "id = '1'"}}}, {"filter", true}}));
}

TEST_F(OrdersRemoteSourceTest, SearchByLinesFindsTheStoredOrders) {
  storeOrder(QStringLiteral("5020"));
  storeOrder(QStringLiteral("5021"));
  // 50211 is the line of order 5021 by the numbering of storeOrder(), so a line condition must
  // bring back the whole order it belongs to, and only that one.
  EXPECT_EQ(idsOf(run(source.searchOrders(QStringLiteral("id IN ('50211')")))), (QStringList{"5021"}));
  EXPECT_TRUE(run(source.searchOrders(QStringLiteral("id = 'none'"))).empty());
}

TEST_F(OrdersRemoteSourceTest, PagedListReadsEveryPageAndKeepsThem) {
  for (int i = 0; i < 5; ++i) storeOrder(QString::number(5030 + i));
  // Five orders at two a page make pages of 2, 2 and 1, numbered 0 to 2.
  orders().setPageSize(2);
  server.clearRequests();
  const std::vector<AOrder> all = run(source.getOrders(GetOrdersArgs()));
  EXPECT_EQ(pagesAsked(), (QList<int>{0, 1, 2}));  // "lastPage" 2: three requests
  EXPECT_EQ(idsOf(all), (QStringList{"5030", "5031", "5032", "5033", "5034"}));

  // A reply without "lastPage" ends after the first page.
  server.clearRequests();
  // This handler gives the same answer to any page. A reader that went on without "lastPage" would
  // therefore show up as further page numbers and repeated orders.
  server.on("/api/v1.9/searchOrders", [](const RecordedRequest&) {
    Json data = Json::array();
    data.push_back(orderObject("1"));
    return ScriptedReply::ofJson(Json{{"data", data}});
  });
  EXPECT_EQ(run(source.getOrders(GetOrdersArgs())).size(), 1u);
  EXPECT_EQ(pagesAsked(), (QList<int>{0}));
}

TEST_F(OrdersRemoteSourceTest, PagedListConditionsAndTheirValues) {
  storeOrder(QStringLiteral("5040"), DOrderType::tableService, QStringLiteral("1"));
  storeOrder(QStringLiteral("5041"), DOrderType::tableService, QStringLiteral("2"));
  // This stored setting is where the '2' in the `pricetypeid` condition further down comes from;
  // it has no effect on the first search.
  setPref(QStringLiteral("slipid"), QStringLiteral("2"));
  GetOrdersArgs args;
  args.apId = QStringLiteral("1");
  args.condition = QStringLiteral("`closed` = '0'");
  args.dateTimeFrom = QStringLiteral("2026-01-15 00:00:00");
  args.dateTimeTo = QStringLiteral("2026-01-15 23:59:59");
  args.sortCondition = QStringLiteral("id desc");
  // Both orders are on the server, and only 5040 belongs to point 1, so the result shows that the
  // condition was applied and not just sent.
  EXPECT_EQ(idsOf(run(source.getOrders(args))), (QStringList{"5040"}));
  const Json body = server.requestsTo("/api/v1.9/searchOrders").last().json();
  // The whole text is compared, so the order of the parts counts: the caller's own condition, the
  // lower bound, the upper bound, then the point.
  EXPECT_EQ(body["condition"]["d_order"],
            "`closed` = '0' AND `creationdt` >= '2026-01-15 00:00:00' AND `creationdt` <= '2026-01-15 23:59:59' "
            "AND `idautomated_point` = '1'");
  EXPECT_EQ(body["condition"]["t_order_price_type"], "");
  EXPECT_EQ(body["sort"], Json::array({"id desc"}));

  // The same arguments with two switches on: the time bounds move from `creationdt` to `dtclose`,
  // and the price type condition, empty before, is filled. Only the request matters here, so the
  // orders returned are ignored.
  args.useDtClose = true;
  args.useAdjustTipsSearch = true;
  run(source.getOrders(args));
  const Json tips = server.requestsTo("/api/v1.9/searchOrders").last().json();
  EXPECT_TRUE(QString::fromStdString(tips["condition"]["d_order"].get<std::string>()).contains("`dtclose` >= "));
  EXPECT_EQ(tips["condition"]["t_order_price_type"], "`tip_id` = 0 AND `pricetypeid` = '2'");

  // Values that are not what they claim never reach the server.
  server.clearRequests();
  struct Bad {
    QString apId;
    QString from;
  };
  // One value is malformed in each case and the other is empty or plain, so each of the two checks
  // has to refuse on its own. Both values contain a quote, which would end the quoted text in the
  // condition.
  for (const Bad& bad : {Bad{"1' OR '1'='1", ""}, Bad{"1", "2026-01-15' OR 1=1 --"}}) {
    GetOrdersArgs hostile;
    hostile.apId = bad.apId;
    hostile.dateTimeFrom = bad.from;
    EXPECT_THROW(run(source.getOrders(hostile)), std::invalid_argument);
  }
  EXPECT_TRUE(server.requestsTo("/api/v1.9/searchOrders").isEmpty());
  // One entry for each refused call. It also shows that the ordinary searches above logged
  // nothing.
  EXPECT_EQ(log->entries.size(), 2);
}

TEST_F(OrdersRemoteSourceTest, MarkedOrdersArePurged) {
  storeOrder(QStringLiteral("5050"));
  storeOrder(QStringLiteral("5051"));
  // Deleting takes two steps: marking only sets a flag on the stored header, and the order stays
  // readable until removeDeletedOrders() purges what is flagged. 5051 is never marked and must
  // survive.
  run(source.markOrdersDeleted(QStringList{"5050"}));
  EXPECT_EQ(server.requestsTo("/api/v1.9/update").last().json(),
            (Json{{"table", "d_order"}, {"data", Json::array({Json{{"id", "5050"}, {"mark_deleted", "1"}}})}}));
  EXPECT_EQ(orders().order("5050")["d_order"]["mark_deleted"], "1");
  run(source.removeDeletedOrders());
  EXPECT_TRUE(orders().order("5050").is_null());
  EXPECT_FALSE(orders().order("5051").is_null());
  EXPECT_TRUE(server.requestsTo("/api/v1.9/removeDeletedOrders").last().body.isEmpty());

  server.reply("/api/v1.9/removeDeletedOrders", Json{{"error", "5"}, {"message", "Locked"}});
  // Unlike create and update, which return a failure text, the purge reports an error answer by
  // throwing, so callers have to catch it.
  EXPECT_THROW(run(source.removeDeletedOrders()), std::runtime_error);
}

TEST_F(OrdersRemoteSourceTest, EmailAndTextMessageResults) {
  const Outcome<QString> sent =
      run(source.sendEmail(QStringLiteral("guest@example.test"), QStringLiteral("Thank you"), QStringLiteral("Receipt"),
                           QStringLiteral("text")));
  ASSERT_FALSE(sent.isFailure());
  EXPECT_EQ(*sent.value, "ok");
  ASSERT_EQ(orders().emails().size(), 1);
  EXPECT_EQ(orders().emails().front(), (Json{{"email", "guest@example.test"}, {"subject", "Receipt"},
                                             {"type", "text"}, {"message", "Thank you"}}));
  const Outcome<QString> refused = run(source.sendEmail(QStringLiteral("nobody"), "x", "y", "text"));
  // The address "nobody" is turned down by the simulated server. The same text goes to the caller
  // and, with a prefix, to the log.
  EXPECT_EQ(refused.failure, "Email not sent");
  EXPECT_EQ(log->entries.last(), "OrdersRemoteSourceImpl/sendEmail: Email not sent");

  struct Case {
    Json reply;  // null: the simulated back office answers
    QString phone;
    std::optional<QString> success;
    std::optional<QString> failure;
  };
  // Only the answer "success" counts as sent. With "queued" and an exception text, the exception
  // wins; with "queued" alone, that word itself becomes the failure; an empty message is replaced
  // by a fixed sentence.
  const Case cases[] = {
      {Json(), "+15550101", QString("success"), std::nullopt},
      {Json(), "", std::nullopt, QString("Invalid phone number")},
      {Json{{"message", ""}}, "+1", std::nullopt, QString("SMS not sent.")},
      {Json{{"message", "queued"}, {"exception", "Balance is empty"}}, "+1", std::nullopt, QString("Balance is empty")},
      {Json{{"message", "queued"}}, "+1", std::nullopt, QString("queued")},
  };
  for (const Case& c : cases) {
    if (c.reply.is_null()) {
      // Without a scripted handler the simulated back office answers again, and only then are text
      // messages recorded in orders().
      server.removeHandler("/api/v1.9/sendSMS");
    } else {
      server.reply("/api/v1.9/sendSMS", c.reply);
    }
    const Outcome<QString> outcome = run(source.sendSMS(c.phone, QStringLiteral("Your order is ready")));
    // Value and failure are both compared as optionals, so a result that filled both, or neither,
    // would fail the case.
    EXPECT_EQ(outcome.value, c.success) << c.reply.dump();
    EXPECT_EQ(outcome.failure, c.failure) << c.reply.dump();
  }
  // Five calls leave one message: the empty phone number was refused, and the three scripted
  // replies never reached the simulated back office.
  ASSERT_EQ(orders().textMessages().size(), 1);
  EXPECT_EQ(orders().textMessages().front(), (Json{{"phone", "+15550101"}, {"text", "Your order is ready"}}));
}

TEST_F(OrdersRemoteSourceTest, ShortLinkOfAStoredOrder) {
  storeOrder(QStringLiteral("5060"));
  const Json link = run(source.getOrderShortlink(QStringLiteral("5060")));
  EXPECT_EQ(link["link"], "https://o.velmar.test/5060");
  server.reply("/api/v1.9/getOrderShortlink", Json{{"message", "down"}}, 503);
  // A failed request gives an empty object, not an exception, so a caller has to check that "link"
  // is present before reading it.
  EXPECT_EQ(run(source.getOrderShortlink(QStringLiteral("5060"))), Json::object());
  EXPECT_TRUE(log->entries.last().startsWith("OrdersRemouteSourceImpl/getOrderShortlink: "));
}

}  // namespace
