#include "domain/settings/time_format_utils.h"

#include "domain/settings/setting_access.h"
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
