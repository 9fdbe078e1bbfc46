#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"

class DBRemoteSource;

// The rows the catalogue import writes to the back office, each in the JSON
// form of its table's columns. Flags are the texts "1" and "0", amounts
// numbers; an absent optional column is left out of the row.

// One `s_items` row: an item, a category, or the hidden item that mirrors a
// modifier (product type "7").
struct ExchangeItemDto {
  QString id;
  QString name;
  bool useInMenu = true;
  bool isGroup = false;
  std::optional<QString> externalId;  // idlink
  std::optional<QString> description;
  double price = 0;
  std::optional<QString> barcode;  // mainShtrih
  double costPrice = 0;
  std::optional<QString> productType;

  Row toJson() const;
};

// Moves an item into a category.
struct ExchangeItemCategoryPairDto {
  QString itemId;
  QString categoryId;

  Row toJson() const;
};

// One `s_modificator_s_items` row: an item linked to a modifier group.
struct ExchangeItemModificatorPairDto {
  QString id;
  QString itemId;
  QString groupId;

  Row toJson() const;
};

// One `s_modifier` row: a group or a modifier.
struct ExchangeModifierDto {
  QString id;
  QString name;
  std::optional<double> maxCount;
  std::optional<double> minCount;
  std::optional<QString> mirrorItemId;  // modifier_id
  std::optional<QString> parentId;
  bool isGroup = false;
  double price = 0;

  Row toJson() const;
};

// One `s_nds_type` row.
struct ExchangeTaxDto {
  QString id;
  QString name;
  double value = 0;  // in percent
  bool isDefault = false;

  Row toJson() const;
};

// One `t_tax` row: an item charged a tax, as the item editor writes it.
struct ExchangeItemTaxPairDto {
  QString id;
  QString itemId;
  QString taxId;

  Row toJson() const;
};

// Each operation sends its list in one request and gives the rows the server
// answers. A create of nothing sends nothing and gives nothing; an update of
// nothing fails with "No data provided". Failed requests throw as the table
// client does.
class WriteItemDataSource {
 public:
  virtual ~WriteItemDataSource() = default;
  virtual QCoro::Task<Rows> createItems(QList<ExchangeItemDto> items) = 0;
  virtual QCoro::Task<Rows> updateItems(QList<ExchangeItemDto> items) = 0;
  virtual QCoro::Task<Rows> updateItemsCategories(QList<ExchangeItemCategoryPairDto> pairs) = 0;
  virtual QCoro::Task<Rows> createItemTaxPairs(QList<ExchangeItemTaxPairDto> pairs) = 0;

  class Remote;
};

class WriteModifierDataSource {
 public:
  virtual ~WriteModifierDataSource() = default;
  virtual QCoro::Task<Rows> createModifiers(QList<ExchangeModifierDto> modifiers) = 0;
  virtual QCoro::Task<Rows> updateModifiers(QList<ExchangeModifierDto> modifiers) = 0;
  virtual QCoro::Task<Rows> createItemModifierPairs(QList<ExchangeItemModificatorPairDto> pairs) = 0;

  class Remote;
};

class WriteTaxDataSource {
 public:
  virtual ~WriteTaxDataSource() = default;
  virtual QCoro::Task<Rows> createTaxes(QList<ExchangeTaxDto> taxes) = 0;
  virtual QCoro::Task<Rows> updateTaxes(QList<ExchangeTaxDto> taxes) = 0;

  class Remote;
};

class WriteItemDataSource::Remote : public WriteItemDataSource {
 public:
  explicit Remote(std::shared_ptr<DBRemoteSource> remote);
  QCoro::Task<Rows> createItems(QList<ExchangeItemDto> items) override;
  QCoro::Task<Rows> updateItems(QList<ExchangeItemDto> items) override;
  QCoro::Task<Rows> updateItemsCategories(QList<ExchangeItemCategoryPairDto> pairs) override;
  QCoro::Task<Rows> createItemTaxPairs(QList<ExchangeItemTaxPairDto> pairs) override;

 private:
  std::shared_ptr<DBRemoteSource> remote_;
};

class WriteModifierDataSource::Remote : public WriteModifierDataSource {
 public:
  explicit Remote(std::shared_ptr<DBRemoteSource> remote);
  QCoro::Task<Rows> createModifiers(QList<ExchangeModifierDto> modifiers) override;
  QCoro::Task<Rows> updateModifiers(QList<ExchangeModifierDto> modifiers) override;
  QCoro::Task<Rows> createItemModifierPairs(QList<ExchangeItemModificatorPairDto> pairs) override;

 private:
  std::shared_ptr<DBRemoteSource> remote_;
};

class WriteTaxDataSource::Remote : public WriteTaxDataSource {
 public:
  explicit Remote(std::shared_ptr<DBRemoteSource> remote);
  QCoro::Task<Rows> createTaxes(QList<ExchangeTaxDto> taxes) override;
  QCoro::Task<Rows> updateTaxes(QList<ExchangeTaxDto> taxes) override;

 private:
  std::shared_ptr<DBRemoteSource> remote_;
};
