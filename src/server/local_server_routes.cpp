/*
 * Keeps the route rows and finds the first one whose method and path both match.
 */
#include "server/local_server_routes.h"

void LocalServerRoutes::add(LocalServerRoute route) {
  rows_.push_back(std::move(route));
}

const LocalServerRoute* LocalServerRoutes::find(const QByteArray& method, const QString& path) const {
  // HEAD is looked up as GET, so a row added under "HEAD" itself would never be found.
  const QByteArray wanted = method == "HEAD" ? QByteArray("GET") : method;
  for (const LocalServerRoute& route : rows_) {
    if (route.method == wanted && route.path == path) return &route;
  }
  return nullptr;
}
