#pragma once

#include "core/images/picture_encoder.h"

// Decodes a picked file with Qt's image plugins and writes it as WebP
// (the webp plugin comes with qt6-image-formats-plugins).
class WebpPictureEncoder : public PictureEncoder {
 public:
  std::optional<QByteArray> toWebp(const QByteArray& file) const override;
};
