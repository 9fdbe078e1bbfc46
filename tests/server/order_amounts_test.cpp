/*
 * Sends whole orders, partial updates and single table rows to the order server and checks which
 * it stores and which it refuses with error 400. paidOrder and menuOrder build bodies whose
 * amounts add up; a case bends a few figures and sends the result through add, update or send.
 * Beside the reply, the tests read stored rows to see that a refused body left nothing behind.
 * Orders of one test share a database, so later steps build on earlier ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "domain/rights/pin_encoding.h"
#include "server/order_tables_fixture.h"

namespace {

// A paid order as a kiosk stores it: one line of 1 x 20.00 with a 2.00
// discount and a 10 % tax added to what the discount leaves, paid with a
// tip.
Json paidOrder(const char* id) {
  // 20.00 less 2.00 leaves 18.00, 10 % of that is 1.80, and together they give the total of 19.80.
  // The payment's sum is 19.80 too, with the tip of 2.00 kept beside it and not counted in. Item
  // i1 has an open price, so 20.00 is not held against the menu.
  Json body = Json::parse(R"({
    "d_order": {"closed":"1","subtotal":"20.00","discountsum":"2.00","servicesum":"0","totalsum":"19.80"},
    "t_order": [{"id":"l1","itemid":"i1","quantity":"1","price":"20.00","sum":"20.00","discountamount":"2","discountsum":"2.00",
                 "servicesum":"0","salesum":"18.00",
                 "t_order_tax":[{"id":"tx1","included":"0","tax_percent":"10","tax_amount":"1.80"}]}],
    "t_order_price_type": [{"id":"p1","sum":"19.80","tip_amount":"2.00"}],
    "t_order_discount": [{"id":"d1","t_order_id":"l1","discount_amount":"2"}]
  })");
  const std::string prefix = std::string(id) + "-";
  body["d_order"]["id"] = id;
  // Row ids of their own, so that every case stores a new order.
  body["t_order"][0]["id"] = prefix + "l1";
  body["t_order"][0]["t_order_tax"][0]["id"] = prefix + "tx1";
  body["t_order_price_type"][0]["id"] = prefix + "p1";
  body["t_order_discount"][0]["id"] = prefix + "d1";
  // The discount row belongs to its line by t_order_id and must follow it to the new id. Cases
  // that set this field to 0 turn the row into a discount of the whole order.
  body["t_order_discount"][0]["t_order_id"] = prefix + "l1";
  return body;
}

// Wraps the order routes and the check shared by the menu cases. The helpers return the reply's
// JSON, where a stored order has the message success and a refused one the error 400, as text.
class OrderAmountsTest : public OrderTablesFixture {
 protected:
  Json add(const Json& body) { return post(QStringLiteral("/addOrder"), body).json(); }
  Json update(const Json& body) { return put(QStringLiteral("/updateOrder"), body).json(); }

  // A new order of a line "<id>-l1", and what the server makes of it.
  struct MenuCase {
    const char* name;
    Json body;
    const char* refusal;  // a part of the message; none when stored
  };
  // Posts the body as a new order; a null refusal means that it must be stored, and otherwise the
  // message must contain the refusal and no header may remain. The body needs a text id in d_order
  // and a line named after it, as menuOrder makes them.
  void expectStoredOrRefused(const MenuCase& c) {
    SCOPED_TRACE(c.name);
    const Json reply = add(c.body);
    const std::string id = c.body["d_order"]["id"];
    if (!c.refusal) {
      EXPECT_EQ(reply["message"], "success") << reply.dump();
      EXPECT_FALSE(row("t_order", (id + "-l1").c_str()).is_null());
      return;
    }
    EXPECT_EQ(reply["error"], "400") << reply.dump();
    EXPECT_NE(json::text(reply, "message").indexOf(QLatin1String(c.refusal)), -1) << reply.dump();
    EXPECT_TRUE(row("d_order", id.c_str()).is_null());
  }
};

TEST_F(OrderAmountsTest, AnOrderWhoseAmountsDoNotAddUpIsRefusedWhole) {
  // The unchanged body has to pass first: it shows that a refusal below comes from the change a
  // case makes, and it is the one order that the count at the end expects.
  ASSERT_EQ(add(paidOrder("ok"))["message"], "success");

  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    const char* refusal;  // a part of the message
  };
  // The return type is spelled out because a plain auto would return a copy, and the cases would
  // then change a temporary instead of the body that is sent.
  const auto line = [](Json& body) -> Json& { return body["t_order"][0]; };
  // Each case names the message of the check it aims at, so a refusal for another reason fails it.
  // The figures to compare are those of paidOrder: the limit for the tip is twice 19.80, that is
  // 39.60, and the added tax must be 1.80.
  const Case cases[] = {
      {"paid 0.01 for a 20.00 line", [](Json& b) { b["t_order_price_type"][0]["sum"] = "0.01"; },
       "do not cover the total"},
      {"a line sum of 0.01 for 1 x 20.00", [&](Json& b) { line(b)["sum"] = "0.01"; }, "is not price times quantity"},
      {"a quantity of 1e9", [&](Json& b) { line(b)["quantity"] = "1e9"; }, "quantity must lie within"},
      {"a quantity of 1e308", [&](Json& b) { line(b)["quantity"] = 1e308; }, "quantity must lie within"},
      {"a discount row of 100,000 on 20.00", [](Json& b) { b["t_order_discount"][0]["discount_amount"] = "100000"; },
       "more than what it discounts"},
      {"a line discount of 100,000 on 20.00", [&](Json& b) { line(b)["discountsum"] = "100000"; },
       "the discount is more than the sum"},
      {"a discount of 150 %", [&](Json& b) { line(b)["discountpercent"] = "150"; }, "discountpercent must lie within"},
      {"a tip of 1,000,000", [](Json& b) { b["t_order_price_type"][0]["tip_amount"] = "1000000"; },
       "more than twice the total"},
      {"a total of 0.01, paid 0.01",
       [](Json& b) {
         // Payment and total are lowered together, so the payment covers the total; what remains
         // to refuse is the mismatch with the lines, which come to 19.80.
         b["d_order"]["totalsum"] = "0.01";
         b["t_order_price_type"][0]["sum"] = "0.01";
       },
       "totalsum 0.01 is not that of its lines"},
      {"an order charge below zero that brings the total to 0.01",
       [](Json& b) {
         // Here the sums balance: 19.80 less 19.79 gives 0.01, which is also what is paid, so the
         // sign of the charge alone has to stop it. A t_order_id of 0 puts the tax row on the
         // order and not on a line.
         b["d_order"]["totalsum"] = "0.01";
         b["t_order_price_type"][0]["sum"] = "0.01";
         b["t_order_tax"] = Json::parse(R"([{"id":"neg","t_order_id":"0","tax_amount":"-19.79"}])");
       },
       "an order's charge is below zero"},
      {"an added tax that is not its percent", [&](Json& b) { line(b)["t_order_tax"][0]["tax_amount"] = "0"; },
       "is not its percent of the line"},
      {"a sale sum that is not the sum less the discount", [&](Json& b) { line(b)["salesum"] = "20.00"; },
       "salesum 20.00 is not"},
      {"a service that is not its percent", [&](Json& b) { line(b)["servicesum"] = "-5"; }, "servicesum"},
      {"a subtotal that is not the lines'", [](Json& b) { b["d_order"]["subtotal"] = "2"; },
       "subtotal 2.00 is not that of its lines 20.00"},
      {"an order discount of 100,000 that no order row records",
       [](Json& b) { b["d_order"]["discountamount"] = 100000; }, "discountamount 100000.00 is more than"},
      {"an order discount above what its row records",
       [](Json& b) {
         b["d_order"]["discountamount"] = "5";
         b["t_order_discount"][0]["t_order_id"] = "0";
       },
       "discountamount 5.00 is more than its discount rows record 2.00"},
      {"an order discount whose row is deleted",
       [](Json& b) {
         // Header and row agree on 2.00, but a row marked deleted counts for nothing, so the
         // message speaks of 0.00.
         b["d_order"]["discountamount"] = "2";
         b["t_order_discount"][0]["t_order_id"] = "0";
         b["t_order_discount"][0]["mark_deleted"] = "1";
       },
       "is more than its discount rows record 0.00"},
      {"an order percent that no row records", [](Json& b) { b["d_order"]["discountpercent"] = "10"; },
       "discountpercent 10 is not that of a discount row"},
      {"an order percent that only the cash discount's row records",
       [](Json& b) {
         // The percent matches the row, 3 % of 20.00 being 0.60, yet discount_id -1 marks a cash
         // discount, and such a row does not vouch for the header's discountpercent.
         b["d_order"]["discountpercent"] = "3";
         b["t_order_discount"][0] = Json::parse(
             R"({"id":"cash","t_order_id":"0","discount_id":"-1","discount_amount":"0.60","discount_percent":"3"})");
       },
       "discountpercent 3 is not that of a discount row"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = "bad" + std::to_string(++n);
    Json body = paidOrder(id.c_str());
    c.change(body);
    const Json reply = add(body);
    EXPECT_EQ(reply["error"], "400") << reply.dump();
    EXPECT_NE(json::text(reply, "message").indexOf(QLatin1String(c.refusal)), -1) << reply.dump();
    EXPECT_TRUE(row("d_order", id.c_str()).is_null());
    EXPECT_TRUE(row("t_order", (id + "-l1").c_str()).is_null());
  }
  EXPECT_EQ(count("d_order"), 1);
}

TEST_F(OrderAmountsTest, WhatTheTerminalsCalculationGivesIsStored) {
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
  };
  const Case cases[] = {
      {"as calculated", [](Json&) {}},
      // What cash leaves of a payment fee of 1.00 is not charged.
      {"a payment fee charged",
       [](Json& b) {
         // A fee row on the order raises the total: 19.80 + 1.00 = 20.80. A later case records the
         // same fee but leaves the total at 19.80 and passes too, so the total need not hold the
         // recorded fee.
         b["t_order_tax"] = Json::parse(R"([{"id":"fee1","t_order_id":"0","fee_amount":"1.00"}])");
         b["d_order"]["totalsum"] = "20.80";
         b["t_order_price_type"][0]["sum"] = "20.80";
       }},
      {"an order discount that its row records",
       [](Json& b) {
         // The total stays at 19.80 although the header now names a discount of 2.00: the line's
         // discountsum already took it off, and the header's figure is held against the rows
         // without being subtracted again.
         b["d_order"]["discountamount"] = "2";
         b["t_order_discount"][0]["t_order_id"] = "0";
       }},
      {"an order percent that its row records, with the line discount it left",
       [](Json& b) {
         b["d_order"]["discountpercent"] = "10";
         b["t_order_discount"][0]["t_order_id"] = "0";
         b["t_order_discount"][0]["discount_percent"] = "10";
       }},
      // A cash payment records its discount in a row of discount "-1", and
      // the header holds it beside the order's own.
      {"the order's discount and the cash discounts of two payments",
       [](Json& b) {
         // 2.00 of the order's own row and twice 0.60 of cash give 3.20. Cash rows count towards
         // the header's amount, though not towards its percent.
         b["d_order"]["discountamount"] = "3.20";
         b["t_order_discount"][0]["t_order_id"] = "0";
         Json cash = Json::parse(
             R"({"t_order_id":"0","discount_id":"-1","discount_amount":"0.60","discount_percent":"3"})");
         cash["id"] = json::text(b["t_order"][0], "id").toStdString() + "-cash";
         b["t_order_discount"].push_back(cash);
         cash["id"] = json::text(b["t_order"][0], "id").toStdString() + "-cash2";
         b["t_order_discount"].push_back(cash);
       }},
      {"the cash share of the payment fee left out",
       [](Json& b) { b["t_order_tax"] = Json::parse(R"([{"id":"fee2","t_order_id":"0","fee_amount":"1.00"}])"); }},
      {"an open order not yet paid",
       [](Json& b) {
         // While closed is 0 the payments need not cover the total, so an empty list passes with
         // 19.80 still due.
         b["d_order"]["closed"] = "0";
         b["t_order_price_type"] = Json::array();
       }},
      {"a weighed line rounded to the cent",
       [](Json& b) {
         // 0.347 x 12.99 is 4.50753, rounded to 4.51; 10 % of 4.51 is 0.451, rounded to 0.45;
         // together 4.96. The payment of 5.00 shows that paying more than the total is accepted.
         // The discount leaves the line, the rows and the header alike, so that they still agree.
         Json& line = b["t_order"][0];
         line["quantity"] = "0.347";
         line["price"] = "12.99";
         line["sum"] = "4.51";
         line["discountamount"] = "0";
         line["discountsum"] = "0";
         line["salesum"] = "4.51";
         line["t_order_tax"][0]["tax_amount"] = "0.45";
         b["t_order_discount"] = Json::array();
         b["d_order"]["subtotal"] = "4.51";
         b["d_order"]["discountsum"] = "0";
         b["d_order"]["totalsum"] = "4.96";
         b["t_order_price_type"][0]["sum"] = "5.00";
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = "good" + std::to_string(++n);
    Json body = paidOrder(id.c_str());
    c.change(body);
    const Json reply = add(body);
    EXPECT_EQ(reply["message"], "success") << reply.dump();
  }
}

TEST_F(OrderAmountsTest, AnUpdateKeepsTheOrderAddingUpAndAPaidOrderMayBeRefundedLater) {
  Json open = paidOrder("o1");
  open["d_order"]["closed"] = "0";
  open["t_order_price_type"] = Json::array();
  ASSERT_EQ(add(open)["message"], "success");

  // A repriced line with the old total, and a close that pays too little.
  const Json refused[] = {
      Json::parse(R"({"d_order":{"id":"o1"},"t_order":[{"id":"o1-l1","price":"0.01","sum":"0.01","discountamount":"0",
                       "discountsum":"0","salesum":"0.01","t_order_tax":[{"id":"o1-tx1","tax_amount":"0"}]}]})"),
      Json::parse(R"({"d_order":{"id":"o1","closed":"1"},"t_order_price_type":[{"id":"o1-p1","sum":"0.01"}]})"),
  };
  // The updates carry a few fields, and the server judges the order as it would stand with them:
  // the first leaves a line of 0.01 under a total of 19.80, the second closes with 0.01 paid. The
  // order must stay open and unchanged for the close that follows.
  for (const Json& body : refused) {
    SCOPED_TRACE(body.dump());
    EXPECT_EQ(update(body)["error"], "400");
    EXPECT_EQ(json::text(row("t_order", "o1-l1"), "sum"), QStringLiteral("20.00"));
    EXPECT_EQ(json::text(row("d_order", "o1"), "closed"), QStringLiteral("0"));
  }
  EXPECT_EQ(update(Json::parse(R"({"d_order":{"id":"o1","closed":"1"},
                                   "t_order_price_type":[{"id":"o1-p1","sum":"19.80"}]})"))["message"],
            "success");
  // A refund of the paid order leaves its payments short of its total.
  grantRights(QStringLiteral("5"), {"pos.order.refund_payment"});
  // parentid names the payment that is taken back. The payments now come to 19.80 - 19.80 = 0
  // against a total of 19.80, and this passes because the order is already closed: cover is asked
  // of the close, not of a later refund.
  EXPECT_EQ(update(Json::parse(R"({"d_order":{"id":"o1"},
                                   "t_order_price_type":[{"id":"o1-r1","parentid":"o1-p1","sum":"-19.80"}]})"))["message"],
            "success");
}

// An open order of sales point 1 of one line of `item`, priced `price` (its
// sum and the order's total follow).
Json menuOrder(const std::string& id, const char* item, double price) {
  // The sales point must be the one that the config row of the card price test is written for.
  // Without tax or discount, one number serves as price, line sum, sale sum, subtotal and total.
  Json body = Json::parse(R"({"d_order":{"idautomated_point":"1","closed":"0"},"t_order":[{"quantity":"1"}]})");
  body["d_order"]["id"] = id;
  body["d_order"]["subtotal"] = body["d_order"]["totalsum"] = price;
  Json& line = body["t_order"][0];
  line["id"] = id + "-l1";
  line["itemid"] = item;
  line["price"] = line["sum"] = line["salesum"] = price;
  return body;
}

// The menu of these cases: "menu" at 6.50, "gone" deleted, "i1" of an open
// price; the sales point raises its card prices by 10 %; employee 8 holds
// the right to change prices, the waiter does not.
TEST_F(OrderAmountsTest, ALineNamesALiveItemAndCostsWhatTheMenuSaysUnlessItsWriterMayChangePrices) {
  insert(QStringLiteral("s_items"), Json::parse(R"([
    {"id":"menu","name":"Soup","price":6.5,"isgroup":"0","mark_deleted":"0"},
    {"id":"gone","name":"Old soup","price":6.5,"isgroup":"0","mark_deleted":"1"}])"));
  // ap_id 1 is the sales point that menuOrder writes into its orders. 10 % on top of 6.50 makes a
  // card price of 7.15.
  insert(QStringLiteral("c_base_config"), Json::parse(R"([
    {"id":"raise","key_name":"increase_price_percent","key_value":"10","ap_id":"1","wp_id":"0","mark_deleted":"0"}])"));
  insert(QStringLiteral("s_employee"),
         Json::array({Json{{"id", "8"},
                           {"name", "Manager"},
                           {"isuser", "1"},
                           {"mark_deleted", "0"},
                           {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("55")))}}}));
  grantRights(QStringLiteral("8"), {"pos.order.allow_change_price_item"});
  ASSERT_EQ(add(menuOrder("sold", "menu", 6.5))["message"], "success");

  // The two prices allowed are exact and not the ends of a range: 6.50 and 7.15 pass, 7.00 between
  // them does not. The deleted soup is offered at its own price, so its refusal cannot come from
  // the amount.
  const MenuCase cases[] = {
      {"an item id that names no item", menuOrder("c1", "nope", 6.5), "the item nope is no item of the menu"},
      {"a deleted item", menuOrder("c2", "gone", 6.5), "the item gone is no item of the menu"},
      {"0.01 for an item the menu prices at 6.50", menuOrder("c3", "menu", 0.01),
       "the price 0.01 is not the menu's 6.50"},
      {"a price between the cash and the card price", menuOrder("c4", "menu", 7), "the price 7.00 is not"},
      {"the menu's price", menuOrder("c6", "menu", 6.5), nullptr},
      {"the card price, 10 % above", menuOrder("c7", "menu", 7.15), nullptr},
      {"a typed price of an open-price item", menuOrder("c8", "i1", 3.21), nullptr},
  };
  for (const MenuCase& c : cases) expectStoredOrRefused(c);

  // A void line takes back the line it names at that line's price.
  const auto voiding = [](double price) {
    Json body = Json::parse(R"({"d_order":{"id":"sold"},"t_order":[{"id":"sold-v1","itemid":"menu","quantity":"-1",
      "refuse_id":"sold-l1"}]})");
    // What is left of the order after the void: 6.49 for a price of 0.01, and 0 for 6.50. The
    // header thus fits the lines in both calls, and the price is what decides.
    body["d_order"]["subtotal"] = body["d_order"]["totalsum"] = 6.5 - price;
    body["t_order"][0]["price"] = price;
    body["t_order"][0]["sum"] = body["t_order"][0]["salesum"] = -price;
    return body;
  };
  EXPECT_NE(json::text(update(voiding(0.01)), "message").indexOf(QLatin1String("the price 0.01 is not")), -1);
  EXPECT_TRUE(row("t_order", "sold-v1").is_null());
  ASSERT_EQ(update(voiding(6.5))["message"], "success");
  ASSERT_EQ(add(menuOrder("kept", "menu", 6.5))["message"], "success");

  // A held line keeps its price after the menu changes; a new price of it
  // needs the right as a new line does.
  exec(QStringLiteral("UPDATE s_items SET price = 7 WHERE id = 'menu'"));
  // The price is sent again beside a new note. It equals the stored one, so it passes although the
  // menu now says 7.00.
  const Json resent = Json::parse(R"({"d_order":{"id":"kept"},"t_order":[{"id":"kept-l1","price":6.5,"note":"hot"}]})");
  EXPECT_EQ(update(resent)["message"], "success");
  const Json repriced = Json::parse(R"({"d_order":{"id":"kept","subtotal":0.01,"totalsum":0.01},
    "t_order":[{"id":"kept-l1","price":0.01,"sum":0.01,"salesum":0.01}]})");
  // The message names 7.00: a changed price is held against the menu as it is now, not against the
  // 6.50 the line was sold at.
  EXPECT_NE(json::text(update(repriced), "message").indexOf(QLatin1String("the price 0.01 is not the menu's 7.00")), -1);
  EXPECT_DOUBLE_EQ(json::text(row("t_order", "kept-l1"), "price").toDouble(), 6.5);

  // The manager's PIN, checked for the waiter's terminal, lets it change the
  // price; the waiter's own PIN does not.
  ASSERT_EQ(post(QStringLiteral("/employeeByPin"), Json{{"pin", "1234"}}).json()["match"], "one");
  EXPECT_EQ(update(repriced)["error"], "400");
  ASSERT_EQ(post(QStringLiteral("/employeeByPin"), Json{{"pin", "55"}}).json()["match"], "one");
  EXPECT_EQ(update(repriced)["message"], "success");
  EXPECT_EQ(add(menuOrder("free", "menu", 0))["message"], "success");
}

// A modifier line is priced as its modifier, a line that names nothing of
// the menu costs nothing (a modifier line of no item goes with its line), and
// the table routes write a line, or an order's money, only on the terms of
// the order routes.
TEST_F(OrderAmountsTest, ModifierLinesFreeLinesAndTheTableRoutesAreHeldToTheMenuAsWell) {
  insert(QStringLiteral("s_items"), Json::parse(R"([{"id":"menu","name":"Soup","price":6.5,"isgroup":"0","mark_deleted":"0"}])"));
  // A line names a modifier by modifier_id (big), not by the row's id (large). It lies in the
  // group sizes, so it may cost 1.00 or, with the group's 0.50, 1.50. The price -1 stands for an
  // open price.
  insert(QStringLiteral("s_modifier"), Json::parse(R"([
    {"id":"sizes","name":"Size","price":"0.50","parentid":"0","isgroup":"1","mark_deleted":"0"},
    {"id":"large","name":"Large","modifier_id":"big","price":"1.00","parentid":"sizes","isgroup":"0","mark_deleted":"0"},
    {"id":"old","name":"Old","modifier_id":"gone","price":"1.00","parentid":"0","isgroup":"0","mark_deleted":"1"},
    {"id":"open","name":"Extra","modifier_id":"typed","price":"-1","parentid":"0","isgroup":"0","mark_deleted":"0"}])"));
  // Soup at 6.50 and under it one modifier line of `item` at `price`.
  const auto withModifier = [](const std::string& id, const char* item, double price) {
    Json body = menuOrder(id, "menu", 6.5);
    body["d_order"]["subtotal"] = body["d_order"]["totalsum"] = 6.5 + price;
    Json modifier = Json::parse(R"({"quantity":"1"})");
    modifier["id"] = id + "-m1";
    // A line of no item may cost something when it hangs under another line, as m9 does with 0.75;
    // m6, which has no parent, is refused at 20.00.
    modifier["parentid"] = id + "-l1";
    modifier["itemid"] = item;
    modifier["price"] = modifier["sum"] = modifier["salesum"] = price;
    body["t_order"].push_back(modifier);
    return body;
  };
  // A line that names no item.
  const auto free = [](const std::string& id, double price) {
    Json body = menuOrder(id, "0", price);
    body["t_order"][0].erase("itemid");
    return body;
  };
  // m5 costs nothing and is still refused: an unknown item id is an error of its own, even at
  // price 0.
  const MenuCase cases[] = {
      {"a modifier at its price", withModifier("m1", "big", 1.00), nullptr},
      {"a modifier at its price and its group's, as the kiosk adds them", withModifier("m2", "big", 1.50), nullptr},
      {"a modifier at 0.01", withModifier("m3", "big", 0.01), "the price 0.01 is not the menu's 1.00"},
      {"a deleted modifier", withModifier("m4", "gone", 1.00), "the item gone is no item of the menu"},
      {"a modifier that is no modifier", withModifier("m5", "nothing", 0), "the item nothing is no item of the menu"},
      {"an open-price modifier at a typed price", withModifier("m8", "typed", 2.35), nullptr},
      {"a modifier that stands for no item, under its line", withModifier("m9", "0", 0.75), nullptr},
      {"a line of no item at 20.00", free("m6", 20), "a line that names no item costs nothing"},
      {"a line of no item at nothing", free("m7", 0), nullptr},
  };
  for (const MenuCase& c : cases) expectStoredOrRefused(c);

  // The table routes: a line priced off the menu, a line whose sum leaves
  // the order not adding up, an order charge that is no percent.
  ASSERT_EQ(add(menuOrder("t1", "menu", 6.5))["message"], "success");
  // Each body writes one row, and the server judges the order with that row in place. The second
  // soup has the right price but brings the lines to 13.00 against a stored subtotal of 6.50; the
  // bare sum of 0.01 is held against the stored price of 6.50 times 1.
  const struct {
    const char* name;
    const char* method;
    const char* path;
    const char* body;
    const char* refusal;
  } routes[] = {
      {"a new line at 0.01", "POST", "/create",
       R"({"table":"t_order","data":{"id":"t1-l2","orderid":"t1","itemid":"menu","quantity":"1","price":"0.01","sum":"0.01","salesum":"0.01"}})",
       "the price 0.01 is not the menu's 6.50"},
      {"a line repriced to 0.01", "PUT", "/update",
       R"({"table":"t_order","data":{"id":"t1-l1","price":"0.01","sum":"0.01","salesum":"0.01"}})",
       "the price 0.01 is not the menu's 6.50"},
      {"a line of a second soup the total does not hold", "POST", "/create",
       R"({"table":"t_order","data":{"id":"t1-l3","orderid":"t1","itemid":"menu","quantity":"1","price":"6.5","sum":"6.5","salesum":"6.5"}})",
       "subtotal 6.50 is not that of its lines 13.00"},
      {"a line's sum beside its price", "PUT", "/update", R"({"table":"t_order","data":{"id":"t1-l1","sum":"0.01"}})",
       "sum 0.01 is not price times quantity"},
      {"a discount of 100,000", "POST", "/create",
       R"({"table":"t_order_discount","data":{"id":"t1-d1","d_order_id":"t1","t_order_id":"t1-l1","discount_amount":"100000"}})",
       "more than what it discounts"},
  };
  for (const auto& c : routes) {
    SCOPED_TRACE(c.name);
    const Json reply = send(c.method, QLatin1String(c.path), Json::parse(c.body)).json();
    EXPECT_EQ(reply["error"], "400") << reply.dump();
    EXPECT_NE(json::text(reply, "message").indexOf(QLatin1String(c.refusal)), -1) << reply.dump();
  }
  EXPECT_DOUBLE_EQ(json::text(row("t_order", "t1-l1"), "price").toDouble(), 6.5);
  EXPECT_TRUE(row("t_order", "t1-l2").is_null());
  EXPECT_TRUE(row("t_order", "t1-l3").is_null());
  // A column with no bearing on the amounts still goes through, so the route is not closed to
  // order lines as such.
  EXPECT_EQ(send("PUT", QStringLiteral("/update"), asRead(Json::parse(R"({"table":"t_order","data":{"id":"t1-l1","coocked":"1"}})")))
                .json()["message"],
            "success");
}

// The table routes close an order on the same terms.
TEST_F(OrderAmountsTest, ATableRouteClosesOnlyAnOrderItsPaymentsCover) {
  Json open = paidOrder("t1");
  open["d_order"]["closed"] = "0";
  // An open order may hold a payment that falls short, so this one is stored, and the shortfall
  // first matters when the order is to be closed.
  open["t_order_price_type"] = Json::parse(R"([{"id":"t1-p1","sum":"0.01"}])");
  ASSERT_EQ(add(open)["message"], "success");
  const Json close = Json::parse(R"({"table":"d_order","data":{"id":"t1","closed":"1"}})");
  const Json refused = send("PUT", QStringLiteral("/update"), asRead(close)).json();
  EXPECT_EQ(refused["message"], "Bad Request d_order t1: the payments 0.01 do not cover the total 19.80") << refused.dump();
  EXPECT_EQ(json::text(row("d_order", "t1"), "closed"), QStringLiteral("0"));
  // The payment is raised through its own table while the order is still open; after that the very
  // same close passes, with 19.80 paid against 19.80 due.
  ASSERT_EQ(send("PUT", QStringLiteral("/update"),
                 asRead(Json::parse(R"({"table":"t_order_price_type","data":{"id":"t1-p1","sum":"19.80"}})")))
                .json()["message"],
            "success");
  EXPECT_EQ(send("PUT", QStringLiteral("/update"), asRead(close)).json()["message"], "success");
  EXPECT_EQ(json::text(row("d_order", "t1"), "closed"), QStringLiteral("1"));
}

}  // namespace
