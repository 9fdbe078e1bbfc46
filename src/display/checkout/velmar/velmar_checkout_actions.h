#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "display/checkout/velmar/velmar_checkout_rows.h"

struct ApplicationRightModel;
struct NewOrderCheckoutState;
enum class DOrderType;

// The check-level operations of the Velmar checkout's app bar menu.
namespace VelmarCheckoutActions {

enum class Action {
  note,
  discount,
  changeTable,
  changeEmployee,
  changeClient,
  changeOrderType,
  taxExempt,
  autoGratuity,
  logOperations,
};

// What the captions read besides the checkout state.
struct Context {
  // The sales point's currency symbol.
  QString currency;
  // The waiter's and the client's names once looked up; empty until then
  // and when nothing was found.
  QString employeeName;
  QString clientName;
  // The order engine holds default tax types: tax exemption can be done.
  bool defaultTaxes = false;
  // A price as the interface shows it.
  std::function<QString(double)> formatPrice;
};

// The right an entry is shown by and asked for.
const ApplicationRightModel& rightOf(Action action);

// The entries the signed-in employee may see, in menu order; none without
// an order header.
std::vector<VelmarActionRow> entries(const NewOrderCheckoutState& state, const Context& context);

// Whether the auto-gratuity applies to `type`: `orderTypes` lists stored
// order-type codes (a JSON list of numbers or texts, or codes between
// separators), and a code matches only as a whole entry.
bool autoGratuityApplies(const QString& orderTypes, DOrderType type);

// The current auto-gratuity as the entry's caption shows it: "Disabled",
// the applied fee percent, or the value of the order's change row.
QString currentAutoGratuity(const NewOrderCheckoutState& state, const std::function<QString(double)>& formatPrice);

// The sum of the payment rows: anything but 0 keeps the order on its table.
double paymentsSum(const NewOrderCheckoutState& state);

}  // namespace VelmarCheckoutActions
