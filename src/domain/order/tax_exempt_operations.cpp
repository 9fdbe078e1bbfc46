/*
 * Gives the pure virtual applyTaxExempt a body that marks the taxes of the lines and their
 * modifiers deleted in memory; a derived class reaches it only by a qualified call.
 */
#include "domain/order/tax_exempt_operations.h"

#include "core/errors/exception_utils.h"

QCoro::Task<> TaxExemptOperations::applyTaxExempt(std::vector<TOrder*> lines, std::vector<TOrderTax>&) {
  std::exception_ptr error;
  try {
    auto exempt = [](TOrder& line) {
      for (TOrderTax& tax : line.t_order_tax) tax.mark_deleted = QStringLiteral("1");
    };
    for (TOrder* line : lines) {
      exempt(*line);
      for (TOrder& modifier : line->modifiers) exempt(modifier);
    }
  } catch (...) {
    // co_await is not allowed inside a handler, so the exception is kept and logged after it.
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("TaxExemptOperationsUseCase"),
                                        QStringLiteral("taxExemptWithoutDOrderUpdate"));
  }
}
