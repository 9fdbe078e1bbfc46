/*
 * Turns a PIN into the salted text that is stored and compared, asking for the salt preference
 * anew on each call that passes no salt.
 */
#include "domain/rights/pin_encoding.h"

#include <QCryptographicHash>

#include "data/db/shared_db.h"

namespace {

QByteArray md5Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

}  // namespace

QString PinEncoding::salt() {
  const std::optional<QString> stored = SharedDB::instance().read(QString::fromLatin1(kSaltPreference));
  if (stored && !stored->isEmpty()) return *stored;
  return QString::fromLatin1(kDefaultSalt);
}

QString PinEncoding::encodePin(const QString& pin) {
  return encodePin(pin, salt());
}

QString PinEncoding::encodePin(const QString& pin, const QString& salt) {
  // The inner digest goes in as its 32 hexadecimal characters, not as 16 raw bytes.
  return QString::fromLatin1(md5Hex(salt.toUtf8() + md5Hex(pin.toUtf8())));
}
