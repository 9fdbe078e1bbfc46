#pragma once

#include <optional>

#include <QString>

#include <map>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "domain/order/order_math.h"
#include "domain/order/split_check.h"

// How an order's figures are shared over the checks of a split, so that the
// checks add up to the order to the cent.
namespace SplitShares {

// The part of `amount` that check `number` (from 1) of `weights.size()`
// carries, by its weight: every check but the last its part rounded, the
// last what the others leave. Weights that are all 0 share equally; a number
// outside the checks carries nothing.
double shareOf(double amount, const std::vector<double>& weights, int number);
// `count` checks of equal weight.
std::vector<double> equalWeights(int count);

// Check `number` (from 1) of `count`'s equal part of the lines of `lists`,
// in place: the sums of the lines and of their modifiers, evened out
// together so that they add up to the check's share of their whole (the
// last line with a sum takes the cent the parts rounded apart miss), each
// line's sum with its modifiers made of its parts, and the lines' own
// discounts and discount rows.
// `parts`, when given, is what the parts are to add up to instead (the
// subtotal the check's figures print); a rounding cent or two away from the
// share of the whole, the last line with a sum takes the difference.
void shareLines(const std::vector<std::vector<TOrder>*>& lists, int number, int count,
                std::optional<double> parts = std::nullopt);

// Check `number` (from 1) of `count` equal checks: an equal share of each
// of the order's figures in `header` (as the engine left it) and of its
// taxes and fees by label, the last check what the others leave.
CheckFigures equalCheck(const DOrder& header, const std::map<QString, double>& taxes,
                        const std::map<QString, double>& fees, int number, int count);

// Whether the engine's label names a tax or fee included in the price.
bool isIncludedLabel(const QString& label);

// The checks of a split by seats, from one calculation of the whole order
// by seat: each check has its seat's lines as the order's calculation left
// them (the order discount's share on them included), an equal part of the
// shared lines (seat "center" and any seat beyond the count), and, by its
// seat's prices, its part of the order-level fees, taxes on fees and
// charges. `header` is the order's; `lines` its flat lines (modifiers as
// lines of their own). `args` gives the calculation's switches; its lists
// are set here.
QCoro::Task<std::vector<CheckFigures>> seatChecks(OrderMath& math, DOrder header, std::vector<TOrder> lines,
                                                  int count, OrderCalcArgs args = {});

// The lines (main lines by id, with the part of each they hold) that a cash
// discount of check `number` (from 1) of `count` checks by seats is taken
// off: its seat's lines, or those that `checkOfLine` puts on it, whole; only
// when it has none, its equal part of the lines the checks share (seat
// "center", or a seat that is none of the checks').
std::map<QString, double> linesOfCheck(const std::vector<TOrder>& lines, int number, int count,
                                       const std::map<QString, int>& checkOfLine = {});
// What one of `count` equal checks holds of the order's lines: its equal
// part of every main line.
std::map<QString, double> partsOfEqualCheck(const std::vector<TOrder>& lines, int count);
// The lines `check` holds: a check by seats or of lines its own, an equal
// check its part of every line; none for any other split.
std::optional<std::map<QString, double>> linesOfCheck(const std::vector<TOrder>& lines, const SplitCheck& check);

// Notes on `header` the cash discounts the order's payments took
// (`cashDiscountGiven`) and, of them, those taken on checks of a split, with
// the lines each check holds (`cashDiscountsOnLines`), so that the taxes and
// fees added to those lines stay those of the price before the discount, as
// the check's paper prints them: a cash discount row belongs to the check
// its payment's label names. `checkOfLine` is the checks of lines the
// operator made, when the order has them.
void noteCashDiscountsGiven(const AOrder& order, DOrder& header, const std::map<QString, int>& checkOfLine = {});

}  // namespace SplitShares
