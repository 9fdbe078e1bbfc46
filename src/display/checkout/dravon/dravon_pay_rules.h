#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/s_types_payment.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/order_navigation.h"
#include "domain/payment/terminal_payment_info.h"

struct OrderLoaded;

// What the Yorv pay screen decides without drawing anything: its tabs, the
// amount a view pays, the quick-cash basis, the split shares, the item
// totals, the price panel's lines and the tax-exemption entry. Everything
// reads one checkout engine state.
namespace DravonPayRules {

// ---- Tabs and amounts -------------------------------------------------

enum class Tab { fullAmount, splitCustom, splitItems };
// Split by items only while the order has no payment row.
std::vector<Tab> tabs(const NewOrderCheckoutState& state);

// The view fixed to a split amount; none shows the tabs.
struct Fixed {
  std::optional<double> amount;
  std::optional<double> cashAmount;
};

// What the pay-full-amount view charges: the fixed amount, else what is due.
double payable(const NewOrderCheckoutState& state, const Fixed& fixed);
// The split check a payment is made for: the active one when the order is
// split and the view is fixed to an amount (always for card payments).
std::optional<SplitCheck> splitCheckFor(const NewOrderCheckoutState& state, bool fixedView);
// The amount the quick-cash sums are built around.
double quickCashBase(const NewOrderCheckoutState& state, const Fixed& fixed);
// How many quick-cash amounts show of `count`.
int quickCashShown(int count, bool landscape);

// Due amounts handed to the cash and card operations.
double cashDue(const NewOrderCheckoutState& state, bool fixedView);
double cashTotal(const NewOrderCheckoutState& state);
double cardDue(const NewOrderCheckoutState& state);

// Types other than the sales point's "Cash" and "Card", not deleted.
std::vector<STypesPayment> otherTypes(const NewOrderCheckoutState& state);
// The request of a payment by another type. It settles the order only when
// the amount covers what is due, and pays the rounded amount as card and
// cash do.
TerminalPaymentInfo otherPayment(const NewOrderCheckoutState& state, const STypesPayment& type, double amount,
                                 NavigateTo screenTarget, bool fixedView);

// ---- Split custom amount ----------------------------------------------

// 0 full amount, 1..5 for 2..6 equal parts, 7 custom.
constexpr int kCustomSplit = 7;
QString splitCaption(int selection);
struct Division {
  double part = 0;
  double cashPart = 0;
  // A fixed total of a check that is not the last one: custom is chosen.
  bool custom = false;
};
Division costDivision(int parts, double fixedTotal, double fixedCashTotal,
                      const NewOrderCheckoutState& state);
// The upper limit of a custom split: what is still due (already net of the
// payments made).
double customSplitLimit(const NewOrderCheckoutState& state);

// ---- Split by items ---------------------------------------------------

// What cash pays for chosen items worth `itemsTotal` at the card's price:
// their share of what the order still owes in cash, as an equal split
// shares it, so that the cash part settles just those items; all the cash
// due once they are all that is owed.
double itemsCash(const NewOrderCheckoutState& state, double itemsTotal);

struct ItemModifier {
  QString name;
  std::optional<double> price;  // only above 0
};
struct ItemRow {
  QString name;
  double total = 0;
  std::vector<ItemModifier> modifiers;
};
// One row per item name, in the order the names first appear.
std::vector<ItemRow> itemRows(const NewOrderCheckoutState& state);
// Two decimals, no symbol.
QString itemsTotalText(double total);

// ---- Price panel ------------------------------------------------------

struct PriceLine {
  QString title;
  double value = 0;
  bool negative = false;
  // The view key of the line; empty for the lines without one.
  QString key;
  // A white divider after the line.
  bool dividerAfter = false;
};
QString panelTitle(const NewOrderCheckoutState& state);
std::vector<PriceLine> priceLines(const NewOrderCheckoutState& state);
double tipAmount(const NewOrderCheckoutState& state);

// ---- Tax exemption ----------------------------------------------------

struct ExemptEntry {
  bool shown = false;
  bool enabled = false;
  bool applied = false;
};
// `taxedLine`: the order engine's last added line lists a tax type.
ExemptEntry exemptEntry(const OrderLoaded* loaded, bool viewRight, bool taxedLine);
enum class ExemptStep { voidAll, saveFirst, remove, apply };
// What a tap does before the PIN (voidAll) or after it.
bool exemptRefusedBeforePin(const OrderLoaded& loaded);
ExemptStep exemptStepAfterPin(const OrderLoaded& loaded);
// The id of the order's live exemption row; empty without one.
QString exemptAuditId(const OrderLoaded& loaded);

}  // namespace DravonPayRules
