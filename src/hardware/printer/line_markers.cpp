#include "hardware/printer/line_markers.h"

#include <algorithm>

namespace LineMarkers {

QString withPrintedTime(QString line, const QString& time) {
  const qsizetype at = line.indexOf(kPrintTime);
  if (at < 0) return line;
  const qsizetype end = at + kPrintTime.size();
  qsizetype before = 0;
  while (before < at && line.at(at - 1 - before) == QLatin1Char(' ')) ++before;
  qsizetype after = 0;
  while (end + after < line.size() && line.at(end + after) == QLatin1Char(' ')) ++after;
  const qsizetype width = line.size();
  if (before == at && end + after == width && before > 0 && after > 0) {
    // The time alone in the middle of the line: centred again at its width.
    const qsizetype spare = std::max<qsizetype>(0, width - time.size());
    return QString(spare / 2, QLatin1Char(' ')) + time + QString(spare - spare / 2, QLatin1Char(' '));
  }
  // Elsewhere a longer time takes its room from the blanks beside it.
  const qsizetype grown = std::max<qsizetype>(0, time.size() - kPrintTime.size());
  const qsizetype fromAfter = std::min(after, grown - std::min(before, grown / 2));
  const qsizetype fromBefore = std::min(before, grown - fromAfter);
  return line.left(at - fromBefore) + time + line.mid(end + fromAfter);
}

}  // namespace LineMarkers
