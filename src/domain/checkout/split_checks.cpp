#include "domain/checkout/split_checks.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/json/json.h"
#include "core/money/decimal_extension.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/order_math.h"
#include "domain/order/seat_tabs.h"
#include "domain/order/split_figures.h"

namespace {

const QString kSplitCenterSeat = QStringLiteral("center");

double rSplitChecks(double amount) {
  return DecimalExtension::correct(amount);
}

QString checkName(int n, int count) {
  return QStringLiteral("Check %1 of %2").arg(n).arg(count);
}

QString withoutCountSplitChecks(const QString& name) {
  return name.left(name.size() - 2).trimmed();
}

// The label's text form cut at its first ";"; empty for an empty label.
QString labelledCheck(const SplitLabel& label) {
  const QString text = label.textForm();
  return text.left(text.indexOf(QLatin1Char(';')));
}

bool namesCheck(const TOrderPriceType& payment, int n) {
  return payment.label && payment.label->contains(SplitCheck::currentNumberSearchText(QString::number(n)));
}

// A line with its modifiers at their prices: what a seat's share weighs.
double lineSum(const TOrder& line) {
  double sum = rSplitChecks(line.price * line.quantity);
  for (const TOrder& modifier : line.modifiers) sum = rSplitChecks(sum + rSplitChecks(modifier.price * modifier.quantity));
  return sum;
}

double sumOf(const std::vector<TOrder>& lines) {
  double sum = 0;
  for (const TOrder& line : lines) sum = rSplitChecks(sum + lineSum(line));
  return sum;
}

std::vector<TOrder> copies(const std::vector<TOrder>& lines) {
  std::vector<TOrder> made;
  made.reserve(lines.size());
  for (const TOrder& line : lines) {
    TOrder copy = line;
    made.push_back(std::move(copy));
  }
  return made;
}

DOrder blankHeader() {
  DOrder header = DOrder::empty();
  // The totals calculation works out a cash discount only for a header
  // whose incoming total is not 0.
  header.totalsum = 1;
  return header;
}

// A check's lines at the card price and at the cash price. `card` and
// `cash` are its headers with the discount it takes, `cashPaid` and
// `otherPaid` what its payments paid in cash and otherwise; `args` gives the
// calculation's switches.
struct CheckPrices {
  DOrder card;
  DOrder cash;
  std::map<QString, double> taxes;
  std::map<QString, double> fees;
  double cashPaymentFee = 0;
};

QCoro::Task<CheckPrices> priceCheck(OrderMath& math, DOrder card, DOrder cash, std::vector<TOrder> lines,
                                    OrderMath::CalcArgs args, double cashPaid, double otherPaid) {
  CheckPrices prices;
  std::vector<TOrder> cardLines = copies(lines);
  args.tOrders = &cardLines;
  args.allCashFromClient = cashPaid;
  const CalculateOrderModel cardPrice = co_await math.calc(card, args);
  const double e = rSplitChecks(card.totalsum + cardPrice.paymentFeeCashShare);
  const double f = cardPrice.paymentFeeSum;
  const double feeCovered = e - f != 0 ? rSplitChecks(otherPaid / (e - f) * f) : 0;
  const double cashToCome = rSplitChecks(e - otherPaid - rSplitChecks(f - feeCovered));
  std::vector<TOrder> cashLines = copies(lines);
  args.tOrders = &cashLines;
  args.calcCashDiscount = true;
  args.applyCashDiscount = true;
  args.allCashFromClient = cashToCome;
  const CalculateOrderModel cashPrice = co_await math.calc(cash, args);
  prices.card = std::move(card);
  prices.cash = std::move(cash);
  prices.taxes = cardPrice.includedTaxes;
  prices.fees = cardPrice.includedFees;
  prices.cashPaymentFee = cashPrice.paymentFeeSum;
  co_return prices;
}

// The order's cash figure before any payment, as the checkout works it out
// for the whole order: what the checks' cash figures are to add up to
// whatever is paid later, so that the cent their rounding leaves falls on
// the same check before and after a payment. `header` is the order's,
// `discount` its own discount without what cash payments took, `lines` its
// flat lines.
QCoro::Task<double> unpaidOrderCash(OrderMath& math, DOrder header, double discount, std::vector<TOrder> lines,
                                    std::optional<RTableDetail> autoGratuity) {
  header.discountamount = discount;
  header.cashDiscountGiven = 0;
  header.cashDiscountApplied = 0;
  header.cashDiscountsOnLines.clear();
  std::vector<TOrder> nested = SeatTabs::inTabOrder(NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(lines));
  OrderMath::CalcArgs args;
  args.tOrders = &nested;
  args.calcCashDiscount = true;
  args.autogratuityDetails = autoGratuity;
  const CalculateOrderModel cardPrice = co_await math.calc(header, args);
  co_return co_await CheckoutFunctions::cashPricedTotal(math, header, cardPrice, lines, 0, 0, autoGratuity);
}

// With a fixed auto-gratuity the calculation adds the whole amount to every
// seat; it is shared by subtotal instead.
void spreadFixedGratuity(SplitChecks& checks, const std::optional<RTableDetail>& detail, double& orderCard,
                         double& orderCash) {
  if (!detail) return;
  const Json value = json::parseOrNull(detail->key_value);
  if (!value.is_object() || json::text(value, "isPercent") != QStringLiteral("false")) return;
  const double amount = json::toDouble(json::text(value, "value"));
  double subtotals = 0;
  for (const auto& [name, check] : checks) subtotals = rSplitChecks(subtotals + check.subtotal);
  for (auto& [name, check] : checks) {
    const double share = subtotals != 0 ? rSplitChecks(check.subtotal / subtotals * amount) : rSplitChecks(amount / checks.size());
    for (double* field : {&check.total, &check.cardTotal, &check.cashTotal, &check.remaining}) {
      *field = rSplitChecks(rSplitChecks(*field - amount) + share);
    }
    orderCard = rSplitChecks(rSplitChecks(orderCard + amount) - share);
    orderCash = rSplitChecks(rSplitChecks(orderCash + amount) - share);
  }
}

void spreadRoundingDifference(SplitChecks& checks, double cash, double card, int filled) {
  // Only what rounding leaves is handed out: a larger difference comes from
  // what the payments took (a check paid by card gives no cash discount),
  // and a check's figures stay as they were made.
  const double residue = 0.01 * std::max(filled, 1) + 1e-9;
  if (std::abs(cash) > residue) cash = 0;
  if (std::abs(card) > residue) card = 0;
  if (cash == 0 && card == 0) return;
  if (filled > 0 && (cash / filled > 0.01 || card / filled > 0.01)) {
    auto spread = [&](double& left, const std::function<void(SplitCheck&, double)>& apply) {
      if (left == 0) return;
      std::vector<SplitCheck*> open;
      for (auto& [name, check] : checks) {
        if (check.remaining > 0) open.push_back(&check);
      }
      for (size_t i = 0; i < open.size(); ++i) {
        const double share = i + 1 == open.size() ? left : rSplitChecks(left / filled);
        apply(*open[i], share);
        left = rSplitChecks(left - share);
      }
    };
    spread(cash, [](SplitCheck& check, double share) { check.cashTotal = rSplitChecks(check.cashTotal + share); });
    spread(card, [](SplitCheck& check, double share) {
      for (double* field : {&check.total, &check.cardTotal, &check.remaining, &check.subtotal})
        *field = rSplitChecks(*field + share);
    });
    return;
  }
  SplitCheck& last = checks.last();
  last.cashTotal += cash;
  for (double* field : {&last.total, &last.cardTotal, &last.remaining, &last.subtotal})
    *field = rSplitChecks(*field + card);
}

}  // namespace

QCoro::Task<SplitChecks> NewOrderCheckoutBlocInterface::splitBySeats(OrderMath& math, SplitInputs in) {
  SplitChecks checks;
  const int count = in.count;
  if (count <= 0) co_return checks;
  double discountLeft = in.orderDiscount.value_or(0);
  const std::vector<TOrder> orderLines = in.lines;
  for (TOrder& line : in.lines) {
    line.discountsum = 0;
    if (line.label == kSplitCenterSeat && line.discountamount != 0)
      line.discountamount = rSplitChecks(line.discountamount / count);
  }
  const std::vector<TOrder> grouped = getTOrdersWithModifiers(in.lines);
  const double allLines = sumOf(grouped);

  std::vector<std::vector<TOrder>> seats(static_cast<size_t>(count));
  int filled = 0;
  for (int n = 1; n <= count; ++n) {
    for (const TOrder& line : grouped) {
      if (line.label == QString::number(n) || line.label == kSplitCenterSeat) seats[n - 1].push_back(line);
    }
    // A shared line is charged its part in each seat, its modifiers with it,
    // the parts adding up to its price as the checks' figures share it: an
    // odd cent goes to the first seat, not to every seat.
    const std::vector<double> equal = SplitShares::equalWeights(count);
    for (TOrder& line : seats[n - 1]) {
      if (line.label != kSplitCenterSeat) continue;
      line.price = SplitShares::shareOf(rSplitChecks(line.price), equal, n);
      for (TOrder& modifier : line.modifiers) modifier.price = SplitShares::shareOf(rSplitChecks(modifier.price), equal, n);
    }
    if (!seats[n - 1].empty() && sumOf(seats[n - 1]) > 0) ++filled;
  }

  // The checks' card figures are the order's own, seat by seat, so that the
  // checks and their papers add up to the order.
  std::vector<CheckFigures> figures;
  if (in.header) {
    OrderCalcArgs byGroup;
    byGroup.calcTax = in.calcTax;
    byGroup.autogratuityDetails = in.autoGratuityDetail;
    byGroup.forceTaxAutoGratuity = in.forceTaxAutoGratuity;
    DOrder header = *in.header;
    header.discountamount = in.orderDiscount.value_or(0);
    figures = co_await SplitShares::seatChecks(math, header, in.lines, count, byGroup);
  }

  double orderCard = in.orderCardTotal;
  // The checks' cash figures are fixed by the order's: they share its cash
  // figure before any payment, whichever check is paid and how.
  double orderCash = in.orderCashTotal;
  if (in.header) {
    orderCash = co_await unpaidOrderCash(math, *in.header, in.orderDiscount.value_or(0), orderLines,
                                         in.autoGratuityDetail);
  }
  // Per check with a cash discount, the cash discounts its payments took.
  std::map<QString, double> cashDiscounted;
  for (int n = 1; n <= count; ++n) {
    std::vector<TOrder>& seatLines = seats[n - 1];
    const QString name = checkName(n, count);
    // Weighed by line sums: a line of three portions carries three times
    // the discount of a single one.
    const double share =
        n == count ? discountLeft
                   : (allLines != 0 ? rSplitChecks(sumOf(seatLines) / allLines * in.orderDiscount.value_or(0)) : 0);
    discountLeft = rSplitChecks(discountLeft - share);

    DOrder card = blankHeader();
    DOrder cash = blankHeader();
    double paymentDiscounts = 0;
    double paid = 0;
    double cashPaid = 0;
    double otherPaid = 0;
    for (const TOrderPriceType& payment : in.paymentRows) {
      if (!namesCheck(payment, n)) continue;
      const std::optional<SplitLabel> label = SplitCheck::encodeLabel(payment.label);
      const auto discount = std::find_if(
          in.discountRows.begin(), in.discountRows.end(),
          [&](const TOrderDiscounts& row) { return payment.discount_id && row.id == *payment.discount_id; });
      if (discount != in.discountRows.end()) paymentDiscounts += discount->discount_amount;
      if (!label || labelledCheck(*label) != name) continue;
      const double sum = payment.sum.value_or(0);
      paid = rSplitChecks(paid + sum);
      if (payment.pricetypeid.value_or(QString()) == in.cashTypeId) {
        cashPaid = rSplitChecks(cashPaid + sum);
      } else {
        otherPaid = rSplitChecks(otherPaid + sum);
      }
    }
    // The order's percent discount is the header's, as the seats' own
    // figures take it: an order can hold it without a row of its own.
    if (in.header) {
      card.discountpercent = cash.discountpercent = in.header->discountpercent;
    } else {
      for (const TOrderDiscounts& row : in.discountRows) {
        if (row.mark_deleted != QStringLiteral("0") || row.t_order_id != QStringLiteral("0") ||
            row.discount_id == QStringLiteral("-1") || row.discount_percent == 0) {
          continue;
        }
        if (row.parentid == QStringLiteral("0")) {
          card.discountpercent = cash.discountpercent = row.discount_percent;
        } else {
          card.discountpercent = rSplitChecks(card.discountpercent - row.discount_percent);
          cash.discountpercent = rSplitChecks(cash.discountpercent - row.discount_percent);
        }
      }
    }

    card.discountamount = rSplitChecks(paymentDiscounts + share);
    cash.discountamount = share;
    OrderMath::CalcArgs calc;
    calc.calcTax = in.calcTax;
    calc.autogratuityDetails = in.autoGratuityDetail;
    calc.forceTaxAutoGratuity = in.forceTaxAutoGratuity;
    const CheckPrices priced = co_await priceCheck(math, card, cash, seatLines, calc, cashPaid, otherPaid);
    // The check's cash figure as it was before any payment, which the
    // rounding cent is worked out on.
    double unpaidCash = priced.cash.totalsum;
    if (paid != 0 || paymentDiscounts != 0) {
      DOrder unpaidCard = card;
      unpaidCard.discountamount = share;
      const CheckPrices before = co_await priceCheck(math, unpaidCard, cash, seatLines, calc, 0, 0);
      unpaidCash = before.cash.totalsum;
    }
    card = priced.card;
    cash = priced.cash;

    SplitCheck check;
    check.name = name;
    check.splitType = QStringLiteral("Seat");
    check.total = check.cardTotal = check.remaining = card.totalsum;
    check.cashTotal = rSplitChecks(cash.totalsum);
    check.priceDifference = cash.cashDiscountSum != 0 ? cash.cashDiscountSum : priced.cashPaymentFee;
    check.subtotal = card.subtotal;
    check.figures = CheckFigures{.subtotal = card.subtotal,
                                 .discount = card.discountsum,
                                 .service = card.servicesum,
                                 .taxes = priced.taxes,
                                 .fees = priced.fees,
                                 .total = card.totalsum};
    if (static_cast<int>(figures.size()) == count) {
      // The seat's part of the order's own figures, which its paper prints
      // too; a cash discount given on the seat's payments stays the seat's own.
      check.figures = figures[n - 1];
      check.total = check.cardTotal = check.remaining = rSplitChecks(figures[n - 1].total - paymentDiscounts);
      check.subtotal = figures[n - 1].subtotal;
    }
    check.paid = paid > 0 ? paid : rSplitChecks(in.unlabelledPayments / count);
    if (cash.cashDiscountSum != 0) cashDiscounted[name] = paymentDiscounts;
    checks.put(check);
    orderCard = rSplitChecks(orderCard - check.cardTotal);
    orderCash = rSplitChecks(orderCash - unpaidCash);
  }
  spreadFixedGratuity(checks, in.autoGratuityDetail, orderCard, orderCash);
  spreadRoundingDifference(checks, orderCash, orderCard, filled);
  // A check's cash discount is all that its cash figure takes off its card
  // figure (the added taxes on the discount too), so that a check paid at
  // its cash figure stores the discount it took and owes nothing more. It is
  // the check's whole one, whatever its cash parts took of it already.
  for (auto& [name, check] : checks) {
    const auto taken = cashDiscounted.find(name);
    if (taken == cashDiscounted.end()) continue;
    check.priceDifference = std::max(0.0, rSplitChecks(check.cardTotal + taken->second - check.cashTotal));
  }
  co_return checks;
}

QCoro::Task<SplitChecks> NewOrderCheckoutBlocInterface::fullSplitChecks(OrderMath& math, SplitInputs in) {
  SplitChecks checks;
  const int count = in.count;
  if (count <= 0) co_return checks;
  DOrder card = in.header.value_or(DOrder::empty());
  card.discountamount = in.orderDiscount.value_or(0);
  for (TOrder& line : in.lines) line.discountsum = 0;
  DOrder cash = DOrder::fromJson(card.toJson());
  std::vector<TOrder> cardLines = getTOrdersWithModifiers(copies(in.lines));
  std::vector<TOrder> cashLines = getTOrdersWithModifiers(copies(in.lines));

  OrderMath::CalcArgs first;
  first.tOrders = &cardLines;
  first.calcTax = in.calcTax;
  first.autogratuityDetails = in.autoGratuityDetail;
  first.forceTaxAutoGratuity = in.forceTaxAutoGratuity;
  const CalculateOrderModel cardPrice = co_await math.calc(card, first);
  OrderMath::CalcArgs second = first;
  second.tOrders = &cashLines;
  second.calcCashDiscount = true;
  second.applyCashDiscount = true;
  const CalculateOrderModel cashPrice = co_await math.calc(cash, second);

  const double cashWhole = rSplitChecks(cash.totalsum - cashPrice.paymentFeeSum);
  // A check's cash discount is all that its cash share takes off its card
  // share, the taxes and fees added on the discount too, so that each
  // check's cash figure and cash discount add up to its card figure, cent
  // for cent; the taxes and fees added to its lines stay those of the card
  // price, as its paper prints them.
  double cardLeft = card.totalsum;
  double cashLeft = cashWhole;
  double unlabelledLeft = in.unlabelledPayments;
  for (int n = 1; n <= count; ++n) {
    const QString name = checkName(n, count);
    const bool last = n == count;
    const double cardShare = last ? cardLeft : rSplitChecks(card.totalsum / count);
    const double cashShare = last ? cashLeft : rSplitChecks(cashWhole / count);
    const double discountShare = cash.cashDiscountSum != 0 ? rSplitChecks(cardShare - cashShare) : 0;
    const double unlabelledShare = last ? unlabelledLeft : rSplitChecks(in.unlabelledPayments / count);
    cardLeft = rSplitChecks(cardLeft - cardShare);
    cashLeft = rSplitChecks(cashLeft - cashShare);
    unlabelledLeft = rSplitChecks(unlabelledLeft - unlabelledShare);

    double cardPaid = 0;
    double adjustments = 0;
    double paid = 0;
    for (const TOrderPriceType& payment : in.paymentRows) {
      if (!namesCheck(payment, n)) continue;
      const std::optional<SplitLabel> label = SplitCheck::encodeLabel(payment.label);
      const double sum = payment.sum.value_or(0);
      if (payment.pricetypeid.value_or(QString()) == in.cardTypeId) cardPaid += sum;
      const QString discountId = payment.discount_id.value_or(QString());
      if (cashPrice.paymentFeeSum != 0 && !in.taxRows.empty()) {
        const auto fee = std::find_if(in.taxRows.begin(), in.taxRows.end(), [&](const TOrderTax& row) {
          return row.id == discountId && row.mark_deleted == QStringLiteral("0");
        });
        if (fee != in.taxRows.end()) adjustments -= fee->fee_amount;
      } else {
        const auto discount = std::find_if(in.discountRows.begin(), in.discountRows.end(),
                                           [&](const TOrderDiscounts& row) { return row.id == discountId; });
        if (discount != in.discountRows.end()) adjustments += discount->discount_amount;
      }
      if (label && labelledCheck(*label) == name) paid = rSplitChecks(paid + sum);
    }
    const double due = rSplitChecks(cardShare - adjustments);
    const double cashExtra =
        cash.cashDiscountSum != 0 && cardPaid != 0 && due != 0 ? rSplitChecks(cardPaid / due * discountShare) : 0;

    SplitCheck check;
    check.name = name;
    check.splitType = QStringLiteral("Split");
    check.total = check.cardTotal = check.remaining = due;
    check.cashTotal = rSplitChecks(cashExtra + cashShare);
    check.priceDifference = discountShare != 0 ? discountShare : rSplitChecks(due - cashShare);
    check.paid = paid > 0 ? rSplitChecks(paid + unlabelledShare) : unlabelledShare;
    check.figures = SplitShares::equalCheck(card, cardPrice.includedTaxes, cardPrice.includedFees, n, count);
    check.subtotal = check.figures->subtotal;
    checks.put(check);
  }

  double paidAll = 0;
  for (const TOrderPriceType& payment : in.paymentRows) paidAll = rSplitChecks(paidAll + payment.sum.value_or(0));
  double cashToCome = 0;
  for (const auto& [name, check] : checks) {
    if (check.cashTotal - check.paid > 0) cashToCome = rSplitChecks(cashToCome + (check.cashTotal - check.paid));
  }
  if (rSplitChecks(paidAll + cashToCome) != rSplitChecks(in.orderCashTotal)) {
    checks.last().cashTotal = rSplitChecks(checks.last().cashTotal + rSplitChecks(in.orderCashTotal - rSplitChecks(paidAll + cashToCome)));
  }
  if (in.checkCardSum) {
    double left = in.orderCardTotal;
    for (const auto& [name, check] : checks) left = rSplitChecks(left - check.cardTotal);
    if (left != 0) {
      SplitCheck& lastCheck = checks.last();
      for (double* field :
           {&lastCheck.total, &lastCheck.cardTotal, &lastCheck.remaining, &lastCheck.subtotal}) {
        *field = rSplitChecks(*field + left);
      }
    }
  }
  co_return checks;
}

std::optional<int> NewOrderCheckoutBlocInterface::spreadPayments(SplitChecks& checks,
                                                                 const std::vector<TOrderPriceType>& payments,
                                                                 bool bySeats, qint64 guestCount) {
  if (checks.empty()) return std::nullopt;
  const int count = checks.size();
  for (auto& [name, check] : checks) {
    double paid = 0;
    for (const TOrderPriceType& payment : payments) {
      const double sum = payment.sum.value_or(0);
      const std::optional<SplitLabel> label = SplitCheck::encodeLabel(payment.label);
      const double equalShare = rSplitChecks(paid + sum / count);
      if (!label) {
        paid = equalShare;
        continue;
      }
      const QString labelled = labelledCheck(*label);
      if (bySeats) {
        if (label->splitType != QStringLiteral("Seat")) {
          paid = equalShare;
        } else if (guestCount < 2 ? labelled == name : withoutCountSplitChecks(labelled) == withoutCountSplitChecks(name)) {
          paid = rSplitChecks(paid + sum);
        }
        continue;
      }
      bool ok = false;
      int labelledCount = label->maxNumber.trimmed().toInt(&ok);
      if (!ok) labelledCount = 1;
      if (labelledCount != count) {
        paid = equalShare;
      } else if (guestCount > 1 && label->splitType == QStringLiteral("Seat")) {
        if (withoutCountSplitChecks(labelled) == withoutCountSplitChecks(name)) paid = rSplitChecks(paid + sum);
      } else if (labelled == name) {
        paid = rSplitChecks(paid + sum);
      }
    }
    check.paid = paid;
    check.remaining = rSplitChecks(check.total - paid);
    check.total = rSplitChecks(check.total - paid);
    check.cardTotal = rSplitChecks(check.cardTotal - paid);
    check.cashTotal = rSplitChecks(check.cashTotal - paid);
    // Paid in full in cash: what the card price would still ask is no debt
    // of anyone, so it is not handed to another check.
    const bool paidAtCardPrice = check.remaining <= 0;
    if (check.cashTotal == 0) check.remaining = check.total = check.cardTotal = 0;
    // Paid in full at the card price: no cash is to come, so neither a
    // change nor a cash discount is left on this check.
    if (paidAtCardPrice) {
      check.cashTotal = 0;
      check.priceDifference = 0;
    }
  }

  double paidAll = 0;
  double spread = 0;
  for (const TOrderPriceType& payment : payments) paidAll = rSplitChecks(paidAll + payment.sum.value_or(0));
  for (const auto& [name, check] : checks) spread = rSplitChecks(spread + check.paid);
  if (paidAll != spread) {
    const double w = rSplitChecks(paidAll - spread);
    SplitCheck& last = checks.last();
    last.paid = rSplitChecks(last.paid + w);
    for (double* field : {&last.remaining, &last.total, &last.cardTotal, &last.cashTotal})
      *field = rSplitChecks(*field - w);
  }
  for (int i = 0; i < count; ++i) {
    if (checks.at(i).remaining > 0) return i;
  }
  return std::nullopt;
}

void NewOrderCheckoutBlocInterface::labelByCheckOfLine(std::vector<TOrder>& lines,
                                                       const std::map<QString, int>& checkOfLine) {
  for (TOrder& line : lines) {
    const auto check = checkOfLine.find(line.parentid == QLatin1String("0") ? line.id : line.parentid);
    if (check != checkOfLine.end()) line.label = QString::number(check->second);
  }
}

void NewOrderCheckoutBlocInterface::labelShownByCheckOfLine(std::vector<TOrder>& shown,
                                                            const std::map<QString, int>& checkOfLine) {
  const auto relabel = [&](TOrder& line, const QString& owner) {
    const auto check = checkOfLine.find(owner);
    if (check != checkOfLine.end()) line.label = QString::number(check->second);
  };
  for (TOrder& line : shown) {
    relabel(line, line.id);
    for (TOrder& modifier : line.modifiers) relabel(modifier, line.id);
  }
}
