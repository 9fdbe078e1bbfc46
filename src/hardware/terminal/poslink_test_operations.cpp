/*
 * Sends test card commands and a batch close over POSLink and keeps the resulting response dialogs
 * in a list. Sale and refund build their request with creditCommand and share sendCredit, while
 * settlement uses the batch API directly. Refund and settlement first await the right check and
 * stop before building a request if it is refused. The operations are coroutines on this object,
 * which must outlive them because they touch its messenger and dialog list after suspending.
 */
#include "hardware/terminal/poslink_test_operations.h"

#include "platform/poslink/poslink_channel.h"

namespace {

// Nests the amount and trace records in one credit request, all three made from the transaction
// schema. Amounts and reference are passed on as typed, without parsing or range checks.
PosLinkRecordPtr creditCommand(const QString& type, const QString& amount, std::optional<QString> tips,
                               const QString& reference) {
  const PosLinkApiSchema& schema = PosLinkApiSchema::transaction();
  auto amounts = std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionAmountRequest"));
  amounts->setText(QStringLiteral("transactionAmount"), amount)
      .setText(QStringLiteral("tipAmount"), std::move(tips));
  auto trace = std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionTraceRequest"));
  trace->setText(QStringLiteral("ecrReferenceNumber"), reference);
  auto request = std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionDoCreditRequest"));
  request->setEnum(QStringLiteral("transactionType"), type)
      .setRecord(QStringLiteral("amountInformation"), amounts)
      .setRecord(QStringLiteral("traceInformation"), trace);
  return request;
}

}  // namespace

PosLinkTestOperations::PosLinkTestOperations(std::shared_ptr<BinaryMessenger> messenger,
                                             std::function<QCoro::Task<bool>()> confirmRefundRight)
    : messenger_(std::move(messenger)), confirmRefundRight_(std::move(confirmRefundRight)) {}

// Only an absent message leads to the fallback; a message that is present but empty is returned as
// it is. With no message and code "5" the text is "Empty response message 5".
QString PosLinkTestOperations::dialogContent(const PosLinkRecord& response) {
  if (const auto message = response.text(QStringLiteral("responseMessage"))) return *message;
  return QStringLiteral("Empty response message ") +
         response.text(QStringLiteral("responseCode")).value_or(QStringLiteral("no code"));
}

void PosLinkTestOperations::closeDialog() {
  // Calling pop_back on an empty vector is undefined, so closing with no dialog open does nothing.
  if (!dialogs_.empty()) dialogs_.pop_back();
}

// The api object lives in the coroutine frame and so lasts until the answer arrives. The dialog is
// added after the await, which means that an exception from the call leaves the list as it was.
QCoro::Task<> PosLinkTestOperations::sendCredit(PosLinkRecordPtr request) {
  POSLinkTransactionApi api(messenger_);
  const PosLinkRecordPtr response = co_await api.doCredit(std::move(request));
  dialogs_.push_back(Dialog{QString::fromLatin1(kDialogTitle), dialogContent(*response)});
}

QCoro::Task<> PosLinkTestOperations::sale(QString amount, QString tips) {
  // The tip always becomes a filled optional here, even when the typed text is empty; only a
  // refund passes no tip at all. The reference is fixed at "1".
  PosLinkRecordPtr request = creditCommand(QStringLiteral("Sale"), amount, tips, QStringLiteral("1"));
  co_await sendCredit(std::move(request));
}

QCoro::Task<bool> PosLinkTestOperations::refund(QString amount, QString referenceNumber) {
  if (!co_await confirmRefundRight_()) co_return false;
  PosLinkRecordPtr request = creditCommand(QStringLiteral("Return"), amount, std::nullopt, referenceNumber);
  co_await sendCredit(std::move(request));
  co_return true;
}

QCoro::Task<bool> PosLinkTestOperations::settlement() {
  if (!co_await confirmRefundRight_()) co_return false;
  POSLinkBatchApi api(messenger_);
  PosLinkRecordPtr request =
      std::make_shared<PosLinkRecord>(PosLinkApiSchema::batch(), QStringLiteral("BatchBatchCloseRequest"));
  const PosLinkRecordPtr response = co_await api.batchClose(std::move(request));
  dialogs_.push_back(Dialog{QString::fromLatin1(kDialogTitle), dialogContent(*response)});
  co_return true;
}
