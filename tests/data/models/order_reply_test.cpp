/*
 * Reads one order reply by two routes and requires the same result: the bytes go straight through
 * OrderReply, and the decoded Json goes entry by entry through OrderReader::read. Orders from both
 * routes are flattened into lists of text lines, so one EXPECT_EQ covers nested records and prints
 * the fields that differ. Bodies the byte route declines must come back as an empty optional or
 * false, which differs from a reply that was read and holds no orders. The order-data checker is
 * one shared instance, so tests that count or look up its lines clear it before each read they
 * measure and again when they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/checks/system_data_checker.h"
#include "data/models/order_reader.h"
#include "data/models/order_reply.h"

namespace {

// Every field the order readers fill, as "record.field=value" lines, so that
// a difference names its field.
class Described {
 public:
  // The other overloads end here, so the line format is decided in one place. Lines keep the order
  // of the calls, which makes position part of the comparison.
  void put(const std::string& field, const QString& value) {
    lines_.push_back(field + "=" + value.toStdString());
  }
  void put(const std::string& field, const std::optional<QString>& value) {
    put(field, value ? QStringLiteral("'") + *value + QStringLiteral("'") : QStringLiteral("<none>"));
  }
  // 17 significant digits are enough to tell any two different doubles apart, so no tolerance is
  // hidden in the comparison. The sign is marked separately because -0.0 == 0.0 holds numerically;
  // -12.5 comes out as "-12.5 (negative)".
  void put(const std::string& field, double value) {
    put(field,
        QString::number(value, 'g', 17) + (std::signbit(value) ? QStringLiteral(" (negative)") : QString()));
  }
  void put(const std::string& field, const std::optional<double>& value) {
    if (value)
      put(field, *value);
    else
      put(field, QStringLiteral("<none>"));
  }
  void put(const std::string& field, qint64 value) { put(field, QString::number(value)); }
  void put(const std::string& field, const std::optional<QDateTime>& value) {
    put(field, value ? value->toString(Qt::ISODateWithMs) : QStringLiteral("<none>"));
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Relies on two names in the calling scope: d, the collector, and prefix, the record's path. With
// prefix "order0.line0.tax0", PUT(t, tax_id) writes "order0.line0.tax0.tax_id=5". A field added to
// a record has to be added to its list below as well, otherwise a difference in it goes unnoticed.
#define PUT(record, field) d.put(std::string(prefix) + "." #field, record.field)

// Serves the taxes of a line and those of the order itself; the prefix tells them apart. It must
// stay above the TOrder overload, which calls it.
void describe(Described& d, const std::string& prefix, const TOrderTax& t) {
  PUT(t, name);
  PUT(t, id);
  PUT(t, idlink);
  PUT(t, d_order_id);
  PUT(t, t_order_id);
  PUT(t, tax_id);
  PUT(t, tax_amount);
  PUT(t, tax_percent);
  PUT(t, included);
  PUT(t, dt);
  PUT(t, mark_deleted);
  PUT(t, src_tax_fee_id);
  PUT(t, fee_amount);
  PUT(t, fee_percent);
}

// Used for discounts on a line and on the whole order, and declared before the TOrder overload for
// the same reason as the tax one.
void describe(Described& d, const std::string& prefix, const TOrderDiscounts& x) {
  PUT(x, id);
  PUT(x, guid);
  PUT(x, idout);
  PUT(x, idlink);
  PUT(x, parentid);
  PUT(x, isgroup);
  PUT(x, d_order_id);
  PUT(x, t_order_id);
  PUT(x, discount_amount);
  PUT(x, discount_percent);
  PUT(x, discount_id);
  PUT(x, comment);
  PUT(x, dt);
  PUT(x, dtedit);
  PUT(x, mark_deleted);
}

// Writes the line's own fields first and then its nested taxes, cooking times and discounts, each
// under a numbered path such as "order0.line1.discount0".
void describe(Described& d, const std::string& prefix, const TOrder& l) {
  PUT(l, id);
  PUT(l, idlink);
  PUT(l, parentid);
  PUT(l, name);
  PUT(l, label);
  PUT(l, orderid);
  PUT(l, refuse_id);
  PUT(l, note);
  PUT(l, itemid);
  PUT(l, quantity);
  PUT(l, unit_quantity);
  PUT(l, dt);
  PUT(l, printerid);
  PUT(l, printed);
  PUT(l, print_priority);
  PUT(l, mark_deleted);
  PUT(l, employeeid);
  PUT(l, discountid);
  PUT(l, measure_id);
  PUT(l, price);
  PUT(l, sum);
  PUT(l, servicepercent);
  PUT(l, servicesum);
  PUT(l, discountpercent);
  PUT(l, discountamount);
  PUT(l, discountsum);
  PUT(l, salesum);
  PUT(l, isgroup);
  PUT(l, cooking_priority);
  // No count is written for taxes. A missing or extra tax still shows, because every tax adds its
  // fixed set of lines and the lists then differ.
  for (size_t i = 0; i < l.t_order_tax.size(); ++i)
    describe(d, prefix + ".tax" + std::to_string(i), l.t_order_tax[i]);
  // -1 stands for an absent list and 0 for a list that is present but empty, a difference the two
  // readers must agree on. The qint64 casts are required: a size_t converts equally well to double
  // and to qint64, so an uncast call would be ambiguous.
  d.put(prefix + ".cooking", l.t_order_cookingtime ? qint64(l.t_order_cookingtime->size()) : qint64(-1));
  if (l.t_order_cookingtime) {
    for (size_t i = 0; i < l.t_order_cookingtime->size(); ++i) {
      const TOrderCookingTime& c = (*l.t_order_cookingtime)[i];
      // These fields are put by hand because PUT reads the variable named prefix, which here still
      // holds the path of the line.
      const std::string p = prefix + ".cooking" + std::to_string(i);
      d.put(p + ".id", c.id);
      d.put(p + ".d_order_id", c.d_order_id);
      d.put(p + ".t_order_id", c.t_order_id);
      d.put(p + ".cooking_status", c.cooking_status);
      d.put(p + ".dt", c.dt);
      d.put(p + ".mark_deleted", c.mark_deleted);
    }
  }
  // Same convention as for cooking times: in the sample reply the second line has
  // "t_order_discount": [], while its third line has no such key.
  d.put(prefix + ".discounts", l.t_order_discount ? qint64(l.t_order_discount->size()) : qint64(-1));
  if (l.t_order_discount) {
    for (size_t i = 0; i < l.t_order_discount->size(); ++i)
      describe(d, prefix + ".discount" + std::to_string(i), (*l.t_order_discount)[i]);
  }
}

// The order count comes first, so an empty result is the single line "orders=0" and a lost order
// shows at the very top. Orders are numbered by position, which makes a swapped order a difference
// too.
std::vector<std::string> described(const std::vector<AOrder>& orders) {
  Described d;
  d.put("orders", qint64(orders.size()));
  for (size_t n = 0; n < orders.size(); ++n) {
    const AOrder& a = orders[n];
    const std::string prefix = "order" + std::to_string(n);
    {
      const DOrder& o = a.dOrder;
      // Shadows the outer prefix on purpose, so that PUT picks up the longer path inside this
      // block. The payment, detail and delivery blocks below do the same.
      const std::string prefix = "order" + std::to_string(n) + ".d_order";
      PUT(o, id);
      PUT(o, guid);
      PUT(o, idlink);
      PUT(o, clientid);
      PUT(o, employeeid);
      PUT(o, idautomated_point);
      PUT(o, wpid);
      PUT(o, objectid);
      PUT(o, paymentid);
      PUT(o, changeid);
      PUT(o, guestcount);
      PUT(o, creationdt);
      PUT(o, dtclose);
      PUT(o, idout);
      PUT(o, conducted);
      PUT(o, closed);
      PUT(o, note);
      PUT(o, printed);
      PUT(o, totalsum);
      PUT(o, subtotal);
      PUT(o, servicepercent);
      PUT(o, servicesum);
      PUT(o, discountpercent);
      PUT(o, discountamount);
      PUT(o, discountsum);
      PUT(o, discountid);
      PUT(o, last_action_dt);
      PUT(o, parentid);
      PUT(o, mark_deleted);
      // There is no put for the enum, so it is written as its numeric code.
      d.put(prefix + ".order_type", qint64(DOrderTypes::code(o.order_type)));
    }
    for (size_t i = 0; i < a.tOrders.size(); ++i)
      describe(d, prefix + ".line" + std::to_string(i), a.tOrders[i]);
    for (size_t i = 0; i < a.tOrderTaxes.size(); ++i)
      describe(d, prefix + ".tax" + std::to_string(i), a.tOrderTaxes[i]);
    for (size_t i = 0; i < a.tOrderDiscounts.size(); ++i)
      describe(d, prefix + ".discount" + std::to_string(i), a.tOrderDiscounts[i]);
    for (size_t i = 0; i < a.tOrderPriceTypes.size(); ++i) {
      const TOrderPriceType& p = a.tOrderPriceTypes[i];
      const std::string prefix = "order" + std::to_string(n) + ".payment" + std::to_string(i);
      PUT(p, id);
      PUT(p, pricetypeid);
      PUT(p, sum);
      PUT(p, dt);
      PUT(p, parentid);
      PUT(p, payment_device_id);
      PUT(p, type_card);
      PUT(p, payment_data);
      PUT(p, sum_client);
      PUT(p, tip_id);
      PUT(p, tip_amount);
      PUT(p, orderid);
      PUT(p, note);
      PUT(p, label);
      PUT(p, discount_id);
      d.put(prefix + ".operation_type",
            p.operation_type ? PriceTypeOperations::stored(*p.operation_type) : QStringLiteral("<none>"));
    }
    for (size_t i = 0; i < a.rTableDetails.size(); ++i) {
      const RTableDetail& r = a.rTableDetails[i];
      const std::string prefix = "order" + std::to_string(n) + ".detail" + std::to_string(i);
      PUT(r, id);
      PUT(r, table_name);
      PUT(r, table_row_id);
      PUT(r, key_name);
      PUT(r, key_value);
      PUT(r, dtedit);
      PUT(r, mark_deleted);
    }
    // Records whether a delivery exists even when it has no fields to print, so an absent record
    // is a line of its own and not merely missing lines.
    d.put(prefix + ".delivery", QString::fromLatin1(a.dOrderDelivery ? "yes" : "no"));
    if (a.dOrderDelivery) {
      const DOrderDelivery& x = *a.dOrderDelivery;
      const std::string prefix = "order" + std::to_string(n) + ".delivery";
      PUT(x, d_order_id);
      PUT(x, client_id);
      PUT(x, create_ap_id);
      PUT(x, idlink_order_id);
      PUT(x, request_type_id);
      PUT(x, foreign_order_id);
      PUT(x, courier_id);
      PUT(x, status_id);
      PUT(x, create_dt);
      PUT(x, dtedit);
      PUT(x, dt);
      PUT(x, asap_dt);
      PUT(x, delivery_sum);
      PUT(x, tip_amount);
      PUT(x, paymentid_order);
      PUT(x, paymentid_delivery);
      PUT(x, tel);
      PUT(x, adress);
      PUT(x, cooktime);
      PUT(x, cancel_reason);
      PUT(x, tracking_url);
      PUT(x, use_delivery);
      PUT(x, is_payed);
      PUT(x, foreign_system_name);
      PUT(x, source_name);
    }
  }
  return d.lines();
}

#undef PUT

// The orders the decoded reply gives: the tree's read, as before.
std::vector<AOrder> fromTree(const QByteArray& body, const OrderReader::Options& options) {
  // Parsing is bounded by the array's size and not by a terminating zero. The bodies passed to
  // this helper are valid JSON with a "data" list; with line registration on, a line the checker
  // cannot read makes the call throw.
  const Json reply = Json::parse(body.constData(), body.constData() + body.size());
  std::vector<AOrder> orders;
  for (const Json& entry : reply["data"]) {
    // Entries that give no order are skipped, so positions close up: in the sample reply the order
    // 9004 is the fifth entry but orders[3].
    if (auto order = OrderReader::read(entry, options)) orders.push_back(std::move(*order));
  }
  return orders;
}

// A delivery search's reply as the back office sends it, with the forms a
// reply mixes: numbers as texts and as numbers, nulls and absent keys,
// non-ASCII text (raw and escaped), nested lists, a repeated key, an object
// where a text is read, entries the reader leaves out.
const char* const kReply = R"({
 "error": null, "lastPage": "2", "message": "ok",
 "data": [
  {"d_order": {"id": "9001", "guid": "6a1f", "idout": 17, "idlink": null, "clientid": "55", "employeeid": "3",
     "idautomated_point": "1", "wpid": "2", "objectid": "0", "paymentid": "0", "changeid": "12",
     "guestcount": " 4 ", "creationdt": "2026-03-01 12:00:00", "dtclose": null, "conducted": "0", "closed": "0",
     "note": "Klingeln bei Müller \u2013 3. Stock", "printed": "1", "totalsum": "42.50", "subtotal": 40,
     "servicepercent": 0.0, "servicesum": "0", "discountpercent": null, "discountsum": "1e1",
     "discountid": "", "order_type": "4", "last_action_dt": "2026-03-01 12:05:00", "mark_deleted": "0",
     "note": "Zweite Notiz"},
   "t_order": [
    {"id": "70", "idlink": "0", "parentid": "0", "name": "Crème brûlée", "label": "A", "orderid": "9001",
     "note": "", "itemid": "501", "price": "6.90", "quantity": "2", "unit_quantity": null, "dt": "2026-03-01 12:00:01",
     "printerid": "31", "printed": "1", "print_priority": 2, "mark_deleted": 0, "employeeid": "3",
     "discountid": null, "price": "7.10", "sum": 14.2, "servicepercent": "x", "servicesum": "", "salesum": "14.20",
     "isgroup": "0", "cooking_priority": null, "refuse_id": null,
     "t_order_tax": [{"id": "1", "name": "VAT", "d_order_id": "9001", "t_order_id": "70", "tax_id": "5",
                      "tax_amount": "1.23", "tax_percent": 19, "included": "1", "dt": "2026-03-01",
                      "mark_deleted": "0", "src_tax_fee_id": null, "fee_amount": "0", "fee_percent": "2.5"}],
     "t_order_cookingtime": [{"id": "c1", "t_order_id": "70", "d_order_id": "9001", "cooking_status": "2",
                              "dt": "2026-03-01 12:03:00", "mark_deleted": "0"},
                             {"id": "c2", "cooking_status": 1, "mark_deleted": "1"},
                             {"id": "c3", "cooking_status": 1, "mark_deleted": 0}],
     "t_order_discount": [{"id": "d1", "guid": "g", "discount_amount": "0.50", "discount_percent": 5,
                           "comment": "Stammgast – 5 %", "mark_deleted": "0"}]},
    {"id": 71, "name": "寿司 Set", "price": 12, "quantity": 1.5, "printed": "yes", "print_priority": "-3",
     "mark_deleted": true, "t_order_tax": null, "t_order_cookingtime": null, "t_order_discount": [],
     "measure_id": {"unit": "kg", "step": 0.5}, "label": ["x"], "discountamount": 18446744073709551615,
     "discountpercent": -12.5, "servicesum": 9223372036854775807, "cooking_priority": "2", "isgroup": "1"},
    "not an object"
   ],
   "t_order_tax": [{"id": "2", "name": null, "t_order_id": "0", "tax_amount": 0.1, "fee_percent": null}],
   "t_order_price_type": [
    {"id": "p1", "pricetypeid": "1", "sum": "42.50", "dt": "2026-03-01 12:06:00", "parentid": null,
     "payment_device_id": "0", "type_card": "VISA", "operation_type": "refund", "payment_data": "{\"rrn\":1}",
     "sum_client": 50, "tip_id": null, "tip_amount": "2", "orderid": "9001", "note": "", "label": "Kärtchen",
     "discount_id": "0"},
    {"id": "p2", "dt": "2026-03-01T12:07:00.250", "parentid": "p1", "operation_type": null}],
   "r_table_details": [{"id": "r1", "table_name": "d_order", "table_row_id": "9001", "key_name": "seat",
                        "key_value": "Fenster", "dtedit": null}],
   "t_order_discount": [{"id": "od1", "discount_amount": 1, "comment": null}],
   "d_order_delivery": {"d_order_id": "9001", "client_id": "55", "create_ap_id": "1", "idlink_order_id": null,
     "status_id": null, "create_dt": "2026-03-01 11:59:00", "tel": "+49 30 1234", "adress": "Straße 1, Köln",
     "cooktime": "", "delivery_sum": "3.50", "tip_amount": "0", "source_name": "Lieferdienst Ü"}},
  {"d_order": {"id": "9002", "order_type": 5, "guestcount": 2.0, "totalsum": 0},
   "t_order": [], "d_order_delivery": []},
  {"d_order": {"id": "9003", "order_type": "1"}, "d_order_delivery": null, "t_order": "none"},
  {"no_order": {"id": "1"}},
  {"d_order": {"id": "9004", "order_type": 1}, "d_order_delivery": "gone"}
 ]
})";

// Runs the sample with and without deliveries, since the option decides whether that part is read.
// Comparing two readers alone would pass if both returned nothing, hence the fixed count of four
// orders before the comparison.
TEST(OrderReplyFromBytes, ReadsEveryFieldAsTheTreeDoes) {
  const QByteArray body(kReply);
  for (const bool readDelivery : {true, false}) {
    OrderReader::Options options;
    // The sample has lines with a numeric id, such as 71, a form the checker does not take. With
    // registration on, the byte read would decline the whole reply.
    options.registerLines = false;
    options.readDelivery = readDelivery;
    const std::vector<AOrder> tree = fromTree(body, options);
    const std::optional<OrderReply::Orders> read = OrderReply::read(body, options);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(tree.size(), 4u);  // the entry without "d_order" and the scalar left out
    EXPECT_EQ(described(read->orders), described(tree));
    EXPECT_EQ(read->lastPage, 2);
  }
}

// Keys that share their length and their first and last letters with the
// ones read ("id_ut" beside "idout", "na_e" beside "name"), many of them in
// one object and some repeated: each key still reads its own last value.
TEST(OrderReplyFromBytes, KeysAlikeAtTheirEndsReadApart) {
  // "no_e" matches "note" in length and end letters just as "id_ut" matches "idout". The
  // look-alikes come both before and after the real keys, so a mix-up would overwrite a value or
  // be overwritten by it.
  std::string header = R"("id": "1", "order_type": 1, "id_ut": "x", "idout": "7", "no_e": "y", "note": "first")";
  // Forty more members, k0 to k39, put a long distance between the first "note" and the repeated
  // one, so the later value has to win across a large object.
  for (int i = 0; i < 40; ++i) header += ", \"k" + std::to_string(i) + "\": \"" + std::to_string(i) + "\"";
  header += R"(, "note": "second", "id_ut": "z")";
  const QByteArray body = QByteArray::fromStdString(R"({"data": [{"d_order": {)" + header +
                                                    R"(}, "t_order": [{"id": "5", "na_e": "n", "name": "Soup", "nXme": "m"}]}]})");
  OrderReader::Options options;
  options.registerLines = false;
  const std::optional<OrderReply::Orders> read = OrderReply::read(body, options);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->orders.size(), 1u);
  EXPECT_EQ(read->orders[0].dOrder.idout, QStringLiteral("7"));
  EXPECT_EQ(read->orders[0].dOrder.note, QStringLiteral("second"));
  ASSERT_EQ(read->orders[0].tOrders.size(), 1u);
  EXPECT_EQ(read->orders[0].tOrders[0].name, QStringLiteral("Soup"));
  // The checks above pin the values at risk; this one covers the remaining fields, which the
  // look-alike keys must not have touched.
  EXPECT_EQ(described(read->orders), described(fromTree(body, options)));
}

// Values a reader gets wrong easily, checked against what the tree gives.
TEST(OrderReplyFromBytes, KnownValuesOfTheMixedForms) {
  // The expectations below are literal values, so they also catch a mistake that both readers
  // would share.
  OrderReader::Options options;
  options.registerLines = false;
  const std::optional<OrderReply::Orders> read = OrderReply::read(QByteArray(kReply), options);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->orders.size(), 4u);
  const AOrder& first = read->orders[0];
  EXPECT_EQ(first.dOrder.note, QStringLiteral("Zweite Notiz"));  // a repeated key: the later value
  EXPECT_EQ(first.dOrder.idout, QStringLiteral("17"));
  // In this text field null becomes the word "null", whereas refuse_id and the delivery's
  // status_id turn null into "0". The rule depends on the field, not on the JSON type.
  EXPECT_EQ(first.dOrder.idlink, QStringLiteral("null"));
  // The sample sends " 4 ": spaces around a number in text are ignored. The next check shows that
  // exponent notation is accepted as well, "1e1" giving 10.
  EXPECT_EQ(first.dOrder.guestcount, 4);
  EXPECT_EQ(first.dOrder.discountsum, 10.0);
  EXPECT_EQ(first.dOrder.order_type, DOrderType::pickUp);
  // The text "not an object" inside "t_order" still counts as a line. It reads as one with no
  // members, which is why tOrders[2].id is "null" further down.
  ASSERT_EQ(first.tOrders.size(), 3u);
  EXPECT_EQ(first.tOrders[0].name, QStringLiteral("Crème brûlée"));
  // The line names "price" twice, 6.90 and then 7.10, and the later one counts.
  EXPECT_EQ(first.tOrders[0].price, 7.10);
  EXPECT_EQ(first.tOrders[0].refuse_id, QStringLiteral("0"));
  EXPECT_EQ(first.tOrders[0].t_order_cookingtime->size(), 1u);  // only the text "0" is live
  EXPECT_EQ(first.tOrders[1].id, QStringLiteral("71"));
  EXPECT_EQ(first.tOrders[1].name, QStringLiteral("寿司 Set"));
  // An object or list found where text is read is kept as compact JSON, with spaces dropped and
  // members in the order they were sent, "unit" before "step".
  EXPECT_EQ(first.tOrders[1].measure_id, QStringLiteral(R"({"unit":"kg","step":0.5})"));
  EXPECT_EQ(first.tOrders[1].label, QStringLiteral(R"(["x"])"));
  // Text that is no number gives 0 without failing the read, while "-3" below is taken with its
  // sign.
  EXPECT_EQ(first.tOrders[1].printed, 0);
  EXPECT_EQ(first.tOrders[1].print_priority, -3);
  // The reply sends true here, and a boolean does not count as 1.
  EXPECT_EQ(first.tOrders[1].mark_deleted, 0);
  EXPECT_EQ(first.tOrders[2].id, QStringLiteral("null"));
  // This date is written with a "T" and a fraction, unlike the others in the sample; the 250
  // milliseconds must survive.
  EXPECT_EQ(first.tOrderPriceTypes[1].dt, QDateTime(QDate(2026, 3, 1), QTime(12, 7, 0, 250)));
  ASSERT_TRUE(first.dOrderDelivery.has_value());
  EXPECT_EQ(first.dOrderDelivery->status_id, QStringLiteral("0"));
  EXPECT_EQ(first.dOrderDelivery->adress, QStringLiteral("Straße 1, Köln"));
  // An empty list as "d_order_delivery" means no delivery. The text "gone" in the last order does
  // give a record, one whose d_order_id is "null".
  EXPECT_FALSE(read->orders[1].dOrderDelivery.has_value());
  EXPECT_EQ(read->orders[1].dOrder.guestcount, 0);  // a real never reads as an integer
  // "t_order" is the text "none" here: something that is no list gives an order without lines and
  // does not make the reply unreadable.
  EXPECT_TRUE(read->orders[2].tOrders.empty());
  EXPECT_EQ(read->orders[3].dOrder.id, QStringLiteral("9004"));
  EXPECT_EQ(read->orders[3].dOrderDelivery->d_order_id, QStringLiteral("null"));
}

// Bodies the bytes are not read from: the caller decodes them and the
// tree's read gives them as before (an error reply, a read that throws).
TEST(OrderReplyFromBytes, LeavesToTheTreeWhatItCouldReadOtherwise) {
  struct Case {
    const char* name;
    const char* body;
  };
  // Each body must be declined as a whole, even if most of it could be read. An "error" counts as
  // soon as it is not null, so the number 0 is declined too, while the "error": null further down
  // is read.
  const Case cases[] = {
      {"not JSON", "<html>busy</html>"},
      {"a list", R"([{"d_order": {"id": "1", "order_type": 1}}])"},
      {"an error reply", R"({"error": "104", "message": "no", "data": []})"},
      {"an error number", R"({"error": 0, "data": []})"},
      {"a negative zero", R"({"data": [{"d_order": {"id": "1", "order_type": 1, "totalsum": -0.0}}]})"},
      {"an integer beyond 64 bits",
       R"({"data": [{"d_order": {"id": 123456789012345678901234, "order_type": 1}}]})"},
      {"a null header", R"({"data": [{"d_order": null}]})"},
      {"an order type that is no number", R"({"data": [{"d_order": {"id": "1", "order_type": "abc"}}]})"},
      {"a line's taxes that are no list", R"({"data": [{"d_order": {"id": "1", "order_type": 1},
          "t_order": [{"id": "2", "t_order_tax": "none"}]}]})"},
      {"a delivery field that is no text", R"({"data": [{"d_order": {"id": "1", "order_type": 4},
          "d_order_delivery": {"tel": 5}}]})"},
      {"a card type that is no text", R"({"data": [{"d_order": {"id": "1", "order_type": 1},
          "t_order_price_type": [{"type_card": 5}]}]})"},
  };
  // Registration is off, so a refusal here comes from the body's own form and never from the
  // checker.
  OrderReader::Options options;
  options.registerLines = false;
  for (const Case& c : cases) {
    EXPECT_FALSE(OrderReply::read(QByteArray(c.body), options).has_value()) << c.name;
  }
  // Replies that are read: no orders at all, and an "error" of null.
  const std::optional<OrderReply::Orders> empty = OrderReply::read(QByteArray(R"({"error": null})"), options);
  // An optional that holds an empty list means the reply was read and has no orders. Callers must
  // not confuse it with the empty optional of the cases above.
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->orders.empty());
  EXPECT_EQ(empty->lastPage, 0);
  // A "data" that is text is read as no orders, in contrast to a body that is itself a list, which
  // is declined.
  const std::optional<OrderReply::Orders> text = OrderReply::read(QByteArray(R"({"data": "none"})"), options);
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(text->orders.empty());
}

// The order-data checker is handed the lines of every order read, as the
// tree's read hands them; a reply left to the tree hands it none.
TEST(OrderReplyFromBytes, HandsTheReadLinesToTheOrderDataChecker) {
  // A reference to the shared instance, so lines left by an earlier read would be counted here if
  // it were not cleared.
  OrderInUpdateChecker& checker = SystemDataChecker::instance().orderInUpdateChecker();
  const QByteArray body(R"({"data": [
      {"d_order": {"id": "1", "order_type": 1}, "t_order": [{"id": "5", "orderid": "1", "name": "Suppe"},
                                                           {"id": "6", "orderid": "1", "quantity": "2"}]},
      {"no_order": {"id": "2"}, "t_order": [{"id": "7"}]},
      {"d_order": {"id": "3", "order_type": "4"}, "t_order": [{"id": "8", "orderid": "3"}]}]})");
  OrderReader::Options options;  // lines handed on, as the order searches read them
  checker.clear();
  // The returned orders are ignored; what matters is the lines that the read hands to the checker.
  fromTree(body, options);
  const int byTree = checker.size();
  ASSERT_EQ(byTree, 3);
  // Without this clear, the lines from the tree's read would still be there and would hide a byte
  // read that hands on nothing.
  checker.clear();
  ASSERT_TRUE(OrderReply::read(body, options).has_value());
  EXPECT_EQ(checker.size(), byTree);
  // The size alone would also match with the wrong lines, so the ids are looked up as well.
  for (const char* line : {"5", "6", "8"})
    EXPECT_TRUE(checker.cached(QString::fromLatin1(line)).has_value()) << line;
  // A line the checker cannot read, after one it can: none handed on.
  checker.clear();
  const QByteArray unreadable(R"({"data": [{"d_order": {"id": "1", "order_type": 1},
      "t_order": [{"id": "5"}, {"id": 6}]}]})");
  EXPECT_FALSE(OrderReply::read(unreadable, options).has_value());
  EXPECT_EQ(checker.size(), 0);
  checker.clear();
}

// Each line's snapshot, read from the bytes, is the one the checker keeps
// from the line's tree, in every form a line's fields come in; a line whose
// field the checker cannot read leaves the reply to the tree, which fails
// on it alike.
TEST(OrderReplyFromBytes, EachLineIsHandedOnAsTheCheckerReadsItsTree) {
  // Turns what the checker kept for a line into one string, so that two snapshots compare and
  // print at once. A line that was not kept gets its own marker.
  const auto snapshot = [](const QString& id) {
    const std::optional<DtoCheckOrderInUpdate> kept =
        SystemDataChecker::instance().orderInUpdateChecker().cached(id);
    if (!kept) return std::string("<not kept>");
    const auto text = [](const std::optional<QString>& v) { return v ? "'" + v->toStdString() + "'" : "<none>"; };
    return "note=" + text(kept->note) +
           " printed=" + (kept->printed ? std::to_string(*kept->printed) : "<none>") +
           " quantity=" + (kept->quantity ? QString::number(*kept->quantity, 'g', 17).toStdString() : "<none>") +
           " void=" + (kept->isVoid ? "yes" : "no");
  };
  struct Case {
    const char* name;
    const char* line;  // the members beside "id": "77"
  };
  // No expected snapshot is given per case: the tree's read sets it. The many "refuse_id" forms
  // are there because that field can make a line a void, and zero, null and empty values come in
  // several spellings.
  const Case cases[] = {
      {"nothing but its id", ""},
      {"texts as the back office sends them", R"("printed": "1", "quantity": "2.5", "note": "ohne Zwiebel")"},
      {"texts with spaces", R"("printed": " 3 ", "quantity": " 4 ", "note": " ")"},
      {"texts that are no numbers", R"("printed": "yes", "quantity": "", "note": "")"},
      {"nulls", R"("printed": null, "quantity": null, "note": null, "refuse_id": null)"},
      {"a void naming its line by text", R"("refuse_id": "76")"},
      {"a void naming its line by number", R"("refuse_id": 76)"},
      {"a refusal of zero as a number", R"("refuse_id": 0)"},
      {"a refusal of zero as a real", R"("refuse_id": 0.5)"},
      {"a refusal of zero as text", R"("refuse_id": " 0 ")"},
      {"a refusal of null as text", R"("refuse_id": "null")"},
      {"an empty refusal", R"("refuse_id": "")"},
      {"a refusal that is a list", R"("refuse_id": [])"},
      {"a refusal that is true", R"("refuse_id": true)"},
      {"escaped text", R"("note": "gro\u00df \"x\"")"},
  };
  OrderInUpdateChecker& checker = SystemDataChecker::instance().orderInUpdateChecker();
  // Registration keeps its default here, which hands the lines on; the snapshots depend on it.
  OrderReader::Options options;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The comma is added only if the case has members, because a trailing comma after the id would
    // make the body invalid JSON.
    const QByteArray body = QByteArray(R"({"data": [{"d_order": {"id": "1", "order_type": 1}, "t_order": [{"id": "77")") +
                            (*c.line ? ", " : "") + c.line + "}]}]}";
    checker.clear();
    fromTree(body, options);
    const std::string byTree = snapshot(QStringLiteral("77"));
    // Two reads that both kept nothing would compare equal, so the tree's snapshot must exist
    // before it serves as the measure.
    ASSERT_NE(byTree, "<not kept>");
    checker.clear();
    ASSERT_TRUE(OrderReply::read(body, options).has_value());
    EXPECT_EQ(snapshot(QStringLiteral("77")), byTree);
  }
  // For these fields the checker takes text or null, so a bare number or a list is refused.
  // "refuse_id" is more lenient: the number 76 is among the readable cases above.
  const char* const unreadable[] = {R"("note": 5)", R"("printed": 1)", R"("quantity": 2.5)", R"("note": [])"};
  for (const char* line : unreadable) {
    SCOPED_TRACE(line);
    const QByteArray body =
        QByteArray(R"({"data": [{"d_order": {"id": "1", "order_type": 1}, "t_order": [{"id": "77", )") + line +
        "}]}]}";
    checker.clear();
    // The tree's read reports the bad field by throwing, the byte read by returning nothing. The
    // checker is not cleared between the two, so the size of 0 below holds for both.
    EXPECT_THROW(fromTree(body, options), std::invalid_argument);
    EXPECT_FALSE(OrderReply::read(body, options).has_value());
    EXPECT_EQ(checker.size(), 0);
  }
  checker.clear();
}

// The pages of one search read into one list: each page's orders follow
// the ones before, each page names its own last page, and a page that is
// left to the tree leaves the list as it was.
TEST(OrderReplyFromBytes, PagesReadIntoOneListFollowEachOther) {
  const auto ids = [](const OrderReply::Orders& read) {
    QStringList list;
    for (const AOrder& order : read.orders) list << order.dOrder.id;
    return list.join(' ');
  };
  OrderReader::Options options;
  options.registerLines = false;
  // Shared by every readInto call in this test: successful pages add to it and declined ones must
  // not alter its orders.
  OrderReply::Orders all;
  ASSERT_TRUE(OrderReply::readInto(
      R"({"lastPage": 2, "data": [{"d_order": {"id": "1", "order_type": 1}}, {"d_order": {"id": "2", "order_type": 1}}]})",
      options, all));
  EXPECT_EQ(all.lastPage, 2);
  // In the second body order 8 is readable and order 9 is not, so the read fails with one order
  // already taken in. That order has to be removed again, leaving "1 2".
  const char* const leftToTheTree[] = {
      R"({"error": "busy", "data": [{"d_order": {"id": "9", "order_type": 1}}]})",
      R"({"lastPage": 5, "data": [{"d_order": {"id": "8", "order_type": 1}}, {"d_order": {"id": "9", "order_type": "x"}}]})",
      "not JSON",
  };
  for (const char* body : leftToTheTree) {
    EXPECT_FALSE(OrderReply::readInto(QByteArray(body), options, all)) << body;
    EXPECT_EQ(ids(all), "1 2") << body;
  }
  ASSERT_TRUE(OrderReply::readInto(R"({"data": [{"d_order": {"id": "3", "order_type": 1}}]})", options, all));
  EXPECT_EQ(ids(all), "1 2 3");
  // This page has no "lastPage", so the 2 from the first page must not linger: the flag turns
  // false and the number goes back to 0.
  EXPECT_FALSE(all.namesLastPage);
  EXPECT_EQ(all.lastPage, 0);
  EXPECT_EQ(all.orders[0].dOrder.id, "1");  // the earlier pages' orders whole after the list grew
  EXPECT_EQ(all.orders[1].dOrder.order_type, DOrderType::tableService);
}

// An order read by its id: its object read from the bytes gives what the
// tree's read gives and hands its lines to the checker; a reply the tree
// reports otherwise (an error, no header, no object, a form the bytes
// read apart) is left to the tree, with no line handed on.
TEST(OrderReplyFromBytes, AnOrderReadByItsIdReadsAsTheTreeDoes) {
  const Json reply = Json::parse(kReply);
  OrderReader::Options options;
  options.registerLines = false;
  for (const Json& entry : reply["data"]) {
    // Skips the entry without "d_order", which read on its own is a reply that readOne leaves to
    // the tree.
    if (!entry.is_object() || !entry.contains("d_order")) continue;
    // Writing the entry out again gives a body whose top level is the order itself, the shape of a
    // reply to a search by id. Both readers start from the same entry, so they stay comparable.
    const QByteArray body = QByteArray::fromStdString(entry.dump());
    const std::optional<AOrder> read = OrderReply::readOne(body, options);
    const std::optional<AOrder> tree = OrderReader::read(entry, options);
    ASSERT_TRUE(read.has_value()) << entry.dump();
    EXPECT_EQ(described({*read}), described({*tree})) << entry.dump();
  }
  OrderInUpdateChecker& checker = SystemDataChecker::instance().orderInUpdateChecker();
  checker.clear();
  // Default options hand the lines on, and an "error" of null beside the header does not count as
  // an error.
  ASSERT_TRUE(OrderReply::readOne(R"({"error": null, "d_order": {"id": "1", "order_type": 1},
      "t_order": [{"id": "5", "orderid": "1"}, {"id": "6", "orderid": "1"}]})", OrderReader::Options{}).has_value());
  EXPECT_EQ(checker.size(), 2);
  EXPECT_TRUE(checker.cached(QStringLiteral("6")).has_value());
  const char* const leftToTheTree[] = {
      R"({"error": "104", "message": "no", "d_order": {"id": "1", "order_type": 1}})",
      R"({"message": "Order not found"})",
      R"([{"d_order": {"id": "1", "order_type": 1}}])",
      "not JSON",
      R"({"d_order": {"id": "1", "order_type": 1, "totalsum": -0.0}})",
      R"({"d_order": {"id": "1", "order_type": 1}, "t_order": [{"id": "7"}, {"id": 8}]})",
  };
  checker.clear();
  for (const char* body : leftToTheTree) {
    EXPECT_FALSE(OrderReply::readOne(QByteArray(body), OrderReader::Options{}).has_value()) << body;
  }
  EXPECT_EQ(checker.size(), 0);
  checker.clear();
}

// Objects beside each other whose keys differ a little from the ones read
// before them (renamed, moved, repeated, missing, more kinds of object than
// a reader keeps in mind, an object inside one with the same keys): each
// reads its own members, as the tree reads them, page after page.
TEST(OrderReplyFromBytes, ObjectsBesideEachOtherReadTheirOwnKeys) {
  const std::string plain = R"("id": "1", "name": "Soup", "price": "4.50", "quantity": "2", "note": "hot")";
  struct Case {
    const char* name;
    // Members without their braces, which are added when the body is built; an empty string
    // therefore becomes the empty object {}.
    std::vector<std::string> lines;  // the members of each line, in order
  };
  // The altered line mostly stands between two plain ones, so a reader that expects the keys of
  // the object before it is tested going into the change and coming back out. In the last case the
  // nested discount repeats the line's keys, and its "Soup" must not replace the line's "Fish".
  std::vector<Case> cases = {
      {"the same keys", {plain, plain, plain}},
      {"one key renamed", {plain, R"("id": "2", "name": "Tea", "price": "3", "quantity": "1", "nXte": "cold")", plain}},
      {"the keys in another order",
       {plain, R"("note": "warm", "quantity": "3", "price": "5", "name": "Pie", "id": "3")", plain}},
      {"a key repeated last",
       {plain, R"("id": "4", "name": "Cake", "price": "2", "quantity": "1", "name": "Cake 2")", plain}},
      {"a key repeated first", {R"("name": "Ham", "id": "5", "name": "Egg", "price": "1", "quantity": "1")", plain}},
      {"a key missing", {plain, R"("id": "6", "name": "Jam", "price": "1", "quantity": "1")", plain}},
      {"no keys", {plain, "", plain}},
      {"a nested row with the line's keys",
       {plain, R"("id": "7", "name": "Fish", "price": "9", "quantity": "1", "note": "x", "t_order_discount": [{"id": "d", "name": "Soup", "price": "4.50", "quantity": "2", "note": "hot"}])",
        plain}},
  };
  Case many{"more kinds of line than a reader keeps", {}};
  for (int i = 0; i < 40; ++i) {
    std::string line = plain;
    for (int k = 0; k <= i % 20; ++k) line += ", \"extra" + std::to_string(k) + "\": \"" + std::to_string(i) + "\"";
    if (i % 3 == 0) line += ", \"name\": \"late " + std::to_string(i) + "\"";
    many.lines.push_back(line);
  }
  cases.push_back(many);
  // Read while the line that holds them is half read.
  std::string taxes;
  // Tax i carries the keys k0 to ki, so no two of the forty have the same set of keys.
  for (int i = 0; i < 40; ++i) {
    taxes += std::string(taxes.empty() ? "" : ", ") + R"({"id": "t)" + std::to_string(i) + R"(", "name": "VAT")";
    for (int k = 0; k <= i; ++k) taxes += ", \"k" + std::to_string(k) + "\": 1";
    taxes += "}";
  }
  // After the long tax list the line goes on with price, quantity, note and itemid. Those must
  // still land in this line, whatever the reader had to set aside or drop while reading the taxes.
  cases.push_back({"a line whose taxes are of more kinds than a reader keeps",
                   {plain, R"("id": "8", "name": "Stew", "t_order_tax": [)" + taxes +
                               R"(], "price": "6", "quantity": "3", "note": "last", "itemid": "12")",
                    plain}});
  OrderReader::Options options;
  options.registerLines = false;
  for (const Case& c : cases) {
    std::string lines;
    for (const std::string& line : c.lines) lines += (lines.empty() ? "{" : ", {") + line + "}";
    // The same lines go into two orders, so the second one meets key sets that were already seen
    // in the first.
    const QByteArray body = QByteArray::fromStdString(
        R"({"data": [{"d_order": {"id": "1", "order_type": 1}, "t_order": [)" + lines +
        R"(]}, {"d_order": {"id": "2", "order_type": 1}, "t_order": [)" + lines + "]}]}");
    const std::vector<std::string> tree = described(fromTree(body, options));
    // Reads the same bytes twice; anything the reader might carry over from the first pass must
    // not change the second.
    for (int page = 0; page < 2; ++page) {
      const std::optional<OrderReply::Orders> read = OrderReply::read(body, options);
      ASSERT_TRUE(read.has_value()) << c.name;
      ASSERT_EQ(read->orders.size(), 2u) << c.name;
      // Every entry counts as a line, including the one without members.
      EXPECT_EQ(read->orders[1].tOrders.size(), c.lines.size()) << c.name;
      EXPECT_EQ(described(read->orders), tree) << c.name << ", page " << page;
    }
  }
}

// Checks the number and the flag apart: an unusable value gives 0, yet the key still counts as
// named. The real 2.0 gives 0 as well, although it is a whole number, while the text " 5" gives 5.
TEST(OrderReplyFromBytes, TheLastPageAsTheKitchenReadReadsIt) {
  const std::pair<const char*, int> cases[] = {
      {R"({"lastPage": 3})", 3},    {R"({"lastPage": "4"})", 4},  {R"({"lastPage": 2.0})", 0},
      {R"({"lastPage": null})", 0}, {R"({"lastPage": " 5"})", 5}, {R"({})", 0},
  };
  for (const auto& [body, page] : cases) {
    // Default options do no harm to the shared checker here, since none of the bodies has an order
    // with lines to hand on.
    const std::optional<OrderReply::Orders> read = OrderReply::read(QByteArray(body), OrderReader::Options{});
    ASSERT_TRUE(read.has_value()) << body;
    EXPECT_EQ(read->lastPage, page) << body;
    // True for every case but the empty object, null included. The string_view makes this a
    // comparison of contents; two plain char pointers would compare addresses.
    EXPECT_EQ(read->namesLastPage, std::string_view(body) != "{}") << body;
  }
}

}  // namespace
