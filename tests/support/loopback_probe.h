#pragma once

#include <QHostAddress>
#include <QTcpSocket>

// Whether something on this machine accepts a TCP connection on `port` of
// 127.0.0.1 within five seconds.
inline bool acceptsConnections(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(5000);
}
