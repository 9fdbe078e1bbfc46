#include "domain/settings/time_format_utils.h"

#include "core/formats/icu_date_format.h"
#include "domain/settings/setting_access.h"

namespace {
const QString kTimeFormatKey = QStringLiteral("timeFormat");
const QString kCreatedTimeFormat = QStringLiteral("HH:mm");
}  // namespace

QCoro::Task<> TimeFormatUtils::init() {
  format_ = co_await SettingAccess::salesPointValueOrCreate(kTimeFormatKey, kCreatedTimeFormat, true);
}

QCoro::Task<> TimeFormatUtils::load() {
  if (!SettingAccess::localSettingsIfAny()) co_return;
  const std::optional<CBaseConfig> row = co_await SettingAccess::salesPoint(kTimeFormatKey);
  if (row && !row->keyValue.isEmpty()) format_ = row->keyValue;
}

IcuDateFormat TimeFormatUtils::timeFormatter() const {
  return IcuDateFormat(format_, SettingAccess::interfaceLanguage());
}
