#include "domain/settings/tips_utils.h"

#include "domain/settings/setting_access.h"

QCoro::Task<> TipsUtils::init() {
  const QString key = QStringLiteral("tip_use");
  const auto row = co_await SettingAccess::salesPoint(key);
  if (row) {
    enabled_ = row->keyValue == QLatin1String("1");
    co_return;
  }
  enabled_ = false;
  co_await SettingAccess::createSetting(key, QStringLiteral("0"));
  co_await SettingAccess::pullWhenSignedIn(true);
}
