#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

#include "data/db/local_db.h"
#include "server/core/bad_response.h"

// What the caller's rights let one write request change of orders that are
// closed: their header, lines, taxes, cooking times, discounts and audit
// rows with the reopen right, their payments with the refund or the void
// right, and their cooking times and their lines' cooked marks alone as the
// kitchen (a workplace's token, which kitchen displays and order boards sign
// in with, or an employee with the kitchen display's right): a paid order is
// still cooked and served.
struct ClosedOrderGrant {
  bool reopen = false;
  bool payments = false;
  bool kitchen = false;
  // A payment's tip alone: its amount, the tip chosen, and the device and
  // card answer of the adjustment.
  bool tips = false;
};

// The one check, at the store, of every write to the rows of an order,
// whichever route makes it: a row never moves to another order (a payment
// only between two open orders, as a merge of tables does), a row of an
// order refers to an order the server holds, and a closed order changes only
// in what the request's grant allows (a value sent again as stored is no
// change; the print mark and the bookkeeping columns stay free). An order
// counts as closed when it was before the request's first write to it, so
// that the request that closes an order may still write its rows. A row's
// reference to another row of its order (the line a tax, cooking time or
// discount is of, the line a voiding line voids, the payment a reversal
// hangs from) names a row of that order once the request's writes are done;
// a refund order's lines and payments take back those of the order it
// refunds (its `parentid`).
//
// The order routes hold the lines they write to the menu and the order's
// money to its rows themselves, with the body as it was sent. The table
// routes ask the seal to (`tableRoute`): a line is held to the menu before it
// is written (MenuPrices), and every order whose money a request changed
// adds up once its writes are done (OrderAmounts).
class ClosedOrderSeal {
 public:
  ClosedOrderGrant grant;
  // Set for the table routes: whether the writer may price a line otherwise
  // than the menu.
  std::optional<bool> tableRoute;
  // The refusal that ended the transaction, for the reply.
  std::optional<BadResponseError> refused;

  // The column of `table` that names the order its rows belong to; null for
  // a table whose rows belong to no order.
  static const char* orderColumn(const QString& table);

  // Before an INSERT of `row`; `replaces` when it is a REPLACE, which may
  // change a row the server holds.
  void checkInsert(LocalTransaction& txn, const QString& table, const Row& row, bool replaces);
  // Before an UPDATE of `values` where `condition` holds for `args`.
  void checkUpdate(LocalTransaction& txn, const QString& table, const Row& values, const QString& condition,
                   const Json& args);
  // After the request's last write, before its transaction ends: every
  // reference written names a row of the same order.
  void checkReferences(LocalTransaction& txn);
  // After the request's last write: every order the request closed, by
  // whichever route, adds up and is paid (OrderAmounts); for a table route,
  // every order whose money it changed adds up.
  void checkCloses(LocalTransaction& txn);

 private:
  bool closedAtStart(LocalTransaction& txn, const QString& orderId);
  // Whether the grant lets rows of `table` (lower case) change on a closed
  // order.
  bool allowedOnClosed(const QString& table) const;
  QString orderOf(LocalTransaction& txn, const QString& table, const Row& row);
  void checkChange(LocalTransaction& txn, const QString& table, const Row& stored, const Row& values);
  [[noreturn]] void refuse(BadResponseType type, const QString& text);

  bool orderExists(LocalTransaction& txn, const QString& orderId);
  // Whether both orders are held and neither was closed before the request:
  // a payment moves between two open orders when their tables are merged.
  bool movesBetweenOpenOrders(LocalTransaction& txn, const QString& from, const QString& to);
  void noteReferences(const QString& table, const QString& rowId, const Row& values, const QString& orderId);

  struct Reference {
    QString table;
    QString rowId;
    const char* column;
    const char* targetTable;
    QString targetId;
    QString orderId;
  };
  void noteClose(const QString& table, const Row& stored, const Row& values);
  // For a table route: the line held to the menu, its order noted when the
  // write changes money.
  void checkMoney(LocalTransaction& txn, const QString& table, const QString& rowId, const Row& values,
                  const QString& orderId);

  QSet<QString> closing_;
  QSet<QString> moneyChanged_;
  QHash<QString, bool> closed_;
  QSet<QString> existing_;
  std::vector<Reference> references_;
};
