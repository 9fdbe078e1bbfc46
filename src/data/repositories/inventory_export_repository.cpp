#include "data/repositories/inventory_export_repository.h"

#include "core/async/off_loop.h"
#include "data/models/exchange/inventory_exchange_codec.h"
#include "data/models/exchange/inventory_workbook.h"
#include "data/sources/exchange/excel_file_converting_strategy.h"
#include "data/sources/exchange/exchange_read_sources.h"

InventoryExportRepositoryImpl::InventoryExportRepositoryImpl(Parts parts) : parts_(std::move(parts)) {}

QCoro::Task<ExchangeCatalogue> InventoryExportRepositoryImpl::prepareInventory() const {
  // The reads are statements of one connection, which runs them one by one.
  ExchangeCatalogue catalogue;
  catalogue.items = co_await parts_.items->fetchAllItems();
  catalogue.categories = co_await parts_.items->fetchAllCategories();
  catalogue.modifiers = co_await parts_.modifiers->fetchAllModifiers();
  catalogue.taxRates = co_await parts_.taxes->fetchAllTaxes();
  co_return catalogue;
}

QCoro::Task<ExchangeFile> InventoryExportRepositoryImpl::configureFile(ExchangeCatalogue catalogue) const {
  ExcelSheets sheets;
  // Encoding touches only these values and the codecs, which hold no state:
  // safe on a worker thread while the screen goes on.
  co_await runOffLoop([&sheets, &catalogue, parts = parts_]() {
    sheets.insert(InventoryWorkbook::kItemsSheet, parts.itemCodec->encode(catalogue.items));
    sheets.insert(InventoryWorkbook::kCategoriesSheet, parts.categoryCodec->encode(catalogue.categories));
    sheets.insert(InventoryWorkbook::kModifiersSheet, parts.modifierCodec->encode(catalogue.modifiers));
    sheets.insert(InventoryWorkbook::kTaxRatesSheet, parts.taxRateCodec->encode(catalogue.taxRates));
  });
  co_return co_await parts_.converter->makeFile(std::move(sheets), QStringLiteral("inventory"));
}
