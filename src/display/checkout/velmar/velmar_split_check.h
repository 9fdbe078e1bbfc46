#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include "core/formats/calculator_action_functions.h"
#include "display/checkout/velmar/velmar_checkout_rows.h"
#include "domain/checkout/new_order_checkout_events.h"

struct NewOrderCheckoutState;

// The ways to split a check, in this order.
enum class SplitVariant { guests, count, items, category, bill };

// The split dialog, the count entry over it and the strip of split checks.
namespace VelmarSplitCheck {

struct Choice {
  SplitVariant variant = SplitVariant::bill;
  QString label;
  bool enabled = false;
};

QString localize(SplitVariant variant);

// The dialog's choices as listed: the whole bill, by guests (an order of
// two guests or more that is not a quick order), by count, and by items and
// by category, which are listed but cannot be chosen.
std::vector<Choice> choices(const NewOrderCheckoutState& state);

// The way the check is split now, chosen when the dialog opens: the whole
// bill, by guests for seat checks, by count for equal ones.
SplitVariant current(const NewOrderCheckoutState& state);

// What Next does with the chosen variant.
struct Next {
  // Sent to the checkout engine; then the dialog closes.
  std::optional<NewOrderCheckoutEvent> event;
  // The count entry opens over the dialog.
  bool asksCount = false;
};
Next next(std::optional<SplitVariant> chosen, const NewOrderCheckoutState& state);

// The count entry's text after a key: a digit is appended, "C" empties it,
// a backspace drops the last character; any count above 19 reads 20.
QString countKey(const QString& text, CalculatorButtonAction key, int digit = 0);
QString capCount(const QString& text);
// OK: nothing for an empty text; else the split into that many checks.
std::optional<SplitCheckEvent> confirmCount(const QString& text);

// The strip's cards: "Guest 2 of 3" for a split by seats, the check's name
// otherwise.
std::vector<VelmarSplitCardRow> cards(const NewOrderCheckoutState& state);

}  // namespace VelmarSplitCheck
