#include "domain/settings/exit_to_pin_utils.h"

#include "domain/settings/setting_access.h"

QCoro::Task<> ExitToPinUtils::init() {
  const auto row = co_await SettingAccess::workplace(QStringLiteral("app.pop_hide"));
  exitToPin_ = !row || row->keyValue == QLatin1String("1");
}
