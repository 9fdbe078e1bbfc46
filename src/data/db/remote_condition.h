#pragma once

#include <QString>
#include <QStringList>

// Conditions of the back-office table read ("/get") are SQL text that the
// server runs as it stands, and the API has no bound arguments. Values enter
// a condition only through here, as quoted literals of a plain character
// set (letters, digits, space and "_.-:/"); a value with any other character
// (a quote, a backslash, a semicolon...) is refused, never escaped, since the
// server's quoting rules are not ours to rely on.
namespace RemoteCondition {

bool isPlainValue(const QString& value);

// "column = 'value'". Throws std::invalid_argument for a column that is not
// an identifier or a value that is not plain.
QString equals(const QString& column, const QString& value);

// The parts joined by " AND ".
QString allOf(const QStringList& parts);

}  // namespace RemoteCondition
