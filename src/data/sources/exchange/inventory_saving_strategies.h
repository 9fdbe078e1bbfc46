#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

#include <qcoro/qcorotask.h>

#include "core/async/chunk_processor.h"
#include "data/models/exchange/import_draft.h"

class ReadItemDataSource;
class ReadModifierDataSource;
class ReadTaxDataSource;
class WriteItemDataSource;
class WriteModifierDataSource;
class WriteTaxDataSource;

// What the saving strategies need besides their data sources: new row ids,
// the pull of whole tables into the local database (tables, whether the
// status bar tells of it), and the most rows of one table a request carries.
struct InventorySavingContext {
  std::function<QString()> newId;
  std::function<QCoro::Task<>(QStringList tables, bool display)> syncTables;
  int chunkSize = ChunkProcessor<int, int>::kDefaultChunkSize;
};

// Writes the candidates of one content kind to the back office. `create`
// and `update` hand the range of each request's candidates (positions in the
// list they were given) to the sink as soon as it is written; the sink
// answers whether to go on. A failed request ends the call with its error;
// what was reported before stays written.
template <typename T>
class InventorySavingStrategy {
 public:
  using Pair = std::pair<QString, T>;
  using RangeSink = std::function<bool(ChunkRange)>;
  virtual ~InventorySavingStrategy() = default;
  // The candidates that match no live row, and those paired with the live
  // row they overwrite (one pair a row: the first place, the last candidate).
  virtual QCoro::Task<ImportContentDraft<T>> splitCandidates(QList<T> candidates) const = 0;
  virtual QCoro::Task<> create(QList<T> candidates, RangeSink sink) const = 0;
  virtual QCoro::Task<> update(QList<Pair> pairs, RangeSink sink) const = 0;
  // Pulls the written tables, whole.
  virtual QCoro::Task<> syncTables() const = 0;
  // The pending candidates of a run that failed, once its tables are pulled:
  // a create candidate that a live row now holds (the back office kept it
  // from a request whose answer failed) becomes an update of that row, so
  // that going on writes no row twice.
  virtual QCoro::Task<ImportContentDraft<T>> resumeCandidates(ImportContentDraft<T> pending) const {
    ImportContentDraft<T> resumed = co_await splitCandidates(std::move(pending.createCandidates));
    resumed.updateCandidates = pending.updateCandidates + resumed.updateCandidates;
    co_return resumed;
  }
};

// Tax rates, matched by name among the live `s_nds_type` rows.
class TaxRateSavingStrategy : public InventorySavingStrategy<InventoryExchangeModel::TaxRate> {
 public:
  TaxRateSavingStrategy(std::shared_ptr<const ReadTaxDataSource> read, std::shared_ptr<WriteTaxDataSource> write,
                        InventorySavingContext context);
  QCoro::Task<ImportContentDraft<InventoryExchangeModel::TaxRate>> splitCandidates(
      QList<InventoryExchangeModel::TaxRate> candidates) const override;
  QCoro::Task<> create(QList<InventoryExchangeModel::TaxRate> candidates, RangeSink sink) const override;
  QCoro::Task<> update(QList<Pair> pairs, RangeSink sink) const override;
  QCoro::Task<> syncTables() const override;

 private:
  std::shared_ptr<const ReadTaxDataSource> read_;
  std::shared_ptr<WriteTaxDataSource> write_;
  InventorySavingContext context_;
};

// Modifier groups and their modifiers. Groups are matched among live
// groups by name, modifiers among the live modifiers of their group. The
// split gives the create candidates groups first, the order `create`
// writes them in, so each range names the entries written. A new modifier
// also gets a hidden mirror item (not in the menu).
class ModifierGroupSavingStrategy : public InventorySavingStrategy<InventoryExchangeModel::Modifier> {
 public:
  ModifierGroupSavingStrategy(std::shared_ptr<const ReadModifierDataSource> read,
                              std::shared_ptr<WriteModifierDataSource> write,
                              std::shared_ptr<WriteItemDataSource> writeItems, InventorySavingContext context);
  QCoro::Task<ImportContentDraft<InventoryExchangeModel::Modifier>> splitCandidates(
      QList<InventoryExchangeModel::Modifier> candidates) const override;
  QCoro::Task<> create(QList<InventoryExchangeModel::Modifier> candidates, RangeSink sink) const override;
  QCoro::Task<> update(QList<Pair> pairs, RangeSink sink) const override;
  QCoro::Task<> syncTables() const override;

 private:
  std::shared_ptr<const ReadModifierDataSource> read_;
  std::shared_ptr<WriteModifierDataSource> write_;
  std::shared_ptr<WriteItemDataSource> writeItems_;
  InventorySavingContext context_;
};

// Items, matched by their ID cell (the row's own id or its external id; a
// name never leads to an update) and refused where their name would be
// another live item's. Written with
// their new links to modifier groups and, where they name a tax rate, to
// it; no link is ever removed.
class ItemSavingStrategy : public InventorySavingStrategy<InventoryExchangeModel::Item> {
 public:
  ItemSavingStrategy(std::shared_ptr<const ReadItemDataSource> read, std::shared_ptr<WriteItemDataSource> write,
                     std::shared_ptr<const ReadModifierDataSource> readModifiers,
                     std::shared_ptr<WriteModifierDataSource> writeModifiers,
                     std::shared_ptr<const ReadTaxDataSource> readTaxes, InventorySavingContext context);
  // Throws InventoryImportException::InvalidItems with every refused item.
  QCoro::Task<ImportContentDraft<InventoryExchangeModel::Item>> splitCandidates(
      QList<InventoryExchangeModel::Item> candidates) const override;
  QCoro::Task<> create(QList<InventoryExchangeModel::Item> candidates, RangeSink sink) const override;
  QCoro::Task<> update(QList<Pair> pairs, RangeSink sink) const override;
  QCoro::Task<> syncTables() const override;
  // A pending new item found live by its ID cell or, as the split refused
  // every taken name, by its name is the one the failed run wrote.
  QCoro::Task<ImportContentDraft<InventoryExchangeModel::Item>> resumeCandidates(
      ImportContentDraft<InventoryExchangeModel::Item> pending) const override;

 private:
  QCoro::Task<> write(QList<Pair> pairs, bool created, RangeSink sink) const;

  std::shared_ptr<const ReadItemDataSource> read_;
  std::shared_ptr<WriteItemDataSource> write_;
  std::shared_ptr<const ReadModifierDataSource> readModifiers_;
  std::shared_ptr<WriteModifierDataSource> writeModifiers_;
  std::shared_ptr<const ReadTaxDataSource> readTaxes_;
  InventorySavingContext context_;
};

// Categories, matched by name among the live categories. Listing an item
// moves it into the category.
class CategorySavingStrategy : public InventorySavingStrategy<InventoryExchangeModel::Category> {
 public:
  CategorySavingStrategy(std::shared_ptr<const ReadItemDataSource> read, std::shared_ptr<WriteItemDataSource> write,
                         InventorySavingContext context);
  QCoro::Task<ImportContentDraft<InventoryExchangeModel::Category>> splitCandidates(
      QList<InventoryExchangeModel::Category> candidates) const override;
  // Fails before any request when a listed item has no live row.
  QCoro::Task<> create(QList<InventoryExchangeModel::Category> candidates, RangeSink sink) const override;
  // Skips listed items that have no live row.
  QCoro::Task<> update(QList<Pair> pairs, RangeSink sink) const override;
  QCoro::Task<> syncTables() const override;

 private:
  std::shared_ptr<const ReadItemDataSource> read_;
  std::shared_ptr<WriteItemDataSource> write_;
  InventorySavingContext context_;
};
