#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include "data/db/dio_client.h"

// The base address and token that one remote operation uses for all of its
// requests, chosen once at its start.
struct RemoteTarget {
  QUrl base;
  QString token;

  // "Authorization: Bearer <token>", bound to this base address.
  RequestOptions options() const { return RequestOptions::bearer(token, base); }

  // Normal: RemoteDB::setEndpoint and "token". Sync-aware on the venue's
  // server ("is_server_on" "true"): RemoteDB::setEndpointSync and "tokenSync".
  static QCoro::Task<RemoteTarget> select(bool syncAware = false);
  // The client's current base address with "token".
  static RemoteTarget current();
};
