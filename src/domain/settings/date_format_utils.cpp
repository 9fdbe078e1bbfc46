#include "domain/settings/date_format_utils.h"

#include "core/formats/icu_date_format.h"
#include "domain/settings/setting_access.h"

namespace {
const QString kDateFormatUtilsKey = QStringLiteral("dateFormat");
const QString kCreated = QStringLiteral("dd.MM.yyyy");
}  // namespace

QCoro::Task<> DateFormatUtils::init() {
  format_ = co_await SettingAccess::salesPointValueOrCreate(kDateFormatUtilsKey, kCreated, true);
}

QString DateFormatUtils::dateFormat() const {
  if (format_.isEmpty() || format_ == QLatin1String("0")) return QStringLiteral("MM/dd/yyyy");
  return format_;
}

IcuDateFormat DateFormatUtils::dateFormatter() const {
  return IcuDateFormat(dateFormat(), SettingAccess::interfaceLanguage());
}
