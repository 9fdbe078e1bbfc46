#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class BottomStatusBarStream;
class SyncRepository;

// The kinds of synchronisation progress, each with its fixed text.
enum class SyncStatusType {
  syncInProgress,            // "Sync is in progress..."
  updatingStructure,         // "Updating structure..."
  alreadyInProgress,         // "Sync is already in progress!"
  syncCompleted,             // "Sync is completed."
  syncLocalServerCompleted,  // "Sync local server completed."
  message,                   // "Syncing:"
};

QString syncStatusTypeText(SyncStatusType type);

// One progress message of a synchronisation step.
struct SyncStatus {
  SyncStatusType type = SyncStatusType::message;
  std::optional<QString> message;
  // Shown even where the bar hides synchronisation statuses.
  bool display = false;

  static SyncStatus of(SyncStatusType type, bool display, std::optional<QString> message = std::nullopt);

  // The kind's text; for `message`, that text, a blank and the message.
  QString toString() const;

  // Puts the status on the bottom status stream (with the sync icon), unless
  // the bar has not opened it; the stream counts the schema objects of the
  // local database through `sync` to hold hidden progress back.
  QCoro::Task<> post(BottomStatusBarStream& statusBar, SyncRepository& sync,
                     std::optional<QString> color = std::nullopt,
                     std::optional<qint64> displayTimeMs = std::nullopt, bool clearAfter = false) const;
};
