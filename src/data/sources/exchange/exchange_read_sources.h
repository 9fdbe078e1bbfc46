#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

#include <qcoro/qcorotask.h>

#include "data/models/exchange/inventory_exchange_model.h"

// The local reads of the catalogue exchange: the whole catalogue as exchange
// records for the export, and which names and external ids exist for the
// import. Each reads only live rows (mark_deleted 0). Look-ups bind at most
// kLookupChunk values per statement and merge the answers, so a workbook of
// any size stays within SQLite's limit of bound values.
namespace ExchangeReads {
inline constexpr int kLookupChunk = 500;
}

class ReadItemDataSource {
 public:
  virtual ~ReadItemDataSource() = default;
  // Every live item, leaving out the hidden items that mirror modifiers;
  // each with its live modifier groups once each, in the order they are
  // linked, and the name of one of its live taxes (fees are no tax rates).
  virtual QCoro::Task<QList<InventoryExchangeModel::Item>> fetchAllItems() const = 0;
  // Every live category (the hidden modifier category aside) that holds a
  // live item, with the names of its live items.
  virtual QCoro::Task<QList<InventoryExchangeModel::Category>> fetchAllCategories() const = 0;
  // Name to id of the live categories (`categories`) or items with those
  // names, no modifier mirror among them; of two rows of one name the later.
  virtual QCoro::Task<QHash<QString, QString>> findByNames(QStringList names, bool categories) const = 0;
  // The ID cell to id of the live items it names: an item's own id (as the
  // export writes it) or its external id, the own id first.
  virtual QCoro::Task<QHash<QString, QString>> findByExternalId(QStringList externalIds) const = 0;
  // Each of `barcodes` to the ids of the live items (no modifier mirror)
  // that carry it as their main barcode or one of their others.
  virtual QCoro::Task<QHash<QString, QStringList>> findByBarcodes(QStringList barcodes) const = 0;

  class Local;
};

class ReadItemDataSource::Local : public ReadItemDataSource {
 public:
  QCoro::Task<QList<InventoryExchangeModel::Item>> fetchAllItems() const override;
  QCoro::Task<QList<InventoryExchangeModel::Category>> fetchAllCategories() const override;
  QCoro::Task<QHash<QString, QString>> findByNames(QStringList names, bool categories) const override;
  QCoro::Task<QHash<QString, QString>> findByExternalId(QStringList externalIds) const override;
  QCoro::Task<QHash<QString, QStringList>> findByBarcodes(QStringList barcodes) const override;
};

class ReadModifierDataSource {
 public:
  virtual ~ReadModifierDataSource() = default;
  // Live groups and live modifiers of live groups, in one list: each group
  // before its modifiers, in their sort order.
  virtual QCoro::Task<QList<InventoryExchangeModel::Modifier>> fetchAllModifiers() const = 0;
  // Name to id of the live groups and modifiers with those names.
  virtual QCoro::Task<QHash<QString, QString>> getByNames(QStringList names) const = 0;
  // The (item id, group id) pairs among `pairs` that a live link joins.
  virtual QCoro::Task<QSet<std::pair<QString, QString>>> findAlreadyCreatedPairs(
      QList<std::pair<QString, QString>> pairs) const = 0;
  // Name to id of the live groups with those names.
  virtual QCoro::Task<QHash<QString, QString>> getGroupsByNames(QStringList names) const = 0;
  // (group name, name) to id of the live modifiers with those names in live
  // groups.
  virtual QCoro::Task<QHash<std::pair<QString, QString>, QString>> getModifiersByNames(QStringList names) const = 0;

  class Local;
};

class ReadModifierDataSource::Local : public ReadModifierDataSource {
 public:
  QCoro::Task<QList<InventoryExchangeModel::Modifier>> fetchAllModifiers() const override;
  QCoro::Task<QHash<QString, QString>> getByNames(QStringList names) const override;
  QCoro::Task<QSet<std::pair<QString, QString>>> findAlreadyCreatedPairs(
      QList<std::pair<QString, QString>> pairs) const override;
  QCoro::Task<QHash<QString, QString>> getGroupsByNames(QStringList names) const override;
  QCoro::Task<QHash<std::pair<QString, QString>, QString>> getModifiersByNames(QStringList names) const override;
};

class ReadTaxDataSource {
 public:
  virtual ~ReadTaxDataSource() = default;
  // Every live tax; fees are not tax rates of the workbook.
  virtual QCoro::Task<QList<InventoryExchangeModel::TaxRate>> fetchAllTaxes() const = 0;
  // Name to id of the live taxes and fees with those names.
  virtual QCoro::Task<QHash<QString, QString>> getByNames(QStringList names) const = 0;
  // The (item id, tax id) pairs among `pairs` that a live `t_tax` row joins.
  virtual QCoro::Task<QSet<std::pair<QString, QString>>> findLinkedPairs(
      QList<std::pair<QString, QString>> pairs) const = 0;

  class Local;
};

class ReadTaxDataSource::Local : public ReadTaxDataSource {
 public:
  QCoro::Task<QList<InventoryExchangeModel::TaxRate>> fetchAllTaxes() const override;
  QCoro::Task<QHash<QString, QString>> getByNames(QStringList names) const override;
  QCoro::Task<QSet<std::pair<QString, QString>>> findLinkedPairs(
      QList<std::pair<QString, QString>> pairs) const override;
};
