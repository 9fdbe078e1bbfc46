#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"

class GetLocalSettings;
class OrderMath;
struct CalculateOrderModel;

namespace CheckoutUtils {

// The built-in "interface.checkout" section: {"quick_cash_nominal": "1,5,10,20,50,100"}.
std::map<QString, QString> checkoutDefaultSettings();

}  // namespace CheckoutUtils

namespace CheckoutFunctions {

// What is still to come in cash once `otherPaid` has been paid otherwise,
// with the share of the fee and of the cash discount that payment covered.
struct CashShare {
  double cashDue = 0;
  double cashDiscountPaid = 0;
  double totalCash = 0;
};
// `total` and the fee figures of the card-price calculation; `discountGiven`
// the cash discounts already granted.
CashShare cashShare(double total, double feeLeftOut, double fee, double cashDiscount, double discountGiven,
                    double otherPaid);

// The order's total at the cash price once its payments are counted: the
// cash discounts already given stay given, what was paid otherwise takes
// its share of the fee and of the cash discount. `card` is the header as the
// card-price calculation (with its cash discount worked out) left it, with
// that calculation's result; `lines` the order's stored lines;
// `discountGiven` the cash discounts its rows hold.
QCoro::Task<double> cashPricedTotal(OrderMath& math, const DOrder& card, const CalculateOrderModel& cardPrice,
                                    const std::vector<TOrder>& lines, double discountGiven, double otherPaid,
                                    std::optional<RTableDetail> autogratuity);

// What an order still owes by card and in cash, as the checkout shows it:
// its totals at each price less what its payments paid.
struct Owed {
  double card = 0;
  double cash = 0;
};
QCoro::Task<Owed> owed(OrderMath& math, AOrder order, QString cashTypeId, std::optional<RTableDetail> autogratuity);

// The quick-cash amounts for a cash amount still due, ascending, without
// duplicates: the next whole amount and what the banknotes of
// "quick_cash_nominal" reach at or above it. A nominal that is not a whole
// number above 0 is skipped and logged. Throws when the settings row is not
// a JSON object with a "quick_cash_nominal" text.
QCoro::Task<std::vector<double>> getQuickCashList(GetLocalSettings& settings, double amount);

// The same over a nominal text as written in the setting.
std::vector<double> quickCashFor(const QString& nominals, double amount);

// The banknote amounts a guest is likely to hand over for `amount`, as the
// pay-full-amount tab lists them: the amount itself, the next whole amount
// at or above it, and what each note (alone or topped up with smaller ones)
// reaches; ascending, without duplicates. Throws std::invalid_argument when
// the setting is present without a "quick_cash_nominal" text, or a nominal
// is not a whole number.
QCoro::Task<std::vector<double>> getQuickCashListTest(GetLocalSettings& settings, double amount);
std::vector<double> quickCashTestFor(const QString& nominals, double amount);

}  // namespace CheckoutFunctions
