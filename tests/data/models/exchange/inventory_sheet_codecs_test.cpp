// The four sheets of the catalogue workbook: what the export writes and what
// the import reads back, on small sheets built here.
#include <gtest/gtest.h>

#include <QTimer>

#include "data/models/exchange/inventory_exchange_codec.h"
#include "data/models/exchange/inventory_workbook.h"
#include "exchange_test_rows.h"
#include "support/temp_profile.h"

namespace {

using namespace InventoryExchangeModel;
using Group = Modifier::Group;
using ModifierItem = Modifier::Item;

// Every test here but the last works on these shared codecs. They are const, so encode and decode
// have to stay const members for this code to compile.
const InventoryExchangeCodec::Item kItems(1000);
const InventoryExchangeCodec::Modifier kModifiers(1000);
const InventoryExchangeCodec::Category kCategories(1000);
const InventoryExchangeCodec::TaxRates kTaxRates(1000);

// Reduces a row to its cell texts, so that one comparison covers the whole row. The kind of a cell
// is lost: ExcelCell::whole(2) and the text "2" look alike here, so a check of the kind has to
// compare the cells themselves.
QStringList texts(const ExcelRow& row) {
  QStringList out;
  for (const ExcelCell& cell : row) out.append(cell.toText());
  return out;
}

// Takes any list whose records have toString(), so it serves items, modifiers, categories and tax
// rates alike. Two lists count as equal when these texts agree; a field that toString() left out
// would go unchecked.
QStringList textForms(const auto& records) {
  QStringList out;
  for (const auto& record : records) out.append(record.toString());
  return out;
}

// The cell encodings every sheet shares, each read from the sheet that
// carries it.
TEST(InventoryCellEncodings, NumbersAndFlagsAsTheWorkbookWritesThem) {
  Item item = exchangeItem("7", "Tea");
  item.price = 12.5;
  item.cost = -1;
  item.hidden = true;
  // Row 0 holds the titles, so the first record stands at row 1. Columns count from 0 as well: 3
  // is the price, 7 the cost, 13 hidden and 14 non-revenue.
  const ExcelRow itemCells = kItems.encode({item}).at(1);

  // Oat names Milk as its group and is written into the row of Milk, not below it. That is why the
  // modifier price is looked up in row 2, next to the quantities of Milk.
  const ExcelSheet groups = kModifiers.encode({Group{"Size", 0, 2.6, std::nullopt}, Group{"Milk", 2.5, -2.5, true},
                                               ModifierItem{"Oat", 0.5, "Milk"}});
  // One rate has its default flag set to false and the other has none, because the sheet keeps the
  // two apart: "No" against an empty cell.
  const ExcelSheet rates = kTaxRates.encode({TaxRate{"Zero", 0, false}, TaxRate{"VAT", 7.25, std::nullopt}});

  Item cents = exchangeItem("8", "Cake");
  cents.price = 3.14159;
  const ExcelCell centsPrice = kItems.encode({cents}).at(1).at(3);

  // Amounts and quantities are number cells, so that a spreadsheet sums them.
  struct Case {
    const char* what;
    ExcelCell written;
    ExcelCell expected;
  };
  // Quantities round to whole numbers with halves going away from zero: 2.5 gives 3 and -2.5 gives
  // -3, where rounding to even would give 2 and -2. A required quantity of 0 becomes an empty
  // cell, which reads back as 0. Tax rates, unlike amounts, are texts with two decimals and a
  // percent sign.
  const Case cases[] = {
      {"price 12.5", itemCells.at(3), ExcelCell::real(12.5)},
      {"price to the cent", centsPrice, ExcelCell::real(3.14)},
      {"cost -1", itemCells.at(7), ExcelCell::real(-1)},
      {"hidden set", itemCells.at(13), "Yes"},
      {"non-revenue clear", itemCells.at(14), "No"},
      {"required quantity 0", groups.at(1).at(4), ""},
      {"max quantity 2.6", groups.at(1).at(5), ExcelCell::whole(3)},
      {"required quantity 2.5 away from zero", groups.at(2).at(4), ExcelCell::whole(3)},
      {"max quantity -2.5 away from zero", groups.at(2).at(5), ExcelCell::whole(-3)},
      {"pop-up absent", groups.at(1).at(1), ""},
      {"pop-up set", groups.at(2).at(1), "Yes"},
      {"modifier price", groups.at(2).at(3), ExcelCell::real(0.5)},
      {"tax rate 0", rates.at(1).at(1), "0.00%"},
      {"tax rate 7.25", rates.at(2).at(1), "7.25%"},
      {"default clear", rates.at(1).at(2), "No"},
      {"default absent", rates.at(2).at(2), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.written, c.expected) << c.what << ": " << c.written.toText().toStdString();
  }
}

// The match is exact in case and spacing, and anything else gives nullopt, not false. Even a true
// boolean cell is no flag, since the sheets carry flags as texts.
TEST(InventoryCellEncodings, OnlyTheExactYesAndNoAreFlags) {
  struct Case {
    ExcelCell cell;
    std::optional<bool> flag;
  };
  const Case cases[] = {
      {"Yes", true}, {"No", false}, {"yes", std::nullopt}, {"YES", std::nullopt}, {"no", std::nullopt},
      {" Yes", std::nullopt}, {"", std::nullopt}, {ExcelCell(), std::nullopt}, {ExcelCell::flag(true), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(kExcelBoolCodec.decode(c.cell), c.flag) << c.cell.toText().toStdString();

  // On an item, anything but "Yes" clears the flag.
  for (const char* hidden : {"yes", "YES", "No", "maybe"}) {
    ExcelRow row = itemRow("1", "Tea");
    row[13] = hidden;
    // The title row has to come first: the reader takes row 0 as titles and looks for items from
    // row 1 on.
    const QList<Item> read = run(kItems.decode({textRow(InventoryWorkbook::kItemTitles), row}));
    ASSERT_EQ(read.size(), 1);
    EXPECT_FALSE(read.first().hidden) << hidden;
  }
}

TEST(InventoryCellEncodings, RatesReadWithoutTheirPercentSigns) {
  const ExcelRow title = textRow(InventoryWorkbook::kTaxRateTitles);
  struct Case {
    const char* cell;
    double rate;
  };
  // The percent signs go before the number is parsed, however many there are: "7.5%%" leaves
  // "7.5". A cell without one reads the same way, and exponents count, so "-1.5e1%" gives -15.
  for (const Case& c : {Case{"7.5%%", 7.5}, Case{"0.00%", 0}, Case{"12", 12}, Case{"-1.5e1%", -15}}) {
    const QList<TaxRate> read = run(kTaxRates.decode({title, textRow({"VAT", c.cell, ""})}));
    ASSERT_EQ(read.size(), 1) << c.cell;
    EXPECT_DOUBLE_EQ(read.first().rate, c.rate) << c.cell;
  }
  try {
    run(kTaxRates.decode({title, textRow({"VAT", "seven%", ""})}));
    FAIL() << "a rate that is no number was read";
  } catch (const ExchangeNumberFormatException& e) {
    EXPECT_EQ(e.message(), "Invalid double");
    // The exception carries the text that reached the number parser, so the cell "seven%" is
    // reported without its sign.
    EXPECT_EQ(e.source(), "seven");
  }
}

TEST(InventoryItemsSheet, FurtherGroupsTakeRowsOfTheirOwnAndReadBack) {
  Item tea = exchangeItem("7", "Tea", {"Milk", "Sugar", "Syrup"});
  tea.alternativeName = "Black tea";
  tea.sku = "4600";
  const Item coffee = exchangeItem("8", "Coffee");
  const ExcelSheet rows = kItems.encode({tea, coffee});

  // One title row, three rows for the three groups of Tea, and one for Coffee make five.
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(texts(rows.at(0)), InventoryWorkbook::kItemTitles);
  EXPECT_EQ(texts(rows.at(1)), QStringList({"7", "Tea", "Black tea", "2.5", "Fixed", "", "DEFAULT", "", "", "4600",
                                            "Milk", "", "", "No", "No"}));
  // A continuation row is as wide as an item row, 15 cells, and all but the group in column 10 are
  // empty. The empty name is what tells the reader that the row belongs to the item above.
  for (int r : {2, 3}) {
    QStringList only(15, QString());
    only[10] = r == 2 ? "Sugar" : "Syrup";
    EXPECT_EQ(texts(rows.at(r)), only) << "row " << r;
  }
  EXPECT_EQ(texts(rows.at(4)).at(1), "Coffee");

  const QList<Item> read = run(kItems.decode(rows));
  EXPECT_EQ(textForms(read), textForms(QList<Item>{tea, coffee}));
}

TEST(InventoryItemsSheet, ARowWithoutANameAddsItsGroupToTheItemAbove) {
  const ExcelRow title = textRow(InventoryWorkbook::kItemTitles);
  ExcelRow unnamed = itemRow("9", "", "Sugar");
  ExcelRow numbered = groupRow("");
  numbered[10] = ExcelCell::whole(12);
  // The name alone decides whether a row starts an item. The row with id "9" but no name only adds
  // Sugar, while Coffee becomes an item though its id is empty. A group above the first item has
  // nowhere to go and is dropped, a blank group adds nothing, and the number cell 12 is taken as
  // the text "12".
  const QList<Item> read = run(kItems.decode({title, groupRow("Before any item"), itemRow("1", "Tea", "Milk"),
                                              unnamed, groupRow(""), numbered, itemRow("", "Coffee")}));
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read.at(0).modifierGroups, QStringList({"Milk", "Sugar", "12"}));
  EXPECT_EQ(read.at(1).id, "");
  EXPECT_TRUE(read.at(1).modifierGroups.isEmpty());
}

TEST(InventoryItemsSheet, OptionalCellsAndNumbersOfAnItemRow) {
  const ExcelRow title = textRow(InventoryWorkbook::kItemTitles);
  // Number columns arrive here as texts, and the reader still parses them: "1.5" becomes the cost
  // 1.5. The price "abc" does not stop the read, in contrast to a bad price on the modifier sheet
  // or a bad tax rate.
  ExcelRow full = textRow({"x1", "Tea", "Chai", "abc", "Variable", "kg", "VAT", "1.5", "P-1", "460", "", "12", "Bar",
                           "Yes", "Yes"});
  // The same text "1.5" that is fine as a cost leaves the quantity absent, as it is neither
  // rounded nor cut to 1. The empty sku reads as absent too, not as an empty text.
  ExcelRow empty = textRow({"", "Coffee", "", "", "Fixed", "", "DEFAULT", "", "", "", "", "1.5", "", "No", "No"});
  empty[2] = ExcelCell();  // a cell the conversion gave no value
  const QList<Item> read = run(kItems.decode({title, full, empty}));
  ASSERT_EQ(read.size(), 2);
  const Item& a = read.at(0);
  EXPECT_EQ(a.alternativeName, "Chai");
  EXPECT_FALSE(a.price.has_value()) << "a price that is no number is absent";
  EXPECT_EQ(a.priceUnit, "kg");
  EXPECT_EQ(a.cost, 1.5);
  EXPECT_EQ(a.productCode, "P-1");
  EXPECT_EQ(a.quantity, 12);
  EXPECT_EQ(a.printerLabels, "Bar");
  EXPECT_TRUE(a.hidden);
  EXPECT_TRUE(a.nonRevenueItem);
  const Item& b = read.at(1);
  EXPECT_FALSE(b.alternativeName.has_value());
  EXPECT_FALSE(b.quantity.has_value()) << "a quantity must be whole";
  EXPECT_FALSE(b.sku.has_value());
}

TEST(InventoryItemsSheet, RowsThatCannotContinueAnItemFailTheRead) {
  const ExcelRow title = textRow(InventoryWorkbook::kItemTitles);
  ExcelRow numberedName = itemRow("1", "Tea");
  numberedName[1] = ExcelCell::whole(5);  // no item row: a continuation too short to reach column 10
  numberedName.resize(5);
  EXPECT_THROW(run(kItems.decode({title, itemRow("1", "Tea"), numberedName})), ExchangeIndexException);
  // The group column is found by its title, so renaming the title of column 10 makes the read fail
  // although the rows below are well formed.
  ExcelRow noGroupsTitle = title;
  noGroupsTitle[10] = "Groups";
  EXPECT_THROW(run(kItems.decode({noGroupsTitle, itemRow("1", "Tea"), groupRow("Milk")})), ExchangeIndexException);
  // A sheet without even a title row is an empty result, not an error.
  EXPECT_TRUE(run(kItems.decode({})).isEmpty());
}

TEST(InventoryModifierGroupsSheet, GroupRowsCarryTheirFirstModifier) {
  // Soy comes after another group in the list but still belongs to Milk, so the writer has to
  // collect modifiers by group name and not by position. Stray names a group that is not in the
  // list and gets no row. That leaves the title, two rows for Milk and one for Empty.
  const QList<Modifier> entries{Group{"Milk", 1, 2, true}, ModifierItem{"Oat", 0.5, "Milk"},
                                Group{"Empty", std::nullopt, std::nullopt, std::nullopt},
                                ModifierItem{"Soy", 0.7, "Milk"}, ModifierItem{"Stray", 1, "Nowhere"}};
  const ExcelSheet rows = kModifiers.encode(entries);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(texts(rows.at(0)), InventoryWorkbook::kModifierTitles);
  EXPECT_EQ(texts(rows.at(1)), QStringList({"Milk", "Yes", "Oat", "0.5", "1", "2"}));
  // A row that only adds a modifier has five cells, one fewer than a group row, so the reader must
  // not expect the last quantity column in it.
  EXPECT_EQ(texts(rows.at(2)), QStringList({"", "", "Soy", "0.7", ""}));
  EXPECT_EQ(texts(rows.at(3)), QStringList({"Empty", "", "", "", "", ""}));
}

TEST(InventoryModifierGroupsSheet, ReadsGroupsAndModifiersInSheetOrder) {
  const ExcelRow title = textRow(InventoryWorkbook::kModifierTitles);
  // A modifier belongs to the last group named above it, and Loose, which has none above, gets an
  // empty group name. A price that is blank, has no value or lies past the end of a short row
  // reads as 0. The quantity "many" also becomes 0, where a price in words would fail.
  const QList<Modifier> read = run(kModifiers.decode({
      title,
      textRow({"", "", "Loose", "1.00", ""}),
      textRow({"Milk", "Yes", "Oat", "0.50", "1", "2"}),
      textRow({"", "", "Soy", "0.70", ""}),
      textRow({"Size", "", "", "", "many", ""}),
      textRow({"", "", "Large", "", ""}),
      ExcelRow{"", "", "Small", ExcelCell(), ""},
      ExcelRow{"", "", "Medium"},
  }));
  EXPECT_EQ(textForms(read),
            QStringList({ModifierItem{"Loose", 1, ""}.toString(), Group{"Milk", 1, 2, true}.toString(),
                         ModifierItem{"Oat", 0.5, "Milk"}.toString(), ModifierItem{"Soy", 0.7, "Milk"}.toString(),
                         Group{"Size", 0, 0, std::nullopt}.toString(), ModifierItem{"Large", 0, "Size"}.toString(),
                         ModifierItem{"Small", 0, "Size"}.toString(), ModifierItem{"Medium", 0, "Size"}.toString()}));
}

TEST(InventoryModifierGroupsSheet, APriceThatIsNoNumberFailsTheRead) {
  const ExcelRow title = textRow(InventoryWorkbook::kModifierTitles);
  try {
    run(kModifiers.decode({title, textRow({"Milk", "", "Oat", "free", "", ""})}));
    FAIL() << "a price that is no number was read";
  } catch (const ExchangeNumberFormatException& e) {
    EXPECT_EQ(e.message(), "Invalid double");
    EXPECT_EQ(e.source(), "free");
  }
  // A row that names a group must reach its sixth cell. With five cells the read fails, though the
  // same length is fine for a row that only adds a modifier.
  EXPECT_THROW(run(kModifiers.decode({title, textRow({"Milk", "", "Oat", "1", ""})})), ExchangeIndexException);
}

TEST(InventoryCategoriesSheet, OneColumnPerCategory) {
  // The sheet is turned on its side: each category is a column and column 0 holds the labels. The
  // longest category, with three items, sets the height of 1 + 3 rows, and shorter columns are
  // filled up with empty cells.
  const ExcelSheet rows = kCategories.encode({Category{"Drinks", {"Tea, green", "Coffee", "Juice"}},
                                              Category{"Empty", {}}, Category{"Food", {"Soup"}}});
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(texts(rows.at(0)), QStringList({"Category Name", "Drinks", "Empty", "Food"}));
  EXPECT_EQ(texts(rows.at(1)), QStringList({"Items in Category", "Tea, green", "", "Soup"}));
  EXPECT_EQ(texts(rows.at(2)), QStringList({"", "Coffee", "", ""}));
  EXPECT_EQ(texts(rows.at(3)), QStringList({"", "Juice", "", ""}));

  const QList<Category> read = run(kCategories.decode(rows));
  // Empty does not survive the round trip, since a column without items yields no category. "Tea,
  // green" stays one item: cells are not split at commas.
  EXPECT_EQ(textForms(read), QStringList({Category{"Drinks", {"Tea, green", "Coffee", "Juice"}}.toString(),
                                          Category{"Food", {"Soup"}}.toString()}));
}

TEST(InventoryCategoriesSheet, EmptyAndItemlessLayouts) {
  // With no categories both labels share a single row. With categories but no items, only the name
  // row is written and the items label is left out.
  EXPECT_EQ(kCategories.encode({}), ExcelSheet({textRow({"Category Name", "Items in Category"})}));
  EXPECT_EQ(kCategories.encode({Category{"A", {}}, Category{"B", {}}}), ExcelSheet({textRow({"Category Name", "A", "B"})}));
  EXPECT_TRUE(run(kCategories.decode({textRow({"Category Name", "A", "B"})})).isEmpty());
  EXPECT_TRUE(run(kCategories.decode({})).isEmpty());
  // A nameless column is dropped; an item right of the last category fails.
  EXPECT_EQ(run(kCategories.decode({textRow({"Category Name", "", "B"}), textRow({"Items in Category", "x", "y"})})),
            QList<Category>({Category{"B", {"y"}}}));
  EXPECT_THROW(run(kCategories.decode({textRow({"Category Name", "A"}), textRow({"Items in Category", "x", "y"})})),
               ExchangeIndexException);
}

TEST(InventoryTaxRatesSheet, WritesThreeColumnsAndSkipsRowsThatDoNotFit) {
  const ExcelSheet rows = kTaxRates.encode({TaxRate{"VAT", 20, true}});
  EXPECT_EQ(rows, ExcelSheet({textRow({"Name", "Tax Rate", "Default"}), textRow({"VAT", "20.00%", "Yes"})}));

  // Rows that do not fit are passed over without an error: one has no name, one has only two
  // cells, and one holds its rate as a number cell where a text is expected. A default cell
  // without a value does not rule a row out and reads as an absent flag.
  const QList<TaxRate> read = run(kTaxRates.decode({
      rows.at(0),
      textRow({"VAT", "20.00%", "Yes"}),
      textRow({"", "5%", "No"}),
      textRow({"Short", "5%"}),
      ExcelRow{"Number", ExcelCell::real(5), "No"},
      ExcelRow{"Free", "0%", ExcelCell()},
  }));
  EXPECT_EQ(textForms(read), QStringList({TaxRate{"VAT", 20, true}.toString(), TaxRate{"Free", 0, std::nullopt}.toString()}));
}

// Every reader gives way to the event loop while it reads a long sheet.
TEST(InventorySheetReaders, GiveWayToTheEventLoopOnLongSheets) {
  ExcelSheet rows{textRow(InventoryWorkbook::kItemTitles)};
  for (int i = 0; i < 2500; ++i) rows.append(itemRow(QString::number(i), QStringLiteral("Item %1").arg(i)));
  int turns = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
  // An interval of 0 makes the timer fire whenever the event loop gets a turn, so the count shows
  // whether the reader let go of the thread during the read.
  ticker.start(0);
  const QList<Item> read = run(InventoryExchangeCodec::Item(1000).decode(rows));
  EXPECT_EQ(read.size(), 2500);
  // Only a lower bound is checked, because the exact number of timeouts depends on how the event
  // loop is scheduled.
  EXPECT_GE(turns, 2) << "the read never let the event loop run";
}

}  // namespace
