/*
 * Assembles condition text from a column name and a value, each matched against a fixed pattern
 * before they are joined.
 */
#include "data/db/remote_condition.h"

#include <QRegularExpression>

#include <stdexcept>

namespace RemoteCondition {

// An empty value passes too, so equals can compare a column with ''.
bool isPlainValue(const QString& value) {
  static const QRegularExpression plain(QStringLiteral("^[\\p{L}\\p{N} _.:/-]*$"),
                                        QRegularExpression::UseUnicodePropertiesOption);
  return plain.match(value).hasMatch();
}

QString equals(const QString& column, const QString& value) {
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!identifier.match(column).hasMatch()) {
    throw std::invalid_argument("Not a column name for a back-office condition: " + column.toStdString());
  }
  if (!isPlainValue(value)) {
    throw std::invalid_argument("The value of " + column.toStdString() +
                                " cannot be used in a back-office condition: " + value.toStdString());
  }
  return column + QStringLiteral(" = '") + value + QLatin1Char('\'');
}

// An empty list gives an empty text. Parts get no parentheses, so one containing OR would group
// differently.
QString allOf(const QStringList& parts) { return parts.join(QStringLiteral(" AND ")); }

}  // namespace RemoteCondition
