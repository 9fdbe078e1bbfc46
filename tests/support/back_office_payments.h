#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/json/json.h"

class BackOfficeAccount;

// The payments search of the simulated back office: the payments that stand
// for themselves and meet the client's conditions, a page of them at a time,
// each followed by the rows that hang under it, every row with its order's
// header. The voided search keeps the payments that those rows reverse in
// full. The conditions run on the account's read-only connection, with the
// server's datetime texts and numeric amounts as MySQL reads them.
class BackOfficePayments {
 public:
  BackOfficePayments(const BackOfficeAccount& account, int pageSize)
      : account_(account), pageSize_(pageSize) {}

  // Answers "orders/payments/search" and "orders/payments/search/voided".
  std::optional<Json> handle(const QString& endpoint, const Json& body) const;

  // The demo venue's payments of the last days, stamped from `now`: card
  // and cash, tipped and untipped, one refunded by two partial refunds, one
  // voided, one of a payment type since deleted, one whose card batch has
  // been closed since.
  static void seedDemo(BackOfficeAccount& account, const QDateTime& now);
  // The demo terminal's extras beside them: a waiter without a position
  // ("0") with a card payment of her own, and the guest's signature under
  // the first card payment's order.
  static void seedDemoExtras(BackOfficeAccount& account, const QDateTime& now);
  // The end of day's clock rows around seedDemo's card payments: Anna (1)
  // and Tomas (2) closed shifts today, Tomas one two days ago, Mei (3) one
  // yesterday and one still open since this morning; a tip awaited on
  // Tomas's payment of today, a refunded and a voided payment in the others,
  // and Mei's payment of this morning on the demo pin pad, which refunds.
  static void seedDemoShifts(BackOfficeAccount& account, const QDateTime& now);

 private:
  Json search(const Json& body, bool voided) const;

  const BackOfficeAccount& account_;
  int pageSize_;
};
