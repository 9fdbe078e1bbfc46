/*
 * Loads one report flag, and creates its row in the background when the sales point has none.
 */
#include "domain/settings/reports_utils.h"

#include "core/async/guarded.h"
#include "domain/settings/setting_access.h"

namespace {
// Its parameters are copied into the coroutine's frame, so the task does not depend on the lambda
// that started it.
QCoro::Task<> createFlag(QString key, QString value) {
  co_await SettingAccess::createSetting(key, value);
}
}  // namespace

QCoro::Task<> ReportsUtils::init() {
  const QString key = QStringLiteral("reports.use_d_urv_transactions");
  const auto row = co_await SettingAccess::salesPoint(key);
  if (row) {
    // Any text other than "1" turns the flag off.
    useDUrvTransactions_ = row->keyValue == QLatin1String("1");
    co_return;
  }
  const QString value = useDUrvTransactions_ ? QStringLiteral("1") : QStringLiteral("0");
  // init returns without awaiting the write, so a late failure does not reach its caller.
  spawnGuarded([key, value]() { return createFlag(key, value); }, QStringLiteral("ReportsUtils"),
               QStringLiteral("init"));
}
