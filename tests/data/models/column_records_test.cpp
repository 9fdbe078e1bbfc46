/*
 * Runs awkward SELECT statements against a local database and reads each result twice, once as
 * JSON rows and once by column position. The JSON path serves as the reference, so the tests state
 * no expected values, only that both paths agree. Items and modifiers are built from the same
 * rows, and a separate test compares the JSON form of a single row.
 */
#include <gtest/gtest.h>

#include "data/db/local_db.h"
#include "data/models/order_utils.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "support/temp_profile.h"

// The catalogue's hot reads fill records straight from a statement's
// columns. Each row below is read both ways, through a JSON row and by
// column position, and the records (and the rows left out) must agree.
namespace {

// The sql must return at least one row, because the test asserts that before comparing. The name
// becomes part of the test's name, so two entries must still differ once their punctuation and
// spaces are replaced by underscores.
struct TrickyRows {
  const char* name;
  const char* sql;
};

// SQLite types each value and not each column, so literals alone can produce any mix without a
// table. In a UNION ALL the first SELECT names the columns, and the later ones follow by position.
// Many values sit where two number readers could part ways: 9007199254740993 is 2^53 + 1, which a
// double cannot hold exactly, and '1,5', '0x10' or '1e3' depend on what the reader accepts. Some
// blobs hold a zero byte or bytes that are not valid UTF-8. Rows with an unusable price test that
// both paths make the same choice about leaving them out.
const TrickyRows kTrickyRows[] = {
    {"numbers stored as text",
     "SELECT '7' AS id, ' 12.50 ' AS price, '3.9' AS discount, '2.9' AS stock_quantity, '1' AS weight, "
     "'0.99' AS temp_price, '4' AS mincount, '10' AS sortindex"},
    {"text stored as numbers",
     "SELECT 7 AS id, 12.5 AS price, 10 AS sortindex, 1 AS weight, 4600012341 AS mainShtrih, 1.0 AS "
     "temp_price, "
     "0 AS isgroup, 3 AS parentid, 5 AS shtrih, 2.0 AS cost_price, 1 AS is_default, 4 AS groupprice"},
    {"nulls",
     "SELECT NULL AS id, 3 AS price, NULL AS picture, NULL AS shtrih, NULL AS discount, NULL AS "
     "s_stop_list_id, "
     "NULL AS menuItemId, NULL AS color_button, NULL AS stock_quantity, NULL AS temp_price, NULL AS name, "
     "NULL AS id_note"},
    {"empty strings",
     "SELECT '' AS id, '5' AS price, '' AS picture, '' AS shtrih, '' AS discount, '' AS name, "
     "'' AS stock_quantity, '' AS color_button, '' AS idNote"},
    {"unicode and odd bytes",
     "SELECT 'Борщ 🍲' AS name, 1 AS price, 'Ç,ñ,漢' AS shtrih, X'C328' AS description, "
     "X'41420043' AS articul, 'Суп' AS groupname"},
    {"reals at their edges",
     "SELECT 0.1 AS price, 1e-7 AS temp_price, 1e300 AS cost_price, -3.7 AS stock_quantity, 1e21 AS "
     "groupmax, "
     "-0.0 AS groupmin, 9223372036854775807 AS PLU"},
    {"the price not a number", "SELECT 'abc' AS price, 'x' AS name"},
    {"no price column", "SELECT 'x' AS id"},
    {"a picture that is not a text", "SELECT 1 AS price, 5 AS picture"},
    {"a button colour that is not a text", "SELECT 1 AS price, 2.5 AS color_button"},
    {"a name that comes twice", "SELECT 'first' AS name, 1 AS price, 'second' AS name, 4 AS id, 5 AS id"},
    {"the price left to the operator", "SELECT -1 AS price, 'open' AS name"},
    {"the older note spelling only", "SELECT 1 AS price, 'n1' AS idNote"},
    {"both note spellings", "SELECT 1 AS price, 'n2' AS idNote, NULL AS id_note"},
    {"numbers a reader might parse its own way",
     "SELECT '007' AS price, '-0' AS temp_price, '1e3' AS cost_price, '+5' AS stock_quantity, '1.' AS discount "
     "UNION ALL SELECT '-0.0', '.5', '0x10', ' 7', '7 ' "
     "UNION ALL SELECT '0.30000000000000004', '12345678901234567890123', '9007199254740993', '1,5', '-' "
     "UNION ALL SELECT '123456789012345678901234567890123.5', 'inf', '-Infinity', char(9) || '8', '1.5e-3' "
     "UNION ALL SELECT '٣', '', '--1', '1.2.3', '0.0' "
     "UNION ALL SELECT 9007199254740993, -0.0, 1e300, 2.5, -7"},
    {"texts of one character",
     "SELECT 1 AS price, '0' AS mark_deleted, '1' AS isgroup, 'a' AS name, 'é' AS measurement, X'00' AS articul, "
     "X'FF' AS description, ' ' AS sortindex, '' AS parentid, 5 AS idout"},
    {"rows whose types differ by row",
     "SELECT 1 AS price, 'a' AS name, NULL AS picture UNION ALL SELECT '2.5', 5, 'p.png' UNION ALL "
     "SELECT 'bad', 'b', NULL UNION ALL SELECT 3, NULL, 7 UNION ALL SELECT ' 4 ', '', ''"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TrickyRows. It makes failures show the case's name in place of raw bytes.
void PrintTo(const TrickyRows& rows, std::ostream* out) {
  *out << rows.name;
}

class ColumnRecordsTest : public TempProfile, public ::testing::WithParamInterface<TrickyRows> {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    run(LocalDB::instance().init(QStringLiteral("bistro")));
    // With a factor of 1, a read path that forgot to apply it would still agree with the other
    // one; 1.1 makes the difference visible.
    OrderUtils::setPriceIncreaseFactor(1.1);
  }
  void TearDown() override {
    // The factor is set through a static call and outlives the fixture, so it is put back to 1 for
    // the tests that follow.
    OrderUtils::setPriceIncreaseFactor(1.0);
    TempProfile::TearDown();
  }

  // Reads the statement by column position. The append function receives the whole list and not a
  // single record, so it can leave a row out, and the result may be shorter than the statement's
  // output. Capturing locals by reference works because run finishes the read before this method
  // returns.
  template <typename Record, typename Append>
  std::vector<Record> fromColumns(Append append) {
    std::vector<Record> records;
    ColumnPositions columns;
    run(LocalDB::instance().readEach(QLatin1String(GetParam().sql), Json::array(),
                                     [&](const LocalRowView& row) {
                                       // The positions are looked up on the first row and reused,
                                       // since all rows of one statement share the same columns.
                                       // An empty value marks that the lookup is still to be done.
                                       if (columns.empty()) columns = Record::columnsIn(row);
                                       append(records, row, columns);
                                     }));
    return records;
  }
};

TEST_P(ColumnRecordsTest, ItemsAndModifiersReadFromColumnsEqualThoseReadFromJsonRows) {
  // The same statement runs again for each column read, so its text must give the same rows in the
  // same order every time.
  const Rows rows = run(LocalDB::instance().rawQuery(QLatin1String(GetParam().sql)));
  ASSERT_FALSE(rows.empty());

  const std::vector<SItem> items = fromColumns<SItem>(OrderUtils::appendItem);
  const std::vector<SItem> itemsFromJson = OrderUtils::parseItems(rows);
  // A mismatch in size does not stop the test: the loop below covers the shorter length and still
  // reports which rows differ.
  EXPECT_EQ(items.size(), itemsFromJson.size());
  EXPECT_TRUE(items == itemsFromJson);
  for (size_t i = 0; i < std::min(items.size(), itemsFromJson.size()); ++i) {
    // The comparison of whole lists only says that something differs; the dumps show the row and
    // the field. They can also reveal what == lets pass, such as 0.0 against -0.0.
    EXPECT_EQ(items[i].toJson().dump(), itemsFromJson[i].toJson().dump()) << "row " << i;
  }

  // The rows are read again as modifiers, which brings in columns such as id_note and idNote,
  // including rows that carry both spellings.
  const std::vector<SModifier> modifiers = fromColumns<SModifier>(OrderUtils::appendModifier);
  const std::vector<SModifier> modifiersFromJson = OrderUtils::parseModifiers(rows);
  EXPECT_EQ(modifiers.size(), modifiersFromJson.size());
  EXPECT_TRUE(modifiers == modifiersFromJson);
  for (size_t i = 0; i < std::min(modifiers.size(), modifiersFromJson.size()); ++i) {
    EXPECT_EQ(modifiers[i].toJson().dump(), modifiersFromJson[i].toJson().dump()) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(TrickyRows, ColumnRecordsTest, ::testing::ValuesIn(kTrickyRows),
                         [](const ::testing::TestParamInfo<TrickyRows>& info) {
                           // GoogleTest allows only letters, digits and underscores in a
                           // parameter's name, so "numbers stored as text" becomes
                           // "numbers_stored_as_text".
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             name += std::isalnum(c) ? c : '_';
                           return name;
                         });

// Kept apart from the parameterised fixture so that its test runs once and not for every entry of
// the table. No price factor is set, as no records are built here.
class ColumnRowJsonTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    run(LocalDB::instance().init(QStringLiteral("bistro")));
  }
};

// A row a read leaves out is logged as the JSON read has it: a repeated name
// in its first place with the later value, a blob as its bytes.
TEST_F(ColumnRowJsonTest, TheRowReadsBackAsTheJsonReadHasIt) {
  // Column a comes twice, so the six columns give five keys, with a first and holding 'again'. The
  // blob ends in a zero byte, which would be lost if it were read as a C string.
  const char* sql = "SELECT 1 AS a, 2.5 AS b, 'x' AS c, NULL AS d, X'4100' AS e, 'again' AS a";
  const Rows rows = run(LocalDB::instance().rawQuery(QLatin1String(sql)));
  Json fromColumns;
  run(LocalDB::instance().readEach(QLatin1String(sql), Json::array(),
                                   [&](const LocalRowView& row) { fromColumns = row.toJson(); }));
  ASSERT_EQ(rows.size(), 1u);
  // Comparing the dumps makes the order of the keys count as well as their values.
  EXPECT_EQ(fromColumns.dump(), rows.front().dump());
}

}  // namespace
