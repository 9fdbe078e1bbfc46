// A picked workbook parsed into a draft against the simulated back office,
// and a draft written kind by kind, interrupted and continued.
#include <gtest/gtest.h>

#include <QFile>

#include "core/async/thread_sanitizer.h"
#include "core/l10n/app_localizations.h"
#include "data/models/exchange/import_candidates_validator.h"
#include "data/models/exchange/import_failures.h"
#include "data/models/exchange/inventory_exchange_codec.h"
#include "data/models/exchange/inventory_workbook.h"
#include "data/repositories/inventory_export_repository.h"
#include "data/repositories/inventory_import_repository.h"
#include "data/sources/exchange/excel_file_converting_strategy.h"
#include "data/sources/remote/remote_db.h"
#include "support/openpyxl_runner.h"
#include "../sources/exchange/inventory_saving_fixture.h"

namespace {

using namespace InventoryExchangeModel;
namespace Workbook = InventoryWorkbook;

ExcelRow cells(const QStringList& texts) {
  ExcelRow row;
  for (const QString& text : texts) row.append(ExcelCell(text));
  return row;
}

ExcelRow workbookItemRow(const QString& name, const QString& group = {}, const QString& tax = "DEFAULT") {
  return cells({"", name, "", "2.50", "Fixed", "", tax, "", "", "", group, "", "", "No", "No"});
}

// Item writes (modifier mirrors aside) that fail while `failing` is set;
// with `answerLost` the back office stores the items, and the answer fails.
class FailingItemWrites : public ForwardingItemWrites {
 public:
  using ForwardingItemWrites::ForwardingItemWrites;
  bool failing = false;
  bool answerLost = false;
  QCoro::Task<Rows> createItems(QList<ExchangeItemDto> items) override {
    const bool fails = failing && !items.isEmpty() && !items.front().productType;
    if (fails && !answerLost) throw std::runtime_error("items refused");
    Rows stored = co_await inner_->createItems(std::move(items));
    if (fails) throw std::runtime_error("no answer");
    co_return stored;
  }
};

// Modifier writes whose modifiers (not groups) fail while `failing` is set.
class FailingModifierWrites : public ForwardingModifierWrites {
 public:
  using ForwardingModifierWrites::ForwardingModifierWrites;
  bool failing = false;
  QCoro::Task<Rows> createModifiers(QList<ExchangeModifierDto> modifiers) override {
    if (failing && !modifiers.isEmpty() && !modifiers.front().isGroup) throw std::runtime_error("modifiers refused");
    co_return co_await inner_->createModifiers(std::move(modifiers));
  }
};

class InventoryImport : public InventorySavingFixture {
 protected:
  void SetUp() override {
    InventorySavingFixture::SetUp();
    account->setWorkbookEmptyCellsAsText(true);
    failingItems = std::make_shared<FailingItemWrites>(writeItems);
    InventoryImportRepositoryImpl::Parts parts;
    parts.converter = converter;
    parts.validator = std::make_shared<ImportCandidatesValidatorImpl>();
    parts.itemCodec = std::make_shared<InventoryExchangeCodec::Item>(100);
    parts.modifierCodec = std::make_shared<InventoryExchangeCodec::Modifier>(100);
    parts.categoryCodec = std::make_shared<InventoryExchangeCodec::Category>(100);
    parts.taxRateCodec = std::make_shared<InventoryExchangeCodec::TaxRates>(100);
    parts.items = std::make_shared<ItemSavingStrategy>(readItems, failingItems, readModifiers, writeModifiers,
                                                       readTaxes, context);
    parts.modifiers = std::make_shared<ModifierGroupSavingStrategy>(readModifiers, writeModifiers, failingItems, context);
    parts.categories = std::make_shared<CategorySavingStrategy>(readItems, failingItems, context);
    parts.taxRates = std::make_shared<TaxRateSavingStrategy>(readTaxes, writeTaxes, context);
    parts.itemRows = readItems;
    repository = std::make_unique<InventoryImportRepositoryImpl>(parts);
  }

  static ExcelSheets workbook() {
    ExcelSheets sheets;
    sheets.insert(Workbook::kItemsSheet, {cells(Workbook::kItemTitles), workbookItemRow("Zq tea", "Zq milk", "Zq vat"),
                                          workbookItemRow("Zq cake")});
    sheets.insert(Workbook::kCategoriesSheet, {cells({Workbook::kCategoryNameTitle, "Zq drinks"}), cells({"", "Zq tea"})});
    sheets.insert(Workbook::kModifiersSheet, {cells(Workbook::kModifierTitles),
                                              cells({"Zq milk", "No", "Zq oat", "0.5", "", "2"})});
    sheets.insert(Workbook::kTaxRatesSheet, {cells(Workbook::kTaxRateTitles), cells({"Zq vat", "12", "No"})});
    return sheets;
  }
  ExchangeFile picked(const ExcelSheets& sheets, std::optional<qint64> size = std::nullopt) {
    ExchangeFile file = run(converter->makeFile(sheets, "inventory"));
    if (size) file.size = *size;
    return file;
  }
  // The progress fractions and the draft of a parse.
  std::pair<std::vector<double>, std::optional<ImportDraft>> parse(ExchangeFile file) {
    std::vector<double> fractions;
    std::optional<ImportDraft> draft;
    run(repository->parseFile(std::move(file), [&](ImportParseState state) {
      if (const auto* progress = state.asProgress()) fractions.push_back(progress->progress);
      if (const auto* completed = state.asCompleted()) draft = completed->result;
      return true;
    }));
    return {fractions, draft};
  }
  template <typename Call>
  QString failureOf(Call call) {
    try {
      call();
    } catch (const AppException& error) {
      return error.typeName();
    }
    return {};
  }

  std::shared_ptr<ExcelFileConvertingStrategy::Remote> converter =
      std::make_shared<ExcelFileConvertingStrategy::Remote>(RemoteDB::shared());
  std::shared_ptr<FailingItemWrites> failingItems;
  std::unique_ptr<InventoryImportRepositoryImpl> repository;
};

TEST_F(InventoryImport, AParseReportsItsStepsAndGivesTheDraft) {
  const auto [fractions, draft] = parse(picked(workbook(), 5'000'000));
  const std::vector<double> expected = {0.05, 0.30, 0.35, 0.40, 0.45, 0.50, 0.70, 0.75, 0.7875, 0.825, 0.8625, 0.90};
  ASSERT_EQ(fractions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(fractions[i], expected[i], 1e-9) << i;
  ASSERT_TRUE(draft.has_value());
  EXPECT_EQ(draft->items.createCandidates.size(), 2);
  EXPECT_EQ(draft->modifiers.createCandidates.size(), 2);
  EXPECT_EQ(draft->categories.createCandidates.size(), 1);
  EXPECT_EQ(draft->taxRates.createCandidates.size(), 1);
  EXPECT_EQ(account->workbookUploads().size(), 1u);
  EXPECT_TRUE(writes().isEmpty()) << "parsing writes nothing";
}

TEST_F(InventoryImport, AParseFailsOnTheFileOrTheSheetsTitles) {
  ExcelSheets blank;
  blank.insert("Other", {cells({QStringLiteral("x")})});
  ExcelSheets lacking = workbook();
  lacking.insert(Workbook::kItemsSheet, {cells({QStringLiteral("Name")})});
  lacking.insert(Workbook::kTaxRatesSheet, {cells({QStringLiteral("Name")})});
  lacking.insert(Workbook::kModifiersSheet, {cells(Workbook::kModifierTitles), cells({"A", "", "", "", "", ""}),
                                             cells({"A", "", "", "", "", ""})});
  try {
    parse(picked(workbook(), 5'000'001));
    ADD_FAILURE() << "a file over 5 MB was taken";
  } catch (const InventoryImportException::UnsupportedFile::ToLargeFile& tooLarge) {
    EXPECT_EQ(tooLarge.fileSize().size(), 5'000'001);
    EXPECT_EQ(tooLarge.maxSize().size(), 5'000'000);
  }
  EXPECT_TRUE(account->workbookUploads().empty()) << "refused before the upload";

  EXPECT_EQ(failureOf([&] { parse(picked(blank)); }), "InventoryImportException$EmptyData");
  try {
    parse(picked(lacking));
    ADD_FAILURE() << "missing titles passed";
  } catch (const InventoryImportException::InvalidFormat::InvalidColumns& invalid) {
    ASSERT_EQ(invalid.missingColumns().size(), 2) << "one failure for both sheets, over the duplicates";
    EXPECT_EQ(invalid.missingColumns()[0].first, ExchangeContentKind::items);
    EXPECT_EQ(invalid.missingColumns()[1].first, ExchangeContentKind::taxRates);
  }
}

// The cells hold what the editors would refuse: each is refused with its
// sheet, line and column and the editors' own message, and nothing is written.
TEST_F(InventoryImport, AValueNoEditorTakesIsRefusedWithItsSheetLineAndColumn) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* name;
    QString sheet;
    int row;
    int column;
    const char* typed;
    ImportRefusedValue refusal;
  };
  const Case cases[] = {
      {"a price in words", Workbook::kItemsSheet, 1, 3, "abc", {"Items", 2, "Price", "abc", "Enter a number"}},
      {"a negative price", Workbook::kItemsSheet, 2, 3, "-5", {"Items", 3, "Price", "-5", "At least 0"}},
      {"a negative cost", Workbook::kItemsSheet, 1, 7, "-1.00", {"Items", 2, "Cost", "-1.00", "At least 0"}},
      {"a modifier priced in words", Workbook::kModifiersSheet, 1, 3, "free",
       {"Modifier Groups", 2, "Price", "free", "Enter a number"}},
      {"a rate over the whole", Workbook::kTaxRatesSheet, 1, 1, "150%", {"Tax Rates", 2, "Tax Rate", "150%", "At most 100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExcelSheets sheets = workbook();
    ExcelSheet rows = sheets.sheet(c.sheet);
    rows[c.row][c.column] = ExcelCell(QString::fromUtf8(c.typed));
    sheets.insert(c.sheet, rows);
    try {
      parse(picked(sheets));
      ADD_FAILURE() << "the value was taken";
    } catch (const InventoryImportException::InvalidValues& refused) {
      ASSERT_EQ(refused.values().size(), 1);
      EXPECT_EQ(refused.values()[0], c.refusal) << refused.values()[0].toString().toStdString();
      EXPECT_EQ(refused.localize(), QStringLiteral("%1, line %2, %3: %4")
                                        .arg(c.refusal.sheet)
                                        .arg(c.refusal.line)
                                        .arg(c.refusal.column, c.refusal.message));
    }
    EXPECT_TRUE(writes().isEmpty());
  }
  // An open price goes out as -1 beside "Variable" and comes back as such.
  ExcelSheets open = workbook();
  ExcelSheet items = open.sheet(Workbook::kItemsSheet);
  items[1][3] = ExcelCell(QStringLiteral("-1.00"));
  items[1][4] = ExcelCell(QStringLiteral("Variable"));
  open.insert(Workbook::kItemsSheet, items);
  EXPECT_TRUE(parse(picked(open)).second.has_value());
}

// A barcode a live item carries, as its main barcode or another, goes with
// no other row: a scan would reach either. The row of that item itself,
// named by its ID, keeps it; nothing is written while one is refused.
TEST_F(InventoryImport, ABarcodeAnotherLiveItemCarriesIsRefusedOnItsRow) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  seed("s_items", Json::parse(R"([
    {"id": "b1", "name": "Zb cola", "isgroup": "0", "parentid": "0", "mark_deleted": "0", "product_type": "0",
     "mainShtrih": "4006381333931"},
    {"id": "b2", "name": "Zb gone", "isgroup": "0", "parentid": "0", "mark_deleted": "1", "product_type": "0",
     "mainShtrih": "4000000000006"}])"));
  seed("s_shtrih", Json::parse(R"([
    {"id": "bs1", "itemid": "b1", "shtrih": "5012345678900", "mark_deleted": "0"},
    {"id": "bs2", "itemid": "b1", "shtrih": "5000000000017", "mark_deleted": "0"},
    {"id": "bs3", "itemid": "b1", "shtrih": "5000000000024", "mark_deleted": "1"}])"));
  struct Case {
    const char* name;
    const char* id;
    const char* barcode;
    bool refused;
  };
  const Case cases[] = {
      {"a new item with the cola's barcode", "", "4006381333931", true},
      {"a new item with one of the cola's other barcodes", "", " 5000000000017", true},
      {"another stored item given the cola's barcode", "b9", "5012345678900", true},
      {"the cola's own row keeping its barcode", "b1", "4006381333931", false},
      {"a deleted item's barcode", "", "4000000000006", false},
      {"a barcode the cola no longer carries", "", "5000000000024", false},
      {"a barcode nobody carries", "", "4006381333948", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExcelSheets sheets = workbook();
    ExcelSheet rows = sheets.sheet(Workbook::kItemsSheet);
    rows[2][0] = ExcelCell(QString::fromUtf8(c.id));
    rows[2][9] = ExcelCell(QString::fromUtf8(c.barcode));
    if (QLatin1String(c.id) == QLatin1String("b1")) rows[2][1] = ExcelCell(QStringLiteral("Zb cola"));
    sheets.insert(Workbook::kItemsSheet, rows);
    try {
      const std::optional<ImportDraft> draft = parse(picked(sheets)).second;
      EXPECT_FALSE(c.refused) << "the barcode was taken";
      EXPECT_TRUE(draft.has_value());
    } catch (const InventoryImportException::InvalidValues& refused) {
      EXPECT_TRUE(c.refused);
      ASSERT_EQ(refused.values().size(), 1);
      const QString code = QString::fromUtf8(c.barcode).trimmed();
      EXPECT_EQ(refused.values()[0],
                (ImportRefusedValue{"Items", 3, "SKU", QString::fromUtf8(c.barcode),
                                    QStringLiteral("Another item already has the barcode %1").arg(code)}))
          << refused.values()[0].toString().toStdString();
    }
    EXPECT_TRUE(writes().isEmpty());
  }
}

TEST_F(InventoryImport, KindsGoInOrderAndAnInterruptedImportContinuesWithWhatIsLeft) {
  const ImportDraft draft = *parse(picked(workbook())).second;
  failingItems->failing = true;
  std::vector<ImportProgressStage> stages;
  EXPECT_ANY_THROW(run(repository->importData(draft, [&](ImportProgressStage stage) {
    stages.push_back(stage);
    return true;
  })));
  EXPECT_EQ(pulled, QStringList({"s_nds_type", "s_modifier", "s_items"})) << "tax rates, then modifiers";
  ASSERT_FALSE(stages.empty());
  const ImportProgressStage failed = stages.back();
  EXPECT_TRUE(failed.taxRates.isCompleted());
  EXPECT_TRUE(failed.modifiers.isCompleted());
  EXPECT_EQ(failed.items.completedCount(), 0);
  EXPECT_EQ(stored("s_nds_type", "name = 'Zq vat'").size(), 1u);

  failingItems->failing = false;
  server.clearRequests();
  pulled.clear();
  std::vector<ImportProgressStage> resumed;
  run(repository->continueImporting(failed, [&](ImportProgressStage stage) {
    resumed.push_back(stage);
    return true;
  }));
  EXPECT_EQ(pulled, QStringList({"s_modificator_s_items", "t_tax", "s_items", "s_modificator_s_items", "t_tax",
                                 "s_items", "s_items"}))
      << "the interrupted kind's tables before it goes on and after it is written, then the categories'";
  QStringList sent = writes();
  EXPECT_FALSE(sent.contains("POST s_nds_type 1"));
  EXPECT_FALSE(sent.contains("POST s_modifier 1"));
  EXPECT_TRUE(sent.contains("POST s_items 2"));
  ASSERT_FALSE(resumed.empty());
  EXPECT_DOUBLE_EQ(resumed.back().progress(), 1);
  EXPECT_EQ(resumed.back().totalCount(), ImportProgressStage::initial(draft).totalCount());
  EXPECT_EQ(resumed.back().completedCount(), resumed.back().totalCount());
  const QString drinks = json::text(stored("s_items", "name = 'Zq drinks'")[0], "id");
  EXPECT_EQ(json::text(stored("s_items", "name = 'Zq tea'")[0], "parentid"), drinks);
}

// What the back office kept of a request whose answer failed is found when
// the import continues: each item is stored once, with its links once.
TEST_F(InventoryImport, ItemsStoredByARequestWhoseAnswerFailedAreNotStoredAgain) {
  const ImportDraft draft = *parse(picked(workbook())).second;
  failingItems->failing = true;
  failingItems->answerLost = true;
  std::optional<ImportProgressStage> last;
  const auto keep = [&](ImportProgressStage stage) {
    last = stage;
    return true;
  };
  EXPECT_ANY_THROW(run(repository->importData(draft, keep)));
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->items.completedCount(), 0);
  ASSERT_EQ(stored("s_items", "name = 'Zq tea'").size(), 1u) << "the back office kept the request";

  failingItems->failing = false;
  run(repository->continueImporting(*last, keep));
  EXPECT_DOUBLE_EQ(last->progress(), 1);
  for (const char* name : {"Zq tea", "Zq cake"}) {
    EXPECT_EQ(stored("s_items", QStringLiteral("name = '%1' AND mark_deleted = '0'").arg(name)).size(), 1u) << name;
  }
  const QString tea = json::text(stored("s_items", "name = 'Zq tea'")[0], "id");
  EXPECT_EQ(stored("t_tax", QStringLiteral("itemid = '%1'").arg(tea)).size(), 1u);
  EXPECT_EQ(stored("s_modificator_s_items", QStringLiteral("itemid = '%1'").arg(tea)).size(), 1u);
  EXPECT_EQ(json::text(stored("s_items", "name = 'Zq tea'")[0], "parentid"),
            json::text(stored("s_items", "name = 'Zq drinks'")[0], "id"));
}

// Groups written before the modifiers' request failed are the groups the
// continued import puts its modifiers in.
TEST_F(InventoryImport, ModifiersWrittenOnContinuingGoIntoTheGroupsWrittenBefore) {
  const auto modifierWrites = std::make_shared<FailingModifierWrites>(writeModifiers);
  InventoryImportRepositoryImpl::Parts parts = importParts(converter);
  parts.modifiers = std::make_shared<ModifierGroupSavingStrategy>(readModifiers, modifierWrites, writeItems, context);
  const InventoryImportRepositoryImpl importing(parts);
  std::optional<ImportDraft> draft;
  run(importing.parseFile(picked(workbook()), [&](ImportParseState state) {
    if (const auto* completed = state.asCompleted()) draft = completed->result;
    return true;
  }));
  ASSERT_TRUE(draft.has_value());
  modifierWrites->failing = true;
  std::optional<ImportProgressStage> last;
  const auto keep = [&](ImportProgressStage stage) {
    last = stage;
    return true;
  };
  EXPECT_ANY_THROW(run(importing.importData(*draft, keep)));
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->modifiers.completedCount(), 1) << "the group is written";
  const Json groups = stored("s_modifier", "name = 'Zq milk'");
  ASSERT_EQ(groups.size(), 1u);

  modifierWrites->failing = false;
  run(importing.continueImporting(*last, keep));
  EXPECT_DOUBLE_EQ(last->progress(), 1);
  EXPECT_EQ(stored("s_modifier", "name = 'Zq milk'").size(), 1u) << "the group is not written again";
  const Json oat = stored("s_modifier", "name = 'Zq oat'");
  ASSERT_EQ(oat.size(), 1u);
  EXPECT_EQ(json::text(oat[0], "parentid"), json::text(groups[0], "id"));
}

TEST_F(InventoryImport, AFailedPullIsPulledAgainWhenTheImportContinues) {
  ImportDraft draft;
  draft.taxRates.createCandidates = {TaxRate{"Zq gst", 5, std::nullopt}};
  const auto pull = context.syncTables;
  int pulls = 0;
  auto failOnce = [&, pull](QStringList tables, bool display) -> QCoro::Task<> {
    if (pulls++ == 0) throw std::runtime_error("pull failed");
    co_await pull(tables, display);
  };
  auto strategy = std::make_shared<TaxRateSavingStrategy>(readTaxes, writeTaxes,
                                                          InventorySavingContext{context.newId, failOnce, 1000});
  InventoryImportRepositoryImpl::Parts parts;
  parts.items = std::make_shared<ItemSavingStrategy>(readItems, writeItems, readModifiers, writeModifiers, readTaxes, context);
  parts.modifiers = std::make_shared<ModifierGroupSavingStrategy>(readModifiers, writeModifiers, writeItems, context);
  parts.categories = std::make_shared<CategorySavingStrategy>(readItems, writeItems, context);
  parts.taxRates = strategy;
  InventoryImportRepositoryImpl importing(parts);
  std::optional<ImportProgressStage> last;
  const auto keep = [&](ImportProgressStage stage) {
    last = stage;
    return true;
  };
  EXPECT_ANY_THROW(run(importing.importData(draft, keep)));
  ASSERT_TRUE(last.has_value());
  EXPECT_TRUE(last->taxRates.isCompleted());
  EXPECT_TRUE(last->isUnsynchronised(ExchangeContentKind::taxRates));

  server.clearRequests();
  run(importing.continueImporting(*last, keep));
  EXPECT_EQ(pulls, 2) << "the kind is pulled again";
  EXPECT_TRUE(writes().isEmpty()) << "nothing is written twice";
  EXPECT_FALSE(last->isUnsynchronised(ExchangeContentKind::taxRates));
  EXPECT_EQ(pulled, QStringList({"s_nds_type"}));
}

// A conversion that answers typed cells, as a workbook writer leaves them:
// numbers as numbers, empty cells without a value.
class TypedCellsConverter : public ExcelFileConvertingStrategy {
 public:
  explicit TypedCellsConverter(ExcelSheets sheets) : sheets_(std::move(sheets)) {}
  QCoro::Task<ExchangeFile> makeFile(ExcelSheets, QString) const override { co_return ExchangeFile{}; }
  QCoro::Task<ExcelSheets> extractData(ExchangeFile) const override { co_return sheets_; }

 private:
  ExcelSheets sheets_;
};

TEST_F(InventoryImport, NumbersAndCellsWithoutAValueReadAsTheirTexts) {
  const ExcelCell none;
  ExcelSheets sheets;
  sheets.insert(Workbook::kItemsSheet,
                {cells(Workbook::kItemTitles),
                 ExcelRow{ExcelCell::whole(55), "Zq tea", none, ExcelCell::real(2.5), "Fixed", none, "Zq vat",
                          ExcelCell::whole(1), none, none, "Zq milk", none, none, "No", "No"},
                 ExcelRow{none, "Zq cake", none, ExcelCell::whole(3), "Fixed", none, "DEFAULT", none, none, none, none,
                          none, none, none, none}});
  sheets.insert(Workbook::kCategoriesSheet, {cells({Workbook::kCategoryNameTitle, "Zq drinks"}), ExcelRow{none, "Zq tea"}});
  sheets.insert(Workbook::kModifiersSheet, {cells(Workbook::kModifierTitles),
                                            ExcelRow{"Zq milk", "No", "Zq oat", ExcelCell::real(0.5), none, ExcelCell::whole(2)}});
  sheets.insert(Workbook::kTaxRatesSheet, {cells(Workbook::kTaxRateTitles), ExcelRow{"Zq vat", ExcelCell::whole(12), none}});
  const InventoryImportRepositoryImpl typed(importParts(std::make_shared<TypedCellsConverter>(sheets)));

  std::optional<ImportDraft> draft;
  run(typed.parseFile(ExchangeFile{"typed.xlsx", 100, std::nullopt, std::nullopt}, [&](ImportParseState state) {
    if (const auto* completed = state.asCompleted()) draft = completed->result;
    return true;
  }));
  ASSERT_TRUE(draft.has_value());
  ASSERT_EQ(draft->items.createCandidates.size(), 2) << "no row is dropped for a number or an empty cell";
  const Item& tea = draft->items.createCandidates[0];
  EXPECT_EQ(tea.id, "55");
  EXPECT_EQ(tea.price, 2.5);
  EXPECT_EQ(tea.cost, 1);
  EXPECT_EQ(tea.modifierGroups, QStringList({"Zq milk"}));
  EXPECT_EQ(draft->items.createCandidates[1].price, 3);
  ASSERT_EQ(draft->taxRates.createCandidates.size(), 1);
  EXPECT_EQ(draft->taxRates.createCandidates[0].rate, 12);
  ASSERT_EQ(draft->modifiers.createCandidates.size(), 2);
  EXPECT_EQ(draft->modifiers.createCandidates[0].group()->maxQuantity, 2);
  EXPECT_EQ(draft->modifiers.createCandidates[1].item()->price, 0.5);
  ASSERT_EQ(draft->categories.createCandidates.size(), 1);
  EXPECT_EQ(draft->categories.createCandidates[0].items, QStringList({"Zq tea"}));
}

// The terminal's export, edited by openpyxl as a manager would in a
// spreadsheet (prices changed, an item, a category and a modifier group
// added), imported back: the rows the export wrote are updated in place by
// their ID, the new ones created once.
TEST_F(InventoryImport, AnExportedWorkbookEditedElsewhereImportsBackOverTheSameRows) {
  if (ThreadSanitizer::active) GTEST_SKIP() << "openpyxl's editing " << kChildProcessUnderThreadSanitizer;
  seed("s_items", Json::parse(R"([
    {"id": "c1", "name": "Zr drinks", "isgroup": "1", "parentid": "0", "mark_deleted": "0", "product_type": "0"},
    {"id": "i1", "name": "Zr tea", "isgroup": "0", "parentid": "c1", "mark_deleted": "0", "i_useInMenu": "1",
     "price": "2.5", "product_type": "0", "idlink": "pos-7"},
    {"id": "i2", "name": "Zr coffee", "isgroup": "0", "parentid": "c1", "mark_deleted": "0", "i_useInMenu": "1",
     "price": "3", "product_type": "0"}])"));
  // Two groups of one name, as editors of two sales points leave them.
  seed("s_modifier", Json::parse(R"([
    {"id": "g1", "name": "Zr milk", "isgroup": "1", "parentid": "0", "mark_deleted": "0", "mincount": "0", "maxcount": "2"},
    {"id": "m1", "name": "Zr oat", "isgroup": "0", "parentid": "g1", "mark_deleted": "0", "price": "0.5"},
    {"id": "g2", "name": "Zr milk", "isgroup": "1", "parentid": "0", "mark_deleted": "0", "mincount": "0", "maxcount": "1"},
    {"id": "m2", "name": "Zr soy", "isgroup": "0", "parentid": "g2", "mark_deleted": "0", "price": "0.7"}])"));
  seed("s_modificator_s_items", Json::parse(R"([
    {"id": "l1", "itemid": "i1", "modifier_id": "g1", "sortindex": "1", "mark_deleted": "0"}])"));
  seed("s_nds_type", Json::parse(R"([
    {"id": "t1", "name": "Zr vat", "value": "12", "type": "0", "is_default": "0", "mark_deleted": "0"}])"));
  seed("t_tax", Json::parse(R"([{"id": "x1", "itemid": "i1", "idtax": "t1", "mark_deleted": "0"}])"));

  InventoryExportRepositoryImpl::Parts exportParts;
  exportParts.items = readItems;
  exportParts.modifiers = readModifiers;
  exportParts.taxes = readTaxes;
  exportParts.itemCodec = std::make_shared<InventoryExchangeCodec::Item>(1000);
  exportParts.modifierCodec = std::make_shared<InventoryExchangeCodec::Modifier>(1000);
  exportParts.taxRateCodec = std::make_shared<InventoryExchangeCodec::TaxRates>(1000);
  exportParts.categoryCodec = std::make_shared<InventoryExchangeCodec::Category>(1000);
  exportParts.converter = converter;
  const InventoryExportRepositoryImpl exporter(exportParts);
  const ExchangeFile exported = run(exporter.configureFile(run(exporter.prepareInventory())));
  ASSERT_TRUE(exported.bytes.has_value());
  const QString workbook = path("inventory.xlsx");
  {
    QFile out(workbook);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(*exported.bytes);
  }
  const QString failed = runPythonScript(path("edit_workbook.py"), R"(import sys
from openpyxl import load_workbook
book = load_workbook(sys.argv[1])
items = book["Items"]
titles = [cell.value for cell in items[1]]
name, price = titles.index("Name") + 1, titles.index("Price") + 1
for row in range(2, items.max_row + 1):
    if items.cell(row, name).value == "Zr tea":
        assert isinstance(items.cell(row, price).value, (int, float)), "the price is a number"
        items.cell(row, price).value = items.cell(row, price).value + 1.25
items.append(["", "Zr scone", None, 4.2, "Fixed", "", "DEFAULT", None, None, None, "Zr jam", None, None, "No", "No"])
groups = book["Modifier Groups"]
for row in range(2, groups.max_row + 1):
    if groups.cell(row, 3).value == "Zr soy":
        groups.cell(row, 4).value = 0.9
groups.append(["Zr jam", "No", "Zr berry", 0.3, None, 1])
categories = book["Categories"]
column = categories.max_column + 1
categories.cell(1, column).value = "Zr bakery"
categories.cell(2, column).value = "Zr scone"
book.save(sys.argv[1])
)",
                                         {workbook});
  ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
  QFile edited(workbook);
  ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
  const QByteArray bytes = edited.readAll();

  const std::optional<ImportDraft> draft =
      parse(ExchangeFile{"inventory.xlsx", bytes.size(), bytes, std::nullopt}).second;
  ASSERT_TRUE(draft.has_value());
  EXPECT_TRUE(draft->items.createCandidates.size() == 1 && draft->items.createCandidates[0].name == "Zr scone")
      << "only the new item is created; the exported ones are found by their ID";
  run(repository->importData(*draft, [](const ImportProgressStage&) { return true; }));

  QHash<QString, Item> byName;
  int ours = 0;
  for (const Item& item : run(readItems->fetchAllItems())) {
    if (!item.name.startsWith("Zr ")) continue;
    ++ours;
    byName.insert(item.name, item);
  }
  ASSERT_EQ(ours, 3) << "no item twice";
  EXPECT_EQ(byName["Zr tea"].id, "i1");
  EXPECT_EQ(byName["Zr tea"].price, 3.75);
  EXPECT_EQ(byName["Zr tea"].taxRates, "Zr vat");
  EXPECT_EQ(byName["Zr tea"].modifierGroups, QStringList({"Zr milk"}));
  EXPECT_EQ(json::text(stored("s_items", "id = 'i1'")[0], "idlink"), "pos-7") << "the external id is kept";
  EXPECT_EQ(byName["Zr coffee"].id, "i2");
  EXPECT_EQ(byName["Zr coffee"].price, 3);
  EXPECT_EQ(byName["Zr scone"].price, 4.2);
  EXPECT_EQ(byName["Zr scone"].modifierGroups, QStringList({"Zr jam"}));

  QStringList categories;
  for (const Category& category : run(readItems->fetchAllCategories())) {
    if (category.name.startsWith("Zr ")) categories << category.name + ": " + category.items.join(", ");
  }
  EXPECT_EQ(categories, QStringList({"Zr drinks: Zr tea, Zr coffee", "Zr bakery: Zr scone"}));

  QStringList modifiers;
  for (const Modifier& entry : run(readModifiers->fetchAllModifiers())) {
    const Modifier::Item* modifier = entry.item();
    if (modifier && modifier->groupName.startsWith("Zr "))
      modifiers << modifier->groupName + " / " + modifier->name + " " + QString::number(modifier->price);
  }
  modifiers.sort();
  EXPECT_EQ(modifiers, QStringList({"Zr jam / Zr berry 0.3", "Zr milk / Zr oat 0.5", "Zr milk / Zr soy 0.9"}))
      << "each modifier once, in its own group";
  EXPECT_EQ(stored("s_modifier", "name = 'Zr milk' AND mark_deleted = '0'").size(), 2u);
}

}  // namespace
