#include "data/models/transaction_model.h"

#include <cmath>

#include "core/l10n/app_localizations.h"

TransactionViewModel TransactionViewModel::of(TransactionModel model, std::vector<TOrderPriceType> children) {
  TransactionViewModel vm;
  static_cast<TransactionModel&>(vm) = std::move(model);
  double childTips = 0;
  for (const TOrderPriceType& child : children) {
    const double sum = child.sum.value_or(0);
    vm.childPaymentsSum += sum;
    childTips += child.tip_amount.value_or(0);
    if (child.operation_type == PriceTypeOperation::refund) vm.refundAmount += sum;
  }
  const double total = childTips + vm.childPaymentsSum + vm.tOrderPriceType.sum.value_or(0) +
                       vm.tOrderPriceType.tip_amount.value_or(0);
  // A total that is not a number does not say the payment was reversed.
  vm.isVoided = !std::isnan(total) && total <= 0;
  vm.childPayments = std::move(children);
  return vm;
}

PriceTypeOperation TransactionViewModel::lastOperation() const {
  if (!childPayments.empty() && childPayments.back().operation_type)
    return *childPayments.back().operation_type;
  return tOrderPriceType.operation_type.value_or(PriceTypeOperation::sale);
}

QString TransactionApiException::localize() const {
  return AppLocalizations::instance().format(QStringLiteral("transactionsApiError"),
                                             {{QStringLiteral("message"), message_}});
}

QString TransactionsSearchRefused::localize() const {
  return AppLocalizations::instance().format(QStringLiteral("transactionsSearchBackslash"));
}
