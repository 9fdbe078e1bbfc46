#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "domain/checkout/new_order_checkout_state.h"

// What the Yorv receipt page and its e-mail and text form decide without
// drawing anything: the change and the balance, whether the check is done,
// what "Next Payment" divides, what a print prints, and the checks of the
// typed address and number.
namespace DravonReceiptRules {

struct Amounts {
  double paid = 0;
  double change = 0;
  double remaining = 0;
};
Amounts amounts(const NewOrderCheckoutState& state);
// Nothing remains at the configured decimals, or the payment was voided
// or refunded.
bool done(const Amounts& amounts, bool voided, bool refunded);

// The amounts "Next Payment" opens the split screen with: the active
// check's, or the whole amount due when the check is not split.
struct NextAmounts {
  double card = 0;
  double cash = 0;
};
NextAmounts nextPayment(const NewOrderCheckoutState& state);

// The payment row a print is for (the last one; none without a row) and
// the active split check.
std::optional<TOrderPriceType> printedPayment(const NewOrderCheckoutState& state);
std::optional<SplitCheck> activeCheck(const NewOrderCheckoutState& state);

// The header's back button: left out when reached through more than three
// pages from elsewhere than the transactions or the order detail.
bool backShown(const QStringList& stack);

// The e-mail field's message: empty when valid.
QString emailError(const QString& typed);
// The number sent: as typed when it starts with "+", else with the country
// code of the sales point's phone mask ("+1" when the mask has none).
QString phoneToSend(const QString& typed, const QString& mask);

}  // namespace DravonReceiptRules
