#include "app/settings_holders/time_format_utils.h"

#include "app/settings_holders/setting_access.h"
#include "core/formats/icu_date_format.h"

namespace {
const QString kKey = QStringLiteral("timeFormat");
const QString kCreated = QStringLiteral("HH:mm");
}  // namespace

TimeFormatUtils& TimeFormatUtils::instance() {
  static TimeFormatUtils utils;
  return utils;
}

QCoro::Task<> TimeFormatUtils::init() {
  format_ = co_await SettingAccess::salesPointValueOrCreate(kKey, kCreated, true);
}

IcuDateFormat TimeFormatUtils::timeFormatter() const {
  return IcuDateFormat(format_, SettingAccess::interfaceLanguage());
}
