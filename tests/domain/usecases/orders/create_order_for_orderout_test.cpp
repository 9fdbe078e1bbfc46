/*
 * Checks how an order becomes an order-out message and how the channel's reply is read back. The
 * message tests change one order built by orderOf, pass it through message() and inspect parts of
 * the payload; the last test sends with create() and reads both the recorded request and the
 * returned refusal. AppSettings::orderInfo() is shared by the whole process, so it is reset before
 * and after each test.
 */
#include <gtest/gtest.h>

#include "app/registry/app_settings.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/settings/order_info.h"
#include "domain/usecases/orders/create_order_for_orderout.h"

namespace {

const QString kPush = QStringLiteral("/api/v1.9/orderOutChannelPushOrder");

// The order-out message and its push, through the terminal's registered
// services and the simulated back office.
class CreateOrderForOrderoutTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    // orderInfo() hands out a reference to shared settings, so a full reset comes first and only
    // then the one field these tests need. The id set here has to come out as
    // destination.restaurantId in the push.
    AppSettings::orderInfo() = OrderInfo{};
    AppSettings::orderInfo().orderoutId = "R-77";
    orderout = sl<CreateOrderForOrderout>();
  }
  void TearDown() override {
    AppSettings::orderInfo() = OrderInfo{};
    OrderBlocTest::TearDown();
  }

  // Builds the smallest order the tests share: one header and one line, 91001. The total of 20 is
  // the base for the gratuity sums, and idout 45 becomes the last part of the pushed order number.
  static AOrder orderOf(DOrderType type, const QString& note = {}) {
    DOrder header = newHeader("9100", type);
    header.note = note;
    header.totalsum = 20;
    header.subtotal = 18;
    header.idout = "45";
    AOrder order = AOrder::empty(header);
    order.tOrders.push_back(newLine("91001", "9100"));
    return order;
  }

  // Without a client the customer has to be read from the order's note; with one, the client's own
  // data is used.
  Json messageOf(const AOrder& order, std::optional<SClient> client = std::nullopt,
                 bool kioskPayHere = false) {
    return run(orderout->message(order, std::move(client), kioskPayHere));
  }

  // The payment sum of 10 must not reach the message's total: a tip of 2 on a total of 20 is
  // expected to give 27 with the service sum of 5, not 37.
  static TOrderPriceType tipped(double tip) {
    TOrderPriceType payment;
    payment.id = "p";
    payment.sum = 10;
    payment.tip_amount = tip;
    return payment;
  }

  std::shared_ptr<CreateOrderForOrderout> orderout;
};

TEST_F(CreateOrderForOrderoutTest, TheOrderTypeNamesHowTheGuestGetsTheOrder) {
  const std::pair<DOrderType, const char*> cases[] = {
      {DOrderType::tableService, "DINE_IN"}, {DOrderType::togo, "PICKUP"}, {DOrderType::quickOrder, "PICKUP"},
      {DOrderType::pickUp, "PICKUP"},        {DOrderType::kiosk, "KIOSK"}, {DOrderType::delivery, "DELIVERY"},
  };
  for (const auto& [type, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(json::text(messageOf(orderOf(type))["payload"]["order"], "orderType"), expected);
  }
}

// Outside a kiosk the gratuity is the service sum plus all tips, and the whole of it is added to
// the total once there is a tip: 5 + 2 = 7 and 20 + 7 = 27. With no tips the gratuity is still 5,
// but the total stays 20. A kiosk leaves the service sum out of both: gratuity 2, total 22.
TEST_F(CreateOrderForOrderoutTest, TheGratuityAddsEveryTipToTheServiceSumAndTheTotalFollowsIt) {
  struct Case {
    const char* name;
    DOrderType type;
    double servicesum;
    std::vector<double> tips;
    double gratuity;
    double total;
  } cases[] = {
      {"no tips: the service sum, the total as stored", DOrderType::tableService, 5, {}, 5, 20},
      {"a tip of 2", DOrderType::tableService, 5, {2}, 7, 27},
      {"decimal tips add exactly", DOrderType::tableService, 0, {0.1, 0.2}, 0.3, 20.3},
      {"a kiosk counts only the tips and always adds them", DOrderType::kiosk, 5, {2}, 2, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AOrder order = orderOf(c.type);
    order.dOrder.servicesum = c.servicesum;
    for (double tip : c.tips) order.tOrderPriceTypes.push_back(tipped(tip));
    const Json sent = messageOf(order)["payload"]["order"];
    // EXPECT_EQ compares doubles exactly, so plain addition would fail the decimal case: 0.1 + 0.2
    // as doubles gives 0.30000000000000004, not 0.3.
    EXPECT_EQ(sent["gratuity"].get<double>(), c.gratuity);
    EXPECT_EQ(sent["total"].get<double>(), c.total);
  }
}

TEST_F(CreateOrderForOrderoutTest, ItemsCarryTheirModifiersPerUnitAndOrphanModifiersAreLeftOut) {
  AOrder order = orderOf(DOrderType::tableService);
  order.tOrders[0].quantity = 2;
  order.tOrders[0].price = 4;
  // The text "null" counts as no link, so the item falls back to its line id 91001, while the
  // modifier below is sent under its real link, ext-7.
  order.tOrders[0].idlink = "null";
  TOrder modifier = newLine("91002", "9100", "Cheese");
  modifier.parentid = "91001";
  // Stored modifier quantities cover the whole line. Two on a line of two units means one per
  // unit, which is the quantity expected in the message.
  modifier.quantity = 2;
  modifier.price = 1.5;
  modifier.idlink = "ext-7";
  TOrder orphan = newLine("91003", "9100", "Lost");
  // No line has the id 99999, so this modifier belongs to no item. It must neither become an item
  // of its own nor be attached to 91001.
  orphan.parentid = "99999";
  order.tOrders.push_back(modifier);
  order.tOrders.push_back(orphan);
  // Kept to show that leaving the orphan out of the message does not remove it from the caller's
  // order.
  const AOrder given = order;

  const Json items = messageOf(order)["payload"]["order"]["items"];

  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(json::text(items[0], "id"), "91001");
  EXPECT_EQ(items[0]["total"].get<double>(), 11.0);  // (1.5 x 1 + 4) x 2
  ASSERT_EQ(items[0]["modifiers"].size(), 1u);
  const Json& sent = items[0]["modifiers"][0];
  EXPECT_EQ(json::text(sent, "id"), "ext-7");
  EXPECT_EQ(sent["quantity"].get<double>(), 1.0);
  // A const Json cannot gain a key on reading, so toppingSection has to be sent as an explicit
  // null.
  EXPECT_TRUE(sent["toppingSection"].is_null());
  EXPECT_EQ(order.tOrders.size(), given.tOrders.size());
}

// Delivery and pick-up notes are split at semicolons into labelled parts, and the address at bars
// into street, second line, city, state and zip. The first two are joined with a comma, so a lone
// "Main" gives "Main, ". A kiosk note keeps the text before the comma and after the bar, "Window,
// no ice", and the guest's details in between are taken out. Without a comma the name is still
// read but the note stays whole.
TEST_F(CreateOrderForOrderoutTest, TheCustomerIsReadFromTheNoteAsTheOrderWroteIt) {
  struct Case {
    const char* name;
    DOrderType type;
    QString note;
    QStringList customer;  // name, phone, street, zip, city, state
    QString notes;
  } cases[] = {
      {"a delivery as the save writes it",
       DOrderType::delivery,
       "address: 1 Main St| Apt 2| Springfield| IL| 62701; Client phone: 555-1234",
       {"", "555-1234", "1 Main St, Apt 2", "62701", "Springfield", "IL"},
       ""},
      {"a delivery with notes",
       DOrderType::delivery,
       "address: A| B| C| D| E; phone: 77; note: ring twice",
       {"", "77", "A, B", "E", "C", "D"},
       "ring twice"},
      {"a short address does not fail",
       DOrderType::delivery,
       "address: Main; Client phone: 9",
       {"", "9", "Main, ", "", "", ""},
       ""},
      {"a pick-up", DOrderType::pickUp, "Client phone: 555", {"", "555", "", "", "", ""}, ""},
      {"a kiosk guest",
       DOrderType::kiosk,
       "Window, Name: Ann Phone: 555 Email: a@b.c|no ice",
       {"Ann", "555", "", "", "", ""},
       "Window, no ice"},
      {"a kiosk note without a comma", DOrderType::kiosk, "Name: Bo", {"Bo", "", "", "", "", ""}, "Name: Bo"},
      {"a table order reads nothing",
       DOrderType::tableService,
       "Client phone: 555",
       {"", "", "", "", "", ""},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json sent = messageOf(orderOf(c.type, c.note))["payload"];
    const Json& customer = sent["customer"];
    QStringList read;
    // The keys must stay in the order of Case::customer, because the two lists are compared
    // position by position.
    for (const char* key : {"customerName", "phoneNumber", "streetName", "zipCode", "city", "state"}) {
      read << json::text(customer, key);
    }
    EXPECT_EQ(read, c.customer);
    EXPECT_FALSE(customer.contains("deliveryNotes"));
    EXPECT_EQ(json::text(sent["order"], "orderNotes"), c.notes);
  }
  // A client passed in takes precedence over the name in the note, which would otherwise give Ann.
  SClient client;
  client.name = "Known Guest";
  EXPECT_EQ(json::text(messageOf(orderOf(DOrderType::kiosk, "x, Name: Ann"), client)["payload"]["customer"],
                       "customerName"),
            "Known Guest");
}

TEST_F(CreateOrderForOrderoutTest, APushNamesTheVenueAndAnswersTheChannelsRefusal) {
  setPref("accid", "12");
  setPref("wpid", "3");
  Json answer = Json{{"success", false}, {"message", "Unknown restaurant"}};
  // The handler captures answer by reference, so assigning to it later changes the next reply
  // without registering a new handler.
  server.on(kPush, [&](const RecordedRequest&) { return ScriptedReply::ofJson(answer); });
  AOrder order = orderOf(DOrderType::tableService);
  order.dOrder.closed = "1";
  // Only fees that are not marked deleted count towards the delivery charge: 1.5 is expected, not
  // 1.5 + 4 = 5.5.
  order.tOrderTaxes.resize(2);
  order.tOrderTaxes[0].fee_amount = 1.5;
  order.tOrderTaxes[1].fee_amount = 4;
  order.tOrderTaxes[1].mark_deleted = "1";

  // create() reports a refusal as a returned exception object and an accepted push as an empty
  // optional.
  const std::optional<RemoteException> refusal = run(orderout->create(order));

  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->message(),
            "Unknown restaurant. Class name: CreateOrderForOrderout. Method name: create()");
  EXPECT_EQ(refusal->http(), "/orderOutChannelPushOrder");
  const QList<RecordedRequest> pushes = server.requestsTo(kPush);
  ASSERT_EQ(pushes.size(), 1);
  EXPECT_EQ(pushes[0].header("authorization"), "Bearer " + pref("token"));
  const Json body = pushes[0].json();
  // The order number is accid, wpid, the date as yyMMdd and the order's idout, joined by hyphens.
  EXPECT_EQ(json::text(body["source"], "orderNumber"),
            "12-3-" + QDate::currentDate().toString("yyMMdd") + "-45");
  EXPECT_EQ(json::text(body["destination"], "restaurantId"), "R-77");
  EXPECT_EQ(json::text(body["payload"]["order"]["payment"], "status"), "PAID");
  EXPECT_EQ(body["payload"]["order"]["deliveryCharge"].get<double>(), 1.5);

  // A reply with no success field counts as accepted too, so a missing field must not be read as
  // false.
  for (const Json& accepted : {Json{{"success", true}}, Json{{"data", "ok"}}}) {
    answer = accepted;
    EXPECT_FALSE(run(orderout->create(order)).has_value());
  }
}

}  // namespace
