#include "hardware/fiscal/fiscal_types.h"

#include <array>

namespace {

struct OperationNames {
  const char* name;
  const char* ticket;
  int operationType;
};

constexpr std::array<OperationNames, 8> operations = {{
    {"auth", "", -1},
    {"buy", "OPERATION_BUY", 0},
    {"returnBuy", "OPERATION_BUY_RETURN", 1},
    {"sale", "OPERATION_SELL", 2},
    {"returnSale", "OPERATION_SELL_RETURN", 3},
    {"voidSale", "OPERATION_SELL_RETURN", 3},
    {"xReport", "", -1},
    {"zReport", "", -1},
}};

const OperationNames& of(TFiscalOperation operation) {
  return operations[static_cast<std::size_t>(operation)];
}

}  // namespace

QString fiscalOperationName(TFiscalOperation operation) {
  return QString::fromLatin1(of(operation).name);
}

QString rekassaTicketOperation(TFiscalOperation operation) {
  return QString::fromLatin1(of(operation).ticket);
}

int webkassaOperationType(TFiscalOperation operation) {
  return of(operation).operationType;
}
