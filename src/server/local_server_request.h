#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

#include "core/json/json_fwd.h"

// One request to the local server, copied out of the connection so that a
// handler may wait (for the database, for the back office) after the
// connection has moved on or gone.
struct LocalServerRequest {
  QByteArray method;  // upper case: "GET", "POST", "PUT", ...
  QString path;
  QString query;  // without the "?"; empty when the request has none
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  QHostAddress peer;
  // For the request log: the clock's time of arrival, made a date only when
  // a line is written.
  qint64 arrivedMicros = 0;
  QElapsedTimer elapsed;

  // The value of the header named `name` in any case; empty when absent.
  QByteArray header(const QByteArray& name) const;
  // The "authorization" header with its first "Bearer " taken out; a missing
  // header gives the empty token.
  QString bearerToken() const;
};

struct LocalServerReply {
  int status = 200;
  // Every reply goes out as "application/json; charset=utf-8", as the
  // clients expect even of the plain not-found text.
  QByteArray body;
  // Header lines of this reply alone, after those of every reply.
  QList<QPair<QByteArray, QByteArray>> headers;

  static LocalServerReply json(const Json& body);
  // The answer to a path and method that no route serves.
  static LocalServerReply notFound();
  // The answers of a route that wants a token: none given, or one this
  // server does not hold.
  static LocalServerReply tokenNotSpecified();
  static LocalServerReply tokenInvalid();
};
