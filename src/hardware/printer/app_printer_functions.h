#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "data/models/s_printer.h"
#include "hardware/printer/print_image.h"

// What the printers and the print queue need of pictures: the receipt logo
// fitted to the paper, a picture cut into strips, QR codes, base64 text and
// the printing time. Failures are logged and answer none.
namespace AppPrinterFunctions {

inline constexpr int kLogoHeight = 150;
inline constexpr int kStripRows = 1000;
inline constexpr int kQrSize = 150;

// 29 33 n for the printer's font size; a size that is not a number counts as 1.
QByteArray fontSizeToEsc(const QString& fontSize);

// The start-of-job size command of the dot-matrix printers; none outside 1 to 5.
QByteArray startMatrixFontSize(int size);

int paperWidth(std::optional<AppPrinterPaperSize> paperSize);

// The time of printing in the terminal's date and time formats; a 12-hour
// "hh:mm" gains the seconds.
QString printedDateTime(const QString& dateFormat, const QString& timeFormat,
                        const QDateTime& now = QDateTime::currentDateTime());

// Where the logo `name` is kept: inside the application's folder, none for a
// name that could point elsewhere ("..", separators, hidden files).
std::optional<QString> logoPath(const QString& name);
std::optional<PrintImage> getImageFile(const QString& name,
                                       std::optional<AppPrinterPaperSize> paperSize = {});
// A decoded logo in black and white on a white canvas as wide as the paper
// and 150 pixels high, as large as fits and centred.
PrintImage fitLogo(PrintImage picture, std::optional<AppPrinterPaperSize> paperSize);

PrintImage& convertToBlackAndWhite(PrintImage& picture);
std::vector<PrintImage> cutImage(const PrintImage& picture, std::optional<AppPrinterPaperSize> paperSize);
std::optional<PrintImage> qrDataToImage(const std::optional<QString>& text, int qrVersion = 5);
std::optional<QString> convertImageToBase64(const std::optional<PrintImage>& picture);
// The queue is never handed a picture to store; none.
std::optional<QString> imageToBase64(const std::optional<PrintImage>& picture,
                                     std::optional<AppPrinterPaperSize> paperSize);

}  // namespace AppPrinterFunctions
