// The checks an import runs before anything is written: the titles and the
// repeated values of each sheet, and the names one sheet takes from another.
#include <gtest/gtest.h>

#include <variant>

#include "data/models/exchange/import_candidates_validator.h"
#include "data/models/exchange/imported_table_validator.h"
#include "data/models/exchange/inventory_workbook.h"
#include "exchange_test_rows.h"
#include "support/temp_profile.h"

namespace {

using namespace InventoryExchangeModel;
using Check = ImportedTableValidator::ColumnDuplicateDisorder;

// Stands for a check that threw nothing. The comparison is needed because comparing two variants
// requires one for each alternative.
struct Passes {
  bool operator==(const Passes&) const = default;
};
using Outcome = std::variant<Passes, QStringList, QList<ExcelDuplicateDescription>>;

// Turns the two validation exceptions into values, so that a case can state its outcome as data.
// Any other exception leaves this function and fails the test.
Outcome outcomeOf(const Check& check, const ExcelSheet& rows) {
  try {
    check.validate(rows);
    return Passes{};
  } catch (const SheetValidationException::MissingColumns& e) {
    return e.names();
  } catch (const SheetValidationException::Duplicates& e) {
    return e.duplicates();
  }
}

// Words an outcome for the failure message. With the first two alternatives ruled out, the
// std::get below cannot throw.
QString describeOutcome(const Outcome& outcome) {
  if (std::holds_alternative<Passes>(outcome)) return "passes";
  if (const auto* names = std::get_if<QStringList>(&outcome)) return "missing " + names->join(", ");
  QStringList texts;
  for (const auto& d : std::get<QList<ExcelDuplicateDescription>>(outcome)) texts.append(d.toString());
  return texts.join("; ");
}

// Puts one unknown title in the middle and one at the end, so the known titles move both by the
// reversal and by the insertion. The list needs at least three titles for the insertion at index 3
// to be valid.
ExcelRow reordered(QStringList titles) {
  std::reverse(titles.begin(), titles.end());
  titles.insert(3, "Notes");
  titles.append("Colour");
  return textRow(titles);
}

// The first row of each sheet holds the titles and the rows below are data. Missing titles end the
// check before repeats are looked for, and the repeats of all checked columns are reported
// together.
TEST(ImportSheetCheck, TitlesAndRepeatedValues) {
  const ExcelRow itemTitles = textRow(InventoryWorkbook::kItemTitles);
  // Only the last letter differs from "External ID", which is enough for the column to count as
  // missing.
  ExcelRow lowerD = itemTitles;
  lowerD[0] = "External Id";
  const ExcelRow taxTitles = textRow(InventoryWorkbook::kTaxRateTitles);
  // Both ids are the number 5 in a numeric cell. The names differ, so the case can fail only if
  // numeric ids were compared.
  ExcelRow numberedId = itemRow("", "Juice");
  numberedId[0] = ExcelCell::whole(5);
  ExcelRow numberedAgain = itemRow("", "Water");
  numberedAgain[0] = ExcelCell::whole(5);
  // Cell 9 is the SKU column. The blank id and the distinct names leave the barcode as the only
  // value that can repeat.
  const auto scanned = [](const QString& name, const QString& barcode) {
    ExcelRow row = itemRow("", name);
    row[9] = barcode;
    return row;
  };

  struct Case {
    const char* what;
    const Check& check;
    ExcelSheet rows;
    Outcome expected;
  };
  const Case cases[] = {
      {"all fifteen titles in another order with extra columns", ImportSheetChecks::items(),
       {reordered(InventoryWorkbook::kItemTitles)}, Passes{}},
      {"a title in other letter case", ImportSheetChecks::items(), {lowerD}, QStringList{"External ID"}},
      {"the export's own titles", ImportSheetChecks::items(), {textRow(InventoryWorkbook::kItemTitles)}, Passes{}},
      {"the titles of an older export", ImportSheetChecks::items(),
       {textRow({"ID", "Name", "Alternative Name", "Price", "Price Type", "Price Unit", "Tax Rates", "Cost",
                 "Product Code", "SKU", "Modifier Groups", "Quantity", "Printer Labels", "Hidden", "Non Revenue Item"})},
       QStringList{"External ID", "Alternate Name", "Non-revenue item"}},
      {"missing titles are reported before repeats", ImportSheetChecks::items(),
       {textRow({"Name"}), textRow({"Tea"}), textRow({"Tea"})}, ImportSheetChecks::items().expectedColumns().mid(0, 1) +
                                                                    ImportSheetChecks::items().expectedColumns().mid(2)},
      {"a tax rate on sheet lines 2 and 5", ImportSheetChecks::taxRates(),
       {taxTitles, textRow({"VAT", "5%", ""}), textRow({"Sales", "7%", ""}), textRow({"Local", "1%", ""}),
        textRow({"VAT", "9%", ""})},
       QList<ExcelDuplicateDescription>{{{1, 4}, "Name", "VAT"}}},
      {"names differing in case or a trailing blank", ImportSheetChecks::taxRates(),
       {taxTitles, textRow({"VAT", "5%", ""}), textRow({"vat", "5%", ""}), textRow({"VAT ", "5%", ""})}, Passes{}},
      {"empty or numeric ids are no repeats", ImportSheetChecks::items(),
       {itemTitles, itemRow("", "Tea"), itemRow("", "Coffee"), numberedId, numberedAgain, textRow({"short"})},
       Passes{}},
      {"external ids come before names", ImportSheetChecks::items(),
       {itemTitles, itemRow("n1", "Tea"), itemRow("x1", "Coffee"), itemRow("x1", "Tea"), itemRow("n2", "Coffee"),
        itemRow("x1", "Milk")},
       QList<ExcelDuplicateDescription>{{{2, 3, 5}, "External ID", "x1"},
                                        {{1, 3}, "Name", "Tea"},
                                        {{2, 4}, "Name", "Coffee"}}},
      {"a barcode two items carry", ImportSheetChecks::items(),
       {itemTitles, scanned("Tea", "4006381333931"), scanned("Coffee", ""), scanned("Milk", "4006381333931"),
        scanned("Water", "")},
       QList<ExcelDuplicateDescription>{{{1, 3}, "SKU", "4006381333931"}}},
      {"only a title row", ImportSheetChecks::modifiers(), {textRow(InventoryWorkbook::kModifierTitles)}, Passes{}},
      {"no rows at all", ImportSheetChecks::items(), {}, Passes{}},
      {"categories, whatever they hold", ImportSheetChecks::categories(),
       {textRow({"Category Name", "A", "A"}), textRow({"Items in Category", "x", "x"})}, Passes{}},
  };
  for (const Case& c : cases) {
    const Outcome outcome = outcomeOf(c.check, c.rows);
    EXPECT_EQ(outcome, c.expected) << c.what << ": " << describeOutcome(outcome).toStdString();
  }
}

// An empty missing list means that the validator is expected to throw nothing.
struct ReferenceCase {
  const char* what;
  QList<Category> categories;
  QList<Item> items;
  QList<Modifier> modifiers;
  QList<TaxRate> taxRates;
  QList<ImportMissingValue> missing;
};

// A failed check lists all unresolved names in one exception instead of stopping at the first, and
// names each one once.
TEST(ImportReferenceCheck, EveryUnresolvedNameAtOnceInFirstMetOrder) {
  // The group Milk and its modifier Oat share one list and differ only by type, which lets a case
  // show that Oat cannot serve as a group.
  const QList<Modifier> milk{Modifier::Group{"Milk", 0, 1, std::nullopt}, Modifier::Item{"Oat", 1, "Milk"}};
  const QList<TaxRate> vat{TaxRate{"VAT", 20, std::nullopt}};
  // In the last case Ann is named by both categories and Foam by two items, yet each is listed
  // once, where it was first met. Zed therefore comes before Ann, and Bob, from the second
  // category, last. Names missing from Items come first, then modifier groups, then tax rates.
  // Tea, Milk and the text DEFAULT never appear, as they resolve or need no definition.
  const ReferenceCase cases[] = {
      {"DEFAULT and the empty text name no tax rate", {}, {exchangeItem("1", "Tea", {}, "DEFAULT"),
                                                           exchangeItem("2", "Coffee", {}, "")}, {}, {}, {}},
      {"everything defined", {Category{"Drinks", {"Tea"}}}, {exchangeItem("1", "Tea", {"Milk"}, "VAT")}, milk, vat,
       {}},
      {"a category item the items lack", {Category{"Drinks", {"Tea", "Cola"}}}, {exchangeItem("1", "Tea")}, {}, {},
       {{"Categories", "Items", "Cola", "Items in Category"}}},
      {"two items naming one undefined group", {},
       {exchangeItem("1", "Tea", {"Syrup"}), exchangeItem("2", "Coffee", {"Syrup"})}, milk, {},
       {{"Items", "Modifier Groups", "Syrup", "Modifier Groups"}}},
      {"a modifier's name defines no group", {}, {exchangeItem("1", "Tea", {"Oat"})}, milk, {},
       {{"Items", "Modifier Groups", "Oat", "Modifier Groups"}}},
      {"all at once, categories first, each in first-met order",
       {Category{"B", {"Zed", "Tea", "Ann"}}, Category{"A", {"Ann", "Bob"}}},
       {exchangeItem("1", "Tea", {"Syrup", "Milk", "Foam"}, "GST"), exchangeItem("2", "Coffee", {"Foam"}, "Sales"),
        exchangeItem("3", "Cola", {}, "GST")},
       milk, vat,
       {{"Categories", "Items", "Zed", "Items in Category"},
        {"Categories", "Items", "Ann", "Items in Category"},
        {"Categories", "Items", "Bob", "Items in Category"},
        {"Items", "Modifier Groups", "Syrup", "Modifier Groups"},
        {"Items", "Modifier Groups", "Foam", "Modifier Groups"},
        {"Items", "Tax Rates", "GST", "Tax Rates"},
        {"Items", "Tax Rates", "Sales", "Tax Rates"}}},
  };
  const ImportCandidatesValidatorImpl check;
  for (const ReferenceCase& c : cases) {
    QList<ImportMissingValue> missing;
    try {
      run(check.validate(c.categories, c.items, c.modifiers, c.taxRates));
    } catch (const InventoryImportException::InvalidFormat::MissingValues& e) {
      missing = e.missingValues();
      // Without this check an exception carrying an empty list would look the same as a case that
      // passes.
      EXPECT_FALSE(missing.isEmpty()) << c.what;
    }
    EXPECT_EQ(missing, c.missing) << c.what;
  }
}

}  // namespace
