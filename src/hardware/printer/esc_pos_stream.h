#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "data/models/s_printer.h"
#include "hardware/printer/print_image.h"

// The ESC/POS bytes of a job, shared by the network, USB and built-in
// thermal printers.
namespace EscPosStream {

inline const QByteArray kCut = QByteArray("\n\n\n\n\n\x1d\x56\x30", 8);
inline const QByteArray kDrawerPulse = QByteArray("\x1b\x40\x1b\x70\x00\x19\xfa", 7);

// Column bit image in 24-dot bands. The first picture of a job also centres
// the text that follows it, which the printers keep until the next job.
QByteArray bitImage(const PrintImage& picture, bool firstOfJob);

struct TextJob {
  int codePage = 7;
  QStringList lines;
  QString fontSize;
  std::optional<AppPrinterPaperSize> paperSize;
  // The text that replaces the print-time placeholder.
  std::function<QString()> printedDateTime;
  // The Sunmi printer ends a "#h" line with reverse off alone and takes
  // Cyrillic lines in GB18030 whatever the code table.
  bool sizeAfterHighlight = true;
  bool cyrillicInGb18030 = false;
};

// Initialise, code table, sizes, the lines with their markers, the cut. The
// text is in the character table that the code table command selects.
QByteArray textJob(const TextJob& job);

}  // namespace EscPosStream
