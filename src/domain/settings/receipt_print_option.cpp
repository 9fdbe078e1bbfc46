/*
 * Converts between the option and its stored number; both directions must agree, since one lists
 * the numbers and the other relies on the enumerators' order.
 */
#include "domain/settings/receipt_print_option.h"

#include <stdexcept>
#include <string>

ReceiptPrintOption receiptPrintOptionFromValue(int value) {
  switch (value) {
    case 0: return ReceiptPrintOption::doNotPrint;
    case 1: return ReceiptPrintOption::alwaysPrint;
    case 2: return ReceiptPrintOption::alwaysAsk;
    // Rejects negative numbers and those above 2.
    default: throw std::invalid_argument("No receipt print option has the value " + std::to_string(value));
  }
}

int receiptPrintOptionValue(ReceiptPrintOption option) { return static_cast<int>(option); }
