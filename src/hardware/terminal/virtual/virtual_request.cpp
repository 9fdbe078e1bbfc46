#include "hardware/terminal/virtual/virtual_request.h"

#include "hardware/terminal/payment_data.h"

QCoro::Task<TerminalResult> VirtualRequest::send() {
  TerminalResult result;
  result.result = TransactionResult::success;
  result.provider = AppTerminalTypeProvider::virtualTerminal;
  result.status = QStringLiteral("success");
  const TransactionType type = data_.transactionType;
  // The device keeps no batch of its own: its close and its batch answer say
  // only that they were done, and the batch's figures are the terminal's own
  // payment rows.
  if (type == TransactionType::closingBatch || type == TransactionType::getBatch) {
    result.data = TerminalFunctions::addPaymentData(data_, QStringLiteral("virtual"), Json{{"result", true}});
    co_return result;
  }
  if (type != TransactionType::auth && type != TransactionType::sale) co_return result;
  const SPaymentDevice& device = *data_.paymentDevice;
  Json block = Json::object();
  block["cardType"] = json::utf8(device.virtualCardKind.value_or(QString()));
  block["cardNumber"] = json::utf8(device.virtualCardNumber.value_or(QString()));
  result.data = TerminalFunctions::addPaymentData(data_, QStringLiteral("virtual"), std::move(block));
  co_return result;
}
