#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad_request.h"

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad.h"
#include "hardware/terminal/netevia_pin_pad/terminal_socket_connect.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/provider_description.h"

namespace {

using T = TransactionType;

const QString kNeteviaPinPadRequestProvider = QStringLiteral("neteviaPinPad");
const QString kSource = QStringLiteral("neteviaPinpadSource");

QCoro::Task<> logText(QString text, QString method) {
  LogOptions options;
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(text, QString(), kSource, method, options);
}

bool succeeded(const Json& answer) {
  const auto it = answer.find("success");
  return it != answer.end() && it->is_boolean() && it->get<bool>();
}

const Json* objectAt(const Json& object, const char* key) {
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it != object.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

NeteviaPinPadRequest::NeteviaPinPadRequest(TerminalData& data, std::shared_ptr<const LanDeviceContext> context)
    : data_(data), context_(std::move(context)) {}

NeteviaPinPadRequest::~NeteviaPinPadRequest() = default;

QCoro::Task<std::shared_ptr<TerminalSocketConnect>> NeteviaPinPadRequest::connectSocket() {
  const QString host = data_.paymentDevice ? data_.paymentDevice->ip.trimmed() : QString();
  bool numeric = false;
  int port = data_.paymentDevice ? data_.paymentDevice->port.trimmed().toInt(&numeric) : 0;
  if (!numeric || port <= 0 || port > 65535) port = TerminalSocketConnect::kDefaultPort;
  auto connection = std::make_shared<TerminalSocketConnect>(host, port);
  QString failure;
  if (host.isEmpty()) {
    failure = QStringLiteral("Invalid host or port");
  } else {
    const bool opened = co_await connection->open();
    if (!opened) failure = connection->failure();
  }
  if (!failure.isEmpty()) co_await logText(failure, QStringLiteral("connectSocket"));
  co_return connection;
}

QCoro::Task<TerminalResult> NeteviaPinPadRequest::send() {
  const T type = data_.transactionType;
  *state_ = type == T::addTip ? 1 : -1;
  if (type == T::addTip) {
    std::weak_ptr<int> state = state_;
    spawnGuarded(
        [state]() -> QCoro::Task<> {
          co_await Clock::instance().sleep(kTipGuardMs);
          if (const auto s = state.lock()) *s = -1;
        },
        QStringLiteral("NeteviaPinPadRequest"), QStringLiteral("tipGuard"));
  }
  TerminalResult result = TerminalResult::failure(AppTerminalTypeProvider::neteviaPinPad);
  connection_ = co_await connectSocket();
  std::shared_ptr<TerminalSocketConnect> connection = connection_;
  Json message;
  std::exception_ptr unbuilt;
  try {
    message = NeteviaPinPad(data_).toJson();
  } catch (...) {
    unbuilt = std::current_exception();
  }
  if (unbuilt) {
    connection->close();
    std::rethrow_exception(unbuilt);
  }
  ApiRequest row;
  row.ipAddress = connection->host() + QLatin1Char(':') + QString::number(connection->port());
  row.function = transactionTypeName(type);
  row.apiName = paymentProviders().find(AppTerminalTypeProvider::neteviaPinPad)->logName;
  row.request = json::dump(message);
  if (data_.order) row.orderId = data_.order->dOrder.id;
  row.idlink = QStringLiteral("0");
  if (!connection->connected()) {
    result.error = QStringLiteral("is not reachable");
    row.response = json::utf8(kNeteviaPinPadRequestProvider + QStringLiteral(" is not reachable"));
    co_await context_->log(row);
    co_return result;
  }

  auto timedOut = std::make_shared<bool>(false);
  {
    std::weak_ptr<TerminalSocketConnect> watched = connection;
    std::weak_ptr<bool> flag = timedOut;
    spawnGuarded(
        [watched, flag]() -> QCoro::Task<> {
          co_await Clock::instance().sleep(kAnswerLimitMs);
          const auto open = watched.lock();
          const auto set = flag.lock();
          if (!open || !set || open->isClosed()) co_return;
          *set = true;
          open->close();
        },
        QStringLiteral("NeteviaPinPadRequest"), QStringLiteral("answerLimit"));
  }
  connection->write(json::dump(message).toUtf8());
  while (true) {
    std::optional<Json> answer = co_await connection->next();
    if (!answer) break;
    co_await handleResponse(std::move(*answer), result, row);
  }
  if (*timedOut) {
    result.error = QStringLiteral("waiting time is up");
    result.timedOut = true;
  }
  if (!connection->failure().isEmpty()) {
    result.error = QStringLiteral("is not reachable");
    row.response = json::utf8(connection->failure());
    co_await logText(connection->failure(), QStringLiteral("send"));
  }
  co_await context_->log(row);
  *state_ = -1;
  connection->close();
  co_return result;
}

QCoro::Task<> NeteviaPinPadRequest::handleResponse(Json answer, TerminalResult& result, ApiRequest& row) {
  row.response = answer;
  switch (data_.transactionType) {
    case T::sale:
    case T::auth:
    case T::addTip:
      co_await handlePayment(answer, result);
      break;
    case T::refund:
    case T::voidt:
    case T::closingBatch:
    case T::getBatch:
      co_await handleSettlement(std::move(answer), result);
      break;
    default:
      // A document close ends when the device closes the connection.
      break;
  }
}

QCoro::Task<> NeteviaPinPadRequest::handlePayment(const Json& answer, TerminalResult& result) {
  const Json* payload = objectAt(answer, "payload");
  if (payload && !payload->empty()) {
    const auto state = payload->find("state");
    if (state != payload->end() && state->is_number_integer()) *state_ = state->get<int>();
  }
  const Json* tx = payload ? objectAt(*payload, "tx") : nullptr;
  if (tx && succeeded(answer)) {
    result.data = TerminalFunctions::addPaymentData(data_, kNeteviaPinPadRequestProvider, *tx);
    // Progress answers before it left "Unknown error" behind; a settled sale carries none.
    result.error.clear();
    result.status = QStringLiteral("success");
    result.result = TransactionResult::success;
    const auto tips = tx->find("tips");
    result.amount = tips != tx->end() && tips->is_number() ? tips->get<double>() : 0;
    *state_ = -1;
    connection_->close();
    co_return;
  }
  const auto errorMsg = answer.find("errorMsg");
  if (errorMsg != answer.end()) {
    const QString text = gatewayText(*errorMsg);
    if (!text.isEmpty()) co_await closeWithError(result, text, " ");
  } else {
    result.error = QStringLiteral("Unknown error");
    co_await logText(kNeteviaPinPadRequestProvider + QStringLiteral(" unknown error"),
                     QStringLiteral("handleResponse"));
  }
  *state_ = -1;
}

QCoro::Task<> NeteviaPinPadRequest::handleSettlement(Json answer, TerminalResult& result) {
  if (succeeded(answer)) {
    Json* payload = answer.contains("payload") && answer["payload"].is_object() ? &answer["payload"] : nullptr;
    const bool report = payload && payload->contains("report") && (*payload)["report"].is_object();
    if (data_.transactionType == T::closingBatch && report) {
      Json& totals = (*payload)["report"];
      const double amount = json::toDouble(gatewayText(totals.value("amount", Json())));
      const std::optional<QString> refused = co_await offerClosedBatch(context_->instantFunding, amount, totals);
      if (refused) {
        result.errorMessage = refused;
        co_await logText(kNeteviaPinPadRequestProvider + QStringLiteral(": ") + *refused,
                         QStringLiteral("handleResponse"));
      }
    }
    result.data = TerminalFunctions::addPaymentData(data_, kNeteviaPinPadRequestProvider, std::move(answer));
    result.error.clear();
    result.status = QStringLiteral("success");
    result.result = TransactionResult::success;
    connection_->close();
    co_return;
  }
  const auto errorMsg = answer.find("errorMsg");
  if (errorMsg == answer.end()) {
    result.error = QStringLiteral("Unknown error");
    co_await logText(kNeteviaPinPadRequestProvider + QStringLiteral(" unknown error"),
                     QStringLiteral("handleResponse"));
    co_return;
  }
  const QString text = gatewayText(*errorMsg);
  if (!text.isEmpty()) co_await closeWithError(result, text, "} ");
}

QCoro::Task<> NeteviaPinPadRequest::closeWithError(TerminalResult& result, QString text, const char* logPrefix) {
  result.error = text;
  connection_->close();
  co_await logText(kNeteviaPinPadRequestProvider + QString::fromLatin1(logPrefix) + QLatin1Char('"') + text +
                       QLatin1Char('"'),
                   QStringLiteral("handleResponse"));
}

QCoro::Task<bool> NeteviaPinPadRequest::disconnection() {
  if (*state_ != 2 && *state_ != -1) co_return false;
  if (connection_) connection_->close();
  co_return true;
}
