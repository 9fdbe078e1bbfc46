#include "domain/checks/check_math_batch.h"

#include <QDebug>
#include <QStringList>

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/money/decimal_extension.h"
#include "data/repositories/reports_repository.h"

namespace {

const QString kClassName = QStringLiteral("CheckMathBatch");

bool isDecimalDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

double numberOr0(const Json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end()) return 0;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) return json::toDouble(json::qs(it->get<std::string>()).trimmed(), 0);
  return 0;
}

}  // namespace

CheckMathBatch::CheckMathBatch(SPaymentDevice device, Json closingBatchData, Services services, QString text,
                               bool flag)
    : device_(std::move(device)),
      closingBatchData_(std::move(closingBatchData)),
      services_(std::move(services)),
      text_(std::move(text)),
      flag_(flag) {}

bool CheckMathBatch::reportsFigures(const SPaymentDevice& device) {
  const auto provider = device.provider ? device.provider : terminalProviderByName(device.typeProvider);
  return provider == AppTerminalTypeProvider::neteviaPinPad || provider == AppTerminalTypeProvider::netevia ||
         provider == AppTerminalTypeProvider::chargeanywhere;
}

QCoro::Task<> CheckMathBatch::check() {
  QStringList found;
  std::exception_ptr error;
  try {
    found = co_await differences();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(
        QStringLiteral("Internal error in CheckMathBatch. ") + ExceptionUtils::describe(error), QString(),
        kClassName, QStringLiteral("check"));
    co_return;
  }
  if (found.isEmpty()) co_return;
  QString text;
  for (qsizetype i = 0; i < found.size(); ++i) {
    text += QStringLiteral("\nTest ") + QString::number(i + 1) + QStringLiteral(". ") + found[i];
  }
  co_await ExceptionUtils::logRuntime(text, QString(), kClassName, QStringLiteral("check\n"));
}

QCoro::Task<QStringList> CheckMathBatch::differences() {
  // The id goes into SQL text; nothing is sent for any other id.
  if (!isDecimalDigits(device_.id)) {
    throw std::invalid_argument("payment device id is not a number: " + device_.id.toStdString());
  }
  const Json rows = co_await services_.reports->getShiftPaymentSums(device_.id);
  QStringList found;
  const std::optional<BatchFigures> terminal = reportsFigures(device_) && services_.batchInfo
                                                           ? services_.batchInfo(device_, closingBatchData_)
                                                           : std::nullopt;
  const bool hasData = rows.is_array() && !rows.empty() && rows.front().is_object();
  const bool hasBatchData = !closingBatchData_.is_null() && !closingBatchData_.empty();
  if (!hasData || !hasBatchData || !terminal) co_return found;
  const int digits = services_.digits ? services_.digits() : 2;
  const auto round = [digits](double value) { return DecimalExtension::correctTo(value, digits); };
  const Json& row = rows.front();
  const double serverCount = round(numberOr0(row, "count"));
  const double serverSum = round(numberOr0(row, "sum"));
  const double serverTips = round(numberOr0(row, "tips"));
  const double terminalCount = round(terminal->count);
  const double terminalTotal = round(terminal->amount + terminal->tips + terminal->taxes);
  const double terminalTips = round(terminal->tips);
  const double serverTotal = round(serverSum + serverTips);
  const auto num = [](double value) { return json::doubleText(value); };
  qDebug().noquote() << "test1: " + num(serverCount) + " != " + num(terminalCount);
  if (serverCount != terminalCount) {
    found << QStringLiteral("count of terminal batch (") + num(terminalCount) +
                 QStringLiteral(") is not equal to count of t_order_price_type (") + num(serverCount) +
                 QLatin1Char(')');
  }
  qDebug().noquote() << "test2: " + num(serverTotal) + " != " + num(terminalTotal);
  if (serverTotal != terminalTotal) {
    found << QStringLiteral("totalSum of terminal batch (") + num(terminalTotal) +
                 QStringLiteral(") is not equal to totalSum of t_order_price_type (") + num(serverTotal) +
                 QLatin1Char(')');
  }
  if (terminal->tips > 0) {
    qDebug().noquote() << "test3: " + num(serverTips) + " != " + num(terminalTips);
    if (serverTips != terminalTips) {
      found << QStringLiteral("tips of terminal batch (") + num(terminalTips) +
                   QStringLiteral(") is not equal to tips of t_order_price_type (") + num(serverTips) +
                   QLatin1Char(')');
    }
  }
  co_return found;
}
