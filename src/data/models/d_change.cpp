/*
 * Builds shift and clock-event records from JSON rows, field by field. Most fields go through
 * json::text or the local plain helper, which differ in who handles an absent value; the event's
 * time is also parsed into a QDateTime, with its text kept beside it.
 */
#include "data/models/d_change.h"

using json::text;

namespace {

// The value itself as text; the empty text when absent or null.
QString plain(const Json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || it->is_null()) return QString();
  return json::textForm(*it);
}

std::optional<QDateTime> parseTime(const QString& value) {
  // The first pattern that fits the whole text wins: "2024-05-01 10:00" has no seconds and matches
  // only the third. ISO parsing comes last and takes forms with a zone, such as a trailing "Z".
  for (const QString& pattern : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                 QStringLiteral("yyyy-MM-dd HH:mm")}) {
    const QDateTime parsed = QDateTime::fromString(value, pattern);
    if (parsed.isValid()) return parsed;
  }
  const QDateTime iso = QDateTime::fromString(value, Qt::ISODate);
  if (iso.isValid()) return iso;
  return std::nullopt;
}

}  // namespace

DChange DChange::fromJson(const Json& row) {
  DChange change;
  change.id = text(row, "id");
  change.idlink = text(row, "idlink");
  change.employeeid = text(row, "employeeid");
  change.dtopen = text(row, "dtopen");
  const auto closedAt = row.find("dtclosed");
  // Absent and null both leave the shift without a closing time. The closed flag is read from its
  // own column and not derived from this one.
  if (closedAt != row.end() && !closedAt->is_null()) change.dtclosed = json::qs(closedAt->get<std::string>());
  change.closed = text(row, "closed") == QLatin1String("1");
  change.idautomated_point = text(row, "idautomated_point");
  change.idworkplace = text(row, "idworkplace");
  change.packed_order_id = text(row, "packed_order_id");
  return change;
}

DURVTransaction DURVTransaction::fromJson(const Json& row) {
  DURVTransaction event;
  event.id = plain(row, "id");
  event.id_employee = text(row, "id_employee");
  event.name = plain(row, "name");
  event.dt = plain(row, "dt");
  // Has to follow the line that fills dt, since it parses that field. An empty or unreadable dt
  // gives no time but does not fail the row.
  event.dateTime = parseTime(event.dt);
  event.roleid = plain(row, "roleid");
  event.state = plain(row, "state");
  event.event = plain(row, "event");
  return event;
}
