#pragma once

#include <QString>

#include <map>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"

class TaxesAndFeesOperations;

// Tax label maps.
using AmountsByName = std::map<QString, double>;

// The receipt and pay-screen sums built from an order's tax rows.
class CoreOrderFunctions {
 public:
  explicit CoreOrderFunctions(std::shared_ptr<TaxesAndFeesOperations> taxesAndFees);

  // Files every tax row of the lines and their modifiers by name into the
  // included or added map of fees (a row with a fee amount) or taxes. A row
  // without a name takes its type's name, kept in `nameCache` by type id.
  // The sums are decimal sums, so 0.1 and 0.2 give 0.3. Answers 0.
  QCoro::Task<int> calculateTaxMaps(AmountsByName& includedFees, AmountsByName& includedTaxes,
                                    AmountsByName& addedFees, AmountsByName& addedTaxes,
                                    const std::vector<TOrder>& lines, std::map<QString, QString>& nameCache);

  // "fees", or the fee type's name when exactly one line row carries a fee
  // percent and its type still exists.
  QCoro::Task<QString> getFeesName(const std::vector<TOrder>& lines);

  // Per item name, the sale sums with added taxes of the top lines with a
  // positive quantity, their modifiers included (taken from `modifiers` and
  // set on the lines). A modifier's tax is its rows' amounts: they were
  // charged on its whole sale sum, which its quantity is already in. The
  // order's rows of taxes charged on a fee go to the items whose fee they
  // were charged on, in shares of that fee that add up to each row: the
  // items chosen together come to the order's total.
  static AmountsByName gettingItemsMapWithTaxAndModifier(
      const std::map<QString, std::vector<TOrder>>& modifiers, AOrder& order);
  // The modifier lines with a positive quantity by their line's id, in order.
  static std::map<QString, std::vector<TOrder>> getModList(const AOrder& order);

  // a + b, added as the decimals they print as.
  static double decimalAdd(double a, double b);

 private:
  std::shared_ptr<TaxesAndFeesOperations> taxesAndFees_;
};
