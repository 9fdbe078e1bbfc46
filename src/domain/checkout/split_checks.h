#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "domain/checkout/new_order_checkout_state.h"

class OrderMath;

// What both splits are built from: the order as the checkout holds it.
struct SplitInputs {
  std::optional<double> orderDiscount;  // the header's amount less the cash discounts; none when 0
  bool forceTaxAutoGratuity = false;
  int count = 0;
  std::optional<RTableDetail> autoGratuityDetail;
  bool calcTax = true;
  std::vector<TOrderDiscounts> discountRows;
  double unlabelledPayments = 0;
  double orderCashTotal = 0;
  double orderCardTotal = 0;
  std::vector<TOrderPriceType> paymentRows;
  std::vector<TOrder> lines;  // flat copies; the split changes only these
  std::vector<TOrderTax> taxRows;
  std::optional<DOrder> header;  // a copy of the order's header
  QString cashTypeId;
  QString cardTypeId;
  bool checkCardSum = true;
};

namespace NewOrderCheckoutBlocInterface {

// One check per seat; the lines of the shared seat "center" are divided
// over all seats, and the order discount is shared by the seats' line sums.
QCoro::Task<SplitChecks> splitBySeats(OrderMath& math, SplitInputs in);
// `count` equal checks of the order's card and cash totals.
QCoro::Task<SplitChecks> fullSplitChecks(OrderMath& math, SplitInputs in);

// Recomputes every check's paid amount from all payment rows: a row without
// a label is shared equally, a labelled one lands on the check it names.
// The index of the first check with something due, none when all are paid.
std::optional<int> spreadPayments(SplitChecks& checks, const std::vector<TOrderPriceType>& payments,
                                  bool bySeats, qint64 guestCount);

// Checks of lines (a main line's id to its check): labels each of the flat
// `lines` with its check, a modifier with its main line's, as splitBySeats
// reads a seat; lines on no check keep their label.
void labelByCheckOfLine(std::vector<TOrder>& lines, const std::map<QString, int>& checkOfLine);
// The same for lines as the checkout shows them, their modifiers inside.
void labelShownByCheckOfLine(std::vector<TOrder>& shown, const std::map<QString, int>& checkOfLine);

}  // namespace NewOrderCheckoutBlocInterface
