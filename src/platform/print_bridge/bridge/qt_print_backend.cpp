#include "platform/print_bridge/bridge/qt_print_backend.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

constexpr qreal kPageLengthMm = 297;
constexpr qreal kMarginMm = 2;

qreal paperWidthMm(const QString& paperSize) { return paperSize == QLatin1String("mm58") ? 58 : 80; }

// The same scale of sizes the receipt printers use: 0 the smallest, 1 when
// nothing is set, 10 the largest.
int pointSize(const QString& fontSize) {
  bool ok = false;
  int size = fontSize.trimmed().toInt(&ok);
  if (!ok) size = 1;
  if (size < 0 || size > 10) size = 0;
  return 8 + size;
}

// The emphasis markers of a line: they set the line's weight and size and are not printed.
struct StyledLine {
  QString text;
  bool bold = false;
  bool large = false;
};

StyledLine styled(QString line) {
  StyledLine result;
  result.large = line.contains(QLatin1String("#h"));
  result.bold = result.large || line.contains(QLatin1String("#b")) || line.contains(QLatin1String("%b"));
  for (const char* marker : {"#h", "#b", "#r", "#u+", "#u-", "%b"}) line.remove(QLatin1String(marker));
  result.text = line;
  return result;
}

}  // namespace

QStringList QtPrintBackend::printerNames() const { return QPrinterInfo::availablePrinterNames(); }

bool QtPrintBackend::print(const PrintBridgeJob& job) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(job.printerName);
  if (info.isNull()) return false;
  QPrinter printer(info, QPrinter::HighResolution);
  const qreal widthMm = paperWidthMm(job.paperSize);
  printer.setPageLayout(QPageLayout(QPageSize(QSizeF(widthMm, kPageLengthMm), QPageSize::Millimeter),
                                    QPageLayout::Portrait, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                    QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  const qreal width = page.width();
  qreal y = 0;
  const auto room = [&](qreal height) {
    if (y > 0 && y + height > page.height()) {
      printer.newPage();
      y = 0;
    }
  };
  for (const PrintBridgeBlock& block : job.blocks) {
    if (block.type == PrintBridgeBlock::Type::image) {
      QImage image;
      if (!image.loadFromData(block.image)) continue;
      const QImage scaled = image.width() > width ? image.scaledToWidth(int(width), Qt::SmoothTransformation) : image;
      room(scaled.height());
      painter.drawImage(QPointF((width - scaled.width()) / 2, y), scaled);
      y += scaled.height();
      continue;
    }
    for (const QString& raw : block.lines) {
      const StyledLine line = styled(raw);
      QFont font(QStringLiteral("Monospace"), pointSize(job.fontSize) * (line.large ? 2 : 1));
      font.setStyleHint(QFont::TypeWriter);
      font.setBold(line.bold);
      painter.setFont(font);
      const QRectF bounds = painter.boundingRect(QRectF(0, 0, width, page.height()), Qt::TextWordWrap, line.text);
      const qreal height = qMax(bounds.height(), QFontMetricsF(font, &printer).height());
      room(height);
      painter.drawText(QRectF(0, y, width, height), Qt::TextWordWrap, line.text);
      y += height;
    }
  }
  return painter.end();
}
