/*
 * Turns printed report lines into preview rows and rounds number texts to whole numbers.
 */
#include "display/reports/common/report_preview.h"

#include <cmath>

namespace ReportPreview {

std::vector<ReportPreviewRow> rowsOf(const QStringList& lines, const QString& now) {
  std::vector<ReportPreviewRow> rows;
  rows.reserve(lines.size());
  for (const QString& printed : lines) {
    ReportPreviewRow row;
    // The printed lines keep a value's comma in its stored form.
    const QString line = QString(printed).replace(QStringLiteral("^^"), QStringLiteral(","));
    // "Total;12^^50" becomes left "Total" and right "12,50". "a;b;c" has three parts, so it stays
    // whole.
    const QStringList parts = line.split(QLatin1Char(';'));
    if (parts.size() == 2) {
      row.split = true;
      row.left = parts[0];
      row.right = parts[1];
    } else {
      row.whole = QString(line).replace(QLatin1String(kNowPlaceholder), now);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

QString fixedZeroDoubleString(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return text;
  // Adding 0.0 turns a negative zero into a plain one: "-0.4" rounds to -0.0 and is shown as "0",
  // not "-0".
  return QString::number(std::round(value) + 0.0, 'f', 0);
}

}  // namespace ReportPreview
