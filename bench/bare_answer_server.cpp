// Serves one file's bytes as the answer to every HTTP request on loopback,
// for load generators pointed at it and at the venue server in turn:
//   bare_answer_server PORT ANSWER_FILE
// The file holds a whole answer, head and body, as the venue server sent it.
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>

#include <cstdio>

#include "bare_http_server.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  bool portOk = false;
  const quint16 port = args.size() == 3 ? args.at(1).toUShort(&portOk) : 0;
  if (!portOk) {
    std::fprintf(stderr, "usage: bare_answer_server PORT ANSWER_FILE\n");
    return 2;
  }
  QFile file(args.at(2));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "bare_answer_server: cannot read %s\n", qPrintable(args.at(2)));
    return 2;
  }
  BareHttp::Server server;
  server.answer = file.readAll();
  if (!server.answer.startsWith("HTTP/1.1 ") || !server.answer.contains("\r\n\r\n")) {
    std::fprintf(stderr, "bare_answer_server: %s holds no HTTP answer\n", qPrintable(args.at(2)));
    return 2;
  }
  if (!server.listen(QHostAddress::LocalHost, port)) {
    std::fprintf(stderr, "bare_answer_server: cannot listen on port %u\n", unsigned(port));
    return 1;
  }
  return app.exec();
}
