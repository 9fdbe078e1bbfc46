#pragma once

#include <QString>

#include <optional>

#include "domain/order/split_check.h"

// What the receipt step asks of the application-wide order and checkout
// state machines. Kept apart from the terminal payment machine's headers,
// which declare their own payment request type.
namespace RecieptOptionsOrderBlocs {

// The order engine starts a new quick order: after a payment
// (`fromCheckout`) or as a fresh one.
void startQuickOrder(bool fromCheckout);
// The checkout reloads the order, showing its loading state.
void reloadCheckout(const QString& orderId);
// The checkout's active split check, when it has split checks.
std::optional<SplitCheck> activeSplitCheck();

}  // namespace RecieptOptionsOrderBlocs
