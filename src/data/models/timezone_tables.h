#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The time zones an address form offers, as fixed tables: the ten zones of
// the United States with their long labels, and the world's zones labelled
// with their standard offset ("(UTC+05:45) Asia/Kathmandu"). They are never
// computed from the system's time-zone data, so that every terminal offers
// the same names in the same order.
namespace Timezone {

// The back office's id of the United States.
inline constexpr qint64 kUnitedStatesId = 5681;

// The names offered for a country, in table order: the United States table
// for its id, the world table for any other.
QStringList availableFor(qint64 countryId);
// The label of a name in the table of the country; none when that table
// does not hold the name.
std::optional<QString> value(const QString& name, qint64 countryId);

}  // namespace Timezone
