/*
 * Converts values to the texts of spreadsheet cells and back, giving no value instead of an error
 * when something cannot be read.
 */
#include "data/models/exchange/excel_cell_codecs.h"

#include <cmath>

namespace {
const QString kExcelYes = QStringLiteral("Yes");
const QString kExcelNo = QStringLiteral("No");
}  // namespace

std::optional<QString> ExcelBoolCodec::encode(std::optional<bool> flag) const {
  if (!flag) return std::nullopt;
  return *flag ? kExcelYes : kExcelNo;
}

std::optional<bool> ExcelBoolCodec::decode(const std::optional<QString>& text) const {
  if (!text) return std::nullopt;
  // The match is exact: "yes" or "Yes " gives no value, not false.
  if (*text == kExcelYes) return true;
  if (*text == kExcelNo) return false;
  return std::nullopt;
}

std::optional<bool> ExcelBoolCodec::decode(const ExcelCell& cell) const {
  if (!cell.isText()) return std::nullopt;
  return decode(std::optional<QString>(cell.text()));
}

namespace ExcelCellText {

QString money(double value) {
  return QString::number(value, 'f', 2);
}

QString rate(double value) {
  // The value is not scaled by 100: 8.25 becomes "8.25%" and 0.5 becomes "0.50%".
  return money(value) + QLatin1Char('%');
}

std::optional<qint64> quantity(std::optional<double> value) {
  // Filtered before rounding, because llround has no defined result for NaN or infinity.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  const qint64 whole = std::llround(*value);
  // Zero is tested after rounding, so 0.4 gives no value while 0.5 gives 1.
  if (whole == 0) return std::nullopt;
  return whole;
}

std::optional<double> parseReal(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<qint64> parseWhole(const QString& text) {
  bool ok = false;
  // Accepts spaces around the number but no fraction: " 3 " gives 3, while "3.0", which parseReal
  // reads, gives no value.
  const qint64 value = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace ExcelCellText
