// The order records as the server receives and stores them: every form is
// checked in the body that the simulated back office recorded, and read back.

#include <gtest/gtest.h>

#include "data/sources/remote/orders_remote_source_impl.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "data/repositories/orders_repository.h"
#include "data/sources/local/orders_local_source_impl.h"
#include "data/models/order_wire_keys.h"
#include "support/orders_back_office_fixture.h"

namespace {

// Builds a tax row whose only varying parts are its id and the line it points to. The order id is
// the same in every row, and the tests here compare only keys, line references and amounts. A
// lineId of "0" marks a tax of the order as a whole.
TOrderTax lineTax(const QString& id, const QString& lineId) {
  TOrderTax tax;
  tax.id = id;
  tax.d_order_id = QStringLiteral("5001");
  tax.t_order_id = lineId;
  tax.tax_id = QStringLiteral("2");
  tax.tax_amount = 1.25;
  tax.tax_percent = 10;
  tax.included = QStringLiteral("0");
  tax.mark_deleted = QStringLiteral("0");
  tax.dt = QStringLiteral("now()");
  return tax;
}

// Gives the wire tests a source bound to the simulated server, and a way to look at the raw body
// of the latest request to an endpoint.
class OrdersWireTest : public OrdersBackOfficeTest {
 protected:
  // Returns a copy of the last body, or a null value if the endpoint was never called, so a
  // missing request shows up as a failed comparison. Tests that iterate over it first store it in
  // a local, because a reference into the temporary would not outlive the expression.
  Json lastBody(const char* endpoint) {
    const auto requests = server.requestsTo(QStringLiteral("/api/v1.9/") + QLatin1String(endpoint));
    return requests.isEmpty() ? Json() : requests.last().json();
  }

  // Takes the arguments by value: a test that passes its own variable keeps it intact and can
  // reuse its lines for a later update.
  Outcome<AOrder> add(AddOrderArgs args) { return run(source.addOrder(std::move(args))); }

  OrdersRemoteSourceImpl source;
};

TEST_F(OrdersWireTest, HeaderFormAsSentStoredAndCheckedByKind) {
  struct Case {
    DOrderType kind;
    int code;
  };
  const Case cases[] = {{DOrderType::tableService, 1}, {DOrderType::quickOrder, 2}, {DOrderType::togo, 3},
                        {DOrderType::pickUp, 4},       {DOrderType::delivery, 5},   {DOrderType::kiosk, 6}};
  // Gives each kind its own order id, 5100 to 5105, because the simulated server refuses an id it
  // already has.
  int n = 0;
  for (const Case& c : cases) {
    const QString id = QString::number(5100 + n++);
    AddOrderArgs args;
    args.dOrder = newHeader(id, c.kind);
    // Zero percent and a sum of 1.5 are set side by side on purpose: below, the zero must go out
    // as null while the non-zero sum goes out as a number.
    args.dOrder.discountpercent = 0;
    args.dOrder.discountsum = 1.5;
    args.dOrder.guestcount = 3;
    const Outcome<AOrder> stored = add(args);
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();

    // The sent form is compared with the key list, so adding, dropping or renaming a header field
    // has to be matched in kHeaderKeys.
    const Json sent = lastBody("addOrder")["d_order"];
    EXPECT_EQ(keysOf(sent), kHeaderKeys);
    // The kind goes out as a number; the text "1" would not equal Json(1). The server stores it as
    // text, so the reader has to accept both forms.
    EXPECT_EQ(sent["order_type"], Json(c.code));
    // The JSON type matters as well as the value: a count must be a whole number and a sum a
    // floating one, even when the sum has no fraction.
    EXPECT_TRUE(sent["guestcount"].is_number_integer());
    EXPECT_TRUE(sent["totalsum"].is_number_float());
    EXPECT_TRUE(sent["discountpercent"].is_null());
    EXPECT_EQ(sent["discountsum"], Json(1.5));
    // 36 characters is a UUID written with its four hyphens and without braces.
    EXPECT_EQ(sent["guid"].get<std::string>().size(), 36u);
    // The server keeps the kind as text; it reads back as the same kind.
    EXPECT_EQ(orders().order(id)["d_order"]["order_type"], std::to_string(c.code));
    EXPECT_EQ(stored.value->dOrder.order_type, c.kind);
    EXPECT_EQ(stored.value->dOrder.guid.toStdString(), sent["guid"].get<std::string>());
    // Works as an exact comparison because the test clock stands still unless a test advances it.
    EXPECT_EQ(stored.value->dOrder.creationdt, BackOfficeAccount::now());
    // The order-math check gets the 31-key form, "svcdiscountsum" last.
    ASSERT_FALSE(mathChecks.empty());
    // The list is extended at the end because position counts: the extra key must follow all
    // header keys. It belongs to the math check only and must not appear in the form sent to the
    // server.
    std::vector<std::string> withCheck = kHeaderKeys;
    withCheck.push_back("svcdiscountsum");
    EXPECT_EQ(keysOf(mathChecks.back().header), withCheck);
  }
}

// Follows the tax reference of a line through sending, storing and reading back. Stored lines and
// lines that have no id yet use different forms, and a mix-up would detach a tax from its line.
TEST_F(OrdersWireTest, LineFormsAndTheirTaxesAsSent) {
  struct Case {
    QString lineId;
    QString taxLine;  // t_order_id of its tax before sending
    std::vector<std::string> keys;
    std::vector<std::string> taxKeys;
    QString sentTaxLine;
  };
  // A line that has an id carries it as the first key, ahead of the keys shared with the form
  // without an id.
  std::vector<std::string> withId = {"id"};
  withId.insert(withId.end(), kLineKeys.begin(), kLineKeys.end());
  // An empty reference and a wrong one, "999", are both replaced by the id of the line the tax
  // sits on. "0" is kept, since it stands for the whole order. A line without an id has nothing to
  // refer to, so its tax uses the pending form with an empty reference.
  const Case cases[] = {
      {QStringLiteral("7001"), QStringLiteral(""), withId, kStoredTaxKeys, QStringLiteral("7001")},
      {QStringLiteral("7002"), QStringLiteral("999"), withId, kStoredTaxKeys, QStringLiteral("7002")},
      {QStringLiteral("7003"), QStringLiteral("0"), withId, kStoredTaxKeys, QStringLiteral("0")},
      {QString(), QStringLiteral("999"), kLineKeys, kPendingTaxKeys, QString()},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString orderId = QString::number(5200 + n++);
    AddOrderArgs args;
    args.dOrder = newHeader(orderId);
    TOrder line = newLine(c.lineId, orderId);
    // n has already been raised, so order 5200 gets tax 881, order 5201 gets 882, and so on; no
    // tax id is used twice.
    line.t_order_tax.push_back(lineTax(QStringLiteral("88%1").arg(n), c.taxLine));
    args.tOrders.push_back(line);
    const Outcome<AOrder> stored = add(args);
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();

    const Json sent = lastBody("addOrder")["t_order"][0];
    EXPECT_EQ(keysOf(sent), c.keys) << n;
    const Json tax = sent["t_order_tax"][0];
    EXPECT_EQ(keysOf(tax), c.taxKeys) << n;
    // The two forms name the line under different keys, so the key to read follows from the
    // expected form.
    const char* lineKey = c.taxKeys == kStoredTaxKeys ? "t_order_id" : "tf_request_id";
    EXPECT_EQ(tax[lineKey], c.sentTaxLine.toStdString()) << n;

    // Read back: the line with its tax, the tax tied to the stored line.
    ASSERT_EQ(stored.value->tOrders.size(), 1u);
    const TOrder& back = stored.value->tOrders.front();
    // For the line sent without an id the server chooses one, which the test cannot know
    // beforehand; its tax is checked against back.id further down.
    if (!c.lineId.isEmpty()) {
      EXPECT_EQ(back.id, c.lineId);
    }
    EXPECT_EQ(back.orderid, orderId);
    EXPECT_EQ(back.name, "Soup");
    EXPECT_DOUBLE_EQ(back.price, 12.5);
    // Although this tax was sent inside the line, its reference "0" makes the reader file it under
    // the order's taxes, so looking for it on the line would find nothing.
    if (c.sentTaxLine == QLatin1String("0")) {
      EXPECT_TRUE(back.t_order_tax.empty());  // the order's own tax, not the line's
      EXPECT_EQ(stored.value->tOrderTaxes.front().t_order_id, "0");
    } else {
      ASSERT_EQ(back.t_order_tax.size(), 1u) << n;
      // For the pending line this is the important check: it went out with an empty reference and
      // comes back tied to the id that the server assigned.
      EXPECT_EQ(back.t_order_tax.front().t_order_id, back.id);
      EXPECT_DOUBLE_EQ(back.t_order_tax.front().tax_amount, 1.25);
    }
  }
}

// Marking lines as printed sends three fields for each line and relies on the server to merge them
// into the stored line by id.
TEST_F(OrdersWireTest, PrintedLinesGoInAChangeSetAndAreStored) {
  AddOrderArgs args;
  args.dOrder = newHeader(QStringLiteral("5300"));
  args.tOrders = {newLine(QStringLiteral("7301"), QStringLiteral("5300")),
                  newLine(QStringLiteral("7302"), QStringLiteral("5300"), QStringLiteral("Tea"))};
  ASSERT_FALSE(add(args).isFailure());

  UpdateOrderArgs update;
  update.orderId = QStringLiteral("5300");
  update.stampLastAction = true;
  std::vector<Json> printed;
  // Loops over copies, so the original lines keep their printed state and only the change set
  // carries the new values.
  for (TOrder line : args.tOrders) {
    line.printed = 1;
    line.print_priority = 2;
    printed.push_back(line.toJsonPrinted());
  }
  update.tOrderMaps = printed;
  // Goes through the same changeSet() that the update use case offers, so the test covers how the
  // change set is built as well as how it is sent.
  const std::optional<AOrder> saved = run(source.updateOrder(UpdateRemoteOrder::changeSet(update), false)).value;
  ASSERT_TRUE(saved.has_value());

  const Json sent = lastBody("updateOrder");
  EXPECT_EQ(keysOf(sent), (std::vector<std::string>{"d_order", "t_order"}));
  // No full header was given, so only the id and the requested time stamp go out. Any further key
  // would overwrite a header field that the caller never meant to change.
  EXPECT_EQ(keysOf(sent["d_order"]), (std::vector<std::string>{"id", "last_action_dt"}));
  EXPECT_EQ(sent["d_order"]["last_action_dt"], "now()");
  // Both lines must use the short form. A full line here would write back its other fields too,
  // such as name and price.
  for (const Json& line : sent["t_order"]) {
    EXPECT_EQ(keysOf(line), (std::vector<std::string>{"id", "printed", "print_priority"}));
  }
  ASSERT_EQ(saved->tOrders.size(), 2u);
  for (const TOrder& line : saved->tOrders) {
    EXPECT_EQ(line.printed, 1);
    EXPECT_EQ(line.print_priority, 2);
    EXPECT_FALSE(line.name.isEmpty());  // the rest of the line is untouched
  }
  // The text "now()" is resolved by the server, so the stored time is the server's and not that of
  // the device.
  EXPECT_EQ(saved->dOrder.last_action_dt, BackOfficeAccount::now());
}

TEST_F(OrdersWireTest, PaymentRowsKeepTheirTimeOnceStored) {
  AddOrderArgs args;
  args.dOrder = newHeader(QStringLiteral("5400"));
  // No time is set on this payment, which is what makes it a new one: the missing time goes out as
  // "now()".
  TOrderPriceType cash;
  cash.id = QStringLiteral("6401");
  cash.pricetypeid = QStringLiteral("1");
  cash.sum = 12.5;
  args.tOrderPriceTypes.push_back(cash);
  const Outcome<AOrder> stored = add(args);
  ASSERT_FALSE(stored.isFailure());

  const Json sent = lastBody("addOrder")["t_order_price_type"][0];
  EXPECT_EQ(keysOf(sent), (std::vector<std::string>{"id", "pricetypeid", "sum", "discount_id", "payment_device_id", "dt"}));
  EXPECT_EQ(sent["dt"], "now()");  // a new payment is stamped by the server
  EXPECT_EQ(sent["sum"], Json(12.5));
  ASSERT_EQ(stored.value->tOrderPriceTypes.size(), 1u);
  const TOrderPriceType back = stored.value->tOrderPriceTypes.front();
  // Taken before the clock moves on by a minute. If the later write stamped the payment anew, the
  // two times would differ by 60 seconds.
  const QString paidAt = BackOfficeAccount::now();
  EXPECT_EQ(back.dtString(), paidAt);

  // Later writes of the stored payment keep the time it was paid at.
  clock->advance(60'000);
  // Writes back the header and payments exactly as they were read, as a caller does that changes
  // something else in the order.
  UpdateOrderArgs update;
  update.dOrder = stored.value->dOrder;
  update.tOrderPriceTypes = stored.value->tOrderPriceTypes;
  const std::optional<AOrder> saved = run(source.updateOrder(UpdateRemoteOrder::changeSet(update), false)).value;
  ASSERT_TRUE(saved.has_value());
  // The time is sent as the stored text and not as "now()". The line after it checks that the
  // server kept it too.
  EXPECT_EQ(lastBody("updateOrder")["t_order_price_type"][0]["dt"], paidAt.toStdString());
  EXPECT_EQ(saved->tOrderPriceTypes.front().dtString(), paidAt);
  // The header is written with the guid it was created with.
  EXPECT_EQ(lastBody("updateOrder")["d_order"]["guid"], lastBody("addOrder")["d_order"]["guid"]);
}

TEST_F(OrdersWireTest, OrderLevelRowsAndTheirKeys) {
  AddOrderArgs args;
  args.dOrder = newHeader(QStringLiteral("5500"), DOrderType::delivery);
  // The line reference "0" ties the tax to the order and not to a line; the discount below uses
  // the same convention.
  args.taxes = std::vector<TOrderTax>{lineTax(QStringLiteral("8501"), QStringLiteral("0"))};
  TOrderDiscounts discount;
  discount.id = QStringLiteral("8601");
  discount.d_order_id = QStringLiteral("5500");
  discount.t_order_id = QStringLiteral("0");
  discount.discount_amount = 2;
  discount.mark_deleted = QStringLiteral("0");
  args.tOrderDiscounts = std::vector<TOrderDiscounts>{discount};
  RTableDetail exempt;
  exempt.id = QStringLiteral("8701");
  exempt.table_name = QStringLiteral("d_order");
  exempt.table_row_id = QStringLiteral("5500");
  exempt.key_name = QStringLiteral("tax_exempt");
  exempt.key_value = QStringLiteral("{}");
  exempt.mark_deleted = QStringLiteral("0");
  // These rows are handed over as ready JSON and go out unchanged under "r_table_details", so the
  // caller is responsible for their form.
  args.changePriceCauseData = std::vector<Json>{exempt.toJson()};
  // Starts from a partial object with two keys, so parsing must cope with missing ones; the
  // remaining fields are set afterwards.
  DOrderDelivery delivery = DOrderDelivery::fromJson(Json{{"d_order_id", "5500"}, {"client_id", "4"}});
  delivery.delivery_sum = QStringLiteral("3.5");
  delivery.adress = QStringLiteral("12 Harbour Street");
  args.dOrderDelivery = delivery;
  const Outcome<AOrder> stored = add(args);
  ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();

  const Json sent = lastBody("addOrder");
  // No lines and no payments: their keys are left out.
  EXPECT_EQ(keysOf(sent), (std::vector<std::string>{"d_order", "r_table_details", "t_order_tax", "t_order_discount",
                                                    "d_order_delivery"}));
  EXPECT_EQ(keysOf(sent["t_order_tax"][0]), kStoredTaxKeys);
  EXPECT_EQ(keysOf(sent["t_order_discount"][0]),
            (std::vector<std::string>{"id", "guid", "idout", "idlink", "parentid", "isgroup", "d_order_id", "t_order_id",
                                      "discount_amount", "discount_percent", "discount_id", "comment", "dt", "dtedit",
                                      "mark_deleted"}));
  EXPECT_EQ(sent["r_table_details"][0], exempt.toJson());
  // The delivery record goes out in full, with 25 keys, although only a few of its fields were
  // given a value.
  EXPECT_EQ(sent["d_order_delivery"].size(), 25u);

  const AOrder& back = *stored.value;
  ASSERT_EQ(back.tOrderTaxes.size(), 1u);
  EXPECT_EQ(back.tOrderTaxes.front().t_order_id, "0");
  ASSERT_EQ(back.tOrderDiscounts.size(), 1u);
  EXPECT_DOUBLE_EQ(back.tOrderDiscounts.front().discount_amount, 2);
  ASSERT_EQ(back.rTableDetails.size(), 1u);
  EXPECT_EQ(back.rTableDetails.front().key_name, "tax_exempt");
  ASSERT_TRUE(back.dOrderDelivery.has_value());
  EXPECT_EQ(back.dOrderDelivery->delivery_sum, "3.5");
  EXPECT_EQ(back.dOrderDelivery->adress, "12 Harbour Street");
  ASSERT_FALSE(mathChecks.empty());
  // The flag follows from the detail row with the key "tax_exempt". Its value is just "{}", so the
  // row being there is enough.
  EXPECT_TRUE(mathChecks.back().isTaxExempt);

  // An empty list of detail rows is still sent; an absent one is not.
  AddOrderArgs empty;
  empty.dOrder = newHeader(QStringLiteral("5501"));
  // An engaged optional that holds no rows, as opposed to one never set. The first is sent as [],
  // the second leaves the key out, and code that tests only for emptiness would lose that
  // difference.
  empty.changePriceCauseData = std::vector<Json>();
  ASSERT_FALSE(add(empty).isFailure());
  EXPECT_EQ(lastBody("addOrder")["r_table_details"], Json::array());
  AddOrderArgs none;
  none.dOrder = newHeader(QStringLiteral("5502"));
  ASSERT_FALSE(add(none).isFailure());
  EXPECT_FALSE(lastBody("addOrder").contains("r_table_details"));
  // Creating leaves out the lines key when there are no lines, unlike the change set of an update,
  // which always has it.
  EXPECT_FALSE(lastBody("addOrder").contains("t_order"));
}

TEST_F(OrdersWireTest, ChangeSetAlwaysCarriesLinesAndModifiersFollowAllLines) {
  AddOrderArgs args;
  args.dOrder = newHeader(QStringLiteral("5600"));
  ASSERT_FALSE(add(args).isFailure());

  // Starts without any lines and is extended step by step below, so each later change set still
  // carries what was set before.
  UpdateOrderArgs update;
  update.orderId = QStringLiteral("5600");
  update.resetLastAction = true;
  update.employeeid = QStringLiteral("2");
  // The key is present even though no lines were given. The reset travels as an explicit null,
  // since leaving "last_action_dt" out would not tell the server to clear it.
  EXPECT_EQ(UpdateRemoteOrder::changeSet(update)["t_order"], Json::array());
  EXPECT_TRUE(UpdateRemoteOrder::changeSet(update)["d_order"]["last_action_dt"].is_null());

  TOrder soup = newLine(QStringLiteral("7601"), QStringLiteral("5600"));
  // Modifiers are lines themselves, nested under the line they belong to in memory but sent flat,
  // next to it, in the same list.
  soup.modifiers.push_back(newLine(QStringLiteral("7611"), QStringLiteral("5600"), QStringLiteral("Croutons")));
  TOrder tea = newLine(QStringLiteral("7602"), QStringLiteral("5600"), QStringLiteral("Tea"));
  tea.modifiers.push_back(newLine(QStringLiteral("7621"), QStringLiteral("5600"), QStringLiteral("Lemon")));
  update.tOrders = std::vector<TOrder>{soup, tea};
  const std::optional<AOrder> saved = run(source.updateOrder(UpdateRemoteOrder::changeSet(update), false)).value;
  ASSERT_TRUE(saved.has_value());
  QStringList sentIds;
  // Kept in a local, because the loop below refers to elements inside it.
  const Json sent = lastBody("updateOrder");
  for (const Json& line : sent["t_order"]) sentIds << QString::fromStdString(line["id"].get<std::string>());
  // First both lines, then their modifiers: 7601, 7602, 7611, 7621. Placing each modifier straight
  // after its own line would give 7601, 7611, 7602, 7621 and fail.
  EXPECT_EQ(sentIds, (QStringList{"7601", "7602", "7611", "7621"}));
  // Two lines and two modifiers: the server stores the modifiers as lines of their own, so they
  // come back counted among tOrders.
  EXPECT_EQ(saved->tOrders.size(), 4u);
  EXPECT_EQ(saved->dOrder.employeeid, "2");
  EXPECT_EQ(orders().order("5600")["d_order"]["last_action_dt"], Json());  // reset on the server
  EXPECT_EQ(saved->dOrder.last_action_dt, "null");                        // read back as text

  // Cooking-status changes replace the lines.
  update.cookingStatuses = std::vector<CookingStatus>{CookingStatus{QStringLiteral("9601"), QStringLiteral("7601"), 2}};
  // The update still holds soup and tea, yet only one entry comes out. As soon as cooking statuses
  // are present they take the place of the lines, so line edits and status changes need separate
  // updates.
  const Json cooking = UpdateRemoteOrder::changeSet(update)["t_order"];
  ASSERT_EQ(cooking.size(), 1u);
  EXPECT_EQ(keysOf(cooking[0]), (std::vector<std::string>{"id", "t_order_cookingtime"}));
  // The order id is filled in from the update and the line id from the status, so a CookingStatus
  // needs to name only its own id, its line and the new state.
  EXPECT_EQ(cooking[0]["t_order_cookingtime"][0],
            (Json{{"id", "9601"}, {"d_order_id", "5600"}, {"t_order_id", "7601"}, {"cooking_status", 2}}));
  const std::optional<AOrder> cooked = run(source.updateOrder(UpdateRemoteOrder::changeSet(update), false)).value;
  ASSERT_TRUE(cooked.has_value());
  // The first line is 7601, the one the status was sent for. The list is optional, so it has to be
  // checked before its first element is read.
  ASSERT_TRUE(cooked->tOrders.front().t_order_cookingtime.has_value());
  EXPECT_EQ(cooked->tOrders.front().t_order_cookingtime->front().cooking_status, 2);
}

}  // namespace
