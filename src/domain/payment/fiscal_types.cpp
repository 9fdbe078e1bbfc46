#include "domain/payment/fiscal_types.h"

#include <array>

namespace {

constexpr std::array<const char*, 8> fiscalOperationNames = {
    "auth", "buy", "returnBuy", "sale", "returnSale", "voidSale", "xReport", "zReport"};

}  // namespace

QString fiscalOperationName(TFiscalOperation operation) {
  return QString::fromLatin1(fiscalOperationNames[static_cast<std::size_t>(operation)]);
}
