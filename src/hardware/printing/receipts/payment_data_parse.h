#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

// Turns the stored answers of a payment's card terminal and fiscal service
// into the label-to-value rows that receipts print below their totals.
// Card numbers, tokens and cardholder data only ever leave here cut to their
// last four digits, and expiry dates not at all.
namespace PaymentDataParse {

// The terminal rows of a payment's data (provider -> operation -> answer);
// the void or refund answer instead of the sale when `isVoidOrRefund`.
Json toJsonTerminal(const Json& paymentData, bool isVoidOrRefund = false);
// The fiscal receipt rows of the data's "fiscal" value (service -> operation -> answer).
Json toJsonFiscal(const Json& fiscalData);
// What the receipt's QR code encodes, none without a fiscal answer that has it.
std::optional<QString> getQrData(const Json& fiscalData);
// The customer copy of a terminal-printed receipt, reflowed to the receipt
// printer's width. Throws std::invalid_argument without a customer section.
QString formatReceipt(const QString& receipt);

// "***" and the last four digits of a card-like value; "***" when it holds
// fewer digits; "" for an empty or absent value.
QString lastFour(const Json& value);

}  // namespace PaymentDataParse
