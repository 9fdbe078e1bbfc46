/*
 * Empties the cache folder and then the data folder, entry by entry, leaving the folders
 * themselves in place.
 */
#include "domain/usecases/sync/delete_local_data.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/paths.h"

namespace {

void empty(const QString& folder, const char* folderFailure) {
  QDir dir(folder);
  // An empty path must stop here, because QDir would take it for the current working directory.
  if (folder.isEmpty() || !dir.exists()) return;
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  if (!dir.isReadable()) {
    qDebug().noquote() << QString::fromUtf8(folderFailure) + QStringLiteral("cannot read ") + folder;
    return;
  }
  for (const QFileInfo& entry : entries) {
    bool removed = true;
    // Links are tested first, since isDir() follows them: a link to a folder is removed itself and
    // the folder it points to keeps its contents.
    if (entry.isSymLink() || entry.isFile()) removed = QFile::remove(entry.absoluteFilePath());
    else if (entry.isDir()) removed = QDir(entry.absoluteFilePath()).removeRecursively();
    else continue;
    if (!removed) {
      qDebug().noquote() << QStringLiteral("Не удалось удалить ") + entry.absoluteFilePath() +
                                QStringLiteral(": cannot be removed");
    }
  }
}

}  // namespace

QCoro::Task<> DeleteLocalData::handle() {
  empty(QStandardPaths::writableLocation(QStandardPaths::CacheLocation), "Ошибка при очистке кэша: ");
  empty(Paths::appDataDir(), "Ошибка при очистке appDir: ");
  co_return;
}
