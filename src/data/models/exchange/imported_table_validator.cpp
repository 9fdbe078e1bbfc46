/*
 * Checks the raw rows of an import's sheets in two separate ways, both taking row 0 as the title
 * row. The title check looks for missing columns, then for repeated texts, and throws at the first
 * of these stages that finds something. The value check runs number rules over chosen columns and
 * returns the refused cells in a list instead of throwing. The title checks and the shared number
 * ranges are function-local statics, built at the first call and reused by later ones.
 */
#include "data/models/exchange/imported_table_validator.h"

#include <QHash>

#include <functional>
#include <memory>

#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"
#include "data/models/exchange/inventory_workbook.h"

ImportedTableValidator::ColumnDuplicateDisorder::ColumnDuplicateDisorder(QStringList expectedColumns,
                                                                         QStringList uniqueColumns)
    : expectedColumns_(std::move(expectedColumns)), uniqueColumns_(std::move(uniqueColumns)) {}

void ImportedTableValidator::ColumnDuplicateDisorder::validate(const ExcelSheet& rows) const {
  if (rows.isEmpty()) return;
  const ExcelRow& header = rows.first();
  // Gives the leftmost column whose title is exactly this text, or -1. A matching title in a cell
  // that is not text does not count.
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
  // Past this throw each expected title has a column, so the skip below can only concern a unique
  // title that is not an expected one too.
  if (!missing.isEmpty()) throw SheetValidationException::MissingColumns(missing);

  QList<ExcelDuplicateDescription> duplicates;
  for (const QString& title : uniqueColumns_) {
    const qsizetype column = columnOf(title);
    if (column < 0) continue;
    // Each distinct text in the order of its first row, with its rows.
    QHash<QString, qsizetype> slotOf;
    // The hash gives a text's place in this list, and the list keeps the row order that a hash
    // would lose. Texts A, B, A in rows 1 to 3 give A with 1 and 3, then B with 2; only A is
    // reported.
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
      // Blanks may repeat: the rows that carry an item's further modifier groups leave its unique
      // columns blank.
      if (value.isEmpty() || lines.size() < 2) continue;
      duplicates.append({lines, header.at(column).text(), value});
    }
  }
  if (!duplicates.isEmpty()) throw SheetValidationException::Duplicates(duplicates);
}

namespace ImportSheetChecks {

using Check = ImportedTableValidator::ColumnDuplicateDisorder;

const Check& items() {
  // A barcode two items carry would take a scan to either of them.
  static const Check check(InventoryWorkbook::kItemTitles,
                           {QStringLiteral("External ID"), QStringLiteral("Name"), QStringLiteral("SKU")});
  return check;
}

// Only group names must differ; two groups may each hold a modifier of the same name.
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

namespace ImportValueChecks {

namespace {

using Range = FieldInputValidator::Number::Range;

struct ColumnRule {
  QString title;
  std::shared_ptr<const Range> rule;
  // A rate may carry its "%" sign.
  bool percentSign = false;
  // A value the rule would refuse and the row's other cells make good.
  std::function<bool(const QString& text, const ExcelRow& row, const ExcelRow& header)> allowed;
};

// An open price is written as -1 beside the price type "Variable".
bool openPrice(const QString& text, const ExcelRow& row, const ExcelRow& header) {
  const std::optional<double> price = FieldInputValidator::Number::Range::read(text);
  if (!price || *price != -1) return false;
  // The row may be shorter than the header, and without a price type cell -1 stays refused. So -1
  // passes beside "Variable" but not beside another type, and -2 passes beside neither.
  for (qsizetype i = 0; i < header.size() && i < row.size(); ++i) {
    if (header.at(i).toText() == QLatin1String("Price Type")) return row.at(i).toText() == QLatin1String("Variable");
  }
  return false;
}

void checkSheet(const QString& name, const ExcelSheet& rows, const QList<ColumnRule>& rules,
                QList<ImportRefusedValue>& found) {
  if (rows.isEmpty()) return;
  const ExcelRow& header = rows.first();
  for (const ColumnRule& column : rules) {
    qsizetype at = -1;
    for (qsizetype i = 0; i < header.size(); ++i) {
      if (header.at(i).toText() == column.title) {
        at = i;
        break;
      }
    }
    if (at < 0) continue;
    for (qsizetype index = 1; index < rows.size(); ++index) {
      const ExcelRow& row = rows.at(index);
      if (at >= row.size()) continue;
      QString text = row.at(at).toText();
      // The sign is dropped for the check alone: "8.5%" is tested as "8.5", while a refusal
      // reports the cell's own text.
      if (column.percentSign) text.remove(QLatin1Char('%'));
      const std::optional<QString> refusal = column.rule->refusal(text, AppLocalizations::instance());
      if (refusal && !(column.allowed && column.allowed(text, row, header)))
        found.append({name, static_cast<int>(index) + 1, column.title, row.at(at).toText(), *refusal});
    }
  }
}

}  // namespace

QList<ImportRefusedValue> refusals(const ExcelSheets& sheets) {
  using namespace InventoryWorkbook;
  // Modifier quantities are held to a bound of 0, while an item's Quantity uses the unbounded
  // range and need only be a number.
  static const auto count = std::make_shared<const Range>(0.0, std::nullopt);
  static const auto number = std::make_shared<const Range>(std::nullopt, std::nullopt);
  QList<ImportRefusedValue> found;
  checkSheet(kItemsSheet, sheets.sheet(kItemsSheet),
             {{QStringLiteral("Price"), Range::price(), false, openPrice},
              {QStringLiteral("Cost"), Range::price()},
              {QStringLiteral("Quantity"), number}},
             found);
  checkSheet(kModifiersSheet, sheets.sheet(kModifiersSheet),
             {{QStringLiteral("Price"), Range::price()},
              {QStringLiteral("Required Quantity"), count},
              {QStringLiteral("Max Quantity"), count}},
             found);
  checkSheet(kTaxRatesSheet, sheets.sheet(kTaxRatesSheet), {{QStringLiteral("Tax Rate"), Range::percent(), true}},
             found);
  return found;
}

}  // namespace ImportValueChecks
