/*
 * Checks how catalogue records are read from JSON rows and written back: what an absent, null or
 * malformed column becomes, which input is refused, and which keys and value types come out.
 * Numbers often arrive as text, so many cases pin the conversion. The item record is the strict
 * one and throws on a bad price, while the modifier falls back to zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/models/s_item.h"
#include "data/models/s_menu.h"
#include "data/models/s_modifier.h"
#include "data/models/s_stop_list.h"

namespace {

// Gives a row that an item accepts, with the required price already in it. Columns in extra are
// copied last and replace the defaults, so passing a price of "abc" overrides "2.5".
Json row(const Json& extra) {
  Json r = Json::object();
  r["id"] = "1";
  r["price"] = "2.5";
  for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = *it;
  return r;
}

TEST(SItemRecord, AbsentColumnsReadAsNullTextOrNone) {
  const SItem item = SItem::fromJson(row(Json::object()));
  // These text columns read as the four-letter text "null" when absent, not as an empty text, so
  // code that tests them for emptiness would miss the case. The optional menuItemId has a true
  // none instead.
  EXPECT_EQ(item.s_stop_list_mark_deleted, "null");
  EXPECT_EQ(item.tMenuItemId, "null");
  EXPECT_FALSE(item.menuItemId.has_value());
  EXPECT_TRUE(item.shtrih.isEmpty());
  EXPECT_FALSE(item.isNotAvailableStockQuantity());
}

TEST(SItemRecord, PriceMustBeANumber) {
  Json noPrice = Json::object();
  noPrice["id"] = "1";
  EXPECT_THROW(SItem::fromJson(noPrice), std::invalid_argument);
  EXPECT_THROW(SItem::fromJson(row(Json::parse(R"({"price":"abc"})"))), std::invalid_argument);
}

// The exemption covers a missing or null price of a group only. A price that is present but not a
// number still throws for a group, and a null price still throws for an ordinary item.
TEST(SItemRecord, ACategoryStoredWithoutAPriceReadsAsPriceZero) {
  // The category editor creates a category without a price; the back office keeps none.
  EXPECT_EQ(SItem::fromJson(Json::parse(R"({"id":"9","isgroup":"1"})")).price, 0);
  EXPECT_EQ(SItem::fromJson(Json::parse(R"({"id":"9","isgroup":"1","price":null})")).price, 0);
  EXPECT_THROW(SItem::fromJson(Json::parse(R"({"id":"9","isgroup":"1","price":"n/a"})")), std::invalid_argument);
  EXPECT_THROW(SItem::fromJson(Json::parse(R"({"id":"9","isgroup":"0","price":null})")), std::invalid_argument);
}

TEST(SItemRecord, BarcodeListsAndStockQuantities) {
  struct Case {
    const char* json;
    QStringList shtrih;
    std::optional<int> stock;
  };
  // Quantities are cut to whole numbers and do not go below zero: "2.9" gives 2 and "-3" gives 0,
  // while "abc" gives none. For barcodes, an empty text gives a list with one empty entry, but
  // null or an absent column gives an empty list.
  const Case cases[] = {
      {R"({"shtrih":"A1,B2","stock_quantity":"2.9"})", {"A1", "B2"}, 2},
      {R"({"shtrih":"","stock_quantity":"-3"})", {""}, 0},
      {R"({"shtrih":null,"stock_quantity":"abc"})", {}, std::nullopt},
      {R"({"stock_quantity":4})", {}, 4},
  };
  for (const Case& c : cases) {
    const SItem item = SItem::fromJson(row(Json::parse(c.json)));
    EXPECT_EQ(item.shtrih, c.shtrih) << c.json;
    EXPECT_EQ(item.stock_quantity, c.stock) << c.json;
  }
}

// The two halves differ only in the deletion mark, so the quantity of zero alone does not make an
// item unavailable: the stop-list row must also be live.
TEST(SItemRecord, OutOfStockNeedsALiveStopListRowWithoutQuantity) {
  SItem item = SItem::fromJson(row(Json::parse(R"({"stock_quantity":"0","s_stop_list_id":"s1",
                                                  "s_stop_list_mark_deleted":"0"})")));
  EXPECT_TRUE(item.isNotAvailableStockQuantity());
  item.s_stop_list_mark_deleted = "1";
  EXPECT_FALSE(item.isNotAvailableStockQuantity());
}

TEST(SItemRecord, WritesItsThirtyOneKeysInOrder) {
  const Json j = SItem::fromJson(row(Json::parse(R"({"weight":"2","discount":"0"})"))).toJson();
  std::vector<std::string> keys;
  // Keys are gathered in iteration order and compared as a list, so moving a key fails the test
  // just as adding or dropping one does.
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected = {
      "id",           "idout",      "idlink",       "guid",     "mark_deleted",   "name",          "alternative_name",
      "measurement",  "description", "price",       "isservice", "i_useInMenu",   "loss_cold",     "loss_hot",
      "check_in_egais", "need_marking", "dtedit",   "weight",   "product_type",   "lastinprice",   "picture",
      "isgroup",      "parentid",   "articul",      "mainShtrih", "i_printer",    "nds_type_id",   "color_button",
      "discount",     "sortindex",  "cost_price"};
  EXPECT_EQ(keys, expected);
  // Writing does not simply copy the row: weight goes in as "2" and comes out as "0", and discount
  // turns from text into a number.
  EXPECT_EQ(j["weight"], "0");
  EXPECT_EQ(j["discount"], 0);
  EXPECT_EQ(j["price"], 2.5);
  // A column absent from the row is still written, as null, so the number of keys does not depend
  // on the input.
  EXPECT_TRUE(j["cost_price"].is_null());
}

TEST(SModifierRecord, NoteIdAndDefaultFlagSurviveARoundTrip) {
  Json r = Json::parse(R"({"id":"m1","id_note":"n1","price":"x"})");
  const SModifier m = SModifier::fromJson(r);
  // The unreadable price "x" becomes 0 here, where an item would throw.
  EXPECT_DOUBLE_EQ(m.price, 0);
  const Json written = m.toJson();
  EXPECT_EQ(written["id_note"], "n1");
  EXPECT_EQ(SModifier::fromJson(written).idNote, "n1");
  EXPECT_EQ(written["is_default"], "null");  // read from a row without the column
  // A default-constructed modifier writes "0", so the "null" above comes from reading a row
  // without the column and not from the field's initial value.
  SModifier fresh;
  EXPECT_EQ(fresh.toJson()["is_default"], "0");
}

TEST(SStopListRecord, QuantityIsOptional) {
  EXPECT_FALSE(SStopList::fromJson(Json::parse(R"({"stock_quantity":null})")).stock_quantity.has_value());
  const SStopList s = SStopList::fromJson(Json::parse(R"({"id":"1","stock_quantity":"3"})"));
  // The quantity was read from the text "3" and is written as a number.
  EXPECT_EQ(s.toJson()["stock_quantity"], 3.0);
  EXPECT_EQ(s.toJson().size(), 18u);
}

// Null and absent columns both come back as an empty text, not as null and not as the word "null",
// so a stored row can be read, changed and written without such words appearing in it.
TEST(STimePriceRecord, AColumnTheStoredRowLeavesEmptyIsWrittenBackEmpty) {
  const Json stored = Json::parse(R"j({"id": "1", "guid": null, "idout": null, "idlink": "", "parentid": "0",
      "isgroup": "0", "name": "Always", "dtedit": "2026-01-10 09:00:00", "mark_deleted": "0", "timestart": "00:00:00",
      "timeend": "23:59:59", "datebegin": "1970-01-01 00:00:00", "one": "1", "two": "1", "three": "1",
      "four": "1", "five": "1", "six": "1", "seven": "1"})j");
  const Json written = STimePrice::fromJson(stored).toJson();
  const struct {
    const char* column;
    const char* value;
  } cases[] = {
      {"idout", ""},          // NULL in the stored row
      {"dateend", ""},        // not in the stored row
      {"idlink", ""},         // an empty text stays one
      {"parentid", "0"},
      {"name", "Always"},
      {"datebegin", "1970-01-01 00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    // Asserted first because the lookup below is on a const value, which cannot add a missing key.
    ASSERT_TRUE(written.contains(c.column));
    EXPECT_EQ(written[c.column], std::string(c.value));
  }
}

}  // namespace
