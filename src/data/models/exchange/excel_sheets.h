#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

#include "core/json/json_fwd.h"

// One cell of a workbook row as the conversion service answers it: a text, a
// whole or real number, a flag, or nothing.
class ExcelCell {
 public:
  ExcelCell() = default;
  ExcelCell(QString text) : value_(std::move(text)) {}  // NOLINT: rows are written as lists of texts
  ExcelCell(const char* text) : value_(QString::fromUtf8(text)) {}  // NOLINT
  static ExcelCell whole(qint64 value);
  static ExcelCell real(double value);
  static ExcelCell flag(bool value);

  bool hasValue() const { return !std::holds_alternative<std::monostate>(value_); }
  bool isText() const { return std::holds_alternative<QString>(value_); }
  bool isFlag() const { return std::holds_alternative<bool>(value_); }
  bool isWhole() const { return std::holds_alternative<qint64>(value_); }
  bool isNumber() const { return std::holds_alternative<qint64>(value_) || std::holds_alternative<double>(value_); }
  // The value of a whole or real number cell.
  std::optional<double> number() const;
  // A text cell that holds something.
  bool isFilledText() const { return isText() && !std::get<QString>(value_).isEmpty(); }
  // A text cell or no value.
  bool isTextOrEmpty() const { return isText() || !hasValue(); }
  // The text of a text cell; the empty text for any other cell.
  QString text() const;
  // Any value turned into text: a whole number in digits, a real in its
  // shortest form with a fraction ("2.0"), a flag as "true" or "false";
  // nothing as the empty text.
  QString toText() const;

  // null, a string, a number or a boolean; anything else counts as a text of
  // its JSON form.
  static ExcelCell fromJson(const Json& value);

  bool operator==(const ExcelCell&) const = default;

 private:
  std::variant<std::monostate, QString, qint64, double, bool> value_;
};

using ExcelRow = QList<ExcelCell>;
using ExcelSheet = QList<ExcelRow>;

// A workbook in memory: sheet name to its rows, in the order the sheets came.
class ExcelSheets {
 public:
  // Replaces a sheet of the same name in place, else appends it.
  void insert(const QString& name, ExcelSheet rows);
  // A sheet the workbook lacks reads as a sheet without rows.
  ExcelSheet sheet(const QString& name) const;
  QStringList names() const;
  const QList<std::pair<QString, ExcelSheet>>& entries() const { return sheets_; }

  // {"<sheet>": [[cell, ...], ...], ...}; throws std::invalid_argument when
  // the value is no object of lists of lists.
  static ExcelSheets fromJson(const Json& value);

  bool operator==(const ExcelSheets&) const = default;

 private:
  QList<std::pair<QString, ExcelSheet>> sheets_;
};

namespace MatrixTranspose {

// Row i of the result holds cell i of every input row, in input order; as
// many rows as the first input row has cells; a shorter input row gives
// empty cells.
ExcelSheet transposed(const ExcelSheet& rows);
// The rows frozen: detached copies that no later change of the input reaches.
ExcelSheet lock(const ExcelSheet& rows);

}  // namespace MatrixTranspose
