#include "domain/settings/date_format_utils.h"

#include "core/formats/icu_date_format.h"
#include "core/formats/venue_date_time_format.h"
#include "domain/settings/setting_access.h"
#include "domain/settings/time_format_utils.h"

namespace {
const QString kDateFormatUtilsKey = QStringLiteral("dateFormat");
const QString kCreated = QStringLiteral("dd.MM.yyyy");
}  // namespace

QCoro::Task<> DateFormatUtils::init() {
  format_ = co_await SettingAccess::salesPointValueOrCreate(kDateFormatUtilsKey, kCreated, true);
}

QCoro::Task<> DateFormatUtils::load() {
  if (!SettingAccess::localSettingsIfAny()) co_return;
  const std::optional<CBaseConfig> row = co_await SettingAccess::salesPoint(kDateFormatUtilsKey);
  if (row && !row->keyValue.isEmpty()) format_ = row->keyValue;
}

QString DateFormatUtils::dateFormat() const {
  return VenueDateTimeFormat::datePatternOf(format_);
}

IcuDateFormat DateFormatUtils::dateFormatter() const {
  return IcuDateFormat(dateFormat(), SettingAccess::interfaceLanguage());
}

VenueDateTimeFormat venueDateTimeFormat(const DateFormatUtils& date, const TimeFormatUtils& time) {
  return VenueDateTimeFormat(date.dateFormat(), time.timeFormat(), SettingAccess::interfaceLanguage());
}
