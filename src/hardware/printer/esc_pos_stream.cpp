#include "hardware/printer/esc_pos_stream.h"
#include "hardware/printer/line_markers.h"

#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/code_page_text.h"

namespace EscPosStream {

namespace {

QString controlText(std::initializer_list<int> codes) {
  QString text;
  for (int code : codes) text.append(QChar(code));
  return text;
}

// What one pass over a printed line finds: its markers, and whether it
// holds a Cyrillic letter.
enum EscPosLineMark : unsigned {
  kEscPosHighlight = 1u << 0,    // "#h"
  kEscPosBoldOff = 1u << 1,      // "#b"
  kEscPosReverse = 1u << 2,      // "#r"
  kEscPosUnderlineOn = 1u << 3,  // "#u+"
  kEscPosUnderlineOff = 1u << 4, // "#u-"
  kEscPosBold = 1u << 5,         // "%b"
  kEscPosQrData = 1u << 6,       // "&qrData"
  kEscPosLogo = 1u << 7,         // "&logoImg"
  kEscPosQrText = 1u << 8,       // "&qrText"
  kEscPosPrintTime = 1u << 9,    // the print-time placeholder
  kEscPosCyrillic = 1u << 10,
};

// The markers that change the line's text before the last two are looked for.
constexpr unsigned kEscPosEditing =
    kEscPosHighlight | kEscPosBoldOff | kEscPosReverse | kEscPosUnderlineOn | kEscPosUnderlineOff | kEscPosBold;

unsigned escPosLineMarks(QStringView line) {
  unsigned found = 0;
  const qsizetype size = line.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = line[i].unicode();
    if (c >= 0x0400 && c <= 0x04ff) {
      found |= kEscPosCyrillic;
      continue;
    }
    if (c != u'#' && c != u'%' && c != u'&') continue;
    const QStringView rest = line.sliced(i);
    if (c == u'#') {
      if (rest.startsWith(u"#h")) found |= kEscPosHighlight;
      else if (rest.startsWith(u"#b")) found |= kEscPosBoldOff;
      else if (rest.startsWith(u"#r")) found |= kEscPosReverse;
      else if (rest.startsWith(u"#u+")) found |= kEscPosUnderlineOn;
      else if (rest.startsWith(u"#u-")) found |= kEscPosUnderlineOff;
      else if (rest.startsWith(LineMarkers::kPrintTime)) found |= kEscPosPrintTime;
    } else if (c == u'%') {
      if (rest.startsWith(u"%b")) found |= kEscPosBold;
    } else if (rest.startsWith(u"&qrData")) {
      found |= kEscPosQrData;
    } else if (rest.startsWith(u"&logoImg")) {
      found |= kEscPosLogo;
    } else if (rest.startsWith(u"&qrText")) {
      found |= kEscPosQrText;
    }
  }
  return found;
}

// A plain line (ASCII, no marker) goes out in the pass that finds it plain,
// as every code page keeps ASCII as it is; false, with nothing appended, for
// a line that needs the full treatment.
bool appendPlainEscPosLine(QByteArray& bytes, QStringView line) {
  const qsizetype start = bytes.size();
  bytes.resize(start + line.size() + 1);
  char* out = bytes.data() + start;
  for (const QChar ch : line) {
    const char16_t c = ch.unicode();
    if (c >= 0x80 || c == u'#' || c == u'%' || c == u'&') {
      bytes.resize(start);
      return false;
    }
    *out++ = char(c);
  }
  *out = '\n';
  return true;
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
  qsizetype expected = 16 + kCut.size();
  for (const QString& line : job.lines) expected += line.size() + 1;
  bytes.reserve(expected);
  bytes.append(char(codePage & 0xff));
  bytes.append("\x1b\x21\x00", 3);
  bytes.append(size);

  const QString sizeText = controlText({size[0], size[1], size[2]});
  const QString reverseOn = controlText({29, 66, 1});
  const QString reverseOff = controlText({29, 66, 0});
  bool pictureSent = false;
  for (const QString& line : job.lines) {
    if (appendPlainEscPosLine(bytes, line)) continue;
    // One pass finds what the line holds.
    const unsigned marks = escPosLineMarks(line);
    QString w = line;
    if (marks & kEscPosHighlight) {
      bytes.append("\x1d\x42\x01", 3);
      w.remove(QStringLiteral("#h"));
      w += job.sizeAfterHighlight ? reverseOff + sizeText : reverseOff;
    }
    if (marks & kEscPosBoldOff) w.replace(QStringLiteral("#b"), reverseOff);
    if (marks & kEscPosReverse) w.replace(QStringLiteral("#r"), reverseOn);
    if (marks & kEscPosUnderlineOn) w.replace(QStringLiteral("#u+"), reverseOn);
    if (marks & kEscPosUnderlineOff) w.replace(QStringLiteral("#u-"), reverseOff);
    if (marks & kEscPosBold) {
      w.replace(QStringLiteral("%b"), controlText({27, 69, 1}));
      w += controlText({27, 69, 0});
    }
    if (marks & kEscPosQrData) {
      const QByteArray png = QByteArray::fromBase64(w.remove(QStringLiteral("&qrData")).trimmed().toLatin1());
      if (auto picture = PrintImage::decodePng(png)) {
        bytes.append(bitImage(*picture, !pictureSent));
        pictureSent = true;
      }
      continue;
    }
    if (marks & kEscPosLogo) {
      if (auto logo = AppPrinterFunctions::getImageFile(w.remove(QStringLiteral("&logoImg")).trimmed(),
                                                        job.paperSize)) {
        bytes.append(bitImage(*logo, !pictureSent));
        pictureSent = true;
      }
      continue;
    }
    // The edits above can join a placeholder or a marker out of pieces, so
    // an edited line is looked at again.
    bool edited = (marks & kEscPosEditing) != 0;
    const bool hasPrintTime = edited ? w.contains(LineMarkers::kPrintTime) : (marks & kEscPosPrintTime) != 0;
    if (hasPrintTime && job.printedDateTime) {
      w = LineMarkers::withPrintedTime(std::move(w), job.printedDateTime());
      edited = true;
    }
    if (edited ? w.contains(QLatin1String("&qrText")) : (marks & kEscPosQrText) != 0) w.clear();
    if (!w.isEmpty()) {
      // A character the table lacks prints as "?": one accented name must
      // not cost the whole receipt or kitchen ticket.
      const bool gb18030 = job.cyrillicInGb18030 && (marks & kEscPosCyrillic);
      bytes.append(CodePageText::encodeReplacing(w, gb18030 ? "GB18030" : charset));
    }
    bytes.append('\n');
  }
  bytes.append(kCut);
  return bytes;
}

}  // namespace EscPosStream
