/*
 * Answers what a setting means when up to three rows may hold it. LayeredSetting::read fetches the
 * rows one after another, and the two readers then work on that snapshot without touching the
 * store. They rank the levels differently: firstValue takes the nearest non-empty text, while
 * codePushSwitchOn lets a nearer "0" fall through to the account.
 */
#include "domain/settings/layered_setting.h"

#include "domain/usecases/settings/get_local_settings.h"

namespace {

// An empty text counts as set here; only a missing row or exactly "0" does not.
bool layeredSettingSetOtherThanZero(const std::optional<CBaseConfig>& row) {
  return row && row->keyValue != QLatin1String("0");
}

bool layeredSettingIsOne(const std::optional<CBaseConfig>& row) {
  return row && row->keyValue == QLatin1String("1");
}

}  // namespace

// A "0" is a value like any other: workplace "", pair "0" and account "1" give "0".
std::optional<QString> LayeredSetting::firstValue() const {
  for (const std::optional<CBaseConfig>* level : {&workplace, &salesPointAndWorkplace, &account}) {
    if (*level && !(*level)->keyValue.isEmpty()) return (*level)->keyValue;
  }
  return std::nullopt;
}

// The texts are taken by value so they outlive each suspension; `settings` is a reference and must
// stay alive until the task ends.
QCoro::Task<LayeredSetting> LayeredSetting::read(GetLocalSettings& settings, QString key, QString apid,
                                                 QString wpid) {
  LayeredSetting out;
  out.workplace = co_await settings.getSettingByNameConfig(key, wpid);
  // The pair's row: the workplace id goes to the workplace column and the
  // sales-point id to the sales-point column.
  out.salesPointAndWorkplace = co_await settings.getSettingByApidAndNameConfig(wpid, key, apid);
  out.account = co_await settings.getSettingByApidAndNameConfig(QStringLiteral("0"), key, QStringLiteral("0"));
  co_return out;
}

bool codePushSwitchOn(const LayeredSetting& setting) {
  const bool workplaceSet = layeredSettingSetOtherThanZero(setting.workplace);
  const bool pairSet = layeredSettingSetOtherThanZero(setting.salesPointAndWorkplace);
  if (workplaceSet || pairSet) {
    // An existing workplace row wins even when only the pair is set: workplace "0" with pair "1"
    // is off, whereas workplace "0", no pair row and account "1" is on.
    if (setting.workplace) return layeredSettingIsOne(setting.workplace);
    return layeredSettingIsOne(setting.salesPointAndWorkplace);
  }
  return layeredSettingIsOne(setting.account);
}
