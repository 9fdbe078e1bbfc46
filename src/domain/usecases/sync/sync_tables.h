#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

#include "domain/usecases/sync/settings_pulled_hooks.h"

class BottomStatusBarStream;
class LocalSettingsRepository;
class PullWatermark;
class SettingsRepositoryDeprecated;
class SyncRepository;

// The pull of the synchronised reference tables from the server, by
// change-time watermark ("dtedit >= <newest local dtedit>", inclusive, so a
// repeated row simply replaces itself). Every table is fetched whole, all of
// its pages, before anything of it is written; rows are replaced by key and
// never deleted locally.
class SyncTables {
 public:
  // The pull's progress shows on `statusBar`.
  SyncTables(std::shared_ptr<LocalSettingsRepository> repository, std::shared_ptr<SyncRepository> sync,
             std::shared_ptr<SettingsRepositoryDeprecated> settings, BottomStatusBarStream& statusBar,
             SettingsPulledHooks hooks = {});

  // The 47 table names in pull order (`s_automated_point` 5th and 46th).
  static const QStringList& syncedTables();
  // One full pull at a time in the process: a second request posts "Sync is
  // already in progress!" (red, 5 s), waits 3 s and pulls nothing.
  static bool isFullPullRunning();

  // Full pull. `clearFirst` replaces each table by the server's rows, one
  // transaction per table once its fetch has succeeded (a failed fetch leaves
  // the table as it was); `s_notifications` and `r_table_details`, asked for
  // only from "last_sync_time" on once it exists, keep their older rows.
  // "last_sync_time" moves to the start of the pull only when the whole pull
  // succeeded. A failed table fails the pull once the other tables are pulled.
  QCoro::Task<> handle(bool clearFirst, bool display = true);
  // Pulls the named tables that are synchronised and not skipped; with
  // `pullInFull` without watermark. When tables failed, the first failure is
  // thrown after the last table and the others are logged.
  QCoro::Task<> syncTableByList(QStringList tables, bool pullInFull, bool display = true);
  // Empties the named local tables; on the venue's server `s_employee` and
  // `t_workplace` are taken out of `tables` first and kept.
  QCoro::Task<> clearTableByList(QStringList& tables);
  // Fails with the localized "Please connect to the internet and sync" when
  // the last successful full pull is more than 3 whole days old.
  QCoro::Task<> checkSyncDate();

 private:
  enum class Mode { watermark, full, replace };
  // False when the schema was missing: it was created and a new full pull
  // was started in place of this one.
  QCoro::Task<bool> pullList(QStringList tables, Mode mode, bool display);
  QCoro::Task<> pullOne(QString table, Mode mode, bool display, QStringList skip, PullWatermark& watermarks);
  QCoro::Task<> ensureAccountSetting(QString key, QString value);

  std::shared_ptr<LocalSettingsRepository> repository_;
  std::shared_ptr<SyncRepository> sync_;
  std::shared_ptr<SettingsRepositoryDeprecated> settings_;
  BottomStatusBarStream& statusBar_;
  SettingsPulledHooks hooks_;
};
