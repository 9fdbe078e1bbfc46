#include "data/models/column_row.h"

QString ColumnRow::textForm(int column) const {
  switch (kind(column)) {
    case Kind::null:
      return QStringLiteral("null");
    case Kind::integer:
      return QString::number(integer(column));
    case Kind::real:
      return json::doubleText(real(column));
    case Kind::text:
      break;
  }
  const std::string_view text = bytes(column);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
      if (names[n] == column) positions[n] = c;
    }
  }
  return positions;
}
