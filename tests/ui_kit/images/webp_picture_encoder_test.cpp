/*
 * Sends a small red image through WebpPictureEncoder in three source formats and decodes the
 * result again, then checks that undecodable bytes give an empty optional.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "ui_kit/images/webp_picture_encoder.h"

namespace {

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

TEST(WebpPictureEncoderTest, APickedPictureIsSentAsTheWebpOfTheSameImage) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  for (const char* format : {"PNG", "JPG", "BMP"}) {
    SCOPED_TRACE(format);
    const auto webp = WebpPictureEncoder().toWebp(encoded(image, format));
    ASSERT_TRUE(webp.has_value());
    EXPECT_TRUE(webp->startsWith("RIFF"));
    // A WebP file is a RIFF container: the tag, four bytes of size, then the form name at offset
    // 8.
    EXPECT_EQ(webp->mid(8, 4), "WEBP");
    const QImage back = QImage::fromData(*webp, "WEBP");
    EXPECT_EQ(back.size(), image.size());
    // Lossy coding may shift the colour, so red is only bounded from below.
    EXPECT_GT(qRed(back.pixel(2, 2)), 200);
  }
}

TEST(WebpPictureEncoderTest, BytesThatAreNoPictureGiveNone) {
  for (const QByteArray& file : {QByteArray(), QByteArray("%PDF-1.4 not a picture"), QByteArray("\x89PNG\r\n\x1a\n", 8)}) {
    EXPECT_FALSE(WebpPictureEncoder().toWebp(file).has_value()) << file.toStdString();
  }
}

}  // namespace
