#pragma once

#include <QString>

#include <map>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/order_header.h"
#include "data/models/order_payment.h"

struct OrderLoaded;

// The money of one order as the totals calculation left it, in the form the
// screens show it. Every tile, list, order screen and checkout column reads
// its figures here, so that none of them adds up lines or taxes again and
// two screens never disagree by a rounding: each figure is the engine's own
// (the header's sums and the calculation's label maps), and what is derived
// is a plain difference rounded once.
struct OrderFigures {
  struct Labelled {
    QString label;  // as the screen shows it ("Included" in the interface language)
    double amount = 0;
    bool included = false;  // part of the prices, not added to them
    bool operator==(const Labelled&) const = default;
  };

  double subtotal = 0;       // the lines' sums before any discount
  double lineDiscounts = 0;  // the lines' own discounts
  double orderDiscount = 0;  // the order discount's part
  double discount = 0;       // both
  double addedTax = 0;       // the taxes added to the prices, those on fees among them
  double includedTax = 0;    // the taxes the prices already hold
  std::vector<Labelled> taxes;  // with an amount, in the maps' order
  std::vector<Labelled> fees;
  double cashDiscount = 0;
  double total = 0;
  // The total paid in cash, as the cash payment works it out (`cashTotalSum`).
  double cashTotal = 0;
  double paid = 0;
  double due = 0;  // never below 0

  bool operator==(const OrderFigures&) const = default;
};

namespace OrderFiguresOf {

// `taxes` and `fees` are the calculation's label maps ("VAT (10.0%)",
// "Included: VAT (10.0%)"); `payments` the order's payment rows.
OrderFigures of(const DOrder& header, const std::map<QString, double>& taxes,
                const std::map<QString, double>& fees, const std::vector<TOrderPriceType>& payments);
OrderFigures of(const OrderLoaded& state);

// The added tax a stored order carries, for a list that shows a stored
// order without calculating it again: the amounts the calculation wrote on
// the live added tax rows of `lines` (the order's lines and their modifiers
// as the list shows them, a line voided in full marked so and its void line
// left out) and on the order's rows of taxes charged on fees.
double storedAddedTax(const AOrder& order, const std::vector<TOrder>& lines);

}  // namespace OrderFiguresOf
