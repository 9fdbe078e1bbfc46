#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <vector>

// One printed line as the report preview shows it: a label and an amount at
// the two edges, or the whole line.
struct ReportPreviewRow {
  Q_GADGET
  Q_PROPERTY(bool split MEMBER split)
  Q_PROPERTY(QString leftText MEMBER left)
  Q_PROPERTY(QString rightText MEMBER right)
  Q_PROPERTY(QString wholeText MEMBER whole)

 public:
  bool split = false;
  QString left, right;
  QString whole;

  bool operator==(const ReportPreviewRow&) const = default;
};

namespace ReportPreview {

// The date placeholder of the report templates.
inline constexpr const char* kNowPlaceholder = "#0000-00-0000:00:00";

// A line with exactly one ";" splits at it; any other line is shown whole,
// the placeholder replaced by `now` (the time the preview is built).
std::vector<ReportPreviewRow> rowsOf(const QStringList& lines, const QString& now);

// A number text without decimals, rounded half away from zero ("12.5" is
// "13"); a text that is no number unchanged.
QString fixedZeroDoubleString(const QString& text);

}  // namespace ReportPreview
