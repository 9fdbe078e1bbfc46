#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/json/json.h"

// The statements that read whole orders, shared by the order reads that
// build values and those that write the answer's text straight away. Every
// value is bound ("?1, ?2, ..."), never written into the text.
namespace OrderDataStatements {

// How many orders (and items) one statement names; a read that finds more
// reads them in runs of this many, each run with the same few statements.
inline constexpr qsizetype kRun = 500;

// "?1, ?2, ..., ?n".
QString placeholders(qsizetype count);
// The rows of `table` whose `column` is one of `count` bound values.
QString rowsBy(const char* table, const char* column, qsizetype count);
// The values as the bound arguments of a statement.
Json args(const QStringList& values);

// The ids, each once at its first place, and the place of each in that list:
// an id named twice is read once and answered at each of its places.
struct DistinctIds {
  QStringList distinct;
  QHash<QString, qsizetype> place;
};
DistinctIds distinctIds(const QStringList& ids);

// The lines of the orders, each order's in the order of the database. The
// client's condition only chooses among these orders' lines, whatever its
// parentheses say; it reads their amounts as numbers, and the lines come back
// as stored, in the order of the read without a condition ("+id" keeps the
// choice from reading the lines by id).
bool hasLineCondition(const QString& condition);
QString plainLines(qsizetype count);
// Read by the client statement reader: the condition is the client's.
// `source` is the lines' table as a client's condition reads it
// (AmountColumns::searchSource of "t_order").
QString conditionLines(const QString& source, qsizetype count, const QString& condition);

// The line taxes of the orders' lines and the orders' own taxes.
QString taxes(qsizetype count);
// The cooking rows of the orders' lines.
QString cooking(qsizetype count);

}  // namespace OrderDataStatements
