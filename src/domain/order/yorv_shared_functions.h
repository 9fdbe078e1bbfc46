#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <vector>

#include "core/formats/venue_date_time_format.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "data/models/s_types_payment.h"

struct NewOrderCheckoutState;

// The money and payment-row operations the Dravon screens share: the
// register, its checkout and the order list's detail reach them here, so
// none of them links another's feature. Amounts are rounded with the
// terminal's money rounding at the configured digits.
namespace YorvSharedFunctions {

// A line's discount with its modifiers' discounts: each percent taken of
// price times quantity and rounded once, the discount amounts added.
double calculateTotalDiscount(const TOrder& line);
// The line or one of its modifiers carries a discount amount or percent.
bool isDiscounted(const TOrder& line);
// The tax of one seat tab's lines and their modifiers; 0 for a tab the
// map does not hold.
double calculateTotalTax(const std::map<int, std::vector<TOrder>>& linesBySeat, int seatIndex);
// What is still due; the pay screen takes off what was paid itself.
double getBalanceDue(const NewOrderCheckoutState& state);
// Sorts in place by time, oldest first. A row without a time counts as
// `now`, read once by the caller, so the order does not shift with the
// moment each comparison is made.
std::vector<TOrderPriceType>& sortTransactionsList(std::vector<TOrderPriceType>& rows, const QDateTime& now);
// A voided payment: a negative sum (a negative zero too, not a NaN) whose
// note is not the text "null"; a row without a note passes.
bool getIsTransactionVoided(const TOrderPriceType& row);

// The lines' own discounts as the order engine took them off in its last
// calculation; the totals column shows them apart from the order discount.
double lineDiscountSum(const DOrder& header);

// The texts of one past-payment row.
struct PastPayment {
  QString time;      // the locale's hour and minute ("jm")
  QString date;      // the venue's date pattern
  QString typeName;  // empty for a type the list does not hold
  QString amount;
  QString mark;  // "PAYMENT", or "VOIDED"
  bool voided = false;
};
// The name of the row's payment type; empty when the list has none of its id.
QString paymentTypeName(const TOrderPriceType& row, const std::vector<STypesPayment>& types);
PastPayment pastPayment(const TOrderPriceType& row, const std::vector<STypesPayment>& types, bool voided,
                        const VenueDateTimeFormat& format, const QString& locale, const QDateTime& now,
                        const std::function<QString(double)>& formatPrice);

}  // namespace YorvSharedFunctions
