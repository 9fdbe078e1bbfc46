#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "domain/order/order_events.h"
#include "domain/order/order_states.h"
#include "domain/rights/application_rights.h"

// What the order screen's actions menu decides without drawing: which
// entries it lists for the loaded order and the signed-in employee, their
// labels, keys and enablement, the right each one asks access for, and what
// refuses an entry before its dialog or page opens.
namespace OrderActionsRules {

enum class OrderAction {
  note,
  discount,
  customItems,
  split,
  voidAll,
  move,
  changeTable,
  changeEmployee,
  changeClient,
  changeOrderType,
  taxExempt,
  autoGratuity,
  logOperations,
};

// What the menu reads besides the loaded order.
struct MenuContext {
  // The view flag of a right for the signed-in employee.
  std::function<bool(const ApplicationRightModel&)> mayView;
  // The order engine holds at least one default tax type.
  bool hasDefaultTaxTypes = false;
  // "$" when the settings hold none.
  QString currencySymbol = QStringLiteral("$");
  // The order's waiter and customer, once they have been read.
  std::optional<QString> employeeName;
  std::optional<QString> clientName;
  // The price text of an auto-gratuity amount.
  std::function<QString(double)> formatPrice;
};

struct MenuEntry {
  OrderAction action = OrderAction::note;
  QString label;
  QString key;  // the entry's view key
  bool enabled = true;
};

// The entries, in menu order; an entry without its view right is left out.
std::vector<MenuEntry> entries(const OrderLoaded& state, const MenuContext& context);

// The right an entry asks access for before it acts.
const ApplicationRightModel& accessRight(OrderAction action);

// The payment rows' sums added up, each step brought to the configured
// decimals; a row without a sum counts 0.
double paidTotal(const std::vector<TOrderPriceType>& payments);
bool hasPayments(const OrderLoaded& state);

// Some seat tab holds a line.
bool hasLines(const OrderLoaded& state);

// The lines that are not wholly voided, over every seat tab.
int liveLineCount(const OrderLoaded& state);

// The order kinds of the comma-separated stored kind numbers (1 dine-in,
// 2 quick order, 3 to go, 4 pick-up, 5 delivery, 6 kiosk); a part that is not
// one of them is skipped.
std::set<DOrderType> autoGratuityKinds(const QString& storedKinds);

// " (5.0$)" for an order discount amount, " (12.5%)" for a percent, or empty.
QString discountSuffix(const DOrder& header, const QString& currencySymbol);

// The auto-gratuity the order carries now, as the menu names it.
QString autoGratuityText(const OrderLoaded& state, const std::function<QString(double)>& formatPrice);

// How a refusal shows.
enum class RefusalForm {
  alert,   // a message with one button
  dialog,  // a titled dialog with one button
  snack,   // the snack bar, for `ms`
};

struct Refusal {
  RefusalForm form = RefusalForm::alert;
  QString title;    // shown text
  QString message;  // shown text
  int ms = 0;
};

// The refusal checked when the entry is tapped, before access is asked.
std::optional<Refusal> refusalBeforeAccess(OrderAction action, const OrderLoaded& state);
// The refusal checked once access was granted, before the entry opens its
// dialog or page. Removing every line is refused here too; when it is not,
// it asks to confirm.
std::optional<Refusal> refusalAfterAccess(OrderAction action, const OrderLoaded& state);

// The text of "Remove all items" when the removal may go on.
QString voidAllConfirmText();
QString voidAllTitle();

// The refusal of moving the whole order, or changing its table, with payments.
Refusal transferWithPayments();

// The lines the move sheet offers: every line of every seat tab that is not
// wholly voided, in tab order, with the pick cleared.
std::vector<TOrder> moveCandidates(const OrderLoaded& state);

// The lines that move for the picked candidates: each picked line marked to
// send, followed by its void lines when the order holds any.
std::vector<TOrder> moveList(const std::vector<TOrder>& candidates, const std::set<QString>& pickedIds,
                             const std::vector<TOrder>& everyLine);

// Moving `moved` lines moves the whole order when they are as many as the
// order's lines.
bool movesWholeOrder(const std::vector<TOrder>& moved, const std::vector<TOrder>& everyLine);

// The id of the live auto-gratuity change's audit row, if any.
std::optional<QString> autoGratuityAuditId(const OrderLoaded& state);

}  // namespace OrderActionsRules
