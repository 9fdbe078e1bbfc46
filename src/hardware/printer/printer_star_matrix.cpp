#include "hardware/printer/printer_star_matrix.h"
#include "hardware/printer/line_markers.h"

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/esc_pos_stream.h"

namespace {

const QString kPrinterStarMatrixClass = QStringLiteral("PrinterStarMatrix");
const QByteArray kEndOfJob = QByteArray("\n\n\n\n\n\n\n\n\x1b\x64\x01", 11);

PrinterLan::Options matrixOptions(PrinterLan::Options options) {
  options.className = kPrinterStarMatrixClass;
  return options;
}

QString controlText(std::initializer_list<int> codes) {
  QString text;
  for (int code : codes) text.append(QChar(code));
  return text;
}

}  // namespace

QByteArray AppPrinterFunctions::startMatrixFontSize(int size) {
  switch (size) {
    case 1: return QByteArray("\x1d\x21", 2);
    case 2: return QByteArray("\x1b\x4d", 2);
    case 3: return QByteArray("\x1b\x50\x01", 3);
    case 4:
    case 5: return QByteArray("\x1b\x57\x01", 3);
    default:
      if (size < 1 || size > 10) qInfo("Invalid font size. Please choose a size between 1 and 10.");
      return {};
  }
}

PrinterStarMatrix::PrinterStarMatrix(BottomStatusBarStream& statusBar, PrinterLan::Options options)
    : options_(matrixOptions(std::move(options))), lan_(statusBar, options_) {}

QCoro::Task<LanConnection> PrinterStarMatrix::connect(QString ip, int port, bool attempt) {
  co_return co_await lan_.connectLan(ip, port, attempt);
}

QString PrinterStarMatrix::replaceUnsupportedAscii(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (c.unicode() > 127) c = QLatin1Char('?');
  }
  return out;
}

QByteArray PrinterStarMatrix::textJob(const QStringList& lines, const QString& fontSize,
                                      const std::function<QString()>& printedDateTime, QStringList* unsupported) {
  bool ok = false;
  int size = fontSize.trimmed().toInt(&ok);
  if (!ok) size = 1;
  const QByteArray sizeBytes = AppPrinterFunctions::startMatrixFontSize(size);
  QString sizeText;
  for (char c : sizeBytes) sizeText.append(QChar(static_cast<unsigned char>(c)));
  const QString highlightOn = controlText({27, 52});
  const QString highlightOff = controlText({27, 53});

  QByteArray bytes("\x1b\x40\n", 3);
  bytes.append(sizeBytes);
  for (const QString& line : lines) {
    QString w = line;
    if (line.contains(QLatin1String("#h"))) {
      bytes.append("\x1b\x34", 2);
      w.remove(QStringLiteral("#h"));
      w += highlightOff + sizeText;
    }
    if (line.contains(QLatin1String("#b"))) w.replace(QStringLiteral("#b"), highlightOff);
    if (line.contains(QLatin1String("#r"))) w.replace(QStringLiteral("#r"), highlightOn);
    if (line.contains(QLatin1String("#u+"))) w.replace(QStringLiteral("#u+"), highlightOff);
    if (line.contains(QLatin1String("#u-"))) w.replace(QStringLiteral("#u-"), highlightOn);
    if (line.contains(QLatin1String("%b"))) {
      w.replace(QStringLiteral("%b"), controlText({27, 69, 1}));
      w += controlText({27, 69, 0});
    }
    if (w.contains(QLatin1String("&qrText"))) w.clear();
    if (line.contains(QLatin1String("&qrData")) || line.contains(QLatin1String("&logoImg"))) continue;
    if (printedDateTime) w = LineMarkers::withPrintedTime(std::move(w), printedDateTime());
    if (!w.isEmpty()) {
      bool replaced = false;
      for (QChar c : w) {
        if (c.unicode() > 127) {
          if (unsupported) *unsupported << QString(c);
          replaced = true;
        }
      }
      if (replaced) w = replaceUnsupportedAscii(w);
      bytes.append(w.toLatin1());
    }
    bytes.append('\n');
  }
  bytes.append(kEndOfJob);
  return bytes;
}

QCoro::Task<bool> PrinterStarMatrix::printStar(std::optional<QByteArray> picture, QStringList lines,
                                               QString fontSize, std::optional<AppPrinterPaperSize> paperSize,
                                               LanConnection connection) {
  if (picture || lines.isEmpty()) {
    if (picture) PrinterLan::writePictureStrips(*connection, *picture, paperSize, kPrinterStarMatrixClass);
    co_return co_await PrinterLan::writeAndClose(connection, kEndOfJob, options_.connectTimeoutMs,
                                                 kPrinterStarMatrixClass, QStringLiteral("print"));
  }
  QStringList unsupported;
  const QByteArray bytes = textJob(lines, fontSize, options_.printedDateTime, &unsupported);
  const bool written = co_await PrinterLan::writeAndClose(connection, bytes, options_.connectTimeoutMs,
                                                          kPrinterStarMatrixClass, QStringLiteral("print"));
  if (!written) co_return false;
  if (unsupported.isEmpty()) co_return true;
  co_await ExceptionUtils::logRuntime(QStringLiteral("Unsupported ASCII characters [") +
                                          unsupported.join(QStringLiteral(", ")) + QLatin1Char(']'),
                                      QString(), kPrinterStarMatrixClass, QStringLiteral("print"));
  co_return false;
}

QCoro::Task<bool> PrinterStarMatrix::openCashDrawer(LanConnection connection) {
  co_return co_await PrinterLan::writeAndClose(connection, EscPosStream::kDrawerPulse, options_.connectTimeoutMs,
                                               QStringLiteral("PrinterStarKitchen"), QStringLiteral("openCashDrawer"));
}
