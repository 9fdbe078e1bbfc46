#include "data/repositories/inventory_import_repository.h"

#include <qcoro/qcorotimer.h>

#include <QFileInfo>
#include <QLoggingCategory>

#include <chrono>
#include <exception>
#include <optional>

#include "core/l10n/app_localizations.h"
#include "core/utils/extensions.h"
#include "data/models/exchange/import_candidates_validator.h"
#include "data/models/exchange/import_failures.h"
#include "data/models/exchange/imported_table_validator.h"
#include "data/models/exchange/inventory_exchange_codec.h"
#include "data/models/exchange/inventory_workbook.h"
#include "data/sources/exchange/exchange_read_sources.h"
#include "data/sources/exchange/excel_file_converting_strategy.h"
#include "data/sources/exchange/inventory_saving_strategies.h"

Q_LOGGING_CATEGORY(lcInventoryImportRepository, "velmar.data.inventory_import")

namespace {

using namespace std::chrono_literals;

// The progress of one parse, kept between 0 and 1.
struct ParseProgress {
  double value = 0;
  double add(double step) {
    value = std::clamp(value + step, 0.0, 1.0);
    return value;
  }
};

// The conversion answers typed cells: numbers as numbers and, from some
// writers, empty cells without a value. The sheet readers take text cells
// only, so a price typed as a number or an empty External ID would drop its
// row; every number and every cell without a value is read as its text.
// A large workbook's cells take a while: the loop gets a turn every 1000
// rows.
QCoro::Task<ExcelSheets> asTextCells(ExcelSheets sheets) {
  ExcelSheets texts;
  int rowsSinceTurn = 0;
  for (const auto& [name, rows] : sheets.entries()) {
    ExcelSheet sheet = rows;
    for (ExcelRow& row : sheet) {
      if (++rowsSinceTurn == 1000) {
        rowsSinceTurn = 0;
        co_await QCoro::sleepFor(0ms);
      }
      for (ExcelCell& cell : row) {
        if (!cell.isText() && !cell.isFlag()) cell = ExcelCell(cell.toText());
      }
    }
    texts.insert(name, std::move(sheet));
  }
  co_return texts;
}

const ImportedTableValidator& sheetCheckOf(ExchangeContentKind kind) {
  switch (kind) {
    case ExchangeContentKind::items:
      return ImportSheetChecks::items();
    case ExchangeContentKind::modifiers:
      return ImportSheetChecks::modifiers();
    case ExchangeContentKind::categories:
      return ImportSheetChecks::categories();
    case ExchangeContentKind::taxRates:
      break;
  }
  return ImportSheetChecks::taxRates();
}

// One side of a kind, create or update: the candidates not yet reported
// written, and those that are, in the order reported.
template <typename E>
class ImportSide {
 public:
  explicit ImportSide(QList<E> candidates) : written_(candidates.size(), false), candidates_(std::move(candidates)) {
    state_ = ImportingProcessState<E>::initial(candidates_);
  }
  const ImportingProcessState<E>& state() const { return state_; }
  void report(ChunkRange range) {
    for (int i = std::max(range.begin, 0); i < std::min<qsizetype>(range.end, candidates_.size()); ++i) {
      if (written_[i]) continue;
      written_[i] = true;
      state_.completed.append(candidates_[i]);
    }
    state_.pending.clear();
    for (qsizetype i = 0; i < candidates_.size(); ++i) {
      if (!written_[i]) state_.pending.append(candidates_[i]);
    }
  }

 private:
  QList<bool> written_;
  QList<E> candidates_;
  ImportingProcessState<E> state_;
};

// Writes one kind: both sides at once, a value after each reported range,
// then the pull of its tables (also when `mustSync` though nothing is left
// to write). Throws the first side's failure once the other side's request
// under way has ended; the pull then does not run.
template <typename T>
QCoro::Task<> runKind(ImportContentDraft<T> draft, const InventorySavingStrategy<T>& strategy, bool mustSync,
                      std::function<bool(ImportContentProgress<T>)> yield, std::function<void(bool)> synced) {
  if (draft.isEmpty() && !mustSync) {
    yield(ImportContentProgress<T>::empty());
    co_return;
  }
  ImportSide<T> creates(draft.createCandidates);
  ImportSide<std::pair<QString, T>> updates(draft.updateCandidates);
  bool goOn = true;
  bool failed = false;
  const auto current = [&] { return ImportContentProgress<T>{creates.state(), updates.state()}; };
  goOn = yield(current());
  const auto onCreate = [&](ChunkRange range) {
    creates.report(range);
    goOn = goOn && yield(current());
    return goOn && !failed;
  };
  const auto onUpdate = [&](ChunkRange range) {
    updates.report(range);
    goOn = goOn && yield(current());
    return goOn && !failed;
  };
  std::exception_ptr error;
  const auto guarded = [&](QCoro::Task<> side) -> QCoro::Task<> {
    try {
      co_await side;
    } catch (...) {
      failed = true;
      if (!error) error = std::current_exception();
    }
  };
  if (goOn) {
    QCoro::Task<> createSide = guarded(strategy.create(draft.createCandidates, onCreate));
    QCoro::Task<> updateSide = guarded(strategy.update(draft.updateCandidates, onUpdate));
    co_await createSide;
    co_await updateSide;
  }
  if (error) std::rethrow_exception(error);
  if (!goOn) co_return;
  try {
    co_await strategy.syncTables();
  } catch (...) {
    synced(false);
    throw;
  }
  synced(true);
}

// Readies the kind a failed run stopped in, when it is this one (it has
// candidates left): its tables are pulled, so that what the back office kept
// of the failed request and the rows it reported are known, and its pending
// candidates are matched against them.
template <typename T>
QCoro::Task<bool> readyInterruptedKind(ImportContentDraft<T>& draft, const InventorySavingStrategy<T>& strategy) {
  if (draft.isEmpty()) co_return false;
  co_await strategy.syncTables();
  draft = co_await strategy.resumeCandidates(std::move(draft));
  co_return true;
}

// The SKU cells of the Items sheet that another live item carries: a scan
// would reach either. The row's own item, found by its ID as the import
// matches it, keeps its barcode.
QCoro::Task<QList<ImportRefusedValue>> takenBarcodes(ExcelSheet rows, std::shared_ptr<const ReadItemDataSource> items) {
  QList<ImportRefusedValue> taken;
  if (rows.isEmpty() || !items) co_return taken;
  const ExcelRow& header = rows.first();
  qsizetype skuAt = -1;
  qsizetype idAt = -1;
  for (qsizetype i = 0; i < header.size(); ++i) {
    if (header.at(i).toText() == QLatin1String("SKU")) skuAt = i;
    if (header.at(i).toText() == QLatin1String("External ID")) idAt = i;
  }
  if (skuAt < 0) co_return taken;
  const auto cellOf = [](const ExcelRow& row, qsizetype at) {
    return at >= 0 && at < row.size() ? row.at(at).toText().trimmed() : QString();
  };
  QStringList barcodes;
  QStringList ids;
  for (qsizetype index = 1; index < rows.size(); ++index) {
    if (const QString code = cellOf(rows.at(index), skuAt); !code.isEmpty()) barcodes.append(code);
    if (const QString id = cellOf(rows.at(index), idAt); !id.isEmpty()) ids.append(id);
  }
  if (barcodes.isEmpty()) co_return taken;
  const QHash<QString, QStringList> holders = co_await items->findByBarcodes(barcodes);
  const QHash<QString, QString> own = co_await items->findByExternalId(ids);
  for (qsizetype index = 1; index < rows.size(); ++index) {
    const QString code = cellOf(rows.at(index), skuAt);
    const QStringList carriers = holders.value(code);
    if (code.isEmpty() || carriers.isEmpty()) continue;
    const QString id = cellOf(rows.at(index), idAt);
    const QString mine = id.isEmpty() ? QString() : own.value(id);
    if (std::all_of(carriers.begin(), carriers.end(), [&mine](const QString& carrier) { return carrier == mine; }))
      continue;
    taken.append({InventoryWorkbook::kItemsSheet, static_cast<int>(index) + 1, QStringLiteral("SKU"),
                  rows.at(index).at(skuAt).toText(),
                  AppLocalizations::instance().format(u"formsBarcodeTaken", {{QStringLiteral("value"), code}})});
  }
  co_return taken;
}

}  // namespace

InventoryImportRepositoryImpl::InventoryImportRepositoryImpl(Parts parts) : parts_(std::move(parts)) {}

QCoro::Task<> InventoryImportRepositoryImpl::parseFile(ExchangeFile file, ParseSink sink) const {
  ParseProgress progress;
  if (!sink(ImportParseState::progress(progress.add(0.05)))) co_return;
  if (file.size > kMaxFileSize) {
    throw InventoryImportException::UnsupportedFile::ToLargeFile(BytesSize(file.size),
                                                                 BytesSize::unit(5, BytesSize::Unit::mb));
  }
  const bool noBytes = file.path ? QFileInfo(*file.path).exists() && QFileInfo(*file.path).size() == 0
                                 : file.bytes && file.bytes->isEmpty();
  if (noBytes) throw InventoryImportException::UnsupportedFile::NotAWorkbook(QStringLiteral("the file is empty"));
  ExcelSheets read;
  try {
    read = co_await parts_.converter->extractData(file);
  } catch (const RemoteException& unread) {
    // The back office could not read it as a workbook: its reason is for
    // the log, the venue is told what to pick instead.
    qCWarning(lcInventoryImportRepository).noquote() << file.name << "is no workbook:" << unread.toString();
    throw InventoryImportException::UnsupportedFile::NotAWorkbook(unread.message());
  }
  const ExcelSheets sheets = co_await asTextCells(std::move(read));
  if (!sink(ImportParseState::progress(progress.add(0.25)))) co_return;

  const double checkStep = std::max(0.5 - progress.value, 0.0) / std::size(ExchangeContentKinds::kAll);
  InventoryImportException::InvalidFormat::InvalidColumns::Missing missing;
  InventoryImportException::InventoryDuplicates::Found duplicates;
  for (const ExchangeContentKind kind : ExchangeContentKinds::kAll) {
    progress.add(checkStep);
    co_await QCoro::sleepFor(0ms);
    if (!sink(ImportParseState::progress(progress.value))) co_return;
    try {
      sheetCheckOf(kind).validate(sheets.sheet(ExchangeContentKinds::sheetName(kind)));
    } catch (const SheetValidationException::MissingColumns& lacking) {
      missing.append({kind, lacking.names()});
    } catch (const SheetValidationException::Duplicates& repeated) {
      duplicates.append({kind, repeated.duplicates()});
    }
  }
  if (!missing.isEmpty()) throw InventoryImportException::InvalidFormat::InvalidColumns(missing);
  if (!duplicates.isEmpty()) throw InventoryImportException::InventoryDuplicates(duplicates);
  if (const QList<ImportRefusedValue> refused = ImportValueChecks::refusals(sheets); !refused.isEmpty())
    throw InventoryImportException::InvalidValues(refused);
  if (const QList<ImportRefusedValue> taken =
          co_await takenBarcodes(sheets.sheet(ExchangeContentKinds::sheetName(ExchangeContentKind::items)),
                                 parts_.itemRows);
      !taken.isEmpty())
    throw InventoryImportException::InvalidValues(taken);

  using Kind = ExchangeContentKind;
  auto itemsRead = parts_.itemCodec->decode(sheets.sheet(ExchangeContentKinds::sheetName(Kind::items)));
  auto modifiersRead = parts_.modifierCodec->decode(sheets.sheet(ExchangeContentKinds::sheetName(Kind::modifiers)));
  auto categoriesRead =
      parts_.categoryCodec->decode(sheets.sheet(ExchangeContentKinds::sheetName(Kind::categories)));
  auto taxRatesRead = parts_.taxRateCodec->decode(sheets.sheet(ExchangeContentKinds::sheetName(Kind::taxRates)));
  const QList<InventoryExchangeModel::Item> items = co_await itemsRead;
  const QList<InventoryExchangeModel::Modifier> modifiers = co_await modifiersRead;
  const QList<InventoryExchangeModel::Category> categories = co_await categoriesRead;
  const QList<InventoryExchangeModel::TaxRate> taxRates = co_await taxRatesRead;
  if (!sink(ImportParseState::progress(progress.add(0.2)))) co_return;

  co_await parts_.validator->validate(categories, items, modifiers, taxRates);
  if (!sink(ImportParseState::progress(progress.add(0.05)))) co_return;

  const double splitStep = std::max(0.9 - progress.value, 0.0) / 4;
  ImportDraft draft;
  draft.items = co_await parts_.items->splitCandidates(items);
  if (!sink(ImportParseState::progress(progress.add(splitStep)))) co_return;
  draft.modifiers = co_await parts_.modifiers->splitCandidates(modifiers);
  if (!sink(ImportParseState::progress(progress.add(splitStep)))) co_return;
  draft.categories = co_await parts_.categories->splitCandidates(categories);
  if (!sink(ImportParseState::progress(progress.add(splitStep)))) co_return;
  draft.taxRates = co_await parts_.taxRates->splitCandidates(taxRates);
  if (!sink(ImportParseState::progress(progress.add(splitStep)))) co_return;

  if (draft.isEmpty()) throw InventoryImportException::InvalidFormat::EmptyData();
  sink(ImportParseState::completed(std::move(draft)));
}

QCoro::Task<> InventoryImportRepositoryImpl::importData(ImportDraft draft, StageSink sink) const {
  co_await run(std::move(draft), {}, std::move(sink));
}

QCoro::Task<> InventoryImportRepositoryImpl::continueImporting(ImportProgressStage stage, StageSink sink) const {
  const ImportProgressStage before = stage;
  // The kinds run in this order; the first with candidates left is the one
  // the failure stopped, the later ones have not begun.
  ImportDraft draft = stage.unfinishedDraft();
  if (!co_await readyInterruptedKind(draft.taxRates, *parts_.taxRates) &&
      !co_await readyInterruptedKind(draft.modifiers, *parts_.modifiers) &&
      !co_await readyInterruptedKind(draft.items, *parts_.items)) {
    co_await readyInterruptedKind(draft.categories, *parts_.categories);
  }
  co_await run(std::move(draft), stage.unsynchronised,
               [before, sink](ImportProgressStage later) { return sink(before.mergeWithUpdateState(later)); });
}

QCoro::Task<> InventoryImportRepositoryImpl::run(ImportDraft draft, QList<ExchangeContentKind> unsynchronised,
                                                 StageSink sink) const {
  ImportProgressStage stage = ImportProgressStage::initial(draft);
  stage.unsynchronised = unsynchronised;
  bool goOn = sink(stage);
  // A kind's value replaces the stage's when it has come further (or less
  // far); a value that has not moved adds no stage.
  const auto step = [&](auto ImportProgressStage::*slot, ExchangeContentKind kind, const auto& strategy,
                        auto kindDraft) -> QCoro::Task<> {
    using Progress = std::decay_t<decltype(stage.*slot)>;
    co_await runKind(
        std::move(kindDraft), strategy, unsynchronised.contains(kind),
        std::function<bool(Progress)>([&, slot](Progress value) {
          if (!goOn) return false;
          if (value.progress() == (stage.*slot).progress()) return true;
          stage.*slot = std::move(value);
          goOn = sink(stage);
          return goOn;
        }),
        std::function<void(bool)>([&, kind](bool ok) {
          // Told only when what is left to pull changes.
          const bool listed = stage.unsynchronised.removeAll(kind) > 0;
          if (!ok) stage.unsynchronised.append(kind);
          if (goOn && listed != !ok) goOn = sink(stage);
        }));
  };
  if (goOn) co_await step(&ImportProgressStage::taxRates, ExchangeContentKind::taxRates, *parts_.taxRates, draft.taxRates);
  if (goOn) co_await step(&ImportProgressStage::modifiers, ExchangeContentKind::modifiers, *parts_.modifiers, draft.modifiers);
  if (goOn) co_await step(&ImportProgressStage::items, ExchangeContentKind::items, *parts_.items, draft.items);
  if (goOn)
    co_await step(&ImportProgressStage::categories, ExchangeContentKind::categories, *parts_.categories,
                  draft.categories);
}
