#include "ui_kit/images/webp_picture_encoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

std::optional<QByteArray> WebpPictureEncoder::toWebp(const QByteArray& file) const {
  QBuffer source;
  source.setData(file);
  if (!source.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&source);
  // Photos taken on a phone stand the right way up only with their EXIF turn.
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  QByteArray encoded;
  QBuffer target(&encoded);
  if (!target.open(QIODevice::WriteOnly)) return std::nullopt;
  QImageWriter writer(&target, "webp");
  writer.setQuality(90);
  if (!writer.write(image)) return std::nullopt;
  return encoded;
}
