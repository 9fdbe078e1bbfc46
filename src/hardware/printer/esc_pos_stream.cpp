#include "hardware/printer/esc_pos_stream.h"

#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/code_page_text.h"

namespace EscPosStream {

namespace {

const QString kPrintTimePlaceholder = QStringLiteral("#0000-00-0000:00:00");

QString controlText(std::initializer_list<int> codes) {
  QString text;
  for (int code : codes) text.append(QChar(code));
  return text;
}

bool hasCyrillic(const QString& line) {
  for (QChar c : line) {
    if (c.unicode() >= 0x0400 && c.unicode() <= 0x04ff) return true;
  }
  return false;
}

}  // namespace

}  // namespace EscPosStream

QByteArray AppPrinterFunctions::fontSizeToEsc(const QString& fontSize) {
  static constexpr int kSizes[] = {0, 1, 17, 18, 34, 35, 51, 52, 68, 69, 85};
  bool ok = false;
  int size = fontSize.trimmed().toInt(&ok);
  if (!ok) size = 1;
  const int n = size >= 0 && size <= 10 ? kSizes[size] : 0;
  QByteArray bytes("\x1d\x21", 2);
  bytes.append(char(n));
  return bytes;
}

namespace EscPosStream {

QByteArray bitImage(const PrintImage& picture, bool firstOfJob) {
  QByteArray bytes;
  if (firstOfJob) bytes.append("\x1b\x61\x31", 3);
  bytes.append("\x1c\x2e", 2);
  bytes.append("\x1b\x33\x00", 3);
  const int width = picture.width;
  for (int top = 0; top < picture.height; top += 24) {
    bytes.append("\x1b\x2a\x21", 3);
    bytes.append(char(width & 0xff));
    bytes.append(char((width >> 8) & 0xff));
    for (int x = 0; x < width; ++x) {
      for (int slice = 0; slice < 3; ++slice) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int y = top + slice * 8 + bit;
          if (y >= picture.height) continue;
          const std::uint8_t* p = picture.at(x, y);
          const int gray = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
          if (gray < 128) byte |= std::uint8_t(0x80 >> bit);
        }
        bytes.append(char(byte));
      }
    }
    bytes.append('\n');
  }
  bytes.append("\x1b\x32", 2);
  return bytes;
}

QByteArray textJob(const TextJob& job) {
  const QByteArray size = AppPrinterFunctions::fontSizeToEsc(job.fontSize);
  const int codePage = job.codePage < 0 ? 7 : job.codePage;
  const char* charset = CodePageText::charsetForCodePage(codePage);
  QByteArray bytes("\x1b\x40\x1b\x74", 4);
  bytes.append(char(codePage & 0xff));
  bytes.append("\x1b\x21\x00", 3);
  bytes.append(size);

  const QString sizeText = controlText({size[0], size[1], size[2]});
  const QString reverseOn = controlText({29, 66, 1});
  const QString reverseOff = controlText({29, 66, 0});
  bool pictureSent = false;
  for (const QString& line : job.lines) {
    QString w = line;
    if (line.contains(QLatin1String("#h"))) {
      bytes.append("\x1d\x42\x01", 3);
      w.remove(QStringLiteral("#h"));
      w += job.sizeAfterHighlight ? reverseOff + sizeText : reverseOff;
    }
    if (line.contains(QLatin1String("#b"))) w.replace(QStringLiteral("#b"), reverseOff);
    if (line.contains(QLatin1String("#r"))) w.replace(QStringLiteral("#r"), reverseOn);
    if (line.contains(QLatin1String("#u+"))) w.replace(QStringLiteral("#u+"), reverseOn);
    if (line.contains(QLatin1String("#u-"))) w.replace(QStringLiteral("#u-"), reverseOff);
    if (line.contains(QLatin1String("%b"))) {
      w.replace(QStringLiteral("%b"), controlText({27, 69, 1}));
      w += controlText({27, 69, 0});
    }
    if (line.contains(QLatin1String("&qrData"))) {
      const QByteArray png = QByteArray::fromBase64(w.remove(QStringLiteral("&qrData")).trimmed().toLatin1());
      if (auto picture = PrintImage::decodePng(png)) {
        bytes.append(bitImage(*picture, !pictureSent));
        pictureSent = true;
      }
      continue;
    }
    if (line.contains(QLatin1String("&logoImg"))) {
      if (auto logo = AppPrinterFunctions::getImageFile(w.remove(QStringLiteral("&logoImg")).trimmed(),
                                                        job.paperSize)) {
        bytes.append(bitImage(*logo, !pictureSent));
        pictureSent = true;
      }
      continue;
    }
    if (w.contains(kPrintTimePlaceholder) && job.printedDateTime) {
      w.replace(kPrintTimePlaceholder, job.printedDateTime());
    }
    if (w.contains(QLatin1String("&qrText"))) w.clear();
    if (!w.isEmpty()) {
      // A character the table lacks prints as "?": one accented name must
      // not cost the whole receipt or kitchen ticket.
      bytes.append(
          CodePageText::encodeReplacing(w, job.cyrillicInGb18030 && hasCyrillic(line) ? "GB18030" : charset));
    }
    bytes.append('\n');
  }
  bytes.append(kCut);
  return bytes;
}

}  // namespace EscPosStream
