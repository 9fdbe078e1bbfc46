#include "domain/usecases/sync/sync_status.h"

#include "core/status/bottom_status_bar_stream.h"
#include "data/repositories/sync_repository.h"

QString syncStatusTypeText(SyncStatusType type) {
  switch (type) {
    case SyncStatusType::syncInProgress: return QStringLiteral("Sync is in progress...");
    case SyncStatusType::updatingStructure: return QStringLiteral("Updating structure...");
    case SyncStatusType::alreadyInProgress: return QStringLiteral("Sync is already in progress!");
    case SyncStatusType::syncCompleted: return QStringLiteral("Sync is completed.");
    case SyncStatusType::syncLocalServerCompleted: return QStringLiteral("Sync local server completed.");
    case SyncStatusType::message: return QStringLiteral("Syncing:");
  }
  return QString();
}

SyncStatus SyncStatus::of(SyncStatusType type, bool display, std::optional<QString> message) {
  SyncStatus status;
  status.type = type;
  status.message = std::move(message);
  status.display = display;
  return status;
}

QString SyncStatus::toString() const {
  const QString text = syncStatusTypeText(type);
  if (type != SyncStatusType::message) return text;
  return text + QLatin1Char(' ') + message.value_or(QString());
}

QCoro::Task<> SyncStatus::post(BottomStatusBarStream& statusBar, SyncRepository& sync,
                               std::optional<QString> color, std::optional<qint64> displayTimeMs,
                               bool clearAfter) const {
  if (!statusBar.isOpen()) co_return;
  BottomStatus status;
  status.type.text = toString();
  status.type.icon = QStringLiteral("sync");
  status.type.display = display;
  status.type.print = false;
  status.color = std::move(color);
  status.displayTimeMs = displayTimeMs;
  status.clearAfter = clearAfter;
  // The stream holds hidden progress back once the database has its schema.
  BottomStatusBarStream::SchemaCounter counter = [&sync]() { return sync.schemaObjectCount(); };
  co_await statusBar.add(status, counter);
}
