/*
 * Formats a line's quantity as short text and finds the unit name to go with it: measuredUnit
 * yields a name or an empty text, and withUnit puts a name after the output of number.
 */
#include "domain/order/line_quantity_text.h"

#include <cmath>

namespace LineQuantityText {

QString number(double quantity) {
  if (!std::isfinite(quantity)) return QStringLiteral("0");
  // Three fixed decimals guarantee a point, where the zero trimming stops: 10 gives "10.000", then
  // "10.", then "10".
  QString text = QString::number(quantity, 'f', 3);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  // A quantity that rounds to nothing carries no sign.
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

QString withUnit(double quantity, const QString& unit) {
  const QString shown = unit.trimmed();
  if (shown.isEmpty() || shown == QLatin1String("null")) return number(quantity);
  return number(quantity) + QLatin1Char(' ') + shown;
}

QString measuredUnit(const SItem& item, const std::optional<QString>& lineUnitId,
                     const std::vector<SUnitMeasurement>& units) {
  if (!item.weight) return QString();
  const auto named = [&](const QString& id) -> QString {
    if (id.isEmpty() || id == QLatin1String("0") || id == QLatin1String("null")) return QString();
    for (const SUnitMeasurement& unit : units) {
      if (unit.id == id) return unit.name == QLatin1String("null") ? QString() : unit.name;
    }
    return QString();
  };
  const QString own = named(lineUnitId.value_or(QString()));
  // A line unit that is missing, "0", unlisted or nameless falls back to the item's unit.
  return own.isEmpty() ? named(item.measurement) : own;
}

}  // namespace LineQuantityText
