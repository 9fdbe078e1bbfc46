/*
 * Sends writes to the local server over its order routes and its table routes, and checks both the
 * reply and the rows left in the database. The fixture stores a paid order and an open one; the
 * tests then try to change them as a waiter, a manager, a kitchen display or a till. Who is asking
 * is decided by the fixture's `token`, which the request helpers send, so tests swap it and put it
 * back when they go on as the waiter. Direct SQL is used to prepare or restore rows without
 * passing the rules under test. A refusal is read from the reply's JSON and then confirmed in the
 * tables.
 */
#include <gtest/gtest.h>

#include "app/rights/access_pin_utils.h"
#include "data/sources/remote/remote_db.h"
#include "domain/rights/access_pin_dialog.h"
#include "domain/rights/employee_pin_lookup.h"
#include "domain/rights/pin_encoding.h"
#include "domain/rights/rights_access.h"
#include "server/order_tables_fixture.h"

namespace {

// A write that one of the routes carries.
struct RouteWrite {
  const char* name;
  QByteArray method;
  // The path leaves out the API prefix: send() is given "/update", whereas call() is given
  // "/api/v1.9/getToken" in full.
  const char* path;
  const char* body;
};

// A paid order "r1" of two lines and one payment, and an open order "o2"
// of another table, both stored by the add route.
class ClosedOrderRoutesTest : public OrderTablesFixture {
 protected:
  // The lines of r1 cost 10 and 2.5, which its single payment of 12.50 covers; many tests compare
  // with these figures. The assertions are fatal, so a test body does not run on half-prepared
  // orders.
  void SetUp() override {
    OrderTablesFixture::SetUp();
    ASSERT_EQ(post(QStringLiteral("/addOrder"), Json::parse(R"({
      "d_order": {"id":"r1","guid":"g-r1","closed":"1","totalsum":"12.50","dtclose":"2025-03-02 10:00:00"},
      "t_order": [{"id":"l1","itemid":"i1","quantity":"1","price":"10","sum":"10","salesum":"10"},
                  {"id":"l2","itemid":"i2","quantity":"1","price":"2.5","sum":"2.5","salesum":"2.5"}],
      "t_order_price_type": [{"id":"p1","sum":"12.50"}]})"))
                  .json()["message"],
              "success");
    ASSERT_EQ(post(QStringLiteral("/addOrder"), Json::parse(R"({
      "d_order": {"id":"o2","guid":"g-o2","closed":"0","totalsum":"4"},
      "t_order": [{"id":"m1","itemid":"i3","quantity":"1","price":"4","sum":"4","salesum":"4"}]})"))
                  .json()["message"],
              "success");
    // Written by SQL so that r1 counts as uploaded already; the test of a repeated add expects
    // this value to turn into -1.
    exec(QStringLiteral("UPDATE d_order SET idlink = 'r1-uploaded' WHERE id = 'r1'"));
  }
  QString text(const char* table, const char* id, const char* key) { return json::text(row(table, id), key); }
  // Returns the JSON body alone. Success and refusal are told apart by its "message" and "error",
  // not by the HTTP status.
  Json update(const char* body) { return put(QStringLiteral("/updateOrder"), Json::parse(body)).json(); }
};

// Each body is sent twice, first by the waiter and then by an employee holding just the one right
// named in the case. The first reply shows that the right is needed, the second that it is enough.
TEST_F(ClosedOrderRoutesTest, ChangingAPaidOrderNeedsTheRightForIt) {
  struct Case {
    const char* name;
    const char* body;
    const char* right;  // the right that lets it through
  };
  // Reopening and repricing fall under one right, while payments have two: a new row that gives
  // money back needs the refund right, and a change to an existing row the void right.
  const Case cases[] = {
      {"reopen and reprice",
       R"({"d_order":{"id":"r1","closed":"0","totalsum":"2.51"},"t_order":[{"id":"l1","price":"0.01","sum":"0.01","salesum":"0.01"}]})",
       "pos.order.reopen"},
      {"reprice a line",
       R"({"d_order":{"id":"r1","totalsum":"2.51"},"t_order":[{"id":"l1","price":"0.01","sum":"0.01","salesum":"0.01"}]})",
       "pos.order.reopen"},
      {"a new payment", R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p9","parentid":"p1","sum":"-12.50"}]})",
       "pos.order.refund_payment"},
      {"a changed payment", R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p1","sum":"0"}]})",
       "pos.order.void_payment"},
  };
  // Counts up before use, so the cases run as employees 21 to 24. A fresh employee for each case
  // keeps a right granted earlier from letting a later case through.
  int employee = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json refused = update(c.body);
    EXPECT_EQ(refused["message"], "Bad Request no right to change the closed order r1");
    EXPECT_EQ(text("d_order", "r1", "closed"), QStringLiteral("1"));
    EXPECT_EQ(text("d_order", "r1", "totalsum"), QStringLiteral("12.50"));
    EXPECT_EQ(text("t_order", "l1", "price"), QStringLiteral("10"));
    EXPECT_EQ(text("t_order_price_type", "p1", "sum"), QStringLiteral("12.50"));
    // Still one payment: the refused p9 of the refund case was not added.
    EXPECT_EQ(count("t_order_price_type"), 1);

    // Another employee who holds the right.
    const std::string id = std::to_string(++employee);
    // The PIN is stored encoded but sent plain at sign-in. The login is the name in lower case
    // with ".cafe" after it, so "Manager21" signs in as "manager21.cafe".
    insert(QStringLiteral("s_employee"),
           Json::array({Json{{"id", id}, {"name", "Manager" + id}, {"isuser", "1"}, {"mark_deleted", "0"},
                             {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("77")))}}}));
    grantRights(QString::fromStdString(id), {QString::fromLatin1(c.right)});
    // update() sends whatever `token` holds, so the waiter's is set aside here and restored after
    // the manager's attempt. Otherwise the next case would begin with a right it is meant to lack.
    const QString waiter = token;
    Json login = Json::object();
    login["login"] = "manager" + id + ".cafe";
    login["password"] = "77";
    token = json::text(call("POST", QStringLiteral("/api/v1.9/getToken"), json::dump(login).toUtf8(), {}).json(), "token");
    ASSERT_FALSE(token.isEmpty());
    EXPECT_EQ(update(c.body)["message"], "success");
    token = waiter;
    // Back to the paid order for the next case.
    exec(QStringLiteral("UPDATE d_order SET closed = '1', totalsum = '12.50' WHERE id = 'r1'"));
    exec(QStringLiteral("UPDATE t_order SET price = '10', sum = '10', salesum = '10' WHERE id = 'l1'"));
    // The allowed refund leaves p9 behind; if it stayed, the next case would count two payments
    // where it expects one.
    exec(QStringLiteral("DELETE FROM t_order_price_type WHERE id <> 'p1'"));
    exec(QStringLiteral("UPDATE t_order_price_type SET sum = '12.50' WHERE id = 'p1'"));
  }
  // What changes nothing that was paid stays open to every employee.
  EXPECT_EQ(update(R"({"d_order":{"id":"r1","printed":"2","totalsum":"12.5"}})")["message"], "success");
  // The total went in as 12.5 while 12.50 is stored, and it passed without any right. Amounts of a
  // paid order are therefore compared by value, and a different spelling is no change.
  EXPECT_EQ(text("d_order", "r1", "printed"), QStringLiteral("2"));
}

// The table routes keep the same rules for the rows of a paid order.
TEST_F(ClosedOrderRoutesTest, TheTableRoutesChangeAPaidOrderOnlyWithTheRightForIt) {
  // The same kinds of change as on the order routes, but addressed to single rows. Lines and
  // payments are reached by their own id, so the server has to find out which order they belong to
  // before it can tell that it is paid.
  const RouteWrite cases[] = {
      {"reopen the header", "PUT", "/update", R"({"table":"d_order","data":{"id":"r1","closed":"0"}})"},
      {"reprice a line", "PUT", "/update", R"({"table":"t_order","data":{"id":"l1","sum":"0"}})"},
      {"delete a line", "PUT", "/delete", R"({"table":"t_order","id":"l2"})"},
      {"add a payment", "POST", "/create",
       R"({"table":"t_order_price_type","data":{"id":"p9","orderid":"r1","parentid":"p1","sum":"-12.50"}})"},
      {"change a payment", "PUT", "/update",
       R"({"table":"t_order_price_type","data":{"id":"p1","sum":"1"}})"},
      {"delete a payment", "PUT", "/delete", R"({"table":"t_order_price_type","id":"p1"})"},
      {"delete the order", "PUT", "/delete", R"({"table":"d_order","id":"r1"})"},
  };
  for (const RouteWrite& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = send(c.method, QLatin1String(c.path), Json::parse(c.body)).json();
    // These bodies carry no version of the row, yet the reply speaks of the missing right. The
    // refusal on these routes does not name the order, unlike the one from /updateOrder.
    EXPECT_EQ(reply["message"], "Bad Request no right to change the closed order") << reply.dump();
  }
  EXPECT_EQ(text("d_order", "r1", "closed"), QStringLiteral("1"));
  // Asks only that the mark is not 1, which holds for an empty column as well as for "0".
  EXPECT_NE(text("d_order", "r1", "mark_deleted"), QStringLiteral("1"));
  EXPECT_EQ(text("t_order", "l1", "sum"), QStringLiteral("10"));
  EXPECT_NE(text("t_order", "l2", "mark_deleted"), QStringLiteral("1"));
  EXPECT_EQ(text("t_order_price_type", "p1", "sum"), QStringLiteral("12.50"));
  EXPECT_EQ(count("t_order_price_type"), 1);
  // The rows of an open order, and what changes nothing paid, stay open.
  EXPECT_EQ(send("PUT", QStringLiteral("/update"), asRead(Json::parse(R"({"table":"t_order","data":{"id":"m1","name":"Soup"}})")))
                .json()["message"],
            "success");
  // A note touches neither what was sold nor what was paid, so no right is needed. asRead() wraps
  // the bodies meant to succeed, because /update also refuses a change that does not name the
  // row's current version.
  EXPECT_EQ(send("PUT", QStringLiteral("/update"), asRead(Json::parse(R"({"table":"d_order","data":{"id":"r1","note":"paid"}})")))
                .json()["message"],
            "success");
}

// A header holding nothing but the id of a stored order must not blank the columns it omits. If
// the missing ones were filled with defaults, r1 would lose its closed state, its total and its
// close time.
TEST_F(ClosedOrderRoutesTest, AnAddOfAHeldOrderKeepsWhatItLeavesOut) {
  EXPECT_EQ(post(QStringLiteral("/addOrder"), Json::parse(R"({"d_order":{"id":"r1"}})")).json()["message"], "success");
  const Json header = row("d_order", "r1");
  EXPECT_EQ(json::text(header, "closed"), QStringLiteral("1"));
  EXPECT_EQ(json::text(header, "totalsum"), QStringLiteral("12.50"));
  EXPECT_EQ(json::text(header, "dtclose"), QStringLiteral("2025-03-02 10:00:00"));
  // An uploaded order is marked changed, never "not uploaded".
  EXPECT_EQ(json::text(header, "idlink"), QStringLiteral("-1"));
}

TEST_F(ClosedOrderRoutesTest, AnOrderSentAgainUnderANewIdWithItsGuidIsTheSameOrder) {
  EXPECT_EQ(post(QStringLiteral("/addOrder"), Json::parse(R"({"d_order":{"id":"o2-again","guid":"g-o2","note":"n"}})"))
                .json()["message"],
            "success");
  // Still r1 and o2 only: the guid, not the new id, decided which order was meant, and the note
  // went to o2.
  EXPECT_EQ(count("d_order"), 2);
  EXPECT_EQ(text("d_order", "o2", "note"), QStringLiteral("n"));
  EXPECT_TRUE(row("d_order", "o2-again").is_null());

  // A refund order that carries the guid of the order it refunds is not
  // that order: it is refused, and the paid order keeps its lines.
  const Json refund = post(QStringLiteral("/addOrder"), Json::parse(R"({
      "d_order":{"id":"f1","guid":"g-r1","parentid":"r1","closed":"-2","totalsum":"-10"},
      "t_order":[{"id":"f1-1","itemid":"i1","refuse_id":"l1","quantity":"1","price":"-10","sum":"-10","salesum":"-10"}]})"))
                          .json();
  EXPECT_EQ(refund["error"], "400") << refund.dump();
  EXPECT_NE(json::text(refund, "message").indexOf(QLatin1String("the guid is that of the order r1")), -1)
      << refund.dump();
  EXPECT_EQ(text("d_order", "r1", "closed"), QStringLiteral("1"));
  // Had the guid alone been followed, r1 would have become its own refund, with a parentid naming
  // itself and a total of -10.
  EXPECT_NE(text("d_order", "r1", "parentid"), QStringLiteral("r1"));
  EXPECT_TRUE(row("t_order", "f1-1").is_null());
  // Neither the line nor the header of the refund is stored, so the refusal covers the request as
  // a whole.
  EXPECT_TRUE(row("d_order", "f1").is_null());
}

// An id that already belongs to r1 is sent under the header of o2. Without the check, a write to
// an open order would be a way round the protection of the paid one, because the header names an
// order that anyone may change.
TEST_F(ClosedOrderRoutesTest, ALineOrPaymentOfAnotherOrderIsRefused) {
  struct Case {
    const char* name;
    const char* route;
    const char* body;
  };
  const Case cases[] = {
      {"update moves a line", "/updateOrder", R"({"d_order":{"id":"o2"},"t_order":[{"id":"l1","quantity":"0"}]})"},
      {"add takes a line", "/addOrder", R"({"d_order":{"id":"o2"},"t_order":[{"id":"l2","quantity":"5"}]})"},
      {"update takes a payment", "/updateOrder",
       R"({"d_order":{"id":"o2"},"t_order_price_type":[{"id":"p1","sum":"0"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // /addOrder is sent as POST and /updateOrder as PUT, so the verb follows from the route and
    // the cases need not carry it.
    const QByteArray method = QByteArray(c.route) == "/addOrder" ? "POST" : "PUT";
    const Json reply = send(method, QLatin1String(c.route), Json::parse(c.body)).json();
    EXPECT_EQ(reply["error"], "400") << reply.dump();
    // All rows are looked at after each case, whichever one it aimed at, so a side effect on a
    // neighbouring row would show too.
    EXPECT_EQ(text("t_order", "l1", "orderid"), QStringLiteral("r1"));
    EXPECT_EQ(text("t_order", "l1", "quantity"), QStringLiteral("1"));
    EXPECT_EQ(text("t_order", "l2", "orderid"), QStringLiteral("r1"));
    EXPECT_EQ(text("t_order_price_type", "p1", "orderid"), QStringLiteral("r1"));
    EXPECT_EQ(text("t_order_price_type", "p1", "sum"), QStringLiteral("12.50"));
  }
}

// "inf" and "nan" are words that number parsers commonly accept, so it is not enough that the text
// converts: the result must be finite as well. The message names table and column, which lets the
// sender find the bad value.
TEST_F(ClosedOrderRoutesTest, AnAmountMustBeAFiniteNumberAndTheRefusalNamesItsColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"d_order":{"id":"o2","totalsum":"abc"}})", "d_order: totalsum must be a finite number"},
      {R"({"d_order":{"id":"o2","discountsum":"inf"}})", "d_order: discountsum must be a finite number"},
      {R"({"d_order":{"id":"o2"},"t_order":[{"id":"m1","quantity":"nan"}]})", "t_order: quantity must be a finite number"},
  };
  for (const auto& [body, column] : cases) {
    SCOPED_TRACE(body);
    const Json reply = update(body);
    EXPECT_EQ(reply["error"], "400");
    EXPECT_NE(json::text(reply, "message").indexOf(QLatin1String(column)), -1) << reply.dump();
  }
  EXPECT_EQ(text("d_order", "o2", "totalsum"), QStringLiteral("4"));
  // The same column takes a proper number, so the refusals above were about the value and not
  // about writing a total to o2.
  EXPECT_EQ(update(R"({"d_order":{"id":"o2","totalsum":"4.0"}})")["message"], "success");
}

}  // namespace

namespace {

// Every road by which a waiter could change what was sold or paid: each is
// refused at the store, whichever route carries it, and leaves the paid
// order as it was.
TEST_F(ClosedOrderRoutesTest, EveryRouteIsSealedAtTheStoreForAPaidOrder) {
  // Put there directly, as a record of something done to line l1. Two of the cases try to add to
  // this audit trail or rewrite it.
  insert(QStringLiteral("r_table_details"),
         Json::array(
             {Json{{"id", "a1"}, {"table_row_id", "l1"}, {"key_name", "remove_item"}, {"key_value", "x"}}}));
  // The order of this table matters: the end of the test sends cases[8], the discount row posted
  // to /create, once more as a manager. A case inserted before it would shift that index.
  const RouteWrite cases[] = {
      {"void a line", "PUT", "/updateOrder",
       R"({"d_order":{"id":"r1"},"t_order":[{"id":"l1","mark_deleted":"1"}]})"},
      {"move a line away", "PUT", "/update", R"({"table":"t_order","data":{"id":"l1","orderid":"o2"}})"},
      {"move a payment away", "PUT", "/update",
       R"({"table":"t_order_price_type","data":{"id":"p1","orderid":"o2"}})"},
      {"change the payment type", "PUT", "/updateOrder",
       R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p1","pricetypeid":"9"}]})"},
      {"change the waiter", "PUT", "/update", R"({"table":"d_order","data":{"id":"r1","employeeid":"9"}})"},
      {"change the shift", "POST", "/addOrder", R"({"d_order":{"id":"r1","changeid":"c9"}})"},
      {"change the close time", "PUT", "/updateOrder",
       R"({"d_order":{"id":"r1","dtclose":"2025-03-01 00:00:00"}})"},
      {"add a discount", "POST", "/addOrder",
       R"({"d_order":{"id":"r1"},"t_order_discount":[{"id":"d9","discount_amount":"5"}]})"},
      {"add a discount row", "POST", "/create",
       R"({"table":"t_order_discount","data":{"id":"d8","d_order_id":"r1","discount_amount":"5"}})"},
      {"add a tax", "POST", "/create",
       R"({"table":"t_order_tax","data":{"id":"x9","d_order_id":"r1","tax_amount":"1"}})"},
      {"write an audit row", "POST", "/create",
       R"({"table":"r_table_details","data":{"id":"a9","table_row_id":"r1","key_name":"remove_item"}})"},
      {"change an audit row", "PUT", "/update",
       R"({"table":"r_table_details","data":{"id":"a1","key_value":"y"}})"},
  };
  // Whole rows are kept and compared later, so a refused write that altered any column would be
  // noticed, not just one in the columns the cases name.
  const Json header = row("d_order", "r1");
  const Json line = row("t_order", "l1");
  const Json payment = row("t_order_price_type", "p1");
  for (const RouteWrite& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = send(c.method, QLatin1String(c.path), Json::parse(c.body)).json();
    EXPECT_EQ(reply["error"], "400") << reply.dump();
  }
  EXPECT_EQ(row("d_order", "r1"), header);
  EXPECT_EQ(row("t_order", "l1"), line);
  EXPECT_EQ(row("t_order_price_type", "p1"), payment);
  EXPECT_EQ(count("t_order_discount"), 0);
  EXPECT_EQ(count("t_order_tax"), 0);
  EXPECT_EQ(text("r_table_details", "a1", "key_value"), QStringLiteral("x"));
  EXPECT_TRUE(row("r_table_details", "a9").is_null());

  // Sending a paid line's and payment's ids alone changes nothing of them.
  EXPECT_EQ(post(QStringLiteral("/addOrder"),
                 Json::parse(
                     R"({"d_order":{"id":"r1"},"t_order":[{"id":"l1"}],"t_order_price_type":[{"id":"p1"}]})"))
                .json()["message"],
            "success");
  // A line or payment sent with its id alone keeps its stored price, quantity and sum, the same
  // rule as for a header that leaves columns out. Clients may therefore list rows they did not
  // touch.
  EXPECT_EQ(text("t_order", "l1", "price"), QStringLiteral("10"));
  EXPECT_EQ(text("t_order", "l1", "quantity"), QStringLiteral("1"));
  EXPECT_EQ(text("t_order_price_type", "p1", "sum"), QStringLiteral("12.50"));

  // A manager who may reopen orders adds the discount.
  insert(QStringLiteral("s_employee"),
         Json::array({Json{{"id", "30"},
                           {"name", "Boss"},
                           {"isuser", "1"},
                           {"mark_deleted", "0"},
                           {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("77")))}}}));
  grantRights(QStringLiteral("30"), {QStringLiteral("pos.order.reopen")});
  token = json::text(call("POST", QStringLiteral("/api/v1.9/getToken"),
                          json::dump(Json{{"login", "boss.cafe"}, {"password", "77"}}).toUtf8(), {})
                         .json(),
                     "token");
  ASSERT_FALSE(token.isEmpty());
  // The very body that was refused to the waiter; only the token differs, so the right to reopen
  // is what lets it in.
  EXPECT_EQ(send("POST", QStringLiteral("/create"), Json::parse(cases[8].body)).json()["message"], "success");
  EXPECT_EQ(count("t_order_discount"), 1);
}

// Rows of an order refer to an order the server holds, on an open order too.
TEST_F(ClosedOrderRoutesTest, ARowOfAnOrderTheServerDoesNotHoldIsRefused) {
  // The first two name an order that does not exist and the third names none at all. Such rows
  // would belong to nothing, so no paid or open state could be checked for them.
  const char* bodies[] = {
      R"({"table":"t_order","data":{"id":"z1","orderid":"nowhere","quantity":"1"}})",
      R"({"table":"t_order_price_type","data":{"id":"z2","orderid":"nowhere","sum":"1"}})",
      R"({"table":"t_order_discount","data":{"id":"z3","discount_amount":"1"}})",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    EXPECT_EQ(send("POST", QStringLiteral("/create"), Json::parse(body)).json()["error"], "400");
  }
  EXPECT_TRUE(row("t_order", "z1").is_null());
  EXPECT_TRUE(row("t_order_price_type", "z2").is_null());
  // The id z1 is used again with an order the server does hold. It is accepted, so the refusal had
  // been about the order, and it left nothing behind that would clash.
  EXPECT_EQ(send("POST", QStringLiteral("/create"),
                 Json::parse(R"({"table":"t_order","data":{"id":"z1","orderid":"o2","quantity":"1"}})"))
                .json()["message"],
            "success");
}

}  // namespace

namespace {

// A row names rows of its own order only: the line a voiding line voids,
// the line of a tax, cooking time or discount, the payment a reversal hangs
// from; named in any order within one request.
TEST_F(ClosedOrderRoutesTest, AReferenceToARowOfAnotherOrderOrOfNoneIsRefused) {
  // The references are wrong in two ways: l1, l2 and p1 exist but belong to r1, while "ghost"
  // exists nowhere. Both get the same refusal. The last case sets the reference on a stored line
  // afterwards, so the rule has to hold for updates as well as for new rows.
  const RouteWrite refused[] = {
      {"voids a line of another order", "PUT", "/updateOrder",
       R"({"d_order":{"id":"o2","totalsum":"-6"},"t_order":[{"id":"m3","itemid":"i1","refuse_id":"l1","quantity":"-1","price":"10","sum":"-10","salesum":"-10"}]})"},
      {"voids a line that is nowhere", "POST", "/addOrder",
       R"({"d_order":{"id":"o2","totalsum":"0"},"t_order":[{"id":"m3","itemid":"i3","refuse_id":"ghost","quantity":"-1","price":"4","sum":"-4","salesum":"-4"}]})"},
      {"a tax of another order's line", "POST", "/create",
       R"({"table":"t_order_tax","data":{"id":"x1","d_order_id":"o2","t_order_id":"l1","tax_amount":"1"}})"},
      {"a discount of a line that is nowhere", "POST", "/create",
       R"({"table":"t_order_discount","data":{"id":"d1","d_order_id":"o2","t_order_id":"ghost","discount_amount":"1"}})"},
      {"a reversal of another order's payment", "PUT", "/updateOrder",
       R"({"d_order":{"id":"o2"},"t_order_price_type":[{"id":"q1","parentid":"p1","sum":"-1"}]})"},
      {"a line pointed at another order's line later", "PUT", "/update",
       R"({"table":"t_order","data":{"id":"m1","refuse_id":"l2"}})"},
  };
  for (const RouteWrite& c : refused) {
    SCOPED_TRACE(c.name);
    const Json reply = send(c.method, QLatin1String(c.path), Json::parse(c.body)).json();
    EXPECT_EQ(reply["error"], "400") << reply.dump();
    EXPECT_NE(json::text(reply, "message").indexOf(QLatin1String("is no row of its order")), -1)
        << reply.dump();
  }
  EXPECT_TRUE(row("t_order", "m3").is_null());
  EXPECT_EQ(count("t_order_tax"), 0);
  EXPECT_EQ(count("t_order_discount"), 0);
  EXPECT_TRUE(row("t_order_price_type", "q1").is_null());
  // The row m1 itself exists, so here the column has to be looked at rather than the absence of a
  // row.
  EXPECT_NE(text("t_order", "m1", "refuse_id"), QStringLiteral("l2"));

  // Rows of the order itself, the voiding line sent before the line it voids.
  const Json stored = update(R"({"d_order":{"id":"o2","totalsum":"5"},
      "t_order":[{"id":"m5","itemid":"i3","refuse_id":"m4","quantity":"-1","price":"4","sum":"-4","salesum":"-4"},
                 {"id":"m4","itemid":"i3","quantity":"1","price":"4","sum":"4","salesum":"4","t_order_tax":[{"id":"x2","tax_amount":"1"}]}],
      "t_order_price_type":[{"id":"q2","sum":"4"},{"id":"q3","parentid":"q2","sum":"-4"}],
      "t_order_tax":[{"id":"x3","t_order_id":"0","tax_amount":"1"}]})");
  EXPECT_EQ(stored["message"], "success") << stored.dump();
  EXPECT_EQ(text("t_order", "m5", "refuse_id"), QStringLiteral("m4"));
  EXPECT_EQ(text("t_order_price_type", "q3", "parentid"), QStringLiteral("q2"));
}

// Two clients read the same row; the second one's change, made to the
// version it read, would undo the first one's: it is refused.
TEST_F(ClosedOrderRoutesTest, AChangeToAnOlderVersionThanTheServerHoldsIsRefused) {
  // Gives m1 a known version, so that both changes below can claim to have read the same one.
  exec(QStringLiteral("UPDATE t_order SET dtedit = '2025-03-02 10:00:00' WHERE id = 'm1'"));
  const Json first =
      send("PUT", QStringLiteral("/update"),
           Json::parse(
               R"({"table":"t_order","data":{"id":"m1","note":"first","dtedit":"2025-03-02 10:00:00"}})"))
          .json();
  ASSERT_EQ(first["message"], "success") << first.dump();
  const Json second =
      send("PUT", QStringLiteral("/update"),
           Json::parse(
               R"({"table":"t_order","data":{"id":"m1","note":"second","dtedit":"2025-03-02 10:00:00"}})"))
          .json();
  // The first change moved the row's dtedit on, so the stamp sent again no longer matches. Without
  // this, the note "second" would silently replace "first".
  EXPECT_EQ(second["error"], "400") << second.dump();
  EXPECT_EQ(text("t_order", "m1", "note"), QStringLiteral("first"));
  // A change that names no version is made to one unknown: refused too.
  // One made to the version the server holds goes through.
  for (const char* readAt : {R"x(,"dtedit":"now()")x", ""}) {
    // The two variants are a dtedit of "now()", which is not a time at which the row was read, and
    // no dtedit at all. The raw string uses the delimiter x because its text contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    SCOPED_TRACE(readAt);
    EXPECT_EQ(send("PUT", QStringLiteral("/update"),
                   Json::parse(std::string(R"({"table":"t_order","data":{"id":"m1","note":"third")") + readAt + "}}"))
                  .json()["message"],
              "Bad Request t_order m1 changed since it was read");
  }
  EXPECT_EQ(text("t_order", "m1", "note"), QStringLiteral("first"));
  EXPECT_EQ(send("PUT", QStringLiteral("/update"),
                 asRead(Json::parse(R"({"table":"t_order","data":{"id":"m1","note":"third"}})")))
                .json()["message"],
            "success");
}

// Numbers that cannot be: a negative price, quantity or tip, a guest count
// that is no whole number, a tax that is no number.
TEST_F(ClosedOrderRoutesTest, NumbersOfTheWrongSignOrFormAreRefused) {
  // The line m1 voids nothing, so its quantity of -1 is refused. The same -1 passes at the end of
  // the test in m2, which names m1 in refuse_id: 4 less 4 leaves the total of 0 sent with it. The
  // sign of a quantity can therefore only be judged together with refuse_id.
  const char* bodies[] = {
      R"({"d_order":{"id":"o2"},"t_order":[{"id":"m1","price":"-4"}]})",
      R"({"d_order":{"id":"o2"},"t_order":[{"id":"m1","quantity":"-1"}]})",
      R"({"d_order":{"id":"o2","guestcount":"abc"}})",
      R"({"d_order":{"id":"o2","guestcount":"-2"}})",
      R"({"d_order":{"id":"o2"},"t_order_price_type":[{"id":"q1","sum":"4","tip_amount":"-3"}]})",
      R"({"d_order":{"id":"o2"},"t_order_tax":[{"id":"x1","tax_amount":"abc"}]})",
  };
  const Json line = row("t_order", "m1");
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    EXPECT_EQ(update(body)["error"], "400");
  }
  EXPECT_EQ(row("t_order", "m1"), line);
  EXPECT_TRUE(row("t_order_price_type", "q1").is_null());
  // A voiding line counts its quantity back; a refund is a negative payment.
  EXPECT_EQ(
      update(
          R"({"d_order":{"id":"o2","guestcount":"3","totalsum":"0"},"t_order":[{"id":"m2","itemid":"i3","refuse_id":"m1","quantity":"-1","price":"4","sum":"-4","salesum":"-4"}]})")
          ["message"],
      "success");
}

}  // namespace

namespace {

// A paid order (a kiosk stores its orders paid and closed) is still cooked:
// the kitchen writes its cooking times, and nothing that was sold or paid.
TEST_F(ClosedOrderRoutesTest, TheKitchenBumpsAPaidOrderAndChangesNothingElse) {
  // A kitchen display signs in as a workplace, not as an employee, so it has its row in
  // t_workplace and no rights are granted to it here. The cook below is an ordinary employee who
  // gets the kitchen right instead.
  insert(QStringLiteral("t_workplace"),
         Json::array({Json{{"id", "5"},
                           {"login", "kitchen"},
                           {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("66")))},
                           {"apid", "1"},
                           {"mark_deleted", "0"}}}));
  insert(QStringLiteral("s_employee"),
         Json::array({Json{{"id", "40"},
                           {"name", "Cook"},
                           {"isuser", "1"},
                           {"mark_deleted", "0"},
                           {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("88")))}}}));
  grantRights(QStringLiteral("40"), {QStringLiteral("pos.interface.kds")});
  // Sends no bearer header, since signing in is how a token is obtained. A failed sign-in would
  // leave an empty token, which the assertions below catch before it is used.
  const auto signIn = [this](const char* login, const char* password) {
    return json::text(call("POST", QStringLiteral("/api/v1.9/getToken"),
                           json::dump(Json{{"login", login}, {"password", password}}).toUtf8(), {})
                          .json(),
                      "token");
  };
  const QString waiter = token;
  const QString display = signIn("kitchen.cafe", "66");
  const QString cook = signIn("cook.cafe", "88");
  ASSERT_FALSE(display.isEmpty());
  ASSERT_FALSE(cook.isEmpty());

  // Builds an order update in which the cooking row hangs under line l1 of r1. The header and the
  // line carry only their ids, so the cooking time is the one thing the request changes.
  const auto bump = [](const char* rowId, const char* status) {
    Json cooking = Json{{"id", rowId}, {"d_order_id", "r1"}, {"t_order_id", "l1"}, {"cooking_status", status}};
    return Json{{"d_order", Json{{"id", "r1"}}},
                {"t_order", Json::array({Json{{"id", "l1"}, {"t_order_cookingtime", Json::array({cooking})}}})}};
  };
  // The waiter holds no kitchen right: the paid order stays as it was.
  EXPECT_EQ(put(QStringLiteral("/updateOrder"), bump("c0", "1")).json()["message"],
            "Bad Request no right to change the closed order r1");
  EXPECT_EQ(count("t_order_cookingtime"), 0);
  // Kept for use under the kitchen tokens below: the waiter is refused this body and the kitchen
  // is not.
  const Json cooked = Json::parse(R"({"d_order":{"id":"r1"},"t_order":[{"id":"l1","coocked":"1","printed":"1"}]})");
  EXPECT_EQ(put(QStringLiteral("/updateOrder"), cooked).json()["message"],
            "Bad Request no right to change the closed order r1");
  EXPECT_NE(text("t_order", "l1", "coocked"), QStringLiteral("1"));

  struct Case {
    const char* name;
    QString token;
    const char* rowId;
  };
  // Each identity writes a cooking row of its own, c1 or c2, so the second round creates a row as
  // well instead of finding the one left by the first.
  const Case kitchens[] = {{"a kitchen display's workplace token", display, "c1"},
                           {"an employee with the kitchen display's right", cook, "c2"}};
  for (const Case& c : kitchens) {
    SCOPED_TRACE(c.name);
    token = c.token;
    EXPECT_EQ(put(QStringLiteral("/updateOrder"), bump(c.rowId, "2")).json()["message"], "success");
    EXPECT_EQ(text("t_order_cookingtime", c.rowId, "cooking_status"), QStringLiteral("2"));
    // The first write created the cooking row through the order route; this one moves it from
    // status 2 to 3 through the table route. A paid order has to accept both, since cooking goes
    // on after payment.
    EXPECT_EQ(send("PUT", QStringLiteral("/update"),
                   asRead(Json::parse(std::string(R"({"table":"t_order_cookingtime","data":{"id":")") + c.rowId +
                                      R"(","cooking_status":"3"}})")))
                  .json()["message"],
              "success");
    EXPECT_EQ(text("t_order_cookingtime", c.rowId, "cooking_status"), QStringLiteral("3"));
    // The line's cooked and printed marks, by either route.
    exec(QStringLiteral("UPDATE t_order SET coocked = '0', printed = '0' WHERE id = 'l1'"));
    // The marks of l1 were just set back by SQL, so the checks below see what this token wrote and
    // not what the round before left.
    EXPECT_EQ(put(QStringLiteral("/updateOrder"), cooked).json()["message"], "success");
    EXPECT_EQ(text("t_order", "l1", "coocked"), QStringLiteral("1"));
    EXPECT_EQ(text("t_order", "l1", "printed"), QStringLiteral("1"));
    EXPECT_EQ(send("PUT", QStringLiteral("/update"),
                   asRead(Json::parse(R"({"table":"t_order","data":{"id":"l2","coocked":"1"}})")))
                  .json()["message"],
              "success");
    EXPECT_EQ(text("t_order", "l2", "coocked"), QStringLiteral("1"));

    // What was sold and paid stays sealed for the kitchen.
    const RouteWrite sealed[] = {
        {"reprice a line", "PUT", "/updateOrder",
         R"({"d_order":{"id":"r1"},"t_order":[{"id":"l1","price":"0.01","sum":"0.01"}]})"},
        {"void a line", "PUT", "/update", R"({"table":"t_order","data":{"id":"l1","mark_deleted":"1"}})"},
        {"reopen", "PUT", "/update", R"({"table":"d_order","data":{"id":"r1","closed":"0"}})"},
        {"change a payment", "PUT", "/update", R"({"table":"t_order_price_type","data":{"id":"p1","sum":"1"}})"},
        {"add a discount", "POST", "/addOrder",
         R"({"d_order":{"id":"r1"},"t_order_discount":[{"id":"d9","discount_amount":"5"}]})"},
    };
    // Still under the kitchen's token: being let in for cooking marks must not open the price, the
    // header, the payments or the discounts of the same order.
    for (const RouteWrite& s : sealed) {
      SCOPED_TRACE(s.name);
      EXPECT_EQ(send(s.method, QLatin1String(s.path), Json::parse(s.body)).json()["error"], "400");
    }
  }
  // The kitchen's part is over; the values checked from here on are those the fixture stored,
  // after both identities have tried.
  token = waiter;
  EXPECT_EQ(text("d_order", "r1", "closed"), QStringLiteral("1"));
  EXPECT_EQ(text("t_order", "l1", "price"), QStringLiteral("10"));
  EXPECT_NE(text("t_order", "l1", "mark_deleted"), QStringLiteral("1"));
  EXPECT_EQ(text("t_order_price_type", "p1", "sum"), QStringLiteral("12.50"));
  EXPECT_EQ(count("t_order_discount"), 0);
}

// The access-PIN dialog of a terminal: it types `pin` when first asked and
// is dismissed when asked again.
class TypingPinDialog : public AccessPinDialog {
 public:
  // Stands in for a person at the terminal. The PIN is fixed when the dialog is made, and the
  // prompt handed to askPin() is not looked at.
  explicit TypingPinDialog(QString pin) : pin_(std::move(pin)) {}
  QCoro::Task<std::optional<QString>> askPin(Prompt) override {
    // The counter goes up before the test, so the first call gives 1 and types the PIN, while the
    // second gives 2 and returns no value. Dismissed prompts are counted too, which lets a test
    // say exactly how often the gate asked.
    if (++asked > 1) co_return std::nullopt;
    co_return pin_;
  }
  void close() override {}
  int asked = 0;

 private:
  QString pin_;
};

// A terminal whose venue server is this local server writes under its
// workplace's token: the signed-in manager's own right to void does not
// spare the PIN, which the server must have checked moments before it takes
// the void of a paid order in the manager's name. A terminal of the back
// office alone goes on by the signed-in employee's right.
TEST_F(ClosedOrderRoutesTest, AVoidOfAPaidOrderThroughTheLocalServerAsksThePinTheServerChecks) {
  // The same string appears in three places: as the workplace's cookie_key, as the terminal's
  // token preference, and later as the token of the requests. That is what ties the PIN check and
  // the void to one workplace.
  static constexpr const char* kTill = "vv3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
  insert(QStringLiteral("t_workplace"),
         Json::array({Json{{"id", "14"}, {"login", "terrace"}, {"cookie_key", kTill}, {"mark_deleted", "0"}}}));
  insert(QStringLiteral("s_employee"),
         Json::array({Json{{"id", "41"}, {"name", "Manager"}, {"isuser", "1"}, {"mark_deleted", "0"},
                           {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("4141")))}}}));
  grantRights(QStringLiteral("41"), {QStringLiteral("pos.order.void_payment")});
  setPref(QStringLiteral("is_client_on"), QStringLiteral("true"));
  setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  // Points the terminal's own HTTP client at the server of this test. The resets follow once the
  // preferences are written, so the PIN check starts from them and not from a connection or lookup
  // kept from before.
  setPref(QStringLiteral("port"), QString::number(httpPort()));
  setPref(QStringLiteral("token"), QLatin1String(kTill));
  RemoteDB::resetForTests();
  RightsAccess::pinLookup().reset();
  // The manager signed in on the terminal long ago, holding the right.
  const bool held = ApplicationRights::posOrderVoidPayment.edit;
  // The rights are static and shared by the whole process, so the old value is saved and put back
  // at the end; left set, it would spill over into other tests.
  ApplicationRights::posOrderVoidPayment.edit = true;
  auto dialog = std::make_shared<TypingPinDialog>(QStringLiteral("4141"));
  AccessPinUtils gate;
  gate.setDialog(dialog);

  EXPECT_TRUE(run(gate.showAccessToFeatureDialog({&ApplicationRights::posOrderVoidPayment})));
  // The dialog was shown although the signed-in employee holds the right. Asking is needed here
  // because the server only knows the workplace and has to be told who stands behind the void.
  EXPECT_EQ(dialog->asked, 1);
  // From here the test's own requests go out as the till. The void of 12.50 passes because the
  // gate has just had PIN 4141 checked under this token, and employee 41 may void payments.
  token = QLatin1String(kTill);
  EXPECT_EQ(update(R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p9","sum":"-12.50","parentid":"p1"}]})")
                ["message"],
            "success");
  EXPECT_EQ(text("t_order_price_type", "p9", "sum"), "-12.50");

  setPref(QStringLiteral("is_client_on"), QStringLiteral("false"));
  setPref(QStringLiteral("is_server_on"), QStringLiteral("false"));
  EXPECT_TRUE(run(gate.showAccessToFeatureDialog({&ApplicationRights::posOrderVoidPayment})));
  // With neither the client nor the server role switched on, the gate opens on the signed-in right
  // alone. The count stays at 1; a second prompt would have been dismissed and would have shown up
  // here as 2.
  EXPECT_EQ(dialog->asked, 1);
  ApplicationRights::posOrderVoidPayment.edit = held;
  RightsAccess::pinLookup().reset();
}

}  // namespace

// A client terminal writes under its workplace's token: a refund it sends is
// made in the name of the employee whose PIN it had the server check last,
// with that employee's rights, and in nobody's without a PIN.
TEST_F(ClosedOrderRoutesTest, AWorkplacesRefundIsMadeInTheNameOfThePinItHadChecked) {
  // Stored as the cookie_key of workplace 3, which lets requests with this token through as that
  // workplace without a sign-in.
  static constexpr const char* kTill = "tt3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
  insert(QStringLiteral("t_workplace"),
         Json::array({Json{{"id", "3"}, {"login", "bar"}, {"cookie_key", kTill}, {"mark_deleted", "0"}}}));
  insert(QStringLiteral("s_employee"),
         Json::array({Json{{"id", "40"}, {"name", "Manager"}, {"isuser", "1"}, {"mark_deleted", "0"},
                           {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("4040")))}}}));
  grantRights(QStringLiteral("40"), {QStringLiteral("pos.order.refund_payment")});
  const QString waiter = token;
  const char* refund = R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p9","parentid":"p1","sum":"-12.50"}]})";
  // Asks the server whose PIN this is, under the current token. Besides the answer "one" or
  // "none", a match has a lasting effect: later writes with the same token are judged by that
  // employee's rights.
  const auto checkPin = [this](const char* pin) {
    return json::text(post(QStringLiteral("/employeeByPin"), Json{{"pin", pin}}).json(), "match");
  };
  const std::string refused = "Bad Request no right to change the closed order r1";

  token = QLatin1String(kTill);
  // The same refund is sent four times and only the PIN check before it changes: none, the
  // waiter's, a wrong one, the manager's. The first three are refused, so a workplace has no
  // rights of its own, and a PIN counts only for what its owner may do.
  EXPECT_EQ(update(refund)["message"], refused);
  EXPECT_EQ(checkPin("1234"), "one");  // the waiter, without the right
  EXPECT_EQ(update(refund)["message"], refused);
  EXPECT_EQ(checkPin("9999"), "none");  // a wrong PIN leaves the waiter's
  EXPECT_EQ(update(refund)["message"], refused);
  EXPECT_EQ(count("t_order_price_type"), 1);
  EXPECT_EQ(checkPin("4040"), "one");
  EXPECT_EQ(update(refund)["message"], "success");
  EXPECT_EQ(count("t_order_price_type"), 2);

  // Another workplace's PIN check vouches for nothing here, nor does the
  // till's for an employee's own token.
  token = waiter;
  // Sent with the waiter's own token straight after the manager's PIN was accepted at the till. It
  // is refused, so the check stays with the token it was made under.
  EXPECT_EQ(update(R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p10","sum":"-1"}]})")["message"], refused);
}

// A tip is adjusted on an order already paid: the tip rights let the tip of
// a payment change (with the card answer that took it) in the name of the
// PIN the till had checked, and nothing else of the payment.
TEST_F(ClosedOrderRoutesTest, TheTipOfAPaidPaymentChangesUnderTheTipRightAndNothingElseDoes) {
  static constexpr const char* kTill = "ww3vEjRWeJCrze8SNFZ4kAq83vEjRWeJCrze8SNFZ4k=|ZmVkY2JhOTg3NjU0MzIxMA==";
  insert(QStringLiteral("t_workplace"),
         Json::array({Json{{"id", "5"}, {"login", "patio"}, {"cookie_key", kTill}, {"mark_deleted", "0"}}}));
  insert(QStringLiteral("s_employee"),
         Json::array({Json{{"id", "42"}, {"name", "Server"}, {"isuser", "1"}, {"mark_deleted", "0"},
                           {"password", json::utf8(PinEncoding::encodePin(QStringLiteral("4242")))}}}));
  grantRights(QStringLiteral("42"), {QStringLiteral("pos.order.adjust_tips")});
  // Gives the payment a card answer to start from, so that the tests can tell the old answer A1
  // from the A2 that comes with the tip.
  exec(QStringLiteral("UPDATE t_order_price_type SET payment_data = '{\"ref\":\"A1\"}' WHERE id = 'p1'"));
  const auto checkPin = [this](const char* pin) {
    return json::text(post(QStringLiteral("/employeeByPin"), Json{{"pin", pin}}).json(), "match");
  };
  // Holds the three columns that may change together: the tip, its tip_id and the card answer. It
  // is sent twice in vain and once with success, always unchanged.
  const char* tipOnly =
      R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p1","tip_amount":"2","tip_id":"3","payment_data":"{\"ref\":\"A2\"}"}]})";
  const std::string refused = "Bad Request no right to change the closed order r1";
  token = QLatin1String(kTill);
  EXPECT_EQ(update(tipOnly)["message"], refused);  // no PIN checked
  EXPECT_EQ(checkPin("1234"), "one");              // the waiter, without the right
  EXPECT_EQ(update(tipOnly)["message"], refused);

  // The till, a client of this server, asks the PIN for the adjustment even
  // though the employee signed in there holds the right.
  setPref(QStringLiteral("is_client_on"), QStringLiteral("true"));
  setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  setPref(QStringLiteral("port"), QString::number(httpPort()));
  setPref(QStringLiteral("token"), QLatin1String(kTill));
  RemoteDB::resetForTests();
  RightsAccess::pinLookup().reset();
  const bool held = ApplicationRights::posOrderAdjustTips.edit;
  // Set for the same reason as in the void test: the signed-in right must not spare the PIN. It is
  // put back once the gate has answered.
  ApplicationRights::posOrderAdjustTips.edit = true;
  auto dialog = std::make_shared<TypingPinDialog>(QStringLiteral("4242"));
  AccessPinUtils gate;
  gate.setDialog(dialog);
  // The gate takes the place of checkPin() here: PIN 4242 is checked under the till's token, so
  // employee 42 replaces the waiter as the one the next writes are judged by.
  EXPECT_TRUE(run(gate.showAccessToFeatureDialog({&ApplicationRights::posOrderAdjustTips})));
  EXPECT_EQ(dialog->asked, 1);
  ApplicationRights::posOrderAdjustTips.edit = held;
  RightsAccess::pinLookup().reset();

  struct Case {
    const char* name;
    const char* body;
  };
  // Most of these carry a permitted tip along with something else, to show that one extra column
  // spoils the whole request. The card answer by itself is refused as well: it may change only
  // together with the tip it belongs to.
  const Case beyondTheTip[] = {
      {"the tip and the amount",
       R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p1","tip_amount":"2","sum":"10.50"}]})"},
      {"the tip and the payment type",
       R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p1","tip_amount":"2","pricetypeid":"9"}]})"},
      {"the card answer without a tip",
       R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p1","payment_data":"{\"ref\":\"B\"}"}]})"},
      {"a new payment", R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p9","sum":"0","tip_amount":"2"}]})"},
      {"the tip and the order's total",
       R"({"d_order":{"id":"r1","totalsum":"14.50"},"t_order_price_type":[{"id":"p1","tip_amount":"2"}]})"},
  };
  for (const Case& c : beyondTheTip) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(update(c.body)["error"], "400");
    EXPECT_EQ(text("t_order_price_type", "p1", "sum"), QStringLiteral("12.50"));
    // The tip was never set on p1, so the column may be empty or hold some form of zero; either
    // means that nothing was written.
    EXPECT_TRUE(text("t_order_price_type", "p1", "tip_amount").isEmpty() ||
                text("t_order_price_type", "p1", "tip_amount").toDouble() == 0.0);
    EXPECT_EQ(text("t_order_price_type", "p1", "payment_data"), QStringLiteral("{\"ref\":\"A1\"}"));
    EXPECT_EQ(text("d_order", "r1", "totalsum"), QStringLiteral("12.50"));
    EXPECT_EQ(count("t_order_price_type"), 1);
  }

  // Accepted at last, unchanged since its two refusals. The refused cases in between did not use
  // up the PIN check.
  EXPECT_EQ(update(tipOnly)["message"], "success");
  EXPECT_EQ(text("t_order_price_type", "p1", "tip_amount").toDouble(), 2.0);
  EXPECT_EQ(text("t_order_price_type", "p1", "tip_id"), QStringLiteral("3"));
  EXPECT_EQ(text("t_order_price_type", "p1", "payment_data"), QStringLiteral("{\"ref\":\"A2\"}"));
  EXPECT_EQ(text("t_order_price_type", "p1", "sum"), QStringLiteral("12.50"));
  // The table route keeps the same rule.
  EXPECT_EQ(send("PUT", QStringLiteral("/update"),
                 asRead(Json::parse(R"({"table":"t_order_price_type","data":{"id":"p1","tip_amount":"1.5"}})")))
                .json()["message"],
            "success");
  // Compared as a number, because the text form of a stored amount is not what matters here.
  EXPECT_EQ(text("t_order_price_type", "p1", "tip_amount").toDouble(), 1.5);
  EXPECT_EQ(send("PUT", QStringLiteral("/update"),
                 Json::parse(R"({"table":"t_order_price_type","data":{"id":"p1","tip_amount":"1","sum":"1"}})"))
                .json()["error"],
            "400");
}

// Merging tables after a guest paid part: the target order takes the
// source's payments under their ids (a card payment's later void finds them
// there), and the source closes as merged. Payments never leave a paid
// order, nor join one, this way.
TEST_F(ClosedOrderRoutesTest, MergedTablesTakeThePaymentsOfTheOpenOrderAlong) {
  // An open order of 4 with 2 already paid by card: the state of a table whose guest has paid a
  // part before the tables are joined.
  ASSERT_EQ(post(QStringLiteral("/addOrder"), Json::parse(R"({
    "d_order": {"id":"o3","guid":"g-o3","closed":"0","totalsum":"4"},
    "t_order": [{"id":"n1","itemid":"i3","quantity":"1","price":"4","sum":"4","salesum":"4"}],
    "t_order_price_type": [{"id":"p3","sum":"2","payment_data":"{\"ref\":\"C3\"}"}]})"))
                .json()["message"],
            "success");

  // The target's total goes from 4 to 8 with the line taken over. The line arrives as a new row,
  // n1-o2, while the payment keeps its id p3 and asks for the move by naming orderid o2 itself.
  EXPECT_EQ(update(R"({"d_order":{"id":"o2","totalsum":"8"},
    "t_order":[{"id":"n1-o2","itemid":"i3","quantity":"1","price":"4","sum":"4","salesum":"4"}],
    "t_order_price_type":[{"id":"p3","orderid":"o2","sum":"2","payment_data":"{\"ref\":\"C3\"}"}]})")["message"],
            "success");
  EXPECT_EQ(text("t_order_price_type", "p3", "orderid"), QStringLiteral("o2"));
  EXPECT_EQ(text("t_order_price_type", "p3", "sum").toDouble(), 2.0);
  EXPECT_EQ(text("t_order_price_type", "p3", "payment_data"), QStringLiteral("{\"ref\":\"C3\"}"));
  // The source keeps its line n1 but with quantity and sums at 0, so the dish is not counted in
  // both orders. Its closed value of -1 sets it apart from a paid order, which has 1.
  EXPECT_EQ(update(R"({"d_order":{"id":"o3","closed":"-1","totalsum":"0"},
    "t_order":[{"id":"n1","quantity":"0","sum":"0","salesum":"0"}]})")["message"],
            "success");
  EXPECT_EQ(text("d_order", "o3", "closed"), QStringLiteral("-1"));

  struct Case {
    const char* name;
    const char* body;
    const char* payment;
    const char* owner;
  };
  // Both bodies name nothing but the payment's id and its new order, so the move alone is what
  // gets refused. By now p3 belongs to o2, which is why that is the owner expected in the second
  // case.
  const Case stays[] = {
      {"out of a paid order", R"({"d_order":{"id":"o2"},"t_order_price_type":[{"id":"p1","orderid":"o2"}]})", "p1",
       "r1"},
      {"into a paid order", R"({"d_order":{"id":"r1"},"t_order_price_type":[{"id":"p3","orderid":"r1"}]})", "p3",
       "o2"},
  };
  for (const Case& c : stays) {
    SCOPED_TRACE(c.name);
    const Json reply = update(c.body);
    EXPECT_EQ(reply["error"], "400") << reply.dump();
    EXPECT_EQ(text("t_order_price_type", c.payment, "orderid"), QLatin1String(c.owner));
  }
  EXPECT_EQ(text("d_order", "r1", "totalsum"), QStringLiteral("12.50"));
}
