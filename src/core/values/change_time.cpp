#include "core/values/change_time.h"

namespace ChangeTime {

std::optional<QDateTime> parse(const QString& text) {
  QString iso = text.trimmed();
  if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
  QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
  if (!at.isValid()) at = QDateTime::fromString(iso, Qt::ISODate);
  if (!at.isValid()) return std::nullopt;
  return at;
}

}  // namespace ChangeTime
