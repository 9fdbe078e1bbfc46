/*
 * Divides an order's totals, discounts, taxes, fees and lines over the checks of a split, so that
 * the checks sum back to the order. The one rule underneath is shareOf: each check but the last is
 * rounded, and the last takes what is left. Equal splits apply it directly to the header's
 * figures, while splits by seats first have the order calculated in groups and then spread what no
 * group accounts for. The remaining functions work out which lines a check holds, and use that to
 * tie cash discounts in the header to lines.
 */
#include "domain/order/split_figures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/money/decimal_extension.h"
#include "domain/order/line_list_operations.h"

namespace {

// Applied after single steps of a sum, not just at its end, so that binary floating-point residue
// does not build up and the comparisons with 0 below hold.
double rSplitFigures(double amount) {
  return DecimalExtension::correct(amount);
}

// Sums what comes on top of the prices. Included labels are skipped because their amounts are
// already inside the line prices, and adding them would charge them twice.
double addedOf(const std::map<QString, double>& byLabel) {
  double sum = 0;
  for (const auto& [label, amount] : byLabel) {
    if (!SplitShares::isIncludedLabel(label)) sum = rSplitFigures(sum + rSplitFigures(amount));
  }
  return sum;
}

// For each label of the order, what its groups leave of it: the order-level part.
std::map<QString, double> restOf(const std::map<QString, double>& order,
                                 const std::vector<GroupFigures>& groups,
                                 std::map<QString, double> GroupFigures::*field) {
  // The order's labels decide the result: a label that appears in a group alone is dropped, and
  // one fully covered by the groups stays with 0. Callers iterate over these keys, so the zero
  // entries are needed.
  std::map<QString, double> rest;
  for (const auto& [label, amount] : order) {
    double left = rSplitFigures(amount);
    for (const GroupFigures& group : groups) {
      const auto it = (group.*field).find(label);
      if (it != (group.*field).end()) left = rSplitFigures(left - rSplitFigures(it->second));
    }
    rest[label] = left;
  }
  return rest;
}

}  // namespace

// With cents, 10.00 over three equal checks gives 3.33, 3.33 and 10.00 - 3.33 - 3.33 = 3.34. The
// last share depends on the others being computed the same way, so all checks of a split must be
// asked with the same amount and weights.
double SplitShares::shareOf(double amount, const std::vector<double>& weights, int number) {
  const int count = static_cast<int>(weights.size());
  if (number < 1 || number > count) return 0;
  double whole = 0;
  for (const double weight : weights) whole += weight;
  const auto part = [&](int n) {
    // Weights that sum to 0 cannot be divided by, so the parts fall back to equal ones.
    const double weight = whole != 0 ? weights[n - 1] / whole : 1.0 / count;
    return rSplitFigures(amount * weight);
  };
  if (number < count) return part(number);
  double left = amount;
  for (int n = 1; n < count; ++n) left = rSplitFigures(left - part(n));
  return rSplitFigures(left);
}

// A negative count gives an empty list, for which shareOf returns 0 whatever the number.
std::vector<double> SplitShares::equalWeights(int count) {
  return std::vector<double>(static_cast<size_t>(std::max(count, 0)), 1.0);
}

void SplitShares::shareLines(const std::vector<std::vector<TOrder>*>& lists, int number, int count,
                             std::optional<double> parts) {
  const std::vector<double> equal = equalWeights(count);
  // These point into the callers' vectors, so no line or modifier may be added or removed until
  // the evening out below is done.
  std::vector<double*> sums;
  for (std::vector<TOrder>* lines : lists) {
    for (TOrder& line : *lines) {
      sums.push_back(&line.sum);
      for (TOrder& modifier : line.modifiers) sums.push_back(&modifier.sum);
      // Discounts are shared one by one and, unlike the sums, are not evened out against a common
      // whole.
      line.discountamount = shareOf(rSplitFigures(line.discountamount), equal, number);
      line.discountAmountWithModifiers = shareOf(rSplitFigures(line.discountAmountWithModifiers), equal, number);
      if (!line.t_order_discount) continue;
      for (TOrderDiscounts& discount : *line.t_order_discount)
        discount.discount_amount = shareOf(rSplitFigures(discount.discount_amount), equal, number);
    }
  }
  double whole = 0;
  double shared = 0;
  double* last = nullptr;
  for (double* sum : sums) {
    // The whole is collected from the original sum before the next statement replaces it with the
    // check's part.
    whole = rSplitFigures(whole + rSplitFigures(*sum));
    // Chosen by the sum before sharing, so the correction lands on a line that had a price and not
    // on a free one.
    if (rSplitFigures(*sum) != 0) last = sum;
    *sum = shareOf(rSplitFigures(*sum), equal, number);
    shared = rSplitFigures(shared + *sum);
  }
  // Each part rounded apart may miss the check's share of the whole by a
  // cent: the last line that has a sum evens it out.
  double wanted = shareOf(whole, equal, number);
  // The given target is accepted only within one cent per check, 0.03 for three checks; the 1e-9
  // absorbs floating-point error at the limit. A target further off is ignored, and the share of
  // the whole stands.
  if (parts && std::abs(rSplitFigures(*parts - wanted)) <= 0.01 * std::max(count, 1) + 1e-9) wanted = *parts;
  // Three lines of 1.00 on check 1 of 3 become 0.33 each, 0.99 together, while the check is due
  // 1.00, so the last line becomes 0.34. On check 3 they are 0.34 each, 1.02 together, and the
  // last drops to 0.32. When all sums are 0 there is nothing to correct.
  if (last) *last = rSplitFigures(*last + wanted - shared);
  // A line's sum with its modifiers is what its shared parts make.
  for (std::vector<TOrder>* lines : lists) {
    for (TOrder& line : *lines) {
      // Rebuilt after the correction, because the cent may have gone to a modifier or to the line
      // itself.
      line.sumWithModifiers = line.sum;
      for (const TOrder& modifier : line.modifiers) line.sumWithModifiers = rSplitFigures(line.sumWithModifiers + modifier.sum);
    }
  }
}

CheckFigures SplitShares::equalCheck(const DOrder& header, const std::map<QString, double>& taxes,
                                     const std::map<QString, double>& fees, int number, int count) {
  const std::vector<double> equal = equalWeights(count);
  const auto share = [&](double amount) { return shareOf(rSplitFigures(amount), equal, number); };
  CheckFigures check;
  check.discount = share(header.discountsum);
  check.service = share(header.servicesum);
  for (const auto& [label, amount] : taxes) check.taxes[label] = share(amount);
  for (const auto& [label, amount] : fees) check.fees[label] = share(amount);
  // Whatever part of the total is not explained by subtotal, discount, service and added taxes and
  // fees.
  check.orderCharges = share(header.totalsum - (header.subtotal - header.discountsum + header.servicesum) -
                             addedOf(taxes) - addedOf(fees));
  // Must be set, like the shares above, before the subtotal is derived from it. For a subtotal of
  // 11.00, a discount of 1.00 and a total of 10.00 over three checks, check 1 has total 3.33 and
  // discount 0.33, hence subtotal 3.66. Sharing 11.00 directly would give 3.67, which does not add
  // up to 3.33.
  check.total = share(header.totalsum);
  // Each share is rounded apart: the subtotal is what the check's total
  // leaves once its discount is given back and its charges taken off, so
  // that the check's figures add up as shown, and the checks' subtotals
  // still make the order's.
  check.subtotal = rSplitFigures(rSplitFigures(check.total + check.discount) - check.service -
                                 addedOf(check.taxes) - addedOf(check.fees) - check.orderCharges);
  return check;
}

bool SplitShares::isIncludedLabel(const QString& label) {
  return label.startsWith(QLatin1String("Included: "));
}

// Runs one calculation for the whole order and builds each check from three layers: its seat's own
// figures, an equal part of the shared group's, and a weighted part of what no group holds. The
// result is empty when there are no checks or the calculation does not return one set of figures
// per group.
QCoro::Task<std::vector<CheckFigures>> SplitShares::seatChecks(OrderMath& math, DOrder header,
                                                               std::vector<TOrder> lines, int count,
                                                               OrderCalcArgs args) {
  std::vector<CheckFigures> checks;
  if (count <= 0) co_return checks;
  // The first group is what the seats share, then the seats in their order,
  // so that the last seat's last line takes the discount's remainder.
  SeatGroups groups;
  // Index 0 is the shared group, so seat n sits at index n; the lookup by seat below relies on
  // this.
  groups.emplace_back(QStringLiteral("center"), std::vector<TOrder>{});
  for (int n = 1; n <= count; ++n) groups.emplace_back(QString::number(n), std::vector<TOrder>{});
  for (TOrder& line : NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(lines)) {
    bool ok = false;
    const int seat = line.label.toInt(&ok);
    // A label that is not a number, or a seat outside 1 to count, goes to the shared group: with
    // three checks, both "center" and "5" end there.
    auto& group = ok && seat >= 1 && seat <= count ? groups[seat].second : groups.front().second;
    group.push_back(std::move(line));
  }
  args.tOrders = nullptr;
  // The calculation reads the groups through this pointer, so they stay in this coroutine's frame
  // until the await has finished.
  args.tOrdersWithGuests = &groups;
  args.figuresByGroup = true;
  const CalculateOrderModel model = co_await math.calc(header, args);
  const std::vector<GroupFigures>& g = model.groupFigures;
  if (g.size() != groups.size()) co_return checks;
  const GroupFigures& shared = g.front();
  const std::vector<GroupFigures> seats(g.begin() + 1, g.end());
  const std::vector<double> equal = equalWeights(count);

  // The order's own discount (its percent and amount, wherever the
  // calculation put it) is shared by what it is worked out on, each check's
  // subtotal less its lines' own discounts, so that a check's discount is
  // its own subtotal's and the checks' discounts make the order's.
  double orderDiscount = rSplitFigures(header.discountsum);
  double serviceRest = rSplitFigures(header.servicesum);
  for (const GroupFigures& group : g) {
    // Taking off the groups' line discounts leaves the part that belongs to the order as a whole;
    // service is treated likewise.
    orderDiscount = rSplitFigures(orderDiscount - group.lineDiscount);
    serviceRest = rSplitFigures(serviceRest - group.service);
  }
  const std::map<QString, double> taxRest = restOf(model.includedTaxes, g, &GroupFigures::taxes);
  const std::map<QString, double> feeRest = restOf(model.includedFees, g, &GroupFigures::fees);
  const double charges =
      rSplitFigures(header.totalsum - (header.subtotal - header.discountsum + header.servicesum) -
                    addedOf(model.includedTaxes) - addedOf(model.includedFees));

  std::vector<double> weights;
  std::vector<double> lineDiscounts;
  std::vector<double> discountBases;
  for (int n = 1; n <= count; ++n) {
    // Seats of 30.00 and 10.00 with 10.00 shared weigh 35.00 and 15.00. Without line discounts, an
    // order discount of 5.00 then splits into 3.50 and 1.50.
    weights.push_back(rSplitFigures(seats[n - 1].subtotal + shareOf(shared.subtotal, equal, n)));
    lineDiscounts.push_back(rSplitFigures(seats[n - 1].lineDiscount + shareOf(shared.lineDiscount, equal, n)));
    // Held at 0 so that a check whose line discounts exceed its subtotal does not get a negative
    // share of the order discount.
    discountBases.push_back(std::max(0.0, rSplitFigures(weights.back() - lineDiscounts.back())));
  }

  for (int n = 1; n <= count; ++n) {
    const GroupFigures& own = seats[n - 1];
    CheckFigures check;
    check.subtotal = weights[n - 1];
    check.discount = rSplitFigures(lineDiscounts[n - 1] + shareOf(orderDiscount, discountBases, n));
    check.service =
        rSplitFigures(own.service + shareOf(shared.service, equal, n) + shareOf(serviceRest, weights, n));
    // Builds one check's taxes or fees, chosen by the member pointer. The keys of the rest map
    // drive the loop, and labels that come to 0 for this check are left out.
    const auto labelled = [&](std::map<QString, double> GroupFigures::*field,
                              const std::map<QString, double>& rest) {
      std::map<QString, double> byLabel;
      for (const auto& [label, left] : rest) {
        const auto mine = (own.*field).find(label);
        const auto theirs = (shared.*field).find(label);
        const double amount =
            (mine != (own.*field).end() ? rSplitFigures(mine->second) : 0) +
            shareOf(theirs != (shared.*field).end() ? rSplitFigures(theirs->second) : 0, equal, n) +
            shareOf(left, weights, n);
        if (rSplitFigures(amount) != 0) byLabel[label] = rSplitFigures(amount);
      }
      return byLabel;
    };
    check.taxes = labelled(&GroupFigures::taxes, taxRest);
    check.fees = labelled(&GroupFigures::fees, feeRest);
    check.orderCharges = shareOf(charges, weights, n);
    // Here the total follows from the figures, the reverse of equalCheck, where the subtotal is
    // derived from the total.
    check.total = rSplitFigures(check.subtotal - check.discount + check.service + addedOf(check.taxes) +
                                addedOf(check.fees) + check.orderCharges);
    checks.push_back(std::move(check));
  }
  co_return checks;
}

// With two checks, line A on seat 1 and line B on "center", check 1 gets A whole and check 2,
// having no line of its own, gets half of B.
std::map<QString, double> SplitShares::linesOfCheck(const std::vector<TOrder>& lines, int number, int count,
                                                    const std::map<QString, int>& checkOfLine) {
  std::map<QString, double> parts;
  std::map<QString, double> sharedParts;
  if (count <= 0 || number < 1 || number > count) return parts;
  for (const TOrder& line : lines) {
    // A parent id other than "0" or empty marks a modifier; it gets no entry of its own.
    if (line.parentid != QLatin1String("0") && !line.parentid.isEmpty()) continue;
    int seat = 0;
    // The operator's placement wins over the seat stored on the line.
    const auto put = checkOfLine.find(line.id);
    if (put != checkOfLine.end()) {
      seat = put->second;
    } else {
      bool ok = false;
      seat = line.label.toInt(&ok);
      if (!ok) seat = 0;
    }
    const bool shared = seat < 1 || seat > count;
    if (shared) {
      sharedParts[line.id] = 1.0 / count;
    } else if (seat == number) {
      parts[line.id] = 1;
    }
  }
  // A cash discount on a shared line would lower the other checks' parts of
  // it too: the check's own lines carry it, the shared ones only when it has
  // none. Added and included taxes follow the prices, so the check's lines
  // still come to its cash figure.
  return parts.empty() ? sharedParts : parts;
}

std::map<QString, double> SplitShares::partsOfEqualCheck(const std::vector<TOrder>& lines, int count) {
  std::map<QString, double> parts;
  if (count <= 0) return parts;
  for (const TOrder& line : lines) {
    if (line.parentid != QLatin1String("0") && !line.parentid.isEmpty()) continue;
    parts[line.id] = 1.0 / count;
  }
  return parts;
}

// No value means the check's type or name does not fit a split, whereas an empty map means a valid
// check without lines.
std::optional<std::map<QString, double>> SplitShares::linesOfCheck(const std::vector<TOrder>& lines,
                                                                   const SplitCheck& check) {
  const bool seat = check.splitType == QLatin1String("Seat");
  if (!seat && check.splitType != QLatin1String("Split")) return std::nullopt;
  const int count = NewOrderCheckoutBlocInterface::extractMaxNumber(check.name);
  const int number = NewOrderCheckoutBlocInterface::extractCurrentNumber(check.name).toInt();
  if (count < 1 || number < 1 || number > count) return std::nullopt;
  if (!seat) return partsOfEqualCheck(lines, count);
  return linesOfCheck(lines, number, count, check.checkOfLine);
}

// A row counts towards a check when it is a live cash discount, a payment refers to it and that
// payment's label can be read; otherwise it is passed over and the rest go on.
void SplitShares::noteCashDiscountsGiven(const AOrder& order, DOrder& header,
                                         const std::map<QString, int>& checkOfLine) {
  header.cashDiscountGiven = order.cashDiscountGiven();
  // Cleared first so that a repeated call does not list the same discounts twice.
  header.cashDiscountsOnLines.clear();
  // The label of the payment that took a cash discount row, or, for a row
  // that gives one back, the row it gives back.
  const auto labelOf = [&](const TOrderDiscounts& row) -> std::optional<SplitLabel> {
    // The row's own id is tried before its parent's, and the first payment found decides, even if
    // its label is empty.
    for (const QString& id : {row.id, row.parentid}) {
      if (id.isEmpty() || id == QLatin1String("0")) continue;
      for (const TOrderPriceType& payment : order.tOrderPriceTypes) {
        if (payment.discount_id != id) continue;
        try {
          return SplitCheck::encodeLabel(payment.label);
        } catch (const std::invalid_argument&) {
          // A malformed label costs this row its link to a check, but does not stop the whole
          // calculation.
          return std::nullopt;
        }
      }
    }
    return std::nullopt;
  };
  for (const TOrderDiscounts& row : order.tOrderDiscounts) {
    if (row.discount_id != QLatin1String("-1") || row.mark_deleted == QLatin1String("1")) continue;
    const std::optional<SplitLabel> label = labelOf(row);
    if (!label) continue;
    const bool seat = label->splitType == QLatin1String("Seat");
    if (!seat && label->splitType != QLatin1String("Split")) continue;
    bool ok = false;
    const int number = label->currentNumber.toInt(&ok);
    // The flag is reused, so both numbers must parse. A count of 0 gets through here but yields no
    // parts and is skipped below.
    const int count = ok ? label->maxNumber.toInt(&ok) : 0;
    if (!ok) continue;
    std::map<QString, double> parts = seat ? linesOfCheck(order.tOrders, number, count, checkOfLine)
                                           : partsOfEqualCheck(order.tOrders, count);
    if (parts.empty()) continue;
    // The amount keeps its sign, so a row with the opposite sign offsets the one it gives back.
    header.cashDiscountsOnLines.push_back(
        LinesCashDiscount{.amount = DecimalExtension::correct(row.discount_amount), .partOfLine = std::move(parts)});
  }
}
