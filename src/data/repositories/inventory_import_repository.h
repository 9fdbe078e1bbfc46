#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/exchange/exchange_file.h"
#include "data/models/exchange/import_draft.h"
#include "data/models/exchange/import_progress.h"

class ExcelFileConvertingStrategy;
class ImportCandidatesValidator;
class ReadItemDataSource;
template <typename T>
class InventorySavingStrategy;
namespace InventoryExchangeCodec {
class Item;
class Modifier;
class TaxRates;
class Category;
}  // namespace InventoryExchangeCodec

// The import of a picked workbook: parsed into a checked draft of what to
// create and update, then written kind by kind. Each call hands its values
// to a sink that answers whether to go on (false stops the work at the next
// value); a failure ends the call with its error.
class InventoryImportRepository {
 public:
  using ParseSink = std::function<bool(ImportParseState)>;
  using StageSink = std::function<bool(ImportProgressStage)>;
  virtual ~InventoryImportRepository() = default;
  // Progress values with growing fractions, then the draft. Writes nothing.
  virtual QCoro::Task<> parseFile(ExchangeFile file, ParseSink sink) const = 0;
  // The initial stage of the draft, then a stage each time a kind moves on:
  // tax rates, modifiers, items, categories, each kind's tables pulled when
  // its rows are written.
  virtual QCoro::Task<> importData(ImportDraft draft, StageSink sink) const = 0;
  // The rest of an interrupted import, each stage merged into `stage`;
  // kinds whose pull failed are pulled again.
  virtual QCoro::Task<> continueImporting(ImportProgressStage stage, StageSink sink) const = 0;
};

class InventoryImportRepositoryImpl : public InventoryImportRepository {
 public:
  // The largest workbook taken: 5 MB.
  static constexpr qint64 kMaxFileSize = 5'000'000;

  struct Parts {
    std::shared_ptr<const ExcelFileConvertingStrategy> converter;
    std::shared_ptr<const ImportCandidatesValidator> validator;
    std::shared_ptr<const InventoryExchangeCodec::Item> itemCodec;
    std::shared_ptr<const InventoryExchangeCodec::Modifier> modifierCodec;
    std::shared_ptr<const InventoryExchangeCodec::Category> categoryCodec;
    std::shared_ptr<const InventoryExchangeCodec::TaxRates> taxRateCodec;
    std::shared_ptr<const InventorySavingStrategy<InventoryExchangeModel::Item>> items;
    std::shared_ptr<const InventorySavingStrategy<InventoryExchangeModel::Modifier>> modifiers;
    std::shared_ptr<const InventorySavingStrategy<InventoryExchangeModel::Category>> categories;
    std::shared_ptr<const InventorySavingStrategy<InventoryExchangeModel::TaxRate>> taxRates;
    // The live items, whose barcodes a row of another item may not take.
    std::shared_ptr<const ReadItemDataSource> itemRows;
  };
  explicit InventoryImportRepositoryImpl(Parts parts);

  QCoro::Task<> parseFile(ExchangeFile file, ParseSink sink) const override;
  QCoro::Task<> importData(ImportDraft draft, StageSink sink) const override;
  QCoro::Task<> continueImporting(ImportProgressStage stage, StageSink sink) const override;

 private:
  QCoro::Task<> run(ImportDraft draft, QList<ExchangeContentKind> unsynchronised, StageSink sink) const;

  Parts parts_;
};
