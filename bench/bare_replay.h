#pragma once

// The limit of a benchmark that runs none of the terminal's code: what one
// run of the terminal's work sent and read, replayed bare. While recording,
// every SQL statement stepped on the local database file is kept with its
// bound values (the program's own sqlite3_open_v2 opens through the
// library's and traces each statement); the back office's requests of the
// same run are taken with their stored replies. The replay then sends the
// same requests over one loopback connection to a bare server that answers
// with the stored bytes, reads each body with simdjson's pass (every value
// visited, nothing kept: no reader of the terminal's is quicker than the
// parse it rests on), and steps the same statements through the C interface
// on a connection of its own, reading every column. Include it in one source
// of a benchmark; the benchmark links simdjson.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <sqlite3.h>

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <simdjson.h>

#include "bare_statements.h"
#include "simdjson_sink.h"
#include "support/simulated_back_office.h"

namespace BareReplay {

struct Recording {
  bool on = false;
  std::string file;  // the local database's, whose statements are kept
  std::vector<std::string> statements;
};

inline Recording& recording() {
  static Recording kept;
  return kept;
}

inline int onStatement(unsigned, void*, void* stmt, void*) {
  Recording& r = recording();
  if (!r.on) return 0;
  auto* statement = static_cast<sqlite3_stmt*>(stmt);
  const char* file = sqlite3_db_filename(sqlite3_db_handle(statement), "main");
  if (!file || r.file != file) return 0;
  if (char* sql = sqlite3_expanded_sql(statement)) {
    r.statements.emplace_back(sql);
    sqlite3_free(sql);
  }
  return 0;
}

// Answers each request with the stored reply to the same path and body.
class Server : public QTcpServer {
 public:
  explicit Server(std::map<QByteArray, QByteArray> replies) : replies_(std::move(replies)) {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
          *buffer += socket->readAll();
          while (true) {
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const qsizetype length = contentLength(buffer->left(end));
            if (buffer->size() < end + 4 + length) return;
            const QByteArray head = buffer->left(end);
            const QByteArray path = head.mid(
                head.indexOf(' ') + 1, head.indexOf(' ', head.indexOf(' ') + 1) - head.indexOf(' ') - 1);
            const QByteArray body = buffer->mid(end + 4, length);
            buffer->remove(0, end + 4 + length);
            const QByteArray reply = replies_[path + '\0' + body];
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
          }
        });
      }
    });
  }

  static qsizetype contentLength(const QByteArray& head) {
    for (const QByteArray& line : head.split('\n')) {
      if (line.toLower().startsWith("content-length:")) return line.mid(15).trimmed().toLongLong();
    }
    return 0;
  }

 private:
  std::map<QByteArray, QByteArray> replies_;
};

class Replay {
 public:
  // Starts recording the statements stepped on `databaseFile` and forgets
  // the back office's requests so far.
  void start(const QString& databaseFile, SimulatedBackOffice& server) {
    Recording& r = recording();
    r.file = databaseFile.toStdString();
    r.statements.clear();
    r.on = true;
    server.clearRequests();
  }
  // Ends the recording; every request of it must have a stored reply.
  void stop(SimulatedBackOffice& server) {
    Recording& r = recording();
    r.on = false;
    statements_ = r.statements;
    std::map<QByteArray, QByteArray> replies;
    requests_.clear();
    for (const RecordedRequest& request : server.requests()) {
      const std::optional<QByteArray> body = server.storedBody(request);
      if (!body) {
        ++unstored_;
        continue;
      }
      QByteArray target = request.path.toUtf8();
      if (!request.query.isEmpty()) target += '?' + request.query.toString(QUrl::FullyEncoded).toUtf8();
      requests_.push_back({request.method.toUtf8(), target, request.body});
      replies[target + '\0' + request.body] = *body;
    }
    server_ = std::make_unique<Server>(std::move(replies));
    file_ = r.file;
  }

  size_t requests() const { return requests_.size(); }
  size_t statements() const { return statements_.size(); }
  int unstored() const { return unstored_; }

  // The replay, in microseconds.
  double runUs() {
    QElapsedTimer timer;
    timer.start();
    if (!requests_.empty()) {
      QTcpSocket socket;
      socket.connectToHost(QHostAddress::LocalHost, server_->serverPort());
      while (socket.state() != QAbstractSocket::ConnectedState) QCoreApplication::processEvents();
      for (const Request& request : requests_) {
        socket.write(request.method + ' ' + request.target +
                     " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                     "application/json\r\nContent-Length: " +
                     QByteArray::number(request.body.size()) + "\r\n\r\n" + request.body);
        QByteArray reply;
        qsizetype end = -1;
        qsizetype length = 0;
        while (end < 0 || reply.size() < end + 4 + length) {
          QCoreApplication::processEvents();
          reply += socket.readAll();
          if (end < 0 && (end = reply.indexOf("\r\n\r\n")) >= 0)
            length = Server::contentLength(reply.left(end));
        }
        simdjson::dom::element root;
        if (parser_.parse(reply.constData() + end + 4, static_cast<size_t>(length)).get(root) == simdjson::SUCCESS)
          sink_.visit(root);
        else
          ++unparsed_;
      }
    }
    if (!statements_.empty()) {
      sqlite3* db = nullptr;
      sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
      readBytes_ += static_cast<size_t>(BareStatements::step(db, statements_));
      sqlite3_close_v2(db);
    }
    const double us = timer.nsecsElapsed() / 1e3;
    // A body the pass could not read was not read at all: the floor would
    // be too low.
    if (unparsed_ > 0) std::fprintf(stderr, "bare replay: %d stored bodies are not JSON\n", unparsed_);
    unparsed_ = 0;
    return us;
  }

 private:
  struct Request {
    QByteArray method;
    QByteArray target;
    QByteArray body;
  };
  std::vector<Request> requests_;
  std::vector<std::string> statements_;
  std::unique_ptr<Server> server_;
  simdjson::dom::parser parser_;
  std::string file_;
  int unstored_ = 0;
  SimdjsonSink sink_;
  int unparsed_ = 0;
  size_t readBytes_ = 0;
};

}  // namespace BareReplay

extern "C" int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs) {
  using Open = int (*)(const char*, sqlite3**, int, const char*);
  static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "sqlite3_open_v2"));
  const int rc = open(filename, db, flags, vfs);
  if (rc == SQLITE_OK && *db) sqlite3_trace_v2(*db, SQLITE_TRACE_STMT, &BareReplay::onStatement, nullptr);
  return rc;
}
