#include "data/sources/exchange/inventory_saving_strategies.h"

#include <QHash>

#include <qcoro/qcorotask.h>

#include "data/sources/exchange/exchange_read_sources.h"
#include "data/sources/exchange/exchange_write_sources.h"

namespace {

using TaxRate = InventoryExchangeModel::TaxRate;
using Modifier = InventoryExchangeModel::Modifier;

// Splits candidates by the live row id `rowOf` finds for each (empty: no
// row). Several candidates of one row leave one pair, at the first one's
// place, carrying the last one.
template <typename T>
ImportContentDraft<T> splitByRow(const QList<T>& candidates, const std::function<QString(const T&)>& rowOf) {
  ImportContentDraft<T> draft;
  QHash<QString, qsizetype> placeOfRow;
  for (const T& candidate : candidates) {
    const QString row = rowOf(candidate);
    if (row.isEmpty()) {
      draft.createCandidates.append(candidate);
    } else if (const auto place = placeOfRow.constFind(row); place != placeOfRow.constEnd()) {
      draft.updateCandidates[*place].second = candidate;
    } else {
      placeOfRow.insert(row, draft.updateCandidates.size());
      draft.updateCandidates.append({row, candidate});
    }
  }
  return draft;
}

TaxRate taxOf(const std::pair<QString, TaxRate>& pair) { return pair.second; }

ExchangeTaxDto taxRow(const QString& id, const TaxRate& tax) {
  return ExchangeTaxDto{id, tax.name, tax.rate, tax.isDefault.value_or(false)};
}

}  // namespace

TaxRateSavingStrategy::TaxRateSavingStrategy(std::shared_ptr<const ReadTaxDataSource> read,
                                             std::shared_ptr<WriteTaxDataSource> write, InventorySavingContext context)
    : read_(std::move(read)), write_(std::move(write)), context_(std::move(context)) {}

QCoro::Task<ImportContentDraft<TaxRate>> TaxRateSavingStrategy::splitCandidates(QList<TaxRate> candidates) const {
  QStringList names;
  for (const TaxRate& tax : candidates) names.append(tax.name);
  const QHash<QString, QString> ids = co_await read_->getByNames(names);
  co_return splitByRow<TaxRate>(candidates, [&](const TaxRate& tax) { return ids.value(tax.name); });
}

QCoro::Task<> TaxRateSavingStrategy::create(QList<TaxRate> candidates, RangeSink sink) const {
  const auto write = write_;
  const auto newId = context_.newId;
  const ChunkProcessor<TaxRate, Rows> chunks(
      [write, newId](QList<TaxRate> slice) -> QCoro::Task<Rows> {
        QList<ExchangeTaxDto> rows;
        for (const TaxRate& tax : slice) rows.append(taxRow(newId(), tax));
        co_return co_await write->createTaxes(std::move(rows));
      },
      context_.chunkSize);
  co_await chunks.perform(std::move(candidates), [sink](ChunkRange range, const Rows&) { return sink(range); });
}

QCoro::Task<> TaxRateSavingStrategy::update(QList<Pair> pairs, RangeSink sink) const {
  const auto write = write_;
  const ChunkProcessor<Pair, Rows> chunks(
      [write](QList<Pair> slice) -> QCoro::Task<Rows> {
        QList<ExchangeTaxDto> rows;
        for (const auto& [id, tax] : slice) rows.append(taxRow(id, tax));
        co_return co_await write->updateTaxes(std::move(rows));
      },
      context_.chunkSize);
  co_await chunks.perform(std::move(pairs), [sink](ChunkRange range, const Rows&) { return sink(range); });
}

QCoro::Task<> TaxRateSavingStrategy::syncTables() const {
  co_await context_.syncTables({QStringLiteral("s_nds_type")}, true);
}

ModifierGroupSavingStrategy::ModifierGroupSavingStrategy(std::shared_ptr<const ReadModifierDataSource> read,
                                                         std::shared_ptr<WriteModifierDataSource> write,
                                                         std::shared_ptr<WriteItemDataSource> writeItems,
                                                         InventorySavingContext context)
    : read_(std::move(read)),
      write_(std::move(write)),
      writeItems_(std::move(writeItems)),
      context_(std::move(context)) {}

QCoro::Task<ImportContentDraft<Modifier>> ModifierGroupSavingStrategy::splitCandidates(
    QList<Modifier> candidates) const {
  QStringList groupNames;
  QStringList modifierNames;
  for (const Modifier& entry : candidates) {
    if (entry.isGroup()) {
      groupNames.append(entry.name());
    } else {
      modifierNames.append(entry.name());
      groupNames.append(entry.item()->groupName);
    }
  }
  const QHash<QString, QString> groups = co_await read_->getGroupsByNames(groupNames);
  const QHash<std::pair<QString, QString>, QString> modifiers = co_await read_->getModifiersByNames(modifierNames);
  ImportContentDraft<Modifier> draft = splitByRow<Modifier>(candidates, [&](const Modifier& entry) {
    if (entry.isGroup()) return groups.value(entry.name());
    const QString group = groups.value(entry.item()->groupName);
    return group.isEmpty() ? QString() : modifiers.value({group, entry.name()});
  });
  // Groups before modifiers, each in sheet order: the order of the create.
  std::stable_partition(draft.createCandidates.begin(), draft.createCandidates.end(),
                        [](const Modifier& entry) { return entry.isGroup(); });
  co_return draft;
}

QCoro::Task<> ModifierGroupSavingStrategy::create(QList<Modifier> candidates, RangeSink sink) const {
  QList<Modifier> groups;
  QList<Modifier> modifiers;
  QStringList parentNames;
  for (const Modifier& entry : candidates) {
    if (entry.isGroup()) {
      groups.append(entry);
    } else {
      modifiers.append(entry);
      parentNames.append(entry.item()->groupName);
    }
  }
  // Groups that this call does not create are the live ones.
  QHash<QString, QString> groupIds = co_await read_->getGroupsByNames(parentNames);
  QList<ExchangeModifierDto> groupRows;
  for (const Modifier& entry : groups) {
    const Modifier::Group& group = *entry.group();
    ExchangeModifierDto row{context_.newId(), group.name, group.maxQuantity.value_or(0),
                            group.requiredQuantity.value_or(0), std::nullopt, std::nullopt, true, 0};
    groupIds.insert(group.name, row.id);
    groupRows.append(std::move(row));
  }

  bool goOn = true;
  const auto write = write_;
  const ChunkProcessor<ExchangeModifierDto, Rows> groupChunks(
      [write](QList<ExchangeModifierDto> slice) { return write->createModifiers(std::move(slice)); },
      context_.chunkSize);
  co_await groupChunks.perform(std::move(groupRows), [&goOn, sink](ChunkRange range, const Rows&) {
    goOn = sink(range);
    return goOn;
  });
  if (!goOn) co_return;

  const int shift = static_cast<int>(groups.size());
  const auto writeItems = writeItems_;
  const auto newId = context_.newId;
  const ChunkProcessor<Modifier, bool> modifierChunks(
      [write, writeItems, newId, groupIds](QList<Modifier> slice) -> QCoro::Task<bool> {
        QList<ExchangeItemDto> mirrors;
        QList<ExchangeModifierDto> rows;
        for (const Modifier& entry : slice) {
          const Modifier::Item& modifier = *entry.item();
          ExchangeItemDto mirror;
          mirror.id = newId();
          mirror.name = modifier.name;
          mirror.useInMenu = false;  // a mirror is never sold on its own
          mirror.price = modifier.price;
          mirror.productType = QStringLiteral("7");
          rows.append(ExchangeModifierDto{newId(), modifier.name, 0.0, 0.0, mirror.id,
                                          groupIds.value(modifier.groupName, QStringLiteral("0")), false,
                                          modifier.price});
          mirrors.append(std::move(mirror));
        }
        QCoro::Task<Rows> mirrorsSent = writeItems->createItems(std::move(mirrors));
        QCoro::Task<Rows> rowsSent = write->createModifiers(std::move(rows));
        co_await mirrorsSent;
        co_await rowsSent;
        co_return true;
      },
      context_.chunkSize);
  co_await modifierChunks.perform(std::move(modifiers), [shift, sink](ChunkRange range, bool) {
    return sink(ChunkRange{range.begin + shift, range.end + shift});
  });
}

QCoro::Task<> ModifierGroupSavingStrategy::update(QList<Pair> pairs, RangeSink sink) const {
  const auto write = write_;
  const ChunkProcessor<Pair, Rows> chunks(
      [write](QList<Pair> slice) -> QCoro::Task<Rows> {
        QList<ExchangeModifierDto> rows;
        for (const auto& [id, entry] : slice) {
          if (const Modifier::Group* group = entry.group()) {
            rows.append(ExchangeModifierDto{id, group->name, group->maxQuantity, group->requiredQuantity,
                                            std::nullopt, std::nullopt, true, 0});
          } else {
            rows.append(ExchangeModifierDto{id, entry.name(), 0.0, 0.0, std::nullopt, std::nullopt, false,
                                            entry.item()->price});
          }
        }
        co_return co_await write->updateModifiers(std::move(rows));
      },
      context_.chunkSize);
  co_await chunks.perform(std::move(pairs), [sink](ChunkRange range, const Rows&) { return sink(range); });
}

QCoro::Task<> ModifierGroupSavingStrategy::syncTables() const {
  co_await context_.syncTables({QStringLiteral("s_modifier"), QStringLiteral("s_items")}, true);
}
