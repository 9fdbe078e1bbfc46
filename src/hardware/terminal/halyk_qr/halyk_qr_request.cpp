#include "hardware/terminal/halyk_qr/halyk_qr_request.h"

#include <QDebug>

#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "data/db/dio_client_errors.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/provider_description.h"

namespace {

using T = TransactionType;

QString textAtHalykQrRequest(const Json& object, const char* key) {
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it == object.end() ? QString() : gatewayText(*it);
}

}  // namespace

HalykQrRequest::HalykQrRequest(TerminalData& data, std::shared_ptr<const PaymentGatewayContext> context,
                               std::shared_ptr<QrPaymentDialog> dialog)
    : data_(data), context_(std::move(context)), dialog_(std::move(dialog)), cancel_(std::make_shared<CancelToken>()) {
  row_.method = QStringLiteral("POST");
  row_.function = transactionTypeName(data.transactionType);
  row_.apiName = paymentProviders().find(AppTerminalTypeProvider::halykQr)->logName;
  if (data.order) row_.orderId = data.order->dOrder.id;
  row_.idlink = QStringLiteral("0");
}

QCoro::Task<Json> HalykQrRequest::post(const QString& path) {
  if (!data_.order) throw std::runtime_error("The payment has no order");
  const QString token = context_->readPreference(QStringLiteral("token")).value_or(QString());
  co_await context_->selectEndpoint();
  DioClient& client = *context_->backOffice;
  QString base = client.baseUrl().toString();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QString address = base + path;
  const Json body{{"d_order_id", json::utf8(data_.order->dOrder.id)}};
  row_.uri = address;
  row_.request = json::dump(body);
  RequestOptions options = RequestOptions::bearer(token);
  options.cancelToken = cancel_;
  Json answer;
  try {
    const std::optional<DioResponse> response = co_await client.post(address, body, options);
    if (response) {
      row_.status = QString::number(response->statusCode);
      answer = response->data;
    }
  } catch (const DioException& e) {
    if (e.kind() == DioException::Kind::connectionError) throw;
    row_.status = QString::number(e.statusCode());
    answer = e.responseBody();
  }
  row_.response = answer;
  co_return answer;
}

QCoro::Task<std::optional<QString>> HalykQrRequest::getQr() {
  std::exception_ptr failure;
  std::optional<QString> qr;
  try {
    const Json answer = co_await post(QStringLiteral("/halykQRGetQR"));
    if (answer.is_null()) throw std::runtime_error("empty response");
    const QString result = textAtHalykQrRequest(answer, "result");
    if (result == QLatin1String("success")) {
      const QString text = textAtHalykQrRequest(answer, "qr");
      if (!text.isEmpty()) qr = text;
    } else if (result == QLatin1String("error")) {
      throw std::runtime_error(textAtHalykQrRequest(answer, "message").toStdString());
    }
  } catch (...) {
    failure = std::current_exception();
  }
  co_await context_->log(row_);
  if (failure) std::rethrow_exception(failure);
  co_return qr;
}

QCoro::Task<TerminalResult> HalykQrRequest::send() {
  const T type = data_.transactionType;
  // Money goes back or a batch closes elsewhere: never by charging a new QR.
  if (type != T::auth && type != T::sale) {
    throw std::runtime_error(
        ("Exception: " + AppLocalizations::instance().text(u"terminalScreenHintsPaymentNotAvailable")).toStdString());
  }
  std::exception_ptr failure;
  try {
    const std::optional<QString> qr = co_await getQr();
    const std::optional<PrintImage> image = qr ? AppPrinterFunctions::qrDataToImage(qr, 10) : std::nullopt;
    if (image && dialog_) {
      co_await dialog_->show(
          *image, [this]() { return getStatus(); }, [this]() { cancelRequest(); }, data_);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    result_.error = ExceptionUtils::describe(failure);
    LogOptions options;
    options.disableDialog = true;
    co_await ExceptionUtils::logRuntime(QStringLiteral("AppTerminalTypeProvider.halykQr: ") + result_.error,
                                        QString(), QStringLiteral("HalykQrRequest"), QStringLiteral("send"),
                                        options);
  }
  co_return TerminalResult(result_);
}

QCoro::Task<> HalykQrRequest::getStatus() {
  counter_ = 0;
  while (counter_ < kPolls) {
    const Json answer = co_await post(QStringLiteral("/halykQRGetStatus"));
    qDebug().noquote() << counter_ << "- getStatus(" << row_.status.value_or(QString()) << ")";
    // A poll that was under way when the operator cancelled decides nothing.
    if (cancel_->isCancelled()) co_return;
    if (!answer.is_object()) throw std::runtime_error("empty response");
    if (textAtHalykQrRequest(answer, "status") == QLatin1String("PAID")) {
      result_.result = TransactionResult::success;
      result_.status = QStringLiteral("success");
      // Kept for a later void or refund of this payment.
      Json block = answer;
      block["d_order_id"] = json::utf8(data_.order->dOrder.id);
      result_.data = TerminalFunctions::addPaymentData(data_, QStringLiteral("halykQr"), std::move(block));
      co_return;
    }
    if (answer.contains("error")) {
      co_await context_->log(row_);
      result_.error = textAtHalykQrRequest(answer, "error");
      throw std::runtime_error(result_.error.toStdString());
    }
    ++counter_;
    co_await Clock::instance().sleep(kPollPauseMs);
  }
}

void HalykQrRequest::cancelRequest() {
  counter_ = kPolls;
  cancel_->cancel();
}
