#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/db/dio_client.h"
#include "server/core/client_sql_reader.h"

class LocalDB;
class PinVouchers;
class ReceiptLinks;
class PinSignIns;
class SignInThrottle;

// What the local server's handlers reach, handed in by the shell; the local
// database is the one of the server that the routes are registered on.
struct LocalServerServices {
  LocalDB* localDb = nullptr;
  // The brake on password guessing of the same server's sign-in.
  SignInThrottle* signInThrottle = nullptr;
  // The employees whose PIN the same server checked for a workplace lately.
  PinSignIns* pinSignIns = nullptr;
  // The device preferences ("accid", "tokenSync", "login", ...).
  std::function<std::optional<QString>(const QString& key)> preference;
  std::function<QCoro::Task<>(QString key, QString value)> writePreference;
  // The push notice to the client terminals: tables, status, details.
  std::function<QCoro::Task<>(QStringList tables, QString status, Json details)> notify;
  // POST to the back office under the server's own synchronisation token;
  // the reply, or none after a rejected token. Throws as DioClient does.
  std::function<QCoro::Task<std::optional<DioResponse>>(QString path, Json body)> forward;
  std::shared_ptr<ClientSqlReader> reader;
  // The receipt links handed out, by which a receipt to a guest's own
  // address is told from any other message (the router makes it).
  std::shared_ptr<ReceiptLinks> receiptLinks;
  // The employees whose PIN each workplace's terminal had checked last, in
  // whose name its closed-order changes are made (the router makes it).
  std::shared_ptr<PinVouchers> pinVouchers;
  // The account's setting that order numbers start again each day.
  std::function<bool()> orderNumbersStartDay;
  // Starts the upload of the orders awaiting it, without waiting for it.
  std::function<void()> startOrderUpload;
  // Whether this terminal has a network connection at all.
  std::function<bool()> online;

  // Throws std::logic_error while no database was handed in, so that a
  // route wired without one fails its request instead of the process.
  LocalDB& db() const;
  // The same for the sign-in's throttle: a sign-in route without one fails
  // rather than take guesses unbraked.
  SignInThrottle& throttle() const;

  QString pref(const QString& key) const {
    if (!preference) return QString();
    return preference(key).value_or(QString());
  }
};
