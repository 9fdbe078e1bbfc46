#include "hardware/terminal/sunmi_tsys/sunmi_tsys.h"

#include "core/errors/exception_utils.h"
#include "hardware/terminal/provider_description.h"
#include "platform/sunmi_tsys/method_channel_sunmi_tsys.h"

QCoro::Task<> SunmiTsysUtils::init() {
  if (isSunmiDevice_) co_await connect();
}

QCoro::Task<Json> SunmiTsysUtils::connect() {
  std::exception_ptr failure;
  Json answer;
  try {
    answer = co_await channel_->connectToLocal();
  } catch (...) {
    failure = std::current_exception();
  }
  ApiRequest row;
  row.method = QStringLiteral("connect");
  row.apiName = paymentProviders().find(AppTerminalTypeProvider::sunmiTsysTerminal)->logName;
  row.request = QStringLiteral("{}");
  row.response = json::utf8(json::dump(answer));
  row.status = QStringLiteral("success");
  if (failure) {
    row.response = json::utf8(ExceptionUtils::describe(failure));
    row.status = QStringLiteral("error");
  }
  co_await log_(std::move(row));
  if (failure) std::rethrow_exception(failure);
  co_return answer;
}
