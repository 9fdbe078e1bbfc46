#include "domain/usecases/devices/get_local_fiscalization.h"

#include <QString>

#include "core/json/json.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

QCoro::Task<std::optional<Json>> readFiscalSettings(GetLocalSettings& settings) {
  QString value = co_await settings.getSettingByName(QStringLiteral("fiscal.settings"));
  if (value.isEmpty()) co_return std::nullopt;
  value.remove(QLatin1Char('\\'));
  co_return Json::parse(json::utf8(value));
}

}  // namespace

QString fiscalNameText(AppFiscalName name) {
  switch (name) {
    case AppFiscalName::webKassa:
      return QStringLiteral("webKassa");
    case AppFiscalName::reKassa:
      return QStringLiteral("reKassa");
    case AppFiscalName::none:
      break;
  }
  return QStringLiteral("none");
}

GetLocalFiscalization::GetLocalFiscalization(std::shared_ptr<GetLocalSettings> settings)
    : settings_(std::move(settings)) {}

QCoro::Task<std::optional<AppFiscalName>> GetLocalFiscalization::defaultFiscal() {
  const auto settings = co_await readFiscalSettings(*settings_);
  if (!settings || !settings->is_object() || !settings->contains("default")) co_return std::nullopt;
  const Json& name = (*settings)["default"];
  if (name == "none") co_return AppFiscalName::none;
  if (name == "webKassa") co_return AppFiscalName::webKassa;
  if (name == "reKassa") co_return AppFiscalName::reKassa;
  co_return std::nullopt;
}

QCoro::Task<bool> GetLocalFiscalization::getAfterPayment() {
  const auto settings = co_await readFiscalSettings(*settings_);
  co_return settings && settings->is_object() && settings->contains("afterPayment") &&
      (*settings)["afterPayment"] == "1";
}

QCoro::Task<std::optional<Json>> GetLocalFiscalization::fiscalSettings() {
  co_return co_await readFiscalSettings(*settings_);
}

QCoro::Task<FiscalEndpoints> GetLocalFiscalization::endpoints() {
  // A static table of members: clang 16 keeps a local array of pointers
  // into the frame on the stack, where it is gone once the loop resumes.
  static const std::pair<const char*, QString FiscalEndpoints::*> kValues[] = {
      {"rekassaTestUrl", &FiscalEndpoints::rekassaTestUrl},   {"rekassaUrl", &FiscalEndpoints::rekassaUrl},
      {"rekassaTestKey", &FiscalEndpoints::rekassaTestKey},   {"rekassaKey", &FiscalEndpoints::rekassaKey},
      {"webkassaTestUrl", &FiscalEndpoints::webkassaTestUrl}, {"webkassaUrl", &FiscalEndpoints::webkassaUrl},
      {"webkassaTestKey", &FiscalEndpoints::webkassaTestKey}, {"webkassaKey", &FiscalEndpoints::webkassaKey},
  };
  FiscalEndpoints e;
  const QString prefix = QStringLiteral("fiscal.endpoints.");
  for (const auto& entry : kValues) {
    const QString setting = co_await settings_->getSettingByName(prefix + QLatin1String(entry.first));
    if (!setting.isEmpty()) e.*(entry.second) = setting;
  }
  const QString accounts = co_await settings_->getSettingByName(prefix + QStringLiteral("testAccounts"));
  if (!accounts.isEmpty()) e.testAccounts = accounts.split(QLatin1Char(','), Qt::SkipEmptyParts);
  co_return e;
}
