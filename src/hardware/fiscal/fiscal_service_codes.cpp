#include "hardware/fiscal/fiscal_service_codes.h"

#include <array>

namespace {

struct ServiceCodes {
  const char* ticket;
  int operationType;
};

// In the order of TFiscalOperation.
constexpr std::array<ServiceCodes, 8> serviceCodes = {{
    {"", -1},                      // auth
    {"OPERATION_BUY", 0},          // buy
    {"OPERATION_BUY_RETURN", 1},   // returnBuy
    {"OPERATION_SELL", 2},         // sale
    {"OPERATION_SELL_RETURN", 3},  // returnSale
    {"OPERATION_SELL_RETURN", 3},  // voidSale
    {"", -1},                      // xReport
    {"", -1},                      // zReport
}};

const ServiceCodes& codesOf(TFiscalOperation operation) {
  return serviceCodes[static_cast<std::size_t>(operation)];
}

}  // namespace

QString rekassaTicketOperation(TFiscalOperation operation) {
  return QString::fromLatin1(codesOf(operation).ticket);
}

int webkassaOperationType(TFiscalOperation operation) {
  return codesOf(operation).operationType;
}
