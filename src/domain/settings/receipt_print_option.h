#pragma once

#include <QString>

// What happens to a copy of the card slip after a card payment
// ("print.merchant_copy", "print.customer_copy"). The stored form is the
// number: doNotPrint 0, alwaysPrint 1, alwaysAsk 2.
enum class ReceiptPrintOption { doNotPrint, alwaysPrint, alwaysAsk };

// Throws std::invalid_argument for a number that names no option.
ReceiptPrintOption receiptPrintOptionFromValue(int value);
int receiptPrintOptionValue(ReceiptPrintOption option);
