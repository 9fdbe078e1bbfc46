/*
 * Checks how orders, their lines, payments, discounts and log details move between JSON rows and
 * records, and how lines are copied and sorted. headerRow and lineRow build small stored rows,
 * fromJson reads them, and the written forms are compared key by key, because the order of keys
 * and the choice between text, number and null are part of the format. Writing an order header is
 * not a pure read: the first toJson fills in a missing guid and the record keeps it. The closing
 * tests hold the register of detail kinds against the keys found in the log.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/models/order_aggregate.h"
#include "data/models/order_detail_types.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "data/models/order_wire_keys.h"
#include "support/temp_profile.h"

namespace {

// The number fields mix texts and numbers so that reading has to cope with both. The guid is empty
// so that a write has to make one, and keys such as idout and note are left out for the tests of
// absent values.
Json headerRow() {
  Json row = Json::object();
  row["id"] = "1700";
  row["guid"] = "";
  row["order_type"] = 1;
  row["totalsum"] = "12";
  row["guestcount"] = "2";
  return row;
}

// --- DOrder ---

TEST(DOrderWire, KeysInOrderWithAndWithoutCheckFlag) {
  DOrder order = DOrder::fromJson(headerRow());
  EXPECT_EQ(keysOf(order.toJson()), kHeaderKeys);
  // The flag only appends: svcdiscountsum comes after all the usual header keys and moves none of
  // them.
  std::vector<std::string> withCheck = kHeaderKeys;
  withCheck.push_back("svcdiscountsum");
  EXPECT_EQ(keysOf(order.toJson(true)), withCheck);
}

TEST(DOrderWire, ValueForms) {
  DOrder order = DOrder::fromJson(headerRow());
  // A discount of 0 is written as null, while 0.01, the smallest amount in cents, is written as a
  // number. The service fee goes out under the key svcdiscountsum.
  order.discountpercent = 0;
  order.discountsum = 0.01;
  order.serviceFeeSum = 1.5;
  const Json j = order.toJson(true);
  // Json treats 12 and 12.0 as equal, so comparing values would not notice a wrong number form;
  // the form needs a check of its own.
  EXPECT_TRUE(j["totalsum"].is_number_float());
  EXPECT_EQ(j["totalsum"].get<double>(), 12.0);
  EXPECT_TRUE(j["discountpercent"].is_null());
  EXPECT_EQ(j["discountsum"].get<double>(), 0.01);
  EXPECT_TRUE(j["discountamount"].is_null());
  EXPECT_TRUE(j["guestcount"].is_number_integer());
  EXPECT_EQ(j["guestcount"].get<int>(), 2);
  EXPECT_EQ(j["order_type"], Json(1));
  EXPECT_TRUE(j["idout"].is_null());  // read from an absent key: still no number
  EXPECT_EQ(j["svcdiscountsum"].get<double>(), 1.5);
  EXPECT_TRUE(DOrder::empty().toJson()["idout"].is_null());
  EXPECT_TRUE(DOrder::empty().toJson()["last_action_dt"].is_null());
}

// The order number as the header carries it: a null or absent one is no
// number (not the text "null"), and a numeric one reads as its digits.
TEST(DOrderWire, TheOrderNumberReadsAsTextOrNothing) {
  struct Case {
    const char* name;
    std::optional<Json> stored;  // nullopt: the key is absent
    std::optional<QString> read;
  };
  const Case cases[] = {
      {"null", Json(), std::nullopt},
      {"absent", std::nullopt, std::nullopt},
      {"empty text", Json(""), QString()},
      {"text", Json("17"), QStringLiteral("17")},
      {"number", Json(17), QStringLiteral("17")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json row = headerRow();
    // headerRow has no idout, so skipping this line is what produces the absent case.
    if (c.stored) row["idout"] = *c.stored;
    DOrder order = DOrder::fromJson(row);
    // An empty text and no text are different results here: the first is an optional holding "",
    // the second holds nothing.
    EXPECT_EQ(order.idout, c.read);
    EXPECT_EQ(order.toJson()["idout"], c.read ? Json(c.read->toStdString()) : Json());
  }
}

// A retried create must be recognisable: the guid is made once and kept.
TEST(DOrderWire, GuidMadeOnceAndKept) {
  DOrder order = DOrder::fromJson(headerRow());
  // The order cannot be const, as this first write stores the new guid in it. The later write and
  // the member itself must then give the same text.
  const std::string first = order.toJson()["guid"];
  // 36 characters are 32 hex digits and 4 hyphens, with no braces around them. Index 14 starts the
  // third group, after 8 digits, a hyphen, 4 digits and a hyphen, and that is where the version
  // stands.
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(first[14], '4');  // version 4
  EXPECT_EQ(QString::fromStdString(first), QString::fromStdString(first).toLower());
  EXPECT_EQ(order.toJson()["guid"], first);
  EXPECT_EQ(order.guid.toStdString(), first);

  Json stored = headerRow();
  stored["guid"] = "0f8fad5b-d9cb-469f-a165-70867728950e";
  DOrder known = DOrder::fromJson(stored);
  EXPECT_EQ(known.toJson()["guid"], stored["guid"]);

  // A missing text key can read as the text "null", as note does. For the guid that would look
  // like a value already present, and every such order would share it.
  DOrder noGuidKey = DOrder::fromJson(Json{{"order_type", 1}});
  EXPECT_NE(noGuidKey.toJson()["guid"], "null");
}

TEST(DOrderRead, OrderKinds) {
  struct Case {
    Json value;
    DOrderType kind;
  };
  // Numbers and their texts read alike. Several codes end in the same kind: "0", 2 and "7" all
  // give quickOrder.
  const std::vector<Case> cases = {
      {Json(3), DOrderType::togo},         {Json("3"), DOrderType::togo},
      {Json("7"), DOrderType::quickOrder}, {Json("0"), DOrderType::quickOrder},
      {Json(1), DOrderType::tableService}, {Json("5"), DOrderType::delivery},
      {Json(4), DOrderType::pickUp},       {Json(6), DOrderType::kiosk},
      {Json(2), DOrderType::quickOrder},
  };
  for (const Case& c : cases) {
    Json row = headerRow();
    row["order_type"] = c.value;
    EXPECT_EQ(DOrder::fromJson(row).order_type, c.kind) << c.value.dump();
  }
  // Only an integer or its plain digits will do: 1.0 fails as a number and as text, although its
  // value is whole. A kind that cannot be read stops the whole order from being read, with no
  // default put in its place.
  for (const Json& bad : {Json(""), Json("1.0"), Json(), Json(1.0)}) {
    Json row = headerRow();
    row["order_type"] = bad;
    EXPECT_THROW(DOrder::fromJson(row), std::invalid_argument) << bad.dump();
  }
  Json row = headerRow();
  row.erase("order_type");
  EXPECT_THROW(DOrder::fromJson(row), std::invalid_argument);
}

TEST(DOrderRead, KindSurvivesWriteAndRead) {
  for (DOrderType kind : {DOrderType::tableService, DOrderType::togo, DOrderType::delivery, DOrderType::pickUp,
                          DOrderType::quickOrder, DOrderType::kiosk}) {
    // Several codes read as quickOrder, so the round trip starts from the kind and not from the
    // code. A kind written under the code of another would come back changed.
    DOrder order;
    order.order_type = kind;
    EXPECT_EQ(DOrder::fromJson(order.toJson()).order_type, kind);
  }
}

TEST(DOrderRead, TextFormsAndDefaults) {
  const DOrder o = DOrder::fromJson(headerRow());
  // An absent note becomes the text "null", whereas an absent idout stays without a value.
  EXPECT_EQ(o.note, "null");
  EXPECT_EQ(o.totalsum, 12.0);
  EXPECT_EQ(o.guestcount, 2);
  // A guest count that is no number gives 0 and does not fail, in contrast to the order type.
  EXPECT_EQ(DOrder::fromJson(Json{{"order_type", 1}, {"guestcount", "x"}}).guestcount, 0);
  EXPECT_EQ(DOrder().paymentid, "0");
  // A default-constructed order and DOrder::empty() are not interchangeable: paymentid is "0" in
  // the first and an empty text in the second.
  EXPECT_EQ(DOrder::empty().paymentid, "");
  EXPECT_EQ(DOrder::empty().creationdt, "now()");
  EXPECT_EQ(DOrder::empty().guestcount, 1);
}

TEST(DOrderCopy, WorkingValuesStartAfresh) {
  DOrder o = DOrder::fromJson(headerRow());
  o.cashDiscountSum = 3;
  o.cashDiscountSumTitle = "X";
  o.includedTaxes["VAT (10%)"] = 1;
  // The copy keeps what was stored, such as the total of 12, but the cash discount, its title and
  // the included taxes go back to their starting values.
  const DOrder c = DOrder::copy(o);
  EXPECT_EQ(c.cashDiscountSum, 0);
  EXPECT_EQ(c.cashDiscountSumTitle, "Cash Discount");
  EXPECT_TRUE(c.includedTaxes.empty());
  EXPECT_EQ(c.totalsum, 12.0);
}

// --- DOrderDelivery ---

TEST(DOrderDeliveryForms, KeysAndStrictTexts) {
  Json row = Json::object();
  // The id is given as a number and must read as the text "17". The sum is given as text because
  // that is the only form of the two tried here that is accepted.
  row["d_order_id"] = 17;
  row["delivery_sum"] = "5";
  const DOrderDelivery d = DOrderDelivery::fromJson(row);
  EXPECT_EQ(d.d_order_id, "17");
  EXPECT_EQ(d.status_id, "0");
  EXPECT_EQ(d.tel, QString());
  const std::vector<std::string> keys = {
      "d_order_id", "cooktime", "client_id", "tel", "adress", "create_ap_id", "create_dt", "idlink_order_id",
      "status_id", "dtedit", "dt", "delivery_sum", "use_delivery", "request_type_id", "is_payed",
      "foreign_order_id", "foreign_system_name", "courier_id", "paymentid_order", "paymentid_delivery",
      "cancel_reason", "tracking_url", "tip_amount", "source_name", "asap_dt"};
  EXPECT_EQ(keysOf(d.toJson()), keys);
  // Only the type changes, from "5" to 5, so the failure comes from the strict reading of this
  // field and not from its value.
  row["delivery_sum"] = 5;
  EXPECT_ANY_THROW(DOrderDelivery::fromJson(row));
}

// --- TOrder and its rows ---

Json lineRow() {
  // The line holds its price as a number and its quantity as text. It carries one tax row and two
  // cooking rows, but no discounts, so that the tests can see what an absent list turns into.
  Json row = Json::object();
  row["id"] = "1000";
  row["name"] = "Soup";
  row["price"] = 12;
  row["quantity"] = "2";
  row["orderid"] = "1700";
  Json tax = Json::object();
  tax["id"] = "5";
  tax["d_order_id"] = "1700";
  tax["t_order_id"] = "1000";
  tax["tax_amount"] = 1.005;
  tax["tax_percent"] = 10;
  tax["src_tax_fee_id"] = "77";
  row["t_order_tax"] = Json::array({tax});
  Json liveCook = Json::object();
  liveCook["id"] = "9";
  liveCook["mark_deleted"] = "0";
  liveCook["cooking_status"] = "2";
  // This is a copy of the live row, changed only in its id and in the type of its flag: the number
  // 0 in place of the text "0". The line is written with the text one alone.
  Json numericFlag = liveCook;
  numericFlag["id"] = "10";
  numericFlag["mark_deleted"] = 0;
  row["t_order_cookingtime"] = Json::array({liveCook, numericFlag});
  return row;
}

TEST(TOrderWire, KeysOfEachForm) {
  const TOrder line = TOrder::fromJson(lineRow());
  EXPECT_EQ(keysOf(line.toJson()), kLineKeys);
  std::vector<std::string> withId = {"id"};
  // The form with an id is the plain form with "id" placed in front, so the expected list is built
  // from kLineKeys and cannot drift away from it.
  withId.insert(withId.end(), kLineKeys.begin(), kLineKeys.end());
  EXPECT_EQ(keysOf(line.toJsonWithID()), withId);
  EXPECT_EQ(keysOf(line.toJsonPrinted()), (std::vector<std::string>{"id", "printed", "print_priority"}));
}

TEST(TOrderWire, ValueForms) {
  const TOrder line = TOrder::fromJson(lineRow());
  const Json j = line.toJson();
  // Price and quantity go out as texts that always show a decimal, "12.0" and not "12", whatever
  // form they were read from. The unit quantity stays a number, and the deletion mark stays an
  // integer.
  EXPECT_EQ(j["price"], "12.0");
  EXPECT_EQ(j["quantity"], "2.0");
  EXPECT_EQ(j["unit_quantity"], Json(1.0));
  EXPECT_TRUE(j["unit_quantity"].is_number_float());
  EXPECT_EQ(j["mark_deleted"], Json(0));
  EXPECT_TRUE(j["mark_deleted"].is_number_integer());
  EXPECT_EQ(j["printed"], "0");
  EXPECT_TRUE(j["discountsum"].is_null());
  // The same unset discount is null in the plain form but a number in the form with an id.
  EXPECT_TRUE(line.toJsonWithID()["discountsum"].is_number_float());
  EXPECT_EQ(j["refuse_id"], "0");
  EXPECT_EQ(j["cooking_priority"], "0");
  EXPECT_EQ(j["t_order_cookingtime"].size(), 1u);  // a number 0 flag is dropped
  EXPECT_EQ(j["t_order_cookingtime"][0]["cooking_status"], "2");
  EXPECT_EQ(j["t_order_discount"], Json::array());
  // A line made in memory has no lists at all and writes null for them. The line read from a row
  // without discounts wrote an empty array instead.
  TOrder made;
  EXPECT_TRUE(made.toJson()["t_order_cookingtime"].is_null());
  EXPECT_TRUE(made.toJson()["t_order_discount"].is_null());
}

TEST(TOrderWire, TaxKeysDependOnForm) {
  const TOrder line = TOrder::fromJson(lineRow());
  // In the plain form the ids of order and line stand under df_request_id and tf_request_id. The
  // values are the same, 1700 for the order; only the keys change with the form.
  const Json pending = line.toJson()["t_order_tax"][0];
  EXPECT_EQ(keysOf(pending), (std::vector<std::string>{"id", "df_request_id", "tf_request_id", "tax_id",
                                                       "tax_amount", "tax_percent", "included", "mark_deleted",
                                                       "fee_amount", "fee_percent", "src_tax_fee_id", "dt"}));
  const Json stored = line.toJsonWithID()["t_order_tax"][0];
  EXPECT_EQ(keysOf(stored), (std::vector<std::string>{"id", "d_order_id", "t_order_id", "tax_id", "tax_amount",
                                                      "tax_percent", "included", "mark_deleted", "fee_amount",
                                                      "fee_percent", "src_tax_fee_id", "dt"}));
  EXPECT_EQ(stored["d_order_id"], "1700");
  EXPECT_EQ(pending["df_request_id"], "1700");
  // The percentage is a text with a decimal, while the amount beside it is a number.
  EXPECT_EQ(stored["tax_percent"], "10.0");
  EXPECT_DOUBLE_EQ(stored["tax_amount"].get<double>(), 1.0);  // money rounding: 1.005 lies below the tie
  EXPECT_TRUE(stored["fee_percent"].is_null());
}

TEST(TOrderRead, DefaultsAndFailures) {
  // A line can be read from an empty object, unlike an order header, which needs its type. A
  // missing quantity counts as 1.
  const TOrder bare = TOrder::fromJson(Json::object());
  EXPECT_EQ(bare.quantity, 1);
  EXPECT_EQ(bare.cooking_priority, "0");
  EXPECT_EQ(bare.refuse_id, "0");  // no void link, not "null"
  EXPECT_EQ(TOrder::fromJson(Json{{"refuse_id", "55"}}).refuse_id, "55");
  // Lists of the wrong shape fail the read and are not skipped: a text in place of the array, or a
  // number in place of a row.
  EXPECT_THROW(TOrder::fromJson(Json{{"t_order_tax", "x"}}), std::invalid_argument);
  EXPECT_THROW(TOrder::fromJson(Json{{"t_order_discount", Json::array({1})}}), std::invalid_argument);
  EXPECT_THROW(TOrderTax::fromJson(Json{{"name", 5}}), std::invalid_argument);
}

TEST(TOrderRead, SeatLabel) {
  // The label is shown in short form: nothing when blank, [C] for center, and S before any seat
  // number, so "3" gives [S3].
  TOrder l;
  EXPECT_EQ(l.seatLabelString(), "");
  l.label = "center";
  EXPECT_EQ(l.seatLabelString(), "[C]");
  l.label = "3";
  EXPECT_EQ(l.seatLabelString(), "[S3]");
}

class TOrderCopyTest : public TempProfile {};

TEST_F(TOrderCopyTest, SourceKeepsItsRowsAndFeeLinkStays) {
  TOrder source = TOrder::fromJson(lineRow());
  TOrderDiscounts discount;
  discount.id = "3";
  discount.guid = "g";
  discount.d_order_id = "1700";
  // lineRow has no discounts, so one is added here to see what a copy does with its id, guid and
  // order.
  source.t_order_discount = std::vector<TOrderDiscounts>{discount};

  TOrder::CopyArgs args;
  args.newId = QStringLiteral("2000");
  args.orderId = QStringLiteral("1800");
  const TOrder fresh = TOrder::copy(source, args);
  EXPECT_EQ(fresh.id, "2000");
  EXPECT_EQ(fresh.orderid, "1800");
  EXPECT_EQ((*fresh.t_order_cookingtime)[0].t_order_id, "2000");
  EXPECT_EQ((*fresh.t_order_cookingtime)[0].d_order_id, "1800");
  EXPECT_NE(fresh.t_order_tax[0].id, "5");
  EXPECT_EQ(fresh.t_order_tax[0].t_order_id, "2000");
  EXPECT_EQ(fresh.t_order_tax[0].d_order_id, "1700");
  EXPECT_EQ(fresh.t_order_tax[0].src_tax_fee_id, QString("77"));
  EXPECT_EQ((*fresh.t_order_discount)[0].guid, "");
  EXPECT_EQ((*fresh.t_order_discount)[0].d_order_id, "1800");
  EXPECT_NE((*fresh.t_order_discount)[0].id, "3");

  // The source is untouched.
  EXPECT_EQ((*source.t_order_cookingtime)[0].t_order_id, "null");
  // These keys were absent in the stored row and read as "null". Had the copy shared its rows with
  // the source, 2000 and 1800 would show up here.
  EXPECT_EQ((*source.t_order_cookingtime)[0].d_order_id, "null");
  EXPECT_EQ(source.t_order_tax[0].id, "5");

  // Without arguments the copy stands for the same line, so the tax id and the discount guid are
  // kept.
  const TOrder same = TOrder::copy(source);
  EXPECT_EQ(same.t_order_tax[0].id, "5");
  EXPECT_EQ((*same.t_order_cookingtime)[0].d_order_id, "");
  EXPECT_EQ((*same.t_order_discount)[0].guid, "g");
  const auto discounts = TOrder::copy(TOrder{}).t_order_discount;
  ASSERT_TRUE(discounts.has_value());  // an empty list, not an absent one
  EXPECT_TRUE(discounts->empty());
}

TEST(TOrderTaxCopy, KeepsFeeLink) {
  TOrderTax t;
  t.id = "1";
  t.src_tax_fee_id = "77";
  // The second argument is the id of the new tax row, the third the id of the line it belongs to.
  const TOrderTax c = TOrderTax::copy(t, QStringLiteral("2"), QStringLiteral("9"));
  EXPECT_EQ(c.id, "2");
  EXPECT_EQ(c.t_order_id, "9");
  EXPECT_EQ(c.toJsonWithID()["src_tax_fee_id"], "77");
}

// --- payment, discount and detail rows ---

TEST(TOrderPriceTypeWire, KeysAndTime) {
  // The row gives its operation as a number and its sum as text. They are written the other way
  // round: the operation as "1" and the sum as 10.0.
  Json row = Json::object();
  row["id"] = "44";
  row["operation_type"] = 1;
  row["sum"] = "10";
  row["dt"] = "2026-12-15 10:20:30";
  row["discount_id"] = "0";
  row["payment_device_id"] = "0";
  const TOrderPriceType stored = TOrderPriceType::fromJson(row);
  EXPECT_EQ(stored.operation_type, PriceTypeOperation::refund);
  const Json j = stored.toJson();
  EXPECT_EQ(keysOf(j), (std::vector<std::string>{"id", "operation_type", "pricetypeid", "sum", "sum_client",
                                                 "tip_id", "tip_amount", "orderid", "note",
                                                 "discount_id", "payment_device_id", "dt"}));
  EXPECT_EQ(j["dt"], "2026-12-15 10:20:30");  // a stored payment keeps its time
  EXPECT_EQ(j["sum"], Json(10.0));
  EXPECT_EQ(j["operation_type"], "1");

  TOrderPriceType fresh;
  fresh.id = QStringLiteral("45");
  fresh.sum = 3;
  // A new payment writes only what has been set, plus its two device and discount ids, which start
  // as "0", and its time. As it has no time yet, "now()" is written.
  const Json n = fresh.toJson();
  EXPECT_EQ(keysOf(n), (std::vector<std::string>{"id", "sum", "discount_id", "payment_device_id", "dt"}));
  EXPECT_EQ(n["dt"], "now()");
  EXPECT_EQ(n["discount_id"], "0");
  EXPECT_EQ(n["payment_device_id"], "0");
  EXPECT_TRUE(TOrderPriceType{}.toJson()["id"].is_null());

  // This form drops three keys and not only the id: the discount and the payment device go as
  // well.
  const Json check = stored.toJsonWithoutID();
  EXPECT_FALSE(check.contains("id"));
  EXPECT_FALSE(check.contains("discount_id"));
  EXPECT_FALSE(check.contains("payment_device_id"));
  EXPECT_EQ(check["dt"], "2026-12-15 10:20:30");
}

TEST(TOrderPriceTypeRead, Rules) {
  EXPECT_EQ(TOrderPriceType::fromJson(Json::object()).operation_type, PriceTypeOperation::sale);
  EXPECT_EQ(TOrderPriceType::fromJson(Json{{"operation_type", "2"}}).operation_type,
            PriceTypeOperation::voidOperation);
  // This is the text that a payment without a time writes. It reads back as no time, so writing
  // the record again gives "now()" once more.
  const TOrderPriceType now = TOrderPriceType::fromJson(Json{{"dt", "now()"}});
  EXPECT_FALSE(now.dt.has_value());
  EXPECT_FALSE(now.dtString().has_value());
  EXPECT_TRUE(TOrderPriceType::fromJson(Json{{"dt", "2026-12-15T10:20:30"}}).dt.has_value());
  // These three keys are optional texts. A number is refused and not converted, and a null is left
  // out when the payment is written.
  for (const char* key : {"payment_data", "label", "type_card"}) {
    EXPECT_THROW(TOrderPriceType::fromJson(Json{{key, 5}}), std::invalid_argument) << key;
    EXPECT_FALSE(TOrderPriceType::fromJson(Json{{key, nullptr}}).toJson().contains(key)) << key;
  }
}

// A payment's time reads as Qt's own parsers read it (the stored form, then
// ISO with and without milliseconds), whatever the text looks like.
TEST(TOrderPriceTypeRead, TimeAsQtParsersReadIt) {
  // This is the yardstick: it tries the three Qt formats in turn and the first valid result wins.
  // fromJson has to agree with it on every sample, including the samples that give no time.
  const auto orderRecordsQtTime = [](const QString& text) -> std::optional<QDateTime> {
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) return std::nullopt;
    return dt;
  };
  // The samples hold near misses, such as February 29 in 2024 and in 2026, month 13, minute 60 and
  // digits without padding. Some local times on 2026-03-29 do not exist where clocks go forward
  // that night, so what Qt says there depends on the time zone of the machine. Expected values
  // written out by hand would not hold everywhere.
  for (const char* text :
       {"2026-12-15 10:20:30", "2024-02-29 23:59:59", "2026-02-29 10:00:00", "2026-13-01 10:00:00",
        "2026-12-15 24:00:00", "2026-12-15 10:60:00", "0000-01-01 00:00:00", "2026-1-5 1:02:03",
        "2026-12-15 10:20:3x", "2026-12-15T10:20:30", "2026-12-15T10:20:30.250", "2026-12-15 10:20:30.250",
        " 2026-12-15 10:20:3", "2026-03-29 02:30:00", "", "null", "now()"}) {
    const QString asText = QString::fromUtf8(text);
    EXPECT_EQ(TOrderPriceType::fromJson(Json{{"dt", text}}).dt, orderRecordsQtTime(asText)) << text;
  }
  // Digits of other scripts are left to Qt as well.
  const QString wide = QStringLiteral("2026-12-15 10:20:3") + QChar(0xFF10);
  // The last character is a full-width zero. The text has 19 characters, like the stored form, but
  // 21 bytes in UTF-8, so a reader that goes by length or takes any digit as ASCII would differ
  // from Qt.
  EXPECT_EQ(TOrderPriceType::fromJson(Json{{"dt", wide.toStdString()}}).dt, orderRecordsQtTime(wide));
  EXPECT_FALSE(TOrderPriceType::fromJson(Json::object()).dt.has_value());
}

TEST(DiscountAndDetailRows, Keys) {
  Json row = Json::object();
  row["discount_amount"] = "2";
  row["mark_deleted"] = 0;
  // Only two keys were given, yet all fifteen are written. The amount turns from text into a
  // number, and the deletion mark from a number into text.
  const Json d = TOrderDiscounts::fromJson(row).toJson();
  EXPECT_EQ(keysOf(d), (std::vector<std::string>{"id", "guid", "idout", "idlink", "parentid", "isgroup",
                                                 "d_order_id", "t_order_id", "discount_amount",
                                                 "discount_percent", "discount_id", "comment", "dt", "dtedit",
                                                 "mark_deleted"}));
  EXPECT_EQ(d["discount_amount"], Json(2.0));
  EXPECT_EQ(d["mark_deleted"], "0");
  const Json r = RTableDetail::fromJson(Json{{"id", 5}}).toJson();
  EXPECT_EQ(keysOf(r), (std::vector<std::string>{"id", "table_name", "table_row_id", "key_name", "key_value",
                                                 "dtedit", "mark_deleted"}));
  EXPECT_EQ(r["id"], "5");
}

// --- sorting ---

TOrder lineWith(const char* id, const char* course = "0", const char* seat = "") {
  TOrder l;
  l.id = id;
  // The course goes into cooking_priority and the seat into label, the two keys that the kitchen
  // ticket order looks at before the id.
  l.cooking_priority = course;
  l.label = seat;
  return l;
}

std::vector<std::string> idsOf(const std::vector<TOrder>& lines) {
  std::vector<std::string> ids;
  for (const TOrder& l : lines) ids.push_back(l.id.toStdString());
  return ids;
}

TEST(OrderSorting, KitchenTicketOrder) {
  // Compared as texts, course "10" would come before "2" and id "1000" before "900", so these
  // values would expose a sort that forgot to convert them.
  std::vector<TOrder> lines = {lineWith("5", "10"), lineWith("1000", "2"), lineWith("900", "2"),
                               lineWith("7", "2", "1"), lineWith("x", "2")};
  AOrder::sortListByPriorityAndLabelAndId(lines);
  // Courses as numbers: 2 before 10; then seat; then id as an integer ("x" as 0).
  EXPECT_EQ(idsOf(lines), (std::vector<std::string>{"x", "900", "1000", "7", "5"}));
}

TEST(OrderSorting, ByIdAsBigIntegers) {
  AOrder order;
  // The two long ids have 24 and 20 digits and do not fit into 64 bits, so a comparison through a
  // plain integer would overflow.
  order.tOrders = {lineWith("1000"), lineWith("900"), lineWith("123456789012345678901234"),
                   lineWith("99999999999999999999")};
  order.sortById();
  EXPECT_EQ(idsOf(order.tOrders),
            (std::vector<std::string>{"900", "1000", "99999999999999999999", "123456789012345678901234"}));
  order.tOrders.push_back(lineWith("abc"));
  // An id that is no number makes this sort throw, whereas the kitchen ticket order counts it as
  // 0.
  EXPECT_THROW(order.sortById(), std::invalid_argument);
}

TEST(OrderSorting, CompareIds) {
  EXPECT_LT(OrderIds::compare("900", "1000"), 0);
  // Ids are compared as numbers and not as texts, so leading zeros do not matter, and -5 is
  // greater than -30.
  EXPECT_EQ(OrderIds::compare("0010", "10"), 0);
  EXPECT_LT(OrderIds::compare("-5", "3"), 0);
  EXPECT_GT(OrderIds::compare("-5", "-30"), 0);
}

}  // namespace

namespace {

TEST(DetailKinds, KeysAndLookup) {
  EXPECT_EQ(RTableDetailTypes::keyName(RTableDetailType::reopen), "order_reopen");
  // Keys are not always derived from the name of the kind: this one ends in "_tax", so they cannot
  // be worked out and have to be looked up.
  EXPECT_EQ(RTableDetailTypes::keyName(RTableDetailType::changeAutogratuity), "change_autogratuity_tax");
  EXPECT_EQ(RTableDetailTypes::keyName(RTableDetailType::tableEdited), "table_edited");
  EXPECT_EQ(OperationReasons::byKey("close_batch_error"), OperationReason::closeBatchError);
  // The lookup minds the case, and a key that it does not find gives unknown instead of an error.
  EXPECT_EQ(OperationReasons::byKey("Remove_item"), OperationReason::unknown);
  EXPECT_EQ(OperationReasons::byKey("table_edited"), OperationReason::tableEdited);
  // Every kind of the register comes back from the log as the same key.
  for (int i = 1; i <= static_cast<int>(RTableDetailType::tableEdited); ++i) {
    // The loop counts from 1 up to tableEdited, so it relies on the kinds being numbered without
    // gaps and on tableEdited being the last. A kind added after it would not be covered until the
    // bound is moved.
    const QString key = RTableDetailTypes::keyName(static_cast<RTableDetailType>(i));
    EXPECT_NE(OperationReasons::byKey(key), OperationReason::unknown) << key.toStdString();
  }
}

TEST(DetailKinds, EachKindIsRecordedUnderTheTableOfTheRowItIsAbout) {
  const std::pair<RTableDetailType, const char*> cases[] = {
      {RTableDetailType::removeItem, "t_order"},          {RTableDetailType::discountItem, "t_order"},
      {RTableDetailType::moveItem, "t_order"},            {RTableDetailType::reopen, "d_order"},
      {RTableDetailType::spltOrderByCount, "d_order"},    {RTableDetailType::removeOrderDiscount, "d_order"},
      {RTableDetailType::changeAccessPin, "s_employee"},  {RTableDetailType::closeBatch, "s_payment_devices"},
      {RTableDetailType::employeeEdited, "s_employee"},   {RTableDetailType::itemEdited, "s_items"},
      {RTableDetailType::salesPointEdited, "s_automated_point"}, {RTableDetailType::workplaceEdited, "t_workplace"},
      {RTableDetailType::roomEdited, "s_location"},       {RTableDetailType::tableEdited, "s_object"},
  };
  // The name of the kind is printed on failure, as the table alone would not tell which of several
  // kinds with the same table went wrong.
  for (const auto& [type, table] : cases) {
    EXPECT_EQ(RTableDetailTypes::tableName(type), table) << RTableDetailTypes::toString(type).toStdString();
  }
  // Every kind but the filter value names a table.
  for (int i = 1; i <= static_cast<int>(RTableDetailType::tableEdited); ++i) {
    const auto type = static_cast<RTableDetailType>(i);
    EXPECT_TRUE(RTableDetailTypes::isRecorded(type));
    EXPECT_FALSE(RTableDetailTypes::tableName(type).isEmpty()) << i;
  }
  EXPECT_FALSE(RTableDetailTypes::isRecorded(RTableDetailType::all));
  // The filter value gives an empty table name and does not fail, so code that records details has
  // to ask isRecorded first.
  EXPECT_EQ(RTableDetailTypes::tableName(RTableDetailType::all), "");
  EXPECT_EQ(RTableDetailTypes::toString(RTableDetailType::changeAutogratuity), "RTableDetailType.changeAutogratuity");
}

}  // namespace
