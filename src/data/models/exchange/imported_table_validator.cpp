#include "data/models/exchange/imported_table_validator.h"

#include <QHash>

#include "data/models/exchange/inventory_workbook.h"

ImportedTableValidator::ColumnDuplicateDisorder::ColumnDuplicateDisorder(QStringList expectedColumns,
                                                                         QStringList uniqueColumns)
    : expectedColumns_(std::move(expectedColumns)), uniqueColumns_(std::move(uniqueColumns)) {}

void ImportedTableValidator::ColumnDuplicateDisorder::validate(const ExcelSheet& rows) const {
  if (rows.isEmpty()) return;
  const ExcelRow& header = rows.first();
  auto columnOf = [&header](const QString& title) -> qsizetype {
    for (qsizetype i = 0; i < header.size(); ++i) {
      if (header.at(i).isText() && header.at(i).text() == title) return i;
    }
    return -1;
  };
  QStringList missing;
  for (const QString& title : expectedColumns_) {
    if (columnOf(title) < 0) missing.append(title);
  }
  if (!missing.isEmpty()) throw SheetValidationException::MissingColumns(missing);

  QList<ExcelDuplicateDescription> duplicates;
  for (const QString& title : uniqueColumns_) {
    const qsizetype column = columnOf(title);
    if (column < 0) continue;
    // Each distinct text in the order of its first row, with its rows.
    QHash<QString, qsizetype> slotOf;
    QList<std::pair<QString, QList<int>>> seen;
    for (qsizetype index = 1; index < rows.size(); ++index) {
      const ExcelRow& row = rows.at(index);
      if (column >= row.size() || !row.at(column).isText()) continue;
      const QString& value = row.at(column).text();
      auto slot = slotOf.constFind(value);
      if (slot == slotOf.cend()) {
        slotOf.insert(value, seen.size());
        seen.append({value, {static_cast<int>(index)}});
      } else {
        seen[*slot].second.append(static_cast<int>(index));
      }
    }
    for (const auto& [value, lines] : seen) {
      if (value.isEmpty() || lines.size() < 2) continue;
      duplicates.append({lines, header.at(column).text(), value});
    }
  }
  if (!duplicates.isEmpty()) throw SheetValidationException::Duplicates(duplicates);
}

namespace ImportSheetChecks {

using Check = ImportedTableValidator::ColumnDuplicateDisorder;

const Check& items() {
  static const Check check(InventoryWorkbook::kItemTitlesExpected,
                           {QStringLiteral("External ID"), QStringLiteral("Name")});
  return check;
}

const Check& modifiers() {
  static const Check check(InventoryWorkbook::kModifierTitles, {QStringLiteral("Modifier Group Name")});
  return check;
}

const Check& categories() {
  static const Check check({}, {});
  return check;
}

const Check& taxRates() {
  static const Check check(InventoryWorkbook::kTaxRateTitles, {QStringLiteral("Name")});
  return check;
}

}  // namespace ImportSheetChecks
