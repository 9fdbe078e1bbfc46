#pragma once

#include <QString>
#include <QUrl>

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/db/connection_type.h"
#include "data/db/remote_db_constants.h"

class DioClient;

// Holder of the shared HTTP client and of the choice of its base address.
class RemoteDB {
 public:
  // The requests one terminal has at the venue's server at once: fewer than
  // the reads the server holds for one caller, so that a terminal's own
  // burst (its floor, its open orders and their counts on one change) is
  // never refused.
  static constexpr int kVenueServerRequests = 4;

  // The shared client, created at the first call: with a query-parameter
  // interceptor when "accid" and "wpid" are stored, and the bad-token
  // sign-out as its handler.
  static DioClient& instance();
  static std::shared_ptr<DioClient> shared();

  // Whether `setEndpoint` chooses the venue's local server ("host" and "port" stored).
  static bool pointsAtLocalServer();
  // The venue's server when "host" and "port" are stored (its requests
  // bounded to kVenueServerRequests), else the account's "api.url" setting,
  // else the built-in address. Its dialect is the result.
  static QCoro::Task<ConnectionType> setEndpoint();
  // The back office (the "api.url" setting or the built-in address), whatever
  // local-server address is stored.
  static QCoro::Task<> setEndpointSync();
  // The back office's base address ("api.url" or the built-in address),
  // leaving the shared client's as it is; the built-in address when no
  // settings can be read.
  static QCoro::Task<QUrl> backOfficeBase();
  // Whether this terminal is the venue's server or a client of one: the
  // stored "host" and "port" then name a local server, not the back office.
  static bool inVenuePair();

  // The base address for the venue's server at host and port.
  static QString localServerBase(const QString& host, const QString& port);

  // Drops the shared client, so that the next call creates it from the
  // stored preferences again (tests).
  static void resetForTests();
};
