/*
 * Turns the JSON form of a workbook into typed cells, rows and sheets, and reads cells back as
 * text or number. ExcelSheets::fromJson walks sheets, rows and cells, lets ExcelCell::fromJson
 * pick the variant alternative from the JSON type, and stores each finished sheet through insert.
 * The cell readers look at the alternative held and fall back to an empty result instead of
 * throwing. MatrixTranspose builds new lists and leaves its input as it was.
 */
#include "data/models/exchange/excel_sheets.h"

#include <stdexcept>

#include "core/json/json.h"

ExcelCell ExcelCell::whole(qint64 value) {
  ExcelCell cell;
  cell.value_ = value;
  return cell;
}

ExcelCell ExcelCell::real(double value) {
  ExcelCell cell;
  cell.value_ = value;
  return cell;
}

ExcelCell ExcelCell::flag(bool value) {
  ExcelCell cell;
  cell.value_ = value;
  return cell;
}

QString ExcelCell::text() const {
  if (const QString* t = std::get_if<QString>(&value_)) return *t;
  return {};
}

// A text gives none even when it reads "12", and so does a flag. A whole number beyond 2^53 may be
// rounded, as a double cannot hold each one.
std::optional<double> ExcelCell::number() const {
  if (const qint64* n = std::get_if<qint64>(&value_)) return static_cast<double>(*n);
  if (const double* d = std::get_if<double>(&value_)) return *d;
  return std::nullopt;
}

QString ExcelCell::toText() const {
  struct Visitor {
    QString operator()(std::monostate) const { return {}; }
    QString operator()(const QString& t) const { return t; }
    QString operator()(qint64 n) const { return QString::number(n); }
    QString operator()(double d) const { return json::doubleText(d); }
    QString operator()(bool b) const { return b ? QStringLiteral("true") : QStringLiteral("false"); }
  };
  return std::visit(Visitor{}, value_);
}

ExcelCell ExcelCell::fromJson(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return ExcelCell(json::qs(value.get<std::string>()));
  if (value.is_boolean()) return flag(value.get<bool>());
  // Must stand before is_number(), which holds for integers too: 3 stays whole, 3.0 becomes real.
  if (value.is_number_integer()) return whole(value.get<qint64>());
  if (value.is_number()) return real(value.get<double>());
  return ExcelCell(json::dump(value));
}

// sheets_ is a plain list, so this scan is what keeps its names unique.
void ExcelSheets::insert(const QString& name, ExcelSheet rows) {
  for (auto& entry : sheets_) {
    if (entry.first == name) {
      entry.second = std::move(rows);
      return;
    }
  }
  sheets_.append({name, std::move(rows)});
}

ExcelSheet ExcelSheets::sheet(const QString& name) const {
  for (const auto& entry : sheets_) {
    if (entry.first == name) return entry.second;
  }
  return {};
}

QStringList ExcelSheets::names() const {
  QStringList names;
  names.reserve(sheets_.size());
  for (const auto& entry : sheets_) names.append(entry.first);
  return names;
}

// The result is built locally, so a throw hands out no partial workbook. An empty object gives a
// workbook without sheets.
ExcelSheets ExcelSheets::fromJson(const Json& value) {
  if (!value.is_object()) throw std::invalid_argument("workbook rows: not an object");
  ExcelSheets sheets;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!it.value().is_array()) throw std::invalid_argument("workbook rows: sheet " + it.key() + " is no list");
    ExcelSheet rows;
    rows.reserve(static_cast<qsizetype>(it.value().size()));
    for (const Json& row : it.value()) {
      if (!row.is_array()) throw std::invalid_argument("workbook rows: a row of " + it.key() + " is no list");
      ExcelRow cells;
      cells.reserve(static_cast<qsizetype>(row.size()));
      for (const Json& cell : row) cells.append(ExcelCell::fromJson(cell));
      rows.append(std::move(cells));
    }
    sheets.insert(json::qs(it.key()), std::move(rows));
  }
  return sheets;
}

namespace MatrixTranspose {

// The first row sets the width: {a, b}, {c} gives {a, c}, {b, empty}, while {a}, {b, c} gives just
// {a, b} and drops c.
ExcelSheet transposed(const ExcelSheet& rows) {
  if (rows.isEmpty()) return {};
  const qsizetype width = rows.first().size();
  ExcelSheet result;
  result.reserve(width);
  for (qsizetype i = 0; i < width; ++i) {
    ExcelRow column;
    column.reserve(rows.size());
    for (const ExcelRow& row : rows) column.append(i < row.size() ? row.at(i) : ExcelCell());
    result.append(std::move(column));
  }
  return result;
}

ExcelSheet lock(const ExcelSheet& rows) {
  ExcelSheet locked;
  locked.reserve(rows.size());
  for (const ExcelRow& row : rows) {
    // Filling from iterators gives the row its own storage; a plain QList copy would share the
    // input's until one side is written.
    ExcelRow copy(row.cbegin(), row.cend());
    locked.append(std::move(copy));
  }
  return locked;
}

}  // namespace MatrixTranspose
