#pragma once

#include <QStringList>

#include "data/models/exchange/excel_sheets.h"
#include "data/models/exchange/import_failures.h"

// The check of one sheet's raw rows before anything is decoded.
class ImportedTableValidator {
 public:
  virtual ~ImportedTableValidator() = default;
  // Returns when the sheet passes; throws SheetValidationException's
  // MissingColumns or Duplicates.
  virtual void validate(const ExcelSheet& rows) const = 0;

  class ColumnDuplicateDisorder;
};

// Every expected title stands somewhere in the header (exact text, any
// order, further columns allowed), and the texts of each unique column are
// distinct. Missing titles are reported before, and instead of, repeats.
class ImportedTableValidator::ColumnDuplicateDisorder : public ImportedTableValidator {
 public:
  // `uniqueColumns` is a part of `expectedColumns`.
  ColumnDuplicateDisorder(QStringList expectedColumns, QStringList uniqueColumns);
  void validate(const ExcelSheet& rows) const override;

  const QStringList& expectedColumns() const { return expectedColumns_; }
  const QStringList& uniqueColumns() const { return uniqueColumns_; }

 private:
  QStringList expectedColumns_;
  QStringList uniqueColumns_;
};

// The checks the import runs on each sheet.
namespace ImportSheetChecks {
const ImportedTableValidator::ColumnDuplicateDisorder& items();
const ImportedTableValidator::ColumnDuplicateDisorder& modifiers();
// Passes every sheet: the layout by columns has no title row to check.
const ImportedTableValidator::ColumnDuplicateDisorder& categories();
const ImportedTableValidator::ColumnDuplicateDisorder& taxRates();
}  // namespace ImportSheetChecks

// The values of the sheets' cells, checked by the same rules as the
// editors' fields before anything is written: prices and costs numbers not
// below nothing, rates within 0-100, counts numbers. A column the sheet
// lacks is the title check's to report; an empty cell passes.
namespace ImportValueChecks {
QList<ImportRefusedValue> refusals(const ExcelSheets& sheets);
}  // namespace ImportValueChecks
