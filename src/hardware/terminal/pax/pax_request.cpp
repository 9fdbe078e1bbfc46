/*
 * Turns a sale or refund into one POSLink credit command and its answer into a TerminalResult.
 * send() picks the POSLink transaction name, creditRequest() builds the nested records, and run()
 * sends them, writes a request-log row and judges the answer. Both the log row and the stored
 * payment data get summaries rather than the full records. A failed channel call is logged and
 * then thrown again, while a decline comes back as a failed result.
 */
#include "hardware/terminal/pax/pax_request.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/provider_description.h"
#include "platform/poslink/poslink_channel.h"

namespace {

using T = TransactionType;
using P = AppTerminalTypeProvider;

// An absent field becomes JSON null, so its key stays in the summary and differs from an empty
// text.
Json textOrNullPaxRequest(const std::optional<QString>& text) {
  return text ? Json(json::utf8(*text)) : Json();
}

Json requestSummary(const QString& transactionType, const PosLinkRecord& amounts, const QString& orderId) {
  return Json{{"transactionType", json::utf8(transactionType)},
              {"transactionAmount", textOrNullPaxRequest(amounts.text(QStringLiteral("transactionAmount")))},
              {"tipAmount", textOrNullPaxRequest(amounts.text(QStringLiteral("tipAmount")))},
              {"ecrReferenceNumber", json::utf8(orderId)}};
}

// Only the outcome is kept: the response also carries card and EMV data.
Json responseSummary(const PosLinkRecord& response) {
  // Both keys are present even when the response lacks them; the two host fields are added only
  // when the response has a hostInformation record.
  Json answer{{"responseCode", textOrNullPaxRequest(response.text(QStringLiteral("responseCode")))},
              {"responseMessage", textOrNullPaxRequest(response.text(QStringLiteral("responseMessage")))}};
  if (const PosLinkRecordPtr host = response.record(QStringLiteral("hostInformation"))) {
    answer["hostReferenceNumber"] = textOrNullPaxRequest(host->text(QStringLiteral("hostReferenceNumber")));
    answer["authorizationCode"] = textOrNullPaxRequest(host->text(QStringLiteral("authorizationCode")));
  }
  return answer;
}

}  // namespace

// Holds data by reference, so the caller's TerminalData must outlive this object and any send()
// still suspended.
PaxRequst::PaxRequst(TerminalData& data, std::shared_ptr<const SdkChannelContext> context)
    : data_(data), context_(std::move(context)) {}

QCoro::Task<TerminalResult> PaxRequst::send() {
  // Auth and sale both go out as "Sale", so an auth charges at once. Any other type than these and
  // refund returns before a record is built or a row is logged.
  const T type = data_.transactionType;
  if (type == T::auth || type == T::sale) co_return co_await run(QStringLiteral("Sale"));
  if (type == T::refund) co_return co_await run(QStringLiteral("Return"));
  co_return TerminalResult::failure(P::pax);
}

PosLinkRecordPtr PaxRequst::creditRequest(const QString& transactionType) const {
  if (!data_.order) throw std::runtime_error("a POSLink payment needs its order");
  const PosLinkApiSchema& schema = PosLinkApiSchema::transaction();
  auto amounts = std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionAmountRequest"));
  // The host adds the tip to the transaction amount; the request's main
  // amount already holds it, so the total charged stays the main amount.
  const bool tipped = transactionType == QLatin1String("Sale") && data_.tipAmt > 0;
  // With mainAmt 115 and tipAmt 15, a sale sends 100 as the transaction amount and 15 as the tip,
  // 115 in total. A refund sends the full 115 and no tip field.
  amounts->setText(QStringLiteral("transactionAmount"),
                   json::doubleText(tipped ? data_.mainAmt - data_.tipAmt : data_.mainAmt));
  if (tipped) amounts->setText(QStringLiteral("tipAmount"), json::doubleText(data_.tipAmt));
  auto trace = std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionTraceRequest"));
  trace->setText(QStringLiteral("ecrReferenceNumber"), data_.order->dOrder.id);
  auto request = std::make_shared<PosLinkRecord>(schema, QStringLiteral("TransactionDoCreditRequest"));
  request->setEnum(QStringLiteral("transactionType"), transactionType)
      .setRecord(QStringLiteral("amountInformation"), amounts)
      .setRecord(QStringLiteral("traceInformation"), trace);
  return request;
}

// The name is taken by value because a coroutine keeps its own copy across suspensions, while a
// reference could dangle.
QCoro::Task<TerminalResult> PaxRequst::run(QString transactionType) {
  // Built before the try block, so a request without an order throws here with no log row, and the
  // order can be dereferenced freely below.
  const PosLinkRecordPtr request = creditRequest(transactionType);
  // The amounts are read back from the built request, so the log shows the split that was sent and
  // not the undivided main amount.
  const PosLinkRecordPtr amounts = request->record(QStringLiteral("amountInformation"));
  ApiRequest row;
  row.method = QStringLiteral("SDK");
  row.uri = PosLinkChannel::channelName(QStringLiteral("POSLinkTransactionApi"), QStringLiteral("doCredit"));
  row.function = QStringLiteral("doCredit");
  row.apiName = paymentProviders().find(P::pax)->logName;
  row.orderId = data_.order->dOrder.id;
  row.request = json::dump(requestSummary(transactionType, *amounts, data_.order->dOrder.id));
  PosLinkRecordPtr response;
  std::exception_ptr failure;
  POSLinkTransactionApi api(context_->messenger);
  try {
    response = co_await api.doCredit(request);
  } catch (...) {
    // C++ forbids co_await inside a catch handler, so the exception is kept and the row is logged
    // after the block.
    failure = std::current_exception();
  }
  if (failure) {
    row.response = json::utf8(ExceptionUtils::describe(failure));
    row.status = QStringLiteral("error");
    co_await context_->log(row);
    std::rethrow_exception(failure);
  }
  const std::optional<QString> code = response->text(QStringLiteral("responseCode"));
  const std::optional<QString> message = response->text(QStringLiteral("responseMessage"));
  const Json answer = responseSummary(*response);
  // A missing response code counts as not approved.
  const bool approved = code && *code == QLatin1String(kApproved);
  row.response = answer;
  row.status = QStringLiteral("error");
  if (approved) row.status = QStringLiteral("success");
  // The row is written before the message check, so an answer without a responseMessage still
  // leaves its trace in the log.
  co_await context_->log(row);
  if (!message) throw std::runtime_error("the POSLink response has no responseMessage");
  // Starts as a failure carrying the host's message; approval then moves that text from error to
  // status and attaches the payment data.
  TerminalResult result = TerminalResult::failure(P::pax, *message);
  if (approved) {
    result.result = TransactionResult::success;
    result.error.clear();
    result.status = *message;
    result.data = TerminalFunctions::addPaymentData(data_, providerKey(P::pax), answer);
  }
  co_return result;
}
