#pragma once

#include <QString>

#include <optional>

#include "data/models/exchange/excel_sheets.h"

// The Yes/No cells of the workbook: a set flag is "Yes", a clear one "No",
// an absent one empty. Only the exact texts read back; "yes" or "YES" is no
// flag at all.
class ExcelBoolCodec {
 public:
  std::optional<QString> encode(std::optional<bool> flag) const;
  std::optional<bool> decode(const std::optional<QString>& text) const;
  // The flag of a cell; a cell that holds no text is absent.
  std::optional<bool> decode(const ExcelCell& cell) const;
};

inline constexpr ExcelBoolCodec kExcelBoolCodec{};

// The number texts of the workbook.
namespace ExcelCellText {

// Exactly two decimals of the stored value, a point, a leading minus:
// 12.5 -> "12.50", -1 -> "-1.00".
QString money(double value);
// A tax rate: money() followed by "%".
QString rate(double value);
// A modifier-group quantity: rounded to the nearest whole number, halves
// away from zero; 0 and absent are no number at all.
std::optional<qint64> quantity(std::optional<double> value);

// Ordinary decimal and integer parsing: a point, an optional sign and
// exponent, surrounding blanks allowed; none for anything else.
std::optional<double> parseReal(const QString& text);
std::optional<qint64> parseWhole(const QString& text);

}  // namespace ExcelCellText
