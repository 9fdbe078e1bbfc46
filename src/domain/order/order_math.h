#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "domain/order/calculate_order_model.h"

class AutoGratuityOperations;
class GetLocalSettings;
class GetLocalSUnitMeaseruments;
class TaxesAndFeesOperations;
class TTaxRelationsOperations;

// What the totals calculation reads. `digits` is asked at every rounding, so
// a changed "input_decrimal_digits" applies from the next step on.
struct OrderMathReads {
  std::shared_ptr<GetLocalSettings> settings;
  std::shared_ptr<TaxesAndFeesOperations> taxesAndFees;
  std::shared_ptr<TTaxRelationsOperations> taxRelations;
  std::shared_ptr<GetLocalSUnitMeaseruments> units;
  std::shared_ptr<AutoGratuityOperations> autoGratuity;
  std::function<int()> digits;
  std::function<QString()> newId;
};

// The named arguments of OrderMath::calc.
struct OrderCalcArgs {
  // A flat list of lines; when given it wins over the seat groups.
  std::vector<TOrder>* tOrders = nullptr;
  SeatGroups* tOrdersWithGuests = nullptr;
  // Without it the label maps hold only the auto-gratuity and no tax is
  // charged on fees; the lines' added taxes and fees still count.
  bool calcTax = true;
  bool calcCashDiscount = false;
  // Puts the cash discount into the header's `discountamount`.
  bool applyCashDiscount = false;
  std::optional<double> cashDiscountPaid = std::nullopt;
  std::optional<double> cashFromClient = std::nullopt;
  std::optional<double> allCashFromClient = std::nullopt;
  std::optional<double> totalCashSum = std::nullopt;
  std::optional<double> totalDiscount = std::nullopt;
  std::optional<double> seatCashDiscount = std::nullopt;
  // The cash discount this cash payment takes, when a split check fixed it:
  // it wins over the share worked out from the amounts above.
  std::optional<double> cashDiscountTaken = std::nullopt;
  // The lines of the check whose cash payment this calculation applies the
  // cash discount for, when that check owns lines of its own (the parts of
  // `LinesCashDiscount`): the discount is taken off those lines only. None:
  // all lines share it.
  std::optional<std::map<QString, double>> cashDiscountLines = std::nullopt;
  std::optional<double> tips = std::nullopt;
  // The live "change_autogratuity_tax" audit row, whose value is
  // {"isPercent": "true"|"false", "value": text}.
  std::optional<RTableDetail> autogratuityDetails = std::nullopt;
  bool forceTaxAutoGratuity = false;
  // Fills the model's figures of each seat group (the checks of a split by
  // seats are made of them).
  bool figuresByGroup = false;
};

// The one totals calculation of the terminal. It rewrites, in place, every
// computed field of the header, its lines, their modifiers and their tax rows,
// and keeps nothing between calls: running it twice on the same order gives
// the same figures (new row ids apart).
class OrderMath {
 public:
  using CalcArgs = OrderCalcArgs;

  explicit OrderMath(OrderMathReads reads);

  // Fails with the error of a settings, type or relation read, or of a
  // setting text that is not JSON; the objects then hold what was written up
  // to that step.
  QCoro::Task<CalculateOrderModel> calc(DOrder& dOrder, CalcArgs args = {});

  double round(double amount, bool plusOne = false) const;

  static double getPercent(double value) { return value / 100; }
  // The share `part / whole` of `amount`; 0 unless whole and amount are above 0.
  static double calcProportionalAmount(double part, double whole, double amount, int digits);
  // Paid when the rounded payments reach the rounded total.
  static bool getClosed(const DOrder& dOrder, const std::vector<TOrderPriceType>& payments, int digits);
  // The part of `price` that a tax or fee of `percent` included in it makes
  // up, rounded to `digits`: 10 % included in 11.00 is 1.00, not 1.10.
  static double includedShare(double price, double percent, int digits);
  // "VAT (10.0%)": the name and the percent in its shortest form.
  static QString typeLabel(const QString& name, double percent);
  // A label of the tax and fee maps as a screen shows it: the maps keep
  // "Included: " in English, as receipts and peers read them; the screen
  // says it in the interface language.
  static QString shownLabel(const QString& label);
  // A label of a tax or fee that the prices already hold.
  static bool isIncludedLabel(const QString& label);

 private:
  class Run;
  // The order's total as the cash payment's calculation gives it.
  QCoro::Task<double> cashRoadTotal(const DOrder& calculated, CalcArgs args) const;
  OrderMathReads reads_;
};
