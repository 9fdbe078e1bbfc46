/*
 * Builds token texts: payloadFor names the holder and adds random bytes, make fetches the key and
 * encrypt turns both into the final text. The key is read from the preferences on each call and
 * drawn anew when none of the right length is stored.
 */
#include "server/token/local_server_token_maker.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "server/core/local_server_services.h"

namespace {

constexpr int kKeyLength = 32;
constexpr int kBlock = 16;

QByteArray randomBytes(int count) {
  QByteArray bytes(count, '\0');
  // RAND_bytes returns 1 on success; anything else throws, as the buffer would otherwise go on as
  // zeros.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1) {
    throw std::runtime_error("no secure random bytes");
  }
  return bytes;
}

QByteArray padded(QByteArray bytes) {
  // The padding is 1 to 16 bytes, each holding the count: 35 bytes get 13 more, and 48 bytes get a
  // full 16.
  const int pad = kBlock - static_cast<int>(bytes.size() % kBlock);
  bytes.append(QByteArray(pad, static_cast<char>(pad)));
  return bytes;
}

}  // namespace

QString LocalServerTokenMaker::payloadFor(const QString& kind, const QString& id) {
  // 18 bytes make exactly 24 Base64 characters with no "=" at the end.
  return kind + QLatin1Char(':') + id + QLatin1Char(':') + QString::fromLatin1(randomBytes(18).toBase64());
}

QString LocalServerTokenMaker::encrypt(const QByteArray& key, const QString& payload) {
  // OpenSSL gets a bare pointer and reads 32 bytes from it, so the length must be checked here.
  if (key.size() != kKeyLength) throw std::runtime_error("the token key must be 32 bytes");
  // CTR mode needs a new vector for each token: the same key and vector would repeat the key
  // stream.
  const QByteArray vector = randomBytes(kBlock);
  const QByteArray plain = padded(payload.toUtf8());
  QByteArray cipher(plain.size(), '\0');
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int written = 0;
  int last = 0;
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         reinterpret_cast<const unsigned char*>(vector.constData())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &written,
                        reinterpret_cast<const unsigned char*>(plain.constData()), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()) + written, &last) != 1) {
    throw std::runtime_error("the token cannot be made");
  }
  QString token = QString::fromLatin1(cipher.toBase64()) + QLatin1Char('|') + QString::fromLatin1(vector.toBase64());
  // "z" is itself a Base64 letter, so this cannot be undone reliably; the token serves as a text
  // to compare.
  token.replace(QLatin1Char('+'), QLatin1Char('z'));
  token.replace(QLatin1Char('/'), QLatin1Char('z'));
  return token;
}

QCoro::Task<QByteArray> LocalServerTokenMaker::key(const LocalServerServices& services) {
  const QByteArray stored = QByteArray::fromBase64(services.pref(QLatin1String(kKeyPreference)).toLatin1());
  if (stored.size() == kKeyLength) co_return stored;
  const QByteArray fresh = randomBytes(kKeyLength);
  // Without a writer the fresh key is not kept and the next call draws another.
  if (services.writePreference) {
    co_await services.writePreference(QLatin1String(kKeyPreference), QString::fromLatin1(fresh.toBase64()));
  }
  co_return fresh;
}

QCoro::Task<QString> LocalServerTokenMaker::make(const LocalServerServices& services, QString payload) {
  const QByteArray secret = co_await key(services);
  co_return encrypt(secret, payload);
}
