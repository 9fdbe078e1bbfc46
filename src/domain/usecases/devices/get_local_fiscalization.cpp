#include "domain/usecases/devices/get_local_fiscalization.h"

#include <QString>

#include "core/json/json.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

QCoro::Task<std::optional<Json>> fiscalSettings(GetLocalSettings& settings) {
  QString value = co_await settings.getSettingByName(QStringLiteral("fiscal.settings"));
  if (value.isEmpty()) co_return std::nullopt;
  value.remove(QLatin1Char('\\'));
  co_return Json::parse(json::utf8(value));
}

}  // namespace

GetLocalFiscalization::GetLocalFiscalization(std::shared_ptr<GetLocalSettings> settings)
    : settings_(std::move(settings)) {}

QCoro::Task<std::optional<AppFiscalName>> GetLocalFiscalization::defaultFiscal() {
  const auto settings = co_await fiscalSettings(*settings_);
  if (!settings || !settings->is_object() || !settings->contains("default")) co_return std::nullopt;
  const Json& name = (*settings)["default"];
  if (name == "none") co_return AppFiscalName::none;
  if (name == "webKassa") co_return AppFiscalName::webKassa;
  if (name == "reKassa") co_return AppFiscalName::reKassa;
  co_return std::nullopt;
}

QCoro::Task<bool> GetLocalFiscalization::getAfterPayment() {
  const auto settings = co_await fiscalSettings(*settings_);
  co_return settings && settings->is_object() && settings->contains("afterPayment") &&
      (*settings)["afterPayment"] == "1";
}
