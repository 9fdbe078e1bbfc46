#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "core/json/json.h"

class BackOfficeAccount;
struct ScriptedReply;

// The order endpoints of the simulated back office: orders with all their
// rows are stored in the account's database, so that a read after a write
// returns what was written. Searches run the client's condition texts on the
// account's read-only connection, where "now" is the server's clock.
class BackOfficeOrders {
 public:
  explicit BackOfficeOrders(BackOfficeAccount& account);

  // Answers "/api/v1.9/<endpoint>" for the order endpoints; none otherwise.
  std::optional<ScriptedReply> handle(const QString& endpoint, const Json& body);

  // --- what tests look at and change ---
  // The server order object of a stored order, null when there is none.
  Json order(const QString& id) const;
  int orderCount() const;
  // Orders per page of "/searchOrders" and "/searchDeliveryOrder" without a "limit",
  // and payments per page of the payments search.
  void setPageSize(int orders) { pageSize_ = orders; }
  // The endpoint stores what it is sent but answers only after `ms`
  // milliseconds of real time (a stalled server).
  void stall(const QString& endpoint, int ms) { stalls_[endpoint] = ms; }
  void unstall(const QString& endpoint) { stalls_.remove(endpoint); }
  const QList<Json>& emails() const { return emails_; }
  const QList<Json>& textMessages() const { return textMessages_; }

  // The client's SQL with SQLite's "now" read from the server's clock.
  static QString withServerClock(QString sql);
  // MySQL's TIMEDIFF(a, b) compared with a duration, as SQLite can read it.
  static QString withMysqlTimeDiff(QString sql);

 private:
  Json addOrder(const Json& body);
  Json updateOrder(const Json& body);
  Json getOrder(const Json& body) const;
  Json search(const Json& body) const;
  Json removeDeletedOrders();
  Json sendEmail(const Json& body);
  Json sendSMS(const Json& body);
  Json shortlink(const Json& body) const;

  void storeLines(const QString& orderId, const Json& lines);
  void storeChildren(const QString& orderId, const Json& body);
  Json upsert(const QString& table, Json row);
  bool exists(const QString& table, const QString& id) const;
  QString newId();
  // One more than the highest order number of the sales point.
  QString nextOrderNumber(const QString& salesPoint) const;

  BackOfficeAccount& account_;
  int pageSize_ = 50;
  qint64 lastId_ = 0;
  QMap<QString, int> stalls_;
  QList<Json> emails_;
  QList<Json> textMessages_;
};
