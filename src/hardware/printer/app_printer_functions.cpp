#include "hardware/printer/app_printer_functions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

#include <qrencode.h>

#include "core/errors/exception_utils.h"
#include "core/formats/icu_date_format.h"
#include "core/paths.h"

namespace AppPrinterFunctions {

namespace {

const QString kClass = QStringLiteral("AppPrinterFunctions");

void logFailure(const char* method) {
  ExceptionUtils::logRuntime(std::current_exception(), QString(), kClass, QLatin1String(method));
}

int roundHalfAway(double v) {
  return int(std::lround(v));
}

}  // namespace

int paperWidth(std::optional<AppPrinterPaperSize> paperSize) {
  return paperSize == AppPrinterPaperSize::mm58 ? 380 : 500;
}

QString printedDateTime(const QString& dateFormat, const QString& timeFormat, const QDateTime& now) {
  QString time = timeFormat.isEmpty() ? QStringLiteral("hh:mm a") : timeFormat;
  time.replace(QStringLiteral("hh:mm"), QStringLiteral("hh:mm:ss"));
  return IcuDateFormat(dateFormat + QLatin1Char(' ') + time).format(now);
}

std::optional<QString> logoPath(const QString& name) {
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._ -]{0,127}$"));
  if (!safe.match(name).hasMatch() || name.contains(QStringLiteral(".."))) return std::nullopt;
  return QDir(Paths::appDataDir()).filePath(name);
}

PrintImage fitLogo(PrintImage picture, std::optional<AppPrinterPaperSize> paperSize) {
  const int width = paperWidth(paperSize);
  PrintImage canvas = PrintImage::filled(width, kLogoHeight, 255);
  convertToBlackAndWhite(picture);
  const double ratio = double(picture.width) / double(picture.height);
  int w = width;
  int h = roundHalfAway(width / ratio);
  if (h > kLogoHeight) {
    w = roundHalfAway(ratio * kLogoHeight);
    h = kLogoHeight;
  }
  const PrintImage resized = picture.scaled(std::max(w, 1), std::max(h, 1));
  canvas.draw(resized, (width - resized.width) / 2, (kLogoHeight - resized.height) / 2);
  return canvas;
}

std::optional<PrintImage> getImageFile(const QString& name, std::optional<AppPrinterPaperSize> paperSize) {
  const auto path = logoPath(name);
  if (!path) return std::nullopt;
  QFile file(*path);
  if (!file.exists()) return std::nullopt;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the logo file cannot be read");
    const auto decoded = PrintImage::decodePng(file.readAll());
    if (!decoded) return std::nullopt;
    return fitLogo(*decoded, paperSize);
  } catch (...) {
    logFailure("getImageFile");
    return std::nullopt;
  }
}

PrintImage& convertToBlackAndWhite(PrintImage& picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t* px = picture.at(x, y);
      const double luminance = 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
      const std::uint8_t v = luminance > 200 ? 255 : 0;
      px[0] = px[1] = px[2] = v;
      px[3] = 255;
    }
  }
  return picture;
}

std::vector<PrintImage> cutImage(const PrintImage& picture, std::optional<AppPrinterPaperSize> paperSize) {
  std::vector<PrintImage> strips;
  const int width = paperWidth(paperSize);
  try {
    for (int y = 0; y < picture.height; y += kStripRows) {
      const PrintImage strip = picture.rows(y, std::min(y + kStripRows, picture.height));
      const int height = std::max(1, roundHalfAway(double(strip.height) * width / picture.width));
      strips.push_back(strip.scaled(width, height));
    }
  } catch (...) {
    logFailure("cutImage");
  }
  return strips;
}

std::optional<PrintImage> qrDataToImage(const std::optional<QString>& text, int qrVersion) {
  if (!text) return std::nullopt;
  try {
    const QByteArray bytes = text->toUtf8();
    QRcode* code =
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()),
                          qrVersion, QR_ECLEVEL_L);
    if (!code) throw std::runtime_error("the text does not fit the QR code");
    // The encoder grows the symbol when the text does not fit; a fixed version must hold it.
    const bool fits = code->version == qrVersion;
    PrintImage symbol = PrintImage::filled(code->width, code->width, 255);
    for (int y = 0; y < code->width; ++y) {
      for (int x = 0; x < code->width; ++x) {
        if (code->data[y * code->width + x] & 1) {
          std::uint8_t* px = symbol.at(x, y);
          px[0] = px[1] = px[2] = 0;
        }
      }
    }
    QRcode_free(code);
    if (!fits) throw std::runtime_error("the text does not fit the QR code");
    return symbol.scaled(kQrSize, kQrSize);
  } catch (...) {
    logFailure("qrDataToImage");
    return std::nullopt;
  }
}

std::optional<QString> convertImageToBase64(const std::optional<PrintImage>& picture) {
  if (!picture) return std::nullopt;
  try {
    return QString::fromLatin1(picture->encodePng().toBase64());
  } catch (...) {
    logFailure("imageToBase64");
    return std::nullopt;
  }
}

std::optional<QString> imageToBase64(const std::optional<PrintImage>&, std::optional<AppPrinterPaperSize>) {
  return std::nullopt;
}

}  // namespace AppPrinterFunctions
