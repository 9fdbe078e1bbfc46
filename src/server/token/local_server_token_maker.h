#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

struct LocalServerServices;

// Makes the tokens that the local server hands to its client terminals:
// Base64 of AES-256-CTR over the padded payload, "|", Base64 of the 16-byte
// initialisation vector, every "+" and "/" written as "z". The payload names
// the employee or workplace followed by random bytes, never a password. The
// 32-byte key is drawn once per installation from a secure source and kept
// in the preference store under kKeyPreference; it is never logged.
class LocalServerTokenMaker {
 public:
  static constexpr const char* kKeyPreference = "local_server.token_key";

  // "employee:<id>:" or "workplace:<id>:" followed by random bytes.
  static QString payloadFor(const QString& kind, const QString& id);
  static QCoro::Task<QString> make(const LocalServerServices& services, QString payload);
  // The token for a payload under a key (32 bytes).
  static QString encrypt(const QByteArray& key, const QString& payload);

 private:
  static QCoro::Task<QByteArray> key(const LocalServerServices& services);
};
