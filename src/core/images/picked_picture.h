#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

class PictureEncoder;

// A picture file chosen on this terminal, as the back office will store it,
// or why it was refused (in the operator's language).
struct PickedPicture {
  std::optional<QByteArray> webp;
  QString refusal;
};

// Reads the file only when it is within `maxMb` megabytes, and keeps it only
// when the encoder can read it as a picture.
PickedPicture readPickedPicture(const QUrl& file, const PictureEncoder* encoder, qint64 maxMb);

// The address under which QML shows picked bytes.
QString pictureDataUrl(const QByteArray& webp);
