#pragma once

#include <QString>
#include <QStringList>

#include "core/json/json.h"
#include "server/core/closed_order_seal.h"
#include "server/core/writer_claims.h"

// What one write request changed, for the push notice that tells the client
// terminals to pull those tables again: the tables written, each once in the
// order first written (`dataSocket`), and per table and operation the ids
// written, each once (`detailSocket`, such as
// {"s_clients": {"insert": [{"id": "17"}]}}). Each request keeps its own, so
// overlapping writes never mix their tables or ids.
struct SocketNotice {
  QStringList dataSocket;
  Json detailSocket = Json::object();
  // The check of the request's writes to the rows of orders.
  ClosedOrderSeal seal;
  // Who writes, held against what the rows say of their writer.
  WriterClaims writer;

  // Records `id` under the table and operation ("insert", "update",
  // "delete") and the table among the written ones.
  void record(const QString& table, const QString& operation, const QString& id);
  void clear();
};

namespace CoreServerFunctions {
// Adds {"id": id} to details[table][operation] unless it is there already;
// returns the map.
Json addSocketDetails(Json details, const QString& id, const QString& operation, const QString& table);
}  // namespace CoreServerFunctions
