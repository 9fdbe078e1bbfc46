#pragma once

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

#include "core/json/json.h"

// The position of each of a record's columns in a statement's rows, -1
// where the statement has none.
using ColumnPositions = std::vector<int>;

// One row of a statement read by column position, so that a record fills
// its fields straight from the statement without a JSON row between. Names
// and texts point into the statement's own buffers: valid only while the
// row is current.
class ColumnRow {
 public:
  enum class Kind { null, integer, real, text };  // a blob reads as text

  virtual ~ColumnRow() = default;
  virtual int columns() const = 0;
  virtual std::string_view name(int column) const = 0;
  virtual Kind kind(int column) const = 0;
  virtual qint64 integer(int column) const = 0;
  virtual double real(int column) const = 0;
  // A text or blob column's bytes, every one of them.
  virtual std::string_view bytes(int column) const = 0;

  // One column's kind with its value, read in one go: a record reading some
  // forty columns a row would otherwise ask the statement several times for
  // each (its kind, then its bytes and their length).
  struct Cell {
    Kind kind = Kind::null;
    std::string_view bytes;  // a text or a blob
    qint64 integer = 0;
    double real = 0;
  };
  virtual Cell cell(int column) const;
  // The text textForm gives for the cell.
  static QString textOf(const Cell& cell);
  // The number QString::toDouble reads from the cell's text form once
  // trimmed, or nothing where it reads none.
  static std::optional<double> numberOf(const Cell& cell);

  // The text json::textForm gives the value a JSON row holds for the column.
  QString textForm(int column) const;
  // The row as LocalDB reads it into JSON (a repeated name keeps its first
  // place and the later column's value), for a log line about the row.
  Json toJson() const;
  // The position of each name among the columns, -1 where none has it; a
  // repeated name gives its last column, whose value a JSON row keeps.
  ColumnPositions positionsOf(const std::string_view* names, size_t count) const;
};
