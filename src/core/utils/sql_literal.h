#pragma once

#include <QString>

// Values written into the condition text of a back-office table read, whose
// request has no bound arguments: a stored id or key always travels as one
// quoted SQL literal, so that no value can end the literal and add SQL.
namespace SqlLiteral {

// 'value' with every ' doubled.
inline QString text(QString value) {
  value.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// "value" with every " doubled (the back office's LIKE patterns).
inline QString doubleQuoted(QString value) {
  value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + value + QLatin1Char('"');
}

}  // namespace SqlLiteral
