/*
 * Returns fixed addresses as literals; remoteDBEndpoint forwards to releaseRemoteDBEndpoint, so a
 * change to the latter reaches callers of both.
 */
#include "data/db/remote_db_constants.h"

QString RemoteDBConstants::remoteDBEndpoint() { return releaseRemoteDBEndpoint(); }

QString RemoteDBConstants::releaseRemoteDBEndpoint() { return QStringLiteral("https://api.velmarpos.com/api/v1.9"); }

QString RemoteDBConstants::releaseSocketEndpoint() { return QStringLiteral("wss://ws.velmarpos.com/ws"); }


QString RemoteDBConstants::secureSocketEndpoint() { return QStringLiteral("wss://ws.velmarpos.com:8001"); }
