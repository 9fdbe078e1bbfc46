/*
 * Parses row times and builds the newest-first sorting rule on top of that parsing.
 */
#include "domain/order/cooking_time_order.h"

QDateTime cookingTimeOf(const QString& dt) {
  QString text = dt.trimmed();
  const qsizetype space = text.indexOf(QLatin1Char(' '));
  // Only the first space becomes 'T': "2026-01-01 10:00:00" turns into "2026-01-01T10:00:00".
  if (space > 0) text[space] = QLatin1Char('T');
  return QDateTime::fromString(text, Qt::ISODateWithMs);
}

std::function<bool(const TOrderCookingTime&, const TOrderCookingTime&)> newestCookingTimeFirstComparator(
    QDateTime now) {
  // `now` is copied in, since the comparator outlives this call.
  return [now](const TOrderCookingTime& a, const TOrderCookingTime& b) {
    const auto timeOf = [&now](const TOrderCookingTime& row) {
      const QDateTime parsed = cookingTimeOf(row.dt);
      return parsed.isValid() ? parsed : now;
    };
    return timeOf(a) > timeOf(b);
  };
}
