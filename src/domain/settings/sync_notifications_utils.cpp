#include "domain/settings/sync_notifications_utils.h"

#include "domain/settings/setting_access.h"

QCoro::Task<> SyncNotificationsUtils::init() {
  const QString key = QStringLiteral("app.notifications");
  if (co_await SettingAccess::workplace(key)) co_return;
  co_await SettingAccess::createSetting(key, QStringLiteral("0"));
}
