// The exchange records, the import's drafts and progress values, and the
// import failures with the messages the user reads.
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/models/exchange/exchange_name_list.h"
#include "data/models/exchange/import_draft.h"
#include "data/models/exchange/import_failures.h"
#include "exchange_test_rows.h"

namespace {

using namespace InventoryExchangeModel;

// The loaded language belongs to a single shared instance. English is loaded before each test
// because the expected texts are English, and again afterwards so that a test which switches
// languages does not affect later ones.
class InventoryExchangeTexts : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
  void TearDown() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

// The labels stay English in all six languages. Their order is that of kAll, with modifiers before
// categories, which differs from the order of a draft's entries.
TEST_F(InventoryExchangeTexts, KindLabelsAreTheSameWordsInEveryLanguage) {
  for (const char* language : {"en", "es", "kk", "ru", "uz", "zh"}) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    QStringList labels;
    for (ExchangeContentKind kind : ExchangeContentKinds::kAll) labels.append(ExchangeContentKinds::localize(kind));
    EXPECT_EQ(labels, QStringList({"Items", "Modifiers", "Categories", "Taxes"})) << language;
  }
  // The sheet is called "Tax Rates" while the label reads "Taxes", so the two cannot stand in for
  // each other.
  EXPECT_EQ(ExchangeContentKinds::sheetName(ExchangeContentKind::taxRates), "Tax Rates");
  EXPECT_EQ(ExchangeContentKinds::toString(ExchangeContentKind::taxRates), "ExchangeContentKind.taxRates");
}

TEST_F(InventoryExchangeTexts, ImportFailureMessages) {
  using namespace InventoryImportException;
  // The size is 7 x 1024 x 1024 bytes. It is shown as 7.34 MB because a megabyte counts as
  // 1,000,000 bytes here.
  const UnsupportedFile::ToLargeFile tooLarge(BytesSize(7'340'032), BytesSize::unit(5, BytesSize::Unit::mb));
  const QList<ImportMissingValue> missing{{"Items", "Tax Rates", "VAT", "Tax Rates"}};
  struct Case {
    const char* failure;
    QString message;
    QString expected;
  };
  // Invalid items and duplicates share one message, so the text alone does not tell these failures
  // apart.
  const Case cases[] = {
      {"too large", tooLarge.localize(), "File size - 7.34 MB, maximal file size - 5 MB"},
      {"empty", InvalidFormat::EmptyData().localize(), "No data for import"},
      {"columns", InvalidFormat::InvalidColumns({{ExchangeContentKind::items, {"Name"}}}).localize(),
       "File format is invalid"},
      {"missing values", InvalidFormat::MissingValues(missing).localize(), "Excel file is filled incorrectly"},
      {"invalid items", InvalidItems({exchangeItem("1", "Tea")}, {}).localize(),
       "Problems detected during file processing!"},
      {"duplicates", InventoryDuplicates({{ExchangeContentKind::items, {{{1, 2}, "Name", "Tea"}}}}).localize(),
       "Problems detected during file processing!"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.message, c.expected) << c.failure;

  // Every failure of an import is caught as one kind.
  try {
    throw InvalidFormat::MissingValues(missing);
  } catch (const BaseInventoryImportException& e) {
    // The exception is caught through the base type, yet the text still names the concrete failure
    // and the values it carries.
    EXPECT_EQ(e.toString(),
              "InventoryImportException$MissingValues(missingValues: [ImportMissingValue(foundInSheet: Items, "
              "missingInSheet: Tax Rates, value: VAT, foundInColumn: Tax Rates)])");
  }
}

// Items match by id or by name; the other records by name. Compared in
// lists, as the import compares them.
TEST(InventoryExchangeRecords, EqualityAsTheImportMatchesRecords) {
  // Matching by id or by name is not transitive: 7/Tea equals both 9/Tea and 7/Coffee, but those
  // two do not equal each other. Such an equality suits a search through a list, not a hash or a
  // sorted set.
  const QList<Item> tea{exchangeItem("7", "Tea")};
  EXPECT_TRUE(tea.contains(exchangeItem("9", "Tea")));
  EXPECT_TRUE(tea.contains(exchangeItem("7", "Coffee")));
  EXPECT_FALSE(tea.contains(exchangeItem("9", "Coffee")));

  // Rate and default flag are ignored, but the letter case of the name counts. A category likewise
  // ignores the items it holds.
  EXPECT_EQ((QList<TaxRate>{TaxRate{"VAT", 5, true}}), (QList<TaxRate>{TaxRate{"VAT", 10, false}}));
  EXPECT_NE((QList<TaxRate>{TaxRate{"VAT", 5, true}}), (QList<TaxRate>{TaxRate{"vat", 5, true}}));
  EXPECT_EQ((Category{"Drinks", {"Tea"}}), (Category{"Drinks", {}}));

  // A group is found by its name alone, whatever its other fields hold, but the type must match
  // too.
  const QList<Modifier> entries{Modifier::Group{"Milk", 1, 2, true}};
  EXPECT_TRUE(entries.contains(Modifier::Group{"Milk", std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_FALSE(entries.contains(Modifier::Item{"Milk", 0, ""})) << "a modifier is no group of the same name";
}

TEST(InventoryExchangeRecords, TextFormsHoldEveryField) {
  Item item = exchangeItem("7", "Tea", {"Milk", "Sugar"});
  item.cost = 10;
  // The text tells unset fields from empty ones: alternativeName prints as null, while priceUnit
  // prints as nothing. A whole number such as the cost 10 gets a decimal, 10.0.
  EXPECT_EQ(item.toString(),
            "InventoryExchangeModel$Item(id: 7, name: Tea, alternativeName: null, price: 2.5, priceType: Fixed, "
            "priceUnit: , taxRates: DEFAULT, cost: 10.0, productCode: null, sku: null, modifierGroups: [Milk, Sugar], "
            "quantity: null, printerLabels: null, hidden: false, nonRevenueItem: false, )");
  EXPECT_EQ(TaxRate({"VAT", 7.25, true}).toString(), "InventoryExchangeModel$TaxRate(name: VAT, rate: 7.25, isDefault: true, )");
  // Only the modifier groups are replaced; the cost set above shows that other fields are carried
  // over.
  const Item renamed = item.copyWith({"Syrup"});
  EXPECT_EQ(renamed.modifierGroups, QStringList({"Syrup"}));
  EXPECT_EQ(renamed.cost, 10);
}

// One update candidate in one kind is enough to make the whole draft non-empty. The entries
// include the empty kinds as well and come in a fixed order.
TEST(InventoryImportDraft, EmptinessAndTheOrderOfItsEntries) {
  ImportDraft draft;
  EXPECT_TRUE(draft.isEmpty());
  draft.taxRates.updateCandidates.append({"12", TaxRate{"VAT", 5, std::nullopt}});
  EXPECT_FALSE(draft.taxRates.isEmpty());
  EXPECT_FALSE(draft.isEmpty());

  QList<ExchangeContentKind> kinds;
  for (const auto& [kind, content] : draft.entries()) kinds.append(kind);
  EXPECT_EQ(kinds, QList<ExchangeContentKind>({ExchangeContentKind::items, ExchangeContentKind::categories,
                                              ExchangeContentKind::modifiers, ExchangeContentKind::taxRates}));
  // An update candidate is a pair of an id and the new record, printed in parentheses.
  EXPECT_EQ(draft.taxRates.toString(),
            "ImportContentDraft(createCandidates: [], updateCandidates: [(12, InventoryExchangeModel$TaxRate(name: VAT, "
            "rate: 5.0, isDefault: null, ))])");
}

TEST(InventoryImportDraft, ProgressValuesAndDuplicateDescriptions) {
  // States are equal only when both their stage and their value agree, so progress never equals
  // completed.
  const ImportParseState half = ImportParseState::progress(0.5);
  EXPECT_EQ(half, ImportParseState::progress(0.50));
  EXPECT_NE(half, ImportParseState::progress(0.6));
  EXPECT_NE(half, ImportParseState::completed(ImportDraft{}));
  EXPECT_EQ(half.toString(), "FutureState<ImportDraft, void>.progress(progress: 0.5, intermediateResult: null)");
  // Only the start is compared, which leaves the text of the nested draft unpinned.
  EXPECT_TRUE(ImportParseState::completed(ImportDraft{}).toString().startsWith(
      "FutureState<ImportDraft, void>.completed(result: ImportDraft(items: ImportContentDraft("));

  const ExcelDuplicateDescription tea{{1, 4}, "Name", "Tea"};
  EXPECT_EQ(tea, (ExcelDuplicateDescription{{1, 4}, "Name", "Tea"}));
  // The order of the lines counts, so descriptions are comparable only when their lines were
  // gathered in the same order.
  EXPECT_NE(tea, (ExcelDuplicateDescription{{4, 1}, "Name", "Tea"}));
  EXPECT_EQ(tea.toString(), "ExcelDuplicateDescription(lines: [1, 4], columnName: Name, value: Tea)");
}

// Names gathered into one text keep every character a name may hold.
TEST(InventoryExchangeNames, ListsSurviveCommasQuotesAndBlanks) {
  // The last two cases must stay distinct: a list holding one empty name may not come back as a
  // list without names. Blanks around a name are part of it and are not trimmed.
  const QList<QStringList> cases{
      {"Tea, green", "Milk"}, {"say \"hi\"", "back\\slash", " padded "}, {"Чай", "茶"}, {""}, {}};
  for (const QStringList& names : cases) {
    EXPECT_EQ(ExchangeNameList::split(ExchangeNameList::join(names)), names) << names.join('|').toStdString();
  }
  EXPECT_TRUE(ExchangeNameList::split(QString()).isEmpty());
  // Text that join did not write is not split at its comma into "Tea" and "green"; it gives an
  // empty list.
  EXPECT_TRUE(ExchangeNameList::split("Tea, green").isEmpty()) << "a text that is no list names nothing";
}

}  // namespace
