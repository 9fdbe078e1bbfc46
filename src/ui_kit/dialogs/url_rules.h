#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace UrlRules {

// An http or https address with a dotted host, a top-level part of two or
// more letters and an optional path without blanks; the whole text must match.
bool isValidUrl(const QString& text);

// What the picture-or-address picker does with what its dialog reported:
// picture bytes and valid addresses reach the caller's action, any other
// address is refused with a snack bar.
struct PickedPicture {
  enum class Kind { bytes, address, refused };
  Kind kind = Kind::refused;
  QByteArray bytes;
  QString address;
  QString refusal;  // localized snack-bar text when refused
  int refusalMs = 0;
};

PickedPicture pickedPicture(const QVariant& reported);

}  // namespace UrlRules
