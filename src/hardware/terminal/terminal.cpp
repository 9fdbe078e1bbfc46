#include "hardware/terminal/terminal.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client_errors.h"
#include "hardware/terminal/provider_description.h"

namespace {

using P = AppTerminalTypeProvider;

QString hintTerminal(QStringView key) {
  return AppLocalizations::instance().text(key);
}

bool terminalTimedOut(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const RequestTimeoutException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

Terminal::Terminal(TerminalData data, std::shared_ptr<const TerminalProviders> providers)
    : data(std::move(data)), providers_(std::move(providers)) {}

TerminalOperations Terminal::operations(std::shared_ptr<const TerminalProviders> providers) {
  return [providers = std::move(providers)](TerminalData data) -> std::shared_ptr<TerminalOperation> {
    return std::make_shared<Terminal>(std::move(data), providers);
  };
}

QCoro::Task<TerminalResult> Terminal::send() {
  if (!data.paymentDevice) co_return TerminalResult::failure(P::none, hintTerminal(u"terminalScreenHintsNoDevice"));
  SPaymentDevice& device = *data.paymentDevice;
  if (!device.provider) device.resolveProvider();
  const P provider = device.provider.value_or(P::none);
  std::exception_ptr error;
  try {
    co_return co_await dispatch(provider);
  } catch (...) {
    error = std::current_exception();
  }
  LogOptions options;
  options.disableDialog = true;
  co_await ExceptionUtils::logRuntime(
      error, QString(), QStringLiteral("Terminal"),
      QStringLiteral("AppTerminalTypeProvider.") + providerKey(provider) + QStringLiteral(".send"), options);
  TerminalResult failed = TerminalResult::failure(provider, ExceptionUtils::describe(error));
  failed.timedOut = terminalTimedOut(error);
  co_return failed;
}

QCoro::Task<TerminalResult> Terminal::dispatch(P provider) {
  if (const PaymentProviderDescription* described = paymentProviders().find(provider)) {
    const TerminalDeviceFacts& facts = providers_->facts;
    const ProviderMachineRefusal& refusal = described->refusal;
    if (!PaymentProviderDescription::runsOn(refusal.machine, facts.isSunmi, facts.isPax, facts.isValor)) {
      const QString text = refusal.hintKey ? hintTerminal(QString::fromLatin1(refusal.hintKey))
                                           : QString::fromLatin1(refusal.text ? refusal.text : "");
      co_return TerminalResult::failure(provider, text);
    }
    if (described->ownSource) {
      source_ = described->ownSource(data);
      co_return co_await source_->send();
    }
  }
  co_return co_await runSource(provider);
}

QCoro::Task<TerminalResult> Terminal::runSource(P provider) {
  const auto factory = providers_->sources.find(provider);
  if (provider == P::none || factory == providers_->sources.end()) {
    co_return TerminalResult::failure(provider, QStringLiteral("terminal is inaccessible"));
  }
  source_ = factory->second(data);
  co_return co_await source_->send();
}

QCoro::Task<bool> Terminal::disconnection() {
  if (!data.paymentDevice) co_return true;
  const P provider = data.paymentDevice->provider.value_or(P::none);
  const PaymentProviderDescription* described = paymentProviders().find(provider);
  if (!described || !described->stopsItself) co_return true;
  if (!source_) co_return false;
  co_return co_await source_->disconnection();
}

QString Terminal::getDeviceIdByPaymentData(const QString& paymentData) {
  const Json map = Json::parse(json::utf8(paymentData));
  if (!map.is_object()) throw std::invalid_argument("paymentData is not a JSON object");
  if (map.empty()) return QString();
  const Json& provider = map.begin().value();
  Json block = Json::object();
  if (provider.is_object()) {
    for (const char* operation : {"addTip", "auth", "sale"}) {
      if (provider.contains(operation)) {
        block = provider[operation];
        break;
      }
    }
  }
  if (!block.is_object() || !block.contains("paymentDeviceId"))
    throw std::runtime_error("paymentData deviceid is empty");
  const Json& id = block["paymentDeviceId"];
  return id.is_null() ? QString() : json::textForm(id);
}
