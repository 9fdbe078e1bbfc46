#pragma once

#include <stdexcept>

#include "data/repositories/inventory_export_repository.h"

// An export whose workbook comes in memory as "../inventory.xlsx" holding
// "PK workbook", or fails while it is built.
class CannedExport : public InventoryExportRepository {
 public:
  explicit CannedExport(bool fails) : fails_(fails) {}
  QCoro::Task<ExchangeCatalogue> prepareInventory() const override { co_return ExchangeCatalogue{}; }
  QCoro::Task<ExchangeFile> configureFile(ExchangeCatalogue) const override {
    if (fails_) throw std::runtime_error("the workbook could not be built");
    ExchangeFile file;
    file.name = "../inventory.xlsx";
    file.bytes = QByteArray("PK workbook");
    file.size = 11;
    co_return file;
  }

 private:
  bool fails_;
};
