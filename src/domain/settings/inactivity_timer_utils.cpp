#include "domain/settings/inactivity_timer_utils.h"

#include <stdexcept>

#include "domain/settings/setting_access.h"

QCoro::Task<> InactivityTimerUtils::init() {
  const auto row = co_await SettingAccess::workplace(QStringLiteral("app.inactivity_timer"));
  if (!row) {
    seconds_ = kDefaultSeconds;
    co_return;
  }
  bool ok = false;
  const int parsed = row->keyValue.trimmed().toInt(&ok);
  if (!ok)
    throw std::invalid_argument("app.inactivity_timer is not an integer: " + row->keyValue.toStdString());
  seconds_ = parsed;
}
