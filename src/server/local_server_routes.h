#pragma once

#include <QByteArray>
#include <QString>

#include <deque>
#include <functional>

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

// One row of the local server's route table. Paths match exactly (no
// trailing slash, no parameters) and so do methods; a GET row also answers
// HEAD.
struct LocalServerRoute {
  using Handler = std::function<QCoro::Task<LocalServerReply>(LocalServerRequest request)>;

  QByteArray method;
  QString path;
  Handler handler;
  // The handler runs only for a bearer token that this server issued and
  // still holds; otherwise the caller hears why.
  bool tokenRequired = true;
  // The body a request of the route may have; 0 for the listener's limit.
  // A larger one is refused before it is read.
  qint64 maxBodyBytes = 0;
};

// The local server's routes, in the order they were added: when two rows
// match, the earlier one serves.
class LocalServerRoutes {
 public:
  void add(LocalServerRoute route);
  const LocalServerRoute* find(const QByteArray& method, const QString& path) const;
  // Rows stay where they are while others are added, so that a request in
  // progress keeps its row.
  const std::deque<LocalServerRoute>& rows() const { return rows_; }
  // Tests only, while no request is in progress: a request holds its row.
  void clear() { rows_.clear(); }

 private:
  std::deque<LocalServerRoute> rows_;
};
