#pragma once

#include <QString>

#include <optional>

// The amounts a card terminal recorded for one payment, read from the
// payment row's "payment_data" text.
struct PaymentData {
  double amount = 0;
  double tips = 0;

  // The record of the terminal kind named by the map's first key; none for
  // kinds whose records carry no amounts, for an approved void and for a
  // record without "addTip", "auth" or "sale". Throws on text that is not a
  // JSON map, on amounts of the wrong kind, and with "AdjustTip not
  // approved" or "void not approved" on a rejected Netevia operation.
  // Amounts are rounded to `digits`.
  static std::optional<PaymentData> parse(const QString& paymentData, int digits);
};
