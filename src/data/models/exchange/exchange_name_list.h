#pragma once

#include <QString>
#include <QStringList>

// Lists of names that travel in one text, such as the group names of an item
// gathered by one query. The names are kept as a JSON list, which SQLite's
// json_group_array writes, so that no character a name may hold (a comma, a
// quote) splits it: "Tea, green" stays one name.
namespace ExchangeNameList {

// The SQL aggregate that gathers `expression` of a group's rows into such a
// text; rows where it is NULL are left out.
QString sqlAggregate(const QString& expression);
QString join(const QStringList& names);
// The names of such a text, in order; none for an empty text, NULL or a text
// that is no list of names.
QStringList split(const QString& joined);

}  // namespace ExchangeNameList
