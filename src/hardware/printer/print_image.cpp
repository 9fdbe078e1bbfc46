/*
 * Holds a picture as rows of RGBA pixels, four bytes each, and converts it to and from PNG using
 * Qt's zlib functions for the compression. encodePng writes one plain form, 8-bit RGBA with
 * unfiltered rows, while decodePng also takes gray, RGB and palette pictures and brings them all
 * to RGBA. The drawing methods work on the same pixel layout, so their results can be encoded
 * directly.
 */
#include "hardware/printer/print_image.h"

#include <QtEndian>

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t crc32(const QByteArray& bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (const char b : bytes) c = table[(c ^ std::uint8_t(b)) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// The length counts the data alone, while the checksum covers the type and the data. The 13 bytes
// of IHDR thus make a chunk of 25. The type must have four characters.
void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
  char length[4];
  qToBigEndian<quint32>(quint32(data.size()), length);
  out.append(length, 4);
  const QByteArray body = QByteArray(type, 4) + data;
  out.append(body);
  char crc[4];
  qToBigEndian<quint32>(crc32(body), crc);
  out.append(crc, 4);
}

// qCompress writes a 4-byte length ahead of the zlib stream.
QByteArray zlib(const QByteArray& raw) {
  return qCompress(raw).mid(4);
}

// qUncompress wants the length that zlib() cut off, so it is put back from the size the caller
// expects. A broken stream gives an empty array, which the caller's size check catches.
QByteArray unzlib(const QByteArray& stream, qsizetype expected) {
  char length[4];
  qToBigEndian<quint32>(quint32(expected), length);
  return qUncompress(QByteArray(length, 4) + stream);
}

// Predicts a byte from its left (a), upper (b) and upper left (c) neighbours: 10, 20 and 12 give p
// = 18, and b is nearest. Ties must go to a, then b, as PNG fixes it, or the decoded bytes would
// drift.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return std::uint8_t(a);
  return std::uint8_t(pb <= pc ? b : c);
}

}  // namespace

PrintImage PrintImage::filled(int width, int height, std::uint8_t gray) {
  PrintImage image{width, height, {}};
  image.pixels.assign(std::size_t(width) * height * 4, gray);
  // The fill also wrote the gray into the alpha bytes; this makes each pixel opaque again.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

// Takes the nearest source pixel at or before each position, without blending: 4 rows to 2 use
// rows 0 and 2, and 2 rows to 4 use 0, 0, 1, 1. The rounding down keeps the index below the source
// size.
PrintImage PrintImage::scaled(int newWidth, int newHeight) const {
  PrintImage out = filled(newWidth, newHeight, 255);
  for (int y = 0; y < newHeight; ++y) {
    const int sy = int(std::int64_t(y) * height / newHeight);
    for (int x = 0; x < newWidth; ++x) {
      const int sx = int(std::int64_t(x) * width / newWidth);
      std::copy_n(at(sx, sy), 4, out.at(x, y));
    }
  }
  return out;
}

// Copies from up to but not including to. The range must lie within the picture, since nothing is
// clipped here.
PrintImage PrintImage::rows(int from, int to) const {
  PrintImage out{width, to - from, {}};
  out.pixels.assign(pixels.begin() + std::ptrdiff_t(from) * width * 4,
                    pixels.begin() + std::ptrdiff_t(to) * width * 4);
  return out;
}

// Parts outside the target are skipped, so left and top may be negative. Pixels are replaced,
// alpha included, not blended.
void PrintImage::draw(const PrintImage& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    if (top + y < 0 || top + y >= height) continue;
    for (int x = 0; x < picture.width; ++x) {
      if (left + x < 0 || left + x >= width) continue;
      std::copy_n(picture.at(x, y), 4, at(left + x, top + y));
    }
  }
}

QByteArray PrintImage::encodePng() const {
  QByteArray out(reinterpret_cast<const char*>(kSignature.data()), 8);
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(quint32(width), header.data());
  qToBigEndian<quint32>(quint32(height), header.data() + 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  appendChunk(out, "IHDR", header);
  QByteArray raw;
  raw.reserve(qsizetype(height) * (1 + width * 4));
  for (int y = 0; y < height; ++y) {
    // Each row starts with its filter number; 0 means the bytes follow unchanged.
    raw.append('\0');
    raw.append(reinterpret_cast<const char*>(at(0, y)), qsizetype(width) * 4);
  }
  appendChunk(out, "IDAT", zlib(raw));
  appendChunk(out, "IEND", {});
  return out;
}

std::optional<PrintImage> PrintImage::decodePng(const QByteArray& bytes) {
  if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin(),
                                      [](std::uint8_t a, char b) { return a == std::uint8_t(b); }))
    return std::nullopt;
  int w = 0, h = 0, colorType = -1;
  QByteArray palette, alphaTable, data;
  qsizetype pos = 8;
  while (pos + 8 <= bytes.size()) {
    const quint32 length = qFromBigEndian<quint32>(bytes.constData() + pos);
    const QByteArray type = bytes.mid(pos + 4, 4);
    // A chunk is its data plus 12 bytes. A cut-off one is refused here, because mid() would
    // quietly return a shorter body.
    if (pos + 12 + qsizetype(length) > bytes.size()) return std::nullopt;
    const QByteArray body = bytes.mid(pos + 8, length);
    // Moving on before looking at the type lets unknown chunks be skipped.
    pos += 12 + length;
    if (type == "IHDR") {
      if (body.size() != 13) return std::nullopt;
      w = int(qFromBigEndian<quint32>(body.constData()));
      h = int(qFromBigEndian<quint32>(body.constData() + 4));
      colorType = std::uint8_t(body[9]);
      // Accepts 8 bits per channel without interlacing. A size beyond the int range turns negative
      // and fails here too.
      if (body[8] != 8 || body[12] != 0 || w <= 0 || h <= 0 || w > 20000 || h > 20000) return std::nullopt;
    } else if (type == "PLTE") {
      palette = body;
    } else if (type == "tRNS") {
      alphaTable = body;
    } else if (type == "IDAT") {
      // The picture data may be spread over several chunks that form a single zlib stream, so they
      // are joined before unpacking.
      data += body;
    } else if (type == "IEND") {
      break;
    }
  }
  // Channels by colour type; 0 marks the numbers PNG does not define. Without a header colorType
  // is still -1 and is refused below.
  static const int channelsOf[] = {1, 0, 3, 1, 2, 0, 4};
  if (colorType < 0 || colorType > 6 || channelsOf[colorType] == 0) return std::nullopt;
  const int channels = channelsOf[colorType];
  const qsizetype stride = qsizetype(w) * channels;
  const QByteArray raw = unzlib(data, qsizetype(h) * (stride + 1));
  // Each row has one filter byte more than its pixels: 3 by 2 in RGB needs 2 * 10 = 20 bytes. The
  // exact match keeps the row reads below in range.
  if (raw.size() != qsizetype(h) * (stride + 1)) return std::nullopt;

  PrintImage image = filled(w, h, 0);
  // The row above the first counts as zeros, which the filters rely on.
  std::vector<std::uint8_t> previous(stride, 0), line(stride, 0);
  for (int y = 0; y < h; ++y) {
    const char* src = raw.constData() + qsizetype(y) * (stride + 1);
    const int filter = std::uint8_t(src[0]);
    for (qsizetype i = 0; i < stride; ++i) {
      // The left neighbour is one pixel back, not one byte, and is read from the row already
      // restored.
      const int a = i >= channels ? line[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= channels ? previous[i - channels] : 0;
      const int x = std::uint8_t(src[1 + i]);
      switch (filter) {
        case 0:
          line[i] = std::uint8_t(x);
          break;
        case 1:
          // The sums wrap at 256, as the filters require: 250 + 10 gives 4.
          line[i] = std::uint8_t(x + a);
          break;
        case 2:
          line[i] = std::uint8_t(x + b);
          break;
        case 3:
          line[i] = std::uint8_t(x + (a + b) / 2);
          break;
        case 4:
          line[i] = std::uint8_t(x + paeth(a, b, c));
          break;
        default:
          return std::nullopt;
      }
    }
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = image.at(x, y);
      const std::uint8_t* s = &line[std::size_t(x) * channels];
      switch (colorType) {
        case 0:
          px[0] = px[1] = px[2] = s[0];
          px[3] = 255;
          break;
        case 2:
          px[0] = s[0];
          px[1] = s[1];
          px[2] = s[2];
          px[3] = 255;
          break;
        case 3: {
          if (qsizetype(s[0]) * 3 + 2 >= palette.size()) return std::nullopt;
          for (int k = 0; k < 3; ++k) px[k] = std::uint8_t(palette[s[0] * 3 + k]);
          // The alpha table may be shorter than the palette; colours beyond its end are opaque.
          px[3] = s[0] < alphaTable.size() ? std::uint8_t(alphaTable[s[0]]) : 255;
          break;
        }
        case 4:
          px[0] = px[1] = px[2] = s[0];
          px[3] = s[1];
          break;
        default:
          std::copy_n(s, 4, px);
          break;
      }
    }
    // The finished row becomes the one above. The old bytes now in line are overwritten from the
    // left before they are read.
    std::swap(previous, line);
  }
  return image;
}
