#pragma once

#include <QByteArray>

#include <optional>

// Turns the bytes of a picture file picked on this terminal into the form the
// back office stores. Decoding needs the GUI's image plugins, so the layers
// without a GUI are handed an encoder by the shell.
class PictureEncoder {
 public:
  virtual ~PictureEncoder() = default;
  // The picture re-encoded as WebP; none when the bytes are not a picture
  // the image plugins can read.
  virtual std::optional<QByteArray> toWebp(const QByteArray& file) const = 0;
};
