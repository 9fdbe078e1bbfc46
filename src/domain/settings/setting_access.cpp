/*
 * Gives the settings helpers one process-wide way to reach the local rows and the back office. Two
 * sets of callables are installed from outside, one for reads and one for writes and pulls; the
 * functions here look up the needed callable at each call. Using one that is not installed throws,
 * except through localSettingsIfAny.
 */
#include "domain/settings/setting_access.h"

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace SettingAccess {

namespace {

// A function-local static is built on first use, so installing does not depend on the
// initialisation order of other globals.
BackOffice& slot() {
  static BackOffice services;
  return services;
}

Reads& readSlot() {
  static Reads installed;
  return installed;
}

[[noreturn]] void notAvailable(const char* what) {
  throw std::runtime_error(std::string(what) + " is not available");
}

std::shared_ptr<GetLocalSettings> settings() {
  return localSettings();
}

}  // namespace

// Replaces the whole set: a callable left empty in the new one becomes unavailable, even if it was
// installed before.
void installReads(Reads reads) {
  readSlot() = std::move(reads);
}

const Reads& reads() {
  return readSlot();
}

// For callers that cannot work without the use case; it throws both when no provider is installed
// and when the provider returns null.
std::shared_ptr<GetLocalSettings> localSettings() {
  std::shared_ptr<GetLocalSettings> settings = localSettingsIfAny();
  if (!settings) notAvailable("GetLocalSettings");
  return settings;
}

std::shared_ptr<GetLocalSettings> localSettingsIfAny() {
  // The provider is asked every time and its result is not cached here.
  return readSlot().settings ? readSlot().settings() : nullptr;
}

QCoro::Task<std::vector<Json>> localTable(QString table, QString where, QString orderBy, Json args) {
  // Inside a coroutine this throw is stored in the task and reaches the caller when it awaits.
  if (!readSlot().localTable) notAvailable("DBRepository");
  co_return co_await readSlot().localTable(std::move(table), std::move(where), std::move(orderBy), std::move(args));
}

void installBackOffice(BackOffice services) {
  slot() = std::move(services);
}

const BackOffice& backOffice() {
  return slot();
}

QCoro::Task<std::optional<CBaseConfig>> workplace(QString key) {
  // The temporary shared pointer lives until the full expression ends, so the use case stays alive
  // while the read is suspended.
  co_return co_await settings()->getSettingByNameConfig(std::move(key));
}

QCoro::Task<std::optional<CBaseConfig>> salesPoint(QString key) {
  co_return co_await settings()->getSettingByNameConfigWithoutWpId(std::move(key));
}

QCoro::Task<std::optional<CBaseConfig>> account(QString key) {
  co_return co_await settings()->getSettingByApidAndNameConfig(QStringLiteral("0"), std::move(key),
                                                               QStringLiteral("0"));
}

QCoro::Task<> createSetting(QString key, QString value) {
  if (!slot().createSetting) notAvailable("ScopedSettingWrite");
  co_await slot().createSetting(std::move(key), std::move(value));
}

// An existing row is returned even when its value is empty; only a missing row leads to a write.
// The created text is returned without being read back, and a failed write throws instead.
QCoro::Task<QString> salesPointValueOrCreate(QString key, QString created, bool pullAfter) {
  // The key is copied rather than moved because createSetting needs it again.
  const auto row = co_await salesPoint(key);
  if (row) co_return row->keyValue;
  co_await createSetting(key, created);
  if (pullAfter) co_await pullWhenSignedIn();
  co_return created;
}

QCoro::Task<> updateSetting(CBaseConfig row) {
  if (!slot().updateSetting) notAvailable("SettingRowChange");
  co_await slot().updateSetting(std::move(row));
}

QCoro::Task<> pullBaseConfig() {
  if (!slot().pullBaseConfig) notAvailable("SyncTable");
  co_await slot().pullBaseConfig();
}

// Ends quietly when a needed id or token is missing, but still throws if the pull itself is not
// installed.
QCoro::Task<> pullWhenSignedIn(bool needsToken) {
  if (preference(QStringLiteral("apid")).isEmpty() || preference(QStringLiteral("wpid")).isEmpty()) co_return;
  if (needsToken && preference(QStringLiteral("token")).isEmpty()) co_return;
  co_await pullBaseConfig();
}

QString interfaceLanguage() {
  const QString language = AppLocalizations::instance().language();
  return language.isEmpty() ? QStringLiteral("en") : language;
}

// A missing entry and an empty one look the same to callers, which is why the sign-in test above
// only checks for emptiness.
QString preference(const QString& key) {
  return SharedDB::instance().read(key).value_or(QString());
}

}  // namespace SettingAccess
