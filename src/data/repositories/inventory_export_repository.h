#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/exchange/exchange_catalogue.h"
#include "data/models/exchange/exchange_file.h"

class ExcelFileConvertingStrategy;
class ReadItemDataSource;
class ReadModifierDataSource;
class ReadTaxDataSource;
namespace InventoryExchangeCodec {
class Item;
class Modifier;
class TaxRates;
class Category;
}  // namespace InventoryExchangeCodec

// The export of the catalogue to the workbook "inventory.xlsx".
class InventoryExportRepository {
 public:
  virtual ~InventoryExportRepository() = default;
  // The whole local catalogue; the first failing read fails it.
  virtual QCoro::Task<ExchangeCatalogue> prepareInventory() const = 0;
  // The workbook of the catalogue, made off the event loop; in memory only.
  virtual QCoro::Task<ExchangeFile> configureFile(ExchangeCatalogue catalogue) const = 0;
};

class InventoryExportRepositoryImpl : public InventoryExportRepository {
 public:
  struct Parts {
    std::shared_ptr<const ReadItemDataSource> items;
    std::shared_ptr<const ReadModifierDataSource> modifiers;
    std::shared_ptr<const ReadTaxDataSource> taxes;
    std::shared_ptr<const InventoryExchangeCodec::Item> itemCodec;
    std::shared_ptr<const InventoryExchangeCodec::Modifier> modifierCodec;
    std::shared_ptr<const InventoryExchangeCodec::TaxRates> taxRateCodec;
    std::shared_ptr<const InventoryExchangeCodec::Category> categoryCodec;
    std::shared_ptr<const ExcelFileConvertingStrategy> converter;
  };
  explicit InventoryExportRepositoryImpl(Parts parts);

  QCoro::Task<ExchangeCatalogue> prepareInventory() const override;
  QCoro::Task<ExchangeFile> configureFile(ExchangeCatalogue catalogue) const override;

 private:
  Parts parts_;
};
