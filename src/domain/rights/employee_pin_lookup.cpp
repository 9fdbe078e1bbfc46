/*
 * Waits out the pause earned by earlier wrong PINs, then asks in turn the installed server check,
 * the settings password when the caller wants it, and the local s_employee table; the first stage
 * with an answer ends the check. The failure count links one check to the next: a right PIN sets
 * it to 0, a wrong one adds 1, and the next call turns it into a pause. The count changes only
 * once an answer is there, so an exception on the way leaves it as it was.
 */
#include "domain/rights/employee_pin_lookup.h"

#include <QStringList>

#include <algorithm>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "domain/rights/pin_encoding.h"
#include "domain/rights/rights_access.h"
#include "domain/settings/setting_access.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

// A preference that is missing, is no number, or is zero or negative gives the fallback, so a
// stored 0 switches off neither the threshold nor the cap.
int preferenceNumber(const QString& key, int fallback) {
  bool ok = false;
  const int value = SharedDB::instance().read(key).value_or(QString()).toInt(&ok);
  return ok && value > 0 ? value : fallback;
}

QCoro::Task<Rows> liveEmployeesWithPin(QString encoded) {
  Json args = Json::array();
  args.push_back(json::utf8(encoded));
  // The cast makes a flag stored as the number 1 and one stored as the text '1' both count as
  // deleted.
  co_return co_await RightsAccess::repository()->getLocalTable(
      QStringLiteral("s_employee"), QStringLiteral("password = ? AND CAST(mark_deleted AS TEXT) != '1'"),
      QStringLiteral("id"), args);
}

QCoro::Task<bool> isSettingsPassword(QString encoded) {
  const std::optional<CBaseConfig> row =
      co_await SettingAccess::localSettings()->getSettingByApidAndNameConfig(
          QStringLiteral("0"), QStringLiteral("settings_password"), QStringLiteral("0"));
  co_return row && row->keyValue == encoded;
}

QString idsOf(const Rows& rows) {
  QStringList ids;
  for (const Row& row : rows) ids << json::text(row, "id");
  return ids.join(QStringLiteral(", "));
}

}  // namespace

qint64 EmployeePinLookup::nextPauseMs() const {
  const int threshold = preferenceNumber(kFailuresPreference, kDefaultFailuresBeforePause);
  if (failures_ < threshold) return 0;
  const qint64 capMs = qint64(preferenceNumber(kMaxPausePreference, kDefaultMaxPauseSeconds)) * 1000;
  // 2^30 s is far above any cap; the shift stays well inside 64 bits.
  const int doublings = std::min(failures_ - threshold, 30);
  // With the defaults, 5 failures give 1000 ms, 7 give 4000 ms, and 10 would give 32000 ms but are
  // held to 30000.
  return std::min(capMs, qint64(1000) << doublings);
}

QCoro::Task<PinMatch> EmployeePinLookup::find(QString pin, bool settingsPassword) {
  const qint64 pause = nextPauseMs();
  if (pause > 0) co_await Clock::instance().sleep(pause);
  const QString encoded = PinEncoding::encodePin(pin);
  if (serverCheck_) {
    if (std::optional<PinMatch> checked = co_await serverCheck_(pin, settingsPassword)) {
      // A server that checks no settings password still hands its row to
      // its clients.
      if (settingsPassword && !checked->settingsPassword)
        checked->settingsPassword = co_await isSettingsPassword(encoded);
      const bool right = checked->kind == PinMatch::Kind::one || checked->settingsPassword.value_or(false);
      failures_ = right ? 0 : failures_ + 1;
      co_return *std::move(checked);
    }
  }
  PinMatch match;
  if (settingsPassword) {
    match.settingsPassword = co_await isSettingsPassword(encoded);
    if (*match.settingsPassword) {
      failures_ = 0;
      co_return match;
    }
  }
  const Rows rows = co_await liveEmployeesWithPin(encoded);
  if (rows.size() == 1) {
    failures_ = 0;
    match.kind = PinMatch::Kind::one;
    match.employee = SEmployee::fromJson(rows.front());
    co_return match;
  }
  // An unknown PIN and a PIN shared by several employees both count as wrong.
  ++failures_;
  if (rows.empty()) co_return match;
  match.kind = PinMatch::Kind::several;
  // The PIN itself stays out of the log; the employees sharing it are what
  // a manager needs to mend it.
  co_await ExceptionUtils::logRuntime(QStringLiteral("One PIN belongs to several employees: ") + idsOf(rows),
                                      QString(), QStringLiteral("EmployeePinLookup"), QStringLiteral("find"));
  co_return match;
}
