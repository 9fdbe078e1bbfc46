#pragma once

#include <QString>

// The markers of printed lines, for the printers that print them plainly.
namespace LineMarkers {

inline const QString kPrintTime = QStringLiteral("#0000-00-0000:00:00");

// `line` with the time of printing in place of its placeholder. The line was
// laid out, centred or not, around the placeholder: the blanks on either
// side of it give or take the difference, so it keeps the printer's width.
QString withPrintedTime(QString line, const QString& time);

// Drops the reverse and highlight markers, and "%b" too unless `keepBold`.
inline void removeEmphasis(QString& line, bool keepBold = false) {
  static const char* const kMarkers[] = {"#h", "#b", "#r", "#u+", "#u-"};
  for (const char* marker : kMarkers) line.remove(QLatin1String(marker));
  if (!keepBold) line.remove(QLatin1String("%b"));
}

}  // namespace LineMarkers
