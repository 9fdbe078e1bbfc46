#pragma once

#include <QString>

#include <stdexcept>

// Values written into the condition text of a back-office table read, whose
// request has no bound arguments: a stored id or key always travels as one
// quoted SQL literal, so that no value can end the literal and add SQL.
//
// The server behind the table API may be MySQL, which reads a backslash in a
// literal as an escape (so "\'" would end the literal after the doubling),
// or SQLite, which does not; no one escaping serves both, so a value with a
// backslash is refused.
namespace SqlLiteral {

inline QString checked(QString value) {
  if (value.contains(QLatin1Char('\\'))) {
    throw std::invalid_argument("SQL literal with a backslash refused: " + value.toStdString());
  }
  return value;
}

// 'value' with every ' doubled.
inline QString text(QString value) {
  value = checked(std::move(value));
  value.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// "value" with every " doubled (the back office's LIKE patterns).
inline QString doubleQuoted(QString value) {
  value = checked(std::move(value));
  value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + value + QLatin1Char('"');
}

}  // namespace SqlLiteral
