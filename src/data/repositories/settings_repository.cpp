/*
 * Reads, writes and moves settings between account, sales point and workplace, and tells listeners
 * about each change. A write goes to the back office, then into the local table, and only then out
 * on the shared stream, from which each key watch picks its own rows. Changes made by other
 * workplaces arrive as socket notices and end on the same stream. A failed step throws before the
 * publish, so listeners do not hear of a write that was not stored.
 */
#include "data/repositories/settings_repository.h"

#include "core/async/guarded.h"
#include "data/db/shared_db.h"
#include "data/repositories/settings_data_source.h"

namespace {

const QString kSettingsRepositoryTable = QStringLiteral("c_base_config");

// An id that is given but empty becomes "0" without a look at the preferences; only an absent one
// is read from there.
QString settingsRepositoryId(std::optional<QString> given, const SharedDB& preferences, const char* key) {
  if (!given) given = preferences.read(QString::fromLatin1(key));
  return given && !given->isEmpty() ? *given : QStringLiteral("0");
}

// A lookup falls back to more general rows, so its result must be checked for the exact level.
// Asking for sales point 5 and workplace 12 can answer the account's row with both ids "0".
bool settingsRepositoryAt(const CBaseConfig& row, const QString& apId, const QString& wpId) {
  return row.apId == apId && row.wpId == wpId;
}

// The id of the first inserted row of `c_base_config` in a change notice,
// else of the first updated one.
std::optional<QString> settingsRepositoryNoticedId(const Json& details) {
  // The shape is checked at each step before it is read; a mismatch gives none, and the notice is
  // then passed over.
  if (!details.is_object()) return std::nullopt;
  const auto table = details.find("c_base_config");
  if (table == details.end() || !table->is_object()) return std::nullopt;
  auto list = table->find("insert");
  if (list == table->end()) list = table->find("update");
  if (list == table->end() || !list->is_array() || list->empty() || !list->front().is_object())
    return std::nullopt;
  const auto id = list->front().find("id");
  if (id == list->front().end() || id->is_null()) return std::nullopt;
  return json::textForm(*id);
}

}  // namespace

// With `this` as the context object, Qt drops the connection when the watch is destroyed, so the
// handler cannot run on a dead object. The key is compared on delivery, not when the row is
// published.
SettingsKeyWatch::SettingsKeyWatch(SettingsStream& stream, QString keyName) : keyName_(std::move(keyName)) {
  connect(
      &stream, &SettingsStream::published, this,
      [this](const CBaseConfig& row) {
        if (row.keyName == keyName_) Q_EMIT changed(row);
      },
      Qt::QueuedConnection);
}

SettingsRepositoryImpl::SettingsRepositoryImpl(std::shared_ptr<SettingsDataSourceImpl> source, SharedDB& preferences,
                                               std::function<QCoro::Task<>()> pullSettings)
    : source_(std::move(source)),
      preferences_(preferences),
      pullSettings_(std::move(pullSettings)),
      ownWorkplaceId_(preferences.read(QStringLiteral("wpid")).value_or(QStringLiteral("0"))) {}

SettingsRepositoryImpl::~SettingsRepositoryImpl() = default;

QCoro::Task<std::optional<CBaseConfig>> SettingsRepositoryImpl::getSettingByKeyName(QString keyName,
                                                                                     std::optional<QString> apId,
                                                                                     std::optional<QString> wpId) {
  const QString ap = settingsRepositoryId(std::move(apId), preferences_, "apid");
  const QString wp = settingsRepositoryId(std::move(wpId), preferences_, "wpid");
  co_return co_await source_->getSettingByKeyName(std::move(keyName), ap, wp);
}

QCoro::Task<CBaseConfig> SettingsRepositoryImpl::getSettingById(QString id) {
  co_return co_await source_->getSettingById(std::move(id));
}

// Stores without publishing, for moves that write several rows but announce one.
QCoro::Task<CBaseConfig> SettingsRepositoryImpl::writeLocally(CBaseConfig row) {
  co_await source_->updateLocalSettingsForSync({row});
  co_return row;
}

QCoro::Task<CBaseConfig> SettingsRepositoryImpl::storeAndPublish(CBaseConfig row) {
  co_await writeLocally(row);
  // Published after the local write, so a handler that reads the table finds the new row.
  Q_EMIT stream_.published(row);
  co_return row;
}

QCoro::Task<CBaseConfig> SettingsRepositoryImpl::createSetting(CreateSettingsDto dto) {
  // Deleted rows must be included, as a live-only lookup could not tell a deleted setting from one
  // never stored.
  const std::optional<CBaseConfig> found =
      co_await source_->getSettingByKeyNameIncludeDeleted(dto.keyName, dto.apId, dto.wpId);
  if (found && found->markDeleted) {
    // The deleted row comes back with its id.
    co_return co_await storeAndPublish(co_await source_->updateSettings(
        found->id, UpdateSettingsDto{dto.keyValue, dto.apId, dto.wpId, false}));
  }
  co_return co_await storeAndPublish(co_await source_->createSetting(std::move(dto)));
}

QCoro::Task<CBaseConfig> SettingsRepositoryImpl::updateSettings(QString id, UpdateSettingsDto dto) {
  co_return co_await storeAndPublish(co_await source_->updateSettings(std::move(id), std::move(dto)));
}

// Moving from the account to workplace 12 leaves the account's row for the others and gives the
// workplace its own, which then wins the lookup. Moving back must retire or move the workplace's
// row, or it would go on hiding the general one. Throws when `id` has no live row.
QCoro::Task<CBaseConfig> SettingsRepositoryImpl::changeSettingsLevel(QString id, QString keyName, SettingsLevel level) {
  const CBaseConfig current = co_await source_->getSettingById(std::move(id));
  const SettingsLevel currentLevel = SettingsLevel::fromData(current.apId, current.wpId);
  // The row already holds the value at that level: nothing to move.
  if (level == currentLevel) co_return current;

  // `level` is a by-value parameter living in the coroutine frame, so these references stay valid
  // across the awaits below.
  const QString& ap = level.apId();
  const QString& wp = level.wpId();
  // Deleted rows are included so that a retired row at the target level is revived instead of
  // being joined by a second one.
  const std::optional<CBaseConfig> target = co_await source_->getSettingByKeyNameIncludeDeleted(keyName, ap, wp);
  const bool targetRowExists = target && target->id != current.id && settingsRepositoryAt(*target, ap, wp);
  CBaseConfig holder;
  if (level.levelIndex() > currentLevel.levelIndex()) {
    // Towards a more specific level: the current row stays as it is.
    if (targetRowExists) {
      holder = co_await writeLocally(
          co_await source_->updateSettings(target->id, UpdateSettingsDto{current.keyValue, ap, wp, false}));
    } else {
      holder = co_await writeLocally(
          co_await source_->createSetting(CreateSettingsDto(keyName, current.keyValue, ap, wp)));
    }
  } else if (targetRowExists) {
    // Towards a more general level that has its own row: that row takes the
    // value first, and only then is the current row retired, so a failed
    // write leaves the current row live and in force.
    holder = co_await writeLocally(
        co_await source_->updateSettings(target->id, UpdateSettingsDto{current.keyValue, std::nullopt, std::nullopt, false}));
    co_await writeLocally(co_await source_->deleteSettingById(current.id));
  } else {
    // The current row itself moves to the more general level.
    holder = co_await writeLocally(
        co_await source_->updateSettings(current.id, UpdateSettingsDto{current.keyValue, ap, wp, false}));
  }
  // The pull comes before the publish, so listeners that read the table see its result too. An
  // empty function skips it.
  if (pullSettings_) co_await pullSettings_();
  Q_EMIT stream_.published(holder);
  co_return holder;
}

bool SettingsRepositoryImpl::storesMissingDefaults() const {
  // A missing preference differs from "true" as well, so defaults are then stored.
  return preferences_.read(QStringLiteral("is_client_on")) != QStringLiteral("true");
}

std::unique_ptr<SettingsKeyWatch> SettingsRepositoryImpl::watch(QString keyName) {
  return std::make_unique<SettingsKeyWatch>(stream_, std::move(keyName));
}

void SettingsRepositoryImpl::onSocketMessage(const MesSocket& message) {
  // The message is captured by copy, since handling can suspend and outlast the caller's
  // reference.
  spawnGuarded([this, message]() -> QCoro::Task<> { co_await handleSocketMessage(message); },
               QStringLiteral("SettingsRepositoryImpl"), QStringLiteral("_tryParseSocket"));
}

QCoro::Task<> SettingsRepositoryImpl::handleSocketMessage(MesSocket message) {
  // Changes of this workplace were already published when written. Checking before the lock spares
  // ignored messages the wait.
  if (!message.holds(kSettingsRepositoryTable) || message.wpid == ownWorkplaceId_) co_return;
  // Held to the end of the function, so the read and publish of one notice finish before the next
  // begins.
  const auto turn = co_await socketTurn_.lock();
  const std::optional<QString> id = settingsRepositoryNoticedId(message.details);
  if (!id) co_return;
  // The notice supplies only the id; the values come from the local table. An id without a live
  // row there throws, and nothing is published.
  const CBaseConfig row = co_await source_->getSettingById(*id);
  Q_EMIT stream_.published(row);
}
