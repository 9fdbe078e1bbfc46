#pragma once

#include <QString>

#include <optional>

#include "data/db/local_db.h"

// What a line of an order may name and cost, as the menu the server holds
// has it:
// - a line names an item (`itemid`) that is a live row of the items;
// - a line is priced as the menu prices its item: the item's price, a menu
//   entry's or a time price in force for it, each as it stands or raised by
//   the sales point's price-increase percent (the dual price of a card); an
//   item whose price is -1 (an open price) takes any price; a refund or a
//   void line takes the price of the line it names (`refuse_id`), either
//   sign;
// - any other price is set only by an employee who holds the price-change
//   right (a typed price, a compliment at 0).
// Only what the request changes is held to this: a held line keeps its item
// and price as they were stored. Modifier lines (a `parentid` naming their
// line) name modifiers, not items, and are left to their line.
namespace MenuPrices {

struct Line {
  const Json& sent;  // the line as the request sent it
  QString id;
  QString orderId;
  QString salesPoint;  // the order's, for its price-increase percent
};

// The first rule the line breaks, as the text of the refusal; none when it
// keeps them. `mayChangePrice`: the writer holds the price-change right.
std::optional<QString> lineDisagreement(LocalTransaction& txn, const Line& line, bool mayChangePrice);

}  // namespace MenuPrices
