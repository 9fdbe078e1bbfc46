#pragma once

// The card terminal's test transactions, from the hardware settings.
struct TransactionPage {
  static constexpr const char* kRoute = "TransactionRoute";
  static constexpr const char* kPath = "/transaction";
};
