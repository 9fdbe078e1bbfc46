#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <map>
#include <optional>

#include "server/listener_limits.h"
#include "server/local_server_request.h"

class QTcpSocket;

// One HTTP/1.1 connection of the local server: it cuts the requests out of
// the byte stream and writes their replies back in the order the requests
// came, however long each takes (a peer may send its next request before the
// reply to the last). A head (request line and headers) over the limit is
// answered 431 and a body over the limit 413, before the body is read; a
// malformed head, a Content-Length that is not a number or comes twice, and
// a body sent without one are answered 400. After such a refusal the
// connection reads nothing more and closes once its replies are written.
// Until a request's head is read, the connection holds no more of it than a
// head may be; only the length of an admitted body is read beyond.
//
// What every connection holds (what Qt and it have read, the answers not
// sent or waiting, the bodies of its requests not answered) counts against
// the budget of all of them in the process: past it, the connection holding
// most is dropped.
class LocalHttpConnection : public QObject {
 public:
  // A complete request under `ticket`, or a refusal (`refusal` is its HTTP
  // status, the request holds what was read of it); every ticket is answered
  // once with reply().
  using Handler = std::function<void(LocalHttpConnection& connection, quint64 ticket, LocalServerRequest request,
                                     int refusal)>;
  // The body a request may have, asked once its head is read; the
  // listener's limit bounds it, and holds when this answers 0.
  using BodyLimit = std::function<qint64(const LocalServerRequest& head)>;
  // With the socket as its parent, so it goes with the connection.
  LocalHttpConnection(QTcpSocket* socket, ListenerLimits limits, Handler handler, BodyLimit bodyLimit = {});

  QTcpSocket* socket() const { return socket_; }
  // The bytes of the reply to `ticket`, its head then its body (a large body
  // is handed to the socket as it is, never copied behind the head); with
  // `close`, the connection closes after writing them and answers nothing
  // after.
  void reply(quint64 ticket, QByteArray head, QByteArray body, bool close);
  // Whether every request read so far has its reply written.
  bool idle() const { return nextTicket_ == nextToWrite_; }

  // Requests that may wait for their replies at once; the connection reads
  // on when one is written.
  static constexpr int kMaxOutstanding = 32;
  // Answers a peer may leave unread (handed to the socket, or waiting behind
  // an earlier one) before the connection reads no more of its requests; it
  // reads on as the peer takes them.
  static constexpr qint64 kMaxUnsentBytes = 1024 * 1024;
  // The request bodies that all connections together hold for requests not
  // answered yet (bounded by ListenerLimits::maxHeldBodyBytes).
  static qint64 heldBodyBytes();
  // The answers that all connections together hold behind an earlier answer
  // not made yet (bounded per connection by
  // ListenerLimits::maxWaitingAnswerBytes).
  static qint64 waitingAnswerBytes();
  // What all connections hold together (bounded by
  // ListenerLimits::maxHeldBytes), and what this one holds.
  static qint64 heldBytes();
  qint64 held() const { return held_; }

 private:
  void readMore();
  // Cuts one request out of the buffer; false when it needs more bytes or
  // reads no more.
  bool takeOne();
  bool takeHead();
  void refuse(int status);
  void hand(LocalServerRequest request, int refusal);
  void writeReady();
  // Gives back the body bytes of an answered request, and lets the
  // connections that waited for room read on.
  void release(quint64 ticket);
  // Counts what the connection holds now, and drops the connection holding
  // most while all of them hold more than the budget.
  void account();
  // Lets go of everything the connection holds and closes it at once.
  void drop();
  ~LocalHttpConnection() override;

  QTcpSocket* socket_;
  ListenerLimits limits_;
  Handler handler_;
  BodyLimit bodyLimit_;
  QByteArray buffer_;
  // The request whose head is read and whose body is awaited.
  std::optional<LocalServerRequest> head_;
  qint64 bodyLength_ = 0;
  quint64 nextTicket_ = 0;
  quint64 nextToWrite_ = 0;
  struct Ready {
    QByteArray head;
    QByteArray body;
    bool close = false;
  };
  std::map<quint64, Ready> ready_;
  qint64 readyBytes_ = 0;  // of ready_
  std::map<quint64, qint64> heldBodies_;
  qint64 heldBodyBytes_ = 0;  // of heldBodies_
  qint64 held_ = 0;           // as last counted
  bool reading_ = false;
  bool stopped_ = false;  // reads nothing more
  bool closed_ = false;   // writes nothing more
};
