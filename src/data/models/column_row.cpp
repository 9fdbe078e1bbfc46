/*
 * Turns the cells of a statement's current row into texts, numbers and JSON, on top of the virtual
 * column readers. cell() fetches the kind and its value, and textOf and numberOf then work from
 * that cell alone, without going back to the statement. Both take a short cut for common short
 * values and otherwise go through QString. A cell's bytes die with the row, while the QString,
 * double and Json results own their data.
 */
#include "data/models/column_row.h"

#include <array>
#include <charconv>

namespace {

// Flags, kinds and counts are mostly one character long ("0", "1"): their
// texts are shared rather than allocated once per column of every row.
const QString& columnRowSharedCharacter(unsigned char c) {
  // Filled once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. The index is not checked: c must be below 128, which textOf tests before calling.
  static const std::array<QString, 128> shared = [] {
    std::array<QString, 128> made;
    for (size_t i = 0; i < made.size(); ++i) made[i] = QString(QChar(static_cast<char16_t>(i)));
    return made;
  }();
  return shared[c];
}

// A plain decimal ("12", "-0.5"): no sign but a leading minus, no spaces, no
// exponent, no leading zero, so that every reader parses it alike. The
// others go the slow way, through QString.
bool columnRowPlainDecimal(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const size_t digitsFrom = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  const size_t whole = i - digitsFrom;
  // At least one digit must come before the point, and a leading zero must stand alone: "0.5"
  // passes, ".5" and "007" do not.
  if (whole == 0 || (whole > 1 && text[digitsFrom] == '0')) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  const size_t fractionFrom = ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Needs a digit after the point and nothing behind the fraction. For "-0.5" the fraction starts
  // at 3 and i ends at 4, the size, so it passes; "12." stops with i equal to fractionFrom and is
  // refused.
  return i > fractionFrom && i == text.size();
}

}  // namespace

ColumnRow::Cell ColumnRow::cell(int column) const {
  Cell c;
  // Only the member that belongs to this kind is filled; the others keep their empty or zero
  // defaults, so kind must be looked at first.
  c.kind = kind(column);
  switch (c.kind) {
    case Kind::null:
      break;
    case Kind::integer:
      c.integer = integer(column);
      break;
    case Kind::real:
      c.real = real(column);
      break;
    case Kind::text:
      c.bytes = bytes(column);
      break;
  }
  return c;
}

QString ColumnRow::textOf(const Cell& cell) {
  switch (cell.kind) {
    case Kind::null:
      return QStringLiteral("null");
    case Kind::integer:
      return QString::number(cell.integer);
    case Kind::real:
      return json::doubleText(cell.real);
    case Kind::text:
      break;
  }
  const std::string_view text = cell.bytes;
  // The cast matters where char is signed: a byte of 0x80 or above would otherwise be negative and
  // pass as below 0x80. Such a byte is not a whole UTF-8 character and goes to fromUtf8 instead.
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80) {
    return columnRowSharedCharacter(static_cast<unsigned char>(text[0]));
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<double> ColumnRow::numberOf(const Cell& cell) {
  if (cell.kind == Kind::null) return std::nullopt;
  // An integer's text form converts to the same nearest double.
  if (cell.kind == Kind::integer) return static_cast<double>(cell.integer);
  if (cell.kind == Kind::text && cell.bytes.size() <= 32 && columnRowPlainDecimal(cell.bytes)) {
    double number = 0;
    // from_chars ignores the locale and takes an end pointer, so the bytes need no terminator and
    // no QString is made. The number counts only if the whole text was consumed.
    const auto [end, error] =
        std::from_chars(cell.bytes.data(), cell.bytes.data() + cell.bytes.size(), number);
    if (error == std::errc() && end == cell.bytes.data() + cell.bytes.size()) return number;
  }
  bool ok = false;
  // Texts the short cut refuses end here: " 12 " gives 12 and "1e3" gives 1000. A real comes this
  // way too, so its result is what its text form reads, not the stored double directly.
  const double number = textOf(cell).trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return number;
}

QString ColumnRow::textForm(int column) const {
  return textOf(cell(column));
}

Json ColumnRow::toJson() const {
  Json row = Json::object();
  for (int c = 0; c < columns(); ++c) {
    const std::string key(name(c));
    switch (kind(c)) {
      case Kind::null:
        row[key] = Json();
        break;
      case Kind::integer:
        row[key] = static_cast<std::int64_t>(integer(c));
        break;
      case Kind::real:
        row[key] = real(c);
        break;
      case Kind::text:
        row[key] = std::string(bytes(c));
        break;
    }
  }
  return row;
}

ColumnPositions ColumnRow::positionsOf(const std::string_view* names, size_t count) const {
  std::vector<int> positions(count, -1);
  for (int c = 0; c < columns(); ++c) {
    const std::string_view column = name(c);
    for (size_t n = 0; n < count; ++n) {
      // No break after a match, so a later column overwrites an earlier one: for columns id, name,
      // id the name "id" ends at 2. Names that match nothing keep -1.
      if (names[n] == column) positions[n] = c;
    }
  }
  return positions;
}
