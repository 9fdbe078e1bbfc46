#pragma once

#include <QDateTime>
#include <QString>

#include "data/db/connection_type.h"

// Values placed inside the condition and query texts that travel to the
// server. Ids are checked to be ids and times to be times before they are
// quoted; free text is escaped for the server's dialect. Each throws
// std::invalid_argument for a value that is not what it claims to be.
namespace SqlValue {
// A row id or guid (letters, digits, "-", "_", "."), between single quotes.
QString id(const QString& value);
// A time as "'yyyy-MM-dd HH:mm:ss'".
QString dateTime(const QDateTime& value);
// A time text in the stored forms ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"
// or "yyyy-MM-dd"), or with milliseconds ("yyyy-MM-dd HH:mm:ss.zzz", three
// more digits of microseconds allowed), between single quotes as given.
QString dateTimeText(const QString& value);
// Any text between single quotes, with quotes doubled and, for the MySQL
// dialect, backslashes escaped.
QString text(const QString& value, ConnectionType dialect);
}  // namespace SqlValue
