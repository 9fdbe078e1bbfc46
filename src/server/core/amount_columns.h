#pragma once

#include <QString>

class ClientSqlReader;

// The amounts, rates and quantities of the tables that client terminals
// search. They write their conditions on them as numbers ("sum > 50"), as
// for the back office's database, but the tables here hold every value as
// text, and SQLite compares a text column with a number as text, so that
// "9.0" would pass "sum > 50".
namespace AmountColumns {

// The table as a client's condition should see it: a sub-select under the
// table's own name in which the amount columns are real numbers (a text
// that is no number reads 0, as the order records read it), or the table
// itself when it has no amount columns. Only conditions and orderings read
// through it: the rows a search answers come from the table as stored.
QString searchSource(ClientSqlReader& reader, const QString& table);

// Whether the column of the table holds an amount, rate or quantity.
bool isAmount(const QString& table, const QString& column);

}  // namespace AmountColumns
