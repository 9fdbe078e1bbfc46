#pragma once

#include <QString>

// The one form in which PINs and passwords are stored and compared: the
// lower-case hexadecimal MD5 of the salt followed by the lower-case
// hexadecimal MD5 of the text (UTF-8 throughout). The back office stores
// employee PINs the same way, so the salt must be the back office's.
namespace PinEncoding {

// The salt every terminal and the back office share unless the device
// preference "pin_salt" names another one.
inline constexpr char kDefaultSalt[] = "8d2a6fc071e95b34";
inline constexpr char kSaltPreference[] = "pin_salt";

// The salt in force: the preference "pin_salt" when it holds a text, else
// the default.
QString salt();

QString encodePin(const QString& pin);
QString encodePin(const QString& pin, const QString& salt);

}  // namespace PinEncoding
