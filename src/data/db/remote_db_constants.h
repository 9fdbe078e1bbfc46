#pragma once

#include <QString>

// The built-in addresses of the back office, the fallback of every client
// that reaches it (HTTP, socket channel, pinger) when no setting names one.
struct RemoteDBConstants {
  // The built-in back-office address (deployment value; path "/api/v1.9").
  static QString remoteDBEndpoint();
  static QString releaseRemoteDBEndpoint();
  // The built-in address of the back office's socket channel.
  static QString releaseSocketEndpoint();
  // The built-in address of the back office's secure socket service on its
  // port 8001 (deployment value), which the diagnostics test connection takes
  // without a "websocket.url" setting.
  static QString secureSocketEndpoint();
};
